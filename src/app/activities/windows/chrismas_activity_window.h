#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"

namespace ozu {

// "chrismas_activity": the Christmas run's three bags, one tab each with its price, the selected
// bag's contents and whether it was bought; opened from the city's right column with the record.
class ChrismasActivityWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 13> REQUIRED_NODES{
        "background", "time_title", "time_text", "introduction", "act1_btn", "act2_btn", "act3_btn",
        "act1_text",  "act2_text",  "act3_text", "gift_list",    "btn",      "btn_words"};
    static constexpr int BAGS = 3;

    struct Bag {
        long long chargeId = 0;
        long long giftId = 0;
    };

    // Unbought when an entry of `charge_infos` has the bag's id with a count of 0.
    static bool bagBought(const nlohmann::json& record, long long chargeId);
    // The bags of the record's `charge_ids`, with the gifts of their giftbag rows.
    static std::vector<Bag> initGiftChargeTable(const nlohmann::json& record);

    using BaseWindow::BaseWindow;
    void init() override;
    void didOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    int currentIndex() const { return currentIndex_; }

private:
    void layout();
    void changeList(int index);
    void refresh();

    nlohmann::json record_;
    std::vector<Bag> bags_;
    int currentIndex_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
