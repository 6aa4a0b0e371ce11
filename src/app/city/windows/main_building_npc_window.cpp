/*
 * Places the figures that stand or walk by the city's buildings and runs their tap-for-reward
 * round. The table's entries become figures in npcs_, keyed by the id as text, and a tick each
 * second picks which may be tapped and brings fallen ones back. A tap drops the figure at once,
 * asks the server for the reward and flies it to its counter. Buildings can be rebuilt under the
 * figures, so delayed steps carry the id and look the figure up again instead of keeping a
 * pointer.
 */
#include "app/city/windows/main_building_npc_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/sounds.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_npc_table.h"
#include "app/tables/misc_table.h"
#include "app/ui/window_manager.h"
#include "engine/actions/cardinal_spline.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

namespace ozu {
namespace {

constexpr const char* NPC_FALL_JSON = "skeletons/online_reward/fx_changjing_jsx.json";
constexpr const char* NPC_FALL_ATLAS = "skeletons/online_reward/fx_changjing_jsx.atlas";
constexpr const char* NPC_HALO_JSON = "skeletons/effect/fx_sangshi_jiaodi.json";
constexpr const char* NPC_HALO_ATLAS = "skeletons/effect/fx_sangshi_jiaodi.atlas";
constexpr const char* MANA_FLY_JSON = "skeletons/common/fx_ui_danyao.json";
constexpr const char* MANA_FLY_ATLAS = "skeletons/common/fx_ui_danyao.atlas";
constexpr const char* CRYSTAL_FLY_JSON = "skeletons/common/fx_ui_jinbi.json";
constexpr const char* CRYSTAL_FLY_ATLAS = "skeletons/common/fx_ui_jinbi.atlas";
constexpr const char* NPC_TICK_KEY = "npc_tick";

// A missing key counts as 0, and a fraction is cut off.
long long npcMiscWhole(const char* key) {
    const auto value = app().tables().misc->getNumber(key);
    return value ? static_cast<long long>(*value) : 0;
}

// Table lists are addressed from 1 here, as Figure::index is. In a list of three, 1 to 3 give an
// entry, while 0 and 4 give null, which callers take as "no such pose, clip or point".
template <typename T>
const T* npcEntry(const std::vector<T>& list, int index) {
    return index >= 1 && static_cast<std::size_t>(index) <= list.size() ? &list[index - 1] : nullptr;
}

// The skeleton's box in its own coordinates: its picture, or the stand-in figure's extent.
engine::Size npcSkeletonSize(const engine::SkeletonNode& skeleton, float scale) {
    if (const auto& figure = skeleton.getData().figure)
        return {figure->width * scale, figure->height * scale};
    // Without a figure the box is 80 by 120 before scaling, so a scale of 0.5 gives 40 by 60. The
    // touch area is derived from this, so a size is needed either way.
    return {80 * scale, 120 * scale};
}

}  // namespace

// Laying out is kept out of the constructor because it calls shared_from_this, which works only
// once the shared pointer exists.
std::shared_ptr<MainBuildingNpcWindow> MainBuildingNpcWindow::create(MainBuildingWindow& city) {
    auto node = std::make_shared<MainBuildingNpcWindow>(city);
    node->setName("building_npc");
    node->layOut();
    return node;
}

MainBuildingNpcWindow::MainBuildingNpcWindow(MainBuildingWindow& city) : city_(city) {
    if (!hasApp()) return;
    player_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The order must match the fields of rules_, as the values are given by position. The first
    // three are whole numbers and the last two keep their fractions.
    rules_ = {npcMiscWhole("click_js_par1"), npcMiscWhole("click_js_par3"), npcMiscWhole("click_js_par5"),
              app().tables().misc->getNumber("click_js_par6").value_or(0),
              app().tables().misc->getNumber("click_js_par7").value_or(0)};
}

// A figure hangs on its building and the building on the map, so both links must hold. A figure
// still held in npcs_ after its building was taken off the map fails here.
bool MainBuildingNpcWindow::onMap(const Figure& f) {
    engine::Node* building = f.node ? f.node->getParent() : nullptr;
    return building && building->getParent();
}

bool MainBuildingNpcWindow::cityOpen() const {
    return city_.manager().isWindowOpen("main_building_main");
}

// The pointer leads into npcs_ and is null for an unknown id as well as for a figure off the map.
// Use it at once and look it up again in a callback.
MainBuildingNpcWindow::Figure* MainBuildingNpcWindow::figure(long long id) {
    auto it = npcs_.find(std::to_string(id));
    // A building node built anew took its figures with the old one.
    return it == npcs_.end() || !onMap(it->second) ? nullptr : &it->second;
}

long long MainBuildingNpcWindow::activeCount() const {
    return std::count_if(npcs_.begin(), npcs_.end(),
                         [](const auto& kv) { return kv.second.isclick && onMap(kv.second); });
}

void MainBuildingNpcWindow::layOut() {
    // The figures need the city window open and its map present. If not, neither figures nor the
    // tick are set up.
    if (!hasApp() || !cityOpen() || !city_.myMap()) return;
    const BuildingNpcTable& table = *app().tables().buildingNpc;
    const BuildFuncTable& build = *app().tables().buildFunc;
    for (int64_t id : table.getIDs()) {
        if (!table.isShow(id)) continue;
        const auto building = static_cast<int64_t>(table.buildingId(id));
        // A building whose function is still closed gets no figures. The check is made just at
        // layout, so the tick does not add them later.
        if (!isFunctionOpen(static_cast<std::int64_t>(build.funcID(building)))) continue;
        placeFigure(id);
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    schedule(
        [this, self](float) {
            if (self.expired() || !hasApp()) return;
            // Without a server time the second is skipped, as reviving and targets both depend on
            // it.
            if (auto now = app().serverTime().getServerTime()) tick(*now);
        },
        1, NPC_TICK_KEY);
}

// One figure may have several poses, each a skeleton of its own under the same node. A missing
// building or skeleton list leaves the id out of npcs_, and figure then answers null for it.
void MainBuildingNpcWindow::placeFigure(long long id) {
    const BuildingNpcTable& table = *app().tables().buildingNpc;
    engine::NodePtr building = city_.myMap()->getChildByName(
        "build_" + std::to_string(static_cast<long long>(table.buildingId(id))));
    const auto* jsons = table.json(id);
    const auto* atlases = table.atlas(id);
    if (!building || !jsons) return;
    Figure f;
    f.sound = table.clicksound(id).empty() ? "nan_dead" : table.clicksound(id);
    f.node = engine::Node::create();
    f.node->setName("npc_" + std::to_string(id));
    const auto& xs = table.x(id);
    const auto& ys = table.y(id);
    // The first point of the path is the starting place, and an empty list counts as 0.
    f.node->setPosition(
        {static_cast<float>(xs.empty() ? 0 : xs[0]), static_cast<float>(ys.empty() ? 0 : ys[0])});
    const bool tappable = table.ifclick(id) == 1;
    std::weak_ptr<engine::Node> self = shared_from_this();
    for (std::size_t j = 0; j < jsons->size(); ++j) {
        const std::string atlas = atlases && j < atlases->size() ? (*atlases)[j] : std::string();
        const auto& scales = table.scale(id);
        // The lists may be shorter than the pose list: a pose without a scale gets 1, one without
        // an atlas an empty name, and one without a stay clip no animation.
        const float scale = j < scales.size() ? static_cast<float>(scales[j]) : 1;
        auto skeleton = engine::SkeletonNode::create((*jsons)[j], atlas, scale);
        const auto& stays = table.stayAnimations(id);
        if (j < stays.size()) skeleton->setAnimation(0, stays[j], true);
        // Only the first pose shows at the start. standAt swaps them later, one visible at a time.
        skeleton->setVisible(j == 0);
        const engine::Size box = npcSkeletonSize(*skeleton, scale);
        skeleton->setContentSize(box);
        if (tappable) {
            auto area = engine::Button::create();
            area->setName("touch_area");
            // The area is larger than the picture so that a small figure is easy to hit: a box of
            // 80 by 120 gives 96 by 165, with its position at -40, -12.
            area->setContentSize({box.width * 1.2f, (box.height + 30) * 1.1f});
            area->setPosition({-0.5f * box.width, -0.1f * box.height});
            // Closed until refreshNpc finds isclick set, so a figure that was not picked takes no
            // tap.
            area->setEnabled(false);
            area->addClickEventListener([this, self, id](engine::Button&) {
                if (!self.expired()) clickZombie(id);
            });
            skeleton->addChild(area);
            f.layout.push_back(area);
            auto halo = engine::SkeletonNode::create(NPC_HALO_JSON, NPC_HALO_ATLAS, HALO_SCALE);
            halo->setName("halo");
            halo->setAnimation(0, "texiao01", true);
            halo->setVisible(false);
            // The halo lies under the skeletons and hangs on the figure's node, not on a pose, so
            // it stays when the poses change.
            f.node->addChild(halo, -1);
            f.effect.push_back(halo);
            f.canclick = true;
        }
        f.node->addChild(skeleton);
        f.npc.push_back(skeleton);
    }
    building->addChild(f.node);
    // The entry must be stored before walkFrom runs, since that looks the figure up by id. f is
    // moved from here and not to be used afterwards.
    npcs_[std::to_string(id)] = std::move(f);
    if (table.modelType(id) == 2) walkFrom(id, true);
}

// The first start waits for the first stay, a later one begins to walk at once. From there
// walkStep and standAt call each other without end, until figure finds nothing and no further
// action is queued.
void MainBuildingNpcWindow::walkFrom(long long id, bool first) {
    const BuildingNpcTable& table = *app().tables().buildingNpc;
    Figure* f = figure(id);
    if (!f) return;
    const auto& stays = table.stayDurations(id);
    const auto& walks = table.walkDurations(id);
    // A walker without its durations stays where it starts.
    if (stays.empty() || walks.empty()) return;
    const double wait = first ? stays[0] : 0;
    std::weak_ptr<engine::Node> self = shared_from_this();
    f->node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(wait)), engine::CallFunc::create([this, self, id] {
             if (!self.expired()) walkStep(id);
         })}));
}

