// The heroes the guide lends for the second and the fifth campaign stage: built from their rows,
// put at the head of the strip and walked into the team through the ordinary joining checks.
#include <algorithm>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/distance_type.h"
#include "app/core/enums/extra_hero_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/guide_functions.h"
#include "app/tables/app_tables.h"
#include "app/tables/guide_assist.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"

namespace ozu {
namespace {

// Used only when the forced guide is not running; during the guide its step decides and not the
// campaign.
constexpr long long SECOND_CAMPAIGN_ID = 100002;
constexpr long long FIVE_CAMPAIGN_ID = 100005;
// Keys of guideAssist rows, not hero ids; checkNewGuide passes the same ones to assistStory.
const std::vector<long long> SECOND_CAMPAIGN_ASSISTS{1001};
const std::vector<long long> FIVE_CAMPAIGN_ASSISTS{1002, 1003};

// Starts from an explicit array, so an empty column becomes [] and not null.
nlohmann::json assistList(const std::vector<int64_t>& values) {
    nlohmann::json list = nlohmann::json::array();
    for (int64_t v : values) list.push_back(v);
    return list;
}

}  // namespace

// Builds a hero from its guideAssist row without adding it to anything; npcMove_ does that. Gives
// null when there is no app or table, or when the row has no positive partner id.
HeroPtr SelectTeamWindow::makeAssistHero(long long assistId) {
    if (!hasApp() || !app().tables().guideAssist) return nullptr;
    const GuideAssist& rows = *app().tables().guideAssist;
    const auto tableId = static_cast<long long>(rows.getPartnerID(assistId));
    if (tableId <= 0) return nullptr;
    auto hero = std::make_shared<Hero>();
    hero->populate({{"table_id", tableId},
                    {"star", static_cast<long long>(rows.getStar(assistId))},
                    {"lev", static_cast<long long>(rows.getLevle(assistId))},
                    {"color", static_cast<long long>(rows.getQuality(assistId))},
                    {"equips", assistList(rows.getEquips(assistId))},
                    {"fumo_levels", assistList(rows.getFumoLev(assistId))},
                    {"skills", assistList(rows.getSkillLev(assistId))},
                    {"partner_id", wire(ExtraHeroID::ASSISTANT)}});
    return hero;
}

// Compares pointers and not ids, because every lent hero is built with the same partner_id. A null
// hero is not a lent one.
bool SelectTeamWindow::isNpcHero(const HeroPtr& hero) const {
    return hero && std::find(npcHero_.begin(), npcHero_.end(), hero) != npcHero_.end();
}

// False for an empty team and for one made up of lent heroes only; placeGuideCardHeroes relies on
// both.
bool SelectTeamWindow::isHasTrueHero() const {
    return std::any_of(team_.begin(), team_.end(), [this](const HeroPtr& h) { return !isNpcHero(h); });
}

void SelectTeamWindow::openingAssists() {
    if (isDuringForceGuide()) {
        // During the forced guide only these two steps bring lent heroes; at any other step the
        // window opens without them, whatever the campaign.
        if (!nowGuideEqualTo(wire(GuideVersionB::SECOND_CAMPAIGN_CARD_ENTER)) &&
            !nowGuideEqualTo(wire(GuideVersionB::FIVE_CAMPAIGN_CARD_ENTER)))
            return;
        // The guide has to move on first: preNpcEvent calls checkNewGuide, which looks for the
        // join steps and not for the enter steps tested above.
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        preNpcEvent();
        return;
    }
    if (campaignID_ == SECOND_CAMPAIGN_ID) preNpcEventWithoutGuide(SECOND_CAMPAIGN_ASSISTS);
    if (campaignID_ == FIVE_CAMPAIGN_ID) preNpcEventWithoutGuide(FIVE_CAMPAIGN_ASSISTS);
}

void SelectTeamWindow::preNpcEvent() {
    preHeros_.clear();
    // Hidden until the lent heroes come: assistStory shows it again after the story, and npcMove_
    // at its end.
    require("bottom")->setVisible(false);
    if (auto cut = engine::findNodeByName(shared_from_this(), "btn_list_cut")) cut->setVisible(false);
    checkNewGuide();
}

void SelectTeamWindow::preNpcEventWithoutGuide(const std::vector<long long>& assistIds) {
    preHeros_.clear();
    require("bottom")->setVisible(false);
    if (auto cut = engine::findNodeByName(shared_from_this(), "btn_list_cut")) cut->setVisible(false);
    // Each hero loads and joins on its own, and the first npcMove_ to finish already shows the
    // bottom again.
    for (long long id : assistIds) npcMove(id);
}

void SelectTeamWindow::npcMove(long long assistId) {
    const long long tableId = hasApp() && app().tables().guideAssist
                                  ? static_cast<long long>(app().tables().guideAssist->getPartnerID(assistId))
                                  : 0;
    // The skeleton first: the hero walks in as a figure.
    assetDownload().preloadCharacters({tableId},
                                      [handle = engine::NodeHandle(shared_from_this()), this, assistId] {
                                          // Loading may outlast the window, so the handle is
                                          // checked before the hero is added.
                                          if (handle.lock()) npcMove_(assistId);
                                      });
}

void SelectTeamWindow::npcMove_(long long assistId) {
    HeroPtr hero = makeAssistHero(assistId);
    if (hero) {
        // Recorded before the lists and the team change, so isNpcHero already holds for this hero
        // in whatever runs below.
        npcHero_.push_back(hero);
        const int all = wire(DistanceType::ALL);
        const int row = rowOf(*hero);
        for (int list = 1; list <= all; ++list) {
            auto& entries = heros_[list];
            // Lists end with a null entry, which is taken off and put back at the end. The hero
            // goes to the head of the full list and of its own row: [A, B, null] becomes [hero, A,
            // B, null], while the other rows stay as they were.
            if (!entries.empty() && !entries.back()) entries.pop_back();
            if (list == all || list == row) entries.insert(entries.begin(), hero);
            entries.push_back(nullptr);
        }
        // Comes before the search below, so that the strip can pick up the changed lists.
        refreshSelectedHeroClass();
        HeroStripCardPtr card;
        for (int slot = 1; slot <= HeroStrip::TOTAL_CARD && !card; ++slot)
            if (HeroStripCardPtr c = strip_->cardAt(slot); c && c->data == hero) card = c;
        // The hero may have no card on the strip at the moment; a loose card carrying it then lets
        // clickAvatar run the same joining path.
        if (!card) {
            card = HeroStripCard::create();
            card->data = hero;
        }
        // A full team or an own hero of the same kind refuses it with its toast.
        clickAvatar(card, false);
        setForceNum();
    }
    // Outside the hero check on purpose of order: even when no hero was built, the parts hidden by
    // preNpcEvent or preNpcEventWithoutGuide must come back.
    require("bottom")->setVisible(true);
    if (auto cut = engine::findNodeByName(shared_from_this(), "btn_list_cut")) cut->setVisible(true);
}

void SelectTeamWindow::duringStoryVisible(bool visible) {
    require("close")->setVisible(visible);
    require("bottom")->setVisible(visible);
}

// Plays the story, then fills the team, moves the guide on and points at the start button. The ids
// are taken by value because the callback runs after this call has returned.
void SelectTeamWindow::assistStory(long long storyId, std::vector<long long> assistIds) {
    duringStoryVisible(false);
    manager().openWindow("story", {{"story_id", storyId}}, {},
                         [handle = engine::NodeHandle(shared_from_this()), this, assistIds] {
                             if (!handle.lock()) return;
                             duringStoryVisible(true);
                             // Must run before npcMove: a lent hero goes to the head of the strip,
                             // where guideCard would take it for the first of the player's own
                             // cards.
                             placeGuideCardHeroes();
                             for (long long id : assistIds) npcMove(id);
                             if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                                 progress->setNextGuideID();
                             GuideWindowOptions options;
                             options.hand = GuideHand::TOP;
                             // Over the button itself, as the first stage's start hand.
                             showGuideWnd(require("btn_start"), options);
                         });
}

}  // namespace ozu
