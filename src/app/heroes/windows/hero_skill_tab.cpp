/*
 * Fills and runs the skill rows of a hero window, together with the skill point counter and its
 * recovery clock. show() stores the hero's id and builds the rows; later calls look the hero up
 * again through the player, so they do nothing once it is gone. A tap or a hold on an add button
 * ends in addSkillLevel, which checks the conditions, enters the level in batch_ and redraws from
 * the hero and the player. Callbacks that reach back into the tab hold a weak reference to alive_
 * and give up once it has expired. The timers belong to the window, so stopTimers() is what ends
 * both of them.
 */
#include "app/heroes/windows/hero_skill_tab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/helpers/guide_functions.h"
#include "app/heroes/hero_pictures.h"
#include "app/heroes/windows/skill_detail_window.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_look.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/skill_price_table.h"
#include "app/tables/skill_table.h"
#include "app/tables/vip_table.h"
#include "app/translate.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_window.h"
#include "app/ui/label_options.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/io/file_utils.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr engine::Color3B LOCKED_ICON{110, 110, 110};
// Both timers run on the window under these names, so each can be stopped without touching the
// other.
const char* const POINT_TIMER = "skill_point_timer";
const char* const HOLD_TIMER = "skill_hold_timer";
const char* const SKILL_FLOAT_NAME = "skill_float";
constexpr engine::Color4B DESC_TEXT{120, 80, 40, 255};
constexpr engine::Color4B UPGRADE_TEXT{40, 140, 40, 255};
constexpr engine::Color4B SKILL_FLOAT_TEXT{90, 230, 90, 255};
constexpr float FLOAT_X = 141;
// A world coordinate, unlike FLOAT_X, which is a position inside the list; buildDesc converts it
// for the popup's parent.
constexpr float DESC_X = 550;

// A missing node, or one that is not a label, is skipped silently. Visibility is set on every
// call, so leaving out the last argument shows a label that was hidden before.
void labelText(const engine::NodePtr& root, const std::string& name, const std::string& text,
               bool shown = true) {
    auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(root, name));
    if (!label) return;
    label->setString(text);
    label->setVisible(shown);
}

void showNode(const engine::NodePtr& root, const std::string& name, bool shown) {
    if (engine::NodePtr n = engine::findNodeByName(root, name)) n->setVisible(shown);
}

// Table id 12 and row 3 give "12_skill3.png" when that picture exists, and the shared
// "default_skill3.png" otherwise.
std::string skillIcon(long long tableId, int row) {
    const std::string own =
        "images/icon/skills/" + std::to_string(tableId) + "_skill" + std::to_string(row) + ".png";
    if (engine::FileUtils::getInstance().isFileExist(own)) return own;
    return "images/icon/skills/default_skill" + std::to_string(row) + ".png";
}

}  // namespace

HeroSkillTab::HeroSkillTab(BaseWindow& window, SelfPlayer& self)
    : window_(window), self_(self), batch_(self) {}

// Id 0 means no hero is shown. The pointer is looked up on each call rather than kept, so callers
// must be ready for null.
HeroPtr HeroSkillTab::hero() const {
    return heroID_ != 0 ? self_.getHeroByID(heroID_) : nullptr;
}

void HeroSkillTab::show(const HeroPtr& hero) {
    heroID_ = hero ? hero->getHeroID() : 0;
    // A hold begun on the previous hero's button must end here, or its next tick would buy a level
    // for the new hero.
    heldRow_.reset();
    window_.unschedule(HOLD_TIMER);
    engine::NodePtr list = window_.require("skill_list");
    // Emptying the list also drops upgrade lines still floating in it, and makes updateRow build
    // new cells. The description popups hang under "skill_container" instead, so they survive this
    // and are replaced row by row in buildDesc.
    list->removeAllChildren();
    hideDesc();
    for (int r = 1; r <= hero_skills::ROWS; ++r) updateRow(r);
    labelText(window_.contentView(), "skill_point_caption", tr("SKILL_LEV_POINTS", true));
    updatePoints();
}

// The row's cell is made once per hero and filled again in place after each level-up: a held add
// button must outlive the levels it adds.
void HeroSkillTab::updateRow(int row) {
    engine::NodePtr list = window_.require("skill_list");
    const std::string name = "skill_row_" + std::to_string(row);
    engine::NodePtr cell = engine::findNodeByName(list, name);
    // With no hero the row is taken away rather than left showing old values.
    if (!hero()) {
        if (cell) cell->removeFromParent();
        return;
    }
    // makeRow returns null when the layout cannot be loaded; the row is then left out.
    if (!cell) cell = makeRow(row);
    if (cell) fillRow(row, cell);
}

