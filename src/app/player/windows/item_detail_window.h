#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// "item_detail": sells pieces of one item of the bag; the count is held between 1 and the count
// held, stepped by the minus and plus buttons (held down, they repeat faster and faster).
class ItemDetailWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 16> REQUIRED_NODES{
        "item_icon",  "item_name",     "own_text",  "own_num",  "price_text", "price_num",
        "price_icon", "sell_num_text", "sell_num",  "get_text", "get_num",    "get_icon",
        "max_btn",    "sell_btn",      "minus_btn", "plus_btn"};
    static constexpr float TICK = 0.01f;
    static constexpr const char* TIMER = "sell_item";

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The number buttons: a press starts the repeat, a release ends it.
    void press(bool plus);
    void release();
    void max();
    void sell();

    long long sellNum() const { return sellNum_; }
    long long onePrice() const { return onePrice_; }
    bool isSelling() const { return selling_; }

private:
    void tick();
    void takeStep(int size);
    void show();
    void attachHold(const engine::NodePtr& node, bool plus);
    long long held() const;

    SelfPlayer* self_ = nullptr;
    long long itemID_ = 0;
    int itemIndex_ = 0;
    long long sellNum_ = 1;
    long long onePrice_ = 0;
    bool crystalPrice_ = false;
    bool manaWord_ = true;
    int ticks_ = 0;
    bool pressed_ = false;
    bool plus_ = true;
    bool longPress_ = false;
    bool selling_ = false;
};

}  // namespace ozu
