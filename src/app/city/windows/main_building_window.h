#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "app/city/windows/city_activity_buttons.h"
#include "app/core/enums/shop_type.h"
#include "app/model/self_player.h"
#include "app/ui/base_window.h"
#include "app/ui/city_host.h"
#include "app/ui/widgets/irregular_button.h"
#include "engine/nodes/skeleton_node.h"
#include "framework/map_touch.h"

namespace ozu {

// "main_building_main": the city map, the hub screen. A map larger than the screen holds the
// buildings (irregular buttons from the building table), their name plates, the walls that open
// in three stages as buildings open, and the campaign title; one finger drags it with a glide,
// two zoom it.
class MainBuildingWindow : public BaseWindow, public CityHost, public OpenBuildingsHost {
public:
    static constexpr std::array<std::string_view, 17> REQUIRED_NODES{
        "map_size", "map_2",   "walls_1",  "walls_2", "walls_3", "walls_4", "walls_5", "walls_6", "walls_7",
        "walls_8",  "walls_9", "walls_10", "mask_1",  "mask_2",  "mask_3",  "wq1",     "wq2"};
    static constexpr engine::Vec2 DEFAULT_POS{-190, 108};
    static constexpr float MAX_SCALE = 2;
    static constexpr int WALL_COUNT = 10;

    using BaseWindow::BaseWindow;
    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void onSetEventProxy() override;

    // CityHost; the later guide steps and the activity buttons come with their own screens.
    void checkGuide() override;
    void checkButtonOpen(bool hideAll = false) override;
    CityActivityButtons* activityButtons() { return activityButtons_.get(); }
    void refreshOpenBuildings(const nlohmann::json& params) override;

    void initBuildingBtn(int64_t id, bool openNow = false);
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
    void showOtherWindown(bool shown);
    void fixTowerEffect();
    void towerAttack();
    int guideTowerSound() const { return guideTowerSound_; }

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
    std::unique_ptr<CityActivityButtons> activityButtons_;
};

}  // namespace ozu
