#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/city/windows/city_activity_buttons.h"
#include "app/city/windows/city_new_func_tip.h"
#include "app/core/enums/shop_type.h"
#include "app/model/model_access.h"
#include "app/model/self_player.h"
#include "app/ui/base_window.h"
#include "app/ui/city_host.h"
#include "app/ui/widgets/irregular_button.h"
#include "engine/nodes/skeleton_node.h"
#include "framework/map_touch.h"

namespace ozu {

class MainBuildingNpcWindow;

// "main_building_main": the city map, the hub screen. A map larger than the screen holds the
// buildings (irregular buttons from the building table), their name plates, the walls that open
// in three stages as buildings open, and the campaign title; one finger drags it with a glide,
// two zoom it.
class MainBuildingWindow : public BaseWindow, public CityHost, public OpenBuildingsHost {
public:
    static constexpr std::array<std::string_view, 19> REQUIRED_NODES{
        "map_size", "map_2",   "walls_1", "walls_2",           "walls_3",          "walls_4", "walls_5",
        "walls_6",  "walls_7", "walls_8", "walls_9",           "walls_10",         "mask_1",  "mask_2",
        "mask_3",   "wq1",     "wq2",     "online_reward_btn", "online_reward_txt"};
    static constexpr engine::Vec2 DEFAULT_POS{-190, 108};
    static constexpr float MAX_SCALE = 2;
    static constexpr int WALL_COUNT = 10;

