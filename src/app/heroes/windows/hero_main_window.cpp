/*
 * Shows one hero from a list of ids given on opening and handles what the player does with it:
 * paging, four tabs, wearing pieces, raising stars and advancing. current_ is a one-based place in
 * heroIDs_, and hero() resolves it anew, so redraws use the record held at that moment. needs_
 * carries the latest count of what an advance takes from the redraw to the button's press and on
 * to the request. Star, equip and advance requests first pass through afterPendingSkills, and
 * their answers redraw the parts they change as well as the roster window. Answers may arrive
 * after the window is gone, so their callbacks test a weak handle first.
 */
#include "app/heroes/windows/hero_main_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_tables.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/core/text_format.h"
#include "app/helpers/asset_download.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/sounds.h"
#include "app/heroes/hero_pictures.h"
#include "app/heroes/models/figure_taps.h"
#include "app/heroes/windows/hero_collect_window.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/borders.h"
#include "app/pictures/hero_look.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/star_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/hero_animation.h"
#include "app/ui/label_options.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {

namespace {

constexpr engine::Color4B GREEN_TEXT{90, 230, 90, 255};
constexpr engine::Color4B MAIN_PLAIN_TEXT{230, 230, 230, 255};
constexpr engine::Color4B FLOAT_TEXT{60, 230, 60, 255};
// Glows are found again by this name alone, so stopBtnTexiao needs no record of which nodes carry
// one.
constexpr const char* GLOW_NAME = "btn_texiao";
constexpr const char* FLOAT_NAME = "attr_float";
constexpr engine::Size FIGURE_TOUCH{220, 300};
constexpr engine::Vec2 FLOAT_START{-2, 100};
constexpr engine::Vec2 FLY_BY{-175, 200};
constexpr engine::Size SKILL_GUIDE_HOLE{45, 45};

engine::NodePtr mainChild(const engine::NodePtr& root, const std::string& name) {
    return engine::findNodeByName(root, name);
}

// For captions a layout may leave out: when the node is absent or is not a label the cast gives
// null and nothing is written.
void setMainText(const engine::NodePtr& root, const std::string& name, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(mainChild(root, name))) label->setString(text);
}

engine::Color4B tint(double color) {
    const Rgba c = getColorByJinjie(color);
    return {c.r, c.g, c.b, c.a};
}

// The map is sorted by id, so the list comes out in ascending id order: {7: 2, 3: 1} becomes item
// 3 once, then item 7 twice.
nlohmann::json itemList(const std::map<long long, long long>& items) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [id, num] : items) out.push_back({{"table_id", id}, {"item_num", num}});
    return out;
}

}  // namespace

// Looks the record up by id on each call instead of keeping a pointer, so code that runs after a
// server answer sees the present record. The result is null without a player model or with a place
// outside the list, and callers must test it.
HeroPtr HeroMainWindow::hero() const {
    if (!self_ || current_ < 1 || current_ > heroCount()) return nullptr;
    return self_->getHeroByID(heroIDs_[static_cast<std::size_t>(current_ - 1)]);
}

void HeroMainWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    heroIDs_.clear();
    // Entries that are not whole numbers are dropped, which moves the ids behind them one place
    // forward; the current place counts in the shortened list.
    if (const auto it = params.find("heros"); it != params.end() && it->is_array())
        for (const auto& id : *it)
            if (auto v = readWhole(id, "hero id")) heroIDs_.push_back(*v);
    // A missing place means the first hero. With three ids a place of 5 becomes 3. With an empty
    // list the upper bound is still 1, which keeps the clamp's range valid, and hero() then
    // returns null because 1 exceeds the count.
    current_ = std::clamp(static_cast<int>(readWholeField(params, "current").value_or(1)), 1,
                          std::max(1, heroCount()));
    if (!hasApp()) return;
    self_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    maxLev_ = self_ ? self_->heroLevelCap() : 0;
    // Without a player model there is no skill tab, which is why later uses of skillTab_ test it
    // first.
    if (self_) {
        skillTab_ = std::make_unique<HeroSkillTab>(*this, *self_);
        skillTab_->setGuideCheck([this] { checkGuide(); });
    }
    attrTab_ = std::make_unique<HeroAttrTab>(*this);
    const std::array<const char*, 4> labels{"PAPER", "SKILL", "ATTR", "JINJIE_ITEM"};
    // Each tab is a button, a chosen mark and a panel that share one name as prefix. The first
    // starts visible, and tab numbers handed to showTab are one-based, so index 0 becomes tab 1.
    for (std::size_t t = 0; t < BUTTON_NAME.size(); ++t) {
        const std::string name(BUTTON_NAME[t]);
        setMainText(require(name + "_btn"), name + "_txt", tr(labels[t]));
        require(name + "_choosen")->setVisible(t == 0);
        require(name + "_container")->setVisible(t == 0);
        const int tab = static_cast<int>(t) + 1;
        onRelease(require(name + "_btn"), [this, tab] {
            manager().hooks().playButtonSound();
            showTab(tab);
        });
    }
    setMainText(contentView(), "lev_caption", tr("LEV", true));
    setMainText(contentView(), "power_caption", tr("POWER", true));
    setMainText(contentView(), "exp_caption", tr("EXP", true));
    setMainText(contentView(), "star_up_txt", tr("HEROS_STAR_UP"));
    setMainText(contentView(), "lev_up_txt", tr("LEV_UP"));
    setMainText(contentView(), "honor_txt", tr("HEROS_STONE"));
    require<engine::Label>("jinjie_title")->setString(tr("JINJIE_ITEM"));
    setMainText(contentView(), "attr_title", tr("SURVIVOR_SUMMARY"));
    // Comes after both tab objects are built, because this redraw hands the hero to them.
    updateHero();
    onRelease(require("star_up_btn"), [this] {
        manager().hooks().playButtonSound();
        clickQianghuaButton();
    });
    onRelease(require("advance_btn"), [this] {
        manager().hooks().playButtonSound();
        clickAdvance();
    });
    onRelease(require("lev_up_btn"), [this] {
        manager().hooks().playButtonSound();
        // The hero is looked up at the press, so the button follows paging without being wired
        // again.
        if (HeroPtr h = hero()) manager().openWindow("hero_lev_up", {{"hero", h->getHeroID()}});
    });
    onRelease(require("honor_btn"), [this] {
        manager().hooks().playButtonSound();
        // Skill levels bought but not yet sent go out before another window opens on top.
        if (skillTab_) skillTab_->sendBatch();
        if (HeroPtr h = hero())
            manager().openWindow(
                "hero_honor",
                {{"itemId",
                  static_cast<long long>(app().tables().hero->stoneID(static_cast<int>(h->getTableID())))}});
    });
    onRelease(require("close"), [this] {
        manager().hooks().playExitButtonSound();
        // Tells willClose to scroll the roster back as well. Closing by the layer behind the
        // window leaves the flag unset, so the roster then stays where it was.
        closedByButton_ = true;
        manager().closeWindow(this);
    });
    setupPoster();
    setupArrows();
    setArrows();
    updateJinjieBtn();
}

void HeroMainWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    addBlockLayerWithTouchEvent(engine::Color4B{0, 0, 0, 200}, [this, alive] {
        if (!alive.expired()) manager().closeWindow(this);
    });
    checkGuide();
}

// A state change redraws what an advance can alter. An equip event carries the slot to fill and is
// ignored if it has no whole equipIndex.
void HeroMainWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::UPDATE_HERO_STATE, [this](Event&) { updateHeroJinjie(); });
    eventProxy().addEventListener(event::EQUIP_HERO, [this](Event& e) {
        if (auto slot = readWholeField(e.params, "equipIndex")) equipItems(static_cast<int>(*slot));
    });
}

// Redraws the hero after the window comes back into view, including the slots and the advance
// verdict. The panel of coming colours is left alone, since updateHero does not touch it.
void HeroMainWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    updateHero();
}

// The batch is sent before the timers stop, so levels bought just before closing still go out. The
// base class closes last, after the roster has been shown again.
void HeroMainWindow::willClose(const nlohmann::json& params) {
    if (skillTab_) {
        skillTab_->sendBatch();
        skillTab_->stopTimers();
    }
    if (hasApp()) {
        // The cast gives null when no roster is open, and the window then closes without touching
        // it.
        if (auto roster = std::dynamic_pointer_cast<HeroCollectWindow>(manager().getWindow("hero_collect"))) {
            roster->checkGuide();
            roster->setVisible(true);
            if (closedByButton_) roster->scrollBack();
        }
    }
    BaseWindow::willClose(params);
}

void HeroMainWindow::refreshRoster() {
    if (auto roster = std::dynamic_pointer_cast<HeroCollectWindow>(manager().getWindow("hero_collect")))
        roster->updateOneHeroItem();
}

// An arrow is hidden where there is nothing to page to: with three heroes, place 1 shows only the
// next arrow, place 2 both and place 3 only the previous one.
void HeroMainWindow::setArrows() {
    require("prev_btn")->setVisible(current_ > 1);
    require("next_btn")->setVisible(current_ < heroCount());
}

// Paging stops at both ends of the list and does not wrap round. The place changes before the
// arrows and panels are redrawn, because both read it.
void HeroMainWindow::page(int step) {
    const int next = current_ + step;
    if (next < 1 || next > heroCount()) return;
    playSound("ui_exchange");
    current_ = next;
    setArrows();
    updateHeroPanel();
    // The batch is kept by hero: the levels bought go out under the hero left behind.
    if (skillTab_) skillTab_->sendBatch();
}

void HeroMainWindow::showTab(int tab) {
    if (tab < 1 || tab > static_cast<int>(BUTTON_NAME.size())) return;
    restorePosterOrder();
    const std::string name(BUTTON_NAME[static_cast<std::size_t>(tab - 1)]);
    require(name + "_choosen")->setVisible(true);
    // nowBtnIndex_ still names the tab being left, so this must be read before the index is moved
    // on below.
    const std::string last(BUTTON_NAME[static_cast<std::size_t>(nowBtnIndex_ - 1)]);
    if (tab != nowBtnIndex_) require(last + "_choosen")->setVisible(false);
    // The panel of coming colours is refreshed each time its tab is pressed, even when it is
    // already open.
    if (tab == 4) updateJinjieContainer();
    lastBtnSelect_ = nowBtnIndex_;
    nowBtnIndex_ = tab;
    // Pressing the open tab again must not slide: shown and hidden would be the same node, hidden
    // and then run in from the right once more.
    if (tab == lastBtnSelect_) {
        if (tab == 2) setGuideInfo();
        return;
    }
    // The panels take turns between their place and a slide's width to its right.
    engine::NodePtr shown = require(name + "_container");
    engine::NodePtr hidden = require(last + "_container");
    hidden->stopAllActions();
    hidden->setVisible(false);
    shown->stopAllActions();
    const engine::Vec2 home = hidden->getPosition();
    shown->setPosition(home.x + PANEL_SLIDE, home.y);
    shown->setVisible(true);
    shown->runAction(engine::MoveTo::create(SLIDE_TIME, home));
    // Kept for checkGuide, which has to know where the sliding panel will come to rest.
    panelHome_ = home;
    // Runs after the slide has been set up, since the guide works out the add button's resting
    // place from panelHome_ and the panel's present position.
    if (tab == 2) setGuideInfo();
}

// Full redraw for the hero at the current place. The figure arrives later, once its assets are
// loaded; the rest changes at once.
void HeroMainWindow::updateHero() {
    updateDetailHero();
    updateHeroStar();
    updateHeroPaper();
    updatePoster();
    if (skillTab_) skillTab_->show(hero());
}

void HeroMainWindow::updateHeroPanel() {
    // Forgets the slot filled last, or the next hero's piece in the same slot could be given the
    // glow of a newly worn one.
    newEquip_ = 0;
    updateHero();
    updateJinjieContainer();
    updateJinjieBtn();
}

// The redraw after an advance or a one-press equip. Unlike updateHero it leaves the figure and the
// star bar as they are, so the figure is not loaded again.
void HeroMainWindow::updateHeroJinjie() {
    newEquip_ = 0;
    updateDetailHero();
    updateAttrPanel();
    updatePoster();
    updateJinjieContainer();
    // An advance opens skill rows.
    if (skillTab_) skillTab_->show(hero());
    updateJinjieBtn();
}