// Builds the parts of a row that do not depend on its level: name, place and touch handling. The
// callbacks capture the row number, not the hero, so they act on whichever hero is current when
// they fire.
engine::NodePtr HeroSkillTab::makeRow(int row) {
    engine::NodePtr list = window_.require("skill_list");
    engine::NodePtr cell = app().assets().loadNodeFromJson(ROW_LAYOUT);
    if (!cell) return nullptr;
    // updateRow and buildDesc find the cell by this name.
    cell->setName("skill_row_" + std::to_string(row));
    // Rows count from 1 downwards from the top. In a list 400 high with rows of 100, row 1 sits at
    // 300 and row 4 at 0.
    cell->setPosition({0, list->getContentSize().height - ROW_HEIGHT * static_cast<float>(row)});
    list->addChild(cell);
    if (auto icon = std::dynamic_pointer_cast<engine::Sprite>(engine::findNodeByName(cell, "icon"))) {
        // Held open while the icon is pressed.
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        std::weak_ptr<bool> alive = alive_;
        // The listener is tied to the icon, so it takes a handle that must be locked before use
        // instead of a pointer that would keep the icon alive.
        engine::NodeHandle handle = icon;
        listener->onBegan = [this, alive, row, handle](const engine::Touch&) {
            if (engine::NodePtr n = handle.lock(); n && !alive.expired()) openTip(row, n);
            return true;
        };
        // Looks the tip up by name at release time, so it does nothing if the tip was never opened
        // or has already closed.
        auto close = [this, alive](const engine::Touch&) {
            if (alive.expired()) return;
            if (WindowPtr tip = window_.manager().getWindow("skill_detail"))
                window_.manager().closeWindow(tip.get());
        };
        // The tooltip shows while the icon is held; a release leaves the row's fuller popup open.
        listener->onEnded = [this, alive, close, row](const engine::Touch& t) {
            close(t);
            if (!alive.expired()) showDesc(row);
        };
        // A cancelled touch only closes the tip; the fuller popup needs a real release.
        listener->onCancelled = close;
        engine::Director::getInstance().getTouchDispatcher().addListener(icon, listener);
    }
    auto add = std::dynamic_pointer_cast<engine::Button>(engine::findNodeByName(cell, "add_btn"));
    if (!add) return cell;
    std::weak_ptr<bool> alive = alive_;
    add->addTouchEventListener([this, alive, row](engine::Button&, engine::Button::TouchEventType type) {
        if (alive.expired()) return;
        using T = engine::Button::TouchEventType;
        if (type == T::BEGAN) {
            // Pressing buys nothing yet: the level comes from the release of a short press or from
            // the ticks of a long one.
            heldRow_ = row;
            heldTicks_ = 0;
            window_.createScheduler(HOLD_TIMER, HOLD_TICK, [this, alive](BaseWindow&) {
                // The row is read from heldRow_ at each tick, so clearing that field is enough to
                // make a late tick harmless.
                if (!alive.expired() && heldRow_) holdTick(*heldRow_);
            });
        } else if (type == T::ENDED || type == T::CANCELED) {
            window_.manager().hooks().playButtonSound();
            window_.unschedule(HOLD_TIMER);
            const bool wasLong = isLongPress();
            heldRow_.reset();
            // A long press has already bought its levels while held, so its release adds none. Let
            // go after two ticks and one level is bought here; let go after five and ticks three,
            // four and five have each tried to buy one.
            if (!wasLong) addSkillLevel(row);
        }
    });
    return cell;
}

