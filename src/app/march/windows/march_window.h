#pragma once

#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "app/ui/base_window.h"
#include "app/ui/widgets/spine_effect.h"

namespace ozu {

class March;

// "march": the escape route, fifteen stage buildings with their boxes on a map dragged sideways,
// centred on the current stage; the restart, the commando, the march shop and the rules.
class MarchWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 17> REQUIRED_NODES{
        "map_container", "map_node",      "map",          "cloud",          "title_text",  "rule_text",
        "reward_text",   "commando_text", "restart_text", "left_time_text", "restart_btn", "commando_btn",
        "reward_btn",    "rule_btn",      "cloud_1",      "cloud_2",        "cloud_3"};
    static constexpr int STAGES = 15;
    static constexpr int COMMANDO_LEV = 999;
    static constexpr int MARCH_SHOP = 3;
    // Where a stage's building and box stand relative to their table place.
    static constexpr float PLACE_DX = 28;
    static constexpr float PLACE_DY = 63;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void onRestorShow() override;

    // The map's offset now, and the range it may take (lowest first).
    float mapOffset() const { return offset_; }
    float minOffset() const;
    // Moves the map by a drag step, kept inside the edges.
    void moveMap(float dx);
    engine::NodePtr building(int stage) const;
    engine::NodePtr box(int stage) const;
    const engine::NodePtr& stageSign() const { return sign_; }
    const engine::NodePtr& awardSign() const { return awardSign_; }
    const std::shared_ptr<SpineEffect>& effect() const { return effect_; }
    bool isGreyed(int stage) const;
    bool isBoxOpen(int stage) const;
    // The taps a player makes, reachable without a touch.
    void tapBuilding(int stage);
    void tapBox(int stage);
    void tapRestart();

private:
    void placeHalves();
    void layout();
    void addMap();
    void addTouchLayer();
    void addBuilding();
    void openTeamInfo(int stage);
    void openBox();
    void restart();
    void setOffset(float offset);
    float mapWidth() const;
    March* model() const;

    float offset_ = 0;
    engine::NodePtr dragLayer_;
    std::map<int, engine::NodePtr> buildings_, boxes_;
    std::map<int, bool> greyed_, opened_;
    engine::NodePtr sign_, awardSign_;
    std::shared_ptr<SpineEffect> effect_;
};

}  // namespace ozu