void HeroMainWindow::updateDetailHero() {
    HeroPtr h = hero();
    if (!h) return;
    const AppTables& tables = app().tables();
    const int id = static_cast<int>(h->getTableID());
    if (auto icon = require<engine::Sprite>("type_icon"))
        setSpritePicture(icon, heroKindIcon(tables.hero->heroType(id).value_or(0)));
    require<engine::Label>("name")->setString(tables.hero->name(id));
    auto grade = require<engine::Label>("grade");
    const std::string gradeText(color2Level(h->getColor()).value_or(""));
    grade->setString(gradeText);
    grade->setTextColor(tint(h->getColor()));
    engine::NodePtr plate = require("name_plate");
    setSpritePicture(std::dynamic_pointer_cast<engine::Sprite>(plate), heroNamePlate(h->getColor()));
    engine::NodePtr name = require("name");
    // The layout's position is saved on the first call only. Later calls may find the name already
    // moved to the plate's x, and saving that would lose its proper place.
    if (!nameHome_) nameHome_ = name->getPosition();
    // Without a grade beside it the name takes the plate's x; with one it returns to its saved
    // place. The y stays the same in both cases.
    name->setPosition(gradeText.empty() ? engine::Vec2{plate->getPositionX(), nameHome_->y} : *nameHome_);
    require<engine::Label>("lev")->setString(std::to_string(h->getLevel()));
    // Experience is a running total, so what the earlier levels took is subtracted first. If that
    // is 300, the present level takes 200 and the hero has 350, the bar shows (350 - 300) * 100 /
    // 200 = 25.
    const long long floor =
        tables.partnerExp ? static_cast<long long>(tables.partnerExp->totalExp(h->getLevel() - 1)) : 0;
    const double span = tables.heroExp ? tables.heroExp->addExp(h->getLevel()) : 0;
    // A level with no span, or a missing table, gives 0 instead of a division by zero, and the
    // clamp keeps a total outside the level's range within the bar.
    const double percent =
        span > 0 ? std::clamp(static_cast<double>(h->getExp() - floor) * 100.0 / span, 0.0, 100.0) : 0;
    require<engine::LoadingBar>("exp_bar")->setPercent(static_cast<float>(percent));
    // Rounded down, so 99.9 reads 99% and the text does not claim a full level early.
    require<engine::Label>("exp_txt")->setString(std::to_string(static_cast<long long>(std::floor(percent))) +
                                                 "%");
    onlyUpdateZhandouli();
    setEquipNode();
}

// Refreshes the hero's panel attributes from the battle tables before the power is read and shown.
// It redraws no other part.
void HeroMainWindow::onlyUpdateZhandouli() {
    HeroPtr h = hero();
    if (!h) return;
    h->setPanelAttr(app().battleTables());
    require<engine::Label>("power")->setString(std::to_string(h->getZhandouli()));
}

// Power first, then the attribute tab: onlyUpdateZhandouli has by then refreshed the attributes of
// the hero given to the tab.
void HeroMainWindow::updateAttrPanel() {
    HeroPtr h = hero();
    if (!h) return;
    onlyUpdateZhandouli();
    if (attrTab_) attrTab_->show(h);
}

void HeroMainWindow::updateHeroStar() {
    HeroPtr h = hero();
    if (!h) return;
    const int star = h->getStar();
    for (int s = 1; s <= MAX_STAR_LEVEL; ++s) require("star_" + std::to_string(s))->setVisible(s <= star);
    auto bar = require<engine::LoadingBar>("star_bar");
    auto text = require<engine::Label>("star_txt");
    bool full = false;
    // At the top star there is no next cost to look up. full stays false, so the star button's
    // glow is stopped.
    if (star >= MAX_STAR_LEVEL) {
        bar->setPercent(100);
        text->setString(tr("STAR_IS_FULL"));
    } else {
        const long long stone =
            static_cast<long long>(app().tables().hero->stoneID(static_cast<int>(h->getTableID())));
        // A hero without a stone id, or a player without a backpack, counts as holding none.
        const long long held =
            stone > 0 && self_ && self_->getBackpack() ? self_->getBackpack()->getItemNumByID(stone) : 0;
        const auto need = static_cast<long long>(app().tables().star->evolveNum(star + 1));
        // The cost is that of the next star. Holding 15 of 20 fills the bar to 75; holding 30 of
        // 20 stops at 100 while the text still reads 30/20.
        bar->setPercent(
            need > 0 ? std::min(100.0f, static_cast<float>(held) * 100.0f / static_cast<float>(need)) : 0);
        text->setString(std::to_string(held) + "/" + std::to_string(need));
        // A need of 0 means there is no usable cost, so it does not count as enough and the button
        // does not glow.
        full = need > 0 && held >= need;
    }
    if (full)
        playBtnTexiao(require("star_up_btn"), false);
    else
        stopBtnTexiao(require("star_up_btn"));
    updateAttrPanel();
    updatePoster();
}

// Called by the star redraw as well as by the full one, so the poster's stars follow a raised
// star. Pictures and stars the layout lacks are skipped.
void HeroMainWindow::updatePoster() {
    HeroPtr h = hero();
    if (!h) return;
    engine::NodePtr poster = require("poster");
    if (auto picture = std::dynamic_pointer_cast<engine::Sprite>(mainChild(poster, "poster_img")))
        setSpritePicture(picture, "images/draw/" + std::to_string(h->getTableID()) + ".png");
    setMainText(poster, "poster_name", app().tables().hero->name(static_cast<int>(h->getTableID())));
    for (int s = 1; s <= MAX_STAR_LEVEL; ++s)
        if (engine::NodePtr icon = mainChild(poster, "poster_star_" + std::to_string(s)))
            icon->setVisible(s <= h->getStar());
}

void HeroMainWindow::updateHeroPaper() {
    HeroPtr h = hero();
    if (!h) return;
    const long long tableID = h->getTableID();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The callback draws the hero shown when it runs, not the one the download was started for. If
    // the player pages from A to B while A loads, A's callback draws B.
    assetDownload().preloadCharacters({tableID}, [this, alive] {
        HeroPtr shown = alive.expired() ? nullptr : hero();
        if (!shown) return;
        engine::NodePtr holder = require("skeleton");
        // Emptied before each drawing, because several downloads may finish for one hero and would
        // otherwise stack figures and touch areas.
        holder->removeAllChildren();
        int modelId = static_cast<int>(shown->getModelID().value_or(0));
        // The hero's own model id comes first; the battle model's is used when that is missing or
        // 0.
        if (modelId == 0 && shown->battleModel()) modelId = shown->battleModel()->getModelID();
        auto figure = HeroAnimation::create(static_cast<int>(shown->getTableID()), modelId, SKELETON_SCALE,
                                            installedPictureSources());
        if (!figure) return;
        figure->setName("hero_figure");
        holder->addChild(figure);
        figure->playAnimation_(std::string(figure_taps::IDLE), true);
        // A figure removed in the middle of a tap animation never clears the flag, since its
        // callback finds the weak pointer dead. Without this reset the new figure would ignore
        // taps.
        figureBusy_ = false;
        auto touch = engine::Node::create();
        touch->setName("figure_touch");
        touch->setContentSize(FIGURE_TOUCH);
        // Half the width to the left, so the 220 wide area runs from -110 to 110 around the
        // holder's origin.
        touch->setPosition({-FIGURE_TOUCH.width / 2, 0});
        holder->addChild(touch);
        onRelease(touch, [this] { tapFigure(); });
    });
}

