#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/hero.h"
#include "app/ui/base_window.h"

namespace ozu {

// "battle_victory": the star animation, the player's level with the stage's experience and mana,
// a card per hero with the experience gained, the drops, the way out and the statistics.
class BattleWinWindow : public BaseWindow {
public:
    static constexpr const char* CARD_LAYOUT =
        "windows/main_bottom/the_world/battle_end_window/battle_win/hero_card";
    static constexpr float CARD_WIDTH = 120;
    static constexpr float CARD_HEIGHT = 182;
    static constexpr std::array<std::string_view, 16> REQUIRED_NODES{
        "confirm_btn", "confirm_text", "data_btn",    "data_text",   "level_txt",    "level_text",
        "exp_num",     "bullet_num",   "exp_plus",    "bullet_plus", "item_contain", "hero_contain",
        "effect_node", "left_node",    "bottom_node", "bg"};

    // One hero card: the record shown, its experience and level after the battle (held at the cap)
    // and the gain printed on it.
    struct HeroCard {
        HeroPtr hero;
        long long exp = 0;
        int level = 1;
        long long gain = 0;
    };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    // The victory skeleton's clips by star count: played once, then looped.
    static std::pair<int, int> effectIndex(int star);
    // A card's x in "hero_contain" for hero i (from 1).
    static float cardX(int i) { return -70 + 130.0f * static_cast<float>(i); }
    const std::vector<HeroCard>& heros() const { return heros_; }
    const nlohmann::json& harmResult() const { return harmResult_; }
    int star() const { return star_; }
    // Points the forced guide at the way out when the guide stands at the end of a campaign battle.
    void checkGuide();

protected:
    // The drops in "item_contain", each with its tip while held.
    void setupItem();
    // The star animation; when its first clip ends the panels slide in, the bottom one by
    // bottomRise(), and panelsLanded() runs once it stands.
    void setEffect();
    virtual float bottomRise() const { return 400; }
    virtual void firstClipDone() {}
    virtual void panelsLanded() { checkGuide(); }

    long long campaignId_ = 0;
    nlohmann::json dropItems_ = nlohmann::json::array();
    int star_ = 3;

private:
    void setHeros();
    void setupHeroCard();
    engine::NodePtr setPartnerCard(const HeroCard& card);

    int campaignType_ = 1;
    nlohmann::json heroExps_ = nlohmann::json::array();
    nlohmann::json lastExps_ = nlohmann::json::object();
    std::vector<HeroCard> heros_;
    nlohmann::json harmResult_;
    float dragStartX_ = 0;
    bool dragged_ = false;
};

}  // namespace ozu