// Writes everything that depends on the level into an existing cell. It must set both the open and
// the locked look each time, because the same cell is filled again after a level-up.
void HeroSkillTab::fillRow(int row, const engine::NodePtr& cell) {
    HeroPtr h = hero();
    if (!h) return;
    const AppTables& tables = app().tables();
    const long long stored = hero_skills::storedLevel(*h, row);
    // A stored level below 1 means the skill is still locked.
    const bool open = stored >= 1;
    const int skill = hero_skills::skillId(*tables.hero, *h, row);
    labelText(cell, "name", tr(tables.skill->skillName(skill)), open);
    // The stored level includes an offset for the row, which is taken off for display: with an
    // offset of 20, a stored 25 reads "LV. 5". Prices and limits use the stored number.
    labelText(cell, "lev", "LV. " + std::to_string(stored - hero_skills::rowOffset(row)), open);
    labelText(cell, "price",
              std::to_string(static_cast<long long>(tables.skillPrice->mana(stored).value_or(0))), open);
    for (const char* part : {"plus", "mana_icon", "add_btn", "name_bg"}) showNode(cell, part, open);
    // Each row names every second colour as its unlock condition: row 1 asks for colour 1, row 2
    // for colour 3. The text shows only while the row is locked.
    const std::string band = "COLOR_" + std::string(getBackColorUpper(2 * row - 1));
    labelText(cell, "no_words", formatText(tr("SKILL_NO_WORDS"), tr(band)), !open);
    // Rebuilt on each fill because its upgrade lines carry numbers for the current level.
    buildDesc(row, open);
    if (auto icon = std::dynamic_pointer_cast<engine::Sprite>(engine::findNodeByName(cell, "icon"))) {
        setSpritePicture(icon, skillIcon(h->getTableID(), row));
        icon->setColor(open ? engine::Color3B{255, 255, 255} : LOCKED_ICON);
    }
    if (auto add = std::dynamic_pointer_cast<engine::Button>(engine::findNodeByName(cell, "add_btn"))) {
        // Brightness is only the look; setEnabled is what stops presses. Both go off for a locked
        // row and at the top level.
        add->setBright(open && stored < hero_skills::MAX_LEVEL);
        add->setEnabled(open && stored < hero_skills::MAX_LEVEL);
    }
}

void HeroSkillTab::holdTick(int row) {
    // Counted in ticks: the third tick is the first of a long press, with no rounding of sums in between.
    ++heldTicks_;
    // During a forced guide the ticks buy nothing, so one hold cannot run through several levels.
    if (isLongPress() && !isDuringForceGuide()) addSkillLevel(row);
}

void HeroSkillTab::openTip(int row, const engine::NodePtr& icon) {
    HeroPtr h = hero();
    // Only one tip exists at a time; pressing a second icon while it is open leaves the first in
    // place.
    if (!h || window_.manager().getWindow("skill_detail")) return;
    const int skill = hero_skills::skillId(*app().tables().hero, *h, row);
    auto tip = std::dynamic_pointer_cast<SkillDetailWindow>(
        window_.manager().openWindow("skill_detail", {{"skillId", skill}}));
    if (!tip) return;
    const engine::Size s = icon->getContentSize();
    // The anchor is the middle of the icon's top edge, in world coordinates because the tip is a
    // separate window.
    tip->placeAt(icon->convertToWorldSpace({s.width / 2, s.height}));
}

// The checks run in a fixed order and each one returns before anything is spent, so a refused
// press leaves hero, points and mana as they were. Both the tap and the hold come through here,
// one level per call.
void HeroSkillTab::addSkillLevel(int row) {
    HeroPtr h = hero();
    if (!h) return;
    WindowManager& wm = window_.manager();
    const AppTables& tables = app().tables();
    const long long stored = hero_skills::storedLevel(*h, row);
    const auto function = wire(FunctionID::ID_SKILL_UP);
    if (!isFunctionOpen(function)) {
        ToastWindow::open(wm, formatText(tr("ADD_SKILL_LEV"),
                                         static_cast<long long>(tables.functionOpen->level(function))));
        return;
    }
    // The stored level may not pass the hero's own level: a level 30 hero can raise a skill stored
    // at 29 but not one stored at 30.
    if (h->getLevel() <= stored) {
        ToastWindow::open(wm, tr("OVER_LEV_CANT_SKILL"));
        return;
    }
    if (stored >= hero_skills::MAX_LEVEL) {
        ToastWindow::open(wm, tr("IS_MAX_LEV"));
        return;
    }
    if (self_.getSkillPoint() <= 0) {
        // The hold has to stop before the purchase dialog opens, otherwise the following ticks
        // would come back here and ask again.
        heldRow_.reset();
        window_.unschedule(HOLD_TIMER);
        buyPoint();
        return;
    }
    // Read before the level is added, since the price belongs to the step up from the current
    // level. A level without a price in the table counts as 0.
    const auto price = static_cast<long long>(tables.skillPrice->mana(stored).value_or(0));
    if (self_.mana < price) {
        ToastWindow::open(wm, tr("MANA_NEEDED"));
        return;
    }
    // Everything below reads the hero and the player again, so it has to come after this call.
    batch_.add(*h, row, price, app().serverTime().getServerTime());
    // The attributes are worked out anew before the power label reads the hero's power.
    h->setPanelAttr(app().battleTables());
    if (auto power = window_.nodeAs<engine::Label>("power"))
        power->setString(std::to_string(h->getZhandouli()));
    floatUpgrade(row);
    updateRow(row);
    updatePoints();
    // The guided presses move the guide on; its hand goes to the redrawn button.
    using G = GuideVersionB;
    if (nowGuideEqualTo(wire(G::CLICK_SKILL_UP_1)) || nowGuideEqualTo(wire(G::CLICK_SKILL_UP_2)) ||
        nowGuideEqualTo(wire(G::CLICK_SKILL_UP_3))) {
        if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
            progress->setNextGuideID();
        // Called after the row is refilled, so the guide looks at the button in its new state; the
        // callback may be unset.
        if (guideCheck_) guideCheck_();
    }
}

