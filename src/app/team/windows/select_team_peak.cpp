// The team window for the peak arena: three teams, edited one at a time behind flags and arrows,
// a hero standing in one team only; the defence saved through the peak arena model, and the
// challenge the server fights, whose battles open in the report window.
#include <algorithm>

#include "app/app_context.h"
#include "app/arena/models/peak_arena.h"
#include "app/arena/models/peak_screen_host.h"
#include "app/arena/nodes/defence_avatar.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/database.h"
#include "app/storage/formation.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {
namespace team_peak {
namespace {

// peakFormationStr and the request name three teams one by one, so this number cannot change
// alone.
constexpr int TEAMS = 3;
constexpr float ENEMY_AVATAR = 60;
// Avatars of 60 at steps of 65 leave 5 between them; the third stands at x 130.
constexpr float ENEMY_STEP = 65;
constexpr const char* TEAM_MARK = "windows/main_margin/peak/team_mark_";

// Team 2 has "flag_2" for the lit flag and "flag_an_2" for the unlit one.
std::string flagName(int n, bool lit) {
    return std::string(lit ? "flag_" : "flag_an_") + std::to_string(n);
}

}  // namespace
}  // namespace team_peak

// The three teams: the opener's (the defence) or the ones last sent (a challenge).
void SelectTeamWindow::loadPeakTeams() {
    // The lists are cleared first, so a missing player or an empty source leaves three empty teams
    // with team 1 in hand.
    for (auto& team : preSelectTeams_) team.clear();
    nowTeamNumber_ = 1;
    if (!selfPlayer_) return;
    std::vector<std::vector<std::int64_t>> lists;
    const nlohmann::json& selected = openParams().value("selectedTeams", nlohmann::json());
    // An empty array counts as nothing given, and the stored formation is asked instead.
    if (selected.is_array() && !selected.empty()) {
        for (const auto& team : selected) {
            std::vector<std::int64_t> ids;
            if (team.is_array())
                for (const auto& id : team)
                    if (auto whole = wholeNumber(id)) ids.push_back(*whole);
            // A team that is not an array is still pushed, as an empty list, so that the teams
            // behind it keep their numbers.
            lists.push_back(std::move(ids));
        }
    } else if (hasApp()) {
        Formation* record = app().db().formation();
        if (auto teams = record ? record->getFormationData(campaignType_) : std::nullopt) lists = *teams;
    }
    // Ids the player has no hero for are skipped and do not use up a place. Heroes past
    // MAX_TEAM_MEMBER_NUM and lists past the third are dropped.
    for (std::size_t n = 0; n < lists.size() && n < static_cast<std::size_t>(team_peak::TEAMS); ++n)
        for (std::int64_t id : lists[n])
            if (HeroPtr hero = selfPlayer_->getHeroByID(id);
                hero && preSelectTeams_[n].size() < static_cast<std::size_t>(MAX_TEAM_MEMBER_NUM))
                preSelectTeams_[n].push_back(hero);
}

void SelectTeamWindow::initPeak() {
    require("peak_things")->setVisible(true);
    // The opponent's strip belongs to the challenge; the other uses of this screen hide it.
    require("peak_team_node")->setVisible(type_ == wire(SelectTeamType::PEAK_ARENA));
    // The first team's heroes are placed before the flags are drawn. Nothing needs storing at this
    // point, because the teams were just loaded, hence the false.
    freshHeros(true);
    freshPeak(false);
    onRelease(require("next_arrow"), [this] { tapPeakArrow(true); });
    onRelease(require("left_arrow"), [this] { tapPeakArrow(false); });
    // The unlit flags alone take taps, since the lit one belongs to the team already shown. The
    // number is captured by value because n changes with the loop.
    for (int n = 1; n <= team_peak::TEAMS; ++n)
        onRelease(require(team_peak::flagName(n, false)), [this, n] { tapPeakFlag(n); });
}