// Walks from point i to the next one, wrapping after the last: with three walks, i = 3 leads back
// to 1. The index itself is left alone and moves on in standAt, once the figure has arrived.
void MainBuildingNpcWindow::walkStep(long long id) {
    const BuildingNpcTable& table = *app().tables().buildingNpc;
    Figure* f = figure(id);
    if (!f) return;
    const auto& walks = table.walkDurations(id);
    const int i = f->index;
    const int next = i + 1 > static_cast<int>(walks.size()) ? 1 : i + 1;
    if (auto* pose = npcEntry(f->npc, i)) {
        if (auto* clip = npcEntry(table.walkAnimations(id), i)) (*pose)->setAnimation(0, *clip, true);
    }
    const auto& xs = table.x(id);
    const auto& ys = table.y(id);
    const engine::Vec2 to{static_cast<float>(npcEntry(xs, next) ? *npcEntry(xs, next) : 0),
                          static_cast<float>(npcEntry(ys, next) ? *npcEntry(ys, next) : 0)};
    const auto duration = static_cast<float>(npcEntry(walks, i) ? *npcEntry(walks, i) : 0);
    std::weak_ptr<engine::Node> self = shared_from_this();
    f->node->runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, to), engine::CallFunc::create([this, self, id] {
             if (!self.expired()) standAt(id);
         })}));
}