void HeroMainWindow::tapFigure() {
    auto figure = std::dynamic_pointer_cast<HeroAnimation>(mainChild(require("skeleton"), "hero_figure"));
    if (figureBusy_ || !figure) return;
    manager().hooks().playButtonSound();
    // Holds the figure weakly, because this check is also captured by the completion callback
    // given to the figure itself; a strong pointer there could keep the figure alive through its
    // own callback.
    auto has = [weak = std::weak_ptr<HeroAnimation>(figure)](std::string_view name) {
        auto f = weak.lock();
        return f && f->skeleton() && f->skeleton()->hasAnimation(std::string(name));
    };
    // Draws from 1 to one less than the number of animations; with five that is 1 to 4. The table
    // therefore needs at least two entries for a valid range.
    std::uniform_int_distribution<int> step(1, static_cast<int>(figure_taps::ANIMATIONS.size()) - 1);
    const std::optional<int> index = figure_taps::pick(lastFigureTap_, step(figureRandom_), has);
    if (!index) return;
    lastFigureTap_ = *index;
    // The picked index is one-based, as is lastFigureTap_, hence the subtraction.
    const std::string played(figure_taps::ANIMATIONS[static_cast<std::size_t>(*index - 1)]);
    figureBusy_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    std::weak_ptr<HeroAnimation> weak = figure;
    // Taps are ignored until this one-time animation ends; then the flag drops and the animation
    // that follows it loops.
    figure->playAnimation_(played, false, [this, alive, weak, has, played] {
        auto f = weak.lock();
        if (alive.expired() || !f) return;
        figureBusy_ = false;
        f->playAnimation_(figure_taps::after(played, has), true);
    });
}

// Puts a glow on a button, looping, or on a slot, played once. The slot form needs itemTexiao_,
// which equipItems sets, so ordinary redraws of the slots do not play it.
void HeroMainWindow::playBtnTexiao(const engine::NodePtr& target, bool slot) {
    if (!target || (slot && !itemTexiao_)) return;
    // Removing the old glow first keeps a target from gathering several when redraws repeat.
    stopBtnTexiao(target);
    const std::string file = slot ? SLOT_GLOW : BUTTON_GLOW;
    engine::SkeletonNodePtr glow = app().assets().loadSkeletonAnimation(file + ".json", file + ".atlas", 1);
    if (!glow) return;
    glow->setName(GLOW_NAME);
    const engine::Size s = target->getContentSize();
    glow->setPosition({s.width / 2, s.height / 2});
    target->addChild(glow, 10);
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Filled for a slot only. For a button the handle stays empty, its lock yields nothing, and
    // the looping glow is not hidden at the end of a round.
    engine::NodeHandle once = slot ? engine::NodeHandle(glow) : engine::NodeHandle();
    glow->setCompleteListener([this, alive, once](int, const std::string&, int) {
        if (alive.expired()) return;
        itemTexiao_ = false;
        // A slot's glow plays once; the next redraw of the slots takes it away.
        if (engine::NodePtr g = once.lock()) g->setVisible(false);
    });
    glow->setAnimation(0, "texiao01", !slot);
}

void HeroMainWindow::stopBtnTexiao(const engine::NodePtr& target) {
    if (!target) return;
    while (engine::NodePtr old = target->getChildByName(GLOW_NAME)) old->removeFromParent();
}

// Shows the attributes of the piece just worn one after another, each rising and fading. A new
// call removes the lines still floating and restarts the timer, so two pieces do not mix.
void HeroMainWindow::floatAttributes(long long piece) {
    engine::NodePtr holder = require("skeleton");
    while (engine::NodePtr old = holder->getChildByName(FLOAT_NAME)) old->removeFromParent();
    unschedule(FLOAT_TIMER);
    const ItemTable::LevelMap& attrs = app().tables().item->attrs(piece);
    if (attrs.empty()) return;
    // The timer's callback outlives this call, so the lines are copied and shared with it together
    // with the index of the next one.
    auto lines = std::make_shared<std::vector<std::pair<int, double>>>(attrs.begin(), attrs.end());
    auto next = std::make_shared<std::size_t>(0);
    createScheduler(FLOAT_TIMER, FLOAT_EVERY, [lines, next](BaseWindow& w) {
        if (*next >= lines->size()) {
            w.unschedule(FLOAT_TIMER);
            return;
        }
        // Takes one line per tick and steps on. With three attributes the third tick shows the
        // last line, and the check at the end stops the timer in that same tick.
        const auto [attr, value] = (*lines)[(*next)++];
        const std::string* name = app().tables().attr ? app().tables().attr->name(attr) : nullptr;
        engine::LabelPtr text = app().assets().loadLabel(labelOptions(
            (name ? *name : std::string()) + " +" + getDisplayNumber(value), 18, FLOAT_TEXT, 300));
        text->setName(FLOAT_NAME);
        text->setPosition(FLOAT_START);
        w.require("skeleton")->addChild(text, 20);
        text->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::MoveBy::create(FLOAT_TIME, {0, FLOAT_RISE}), engine::FadeOut::create(FLOAT_TIME)}),
             engine::RemoveSelf::create()}));
        if (*next >= lines->size()) w.unschedule(FLOAT_TIMER);
    });
}

