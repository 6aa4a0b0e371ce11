/*
 * Shows the event's hub: the attack progress, the award boxes that open along it, and the buttons
 * to the details and exchange windows. init fills in the fixed texts and asks for the new-year
 * record; onRecord then derives progress_, stage_ and claimed_ from it, lays the boxes and makes
 * the two buttons work. From there boxState decides how a box looks and what a touch on it does: a
 * closed box shows its awards while held, and a ready one is claimed on release. A claim asks for
 * the activity's state, then sends the request, and marks the box when awards come back.
 */
#include "app/activities/windows/new_year_monster_window.h"

#include <cmath>

#include "app/activities/models/new_year_rules.h"
#include "app/activities/pages/activity_normal.h"
#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/dialogs/award_window.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/activities_table.h"
#include "app/tables/app_tables.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr engine::Color4B HUB_DIM{0, 0, 0, 128};
constexpr const char* BOX_CLOSED = "windows/new_year/new_year_monster/box_close.png";
constexpr const char* BOX_OPEN = "windows/new_year/new_year_monster/box_open.png";
constexpr float PRESSED_SCALE = 0.8f;
// Order of the tip among the window's children, so that it draws above those with a lower one.
constexpr int TIP_Z = 20;

SelfPlayer* hubSelf() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

}  // namespace

// Leaves the battle and exchange buttons without handlers and the boxes hidden. onRecord completes
// them, so without a player or a record the window stays at its texts.
void NewYearMonsterWindow::init() {
    BaseWindow::init();
    activity_ = openParams();
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const int text = wire(fontType::TEXT);
    const int title = wire(fontType::WHITE_TITLE);
    setStringByType(*require<engine::Label>("time_title"), tr("ACTIVITY_TIME") + ":", title);
    setStringByType(*require<engine::Label>("time_text"), ActivityNormal::timeSpanText(activity_), text);
    setStringByType(*require<engine::Label>("content_title"), tr("ACTIVITY_CONTENT") + ":", title);
    const ActivitiesTable* activities = hasApp() ? app().tables().activities.get() : nullptr;
    const long long tableId = readWholeField(activity_, "table_id").value_or(0);
    setStringByType(*require<engine::Label>("desc"), activities ? activities->desc(tableId) : std::string(),
                    text);
    setStringByType(*require<engine::Label>("progress_title"), tr("ATTACK_PROGRESS"), title);
    setStringByType(*require<engine::Label>("exchange_text"), tr("REWARD_EXCHANGE"), text);
    setStringByType(*require<engine::Label>("battle_text"), tr("GO_TO_CAMPAIGN"), text);
    // Nothing of the record shows until it has come.
    require<engine::LoadingBar>("progress_bar")->setPercent(0);
    require<engine::Label>("progress_text")->setString("");
    for (int box = 1; box <= new_year::BOXES; ++box) require("box_" + std::to_string(box))->setVisible(false);

    SelfPlayer* self = hubSelf();
    if (!self) return;
    std::weak_ptr<bool> alive = alive_;
    self->getNewYearMonsterInfo([this, alive, self] {
        if (alive.expired()) return;
        // A copy of the player's record. Later loads, such as the one behind the battle button, do
        // not change what the hub already shows.
        record_ = self->newYearMonsterInfos_;
        onRecord();
    });
}

void NewYearMonsterWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithTouchEvent(HUB_DIM, [this] { manager().closeWindow(this); });
}