// Puts the stored team of the current number into the window by way of the same clickAvatar a tap
// uses. The window should hold no heroes beforehand, which switchPeakTeam sees to by sending the
// old figures off first.
void SelectTeamWindow::freshHeros(bool placeAtOnce) {
    for (const HeroPtr& hero : preSelectTeams_[static_cast<std::size_t>(nowTeamNumber_ - 1)]) {
        HeroStripCardPtr card = strip_->cardOfTable(hero->getTableID());
        // The strip may have no card for the hero, or one that carries a different hero of the
        // same table id. A card made on the spot then stands in, so the hero joins all the same.
        if (!card || card->data != hero) {
            card = HeroStripCard::create();
            card->data = hero;
        }
        clickAvatar(card, placeAtOnce);
    }
    setForceNum();
}

// Brings arrows, flags and the opponent's strip in line with the current team. Pass true after a
// change to the team in the window, so that the stored copy follows it. Pass false when team_ does
// not yet hold the current team, or the stored list would be overwritten with the wrong heroes.
void SelectTeamWindow::freshPeak(bool storeCurrent) {
    require("left_arrow")->setVisible(nowTeamNumber_ > 1);
    require("next_arrow")->setVisible(nowTeamNumber_ < team_peak::TEAMS);
    // This comes before the flags because their counts are read from the stored lists.
    if (storeCurrent) preSelectTeams_[static_cast<std::size_t>(nowTeamNumber_ - 1)] = team_;
    for (int n = 1; n <= team_peak::TEAMS; ++n) {
        const std::string count = std::to_string(preSelectTeams_[static_cast<std::size_t>(n - 1)].size());
        for (bool lit : {false, true}) {
            engine::NodePtr flag = require(team_peak::flagName(n, lit));
            // One flag of a pair is shown at a time: with team 2 current these are "flag_an_1",
            // "flag_2" and "flag_an_3".
            flag->setVisible(lit ? n == nowTeamNumber_ : n != nowTeamNumber_);
            if (auto num = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(flag, "num")))
                setStringByType(*num, count, wire(fontType::WHITE_TEXT));
        }
    }
    // What follows needs an opponent, so a defence being set up ends here.
    if (type_ != wire(SelectTeamType::PEAK_ARENA) || !hasApp()) return;
    engine::NodePtr strip = require("peak_enemy_list_bg");
    strip->removeAllChildren();
    const nlohmann::json enemy = openParams().value("matchEnemy", nlohmann::json::object());
    // The strip shows the opponent's team of the same number, so it changes along with the
    // player's own.
    const nlohmann::json& heroes = jsonField(enemy, "team" + std::to_string(nowTeamNumber_));
    if (heroes.is_array())
        for (std::size_t k = 0; k < heroes.size(); ++k) {
            // Names count from 1 while positions count from 0: the first cell is "enemy_1" at x 0.
            engine::NodePtr cell =
                defenceAvatar(heroes[k], team_peak::ENEMY_AVATAR, "enemy_" + std::to_string(k + 1));
            cell->setPosition({static_cast<float>(k) * team_peak::ENEMY_STEP, 0});
            strip->addChild(cell);
        }
    setStringByType(*require<engine::Label>("peak_enemy_team_text"),
                    formatText(manager().hooks().translate("ENEMY_TEAM_INDEX"), nowTeamNumber_),
                    wire(fontType::BROWN_DESC));
}

// Changes the team in hand in a fixed order: store the old one, take its figures off, change the
// number, redraw strip and flags, then place the new heroes. Numbers outside 1 to 3 and the
// current number are ignored.
void SelectTeamWindow::switchPeakTeam(int team) {
    if (team < 1 || team > team_peak::TEAMS || team == nowTeamNumber_) return;
    // Stored before the figures leave, because taking them off changes the window's team.
    preSelectTeams_[static_cast<std::size_t>(nowTeamNumber_ - 1)] = team_;
    // The loop runs over a copy, so heroModels_ may change while the figures are being removed.
    const std::vector<TeamFigurePtr> leaving = heroModels_;
    for (const TeamFigurePtr& figure : leaving) clickHeroModel(figure, true);
    heroModels_.clear();
    // The strip is drawn for the new team: the cards of the teams left behind keep their marks.
    nowTeamNumber_ = team;
    refreshSelectedHeroClass();
    // False matters here: team_ does not hold the new team yet, and storing it now would lose the
    // list that freshHeros is about to read.
    freshPeak(false);
    freshHeros(false);
}