// Arrival makes the next point the current one. The wrap here follows the stays and in walkStep
// the walks, so the two lists need equal length for the figure to stand where it walked to.
void MainBuildingNpcWindow::standAt(long long id) {
    const BuildingNpcTable& table = *app().tables().buildingNpc;
    Figure* f = figure(id);
    if (!f) return;
    const auto& stays = table.stayDurations(id);
    const int i = f->index;
    const int k = i + 1 > static_cast<int>(stays.size()) ? 1 : i + 1;
    f->index = k;
    auto* from = npcEntry(f->npc, i);
    auto* to = npcEntry(f->npc, k);
    // The new pose takes over the old one's visibility. If either is missing, as with a single
    // pose for several points, the present one stays in view.
    if (from && to && *from != *to) {
        (*to)->setVisible((*from)->isVisible());
        (*from)->setVisible(false);
    }
    if (to) {
        if (auto* clip = npcEntry(table.stayAnimations(id), k)) (*to)->setAnimation(0, *clip, true);
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    f->node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(npcEntry(stays, k) ? *npcEntry(stays, k) : 0)),
         engine::CallFunc::create([this, self, id] {
             if (!self.expired()) walkStep(id);
         })}));
}

// Adds the building's place to the figure's own: 10, 5 on a building at 200, 100 gives 210, 105.
// Scale and rotation do not enter.
engine::Vec2 MainBuildingNpcWindow::mapPlace(const Figure& f) const {
    engine::Vec2 at = f.node->getPosition();
    if (engine::Node* building = f.node->getParent()) at = at + building->getPosition();
    return at;
}

// The effect hangs on the given layer and not on the figure, which is hidden at that moment. It
// plays once and removes itself after the given seconds, so nobody has to keep it.
void MainBuildingNpcWindow::playFall(const Figure& f, const engine::NodePtr& layer, int z, float seconds) {
    if (!layer) return;
    auto fall = engine::SkeletonNode::create(NPC_FALL_JSON, NPC_FALL_ATLAS, 1);
    fall->setName("npc_fall");
    fall->setPosition(mapPlace(f));
    fall->setAnimation(0, "texiao01", false);
    layer->addChild(fall, z);
    fall->runAction(
        engine::Sequence::create({engine::DelayTime::create(seconds), engine::RemoveSelf::create()}));
}