// The colour must be the one before the advance: by the time this runs the hero may already have
// the new one, whose list names other pieces.
void HeroMainWindow::flyOutPieces(int color) {
    HeroPtr h = hero();
    if (!h) return;
    const AppTables& tables = app().tables();
    const std::vector<int>* list = tables.hero->equipList(static_cast<int>(h->getTableID()), color);
    if (!list) return;
    const PictureSources sources = installedPictureSources();
    // Bounded by the slots and by the list's length, since a list may be shorter than the number
    // of slots.
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM && slot <= static_cast<int>(list->size()); ++slot) {
        const int id = (*list)[static_cast<std::size_t>(slot - 1)];
        engine::NodePtr holder = require("item_" + std::to_string(slot));
        if (id <= 0 || !holder->getParent()) continue;
        auto icon = engine::Node::create();
        icon->setName("fly_out_" + std::to_string(slot));
        icon->setContentSize(holder->getContentSize());
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition(holder->getPosition());
        setItemBorder(icon, id, sources);
        // Above the slots, so the pieces fly over them.
        holder->getParent()->addChild(icon, holder->getLocalZOrder() + 10);
        // Each icon shrinks to a tenth while it moves away, then removes itself, so nothing has to
        // clean up after the flight.
        icon->runAction(
            engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(FLY_TIME, 0.1f),
                                                             engine::MoveBy::create(FLY_TIME, FLY_BY)}),
                                      engine::RemoveSelf::create()}));
    }
}

// The order of the tests decides: a worn piece counts as worn whatever the backpack holds, and one
// that is both held and craftable is offered for wearing, not composing.
HeroMainWindow::EquipState HeroMainWindow::equipState(const Item& item) const {
    if (item.isCollected()) return EquipState::COLLECTED;
    if (item.isInBackpack()) return EquipState::HAS;
    if (item.isHasMaterial()) return EquipState::COMPOSE;
    return EquipState::NONE;
}

// Rebuilds the slots from the hero's pieces and ends with the advance button, whose verdict
// depends on the same pieces. Without a colour, 0 is passed to the hero's lookup.
void HeroMainWindow::setEquipNode(std::optional<int> color) {
    HeroPtr h = hero();
    if (!h) return;
    const AppTables& tables = app().tables();
    const PictureSources sources = installedPictureSources();
    const Backpack* bag = self_ ? self_->getBackpack() : nullptr;
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
        engine::NodePtr holder = require("item_" + std::to_string(slot));
        // Clears the old cell with its listener and any glow, so a slot with no piece stays empty
        // and one with a piece has a single listener.
        holder->removeAllChildren();
        Item* item = h->getEquipByIndex(slot, *tables.hero, *tables.item, bag, color.value_or(0));
        if (!item) continue;
        engine::NodePtr cell = app().assets().loadNodeFromJson(SLOT_LAYOUT);
        cell->setName("slot_cell");
        holder->addChild(cell);
        const EquipState state = equipState(*item);
        auto text = std::dynamic_pointer_cast<engine::Label>(mainChild(cell, "text"));
        engine::NodePtr plus = mainChild(cell, "plus");
        engine::NodePtr icon = mainChild(cell, "icon");
        // Greyed unless worn, and the enchantment level is given for a worn piece only.
        setItemBorder(icon, item->getTableID(), sources,
                      {.isGray = state != EquipState::COLLECTED,
                       .fumoLev = state == EquipState::COLLECTED ? std::optional<int>(item->getFumoLev())
                                                                 : std::nullopt});
        // Too low a level only changes the plus sign to grey; the text still says the piece can be
        // worn or composed.
        const bool levelOk = h->getLevel() >= item->getLevel();
        switch (state) {
            case EquipState::COLLECTED:
                text->setString("");
                if (slot == newEquip_) playBtnTexiao(holder, true);
                break;
            case EquipState::HAS:
            case EquipState::COMPOSE:
                text->setString(tr(state == EquipState::HAS ? "CAN_EQUIP" : "CAN_COMPOSE"));
                text->setTextColor(GREEN_TEXT);
                plus->addChild(app().assets().loadSprite(levelOk ? PLUS_GREEN : PLUS_GREY));
                break;
            case EquipState::NONE:
                text->setString(tr("NO_EQUIP"));
                text->setTextColor(MAIN_PLAIN_TEXT);
                break;
        }
        // The press may come long after this redraw, so the listener keeps a copy of the piece's
        // data and not the item pointer, which belongs to the hero's list.
        const nlohmann::json sent = {{"item", item->toParams()},
                                     {"hero", h->getHeroID()},
                                     {"equipIndex", slot},
                                     {"collected", state == EquipState::COLLECTED}};
        onRelease(cell, [this, sent] {
            // The poster's full view covers the slots.
            if (!itemTouchAble_) return;
            manager().hooks().playButtonSound();
            std::weak_ptr<engine::Node> alive = shared_from_this();
            if (!self_) return;
            if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
            // The compose window opens only after the world map has loaded. On an error, or if
            // this window has closed meanwhile, nothing opens and the skill batch stays unsent
            // here.
            self_->loadWorldMap([this, alive, sent](error err) {
                if (alive.expired() || err != error::OK) return;
                if (skillTab_) skillTab_->sendBatch();
                manager().openWindow("hero_equip_compose", sent);
            });
        });
    }
    showAdvanceState();
}

void HeroMainWindow::showAdvanceState() {
    engine::NodePtr button = require("advance_btn");
    stopBtnTexiao(button);
    // Stored as well as shown: jinjie and oneKeyEquip later take their costs from needs_, so the
    // count must be fresh whenever the button is redrawn.
    needs_ = checkOneClick();
    require<engine::Label>("advance_txt")
        ->setString(tr(needs_.verdict == AdvanceType::ONE_KEY_EQUIP ? "ONEKEY_WEAR" : "ADVANCE"));
    const AdvanceType v = needs_.verdict;
    // The button glows when a press can lead on to an advance or to wearing pieces; the verdicts
    // for something lacking leave it plain.
    if (v == AdvanceType::OK || v == AdvanceType::EQUIP_FULL || v == AdvanceType::ONE_KEY_EQUIP)
        playBtnTexiao(button, false);
}

// Counts against the present backpack, mana and level cap on each call. Without a hero or a player
// it returns default needs.
AdvanceNeeds HeroMainWindow::checkOneClick() {
    HeroPtr h = hero();
    if (!h || !self_) return {};
    AdvanceCheck check(*h, app().tables(), self_->getBackpack(), self_->mana, maxLev_);
    return check.checkOneClick();
}

