/*
 * Lets the player put together a team for many kinds of fight and then starts that fight. Opening
 * reads the purpose and stage, sorts the heroes into row lists for the card strip, and places the
 * remembered team once the window is open. A tapped card goes through clickAvatar, which adds a
 * figure or sends one back; mainLoop then walks the figures step by step. team_ and heroModels_
 * run in parallel, spot k being index k - 1 in both, so they must be changed together, while
 * teamCells_ also holds figures still walking away. The start button leads through startBattle to
 * the march-off, the request to the server and the battle world.
 */
#include "app/team/windows/select_team_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/distance_type.h"
#include "app/core/enums/extra_hero_id.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/player_functions.h"
#include "app/helpers/prompts.h"
#include "app/helpers/sounds.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_cards.h"
#include "app/storage/database.h"
#include "app/storage/formation.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/tables/team_campaign_tables.h"
#include "app/team/models/campaign_fight.h"
#include "app/ui/alert_window.h"
#include "app/ui/hero_animation.h"
#include "app/ui/picture_sources.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/widgets/spine_effect.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/scene/director.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {
namespace {

constexpr float CARD_W = 110;
constexpr float CARD_H = 150;
constexpr engine::Size FIGURE_SIZE{150, 200};
// The row filter buttons by DistanceType value, and their title colours.
constexpr std::array<const char*, 4> ROW_BUTTONS{"btn_qianpai", "btn_zhongpai", "btn_houpai", "btn_all"};
// The title of the chosen row's button gets the first colour and the other titles get the second;
// refreshSelectedHeroClass sets them all again at each change.
constexpr engine::Color3B ROW_CHOSEN{255, 220, 90};
constexpr engine::Color3B ROW_PLAIN{235, 225, 210};

// Runs fn when a touch on the node ends. onBegan returns true to claim the touch, without which
// onEnded would not be called.
void onTouchUp(const engine::NodePtr& node, std::function<void()> fn) {
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [fn = std::move(fn)](const engine::Touch&) { fn(); };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

}  // namespace

// A hero whose distance cannot be looked up counts as 0, so getTeamNo puts it behind every member
// with a positive distance instead of failing.
double SelectTeamWindow::distanceOf(const Hero& hero) const {
    if (!hasApp()) return 0;
    try {
        return app().battleTables().partner.distance(static_cast<int>(hero.getTableID()));
    } catch (const std::exception&) {
        return 0;
    }
}

// The attribute score of the hero's battle model; 0 for a record the battle library cannot read.
double SelectTeamWindow::powerOf(const Hero& hero) const {
    if (!hasApp()) return 0;
    try {
        // A fresh battle model is built from the record at each call, so the score follows the
        // hero's present state; setForceNum pays this cost for each member of the team.
        battle::pawn_model model(app().battleTables(), hero.record());
        return static_cast<double>(model.getAttrScore());
    } catch (const std::exception&) {
        return 0;
    }
}

void SelectTeamWindow::toast(std::string_view key) {
    ToastWindow::open(manager(), manager().hooks().translate(key));
}

// The order matters. The purpose and stage must be known before the team is loaded or a panel is
// set up, the heroes must be sorted before initHeros copies them, and the strip must exist before
// refreshSelectedHeroClass fills it. The remembered team is just loaded here; didOpen places it.
void SelectTeamWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    type_ = static_cast<int>(
        wholeNumber(p.value("type", nlohmann::json())).value_or(wire(SelectTeamType::CAMPAIGN)));
    campaignType_ = static_cast<int>(
        wholeNumber(p.value("campaignType", nlohmann::json())).value_or(wire(CampaignType::NORMAL)));
    campaignID_ = wholeNumber(p.value("campaignID", nlohmann::json())).value_or(0);
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (hasApp()) playMusic("campaign_bg_music");
    loadPreFormation();
    // The city's chat bar lies on a layer above this window's; it goes with the city's bars.
    if (WindowPtr chat = manager().getWindow("chat_out_window"); chat && chat->isVisible()) {
        chat->setVisible(false);
        // Remembers that this window hid the bar, so willClose does not show a bar that was
        // already hidden before.
        chatHidden_ = true;
    }

    // The figures stand on a full-stage layer above the window's content.
    figureLayer_ = engine::Node::create();
    figureLayer_->setName("team_figures");
    figureLayer_->setContentSize({1280, 720});
    require("container")->addChild(figureLayer_, 10);

    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("force_text"), tr("TOTAL_FORCE"), wire(fontType::BROWN_DESC));
    require("force_text")->setPosition({42, 70});
    setStringByType(*require<engine::Label>("judge_text"), tr("JUDGE"), wire(fontType::BROWN_DESC));
    require("judge_text")->setVisible(false);
    setStringByType(*require<engine::Label>("recommand_text"), tr("ESCAPE_ROUTE_ENEMY_ARRAY") + ":",
                    wire(fontType::BROWN_DESC));
    require<engine::Button>("btn_start")->setTitleText(tr("BATTLE_START_FIGHT"));
    require<engine::Label>("pre_text")->setString(tr("TEAM"));
    // When the window itself edits a saved team, the way to the saved teams is hidden.
    require("pre_bg")->setVisible(!isPresetType());
    initSelectMenu();
    if (type_ == wire(SelectTeamType::MARCH)) setMarchRecommendTeam();
    if (type_ == wire(SelectTeamType::PREDICT_POOL)) setPredictRecommendTeam();
    if (type_ == wire(SelectTeamType::ARENA)) setArenaRecommendTeam();
    initNewYear();

    sortHeros();
    initHeros();
    HeroStrip::Hooks hooks;
    hooks.makeCard = [this](const HeroPtr& hero) { return makeCard(hero); };
    hooks.onTap = [this](const HeroStripCardPtr& card) { clickCellFunc(card); };
    hooks.playCardSound = [] {
        if (hasApp()) playSound("ui_dianjikapai");
    };
    // startTimer and stopTimer share the name "list_timer"; with different names the strip's timer
    // could not be stopped.
    hooks.startTimer = [this](std::function<void()> tick) {
        createScheduler("list_timer", 0.01f, [tick = std::move(tick)](BaseWindow&) { tick(); });
    };
    hooks.stopTimer = [this] { unschedule("list_timer"); };
    // Read anew at each call, so the strip follows later changes of the flag.
    hooks.frozen = [this] { return cantMoveList_; };
    strip_ = std::make_unique<HeroStrip>(require("hero_list"), std::move(hooks));
    refreshSelectedHeroClass();
    if (isPeakType()) initPeak();

    auto start = require<engine::Button>("btn_start");
    // The pointing hand from showStartTip goes as soon as the button is pressed, not when it is
    // released.
    start->addTouchEventListener([](engine::Button& button, engine::Button::TouchEventType type) {
        if (type == engine::Button::TouchEventType::BEGAN) button.removeChildByName("hand");
    });
    onRelease(start, [this] { onStart(); });
    onRelease(require("btn_select"), [this] { showBtnSelect(); });
    setupPresetButton();
    showStartTip();
    // Figures move by a fixed step per call of mainLoop, so the interval of this timer sets how
    // fast they walk.
    createScheduler("team_walk", 0, [](BaseWindow& w) { static_cast<SelectTeamWindow&>(w).mainLoop(); });
    checkNewGuide();
}

void SelectTeamWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // clickAvatar does not update the total when it adds a hero, so setForceNum follows once the
    // remembered team and the assists are in.
    initPreHeros();
    openingAssists();
    setForceNum();
    // The buffs are bought before the fight, so their window comes up at once.
    if (type_ == wire(SelectTeamType::NEW_YEAR_MONSTER)) manager().openWindow("new_year_buffs");
}

void SelectTeamWindow::willClose(const nlohmann::json& params) {
    if (WindowPtr chat = manager().getWindow("chat_out_window"); chat && chatHidden_) chat->setVisible(true);
    chatHidden_ = false;
    BaseWindow::willClose(params);
}

void SelectTeamWindow::didClose(const nlohmann::json& params) {
    unschedule("team_walk");
    BaseWindow::didClose(params);
}

namespace {

constexpr double MALE = 1;
constexpr double FEMALE = 2;

// Gives 0 when the gender is unknown. Such a hero is neither MALE nor FEMALE: satisfyCampaign lets
// it join, but sortHeros does not count it among the heroines.
double genderOf(const Hero& hero) {
    if (!hasApp() || !app().tables().hero) return 0;
    return app().tables().hero->gender(static_cast<int>(hero.getTableID())).value_or(0);
}

}  // namespace

// Higher level, then more stars, then higher colour come first; the smaller hero id settles a tie.
// Of two heroes at level 50 with 4 and 5 stars, the one with 5 stands in front whatever the
// colours are.
bool SelectTeamWindow::sortsBefore(const HeroPtr& a, const HeroPtr& b) {
    if (a->getLevel() != b->getLevel()) return a->getLevel() > b->getLevel();
    if (a->getStar() != b->getStar()) return a->getStar() > b->getStar();
    if (a->getColor() != b->getColor()) return a->getColor() > b->getColor();
    return a->getHeroID() < b->getHeroID();
}

// The player's own list keeps the order.
void SelectTeamWindow::sortHeros() {
    // Sorts the player's list in place, so other readers of that list see the new order too.
    if (!selfPlayer_ || !selfPlayer_->heros_) return;
    // On a stage for heroines the heroines come first.
    const bool heroinesOnly = campaignType_ == wire(CampaignType::ROSE);
    // In the march the dead go behind every living hero.
    const bool march = isMarch();
    std::stable_sort(selfPlayer_->heros_->begin(), selfPlayer_->heros_->end(),
                     [this, heroinesOnly, march](const HeroPtr& a, const HeroPtr& b) {
                         // The keys are tried in turn: gender on a stage for heroines, then living
                         // or dead in the march, then the common order. A later key counts only
                         // when the earlier ones are equal.
                         if (heroinesOnly) {
                             const bool aFits = genderOf(*a) == FEMALE, bFits = genderOf(*b) == FEMALE;
                             if (aFits != bFits) return aFits;
                         }
                         if (march) {
                             const bool aLives = !marchStatusOf(*a).isDead(),
                                        bLives = !marchStatusOf(*b).isDead();
                             if (aLives != bLives) return aLives;
                         }
                         return sortsBefore(a, b);
                     });
}

// Tells whether the hero may fight on this stage, and shows the reason itself when not, so the
// caller just returns. The stage's type comes from the table by campaignID_, not from
// campaignType_.
bool SelectTeamWindow::satisfyCampaign(const Hero& hero) {
    if (!hasApp() || !app().tables().campaign) return true;
    if (app().tables().campaign->campaignType(campaignID_) != wire(CampaignType::ROSE)) return true;
    if (genderOf(hero) != MALE) return true;
    toast("ROSE_REQUEST");
    return false;
}

bool SelectTeamWindow::isPresetType() const {
    return type_ == wire(SelectTeamType::PRELOAD_NEW) || type_ == wire(SelectTeamType::PRELOAD_ADJUST);
}

bool SelectTeamWindow::isPeakType() const {
    return type_ == wire(SelectTeamType::PEAK_ARENA) || type_ == wire(SelectTeamType::PEAK_ARENA_DEFENSE);
}

// Every hero goes into ALL and into the list of its row; a hero of no row only into ALL.
void SelectTeamWindow::initHeros() {
    // Cleared first, so a second call rebuilds the lists instead of doubling them. The lists are
    // indexed by DistanceType value, which starts at 1.
    for (auto& list : heros_) list.clear();
    const int all = wire(DistanceType::ALL);
    if (selfPlayer_ && selfPlayer_->heros_) {
        for (const HeroPtr& hero : *selfPlayer_->heros_) {
            if (!hero) continue;
            heros_[all].push_back(hero);
            const int row = rowOf(*hero);
            if (row >= wire(DistanceType::QIANPAI) && row <= wire(DistanceType::HOUPAI))
                heros_[row].push_back(hero);
        }
    }
    // Each list, even one without heroes, ends with a null entry. Code that walks these lists must
    // expect it.
    for (int row = 1; row <= all; ++row) heros_[row].push_back(nullptr);  // the trailing placeholder
    selectedHeroClass_ = all;
}

int SelectTeamWindow::rowOf(const Hero& hero) const {
    return heroDistanceType(hero);
}

// A reference into heros_, not a copy: what it shows changes with the next initHeros.
const std::vector<StripEntry>& SelectTeamWindow::shownList() const {
    return heros_[selectedHeroClass_];
}

