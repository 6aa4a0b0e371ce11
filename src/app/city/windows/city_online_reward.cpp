// The online reward of the city map: the horn, its count-down plate, the tip once the time is up,
// and the claim that sets off the siege show.
#include <cstdio>

#include "app/app_context.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/sounds.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

constexpr engine::Vec2 REWARD_LABA_POS{1700, 500};
constexpr engine::Vec2 REWARD_PLATE_POS{1700, 510};
constexpr int REWARD_LABA_Z = 850;
constexpr int REWARD_PLATE_Z = 900;
// Half the width of the horn's touch box, in the horn's own space. The box runs from -60 to 60
// across and from -20 to 120 upwards, so most of it lies above the horn's origin.
constexpr float LABA_TOUCH_HALF = 60;
constexpr engine::Vec2 REWARD_BOX_POS{1400, 650};
constexpr int REWARD_BOX_Z = 1000;
constexpr float REWARD_BOX_TOUCH = 60;

// Pads to two digits but never cuts: 5 gives "05" and 125 gives "125". The buffer has room for any
// 64-bit number with its sign.
std::string rewardTwoDigits(long long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", n);
    return text;
}

}  // namespace

void MainBuildingWindow::initLaba() {
    laba_ = engine::SkeletonNode::create("skeletons/online_reward/fx_changjing_laba.json",
                                         "skeletons/online_reward/fx_changjing_laba.atlas", 1);
    laba_->setName("laba");
    laba_->setPosition(REWARD_LABA_POS);
    laba_->setAnimation(0, "idle", true);
    myMap_->addChild(laba_, REWARD_LABA_Z);
    engine::NodePtr plate = require("online_reward_btn");
    plate->setPosition(REWARD_PLATE_POS);
    plate->setVisible(true);
    plate->setLocalZOrder(REWARD_PLATE_Z);
    online_reward_can_click = false;
}

// Loads the reward's state and sets the count-down from it. A granted claim comes back here for
// the next reward, so this must stay callable while the timer runs.
void MainBuildingWindow::initOnlineReward() {
    is_attack_start = 0;
    if (!hasApp()) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(mid::GET_ONLINE_GIFT_INFO, nlohmann::json::object(),
                            [this, self](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                // The callback holds a bare this, so the weak pointer has to be
                                // tested before any member is touched: the answer may come after
                                // the window is gone.
                                if (self.expired() || !succeeded(err, answer)) return;
                                const auto need = readWholeField(answer, "need_time");
                                if (!need) return;
                                need_time = *need;
                                // Both times come from the server, so the device's clock plays no
                                // part. With need_time 300, start_time 1000 and server_time 1120,
                                // 120 seconds are spent and the plate starts at "03:00".
                                const long long spent = readWholeField(answer, "server_time").value_or(0) -
                                                        readWholeField(answer, "start_time").value_or(0);
                                showOnlineRewardTime(readWholeField(answer, "count").value_or(0), need_time,
                                                     spent);
                            });
}

// Despite its name, leftTime is the time already spent; the remainder is worked out here.
void MainBuildingWindow::showOnlineRewardTime(long long count, long long needTime, long long leftTime) {
    online_reward_count = count;
    online_reward_left_time = needTime - leftTime;
    // A needed time of -1 means there is nothing to wait for or claim: plate and text go, the
    // timer ends and the horn stops accepting claims.
    if (needTime == -1) {
        require("online_reward_btn")->setVisible(false);
        require("online_reward_txt")->setVisible(false);
        stopOnlineRewardTimer();
        online_reward_can_click = false;
        return;
    }
    require("online_reward_txt")->setVisible(true);
    updateOnlineRewardTimeTxt();
    // A running timer is kept, since the new remainder is already stored. A second one would count
    // two seconds off for each one that passes.
    if (onlineRewardTimer_ >= 0) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    onlineRewardTimer_ = engine::Director::getInstance().getScheduler().scheduleGlobal(
        [this, self](float) {
            if (!self.expired()) updateOnlineRewardTime();
        },
        1);
}

// A negative handle stands for no timer, so a repeated call does nothing.
void MainBuildingWindow::stopOnlineRewardTimer() {
    if (onlineRewardTimer_ < 0) return;
    engine::Director::getInstance().getScheduler().unscheduleGlobal(onlineRewardTimer_);
    onlineRewardTimer_ = -1;
}

// Counts ticks of the one-second timer instead of reading a clock. Once the time is up the value
// goes on falling below zero, which the text shows as "00:00".
void MainBuildingWindow::updateOnlineRewardTime() {
    --online_reward_left_time;
    updateOnlineRewardTimeTxt();
}

void MainBuildingWindow::updateOnlineRewardTimeTxt() {
    auto text = require<engine::Label>("online_reward_txt");
    // Zero still belongs to the wait: 65 shows "01:05", 0 shows "00:00", and the claim opens on
    // the next tick, at -1.
    if (online_reward_left_time >= 0) {
        require("online_reward_btn")->setVisible(true);
        setStringByType(*text,
                        rewardTwoDigits(online_reward_left_time / 60) + ":" +
                            rewardTwoDigits(online_reward_left_time % 60),
                        wire(fontType::TEXT));
        // Closes the claim again when a fresh count-down follows a claimed reward.
        online_reward_can_click = false;
        return;
    }
    setStringByType(*text, "00:00", wire(fontType::TEXT));
    // The flag lets the tip be built once per expired count-down. Without it each later tick would
    // replace the bubble and restart its bobbing.
    if (!online_reward_can_click) {
        online_reward_can_click = true;
        addLabaTips();
    }
}

