// The forced guide's steps that take place on the city map: stories with the city hidden, the
// hand on a building with the map brought under it, and the tower's repair and first shots.
#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/city/windows/main_building_npc_window.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/guide_version_b.h"
#include "app/helpers/guide_functions.h"
#include "app/tables/app_tables.h"
#include "app/tables/sound_table.h"
#include "app/ui/city_host.h"
#include "app/ui/stage_size.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/nodes/skeleton_node.h"

namespace ozu {
namespace {

constexpr const char* CITY_HUD[] = {"main_top_left", "chat_out_window", "main_top_right", "main_bottom_main"};
// This position and the next serve as fallbacks for centringMapPosition, taken when the tower's
// button or the map cannot be measured.
constexpr engine::Vec2 TOWER_FIX_MAP_POS{-250, 500};
constexpr engine::Vec2 TOWER_ATTACK_MAP_POS{-500, 560};
constexpr float CITY_GUIDE_MOVE = 0.5f;
constexpr long long TOWER_VICTIMS[] = {8, 14, 16};

// What the guide window is asked to point at. The point is in the window's own coordinates, and
// handMapPosition may shift it when the map cannot bring the building all the way.
struct CityHand {
    engine::Vec2 point;
    engine::Size size;
    bool tip;
    // The building the hole must lie on; 0 for a plain point.
    int building = 0;
};
constexpr CityHand SUMMON_HAND{{440, 410}, {220, 220}, true, static_cast<int>(BuildingType::SUMMON)};
constexpr CityHand CAMPAIGN_HAND{{320, 400}, {220, 220}, true, static_cast<int>(BuildingType::CAMPAIGN)};
constexpr CityHand TOWER_HAND{{530, 270}, {100, 180}, true, static_cast<int>(BuildingType::TOWER)};

CityHand withoutTip(CityHand hand) {
    hand.tip = false;
    return hand;
}

// A hand without its tip is passed on as tipType true; with the tip, the option keeps its default.
void cityHand(const CityHand& hand) {
    GuideWindowOptions options;
    options.point = hand.point;
    options.size = hand.size;
    options.hand = GuideHand::LEFT;
    if (!hand.tip) options.tipType = true;
    showGuideWnd(nullptr, options);
}

bool cityStep(GuideVersionB step) {
    return nowGuideEqualTo(wire(step));
}

}  // namespace

// Hides or restores everything around the map in one go. A bar whose window is not open is
// skipped.
void MainBuildingWindow::showOtherWindown(bool shown) {
    for (const char* name : CITY_HUD)
        if (WindowPtr w = manager().getWindow(name)) w->setVisible(shown);
    if (activityButtons_) activityButtons_->setShown(shown);
    // A day whose online rewards are all taken keeps the plate away.
    if (need_time == -1) require("online_reward_btn")->setVisible(false);
}

// Puts the map where the guide step had asked for it, if handAt had to settle on another place.
// The stored position is used up, so a second call does nothing.
void MainBuildingWindow::takeGuideRestPos() {
    if (guideRestPos_ && mapSize_) mapSize_->setPosition(*guideRestPos_);
    guideRestPos_.reset();
}

// The map jumps rather than slides, so the follow-up can run at once and find it in place. Less
// than 5 units off on both axes counts as already there: an offset of (3, 4) is left alone, (3, 5)
// is not. The follow-up runs even without a map.
void MainBuildingWindow::moveToDefaultWithMarkIfNessary(engine::Vec2 target,
                                                        const std::function<void()>& then) {
    if (mapSize_) {
        const engine::Vec2 at = mapSize_->getPosition();
        if (!(std::fabs(at.x - target.x) < 5 && std::fabs(at.y - target.y) < 5))
            mapSize_->setPosition(target);
    }
    if (then) then();
}

// Returns the map position to use and rewrites screenPoint in place, so the caller must draw the
// hand from the changed point. It only measures; moving the map is left to the caller.
engine::Vec2 MainBuildingWindow::handMapPosition(engine::Vec2 mapAt, engine::Vec2& screenPoint,
                                                 int building) const {
    // Only touches inside the hole pass: the map goes where the building lies under the hole's
    // point, as far as the map's edges allow; the hole follows the building the rest of the way.
    // With the map's design layout that is the given position itself.
    engine::NodePtr button =
        building && myMap_ ? myMap_->getChildByName("build_" + std::to_string(building)) : nullptr;
    // With nothing to measure, the given position is returned and the hole stays where it was.
    if (!button || !mapSize_ || !button->getParent()) return mapAt;
    const engine::Vec2 want = convertToWorldSpace(screenPoint);
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    const engine::Vec2 now = mapSize_->getPosition();
    const float scale = mapSize_->getParent() ? mapSize_->getParent()->getScale() : 1;
    // World distances are divided by the parent's scale because the map's position counts in the
    // parent's units: with a scale of 2 and the building 100 to the left of the hole, the map has
    // to move 50 to the right.
    const engine::Vec2 free{now.x + (want.x - at.x) / scale, now.y + (want.y - at.y) / scale};
    const engine::Size size = mapSize_->getContentSize();
    // Half of what the map has over the stage is its reach each way: a map 400 wider may move from
    // -200 to 200. The floor of 0 keeps a smaller map still and keeps the clamp's lower bound from
    // passing its upper one.
    const float dx = std::max(0.0f, (size.width * mapSize_->getScale() - STAGE_WIDTH) / 2);
    const float dy = std::max(0.0f, (size.height * mapSize_->getScale() - STAGE_HEIGHT) / 2);
    const engine::Vec2 kept{std::clamp(free.x, -dx, dx), std::clamp(free.y, -dy, dy)};
    // The hole takes up what the clamp cut off. With scale 1, free.x at -700 and an edge of -500,
    // the building stops 200 to the right of the hole, and the point moves right by -(-700 + 500)
    // = 200.
    screenPoint = {screenPoint.x - (free.x - kept.x) * scale, screenPoint.y - (free.y - kept.y) * scale};
    return kept;
}

// Finds where the map must stand so that the building is in mid-stage once the map has the given
// scale. The scale may differ from the present one, so this can be worked out before a zoom
// begins. A map scale of 0 or less would break the division below and gives the fallback.
engine::Vec2 MainBuildingWindow::centringMapPosition(int building, float scale, engine::Vec2 fallback) const {
    engine::NodePtr button = myMap_ ? myMap_->getChildByName("build_" + std::to_string(building)) : nullptr;
    if (!button || !mapSize_ || !button->getParent() || mapSize_->getScale() <= 0) return fallback;
    const float parentScale = mapSize_->getParent() ? mapSize_->getParent()->getScale() : 1;
    const engine::Vec2 now = mapSize_->getPosition();
    // The map grows around its own position, so this is the one point that a zoom leaves in place.
    const engine::Vec2 anchor = mapSize_->getParent() ? mapSize_->getParent()->convertToWorldSpace(now) : now;
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    const float grow = scale / mapSize_->getScale();
    const engine::Vec2 middle = convertToWorldSpace({STAGE_WIDTH / 2, STAGE_HEIGHT / 2});
    // The building's distance from the anchor is stretched first, then the rest is made up by
    // moving. With the anchor at 300, the building at 400, the middle at 320, a growth of 2 and a
    // parent scale of 1, the building would land at 500, so the map moves by 320 - 300 - 200 =
    // -180.
    const engine::Vec2 free{now.x + (middle.x - anchor.x - (at.x - anchor.x) * grow) / parentScale,
                            now.y + (middle.y - anchor.y - (at.y - anchor.y) * grow) / parentScale};
    const engine::Size size = mapSize_->getContentSize();
    // The edges are taken at the scale to come, not the present one; a larger scale gives the map
    // more room to move.
    const float dx = std::max(0.0f, (size.width * scale - STAGE_WIDTH) / 2);
    const float dy = std::max(0.0f, (size.height * scale - STAGE_HEIGHT) / 2);
    return {std::clamp(free.x, -dx, dx), std::clamp(free.y, -dy, dy)};
}

// Places the city's part of the current guide step. It can be called again at any time: with no
// player, or with the campaign map or a story open, it leaves everything alone.
void MainBuildingWindow::checkGuide() {
    if (!selfPlayer_ || manager().isWindowOpen("campaign_map")) return;
    // A step whose story is already playing is not placed twice.
    if (manager().isWindowOpen("story")) return;
    // The callbacks below can run after this window has gone, so each tests this before it touches
    // a member.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The city hidden for a story; shown again, then the follow-up, when it closes.
    auto story = [this, alive](long long id, std::function<void()> then) {
        showOtherWindown(false);
        manager().openWindow("story", {{"story_id", id}}, {}, [this, alive, then = std::move(then)] {
            if (alive.expired()) return;
            showOtherWindown(true);
            if (then) then();
        });
    };
    // Returns the work instead of doing it, so the map and the building are measured when the hand
    // is due, which for some steps is after a story has closed.
    auto handAt = [this, alive](engine::Vec2 mapAt, CityHand hand) {
        return [this, alive, mapAt, hand] {
            if (alive.expired()) return;
            CityHand placed = hand;
            const engine::Vec2 target = handMapPosition(mapAt, placed.point, hand.building);
            // Only a real departure from the wanted position is remembered for takeGuideRestPos; a
            // near hit also clears what an earlier step had left there.
            if (std::fabs(target.x - mapAt.x) < 5 && std::fabs(target.y - mapAt.y) < 5)
                guideRestPos_.reset();
            else
                guideRestPos_ = mapAt;
            moveToDefaultWithMarkIfNessary(target, [placed] { cityHand(placed); });
        };
    };
    auto summonHero = [this, alive] {
        if (!alive.expired()) manager().openWindow("summon_hero", {{"heros", {{"table_id", FIRST_HERO_ID}}}});
    };
    StoryData& progress = selfPlayer_->storyData();

    // One branch at most runs in a call, and a step that has none here changes nothing in the
    // city.
    if (cityStep(GuideVersionB::FIRST_BATTLE_END)) {
        story(1201, [this, alive] {
            // The name window opens only after this load succeeds; on an error the step stays as
            // it is.
            selfPlayer_->loadEditPlayerName([this, alive](error err) {
                if (!alive.expired() && err == error::OK) manager().openWindow("edit_player_name");
            });
        });
    } else if (cityStep(GuideVersionB::EDIT_NAME_END)) {
        // Moved on first: a restart during the story resumes at the next step, which plays it again.
        progress.setNextGuideID();
        story(1205, summonHero);
    } else if (cityStep(GuideVersionB::GET_MASTER)) {
        story(1205, summonHero);
    } else if (cityStep(GuideVersionB::SUMMON_FIND)) {
        // The hole is first sent far away, tiny and without a tip, before the story opens; the
        // real hand follows when the story closes.
        cityHand({{-1000, -1000}, {20, 10}, false});
        story(1204, handAt(SUMMON_VIEW_POS, SUMMON_HAND));
    } else if (cityStep(GuideVersionB::NORMAL_SUMMON_END)) {
        handAt(SUMMON_VIEW_POS, SUMMON_HAND)();
    } else if (cityStep(GuideVersionB::HIGH_SUMMON_END) || cityStep(GuideVersionB::GO_SIX_CAMPAIGN)) {
        handAt(DEFAULT_POS, CAMPAIGN_HAND)();
    } else if (cityStep(GuideVersionB::SECOND_CAMPAIGN)) {
        handAt(DEFAULT_POS, withoutTip(CAMPAIGN_HAND))();
    } else if (cityStep(GuideVersionB::LEVEL_UP_2)) {
        progress.setNextGuideID();
        // Nothing to show for this step, so the next one is placed straight away. The step must
        // have moved on above, or this call would repeat without end.
        checkGuide();
    } else if (cityStep(GuideVersionB::OPEN_TOWER)) {
        story(1207, handAt(DEFAULT_POS, TOWER_HAND));
    } else if (cityStep(GuideVersionB::CLICK_TOWER_FIX_2)) {
        handAt(DEFAULT_POS, withoutTip(TOWER_HAND))();
    } else if (cityStep(GuideVersionB::TOWER_FIX_END)) {
        showOtherWindown(false);
        fixTowerEffect();
    } else if (cityStep(GuideVersionB::TOWER_ATTACK)) {
        towerAttack();
    } else if (cityStep(GuideVersionB::GO_FIVE_CAMPAIGN)) {
        story(1209, handAt(DEFAULT_POS, CAMPAIGN_HAND));
    }
}

// Zooms in on the tower, plays the repair clip once and then moves the guide on. The bars are
// hidden by the caller.
void MainBuildingWindow::fixTowerEffect() {
    const int64_t towerId = wire(BuildingType::TOWER);
    // This comes before the lookup, so the effect is attached to the button the map holds after
    // the call.
    initBuildingBtn(towerId, false);
    engine::NodePtr tower = myMap_ ? myMap_->getChildByName("build_" + std::to_string(towerId)) : nullptr;
    if (mapSize_) {
        // The tower in the middle of the screen, wherever the map's layout puts it.
        mapSize_->runAction(
            engine::MoveTo::create(CITY_GUIDE_MOVE, centringMapPosition(towerId, 2, TOWER_FIX_MAP_POS)));
        // Move and zoom run side by side for the same time. The target was worked out above for
        // scale 2, while the map still had its old scale.
        mapSize_->runAction(engine::ScaleTo::create(CITY_GUIDE_MOVE, 2));
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The step has to advance before checkGuide, which would otherwise start this repair again.
    auto done = [this, alive] {
        if (alive.expired() || !selfPlayer_) return;
        selfPlayer_->storyData().setNextGuideID();
        checkGuide();
    };
    // Without a tower there is no clip to wait for, so the guide goes on at once.
    if (!tower) {
        done();
        return;
    }
    auto effect = engine::SkeletonNode::create("skeletons/common/fx_ui_jianzao.json",
                                               "skeletons/common/fx_ui_jianzao.atlas", 1);
    // The name is how towerAttack finds this effect on the tower later; the effect is not removed
    // here when its clip ends.
    effect->setName("fix_tower_effect");
    effect->setPosition({-2, -5});
    tower->addChild(effect, 10);
    // A clip that cannot play still moves the guide on, on the next frame.
    if (!effect->setAnimation(0, "texiao01", false)) {
        performWithDelay(done, 0);
        return;
    }
    // The follow-up waits for the next frame so that it does not run inside the skeleton's own
    // callback.
    effect->setCompleteListener([this, done](int, const std::string&, int) { performWithDelay(done, 0); });
}

// A timed scene: the map slides to the tower in the first half second, the victims fall after 1
// second, and after 3 seconds everything is put back and the closing story opens.
void MainBuildingWindow::towerAttack() {
    const int64_t towerId = wire(BuildingType::TOWER);
    engine::NodePtr tower = myMap_ ? myMap_->getChildByName("build_" + std::to_string(towerId)) : nullptr;
    // The scale is kept as it is, so the growth in centringMapPosition is 1 and only the position
    // changes.
    if (mapSize_)
        mapSize_->runAction(engine::MoveTo::create(
            CITY_GUIDE_MOVE, centringMapPosition(towerId, mapSize_->getScale(), TOWER_ATTACK_MAP_POS)));
    if (tower) {
        auto shots = engine::SkeletonNode::create("skeletons/online_reward/fx_changjing_talou.json",
                                                  "skeletons/online_reward/fx_changjing_talou.atlas", 1);
        shots->setName("tower_effect");
        shots->setPosition({0, 30});
        // The clip loops, so it lasts until the last delay below removes it by name.
        shots->setAnimation(0, "texiao01", true);
        tower->addChild(shots, 10);
    }
    if (hasApp() && app().tables().sound) {
        const std::string& file = app().tables().sound->getSound("zhuchangjing_jianta");
        // The sound loops too; its handle is kept so that the last delay can stop it.
        if (!file.empty()) guideTowerSound_ = engine::audio().playEffect(file, true);
    }
    // The tower's shots kill the zombies in its reach.
    performWithDelay(
        [this] {
            if (!buildingNpc_) return;
            for (long long id : TOWER_VICTIMS) buildingNpc_->npcDead(id);
        },
        1);
    // The delay belongs to the window: it lapses with it.
    performWithDelay(
        [this, tower] {
            if (buildingNpc_) buildingNpc_->showNPC();
            if (tower) {
                if (auto shots = tower->getChildByName("tower_effect")) shots->removeFromParent();
                if (auto fix = tower->getChildByName("fix_tower_effect")) fix->setVisible(false);
            }
            // A handle below 0 means no sound is playing, and resetting it keeps a later pass from
            // stopping the same handle twice.
            if (guideTowerSound_ >= 0) engine::audio().stopEffect(guideTowerSound_);
            guideTowerSound_ = -1;
            if (mapSize_) {
                // Takes back both the slide to the tower and the zoom to 2 that fixTowerEffect
                // left.
                mapSize_->runAction(engine::MoveTo::create(CITY_GUIDE_MOVE, DEFAULT_POS));
                mapSize_->runAction(engine::ScaleTo::create(CITY_GUIDE_MOVE, 1));
            }
            showOtherWindown(false);
            std::weak_ptr<engine::Node> alive = shared_from_this();
            manager().openWindow("story", {{"story_id", 1208}}, {}, [this, alive] {
                if (alive.expired() || !selfPlayer_) return;
                showOtherWindown(true);
                selfPlayer_->storyData().setNextGuideID();
                // From here the guide continues on the bottom bar, not on the map. If that window
                // is not open or is of another type, nothing more happens.
                if (auto bottom =
                        std::dynamic_pointer_cast<BottomBarHost>(manager().getWindow("main_bottom_main")))
                    bottom->checkGuide();
            });
        },
        3);
}

}  // namespace ozu