void HeroMainWindow::updateJinjieBtn() {
    HeroPtr h = hero();
    if (!h) return;
    // Must come first, because the visibility below reads the verdict it stores.
    showAdvanceState();
    // Hidden only when the hero is at the highest colour with its pieces complete. At that colour
    // with pieces missing it stays, since they can still be worn.
    require("advance_btn")
        ->setVisible(!(needs_.verdict == AdvanceType::EQUIP_FULL && h->getColor() >= Hero::MAX_HERO_COLOR));
}

void HeroMainWindow::updateJinjieContainer() {
    HeroPtr h = hero();
    if (!h) return;
    const AppTables& tables = app().tables();
    const PictureSources sources = installedPictureSources();
    const std::array<std::pair<const char*, int>, 2> rows{{{"top", 1}, {"bottom", 2}}};
    // The top row shows the next colour and the bottom row the one after. A hero one step below
    // the highest colour has a filled top row, while the bottom row shows the notice in place of
    // its title and tiles.
    for (const auto& [row, ahead] : rows) {
        const int color = h->getColor() + ahead;
        const bool shown = color <= Hero::MAX_HERO_COLOR;
        auto title = require<engine::Label>(std::string(row) + "_title");
        if (engine::NodePtr expect = nodeByName(std::string(row) + "_expect")) {
            expect->setVisible(!shown);
            if (auto label = std::dynamic_pointer_cast<engine::Label>(expect))
                label->setString(tr("PLEASE_EXPECT"));
        }
        title->setVisible(shown);
        if (shown) {
            title->setString(tr("COLOR_" + std::string(getBackColorUpper(color))) +
                             std::string(color2Level(color).value_or("")));
            title->setTextColor(tint(color));
        }
        const std::vector<int>* list = tables.hero->equipList(static_cast<int>(h->getTableID()), color);
        for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
            engine::NodePtr tile = nodeByName(std::string(row) + "_item_" + std::to_string(slot));
            if (!tile) continue;
            tile->removeAllChildren();
            tile->setVisible(shown);
            // The id is 0 when the row is beyond the highest colour, the hero has no list for it
            // or the list is too short. The tile then stays empty, as it does when the item has no
            // picture.
            const int id = shown && list && static_cast<int>(list->size()) >= slot
                               ? (*list)[static_cast<std::size_t>(slot - 1)]
                               : 0;
            const std::string* picture = id > 0 ? tables.item->icon(id) : nullptr;
            if (!picture || picture->empty()) continue;
            auto icon = engine::Node::create();
            icon->setContentSize(tile->getContentSize());
            tile->addChild(icon);
            setItemBorder(icon, id, sources);
            const nlohmann::json sent = {{"showWay", true},
                                         {"item", {{"table_id", id}}},
                                         {"hero", h->getHeroID()},
                                         {"equipIndex", slot}};
            onRelease(icon, [this, sent] {
                manager().hooks().playButtonSound();
                std::weak_ptr<engine::Node> alive = shared_from_this();
                if (!self_) return;
                self_->loadWorldMap([this, alive, sent](error err) {
                    if (alive.expired() || err != error::OK) return;
                    if (skillTab_) skillTab_->sendBatch();
                    manager().openWindow("hero_equip_compose", sent);
                });
            });
        }
    }
}

// Star and shards are checked before the question is asked, the price only after a yes. Each
// refusal shows a short message and sends nothing.
void HeroMainWindow::clickQianghuaButton() {
    HeroPtr h = hero();
    if (!h || !self_) return;
    const int star = h->getStar();
    if (star >= MAX_STAR_LEVEL) {
        ToastWindow::open(manager(), tr("STAR_FULL"));
        return;
    }
    const long long stone =
        static_cast<long long>(app().tables().hero->stoneID(static_cast<int>(h->getTableID())));
    const long long held =
        stone > 0 && self_->getBackpack() ? self_->getBackpack()->getItemNumByID(stone) : 0;
    const auto need = static_cast<long long>(app().tables().star->evolveNum(star + 1));
    // A need of 0 or less means the next star has no usable cost, and it is refused just like too
    // few shards.
    if (need <= 0 || held < need) {
        ToastWindow::open(manager(), tr("SUIPIAN_NEEDED"));
        return;
    }
    const auto price = static_cast<long long>(app().tables().star->evolvePrice(star + 1));
    // The id is fixed at the press, so the request concerns the hero the question was about.
    const long long id = h->getHeroID();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(
        manager(), AlertType::YES_NO,
        {formatText(tr("STRENGTH_MANA_ALERT"), getDisplayNumber(static_cast<double>(price)))},
        [this, alive, price, id](std::optional<bool> yes) {
            // Closing the question without an answer gives an empty value, which counts as no.
            if (alive.expired() || !yes.value_or(false) || !self_) return;
            // Compared with the mana held at the moment of the yes, which may differ from the
            // amount held when the question opened.
            if (price > self_->mana) {
                ToastWindow::open(manager(), tr("MANA_NEEDED"));
                return;
            }
            afterPendingSkills([this, alive, id] {
                HeroPtr before = self_->getHeroByID(id);
                // Copied before the request goes out, because the answer changes the hero and the
                // effect window needs both the old and the new state.
                const nlohmann::json old = before ? before->toParams() : nlohmann::json();
                self_->evolveHero(
                    {{"partner_id", id}}, [this, alive, old](error err, const nlohmann::json& answer) {
                        if (alive.expired() || !succeeded(err, answer)) return;
                        // The glow stops at once; updateHeroStar starts it again if the shards
                        // left over are enough for yet another star.
                        stopBtnTexiao(require("star_up_btn"));
                        refreshRoster();
                        updateHeroStar();
                        HeroPtr now = hero();
                        manager().openWindow("jinjie_texiao", {{"oldHero", old},
                                                               {"newHero", now ? now->toParams() : nullptr}});
                    });
            });
        });
}