void SelectTeamWindow::refreshSelectedHeroClass() {
    // Row values start at 1 and the array at 0, so row 1 takes element 0. ROW_BUTTONS needs an
    // entry for each value up to ALL.
    for (int row = 1; row <= wire(DistanceType::ALL); ++row) {
        auto button = require<engine::Button>(ROW_BUTTONS[row - 1]);
        button->setTitleColor(row == selectedHeroClass_ ? ROW_CHOSEN : ROW_PLAIN);
    }
    strip_->refresh(shownList());
}

// The row filter: a menu below the screen that the toggle slides up and back down.
void SelectTeamWindow::initSelectMenu() {
    // Parks the menu one full height below the lower edge, where showBtnSelect also sends it when
    // closing.
    engine::NodePtr list = require("btn_list");
    list->setVisible(false);
    list->setPosition({list->getPosition().x, -list->getContentSize().height});
    // True means that the next press slides the menu up, not that it is open.
    showMenu_ = true;
    for (int row = 1; row <= wire(DistanceType::ALL); ++row)
        onRelease(require(ROW_BUTTONS[row - 1]), [this, row] { selectHeroClass(row); });
}

void SelectTeamWindow::showBtnSelect() {
    engine::NodePtr list = require("btn_list");
    // Presses during a slide are dropped, so showMenu_ stays in step with where the menu really
    // ends up. cantClickInScroll_ blocks the menu once the panels have begun to leave.
    if (cantClickInScroll_ || list->getNumberOfRunningActions() > 0) return;
    manager().hooks().playButtonSound();
    // Open, the menu stands on top of the lower panel; closed, it lies below the stage. With a
    // panel 200 high and a menu 180 high, y goes to 200 and back to -180.
    const float y = showMenu_ ? require("bottom")->getContentSize().height : -list->getContentSize().height;
    list->setVisible(true);
    list->runAction(engine::MoveTo::create(MENU_TIME, {list->getPosition().x, y}));
    showMenu_ = !showMenu_;
}

// Choosing the row already shown still refreshes the strip, but does not place remembered heroes.
void SelectTeamWindow::selectHeroClass(int row) {
    manager().hooks().playButtonSound();
    if (row != selectedHeroClass_) {
        selectedHeroClass_ = row;
        refreshSelectedHeroClass();
        // Places whatever is still waiting in preHeros_; after a completed initPreHeros that is
        // nothing.
        initPreHeros();
    } else {
        refreshSelectedHeroClass();
    }
}