// The order matters: progress_ and claimed_ must be set before layBoxes, because it picks pictures
// and effects through boxState, which reads both.
void NewYearMonsterWindow::onRecord() {
    const long long hp = new_year::bossField(record_, "current_hp", 0);
    progress_ = new_year::progressPercent(hp, new_year::bossField(record_, "total_hp", 0));
    // A record without a day count is treated as the first day.
    stage_ = new_year::hubStage(new_year::selfField(record_, "day_count", 1), hp);
    require<engine::LoadingBar>("progress_bar")->setPercent(static_cast<float>(progress_));
    setStringByType(*require<engine::Label>("progress_text"), std::to_string(progress_) + "%",
                    wire(fontType::TEXT));
    if (auto bg = nodeAs<engine::Sprite>("bg")) bg->setTexture(stage_ == 1 ? BG_FIRST : BG_SECOND);
    // Boxes are numbered from 1 and the stored entries from 0: box 3 reads entry 2. The value 1
    // means claimed.
    for (int box = 1; box <= new_year::BOXES; ++box)
        claimed_[box - 1] = new_year::selfEntry(record_, "box_award", static_cast<std::size_t>(box - 1)) == 1;
    layBoxes();

    onRelease(require("battle_btn"), [this] {
        manager().hooks().playButtonSound();
        SelfPlayer* self = hubSelf();
        if (!self) return;
        std::weak_ptr<bool> alive = alive_;
        // Loads the record once more before opening, so the details window gets the figures of
        // this moment and not the copy in record_.
        self->getNewYearMonsterInfo([this, alive, self] {
            if (!alive.expired()) manager().openWindow("new_year_details", self->newYearMonsterInfos_);
        });
    });
    onRelease(require("exchange_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("new_year_exchange");
    });
}

// Before the record comes progress_ is -1, and every box counts as closed. The claimed test must
// precede the progress test, since a claimed box has normally been reached too and would otherwise
// show as ready again.
int NewYearMonsterWindow::boxState(int box) const {
    if (box < 1 || box > new_year::BOXES || progress_ < 0) return 0;
    if (claimed_[box - 1]) return 2;
    return new_year::boxReached(progress_, box) ? 1 : 0;
}

// Runs when the record arrives. A later claim changes its own box directly and does not come back
// here.
void NewYearMonsterWindow::layBoxes() {
    for (int box = 1; box <= new_year::BOXES; ++box) {
        engine::NodePtr node = require("box_" + std::to_string(box));
        node->setVisible(true);
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node))
            sprite->setTexture(boxState(box) == 2 ? BOX_OPEN : BOX_CLOSED);
        engine::NodePtr holder = node->getChildByName("effect_" + std::to_string(box));
        // The glow is looked up by name under the box's holder, so running this again does not
        // stack a second one.
        if (holder && boxState(box) == 1 && !holder->getChildByName("glow")) {
            // One effect per box, made when it is first ready.
            const std::string stem = BOX_EFFECT;
            engine::SkeletonNodePtr glow =
                hasApp() ? app().assets().loadSkeletonAnimation(stem + ".json", stem + ".atlas", 1)
                         : engine::SkeletonNode::create(stem + ".json");
            if (glow) {
                glow->setName("glow");
                // Loops while the box waits to be claimed. The touch handler replaces it with a
                // single run of the other animation.
                glow->setAnimation(0, "texiao01", true);
                holder->addChild(glow);
            }
        }
        // Installed for boxes in any state, as the listener looks up the state when it is touched.
        installBoxTouch(box);
    }
}

// Pairs the box's item ids with their amounts by position. Items {5, 7} with amounts {10} give 10
// of item 5 and 0 of item 7. Without a table, or without items for the box, the result is an empty
// array.
nlohmann::json NewYearMonsterWindow::boxAwards(int box) const {
    nlohmann::json awards = nlohmann::json::array();
    const NewYearMonsterTable* table = hasApp() ? app().tables().newYearMonster.get() : nullptr;
    if (!table) return awards;
    const auto items = table->getItems_().find(box);
    const auto nums = table->getItemNum_().find(box);
    if (items == table->getItems_().end()) return awards;
    for (std::size_t k = 0; k < items->second.size(); ++k) {
        const double num =
            nums != table->getItemNum_().end() && k < nums->second.size() ? nums->second[k] : 0;
        awards.push_back({{"table_id", std::llround(items->second[k])}, {"item_num", std::llround(num)}});
    }
    return awards;
}

