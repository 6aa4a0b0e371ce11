/*
 * Shows the two award amounts from the opening parameters and closes on OK. Closing goes through
 * confirm, which first rebuilds the posting screen from the guild's data.
 */
#include "app/guild/windows/hire_hero_award_window.h"

#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/guild/windows/set_mercenary_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"

namespace ozu {

void HireHeroAwardWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const nlohmann::json& p = params.is_object() ? params : nlohmann::json::object();
    auto amount = [&p](const char* key) {
        // Parameters that are no object, or a field that gives no number, show as 0; the cast
        // drops any fraction.
        return static_cast<long long>(readNumberField(p, key).value_or(0));
    };
    require<engine::Label>("award_1")->setString(formatText(tr("MERCENARY_AWWARD_1"), amount("jiewanAward")));
    require<engine::Label>("award_2")->setString(
        formatText(tr("MERCENARY_AWWARD_2"), amount("shouyingAward")));
    auto ok = require<engine::Button>("ok_btn");
    ok->setTitleText(tr("OK"));
    onRelease(ok, [this] { confirm(); });
}

void HireHeroAwardWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void HireHeroAwardWindow::confirm() {
    // Does nothing when the posting screen is not open, so this window closes either way.
    SetMercenaryWindow::refreshOpen(manager());
    manager().closeWindow(this);
}

}  // namespace ozu