    using BaseWindow::BaseWindow;
    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void onAppear() override;
    void onRestorShow() override;
    void willClose(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    // CityHost; the later guide steps and the activity buttons come with their own screens.
    void checkGuide() override;
    void checkButtonOpen(bool hideAll = false) override;
    CityActivityButtons* activityButtons() { return activityButtons_.get(); }
    // Refills the hidden new-function tip for the player's current level.
    void updateFuncTip();
    CityNewFuncTip* newFuncTip() { return newFuncTip_.get(); }
    void refreshOpenBuildings(const nlohmann::json& params) override;
    bool takeDelay() override { return std::exchange(delay, false); }

    void initBuildingBtn(int64_t id, bool openNow = false);
    // The pressed building's bright picture goes out (an activity button was pressed).
    void hideBuildingLight();
    // The march building's endless float, or its shadow's pulse; nothing for a missing node.
    static void runMarchEffect(const engine::NodePtr& button, bool isShadow);
    static constexpr float MARCH_EFFECT_HALF = 1.5f;
    static constexpr float MARCH_FLOAT = 20;
    static constexpr float MARCH_SHADOW_SCALE = 1.2f;
    void initBuildingName(int64_t id);
    bool canClickBuilding() const;
    bool buildingInWalls(int64_t id) const;
    bool isBuildingOpen(int64_t id) const;
    void setWallsZOrders();
    void setWallsShow();

    int nowWallsLevel() const { return nowWallsLevel_; }
    const std::vector<long long>& openBuildNew() const { return openBuildNew_; }
    const std::array<bool, WALL_COUNT>& wallsOpen() const { return wallsOpen_; }
    MapTouch& mapTouch() { return *touch_; }

    // The forced guide's steps on the city.
    static constexpr engine::Vec2 SUMMON_VIEW_POS{-300, 0};
    static constexpr long long FIRST_HERO_ID = 10001018;
    // Sets the map at the target unless it is already within 5 of it, then runs the follow-up.
    void moveToDefaultWithMarkIfNessary(engine::Vec2 target, const std::function<void()>& then);
    // The map position that brings the building under the hand's screen point, within the map's
    // edges (the point then moves onto the building); `mapAt` when the building has no button.
    engine::Vec2 handMapPosition(engine::Vec2 mapAt, engine::Vec2& screenPoint, int building) const;
    // Where the map goes, at that scale, to bring the building to the middle of the screen, as far
    // as the map's edges allow; the given position when the building is not on the map.
    engine::Vec2 centringMapPosition(int building, float scale, engine::Vec2 fallback) const;
    void showOtherWindown(bool shown);
    // Where a guide step's hand sends the map in the step's own terms, while the map stands
    // elsewhere to bring the building under the hand; unset otherwise.
    const std::optional<engine::Vec2>& guideRestPos() const { return guideRestPos_; }

    // The world-boss watch: the activity rows are laid out again within a second of each start
    // and each end of a boss's show time.
    static constexpr float WORLD_BOSS_WATCH = 1;
    bool showWorldBoss() const;
    void checkWorldBossStart();
    void checkWorldBossEnd();
    bool waitingForWorldBossEnd() const { return worldBossShown_; }
    // The second of the day (UTC+8) the watch reads: the server clock's unless one is given.
    void setDayClock(std::function<long long()> secondsOfDay) { dayClock_ = std::move(secondsOfDay); }
    void fixTowerEffect();
    void towerAttack();
    int guideTowerSound() const { return guideTowerSound_; }

    // The car effect: present, but nothing starts it and no car light is ever registered.
    void startCarEffect();
    void stopCarEffect();
    void carEffectTick();
    bool carEffectRunning() const { return carTimer_ >= 0; }
    int carCoolDown() const { return carCoolDown_; }
    std::vector<engine::SkeletonNodePtr>& light() { return light_; }
    static constexpr int CAR_COOL_MIN = 45, CAR_COOL_MAX = 90;

    // The city's figures, made once the window has opened.
    void loadNpc();
    const engine::NodePtr& myMap() const { return myMap_; }
    MainBuildingNpcWindow* buildingNpc() const { return buildingNpc_.get(); }
    // Holds back the economy event of the next answer that carries one, while a reward flies.
    bool delay = false;

    // The online reward: the horn, its count-down plate and the claim.
    void initLaba();
    void initOnlineReward();
    void showOnlineRewardTime(long long count, long long needTime, long long leftTime);
    void updateOnlineRewardTime();
    void updateOnlineRewardTimeTxt();
    void addLabaTips();
    void delLabaTips();
    void onlineRewardBtnCheck();
    void onlineRewardBoxClick();
    void stopOnlineRewardTimer();
    // The reward box, a second way to claim; placed only when a show is aborted while the reward
    // is claimable and a box was asked for, which nothing does.
    void addOnlineRewardBtn();
    bool is_reward_start = false;
    long long need_time = 0;
    long long online_reward_count = 0;
    long long online_reward_left_time = 0;
    bool online_reward_can_click = false;
    int is_attack_start = 0;
    bool isGongChengMusic = false;
    bool onlineRewardCounting() const { return onlineRewardTimer_ >= 0; }
    const engine::SkeletonNodePtr& laba() const { return laba_; }

    // The siege show over the map when the online reward is claimed; it sends nothing.
    void attack_start();
    void attack_step_1_1();
    void tower_attack();
    void rocket_attack();
    void leida_attack();
    void attack_step_2_1(int index, float x, float y, float time);
    void attack_step_bing(int index, float x, float y, int direct, const std::string& anim, float moveTime,
                          float tx, float ty);
    void attack_step_2_2(float x, float y);
    void attack_step_2_3(float x, float y);
    void attack_step_2_4(float x, float y);
    void attack_step_2_5(float x, float y);
    void attack_step_2_6(float x, float y);
    void CreateAttackNPC();
    void KillNpc(float x, float y);
    void removeNPC();
    void updateNPCRemove();
    void AllNPCRemove();
    void remove_online_reward_layer();
    void stopNpcRemoveTimer();
    const engine::NodePtr& unitLayer() const { return unitLayer_; }

    // Badges: red points on the window's own buttons, red marks on the buildings' name plates.
    // The button of a text index ("activity", "SignIn", "invite", "red_packet", "mail"), or null.
    static const char* redPointButton(const std::string& index);
    // A button of the window by name, wherever it hangs; null while it is not built.
    engine::NodePtr cityButton(const std::string& name) const;
    void onCheckRedPoint(const nlohmann::json& params);
    void setRedPoint(const engine::NodePtr& btn, bool isShow);
    // For buttons built after their badge was set: applies the button's last badge state.
    void applyRedPoints(const engine::NodePtr& btn);
    const std::map<std::string, bool>& redPoints() const { return redPoints_; }
    void setRedMark(long long index, bool isVisible, bool isAttention);
    void checkRedMark();
    void checkTrasherRedMark() override;
    // The march has resets left, and a trial of the daily practice is open with attempts left.
    bool marchMarkDue() const;
    bool practiceMarkDue() const;
    bool trasherSlotOpen(long long slot) const;
    bool trasherMarkDue(const std::vector<TreasureTeamState>& teams, long long stamina, long long now) const;
    void startArenaTimer();
    void stopArenaTimer();
    bool arenaWatchRunning() const { return arenaTimer_ >= 0; }
    void checkInviteRedPoint();
    void checkSignInRedPoint();
    void checkRedPacket();
    void checkNewActivities();
    bool hasNotSignIn() const override;
    void showRedPacketPoint(bool shown) override;
    bool hasNewActivities() const override;
    // Tenths of a second since the show began, while the figure clock runs.
    int npcDisTenths() const { return npcDisTenths_; }
    bool npcClockRunning() const { return removedNpc_.has_value(); }
    int soldierStep() const { return step_; }

private:
    void initTouchMap();
    void setFinalWalls();
    // The wall stage an open building of an odd-id player raises, by its show level.
    void raiseWalls(int64_t id);
    void onBuildingClicked(int64_t id, bool wasNew);
    void openShop(ShopType type);
    void openCampaign();
    void markNew(int64_t id);
    // A closed building inside the walls says what opens it.
    void showOpenHint(int64_t id);
    void addTitles();
    // The building the guide's hand led to was tapped and its screen covers the city: the map
    // goes to the step's own position, so the city shows there again.
    void takeGuideRestPos();
    std::optional<engine::Vec2> guideRestPos_;
    bool mapMovable() const;

    SelfPlayer* selfPlayer_ = nullptr;
    engine::NodePtr myMap_, mapSize_;
    std::shared_ptr<MapTouch> touch_;
    std::shared_ptr<engine::TouchListener> mapListener_;
    int nowWallsLevel_ = 1;
    std::array<bool, WALL_COUNT> wallsOpen_{true,  false, false, true,  false,
                                            false, true,  false, false, false};
    std::map<int64_t, engine::SpritePtr> buildingNameBgs_;
    std::vector<long long> openBuildNew_;
    IrregularButton* lightBuildingBtn_ = nullptr;
    engine::SpritePtr goTitle_;
    // The rocket bus the siege show sets off.
    engine::SkeletonNodePtr rocket_;
    int guideTowerSound_ = -1;
    std::shared_ptr<MainBuildingNpcWindow> buildingNpc_;
    std::vector<engine::SkeletonNodePtr> light_;
    int carTimer_ = -1;
    int carCoolDown_ = 0;

    void runSiegeStep(float x, float y);
    engine::SkeletonNodePtr showSkeleton(const std::string& stem, float scale, engine::Vec2 at, int z);
    // A sound of the show: silent while its layer is hidden.
    int showSound(const std::string& key, bool loop = false);
    engine::SkeletonNodePtr laba_;
    std::shared_ptr<engine::TouchListener> labaListener_;
    int onlineRewardTimer_ = -1;
    engine::NodePtr unitLayer_;
    engine::NodePtr fighters_;
    int step_ = 2;
    int plane_sound_ = -1, tower_sound_ = -1, sanbing_sound_ = -1;
    int npcDisTenths_ = 0;
    std::optional<std::vector<long long>> removedNpc_;
    int onlineRewardNpcTimer_ = -1;
    void arenaWatchTick();
    void notifyBuildingMark(long long id);
    int arenaTimer_ = -1;
    std::map<std::string, bool> redPoints_;
    std::unique_ptr<CityActivityButtons> activityButtons_;
    std::unique_ptr<CityNewFuncTip> newFuncTip_;
    bool worldBossShown_ = false;
    std::function<long long()> dayClock_;
};

}  // namespace ozu
