/*
 * Fills the announcement window: init takes the first element of contents from the opening
 * parameters, an object or a plain string, and writes its text to the content label; with neither,
 * the label is emptied.
 */
#include "app/scenes/stand_in_windows.h"

#include "app/app_context.h"
#include "app/core/json_number.h"
#include "app/model/model_manager.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

std::string tr(const BaseWindow& window, std::string_view key) {
    return window.manager().hooks().translate(key);
}

}  // namespace

void AnnounceWindow::init() {
    BaseWindow::init();
    require<engine::Label>("title")->setString(tr(*this, "ANNOUNCEMENT"));
    const nlohmann::json& contents = openParams().value("contents", nlohmann::json());
    const nlohmann::json first = contents.is_array() && !contents.empty() ? contents[0] : nlohmann::json();
    std::string text;
    if (first.is_object()) {
        for (const char* key : {"title", "content"}) {
            // A part that is missing or no string is skipped and leaves no blank line, as the line
            // break is added between two parts.
            if (first.value(key, nlohmann::json()).is_string())
                text += (text.empty() ? "" : "\n") + first[key].get<std::string>();
        }
    } else if (first.is_string()) {
        text = first.get<std::string>();
    }
    require<engine::Label>("content")->setString(text);
}

void AnnounceWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
