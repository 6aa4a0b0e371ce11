/*
 * Plays a timed reveal of how a hero grew. willOpen parses both heroes and derives the rows,
 * didOpen starts a repeating timer, and tick compares the elapsed time with fixed marks to play
 * the title, stretch the panel, build hidden rows and show them in turn. The flags titled_,
 * fitted_, built_ and finished_ keep tick from repeating a stage, and shown_ counts the rows
 * revealed so far. touched() works on the same state, either completing the reveal or, once
 * finished_ is set, closing the window. rows_ and rowNodes_ run in parallel, so one index serves
 * both.
 */
#include "app/heroes/windows/jinjie_texiao_window.h"

#include "app/app_context.h"
#include "app/core/text_helpers.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/sounds.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/model/model_access.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/attr_table.h"
#include "app/tables/skill_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_scene.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/scene/director.h"
#include "lib/battle/model/pawn_model.h"

namespace ozu {

namespace {

constexpr float NEW_SLIDE = 304.6f;
// DESC_LIMIT decides whether a description is cut at all; DESC_CUT is what setUtf8MaxLen gets as
// the length to keep, and the three dots come on top of it.
constexpr std::size_t DESC_LIMIT = 27;
constexpr std::size_t DESC_CUT = 85;
constexpr engine::Color4B BAND{255, 255, 255, 24};
constexpr engine::Color4B GREEN{110, 230, 110, 255};

// The anchor is the middle of the left edge, so x is where the text begins and the columns line up
// whatever the text length.
engine::LabelPtr rowLabel(const std::string& text, float x, engine::Color4B color = {235, 230, 215, 255}) {
    auto label = engine::Label::createWithTTF(text, {}, 20);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, JinjieTexiaoWindow::ROW_HEIGHT / 2);
    label->setTextColor(color);
    return label;
}

}  // namespace

// Order matters: the heroes are populated first, then get their panel attributes, and only then
// does growthRows compare them. Without an app the method stops early and rows_ stays empty.
void JinjieTexiaoWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (!hasApp()) return;
    advance_ = params.value("jinjie", false);
    old_.populate(params.value("oldHero", nlohmann::json::object()));
    new_.populate(params.value("newHero", nlohmann::json::object()));
    old_.setPanelAttr(app().battleTables());
    new_.setPanelAttr(app().battleTables());
    rows_ = growthRows(old_, new_, advance_);
    const PictureSources sources = installedPictureSources();
    for (auto [node, hero] : {std::pair{"old_avatar", &old_}, std::pair{"new_avatar", &new_}}) {
        engine::NodePtr holder = require(node);
        holder->removeAllChildren();
        HeroAvatarParams p;
        p.color = hero->getColor();
        p.star = hero->getStar();
        if (engine::NodePtr icon = setHeroAvatar(static_cast<int>(hero->getTableID()), p, sources))
            holder->addChild(icon);
    }
    require<engine::Label>("close_tip")->setString(tr("CLICK_ANYWHERE_TO_CLOSE"));
    require("divider")->setVisible(false);
    // Stays hidden until tick builds the rows and slides it out; the divider likewise waits for
    // fitBackground.
    require("new_avatar")->setVisible(false);
    // The layout's own height is kept as the base, because fitBackground overwrites the panel's
    // size.
    panelStart_ = require("panel_bg")->getContentSize().height;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->hitTestBounds = false;
    // The reaction comes on touch down, not on release.
    listener->onBegan = [this](const engine::Touch&) {
        touched();
        return true;
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(contentView(), listener);
}

void JinjieTexiaoWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
    playSound("ui_jinjiejinhua");
    // The guide advances as soon as the window has opened, not when it closes, so closing early
    // cannot lose the step.
    if (isDuringForceGuide())
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
    // The cast holds because the callback is registered on this very window.
    createScheduler(TIMER, TICK, [](BaseWindow& w) { static_cast<JinjieTexiaoWindow&>(w).tick(); });
    // On the next frame, so the player can tap the effect away during a forced guide.
    runAction(engine::CallFunc::create([] {
        if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
            scene->hideGuildShelterLayer();
    }));
}

// Brings back the shelter layer that didOpen hid, then hands over to the hero window if it is
// open: the returned items first, the guide check after them.
void JinjieTexiaoWindow::willClose(const nlohmann::json& params) {
    // The window may close before the reveal has ended, with the timer still running.
    unschedule(TIMER);
    if (auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get()))
        scene->showGuildShelterLayerIfNeccesary();
    if (hasApp())
        if (auto main = std::dynamic_pointer_cast<HeroMainWindow>(manager().getWindow("hero_main"))) {
            main->openJinjieReturnItemsWin();
            main->checkGuide();
        }
    BaseWindow::willClose(params);
}