// Shrinks while pressed; a player without saved teams is told how to make one.
void SelectTeamWindow::setupPresetButton() {
    engine::NodePtr button = require("pre_btn");
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The listeners hold the button weakly, so that they do not keep it alive after the window has
    // dropped it.
    std::weak_ptr<engine::Node> weak = button;
    listener->onBegan = [weak](const engine::Touch&) {
        if (auto b = weak.lock()) b->setScale(0.9f);
        return true;
    };
    listener->onCancelled = [weak](const engine::Touch&) {
        if (auto b = weak.lock()) b->setScale(1);
    };
    listener->onEnded = [this, weak](const engine::Touch&) {
        if (auto b = weak.lock()) b->setScale(1);
        // True when there is no player, no kind of saved team or nothing but empty kinds, since
        // all_of gives true for an empty range.
        const bool none =
            !selfPlayer_ || std::all_of(selfPlayer_->saveTeam.begin(), selfPlayer_->saveTeam.end(),
                                        [](const auto& kind) { return kind.second.empty(); });
        if (none) return toast("PRETEAM_TIPS");
        nlohmann::json peakTeams = nlohmann::json::array();
        if (isPeakType()) {
            // team_ is the team being edited, so it is written back to its place before all the
            // peak teams are handed over; otherwise the last changes would be missing. Team number
            // 1 is stored at index 0.
            preSelectTeams_[static_cast<std::size_t>(nowTeamNumber_ - 1)] = team_;
            for (const auto& team : preSelectTeams_) {
                nlohmann::json ids = nlohmann::json::array();
                for (const HeroPtr& hero : team) ids.push_back(hero->getHeroID());
                peakTeams.push_back(std::move(ids));
            }
        }
        manager().openWindow("preload_choose", {{"selectType", type_},
                                                {"team", getFormationStr()},
                                                {"preSelectTeams", peakTeams},
                                                {"nowTeamNumber", isPeakType() ? nowTeamNumber_ : 1}});
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(button, listener);
}

// Builds the card and then restores its state from the team. The state cannot live in the card
// alone, because a hero's card may be made anew while the hero is already in the team.
HeroStripCardPtr SelectTeamWindow::makeCard(const HeroPtr& hero) {
    HeroStripCardPtr card = HeroStripCard::create();
    card->setContentSize({CARD_W, CARD_H});
    card->setAnchorPoint({0.5f, 0.5f});
    auto container = engine::Node::create();
    container->setName("container");
    container->setContentSize({CARD_W, CARD_H});
    card->addChild(container);
    if (hasApp()) {
        PartnerCardParams look;
        look.hero = hero.get();
        look.width = CARD_W;
        look.height = CARD_H;
        look.isShowLevel = true;
        if (engine::NodePtr picture = setPartnerCard(look, installedPictureSources())) {
            picture->setName("avatar");
            picture->setPosition({CARD_W / 2, CARD_H / 2});
            container->addChild(picture);
        }
    }
    // The dark mask lies at order 5 and the text at 6, so the text stays readable above both
    // picture and mask. Both start hidden and showSelected switches them together.
    card->mask = engine::LayerColor::create({0, 0, 0, 140}, CARD_W, CARD_H);
    card->mask->setName("mask");
    card->mask->setVisible(false);
    container->addChild(card->mask, 5);
    auto chose = engine::Label::createWithTTF("", "", 22);
    setStringByType(*chose, manager().hooks().translate(isNpcHero(hero) ? "BEEN_LOCKED" : "BEEN_SELECTED"),
                    wire(fontType::BROWN_DESC));
    chose->setName("text_chose");
    chose->setAnchorPoint({0.5f, 0.5f});
    chose->setPosition({CARD_W / 2, CARD_H / 2});
    chose->setVisible(false);
    container->addChild(chose, 6);
    card->textChose = chose;
    if (isMarch()) setMarchCard(card, hero, CARD_W, CARD_H);
    if (isPeakType()) markPeakCard(card, hero);
    // A member of the team with this hero marks the card, wherever the strip has scrolled.
    for (std::size_t k = 0; k < team_.size(); ++k) {
        // A hero of another player can share its table id with one of the player's own, so as soon
        // as either side belongs to someone else the very same object is required. Otherwise the
        // table id is enough.
        const bool same = isOthers(*hero) || isOthers(*team_[k])
                              ? team_[k] == hero
                              : team_[k]->getTableID() == hero->getTableID();
        if (!same) continue;
        card->teamNo_ = static_cast<int>(k) + 1;
        showSelected(card, true);
        // Ties the walking figure to the new card, so that later renumbering and the end of the
        // walk reach this card and not an earlier one. The card also takes over the busy flag and
        // ignores taps until the figure arrives.
        if (k < heroModels_.size()) {
            heroModels_[k]->iniCell_ = card;
            card->isAnimated_ = heroModels_[k]->isAnimated_;
        }
    }
    return card;
}

void SelectTeamWindow::showSelected(const HeroStripCardPtr& card, bool selected) {
    // Cards made by initPreHeros and exchangeTeamHero carry just a hero, without mask or text,
    // hence the checks.
    if (card->mask) card->mask->setVisible(selected);
    if (card->textChose) card->textChose->setVisible(selected);
}

void SelectTeamWindow::clickCellFunc(const HeroStripCardPtr& card) {
    if (isPeakType())
        clickPeakCard(card);
    else
        clickAvatar(card, false);
    // Counted after either path, as adding a hero through clickAvatar leaves the total alone.
    setForceNum();
}

// Works as a toggle: a hero in the team leaves it, another one joins if every check passes. With
// placeAtOnce the figures are set on their spots instead of walking there.
void SelectTeamWindow::clickAvatar(const HeroStripCardPtr& card, bool placeAtOnce) {
    if (card->isAnimated_) return;
    const HeroPtr& hero = card->data;
    // Looks for the same object, not the same kind, so a second hero with an equal table id is not
    // taken for the member.
    auto member = std::find_if(team_.begin(), team_.end(), [&](const HeroPtr& h) { return h == hero; });
    const bool inTeam = member != team_.end();
    if (inTeam && isNpcHero(hero)) return toast("UNABLED_OUT");
    // Asked of newcomers only; a member can still leave a full team.
    if (!inTeam && static_cast<int>(team_.size()) >= MAX_TEAM_MEMBER_NUM) return toast("HERO_IS_FULL");
    const long long self = selfPlayer_ && selfPlayer_->playerID ? *selfPlayer_->playerID : 0;
    // An assist hero (no owner) counts like an own one: a team never holds two heroes of a kind.
    if (!inTeam && std::any_of(team_.begin(), team_.end(), [&](const HeroPtr& h) {
            return h->getTableID() == hero->getTableID() &&
                   (h->getPlayerID() == self || h->getPlayerID() == 0);
        }))
        return toast("MERCENARY_ERROR_TIP2");
    if (!satisfyCampaign(*hero)) return;
    if (hasApp() && app().tables().hero && !app().tables().hero->isCall(static_cast<int>(hero->getTableID())))
        return toast("HERO_NOT_CALLED");
    if (!inTeam && isMarch() && marchStatusOf(*hero).isDead()) return toast("HERO_ALREADY_DIE");

    // Set after all the checks, so a refused tap does not lock the card. afterMoved clears it when
    // the figure has arrived.
    card->isAnimated_ = true;
    if (inTeam) {
        const int spot = static_cast<int>(member - team_.begin()) + 1;
        // The second argument skips the busy test and the peak refresh in clickHeroModel, leaving
        // that refresh to the caller.
        clickHeroModel(heroModels_[spot - 1], true);
        return;
    }
    TeamFigurePtr figure = initHeroModelCell(hero, placeAtOnce);
    // Must come before the loop, where the numbering and walkTo reach the card through the figure.
    figure->iniCell_ = card;
    const int spot = getTeamNo(figure);
    // Members in front of the new one keep their spots; the new one and all behind it get new
    // numbers. If a hero comes in at spot 2 of a team of three, spots 2 to 4 are set again and
    // spot 1 is left alone.
    for (int k = spot; k <= static_cast<int>(heroModels_.size()); ++k) {
        const TeamFigurePtr& f = heroModels_[k - 1];
        f->teamNo_ = k;
        if (f->iniCell_) f->iniCell_->teamNo_ = k;
        if (placeAtOnce) {
            f->setPosition(SPOTS[k - 1]);
            // A lower figure is nearer and must cover those behind it: y 150 gives order -150,
            // which is above the -200 of y 200.
            f->setLocalZOrder(-static_cast<int>(SPOTS[k - 1].y));
        } else {
            walkTo(f, SPOTS[k - 1]);
        }
    }
    // Nothing walks in this case, so the end of the walk is called by hand. Without it the new
    // card would stay busy and ignore further taps.
    if (placeAtOnce) afterMoved(figure);
    teamCells_.push_back(figure);
    showSelected(card, true);
    if (isPeakType()) updatePeakCard(card, nowTeamNumber_);
    showStartTip();
    if (joinMovesGuide(*hero)) checkNewGuide();
}

// A young player whose whole collection is in the team is shown where to start.
void SelectTeamWindow::showStartTip() {
    if (isPresetType() || !selfPlayer_ || !hasApp() || manager().hooks().forcedGuideActive()) return;
    if (selfPlayer_->lev >= START_TIP_LEV_LIMIT) return;
    const std::size_t owned = selfPlayer_->heros_ ? selfPlayer_->heros_->size() : 0;
    // With three heroes owned and a limit of at least three, the hint waits until all three are in
    // the team; with more heroes owned than the limit, the limit is enough.
    if (team_.size() < std::min<std::size_t>(owned, START_TIP_HERO_LIMIT)) return;
    engine::NodePtr start = require("btn_start");
    // This runs after each hero that joins, so a hand already on the button is kept and no second
    // one is added.
    if (start->getChildByName("hand")) return;
    auto hand = SpineEffect::create(app().assets(), "skeletons/common/fx_ui_guide.json",
                                    "skeletons/common/fx_ui_guide.atlas", 1);
    hand->setName("hand");
    hand->setPosition({start->getContentSize().width / 2, start->getContentSize().height / 2});
    hand->setRotation(295);
    hand->play({}, true);
    start->addChild(hand);
}

// Takes a figure out of the team at once, although it stays on the stage until it has walked back
// to where it came from.
void SelectTeamWindow::clickHeroModel(const TeamFigurePtr& figure, bool ignoreBusy) {
    if (figure->isAnimated_ && !ignoreBusy) return;
    const int spot = figure->teamNo_;
    // Marks the figure for removal at the end of its walk and makes further taps on it do nothing.
    figure->isOver = true;
    walkTo(figure, defaultBornPos);
    // Everyone behind moves up by one: the figure of spot 4 becomes number 3 and walks to
    // SPOTS[2]. The arrays are still complete here, so k - 1 is the figure's old index.
    for (int k = spot + 1; k <= static_cast<int>(heroModels_.size()); ++k) {
        const TeamFigurePtr& f = heroModels_[k - 1];
        f->teamNo_ = k - 1;
        if (f->iniCell_) f->iniCell_->teamNo_ = k - 1;
        walkTo(f, SPOTS[k - 2]);
    }
    if (HeroStripCardPtr card = figure->iniCell_) {
        showSelected(card, false);
        if (isPeakType()) updatePeakCard(card, std::nullopt);
        card->teamNo_.reset();
        card->isAnimated_ = true;
    }
    // When the hired hero leaves, the hire is forgotten, and rentFields then sends nothing for it.
    if (figure->data == selectMerHero_) selectMerHero_.reset();
    // figure may be a reference to an element of heroModels_, as it is when clickAvatar calls, so
    // it must not be used after the second erase.
    team_.erase(team_.begin() + (spot - 1));
    heroModels_.erase(heroModels_.begin() + (spot - 1));
    // A caller that passes ignoreBusy refreshes for itself: exchangeTeamHero does so once after
    // all its changes.
    if (!ignoreBusy && isPeakType()) freshPeak(true);
    setForceNum();
}

// After every member of an equal or larger distance, in front of the first with a smaller one.
int SelectTeamWindow::getTeamNo(const TeamFigurePtr& figure) {
    // Finds the spot and also inserts hero and figure into both arrays, so it must be called once
    // per newcomer. With distances 500, 300 and 100 in the team, a newcomer of 300 passes the
    // first two, goes in at index 2 and gets spot 3.
    const double d = distanceOf(*figure->data);
    std::size_t at = 0;
    while (at < team_.size() && distanceOf(*team_[at]) >= d) ++at;
    team_.insert(team_.begin() + static_cast<std::ptrdiff_t>(at), figure->data);
    heroModels_.insert(heroModels_.begin() + static_cast<std::ptrdiff_t>(at), figure);
    return static_cast<int>(at) + 1;
}

// Makes the figure at the place where all figures enter and puts it on figureLayer_, which has to
// exist by then. The caller ties it to a card and enters it in the team.
TeamFigurePtr SelectTeamWindow::initHeroModelCell(const HeroPtr& hero, bool placeAtOnce) {
    TeamFigurePtr figure = TeamFigure::create();
    figure->data = hero;
    figure->setContentSize(FIGURE_SIZE);
    // The anchor is the middle of the lower edge, so a figure's position is the point where it
    // stands.
    figure->setAnchorPoint({0.5f, 0});
    figure->setPosition(defaultBornPos);
    if (hasApp()) {
        int modelId = static_cast<int>(hero->getModelID().value_or(0));
        // Without a model id of its own the hero takes the one of its battle model, which is built
        // here if there is none yet.
        if (modelId == 0) {
            if (!hero->battleModel()) hero->buildBattleModel(app().battleTables());
            if (hero->battleModel()) modelId = hero->battleModel()->getModelID();
        }
        figure->model = HeroAnimation::create(static_cast<int>(hero->getTableID()), modelId, 1.0f,
                                              installedPictureSources());
        figure->model->setName("model");
        figure->model->setPosition({FIGURE_SIZE.width / 2, 0});
        figure->addChild(figure->model);
        figure->model->playAnimation_(placeAtOnce ? "wait1" : "run", true);
    }
    // The figure's own touch listener must not hold it strongly, or the two could keep each other
    // alive.
    std::weak_ptr<TeamFigure> weak = figure;
    onTouchUp(figure, [this, weak] {
        auto f = weak.lock();
        // Taps do nothing on a figure that is leaving or walking, or once the team is marching
        // off.
        if (!f || f->isOver || marchingOff_ || f->isAnimated_) return;
        if (isPeakType() && !peakFigureMayLeave()) return;
        clickHeroModel(f, false);
    });
    figureLayer_->addChild(figure);
    return figure;
}

// Sets the goal and the speed; the moving itself is done by mainLoop. A call during a walk starts
// again from the present position.
void SelectTeamWindow::walkTo(const TeamFigurePtr& figure, engine::Vec2 destination) {
    const engine::Vec2 at = figure->getPosition();
    figure->desX = destination.x;
    figure->desY = destination.y;
    // Each axis gets its own speed, so both arrive together. If defaultMoveTime were 30, a way of
    // 300 across and 60 up would take steps of 10 and 2 per call.
    figure->modelSpeedX = std::fabs(destination.x - at.x) / defaultMoveTime;
    figure->modelSpeedY = std::fabs(destination.y - at.y) / defaultMoveTime;
    figure->isAnimated_ = true;
    if (figure->iniCell_) figure->iniCell_->isAnimated_ = true;
    if (figure->model) figure->model->playAnimation_("run", true);
}

void SelectTeamWindow::mainLoop() {
    // Goes backwards because afterMoved may erase the figure at i; that shifts only entries
    // already visited.
    for (std::size_t i = teamCells_.size(); i-- > 0;) {
        // A copy, not a reference: it keeps the figure alive while afterMoved takes it off the
        // stage and out of teamCells_.
        TeamFigurePtr f = teamCells_[i];
        if (!f->isAnimated_) continue;
        engine::Vec2 at = f->getPosition();
        bool moved = false;
        if (at.x != f->desX) {
            // The last step is cut to what is left: with speed 10 and 3 to go it moves by 3 and
            // lands exactly on desX, so the comparison above can end the walk.
            const float step = std::min(f->modelSpeedX, std::fabs(f->desX - at.x));
            at.x += f->desX > at.x ? step : -step;
            if (f->model) f->model->flipX(f->desX < f->getPosition().x);
            moved = true;
        }
        if (at.y != f->desY) {
            const float step = std::min(f->modelSpeedY, std::fabs(f->desY - at.y));
            at.y += f->desY > at.y ? step : -step;
            f->setLocalZOrder(-static_cast<int>(at.y));
            moved = true;
        }
        // A step too small to move a float counts as arriving.
        if (moved && at == f->getPosition()) moved = false;
        f->setPosition(at);
        // The step that reaches the goal still counts as moved, so the arrival is handled at the
        // next call.
        if (!moved) afterMoved(f);
    }
}

// Ends a walk: figure and card can be tapped again and the figure stands still, facing its usual
// way. One marked isOver is dropped here instead of when it was tapped, so that its walk back can
// be seen.
void SelectTeamWindow::afterMoved(const TeamFigurePtr& figure) {
    figure->isAnimated_ = false;
    if (figure->model) {
        figure->model->playAnimation_("wait1", true);
        figure->model->flipX(false);
    }
    if (figure->iniCell_) figure->iniCell_->isAnimated_ = false;
    if (figure->isOver) {
        figure->removeFromParent();
        teamCells_.erase(std::remove(teamCells_.begin(), teamCells_.end(), figure), teamCells_.end());
    }
}

// The sum is rounded down once for the label, and the commando grade gets the sum before rounding.
// A member whose record cannot be read adds 0.
void SelectTeamWindow::setForceNum() {
    double total = 0;
    for (const HeroPtr& hero : team_) total += powerOf(*hero);
    setStringByType(*require<engine::Label>("force_num"), std::floor(total), wire(fontType::YELLOW_LIGHT));
    if (type_ == wire(SelectTeamType::MARCH_COMMANDO)) setCommandoGrade(total);
}

// The remembered team of the campaign type: the owned heroes among its first list, at most five.
void SelectTeamWindow::loadPreFormation() {
    // Fills preHeros_ but places nobody, as the strip does not exist yet when willOpen calls this.
    preHeros_.clear();
    if (!hasApp() || !selfPlayer_) return;
    // These purposes start with an empty team.
    for (SelectTeamType none : {SelectTeamType::TREASURE_DEFENSE, SelectTeamType::ADVANCED,
                                SelectTeamType::ADJUST_TROOP, SelectTeamType::PET_PRACTICE})
        if (type_ == wire(none)) return;
    if (isPeakType()) return loadPeakTeams();
    std::vector<std::int64_t> ids;
    if (isPresetType() || type_ == wire(SelectTeamType::ARENA_DEFENCE)) {
        // The opener's team: a list whose first element lists the hero ids.
        const nlohmann::json& data = openParams().value("formationData", nlohmann::json::array());
        // For [[12, 15], [20]] this takes 12 and 15; later lists are left alone, and so are
        // entries that are no whole numbers.
        if (data.is_array() && !data.empty() && data[0].is_array())
            for (const auto& id : data[0])
                if (auto whole = wholeNumber(id)) ids.push_back(*whole);
    } else {
        Formation* record = app().db().formation();
        // The commando's opener passes no campaign type: it takes the normal campaign's team.
        const int kind =
            type_ == wire(SelectTeamType::MARCH_COMMANDO) ? wire(CampaignType::NORMAL) : campaignType_;
        auto teams = record ? record->getFormationData(kind) : std::nullopt;
        if (teams && !teams->empty()) ids = teams->front();
    }
    for (std::int64_t id : ids) {
        // The limit counts heroes found, not ids read, so an id the player no longer has does not
        // use up a place.
        if (static_cast<int>(preHeros_.size()) >= MAX_TEAM_MEMBER_NUM) break;
        HeroPtr hero = selfPlayer_->getHeroByID(id);
        // A march hero that died since is not placed again.
        if (hero && !(isMarch() && marchStatusOf(*hero).isDead())) preHeros_.push_back(hero);
    }
}

void SelectTeamWindow::initPreHeros() {
    for (const HeroPtr& hero : preHeros_) {
        HeroStripCardPtr card = strip_->cardOfTable(hero->getTableID());
        // The strip looks up by table id and may return nothing or the card of another hero of
        // that kind. A bare card with just the hero then stands in, and makeCard ties the figure
        // to a full card once one is made.
        if (!card || card->data != hero) {
            card = HeroStripCard::create();
            card->data = hero;
        }
        clickAvatar(card, true);
    }
    // Needed because clickAvatar is a toggle: a second run over the same heroes would take them
    // out again.
    preHeros_.clear();
}

void SelectTeamWindow::onStart() {
    if (hasApp()) playSound("star_fight");
    if (!isHasTrueHero()) return toast("CAN_FIHGT_WITHOUT_TRUE_HERO");
    if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
    // What follows once nothing needs asking. isStarting_ is set at the end of startBattle, so a
    // first start goes through while figures still walk, and a repeated one waits until they
    // stand.
    auto go = [this] {
        if (marchingOff_) return;
        const bool walking = std::any_of(heroModels_.begin(), heroModels_.end(),
                                         [](const TeamFigurePtr& f) { return f->isAnimated_; });
        if (walking && isStarting_) return;
        startBattle();
    };
    // The question about a short team is for players who could fill it. Someone who owns three
    // heroes and brings three is not asked.
    const std::size_t owned = selfPlayer_ && selfPlayer_->heros_ ? selfPlayer_->heros_->size() : 0;
    if (owned >= static_cast<std::size_t>(MAX_TEAM_MEMBER_NUM) &&
        team_.size() < static_cast<std::size_t>(MAX_TEAM_MEMBER_NUM) &&
        campaignType_ != wire(CampaignType::ROSE) && !isPeakType() && !isPresetType() &&
        !manager().hooks().forcedGuideActive()) {
        const std::string text =
            formatText(manager().hooks().translate("HERO_NOT_FULL"), MAX_TEAM_MEMBER_NUM);
        AlertWindow::open(manager(), AlertType::YES_NO, {text}, [go](std::optional<bool> yes) {
            // Closing the question without an answer counts as no.
            if (yes.value_or(false)) go();
        });
        return;
    }
    go();
}

// Joins the hero ids in order of the spots, such as "12|15|31". The hired hero and the assist
// heroes are left out, so a team of nobody else gives an empty text; the hire travels in
// rentFields.
std::string SelectTeamWindow::getFormationStr() const {
    std::string text;
    for (const HeroPtr& hero : team_)
        if (hero != selectMerHero_ && !isNpcHero(hero))
            text += (text.empty() ? "" : "|") + std::to_string(hero->getHeroID());
    return text;
}

// Changes the present team into the given one with as few moves as possible. For heroes 1, 2 and 3
// and the text "2|3|4", 2 and 3 stay, 1 leaves and 4 comes in.
void SelectTeamWindow::exchangeTeamHero(const std::string& formation) {
    std::vector<long long> ids;
    for (const std::string& piece : splitByPattern(formation, '|'))
        if (auto id = wholeNumber(nlohmann::json(piece))) ids.push_back(*id);
    const long long self = selfPlayer_ && selfPlayer_->playerID ? *selfPlayer_->playerID : 0;
    // Collected first, because clickHeroModel erases from heroModels_ and would upset a loop over
    // it.
    std::vector<TeamFigurePtr> leaving;
    for (const TeamFigurePtr& figure : heroModels_) {
        const Hero& hero = *figure->data;
        auto listed = std::find(ids.begin(), ids.end(), hero.getHeroID());
        // The hired mercenary and the guide's assist heroes are not the player's: they go back.
        const bool own = (hero.getPlayerID() == self || hero.getPlayerID() == 0) && !isNpcHero(figure->data);
        if (own && listed != ids.end()) {
            // A listed hero already in the team is struck off, so that ids ends up holding just
            // those still to be added.
            ids.erase(listed);
        } else {
            leaving.push_back(figure);
        }
    }
    // Leaving comes before joining: in a full team clickAvatar would refuse every newcomer.
    for (const TeamFigurePtr& figure : leaving) clickHeroModel(figure, true);
    if (selfPlayer_) {
        nlohmann::json wanted = nlohmann::json::array();
        for (long long id : ids) wanted.push_back(id);
        for (const HeroPtr& hero : selfPlayer_->getHerosByHeroIDs(wanted)) {
            HeroStripCardPtr card = strip_->cardOfTable(hero->getTableID());
            if (!card || card->data != hero) {
                card = HeroStripCard::create();
                card->data = hero;
            }
            clickAvatar(card, false);
        }
    }
    if (isPeakType()) freshPeak(true);
    setForceNum();
}

// Saves the team under the campaign type, where loadPreFormation looks for it at the next opening.
// The peak arena saves its teams as one text of its own.
void SelectTeamWindow::recordFormation() {
    if (!hasApp()) return;
    if (Formation* record = app().db().formation())
        record->setFormationData(campaignType_, type_ == wire(SelectTeamType::PEAK_ARENA)
                                                    ? peakFormationStr()
                                                    : getFormationStr());
}

// By purpose.
void SelectTeamWindow::startBattle() {
    // holdStart can stop the start here, before anything is hidden, saved or sent.
    if (holdStart()) return;
    const auto type = static_cast<SelectTeamType>(type_);
    require("pre_bg")->setVisible(false);
    switch (type) {
        case SelectTeamType::PRELOAD_ADJUST:
        case SelectTeamType::PRELOAD_NEW: {
            // A saved team must be full; with fewer heroes a message comes up and the save window
            // does not open.
            if (team_.size() < static_cast<std::size_t>(MAX_TEAM_MEMBER_NUM)) {
                toast("MUST_CHOOSE_FIVE_HEROS");
                break;
            }
            nlohmann::json params = {{"heros", getFormationStr()}};
            if (type == SelectTeamType::PRELOAD_ADJUST) {
                params["is_adjust"] = true;
                params["preloadInfomation"] =
                    openParams().value("preloadInfomation", nlohmann::json::object());
            }
            manager().openWindow("preload_save", params);
            break;
        }
        case SelectTeamType::MARCH_COMMANDO:
            break;
        case SelectTeamType::MARCH:
            // As in the cases below that end in a march-off, the team is saved first and the
            // request waits until the figures are gone.
            recordFormation();
            goToBattleMove([this] { startMarchBattle(); });
            break;
        case SelectTeamType::GUILD:
            recordFormation();
            goToBattleMove([this] { startGuildBattle(); });
            break;
        case SelectTeamType::ARENA_DEFENCE:
            saveArenaDefence();
            break;
        case SelectTeamType::PEAK_ARENA_DEFENSE:
            peakStart([this] { savePeakDefence(); });
            break;
        case SelectTeamType::PEAK_ARENA:
            // The server fights it: no march-off.
            peakStart([this] {
                recordFormation();
                startPeakArenaBattle();
            });
            break;
        case SelectTeamType::ARENA:
            recordFormation();
            goToBattleMove([this] { startArenaBattle(); });
            break;
        case SelectTeamType::WORLD_BOSS:
            recordFormation();
            goToBattleMove([this] { startWorldBossBattle(); });
            break;
        case SelectTeamType::NEW_YEAR_MONSTER:
            recordFormation();
            goToBattleMove([this] { startNewYearBattle(); });
            break;
        // Purposes without a case of their own start as a normal campaign fight.
        default:
            recordFormation();
            goToBattleMove([this] { startNormalBattle(); });
            break;
    }
    isStarting_ = true;
}

// The panels slide out and the team walks off the right edge; the request leaves when the figure
// of spot 1 is gone.
// The close button, the recommendation panel and the lower panel slide off the stage; the callback
// runs when the lower panel is gone.
void SelectTeamWindow::scrollContainer(std::function<void()> callback) {
    // From here on the row filter's toggle does nothing, so it cannot slide back into the emptied
    // stage.
    cantClickInScroll_ = true;
    engine::NodePtr close = require("close");
    // Far enough for the lower edge to clear the top. On a stage 720 high, a button at y 680, 60
    // high and anchored in its middle, rises 720 - 680 + 30 = 70, from a lower edge of 650 to 720.
    const float closeRise =
        STAGE_HEIGHT - close->getPosition().y + close->getContentSize().height * close->getAnchorPoint().y;
    close->runAction(engine::MoveBy::create(MENU_TIME, {0, std::max(closeRise, 0.0f)}));
    engine::NodePtr recommend = require("recommend_team_bg");
    recommend->runAction(engine::MoveBy::create(MENU_TIME, {0, recommend->getContentSize().height + 10}));
    engine::NodePtr bottom = require("bottom");
    // In sequence, so the callback waits for the slide to end.
    bottom->runAction(engine::Sequence::create(
        {engine::MoveTo::create(MENU_TIME,
                                {bottom->getPosition().x, -(bottom->getContentSize().height + 100)}),
         engine::CallFunc::create(std::move(callback))}));
    require("btn_list")->setVisible(false);
}

void SelectTeamWindow::goToBattleMove(std::function<void()> callback) {
    // Set before the panels move, so that during the slide no figure can be sent back and no
    // second start gets through.
    marchingOff_ = true;
    auto marchOff = [this, callback = std::move(callback)] {
        // mainLoop would keep pulling walking figures towards their old goals while the actions
        // below move them.
        unschedule("team_walk");
        // Every figure gets the same shift of 1280, the width of the figure layer, so the team
        // keeps its formation on the way out.
        for (std::size_t k = 0; k < heroModels_.size(); ++k) {
            const TeamFigurePtr& f = heroModels_[k];
            f->stopAllActions();
            f->isAnimated_ = false;
            if (f->iniCell_) f->iniCell_->isAnimated_ = false;
            if (f->model) f->model->playAnimation_("run", true);
            const engine::Vec2 to{SPOTS[k].x + 1280, SPOTS[k].y};
            std::vector<engine::FiniteActionPtr> steps{engine::MoveTo::create(MARCH_OFF_TIME, to)};
            std::weak_ptr<TeamFigure> weak = f;
            steps.push_back(engine::CallFunc::create([weak] {
                if (auto fig = weak.lock(); fig && fig->model) fig->model->playAnimation_("wait1", true);
            }));
            // Attached to one figure alone, so the request is sent once and not once per member.
            if (k == 0) steps.push_back(engine::CallFunc::create(callback));
            f->runAction(engine::Sequence::create(steps));
        }
        // With no figure there is no action to carry the callback, so it is called directly.
        if (heroModels_.empty()) callback();
    };
    scrollContainer(std::move(marchOff));
}

// The team as the battle takes it, in order of the spots. It uses app() without a check, so
// callers test hasApp() first.
nlohmann::json SelectTeamWindow::teamData() const {
    nlohmann::json team = nlohmann::json::array();
    for (const HeroPtr& hero : team_) {
        if (!hero->battleModel()) hero->buildBattleModel(app().battleTables());
        // The built battle model is preferred; the plain record serves when none could be built.
        nlohmann::json params =
            hero->battleModel() ? Hero::paramsOf(hero->battleModel()->toParams()) : hero->record();
        // The scenes send the hire back with the result by this marker.
        if (hero == selectMerHero_) {
            // The real id moves to rent_id because partner_id is overwritten on the next line.
            params["rent_id"] = hero->getHeroID();
            params["partner_id"] = static_cast<int>(ExtraHeroID::MERCENARY);
            params["player_id"] = hero->getPlayerID();
        }
        team.push_back(std::move(params));
    }
    return team;
}

// An empty object without a hire, so merging it into a request adds nothing.
nlohmann::json SelectTeamWindow::rentFields() const {
    if (!selectMerHero_) return nlohmann::json::object();
    return {{"rent_player_id", selectMerHero_->getPlayerID()},
            {"rent_formation", std::to_string(selectMerHero_->getHeroID())}};
}

// Called after the server has accepted the fight, so a failed request does not use up the hire.
// Without a hired hero it does nothing.
void SelectTeamWindow::markRentUsed(const HeroPtr& hired) {
    if (!hired) return;
    if (auto* guild = modelAccess<GuildHireAccess>(ModelType::SELF_GUILD))
        guild->setUseRent(hired->getPlayerID());
}

// Owner 0 means an assist hero and does not count as someone else's. If the player's own id is
// unknown, every hero with an owner does.
bool SelectTeamWindow::isOthers(const Hero& hero) const {
    const long long self = selfPlayer_ && selfPlayer_->playerID ? *selfPlayer_->playerID : 0;
    return hero.getPlayerID() != 0 && hero.getPlayerID() != self;
}

// The guild copy's fight starts at the wave the server names, against the waves as they stand.
void SelectTeamWindow::startGuildBattle() {
    if (!hasApp()) return;
    // Taken before the request and carried in the callback, so the battle runs with the team that
    // was sent.
    const nlohmann::json team = teamData();
    const long long chapter = static_cast<long long>(app().tables().teamCampaign->chapter(campaignID_));
    nlohmann::json fields = {
        {"copy_id", campaignID_}, {"formation", getFormationStr()}, {"chapter_id", chapter}};
    fields.update(rentFields());
    sendGuildStartFight(app().backend(), std::move(fields),
                        [handle = engine::NodeHandle(shared_from_this()), this, team,
                         hired = selectMerHero_](std::optional<nlohmann::json> answer) {
                            // The window can be gone by the time the answer comes, and then
                            // nothing more may touch it.
                            if (!handle.lock()) return;
                            // Copied out before closeWindow, as the members should not be read
                            // once the window is closed.
                            const long long copy = campaignID_;
                            if (answer) markRentUsed(hired);
                            // The window closes on failure too; the error message follows and no
                            // battle starts.
                            manager().closeWindow(this);
                            if (!answer) return errorTip();
                            // Without an index in the answer the fight begins at the first wave.
                            const nlohmann::json index = answer->value("current_index", nlohmann::json(1));
                            WorldAdmin::create(static_cast<int>(copy), team, (*answer)["enemy_status"],
                                               {{"index", index}})
                                ->startRun();
                        });
}

void SelectTeamWindow::startNormalBattle() {
    if (!hasApp()) return;
    const nlohmann::json team = teamData();
    // The battle world is created from the stage's fight id, while the request and the battle's
    // parameters carry the stage id.
    const long long fightId = static_cast<long long>(app().tables().campaign->fightID(campaignID_));
    sendCampaignFight(
        app().backend(), campaignID_, campaignType_, getFormationStr(), rentFields(),
        [handle = engine::NodeHandle(shared_from_this()), this, team, fightId,
         hired = selectMerHero_](std::optional<nlohmann::json> items) {
            if (!handle.lock()) return;
            // The window manager, stage and type are all fetched while the window is still open,
            // for use after it has closed.
            WindowManager& windows = manager();
            const long long stage = campaignID_;
            const int kind = campaignType_;
            if (items) markRentUsed(hired);
            windows.closeWindow(this);
            if (!items) return errorTip();
            nlohmann::json params = {{"items", *items}, {"campaign_id", stage}, {"campaign_type", kind}};
            // Passes null where the guild fight hands over the enemies' present state.
            WorldAdmin::create(static_cast<int>(fightId), team, nullptr, params)->startRun();
        });
}

}  // namespace ozu