// The marks are made on a card's first call and found again by name on later ones, so repeated
// updates add no nodes. An empty team number clears the card.
void SelectTeamWindow::updatePeakCard(const HeroStripCardPtr& card, std::optional<int> team) {
    engine::NodePtr marks = card->getChildByName("peak_node");
    if (!marks) {
        if (!hasApp()) return;
        marks = engine::Node::create();
        marks->setName("peak_node");
        const engine::Size size = card->getContentSize();
        for (int n = 1; n <= team_peak::TEAMS; ++n) {
            engine::SpritePtr mark =
                app().assets().loadSprite(std::string(team_peak::TEAM_MARK) + std::to_string(n) + ".png");
            mark->setName("team_" + std::to_string(n));
            // The three marks share one spot in the upper right corner, which works because at
            // most one is visible.
            mark->setPosition({size.width - 18, size.height - 18});
            marks->addChild(mark);
        }
        auto label = engine::Label::createWithTTF("", "", 18);
        label->setName("team_num_text");
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({size.width / 2, size.height / 2 - 26});
        marks->addChild(label);
        card->addChild(marks, 7);
    }
    // An empty optional equals no number, so all three marks are hidden then.
    for (int n = 1; n <= team_peak::TEAMS; ++n)
        marks->getChildByName("team_" + std::to_string(n))->setVisible(team == n);
    auto label = std::dynamic_pointer_cast<engine::Label>(marks->getChildByName("team_num_text"));
    if (!label) return;
    setStringByType(*label,
                    team ? formatText(manager().hooks().translate("NUM_X_TEAM"), *team) : std::string(),
                    wire(fontType::YELLOW_LIGHT));
}

// A card shows the team holding a hero of its table id: the current one's members stand in the
// window's team, the others' in the teams last stored. The strip gives the card its hero only
// once it is made, so the hero comes apart.
void SelectTeamWindow::markPeakCard(const HeroStripCardPtr& card, const HeroPtr& hero) {
    if (!hero) return;
    std::optional<int> holder;
    for (int n = 1; n <= team_peak::TEAMS && !holder; ++n) {
        // The stored copy of the current team can lag behind the window until freshPeak(true)
        // runs, so team_ is read for that one.
        const std::vector<HeroPtr>& team =
            n == nowTeamNumber_ ? team_ : preSelectTeams_[static_cast<std::size_t>(n - 1)];
        for (const HeroPtr& member : team)
            if (member && member->getTableID() == hero->getTableID()) holder = n;
    }
    updatePeakCard(card, holder);
    // Without a holder the marks are cleared, but the card's selected look is left as the strip
    // made it.
    if (holder) showSelected(card, true);
}