// Time is counted in nominal ticks, not measured, so the marks depend on the number of calls:
// ROWS_AT, 0.367 s, is reached on the 23rd tick (23/60 = 0.383).
void JinjieTexiaoWindow::tick() {
    elapsed_ += TICK;
    if (!titled_ && elapsed_ >= TITLE_AT) playTitle();
    // touched() may already have stretched the panel, hence the flag.
    if (!fitted_ && elapsed_ >= 0.1f) fitBackground();
    if (!built_ && elapsed_ >= ROWS_AT) {
        buildRows();
        // The new look pops in beside the old one.
        engine::NodePtr now = require("new_avatar");
        // The new avatar starts exactly on top of the old one and ends NEW_SLIDE to its right.
        const engine::Vec2 home = require("old_avatar")->getPosition();
        now->setPosition(home);
        now->setVisible(true);
        now->runAction(engine::MoveTo::create(0.2f, {home.x + NEW_SLIDE, home.y}));
        // Only a star evolution gets the star effect; an advance does not.
        if (!advance_) playStar();
    }
    if (!built_ || finished_) return;
    // Row i is due at ROWS_AT + ROW_GAP * (i + 1): the first at 0.467 s, the third at 0.667 s. The
    // loop shows every row that is due, not just one per tick.
    while (shown_ < rowNodes_.size() && elapsed_ >= ROWS_AT + ROW_GAP * static_cast<float>(shown_ + 1))
        showRow(shown_++);
    // The end comes DONE_AFTER past the last row's mark, at 1.667 s for three rows. A touch during
    // that wait still completes the reveal instead of closing the window.
    if (shown_ == rowNodes_.size() &&
        elapsed_ >= ROWS_AT + ROW_GAP * static_cast<float>(rowNodes_.size()) + DONE_AFTER) {
        finished_ = true;
        unschedule(TIMER);
    }
}

void JinjieTexiaoWindow::playTitle() {
    // Set before loading, so a failed load is not tried again on each tick.
    titled_ = true;
    engine::NodePtr holder = require("title_effect");
    const std::string file = std::string(TITLE_FX) + (advance_ ? "1" : "2");
    engine::SkeletonNodePtr fx = app().assets().loadSkeletonAnimation(file + ".json", file + ".atlas", 1);
    if (!fx) return;
    fx->setName("title_fx");
    holder->addChild(fx);
    fx->setAnimation(0, "texiao01", false);
    // The action runs on fx itself; a strong capture would make the node keep itself alive.
    std::weak_ptr<engine::SkeletonNode> weak = fx;
    // The opening animation plays once, and after TITLE_LOOP_AFTER the looping one takes its
    // place.
    fx->runAction(engine::Sequence::create(
        {engine::DelayTime::create(TITLE_LOOP_AFTER), engine::CallFunc::create([weak] {
             if (auto f = weak.lock()) f->setAnimation(0, "texiao02", true);
         })}));
}

void JinjieTexiaoWindow::playStar() {
    // Over the star the evolution added: the avatar shows its stars in this order.
    static constexpr std::array<const char*, 5> ORDER{"star3", "star2", "star4", "star1", "star5"};
    const int star = new_.getStar();
    // A star count outside 1 to 5 has no node to decorate. Within it the count indexes ORDER less
    // one, so 4 stars pick "star1".
    if (star < 1 || star > static_cast<int>(ORDER.size())) return;
    engine::NodePtr target = engine::findNodeByName(engine::findNodeByName(require("new_avatar"), "star"),
                                                    ORDER[static_cast<std::size_t>(star - 1)]);
    if (!target) return;
    const engine::Size s = target->getContentSize();
    engine::SkeletonNodePtr in = app().assets().loadSkeletonAnimation(std::string(STAR_FX_IN) + ".json",
                                                                      std::string(STAR_FX_IN) + ".atlas", 1);
    engine::SkeletonNodePtr loop = app().assets().loadSkeletonAnimation(
        std::string(STAR_FX_LOOP) + ".json", std::string(STAR_FX_LOOP) + ".atlas", 1);
    // Both animations or neither: the first hides itself when done and needs the second to follow.
    if (!in || !loop) return;
    for (const auto& fx : {in, loop}) {
        fx->setPosition({s.width / 2, s.height / 2});
        target->addChild(fx, 5);
    }
    in->setName("star_fx_in");
    loop->setName("star_fx_loop");
    loop->setVisible(false);
    in->setAnimation(0, "texiao01", false);
    std::weak_ptr<engine::SkeletonNode> weakIn = in, weakLoop = loop;
    // The listener belongs to the first animation, so it holds weak pointers to avoid a cycle. The
    // visibility check lets the handover happen only once.
    in->setCompleteListener([weakIn, weakLoop](int, const std::string&, int) {
        auto first = weakIn.lock();
        auto second = weakLoop.lock();
        if (!first || !second || second->isVisible()) return;
        first->setVisible(false);
        second->setVisible(true);
        second->setAnimation(0, "texiao01", true);
    });
}

// The height is computed from panelStart_, not from the current size, so another call would give
// the same result. Three rows add 3 * 53 = 159.
void JinjieTexiaoWindow::fitBackground() {
    fitted_ = true;
    engine::NodePtr bg = require("panel_bg");
    const engine::Size size = bg->getContentSize();
    bg->setContentSize({size.width, panelStart_ + ROW_HEIGHT * static_cast<float>(rows_.size())});
    require("divider")->setVisible(true);
}