void NewYearMonsterWindow::installBoxTouch(int box) {
    engine::NodePtr node = require("box_" + std::to_string(box));
    // A second listener on the same box would send two claims for one tap, so the flag allows one
    // for each box.
    if (touchInstalled_[box - 1]) return;
    touchInstalled_[box - 1] = true;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The callbacks hold the node weakly, so the listener does not keep a box alive and the
    // handlers can tell when it has gone.
    std::weak_ptr<engine::Node> weak = node;
    listener->onBegan = [this, weak, box](const engine::Touch&) {
        engine::NodePtr b = weak.lock();
        // A hidden or claimed box turns the touch down, so it neither shrinks nor shows a tip.
        if (!b || !b->isVisible() || boxState(box) == 2) return false;
        if (boxState(box) == 1)
            b->setScale(PRESSED_SCALE);
        else
            showTip(box);
        return true;
    };
    // Undoes both things a touch may have started, the tip and the smaller scale. Undoing the one
    // that did not happen has no effect.
    listener->onCancelled = [this, weak](const engine::Touch&) {
        removeTip();
        if (engine::NodePtr b = weak.lock()) b->setScale(1);
    };
    listener->onEnded = [this, weak, box](const engine::Touch&) {
        engine::NodePtr b = weak.lock();
        if (b) b->setScale(1);
        // The state is read again on release. For a box that is not ready, letting go just takes
        // away the tip.
        if (boxState(box) != 1) {
            removeTip();
            return;
        }
        engine::NodePtr holder = b ? b->getChildByName("effect_" + std::to_string(box)) : nullptr;
        if (auto glow = std::dynamic_pointer_cast<engine::SkeletonNode>(
                holder ? holder->getChildByName("glow") : nullptr))
            glow->setAnimation(0, "texiao02", false);
        manager().hooks().playButtonSound();
        claim(box);
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

// Clears an earlier tip first, so there is at most one child named "tips" for removeTip to find.
void NewYearMonsterWindow::showTip(int box) {
    removeTip();
    engine::NodePtr node = require("box_" + std::to_string(box));
    auto tip =
        MissionAwardTipWindow::create({{"awards", boxAwards(box)}, {"isMission", true}, {"maxWidth", 320}});
    tip->setName("tips");
    // Above the box.
    tip->setAnchorPoint({0.5f, 0});
    const engine::Size size = node->getContentSize();
    // The box and the tip have different parents, so the point goes through world space. For a box
    // of 80 by 60 it is (40, 60), the middle of the top edge, and the anchor at the tip's bottom
    // centre makes it stand there.
    tip->setPosition(convertToNodeSpace(node->convertToWorldSpace({size.width / 2, size.height})));
    addChild(tip, TIP_Z);
}

void NewYearMonsterWindow::removeTip() {
    if (engine::NodePtr tip = getChildByName("tips")) tip->removeFromParent();
}

// Works in two steps, the activity's state and then the award request. claimed_ changes only after
// awards have come, so a failure at either step leaves the box in state 1.
void NewYearMonsterWindow::claim(int box) {
    auto* activities = modelAccess<ActivityAccess>(ModelType::ACTIVITIES);
    if (!activities) return;
    std::weak_ptr<bool> alive = alive_;
    activities->loadSingleActivity(
        {{"activity_id", wire(Activities::NewYearMonster)}},
        [this, alive, box](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // An answer without is_open reads as 0 and is handled like a finished event.
            if (answer.value("is_open", 0) != 1) {
                ToastWindow::open(manager(), manager().hooks().translate("ACTIVITY_FINISHED"));
                manager().closeWindow(this);
                return;
            }
            app().backend().request(
                mid::NEW_YEAR_MONSTER_AWARD, {{"id", box}},
                [this, alive, box](error e, const nlohmann::json& a, const nlohmann::json&) {
                    // Tested anew, as the window can be closed while the award request is under
                    // way.
                    if (alive.expired() || !succeeded(e, a) || !a.contains("awards")) return;
                    if (SelfPlayer* self = hubSelf()) self->handleRewards(a["awards"]);
                    // From here boxState gives 2 and further touches are turned down. The picture
                    // and the effect are changed by hand below, because layBoxes does not run
                    // again.
                    claimed_[box - 1] = true;
                    engine::NodePtr node = require("box_" + std::to_string(box));
                    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node))
                        sprite->setTexture(BOX_OPEN);
                    if (engine::NodePtr holder = node->getChildByName("effect_" + std::to_string(box)))
                        holder->removeAllChildren();
                });
        });
}

}  // namespace ozu