void HeroMainWindow::clickAdvance() {
    HeroPtr h = hero();
    if (!h || !self_) return;
    // Counted again at the press, since the backpack, mana or level may have changed after the
    // last redraw.
    needs_ = checkOneClick();
    nlohmann::json items = itemList(needs_.needEquip);
    const bool ready = needs_.verdict == AdvanceType::OK || needs_.verdict == AdvanceType::ONE_KEY_EQUIP;
    // Potions and gold join the list only when the advance or the equip can go ahead. Otherwise
    // the list names the pieces alone, and experience and gold are passed to the other window
    // separately.
    if (ready) {
        for (const auto& [id, num] : needs_.needPotion)
            items.push_back({{"table_id", id}, {"item_num", num}});
        if (needs_.needGold != 0) items.push_back({{"table_id", -2}, {"item_num", needs_.needGold}});
    }
    switch (needs_.verdict) {
        case AdvanceType::EQUIP_FULL:
            // With the pieces complete the advance starts without a further window. At the highest
            // colour a press does nothing.
            if (h->getColor() < Hero::MAX_HERO_COLOR) {
                stopBtnTexiao(require("advance_btn"));
                jinjie();
            }
            return;
        case AdvanceType::PLAYER_LEV:
            ToastWindow::open(manager(), tr("ADVANCE_LEV_NOT"));
            return;
        case AdvanceType::OK:
        case AdvanceType::ONE_KEY_EQUIP:
            manager().openWindow("hero_advance",
                                 {{"hero", h->getHeroID()},
                                  {"items", items},
                                  {"is_equip", needs_.verdict == AdvanceType::ONE_KEY_EQUIP}});
            return;
        case AdvanceType::MONEY_TOO_LOW:
        case AdvanceType::NEED_ITEM:
        case AdvanceType::NEED_EXP:
            manager().openWindow("hero_advance_need", {{"hero", h->getHeroID()},
                                                       {"items", items},
                                                       {"needExp", needs_.needExp},
                                                       {"needGold", needs_.needGold}});
            return;
    }
}

// Sends the advance for the shown hero, then books its cost, plays the effects and finally hands
// out the returned items. The needs and the hero's id are copied first, because needs_ is
// overwritten by each redraw of the button.
void HeroMainWindow::jinjie() {
    HeroPtr h = hero();
    if (!h || !self_) return;
    // Until the server has said how far heroes may go, an advance is not offered.
    if (!self_->maxHeroColor) {
        ToastWindow::open(manager(), tr("HEROS_ADVANCE_WAIT"));
        return;
    }
    const long long id = h->getHeroID();
    // What the advance press counted is what the advance spends.
    const AdvanceNeeds spent = needs_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    afterPendingSkills([this, alive, id, spent] {
        // Looked up again because sending the skill batch took time, and the record or the hero
        // itself may have changed since the press.
        HeroPtr shown = self_->getHeroByID(id);
        if (!shown) return;
        const nlohmann::json old = shown->toParams();
        // The colour before the advance, kept for flyOutPieces, which runs when the hero may
        // already have the next one.
        const int color = shown->getColor();
        self_->oneKeyPowerUp(
            {{"partner_id", id}}, [this, alive, old, color, spent](error err, const nlohmann::json& answer) {
                if (alive.expired() || !succeeded(err, answer)) return;
                const nlohmann::json& back =
                    answer.contains("restore_items") ? answer["restore_items"] : nlohmann::json();
                // Anything but an object becomes an empty one, so handing out the items later just
                // finds none.
                jinjieReturnItems_ = back.is_object() ? back : nlohmann::json::object();
                // The cost is booked before updateHeroJinjie, whose verdict is counted from the
                // backpack and mana.
                spendNeeds(spent, answer);
                // The icons are added beside the slots and not inside them, so the redraw two
                // steps on, which empties the slots, does not cut the flight short.
                flyOutPieces(color);
                refreshRoster();
                updateHeroJinjie();
                HeroPtr now = hero();
                WindowPtr effect = manager().openWindow(
                    "jinjie_texiao",
                    {{"jinjie", true}, {"oldHero", old}, {"newHero", now ? now->toParams() : nullptr}});
                // The returned items are granted once the effect window closes; if it could not be
                // opened they are granted straight away, so they are not lost.
                if (effect) {
                    effect->setWillCloseFunction([this, alive] {
                        if (!alive.expired()) openJinjieReturnItemsWin();
                    });
                } else {
                    openJinjieReturnItemsWin();
                }
            });
    });
}

void HeroMainWindow::spendNeeds(const AdvanceNeeds& spent, const nlohmann::json& answer) {
    if (HeroPtr h = hero(); h && self_) spendAdvanceNeeds(*self_, *h, spent, answer);
}

void HeroMainWindow::afterPendingSkills(std::function<void()> request) {
    // The answer's record replaces the hero's: levels bought but not yet sent would vanish from the
    // window until the batch came back, so the batch goes first.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Tests the window before running the request, which lets callers use their captured this
    // inside it without a test of their own.
    auto send = [alive, request = std::move(request)] {
        if (!alive.expired()) request();
    };
    // Without a skill tab nothing can be pending, so the request runs at once.
    if (skillTab_)
        skillTab_->sendBatch(std::move(send));
    else
        send();
}

void HeroMainWindow::openJinjieReturnItemsWin() {
    nlohmann::json awards = nlohmann::json::array();
    Backpack* bag = self_ ? self_->getBackpack() : nullptr;
    for (const auto& [key, value] : jinjieReturnItems_.items()) {
        // JSON object keys are strings, so the id has to be parsed: \"1203\": 2 grants two of item
        // 1203. Entries with an unreadable id or a count of 0 or less are skipped.
        auto id = wholeNumber(nlohmann::json(key));
        auto num = readWhole(value, "returned item count");
        if (!id || !num || *num <= 0) continue;
        if (bag) bag->addItemsByID(*id, *num);
        awards.push_back({{"table_id", *id}, {"item_num", *num}});
    }
    // Emptied once granted, so a second call adds nothing to the backpack and opens no award
    // window.
    jinjieReturnItems_ = nlohmann::json::object();
    if (!awards.empty()) manager().openWindow("award", {{"awards", awards}});
}

void HeroMainWindow::oneKeyEquip() {
    HeroPtr h = hero();
    if (!h || !self_) return;
    if (manager().isWindowOpen("guide")) manager().closeWindow("guide");
    const long long id = h->getHeroID();
    // Takes the needs as last counted and does not count again; the copy also provides the slots
    // to fill and the cost booked on success.
    const AdvanceNeeds spent = needs_;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    afterPendingSkills([this, alive, id, spent] {
        self_->oneKeyEquip({{"partner_id", id}}, spent.canEquipIndex,
                           [this, alive, spent](error err, const nlohmann::json& answer) {
                               if (alive.expired() || !succeeded(err, answer)) return;
                               spendNeeds(spent, answer);
                               updateHeroJinjie();
                               setEquipNode();
                               refreshRoster();
                               // The guide moves on only after the pieces are worn and drawn, and
                               // before checkGuide, which points at whichever step is then
                               // current.
                               if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                                   progress->setNextGuideID();
                               checkGuide();
                           });
    });
}

