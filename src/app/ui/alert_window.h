/*
 * Declares the static entry points, open and close, beside the lifecycle steps that fill and wire
 * the dialog. The nodes are fetched in init, and the callback is given up with the first answer.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/enums/alert_type.h"
#include "app/ui/base_window.h"
#include "engine/nodes/label.h"

namespace ozu {

// The one modal message dialog: lines of text and one or two buttons chosen by the alert type.
class AlertWindow : public BaseWindow {
public:
    // The gap between neighbouring buttons; none is added at the outer ends.
    static constexpr float BUTTON_PADDING = 100;
    static constexpr float LINE_SIZE = 22;
    // Shorter text still counts as 110 high, so the panel is never lower than 110 + 190 = 300.
    static constexpr float MIN_TEXT_HEIGHT = 110;
    static constexpr float PANEL_EXTRA = 190;
    static constexpr std::array<std::string_view, 10> REQUIRED_NODES{
        "bg", "message", "close", "line_grad", "no", "yes", "retry", "txt_yes", "txt_no", "retry_txt"};
    // true for yes, agree and retry; nothing for no and reject.
    using Callback = std::function<void(std::optional<bool>)>;

    AlertWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    static WindowPtr open(WindowManager& manager, AlertType type, const std::vector<std::string>& message,
                          Callback callback = {}, nlohmann::json params = nlohmann::json::object());
    static void close(WindowManager& manager, std::function<void()> callback = {});

    void init() override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    AlertType alertType() const { return type_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

private:
    // Plays the exit sound or the ordinary button sound, then closes and reports value.
    void answer(std::optional<bool> value, bool exitSound);

    AlertType type_ = AlertType::CONFIRM;
    // Null until init looks them up by the names in REQUIRED_NODES.
    engine::NodePtr bg_, message_, close_, divider_, no_, yes_, retry_;
    engine::LabelPtr txtYes_, txtNo_, retryTxt_;
    // Empty when the caller gave none, and again after an answer.
    Callback callback_;
};

}  // namespace ozu