// A tap on a hero of another team asks whether to bring it over. Any other tap goes to clickAvatar
// for the team in hand, after which the stored copy and the flags are renewed.
void SelectTeamWindow::clickPeakCard(const HeroStripCardPtr& card) {
    const HeroPtr hero = card->data;
    if (!hero) return;
    for (int n = 1; n <= team_peak::TEAMS; ++n) {
        if (n == nowTeamNumber_) continue;
        std::vector<HeroPtr>& other = preSelectTeams_[static_cast<std::size_t>(n - 1)];
        // The comparison is by table id, so a different copy of the same hero in another team also
        // leads to the question.
        auto in = std::find_if(other.begin(), other.end(),
                               [&](const HeroPtr& h) { return h && h->getTableID() == hero->getTableID(); });
        if (in == other.end()) continue;
        const std::string name = hasApp() && app().tables().hero
                                     ? app().tables().hero->name(static_cast<int>(hero->getTableID()))
                                     : "";
        // The alert can be answered after this window has gone. The weak pointer is tested before
        // the lambda touches a member.
        std::weak_ptr<engine::Node> self = shared_from_this();
        AlertWindow::open(manager(), AlertType::YES_NO,
                          {formatText(manager().hooks().translate("PEAK_SELECT_TEAM_TIP"), name)},
                          [this, self, n, card, hero](std::optional<bool> yes) {
                              if (self.expired() || !yes.value_or(false)) return;
                              std::vector<HeroPtr>& from = preSelectTeams_[static_cast<std::size_t>(n - 1)];
                              // The other team must keep a hero: if team 2 holds this one alone,
                              // the move is refused and neither team changes.
                              if (from.size() == 1) return toast("CANT_DOWN_LAST_HERO");
                              from.erase(std::remove_if(from.begin(), from.end(),
                                                        [&](const HeroPtr& h) {
                                                            return h && h->getTableID() == hero->getTableID();
                                                        }),
                                         from.end());
                              // The card loses its old mark and its selected look first, so that
                              // clickAvatar meets it as the card of a free hero. freshPeak comes
                              // after that, when team_ is up to date, and renews the counts on the
                              // flags of both teams.
                              updatePeakCard(card, std::nullopt);
                              showSelected(card, false);
                              clickAvatar(card, false);
                              freshPeak(true);
                              setForceNum();
                          });
        // The question now decides, so the tap must not also reach the current team below.
        return;
    }
    // The last hero of the team in hand cannot be taken out; it can leave once another has joined.
    if (team_.size() == 1 && team_.front() == hero) return toast("CANT_DOWN_LAST_HERO");
    clickAvatar(card, false);
    freshPeak(true);
}

// Reads the stored list, not team_, so it is right as long as changes are followed by
// freshPeak(true). It shows the refusal itself, and the caller has just the answer to obey.
bool SelectTeamWindow::peakFigureMayLeave() {
    if (preSelectTeams_[static_cast<std::size_t>(nowTeamNumber_ - 1)].size() != 1) return true;
    toast("CANT_DOWN_LAST_HERO");
    return false;
}

// Every team holds a hero; a team short of five is started only when the player says so.
void SelectTeamWindow::peakStart(std::function<void()> go) {
    // The team in hand is stored first, so the sizes below and whatever go sends include its
    // latest changes.
    preSelectTeams_[static_cast<std::size_t>(nowTeamNumber_ - 1)] = team_;
    bool full = true;
    for (int n = 1; n <= team_peak::TEAMS; ++n) {
        const std::size_t size = preSelectTeams_[static_cast<std::size_t>(n - 1)].size();
        // Sizes 5, 0 and 3 stop here with a notice about team 2, and go is not called. Sizes 5, 5
        // and 4 get through to the question below.
        if (size == 0) {
            ToastWindow::open(manager(),
                              formatText(manager().hooks().translate("PEAK_SELECT_TEAM_TIP_2"), n));
            return;
        }
        if (size < static_cast<std::size_t>(MAX_TEAM_MEMBER_NUM)) full = false;
    }
    if (full) return go();
    // go may use the window, so it runs after the question only if the window still exists and the
    // answer is yes. Closing the alert without an answer counts as no.
    std::weak_ptr<engine::Node> self = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO,
                      {formatText(manager().hooks().translate("OTHER_TEAM_NOT_FULL"), MAX_TEAM_MEMBER_NUM)},
                      [self, go = std::move(go)](std::optional<bool> yes) {
                          if (!self.expired() && yes.value_or(false)) go();
                      });
}

