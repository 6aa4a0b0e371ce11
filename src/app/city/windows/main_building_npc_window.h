#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/city/models/zombie_rules.h"
#include "engine/nodes/button.h"
#include "engine/nodes/skeleton_node.h"
#include "engine/scene/node.h"

namespace ozu {

class MainBuildingWindow;
class SelfPlayer;

// The figures of the city map: survivors at work or walking their rounds on the building nodes,
// and zombies that now and then wake with a halo and give a reward when tapped. A plain node the
// city window keeps; the figures themselves hang on the building nodes, so they move and scale
// with the map.
class MainBuildingNpcWindow : public engine::Node {
public:
    struct Figure {
        engine::NodePtr node;
        std::vector<engine::SkeletonNodePtr> npc;  // one pose per skeleton; only the current one shows
        int index = 1;                             // the current waypoint and pose, from 1
        bool canclick = false;
        bool isclick = false;  // halo shown, tap taken
        bool show = true;      // false from a tap until the figure stands again
        std::optional<long long> timer;
        std::string sound;
        std::vector<engine::ButtonPtr> layout;
        std::vector<engine::SkeletonNodePtr> effect;
    };

    static constexpr float DEAD_ON_MAP = 1.5f;
    static constexpr float DEAD_IN_SHOW = 4;
    static constexpr float HALO_SCALE = 0.6f;
    static constexpr float REWARD_SCALE = 0.7f;
    static constexpr float ITEM_DROP_RISE = 92;

    static std::shared_ptr<MainBuildingNpcWindow> create(MainBuildingWindow& city);
    explicit MainBuildingNpcWindow(MainBuildingWindow& city);

    void npcDead(long long id);
    void disNpc(long long id);
    void showNPC();
    void showOneNPC(long long id, bool shown);

    // The one-second tick at server time `now`.
    void tick(long long now);
    void activateZombies(long long n);
    void refreshNpc();
    // A tap on an active zombie.
    void clickZombie(long long id);

    const std::map<std::string, Figure>& figures() const { return npcs_; }
    Figure* figure(long long id);
    long long activeCount() const;
    const ZombieRules& rules() const { return rules_; }
    // The figure's place on the map (its building node's place plus its own).
    engine::Vec2 mapPlace(const Figure& f) const;

private:
    void layOut();
    void placeFigure(long long id);
    void walkFrom(long long id, bool first);
    void walkStep(long long id);
    void standAt(long long id);
    void playFall(const Figure& f, const engine::NodePtr& layer, int z, float seconds);
    void flyReward(const Figure& f, bool mana);
    bool cityOpen() const;
    static bool onMap(const Figure& f);

    MainBuildingWindow& city_;
    SelfPlayer* player_ = nullptr;
    ZombieRules rules_;
    std::map<std::string, Figure> npcs_;
    bool firstTick_ = true;
};

}  // namespace ozu