// Floats what the new level brings over the row. It must run after the level is added, because the
// numbers are computed from the stored level.
void HeroSkillTab::floatUpgrade(int row) {
    HeroPtr h = hero();
    if (!h) return;
    const AppTables& tables = app().tables();
    const int skill = hero_skills::skillId(*tables.hero, *h, row);
    const std::vector<std::string> lines = hero_skills::upgradeLines(
        tr(tables.skill->skillUpgrade(skill, 3)), tables.skill->skillNumInit(skill),
        tables.skill->skillNumStep(skill), static_cast<double>(hero_skills::storedLevel(*h, row)));
    // Seconds per line; 1 when the table or its entry is missing.
    const float time =
        static_cast<float>(tables.misc ? tables.misc->getNumber("skill_upgrate_float_time").value_or(1) : 1);
    engine::NodePtr list = window_.require("skill_list");
    const float y = list->getContentSize().height - ROW_HEIGHT * static_cast<float>(row) + ROW_HEIGHT / 2 + 5;
    float start = 0;
    // Empty lines are skipped and use up no time. With a time of 1, three lines start at 0, 1.1
    // and 2.2 seconds.
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        engine::LabelPtr text = app().assets().loadLabel(labelOptions(line, 18, SKILL_FLOAT_TEXT, 300));
        text->setName(SKILL_FLOAT_NAME);
        text->setAnchorPoint({0, 0.5f});
        text->setPosition({FLOAT_X, y});
        // All lines wait at the same spot, so each stays hidden until its delay is over.
        text->setVisible(false);
        list->addChild(text, 20);
        // One line after the other: each starts once the one before has gone.
        text->runAction(
            engine::Sequence::create({engine::DelayTime::create(start), engine::Show::create(),
                                      engine::Spawn::create({engine::MoveBy::create(time, {0, FLOAT_RISE}),
                                                             engine::FadeOut::create(time)}),
                                      engine::DelayTime::create(0.1f), engine::RemoveSelf::create()}));
        start += time + 0.1f;
    }
}

