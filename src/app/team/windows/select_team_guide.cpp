// The forced guide's steps on the team window: the hand on the first cards and on the start, and
// the stories after which the guide lends its assist heroes.
#include <optional>
#include <vector>

#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/helpers/guide_functions.h"
#include "app/model/model_access.h"
#include "app/team/windows/select_team_window.h"

namespace ozu {

namespace {

// The hero the guide lends for its later stages, and whose joining moves the last team step on.
constexpr long long GUIDE_YALUN_HERO_ID = 10001004;
constexpr float CARD_DIS = 125;
// The first stage's card steps point at this many cards.
constexpr int GUIDE_CARD_COUNT = 3;
constexpr engine::Vec2 FIRST_CARD{260, 100};
constexpr engine::Size CARD_HOLE{90, 180};

enum class Hand { NONE, CARD_1, CARD_2, CARD_3, START };

struct TeamGuideStep {
    GuideVersionB id;
    Hand hand;
};

// Every step moves the guide on before its hand shows.
constexpr TeamGuideStep STEPS[] = {
    {GuideVersionB::FIRST_CAMPAIGN_CARD_ENTER, Hand::CARD_1},
    {GuideVersionB::FIRST_CAMPAIGN_CARD_1, Hand::CARD_2},
    {GuideVersionB::FIRST_CAMPAIGN_CARD_2, Hand::CARD_3},
    {GuideVersionB::FIRST_CAMPAIGN_CARD_3, Hand::START},
    {GuideVersionB::THIRD_CAMPAIGN_CARD_ENTER, Hand::START},
    {GuideVersionB::FORTH_CAMPAIGN_CARD_ENTER, Hand::START},
    {GuideVersionB::SIX_CAMPAIGN_CARD_ENTER, Hand::CARD_1},
    {GuideVersionB::CLICK_YALUN_BATTLE, Hand::NONE},
};

}  // namespace

void SelectTeamWindow::checkNewGuide() {
    if (!isDuringForceGuide()) return;
    // The strip stands still for the rest of the window's life, so the pointed cards stay put.
    cantMoveList_ = true;
    if (nowGuideEqualTo(wire(GuideVersionB::SECOND_CAMPAIGN_YALUN_JOIN))) return assistStory(1206, {1001});
    if (nowGuideEqualTo(wire(GuideVersionB::FIVE_CAMPAIGN_NPC_JOIN))) return assistStory(1210, {1002, 1003});
    for (const TeamGuideStep& step : STEPS) {
        if (!nowGuideEqualTo(wire(step.id))) continue;
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        GuideWindowOptions options;
        options.hand = GuideHand::TOP;
        if (step.hand == Hand::START) {
            // Over the button itself: the fixed point left part of it outside the hole.
            showGuideWnd(require("btn_start"), options);
        } else if (step.hand != Hand::NONE) {
            const int k = static_cast<int>(step.hand) - static_cast<int>(Hand::CARD_1);
            options.size = CARD_HOLE;
            engine::NodePtr card = guideCard(k);
            if (!card)
                options.point = engine::Vec2{FIRST_CARD.x + CARD_DIS * static_cast<float>(k), FIRST_CARD.y};
            showGuideWnd(card, options);
        }
        return;
    }
}

// The hole goes over the card itself, wherever the strip's layout puts its first cards.
HeroStripCardPtr SelectTeamWindow::guideCard(int k) const {
    if (!strip_) return nullptr;
    for (int slot = HeroStrip::HIDE_CARD + 1; slot <= HeroStrip::TOTAL_CARD - HeroStrip::HIDE_CARD; ++slot) {
        HeroStripCardPtr card = strip_->cardAt(slot);
        if (card && card->data && k-- == 0) return card;
    }
    return nullptr;
}

// The later join steps take the first stage's team from the data folder. A new install or another
// device has none, and the guide's overlay keeps the cards out of reach, so only the lent hero would
// stand there and the start would refuse: the guide then places the heroes its card steps chose.
void SelectTeamWindow::placeGuideCardHeroes() {
    if (isHasTrueHero()) return;
    std::vector<HeroStripCardPtr> cards;
    for (int k = 0; k < GUIDE_CARD_COUNT; ++k)
        if (HeroStripCardPtr card = guideCard(k)) cards.push_back(card);
    for (const HeroStripCardPtr& card : cards) clickAvatar(card, true);
}

bool SelectTeamWindow::joinMovesGuide(const Hero& hero) const {
    return nowGuideEqualTo(wire(GuideVersionB::FIRST_CAMPAIGN_CARD_1)) ||
           nowGuideEqualTo(wire(GuideVersionB::FIRST_CAMPAIGN_CARD_2)) ||
           nowGuideEqualTo(wire(GuideVersionB::FIRST_CAMPAIGN_CARD_3)) ||
           (nowGuideEqualTo(wire(GuideVersionB::CLICK_YALUN_BATTLE)) &&
            hero.getTableID() == GUIDE_YALUN_HERO_ID);
}

}  // namespace ozu