// Hides the node without touching show or the timer, so this is a matter of looks and not part of
// the reward round.
void MainBuildingNpcWindow::npcDead(long long id) {
    Figure* f = figure(id);
    if (!f || !cityOpen()) return;
    f->node->setVisible(false);
    playFall(*f, city_.myMap(), 1, DEAD_ON_MAP);
}

void MainBuildingNpcWindow::disNpc(long long id) {
    Figure* f = figure(id);
    if (!f || !cityOpen() || !city_.myMap()) return;
    f->node->setVisible(false);
    // The units' layer is preferred, so the fall is drawn among them. The map itself serves when
    // that layer is absent.
    engine::NodePtr layer = city_.myMap()->getChildByName("unit_layer");
    playFall(*f, layer ? layer : city_.myMap(), 2, DEAD_IN_SHOW);
}

void MainBuildingNpcWindow::showNPC() {
    for (auto& [key, f] : npcs_)
        if (onMap(f)) f.node->setVisible(true);
}

// Unlike npcDead this also records the state in show, which refreshNpc goes by. The fall plays on
// hiding only.
void MainBuildingNpcWindow::showOneNPC(long long id, bool shown) {
    Figure* f = figure(id);
    if (!f) return;
    f->node->setVisible(shown);
    f->show = shown;
    if (!shown) playFall(*f, city_.myMap(), 1, DEAD_ON_MAP);
}

// First tops up the tappable figures, then revives those whose time has come, and last brings the
// nodes in line if anything changed.
void MainBuildingNpcWindow::tick(long long now) {
    // Nothing until the server has said how many rewards the day has given.
    if (!player_ || !player_->zombieInfoLoaded) return;
    const long long remain = rules_.remain(player_->daily_crystal_zombie, player_->daily_mana_zombie);
    const long long target = rules_.target(remain, player_->zombie_num, player_->last_refresh_time, now);
    const long long active = activeCount();
    // Picks the difference, so a target of 3 with 1 active asks for 2. At equal numbers the call
    // gets 0 and returns, and once the day's rewards are used up nothing is picked.
    if (active <= target && remain > 0) activateZombies(target - active);
    // The very first tick always refreshes, so areas and halos match the flags even if no figure
    // was picked.
    bool refresh = firstTick_;
    firstTick_ = false;
    for (auto& [key, f] : npcs_) {
        // A timer exists only from a tap until the return, so figures that never fell are passed
        // over. Reviving leaves isclick alone, as being tappable is decided by activateZombies.
        if (!onMap(f) || !f.canclick || !f.timer || !rules_.revives(*f.timer, now)) continue;
        f.timer.reset();
        f.show = true;
        refresh = true;
    }
    if (refresh) refreshNpc();
}

void MainBuildingNpcWindow::activateZombies(long long n) {
    if (n <= 0 || activeCount() >= rules_.activeCap) return;
    long long chosen = 0;
    while (chosen < n) {
        // The list is built anew for each pick, so a figure just chosen cannot come up twice. If
        // it runs dry the loop ends early: 3 wanted with 2 free gives 2.
        std::vector<Figure*> free;
        for (auto& [key, f] : npcs_)
            if (onMap(f) && f.canclick && !f.isclick) free.push_back(&f);
        if (free.empty()) break;
        // The upper end is the last index, so four free figures draw from 0 to 3. The list is not
        // empty here, which keeps the range valid.
        const auto pick = hasApp() ? app().random().range(0, static_cast<int64_t>(free.size()) - 1) : 0;
        free[static_cast<std::size_t>(pick)]->isclick = true;
        ++chosen;
    }
    refreshNpc();
}

// Carries the flags over to the nodes: isclick opens the areas and lights the halos, show brings
// the figure back. A figure with show unset keeps its timer, which tick still needs for the
// revival.
void MainBuildingNpcWindow::refreshNpc() {
    for (auto& [key, f] : npcs_) {
        if (!onMap(f) || !f.canclick) continue;
        for (auto& area : f.layout) area->setEnabled(f.isclick);
        for (auto& halo : f.effect) halo->setVisible(f.isclick);
        if (f.show) {
            // The keys were made with to_string from the ids, so reading them back cannot fail.
            // The call finds the entry without adding one, so the loop over npcs_ goes on
            // undisturbed.
            showOneNPC(std::stoll(key), true);
            f.timer.reset();
        }
    }
}