void HeroMainWindow::equipItems(int slot) {
    HeroPtr h = hero();
    if (!h || !self_) return;
    // Both are set before the request, because the redraw on its answer uses them: the number
    // picks the slot that glows, and the flag allows the glow to play.
    newEquip_ = slot;
    itemTexiao_ = true;
    const AppTables& tables = app().tables();
    Item* worn = h->getEquipByIndex(slot, *tables.hero, *tables.item, self_->getBackpack());
    // Read now, since the hero's equip list is dropped when the answer comes. An empty slot gives
    // 0.
    const long long piece = worn ? worn->getTableID() : 0;
    const long long id = h->getHeroID();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    afterPendingSkills([this, alive, id, slot, piece] {
        self_->equipItems(id, slot, [this, alive, piece](error err, const nlohmann::json& answer) {
            if (alive.expired() || err != error::OK) return;
            if (!answer.is_object()) {
                engine::log("call SET_HERO_EQUIP ====== response: nil");
                return;
            }
            // The enchantment the answer reports, when it does.
            if (HeroPtr shown = hero()) {
                // Only fields present in the answer are passed on; an empty level list is left out
                // as if it had not been sent.
                nlohmann::json slots = nlohmann::json::object();
                if (answer.contains("fumo_levels") && answer["fumo_levels"].is_array() &&
                    !answer["fumo_levels"].empty())
                    slots["fumo_levels"] = answer["fumo_levels"];
                if (answer.contains("fumos")) slots["fumos"] = answer["fumos"];
                shown->takeSlots(slots);
            }
            floatAttributes(piece);
            updateAttrPanel();
            // Has to precede updateDetailHero, which asks the hero for the piece in each slot
            // again while rebuilding the cells.
            if (HeroPtr shown = hero()) shown->dropEquipList();
            updateDetailHero();
            updateJinjieBtn();
            refreshRoster();
        });
    });
}

// Runs when the skill tab is opened during the forced guide. Opening it completes the step that
// asked for it, so that step advances here and not in checkGuide; in the skill-up steps it only
// moves the hint from the tab to the add button.
void HeroMainWindow::setGuideInfo() {
    if (!hasApp() || !isDuringForceGuide()) return;
    using G = GuideVersionB;
    if (nowGuideEqualTo(wire(G::CLICK_SKILL))) {
        guideSkill_ = true;
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        checkGuide();
    } else if (nowGuideEqualTo(wire(G::CLICK_SKILL_UP_1)) || nowGuideEqualTo(wire(G::CLICK_SKILL_UP_2)) ||
               nowGuideEqualTo(wire(G::CLICK_SKILL_UP_3))) {
        guideSkill_ = true;
        checkGuide();
    }
}

// Shows the hint for the current guide step if it belongs to this window. The skill-up steps come
// first, as their target depends on whether the tab has been opened; the rest are looked up in the
// table.
void HeroMainWindow::checkGuide() {
    if (!hasApp() || !isDuringForceGuide()) return;
    using G = GuideVersionB;
    // Each hole over its control wherever the layout puts it.
    struct Step {
        G id;
        // Such a step counts as done as soon as its hint is due; the others are moved on
        // elsewhere, for example by oneKeyEquip or setGuideInfo.
        bool advances;
        const char* node;
        GuideHand hand;
        bool bubble;
    };
    static const std::vector<Step> steps = {
        {G::CLICK_FIRST_HERO, true, "advance_btn", GuideHand::LEFT, true},
        {G::CLICK_ONE_EQUIP, false, "item_4", GuideHand::LEFT, true},
        {G::GET_LAST_EQUIP, false, "item_4", GuideHand::LEFT, false},
        {G::CLICK_ADVANCE, false, "advance_btn", GuideHand::LEFT, true},
        {G::ADVANCE_SUCCESS, true, "close", GuideHand::BOTTOM, true},
        {G::CLICK_YALUN_2, true, "lev_up_btn", GuideHand::BOTTOM, true},
        {G::CLICK_SKILL, false, "skill_btn", GuideHand::BOTTOM, true},
        {G::CLOSE_HERO_MAIN, false, "close", GuideHand::BOTTOM, true},
    };
    for (const G up : {G::CLICK_SKILL_UP_1, G::CLICK_SKILL_UP_2, G::CLICK_SKILL_UP_3}) {
        if (!nowGuideEqualTo(wire(up))) continue;
        GuideWindowOptions options;
        options.hand = GuideHand::BOTTOM;
        if (!guideSkill_) {
            // The tab first, without the tip: the add buttons are on it.
            options.tipType = true;
            showGuideWnd(require("skill_btn"), options);
        } else {
            // The four rows fill the panel, so there is no scrolling to switch off.
            // The first row's add button, which the guided presses raise, where it rests once the
            // tab has slid in.
            engine::NodePtr add = mainChild(mainChild(require("skill_list"), "skill_row_1"), "add_btn");
            engine::NodePtr panel = require("skill_container");
            if (!add || !panel->getParent()) return;
            const engine::Vec2 now = add->getParent()->convertToWorldSpace(add->getPosition());
            // How far the panel still is from its resting place. With home at x 100 and the panel
            // now at 500 this is 400, so a button seen at 900 gets its hole at 500. If no slide
            // has happened yet, it is 0.
            const engine::Vec2 slid =
                panel->getParent()->convertToWorldSpace(panel->getPosition()) -
                panel->getParent()->convertToWorldSpace(panelHome_.value_or(panel->getPosition()));
            options.point = now - slid;
            options.size = SKILL_GUIDE_HOLE;
            showGuideWnd(add, options);
        }
        return;
    }
    for (const Step& s : steps) {
        if (!nowGuideEqualTo(wire(s.id))) continue;
        if (s.advances)
            if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                progress->setNextGuideID();
        GuideWindowOptions options;
        options.hand = s.hand;
        if (!s.bubble) options.tipType = true;
        showGuideWnd(require(s.node), options);
        // Must stop at the first match: an advancing step has just changed the current step, and a
        // later row could match the new one and show a second hint.
        return;
    }
}

}  // namespace ozu