// Prepares the row's description popup, hidden, for showDesc to reveal later. The row's cell must
// already be in the list, since the popup takes its height on the screen from the cell's icon.
void HeroSkillTab::buildDesc(int row, bool open) {
    HeroPtr h = hero();
    if (!h) return;
    engine::NodePtr holder = window_.require("skill_container");
    const std::string name = "desc_" + std::to_string(row);
    if (engine::NodePtr old = holder->getChildByName(name)) old->removeFromParent();
    // If this popup was open, its level-up closes it: the node is already gone, so hideDesc only
    // resets the open row and hides the touch catcher.
    if (currentSkillDesc_ == row) hideDesc();
    engine::NodePtr popup = app().assets().loadNodeFromJson(DESC_LAYOUT);
    engine::NodePtr cell =
        engine::findNodeByName(window_.require("skill_list"), "skill_row_" + std::to_string(row));
    engine::NodePtr icon = engine::findNodeByName(cell, "icon");
    // Without a popup here, showDesc finds nothing for the row and returns.
    if (!popup || !icon) return;
    popup->setName(name);
    popup->setVisible(false);
    const AppTables& tables = app().tables();
    const int skill = hero_skills::skillId(*tables.hero, *h, row);
    std::vector<engine::LabelPtr> lines{app().assets().loadLabel(
        labelOptions(tr(tables.skill->skillDesc(skill)), 18, DESC_TEXT, DESC_WIDTH))};
    if (open)
        for (const std::string& line : hero_skills::upgradeLines(
                 tr(tables.skill->skillUpgrade(skill, 2)), tables.skill->skillNumInit(skill),
                 tables.skill->skillNumStep(skill), static_cast<double>(hero_skills::storedLevel(*h, row))))
            if (!line.empty())
                lines.push_back(app().assets().loadLabel(labelOptions(line, 18, UPGRADE_TEXT, DESC_WIDTH)));
    float width = 0, height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        width = std::max(width, lines[i]->getContentSize().width);
        // The gap is counted once, between the description and the first upgrade line. Lines of
        // 40, 20 and 20 with a gap of 10 make 90.
        height += lines[i]->getContentSize().height + (i == 1 ? DESC_GAP : 0);
    }
    const engine::Size box{width + DESC_PAD, height + DESC_PAD};
    popup->setContentSize(box);
    if (engine::NodePtr bg = engine::findNodeByName(popup, "bg")) bg->setContentSize(box);
    // Lines hang from their top left corner, going down from half the padding. With the 90 above
    // and a padding of 20 the box is 110 high, the lines go to 100, 50 and 30, and 10 is left at
    // the bottom.
    float top = box.height - DESC_PAD / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 1) top -= DESC_GAP;
        lines[i]->setAnchorPoint({0, 1});
        lines[i]->setPosition({DESC_PAD / 2, top});
        lines[i]->setName(i == 0 ? "desc" : "upgrade_" + std::to_string(i));
        popup->addChild(lines[i], 2);
        top -= lines[i]->getContentSize().height;
    }
    // Level with the row, kept on the screen; the pointer keeps pointing at the row.
    const engine::Size s = icon->getContentSize();
    const engine::Vec2 at{DESC_X, icon->convertToWorldSpace({0, s.height / 2}).y};
    // A box 200 high centred on 560 reaches 660; with a top limit of 600 the shift is -60, the
    // bottom moves from 460 to 400 and the pointer goes to 100 + 60 = 160, which is still 560 on
    // the screen. The lower limit is tested last, so it wins for a box too tall for both.
    float bottom = at.y - box.height / 2, shift = 0;
    if (bottom + box.height > DESC_TOP) shift = DESC_TOP - (bottom + box.height);
    if (bottom + shift < DESC_BOTTOM) shift = DESC_BOTTOM - bottom;
    bottom += shift;
    if (engine::NodePtr pointer = engine::findNodeByName(popup, "pointer"))
        pointer->setPosition({pointer->getPosition().x, box.height / 2 - shift});
    holder->addChild(popup, 30);
    // The position was worked out in world coordinates and is converted into the parent's own.
    popup->setPosition(holder->convertToNodeSpace({at.x, bottom}));
}

void HeroSkillTab::showDesc(int row) {
    engine::NodePtr holder = window_.require("skill_container");
    engine::NodePtr popup = holder->getChildByName("desc_" + std::to_string(row));
    if (!popup) return;
    // Closes the popup of the previous row; it must come before currentSkillDesc_ changes, as that
    // field tells hideDesc which one to hide.
    hideDesc();
    popup->setVisible(true);
    currentSkillDesc_ = row;
    // Made at the first popup and kept afterwards, so later calls only show it again.
    if (!descCatcher_) {
        // Above the tab and letting touches through: the next touch anywhere closes the popup.
        descCatcher_ = engine::Node::create();
        descCatcher_->setName("desc_catcher");
        descCatcher_->setContentSize(engine::Director::getInstance().getVisibleSize());
        window_.contentView()->addChild(descCatcher_, 100);
        auto listener = std::make_shared<engine::TouchListener>();
        listener->hitTestBounds = false;
        std::weak_ptr<bool> alive = alive_;
        listener->onBegan = [this, alive](const engine::Touch&) {
            // The listener outlives each popup, hence the test that one is really open.
            if (!alive.expired() && currentSkillDesc_ != 0) hideDesc();
            return false;
        };
        engine::Director::getInstance().getTouchDispatcher().addListener(descCatcher_, listener);
    }
    descCatcher_->setVisible(true);
}