// The order matters for a quick second tap: isclick is cleared without waiting for the answer, and
// the test at the top then turns the next tap away.
void MainBuildingNpcWindow::clickZombie(long long id) {
    Figure* f = figure(id);
    if (!f || !f->isclick || !hasApp()) return;
    playSound(f->sound);
    city_.delay = cityOpen();
    const long long t = app().serverTime().getServerTime().value_or(0);
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(mid::ZOMBIE_CLICK, nlohmann::json::object(),
                            [this, self, id](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (self.expired()) return;
                                // The answer comes later, when f may no longer be valid, so the
                                // figure is looked up by id once more. On an error no reward flies
                                // and the figure returns by its timer.
                                Figure* tapped = figure(id);
                                if (err != error::OK || !succeeded(err, answer) || !tapped) return;
                                if (const auto it = answer.find("award");
                                    it != answer.end() && it->is_object())
                                    flyReward(*tapped, it->value("item", std::string()) == "mana");
                                // The player's own record takes the new numbers in, and tick reads
                                // its counts from that record.
                                if (const auto it = answer.find("zombie_info"); it != answer.end() && player_)
                                    player_->onLoadZombieInfo(*it);
                            });
    // The figure falls at once, whatever the answer.
    f->timer = t;
    f->isclick = false;
    showOneNPC(id, false);
    for (auto& area : f->layout) area->setEnabled(false);
    for (auto& halo : f->effect) halo->setVisible(false);
}

// The reward needs the top right bar with the matching counter, and without either nothing flies.
// The picture is for show alone, as the amounts come with the server's answer.
void MainBuildingNpcWindow::flyReward(const Figure& f, bool mana) {
    WindowPtr bar = city_.manager().getWindow("main_top_right");
    if (!bar) return;
    engine::NodePtr counter = bar->nodeByName(mana ? "mana_bg" : "crystal_bg");
    if (!counter || !f.node->getParent()) return;
    auto holder = engine::Node::create();
    holder->setName(mana ? "fly_mana" : "fly_crystal");
    // The flight belongs to the bar, so the figure's place goes from its building's space to the
    // world and from there to the bar's. The hidden figure still has its position.
    const engine::Vec2 screen = f.node->getParent()->convertToWorldSpace(f.node->getPosition());
    holder->setPosition(bar->convertToNodeSpace(screen));
    auto skeleton = mana ? engine::SkeletonNode::create(MANA_FLY_JSON, MANA_FLY_ATLAS, REWARD_SCALE)
                         : engine::SkeletonNode::create(CRYSTAL_FLY_JSON, CRYSTAL_FLY_ATLAS, REWARD_SCALE);
    skeleton->setAnimation(0, "texiao01", true);
    holder->addChild(skeleton);
    holder->setVisible(false);
    bar->addChild(holder, 999);
    battle::Random& random = app().random();
    // Near the left edge the reward hops to the right, elsewhere to the left: a screen x of 150
    // gives 1, and 600 gives -1.
    const float d = screen.x < 200 ? 1.0f : -1.0f;
    auto draw = [&random](int lo, int hi) { return static_cast<float>(random.range(lo, hi)); };
    // Three hops, each shorter and lower than the last, look like a bouncing drop. With x1 = 100,
    // x2 = 20, x3 = 10 and d = -1 they go 60, 20 and 10 to the left, 90 in all.
    const float x1 = draw(90, 135), y1 = draw(140, 200), x2 = draw(15, 25), y2 = draw(25, 30),
                x3 = draw(7, 12), y3 = draw(7, 10);
    // The counter may sit deep in the bar, so its place also takes the way through the world.
    // Without a parent its own position is taken as the world place.
    const engine::Vec2 target = bar->convertToNodeSpace(
        counter->getParent() ? counter->getParent()->convertToWorldSpace(counter->getPosition())
                             : counter->getPosition());
    // The whole flight takes 2.2 seconds: hidden for 0.2, hopping for 1.0, resting for 0.5 and
    // flying to the counter for 0.5. The holder then removes itself, and the skeleton goes with
    // it.
    holder->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.2f),
        engine::Show::create(),
        engine::CardinalSplineBy::create(0.5f, {{0, ITEM_DROP_RISE}, {0.4f * x1 * d, y1}, {0.6f * x1 * d, 0}},
                                         0),
        engine::CardinalSplineBy::create(0.3f, {{0, 0}, {x2 / 2 * d, y2}, {x2 * d, 0}}, 0),
        engine::CardinalSplineBy::create(0.2f, {{0, 0}, {x3 / 2 * d, y3}, {x3 * d, 0}}, 0),
        engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.5f, target),
        engine::RemoveSelf::create(),
    }));
}

}  // namespace ozu