void SelectTeamWindow::savePeakDefence() {
    auto* peak = hasApp() ? app().models().load<PeakArena>(ModelType::PEAK_ARENA) : nullptr;
    if (!peak) return;
    // The stored lists are what is saved, so the team in hand must have been stored before this
    // call, as peakStart does.
    peak->refreshDefenseTeam(preSelectTeams_,
                             [handle = engine::NodeHandle(shared_from_this()), this](error err) {
                                 // An error leaves the window open with the teams as they were,
                                 // and the player can try again.
                                 if (!handle.lock() || err != error::OK) return;
                                 app().dispatcher().dispatchEvent(Event(event::UPDATE_SINCITY));
                                 manager().closeWindow(this);
                             });
}

// The ids come as one string per team and are joined in the order of the team numbers.
std::string SelectTeamWindow::peakFormationStr() const {
    const std::array<std::string, team_peak::TEAMS> ids = PeakArena::partnerIds(preSelectTeams_);
    return ids[0] + "," + ids[1] + "," + ids[2];
}

void SelectTeamWindow::startPeakArenaBattle() {
    auto* peak = hasApp() ? app().models().load<PeakArena>(ModelType::PEAK_ARENA) : nullptr;
    if (!peak) return;
    const nlohmann::json enemy = openParams().value("matchEnemy", nlohmann::json::object());
    // The model learns both sides before the request goes out, so they are known there whatever
    // the answer is.
    peak->setAttackTeams(preSelectTeams_);
    peak->setEnemyMatched(enemy);
    const std::array<std::string, team_peak::TEAMS> ids = PeakArena::partnerIds(preSelectTeams_);
    app().backend().request(
        mid::PEAK_START_FIGHT,
        {{"team1", ids[0]},
         {"team2", ids[1]},
         {"team3", ids[2]},
         {"enemy_id", jsonField(enemy, "player_id")}},
        [handle = engine::NodeHandle(shared_from_this()), this, enemy](
            error err, const nlohmann::json& answer, const nlohmann::json&) {
            // A refusal keeps the window: the connection shows the code's own text (the changed
            // opponent, the closed arena and the rest alike).
            if (!handle.lock() || !succeeded(err, answer)) return;
            // The model is loaded again instead of capturing the earlier pointer, which might not
            // outlast the wait.
            auto* model = app().models().load<PeakArena>(ModelType::PEAK_ARENA);
            if (!model) return;
            const nlohmann::json& top = jsonField(answer, "top_info");
            Event loaded(event::LOAD_PEAK_ARENA, top);
            // The answer's top_info is passed straight to the model's own handler, as if it had
            // come with a load event. This has to precede refreshData, so that the arena screen
            // draws the new state.
            model->onLoadPeakArena_(loaded);
            // The cast gives null when the arena screen is not open, and the refresh is skipped.
            if (auto* screen = dynamic_cast<PeakScreenHost*>(manager().getWindow(PeakArena::SCREEN).get()))
                screen->refreshData();
            SelfPlayer* self = selfPlayer_;
            // An unknown player gives an empty name and null pictures, while a known one without
            // an avatar or frame gives 0. The opponent's fields come from the match captured at
            // sending, not from the answer.
            nlohmann::json params = {
                {"reports", jsonField(answer, "reports")},
                {"attackerName", self ? self->playerName : std::string()},
                {"attackerAvatar", self ? nlohmann::json(self->avatarId.value_or(0)) : nlohmann::json()},
                {"attackerAvatarFrame",
                 self ? nlohmann::json(self->avatarFrame.value_or(0)) : nlohmann::json()},
                {"defenderName", jsonField(enemy, "player_name")},
                {"defenderAvatar", jsonField(enemy, "avatar_id")},
                {"defenderAvatarFrame", jsonField(enemy, "avatar_frame_id")},
                {"isAttack", 1},
                {"isWin", jsonField(answer, "is_win")}};
            // The report opens before this window closes, so the window is still there while its
            // manager is being used.
            manager().openWindow("peak_arena_report", params);
            manager().closeWindow(this);
        });
}

}  // namespace ozu