// May be called at any time: row 0 means none is open, and a popup already removed is passed over.
void HeroSkillTab::hideDesc() {
    if (currentSkillDesc_ != 0)
        if (engine::NodePtr popup = window_.require("skill_container")
                                        ->getChildByName("desc_" + std::to_string(currentSkillDesc_)))
            popup->setVisible(false);
    currentSkillDesc_ = 0;
    if (descCatcher_) descCatcher_->setVisible(false);
}

// Ends in a notice when the player's VIP level does not allow buying, in an offer to open the VIP
// window when crystals are short, or in a question whether to buy.
void HeroSkillTab::buyPoint() {
    WindowManager& wm = window_.manager();
    const AppTables& tables = app().tables();
    if (!tables.vip->skillBuy(self_.vip)) {
        ToastWindow::open(wm, tr("SKILL_BUY_UNLOCK"));
        return;
    }
    // The price is that of the next purchase: after two purchases the third one's cost is looked
    // up.
    const auto price = static_cast<long long>(tables.refreshCost->buySkillCost(self_.buySkillTimes + 1));
    std::weak_ptr<bool> alive = alive_;
    if (self_.crystal < price) {
        // This answer does not touch the tab, so it captures only the window manager and needs no
        // alive_ check. A dialog closed without an answer counts as no.
        AlertWindow::open(wm, AlertType::YES_NO, {tr("ZUANSHI_ABSENCE")}, [&wm](std::optional<bool> yes) {
            if (yes.value_or(false)) wm.openWindow("vip", {{"windowState", true}});
        });
        return;
    }
    AlertWindow::open(wm, AlertType::YES_NO, {formatText(tr("SKILL_POINT_BUY"), price, self_.buySkillTimes)},
                      [this, alive](std::optional<bool> yes) {
                          if (alive.expired() || !yes.value_or(false)) return;
                          // The player is captured apart from the tab, so a confirmed purchase
                          // still goes out if the tab disappears while the batch is being sent;
                          // only the redraw depends on alive_.
                          SelfPlayer* self = &self_;
                          // Levels already bought go to the server first, so the points they used
                          // are accounted for before more are requested.
                          sendBatch([self, this, alive] {
                              self->buySkillPoint([this, alive] {
                                  if (!alive.expired()) updatePoints();
                              });
                          });
                      });
}

void HeroSkillTab::sendBatch(std::function<void()> then) {
    batch_.send(std::move(then));
}

// Redraws the counter and keeps the one-second clock running just while points are below the
// limit.
void HeroSkillTab::updatePoints() {
    const long long points = std::max(0LL, self_.getSkillPoint());
    const long long limit = self_.getSkillPointLimit();
    labelText(window_.contentView(), "skill_point", std::to_string(points) + "/" + std::to_string(limit));
    auto timeText = [this] {
        const long long left = std::max(0LL, self_.getNextSkillRecoverDuration());
        char text[32];
        // Minutes do not roll over into hours: 125 seconds read "( 02:05 )" and 3700 read "( 61:40
        // )".
        std::snprintf(text, sizeof text, "( %02lld:%02lld )", left / 60, left % 60);
        return std::string(text);
    };
    if (points >= limit) {
        labelText(window_.contentView(), "skill_time", tr("ALREADY_FULL"));
        window_.unschedule(POINT_TIMER);
        // Cleared together with the timer, so that spending a point from a full stock can start
        // the clock again.
        pointTimer_ = false;
        return;
    }
    labelText(window_.contentView(), "skill_time", timeText());
    // This runs after every level-up and on every tick, so the flag keeps a running timer from
    // being created again.
    if (pointTimer_) return;
    pointTimer_ = true;
    std::weak_ptr<bool> alive = alive_;
    window_.createScheduler(POINT_TIMER, 1.0f, [this, alive](BaseWindow&) {
        // Each tick repeats the whole update, which is how a recovered point appears and how the
        // clock stops itself at the limit.
        if (!alive.expired()) updatePoints();
    });
}

void HeroSkillTab::stopTimers() {
    window_.unschedule(POINT_TIMER);
    window_.unschedule(HOLD_TIMER);
    // Without this reset a later updatePoints() would take the clock for running and never restart
    // it.
    pointTimer_ = false;
}

}  // namespace ozu