// Creates all rows at once, hidden and in their final places, in the order of rows_; showRow later
// only reveals and animates them.
void JinjieTexiaoWindow::buildRows() {
    built_ = true;
    engine::NodePtr holder = require("row_holder");
    holder->removeAllChildren();
    rowNodes_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::NodePtr row = makeRow(rows_[i], i);
        row->setPosition(rowHome(i));
        row->setVisible(false);
        holder->addChild(row);
        rowNodes_.push_back(row);
    }
}

engine::NodePtr JinjieTexiaoWindow::makeRow(const GrowthRow& row, std::size_t index) {
    const AppTables& tables = app().tables();
    const float width = require("row_holder")->getContentSize().width;
    // Even indices get a faint band and odd ones a plain node, which gives alternating stripes
    // starting with the first row.
    engine::NodePtr node =
        index % 2 == 0 ? engine::LayerColor::create(BAND, width, ROW_HEIGHT) : engine::Node::create();
    node->setContentSize({width, ROW_HEIGHT});
    node->setName("row_" + std::to_string(index + 1));
    switch (row.kind) {
        case GrowthRow::Kind::ATTR:
        case GrowthRow::Kind::POWER: {
            // Stays null for power rows and when the attribute table is absent; an attribute
            // without a name then shows just the colon.
            const std::string* attrName =
                row.kind == GrowthRow::Kind::ATTR && tables.attr ? tables.attr->name(row.attr) : nullptr;
            const std::string name =
                row.kind == GrowthRow::Kind::POWER ? tr("POWER") : (attrName ? *attrName : std::string());
            node->addChild(rowLabel(name + ":", 40));
            node->addChild(rowLabel(std::to_string(row.before), 220));
            node->addChild(rowLabel(std::to_string(row.after), 400, GREEN));
            break;
        }
        case GrowthRow::Kind::SKILL: {
            // For skill rows row.attr is the skill's index in skill_ids, not an attribute. The id
            // falls back to 0 when the new hero has no battle model or no skill list.
            const auto& model = new_.battleModel();
            const int skill =
                model && model->skill_ids ? (*model->skill_ids)[static_cast<std::size_t>(row.attr)] : 0;
            // Without an icon the row still shows its texts, at the same positions.
            if (engine::SpritePtr icon =
                    loadSkillIconSprite(app().assets(), static_cast<int>(new_.getTableID()), row.attr)) {
                icon->setScale(0.45f);
                icon->setPosition(40, ROW_HEIGHT / 2);
                node->addChild(icon);
            }
            const std::string name = tables.skill ? tr(tables.skill->skillName(skill)) : std::string();
            node->addChild(rowLabel(tr("NEW_SKILL", true) + name, 80, GREEN));
            std::string desc = tables.skill ? tr(tables.skill->skillDesc(skill)) : std::string();
            if (getTextLen(desc) > DESC_LIMIT) desc = setUtf8MaxLen(desc, DESC_CUT) + "...";
            auto text = rowLabel(desc, 300);
            text->setFontSize(16);
            node->addChild(text);
            break;
        }
    }
    return node;
}

// Both animations end in the state that touched() sets directly: scale 1 at rowHome.
void JinjieTexiaoWindow::showRow(std::size_t index) {
    engine::NodePtr row = rowNodes_[index];
    row->setVisible(true);
    // Attribute rows drop into place, skill rows pop.
    if (rows_[index].kind == GrowthRow::Kind::SKILL) {
        row->setScale(0.6f);
        row->runAction(engine::ScaleTo::create(0.15f, 1.0f));
        return;
    }
    const engine::Vec2 home = rowHome(index);
    row->setPosition(home.x, home.y + ROW_DROP);
    row->runAction(engine::MoveTo::create(0.15f, home));
}

// Rows fill the holder from the top down: with a holder 300 high, row 0 sits at y 247 and row 1 at
// 194.
engine::Vec2 JinjieTexiaoWindow::rowHome(std::size_t index) {
    return {0, require("row_holder")->getContentSize().height - ROW_HEIGHT * static_cast<float>(index + 1)};
}

void JinjieTexiaoWindow::touched() {
    if (finished_) {
        manager().closeWindow(this);
        return;
    }
    if (!fitted_) fitBackground();
    // Before the rows exist a touch only stretches the panel; the timer goes on and the reveal
    // still has to be completed or run out.
    if (!built_) return;
    while (shown_ < rowNodes_.size()) showRow(shown_++);
    // showRow has just started animations that would go on overriding scale and position, so they
    // are stopped before each row is put in its final state.
    for (std::size_t i = 0; i < rowNodes_.size(); ++i) {
        rowNodes_[i]->stopAllActions();
        rowNodes_[i]->setScale(1);
        rowNodes_[i]->setPosition(rowHome(i));
    }
    finished_ = true;
    unschedule(TIMER);
}

}  // namespace ozu
