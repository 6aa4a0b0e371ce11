#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"
#include "engine/nodes/text_field.h"

namespace ozu {

// "exchange_code": the player types a redeem code and gets its gifts.
class ExchangeCodeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 8> REQUIRED_NODES{
        "cancel_text", "confirm_text", "tips_text",   "id",
        "input_box",   "cancel_btn",   "confirm_btn", "background"};
    // The most characters a code keeps.
    static constexpr std::size_t MAX_WORDS_SHOW = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The code as shown: what confirming sends, once trimmed.
    std::string shownCode() const;
    const std::shared_ptr<engine::TextField>& inputField() const { return field_; }
    bool isRequesting() const { return requesting_; }
    void confirm();

private:
    void setupInput();

    std::shared_ptr<engine::TextField> field_;
    std::string typed_;
    bool requesting_ = false;
};

// The code without the spaces around it, cut to its first `most` characters.
std::string redeemCodeText(std::string_view typed, std::size_t most = ExchangeCodeWindow::MAX_WORDS_SHOW);

}  // namespace ozu
