#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/base_window.h"
#include "engine/nodes/label.h"

namespace ozu {

// What an award record shows: the item (or the currency, for a negative id) and its count.
struct AwardShown {
    std::int64_t id = 0;
    // The translation key of a currency's name; none for an item.
    std::optional<std::string> currencyName;
    // The first currency key above 0, for a negative id.
    std::optional<std::string> currencyKey;
    double count = 0;
};
// table_id (else item_id) read as a number; with a negative id the first currency key above 0.
AwardShown readAward(const nlohmann::json& record);
// Whether an award record can carry its amount under this currency key.
bool isAwardCurrency(std::string_view key);

// "award": the common reward pop-up, five records a page with an appearing effect; a tap
// completes the page, the next shows the next page, the last closes the window.
class AwardWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{
        "bg", "bg1", "title", "title_bg", "light_point", "text", "line1", "mission_text", "list"};
    static constexpr std::size_t PAGE_SIZE = 5;
    static constexpr float ITEM_GAP = 140;
    static constexpr float FIRST_PAGE_DELAY = 0.33f;
    static constexpr const char* ITEM_LAYOUT = "windows/common/award/item.csb";

    AwardWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // The tap anywhere on the window or around it.
    void onTap();

    const nlohmann::json& records() const { return records_; }
    bool pageLoaded() const { return pageLoaded_; }
    bool effectRunning() const { return effectRunning_; }
    // The items of the page shown, left to right.
    const std::vector<engine::NodePtr>& pageItems() const { return items_; }

protected:
    // The records shown, from the open parameters: `awards`, else `reward`.
    virtual nlohmann::json recordsOf(const nlohmann::json& params) const;
    // The line above the awards, shown with the footer; none by default but for a mission's.
    virtual std::optional<std::string> caption(const nlohmann::json& params) const;
    // One award's cell: its picture and name from the item table or the currency.
    virtual engine::NodePtr buildItem(const nlohmann::json& record, std::size_t index);
    // What closing the common pop-up moves on: the sign-in window and the guide steps after it.
    virtual void followUpOnClose();

private:
    void showPage();
    void finishEffect();

    nlohmann::json records_ = nlohmann::json::array();
    std::size_t next_ = 0;
    bool pageLoaded_ = false;
    bool effectRunning_ = false;
    std::vector<engine::NodePtr> items_;
    engine::NodePtr list_;
};

class GiftTable;

// What a gift gives, as the chest tips list it: its currencies (each above 0, as a record of id -1
// with the amount in `item_num` and in its own field; the extra badges from the gift's VIP level),
// then its items.
nlohmann::json giftTipAwards(const GiftTable& gifts, long long gift, long long vip);

// A small node listing what a chest gives while the player holds it (not a managed window).
class MissionAwardTipWindow : public engine::Node {
public:
    static constexpr const char* LAYOUT = "windows/main_bottom/mission_window/award_tip.csb";
    static constexpr float DEFAULT_WIDTH = 300;
    static constexpr float ROW_HEIGHT = 50;

    // {awards, isMission, maxWidth}
    static std::shared_ptr<MissionAwardTipWindow> create(const nlohmann::json& params);
    void build(const nlohmann::json& params);
};

}  // namespace ozu
