#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// "backpack_use_more": how many of one energy item or select box to use.
class BackpackUseMoreWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 11> REQUIRED_NODES{
        "item_container", "item_name",   "item_has",   "word_1",         "num",      "ok_label",
        "select_num",     "button_jian", "button_jia", "button_jia_ten", "ok_button"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // One press of a count control: -1, +1 or +10.
    void step(int by);
    void confirm();
    bool itemCanSelect() const;
    long long selectNum() const { return selectNum_; }
    long long maxNum() const { return maxNum_; }
    bool isUsing() const { return using_; }

private:
    void showCount();

    SelfPlayer* self_ = nullptr;
    long long itemID_ = 0;
    long long selectNum_ = 1;
    long long maxNum_ = 0;
    bool using_ = false;
};

}  // namespace ozu
