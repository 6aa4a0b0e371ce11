#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/error_code.h"
#include "app/summon/models/summon_rules.h"
#include "app/ui/base_window.h"
#include "engine/nodes/skeleton_node.h"

namespace ozu {

class SelfPlayer;

// "summon": one card per summon kind the player may use. A card's check button flips it open to
// its pull buttons; a pull's cards are shown by "summon_award".
class SummonWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"card_area", "close_btn"};
    static constexpr const char* CARD_LAYOUT = "windows/summon/summon/summon_card.csb";
    static constexpr std::array<std::string_view, 22> CARD_NODES{
        "front",      "opened",   "top",       "ornament",  "name_pic", "desc",      "check",    "check_txt",
        "list_btn",   "free_lbl", "free_time", "one",       "one_txt",  "one_price", "one_icon", "free2_lbl",
        "free2_time", "ten",      "ten_txt",   "ten_price", "ten_icon", "back_btn"};
    static constexpr float CARD_WIDTH = 363;
    static constexpr const char* TICK_TIMER = "summon_free_tick";
    static constexpr const char* FLIP_SKELETON = "skeletons/common/fx_ui_search001";

    struct Card {
        SummonCard kind = SummonCard::Mana;
        engine::NodePtr root;
        engine::SkeletonNodePtr effect;
        engine::SpritePtr redPoint;
        bool isOpen = false;
        bool flipping = false;
    };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // The answer of a pull sent from here or from the result window's repeat.
    void summonCallback(error err, const nlohmann::json& response, SummonPull sent, bool fromScreen = true);
    // Places the guide's hand for the summon step in force.
    void checkNewGuide(const BaseWindow* closingResults = nullptr);

    // The buttons.
    void flipOpen(int position);
    void flipBack(int position);
    void pull(int position, bool ten);
    // Sends a pull as it is, after the caller's own cost check.
    // Sends a pull as it is, after the caller's own cost check. A repeat from the result window
    // leaves that window alone when the request itself fails.
    void send(SummonPull pull, bool fromScreen = true);
    void onClose();

    const std::vector<Card>& cards() const { return cards_; }
    // The amounts, tickets and free pulls the prices follow, read again.
    SummonPurse purse();

private:
    void buildCard(int position, int count);
    void showFreeLines();
    void showPrices(Card& card);
    void showPrice(const engine::NodePtr& card, std::string_view price, std::string_view icon,
                   const SummonPrice& p);
    engine::NodePtr cardNode(SummonCard kind, std::string_view name) const;
    Card* cardOf(SummonCard kind);
    void showStonePool(const engine::NodePtr& card);
    void pointAt(SummonCard kind, std::string_view node);
    void takeTicket(long long item);

    SelfPlayer* self_ = nullptr;
    std::vector<Card> cards_;
    std::optional<long long> manaWait_, crystalWait_;
    long long manaLeft_ = 0;
    bool inFlight_ = false;
};

}  // namespace ozu