void MainBuildingWindow::addLabaTips() {
    if (!laba_) return;
    // Drops an earlier bubble first, so the horn carries one at most.
    delLabaTips();
    auto bubble = engine::Sprite::create("images/picture_text/go/ui_labadi.png");
    bubble->setName("laba_tips");
    auto words = engine::Sprite::create("images/picture_text/go/ui_laba.png");
    const engine::Size size = bubble->getContentSize();
    words->setPosition({size.width / 2, size.height / 2 + 10});
    bubble->addChild(words);
    bubble->setPosition({0, 100});
    bubble->setScale(0.8f);
    laba_->addChild(bubble);
    bubble->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(1, {0, -10}), engine::MoveBy::create(1, {0, 10})})));
    // The listener is made once and outlives the bubble. Taps made while nothing is claimable
    // still arrive and are turned away in onlineRewardBtnCheck.
    if (labaListener_) return;
    // The horn hears a tap but lets the map below have the same touch for its drag.
    labaListener_ = std::make_shared<engine::TouchListener>();
    labaListener_->swallowTouches = false;
    labaListener_->hitTestBounds = false;
    auto onHorn = [this](engine::Vec2 world) {
        if (!laba_ || !laba_->isVisible()) return false;
        const engine::Vec2 local = laba_->convertToNodeSpace(world);
        return local.x > -LABA_TOUCH_HALF && local.x < LABA_TOUCH_HALF && local.y > -20 &&
               local.y < 2 * LABA_TOUCH_HALF;
    };
    labaListener_->onBegan = [onHorn](const engine::Touch& t) { return onHorn(t.location); };
    // The touch must both begin and end on the horn, so a map drag that starts there and leaves it
    // claims nothing.
    labaListener_->onEnded = [this, onHorn](const engine::Touch& t) {
        if (onHorn(t.location)) onlineRewardBtnCheck();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(laba_, labaListener_);
}

void MainBuildingWindow::delLabaTips() {
    if (!laba_) return;
    if (engine::NodePtr tips = laba_->getChildByName("laba_tips")) tips->removeFromParent();
}

void MainBuildingWindow::addOnlineRewardBtn() {
    // The box is found by its name, so a second call replaces it instead of stacking another on
    // top.
    if (engine::NodePtr old = myMap_->getChildByName("reward_box")) old->removeFromParent();
    auto box = engine::SkeletonNode::create("skeletons/online_reward/cjdonghua2.json",
                                            "skeletons/online_reward/cjdonghua2.atlas", 1);
    box->setName("reward_box");
    box->setPosition(REWARD_BOX_POS);
    box->setAnimation(0, "texiao02", true);
    myMap_->addChild(box, REWARD_BOX_Z);
    auto area = engine::Node::create();
    area->setName("box_area");
    area->setContentSize({REWARD_BOX_TOUCH, REWARD_BOX_TOUCH});
    area->setPosition({-REWARD_BOX_TOUCH / 2, -REWARD_BOX_TOUCH / 2});
    box->addChild(area);
    std::weak_ptr<engine::Node> self = shared_from_this();
    onRelease(area, [this, self] {
        if (!self.expired()) onlineRewardBoxClick();
    });
    playMusic("home_bg_music");
    if (laba_) laba_->setAnimation(0, "idle", true);
}

void MainBuildingWindow::onlineRewardBtnCheck() {
    if (!online_reward_can_click || is_attack_start != 0) return;
    playMusic("gongcheng_music");
    // Remembers that the siege music is on. Whichever comes first, the end of the radar strike or
    // remove_online_reward_layer, brings the home music back and clears this.
    isGongChengMusic = true;
    attack_start();
    onlineRewardBoxClick();
}

// Sends the claim, both for the horn and for the reward box. The items are added to the player
// before the award window opens.
void MainBuildingWindow::onlineRewardBoxClick() {
    is_attack_start = 0;
    if (!hasApp()) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(
        mid::GET_ONLINE_GIFT_AWARD, nlohmann::json::object(),
        [this, self](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // A refused claim changes nothing: the reward stays claimable.
            if (self.expired() || !succeeded(err, answer)) return;
            if (const auto it = answer.find("awards"); it != answer.end() && it->is_array()) {
                for (const auto& award : *it) {
                    const auto id = readWholeField(award, "table_id");
                    // An entry without a positive table_id adds nothing to the player, and a
                    // missing item_num counts as 0. The award window still gets the whole list as
                    // it came.
                    if (!id || *id <= 0 || !selfPlayer_) continue;
                    selfPlayer_->addItem(
                        {{"itemID", *id}, {"itemNum", readWholeField(award, "item_num").value_or(0)}});
                }
                manager().openWindow("award", {{"reward", *it}});
            }
            // Runs even when the answer carried no awards, because the count-down shown belongs to
            // the reward just claimed.
            initOnlineReward();
        });
}

}  // namespace ozu
