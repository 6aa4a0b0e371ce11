#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "one_charge": the one-time gift bag of the one-charge activity, its day span and contents. It
// asks the server for the activity when it is made and again when its button is tapped.
class OneChargeWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 8> REQUIRED_NODES{
        "hero_point", "time_title", "time_text", "desc", "award_text", "gift_list", "btn", "btn_words"};
    static constexpr const char* HERO_IMAGE = "images/time_limited_980/10001038.png";
    static constexpr long long GONE_MESSAGE = 40004;

    // The span's text: the two days of the month of start and end, two digits each.
    static std::string daySpan(std::string_view pattern, long long start, long long end);
    // The bag is no longer on offer by this record.
    static bool bagGone(const nlohmann::json& record);

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;

private:
    void loadActivity();
    void onButton();

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
