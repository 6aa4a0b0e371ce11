// The campaign battle's drops: the plan made before the fight, the bags that fall from killed
// monsters and bounce, and their flight into the HUD's bag counter.
#include <algorithm>

#include "app/app_context.h"
#include "app/battle/campaign_battle_scene.h"
#include "app/battle/nodes/view_window.h"
#include "app/helpers/installed_pictures.h"
#include "app/helpers/window_openers.h"
#include "app/pictures/borders.h"
#include "app/tables/campaign_table.h"
#include "engine/actions/actions.h"
#include "engine/actions/cardinal_spline.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/consts.h"

namespace ozu {
namespace {

constexpr const char* DROP_BAG = "windows/main_bottom/the_world/battle_window/drop_bag.png";
constexpr const char* BAG_GLOW_JSON = "skeletons/common/fx_ui_bag003.json";
constexpr const char* BAG_GLOW_ATLAS = "skeletons/common/fx_ui_bag003.atlas";
constexpr const char* BAG_BURST_JSON = "skeletons/common/fx_ui_bag001.json";
constexpr const char* BAG_BURST_ATLAS = "skeletons/common/fx_ui_bag001.atlas";
constexpr float BAG_GAP = 0.2f;
constexpr engine::Size STAND_IN_BAG{56, 48};
// Counted from getAllDropItems. A kill's first bag lands 1.4 s after the kill and each further one
// 0.2 s later, so of bags dropped at the moment of the call, the fifth and later are taken in the
// air.
constexpr float SWEEP_DELAY = 2;

// The casts cut off fractions before the draw, so bounds of 10.8 and 20.8 act as 10 and 20, and
// the result is a whole number.
float between(battle::Random& random, double lo, double hi) {
    return static_cast<float>(random.range(static_cast<int64_t>(lo), static_cast<int64_t>(hi)));
}

}  // namespace

// The plan is emptied first, so a battle without a numeric campaign id ends up with no drops
// rather than with stale ones.
void CampaignBattleScene::initHeroWithDrop() {
    dropPlan_ = {};
    if (!hasCampaign() || !params_["campaign_id"].is_number()) return;
    const auto stage = params_["campaign_id"].get<int64_t>();
    DropPlan::Inputs in;
    for (std::size_t wave = 0; wave < 3; ++wave) {
        // Monster lists start at index 2 of world().pawns: waves 0, 1 and 2 here read lists 2, 3
        // and 4. A battle with fewer lists stops early and leaves the remaining waves empty.
        const std::size_t list = wave + 2;
        if (list >= world().pawns.size()) break;
        // The plan is keyed by these raw model pointers. deathCallback finds a monster's drops
        // through the same pointer, so a model replaced by a copy would lose them.
        for (const auto& m : world().pawns[list]) in.waves[wave].push_back(m.get());
    }
    in.items = params_.value("items", nlohmann::json::array());
    const DropStage read = getDropStage(stage);
    in.itemDisplay = read.itemDisplay;
    in.bossShown = read.bossShown;
    in.mana = static_cast<int>(app().tables().campaign->gainMana(stage));
    dropPlan_ = DropPlan::make(in, app().random());
}

// Looks up the dead pawn's share in the plan of the current wave. Waves count from 1 while the
// plan's arrays count from 0, and the range check keeps the index within 0 to 2.
void CampaignBattleScene::deathCallback(int pawnId) {
    BattleScene::deathCallback(pawnId);
    const auto& entity = world().c.pawn_entity[pawnId];
    const int wave = waves().now_wave();
    if (!entity || wave < 1 || wave > 3) return;
    const DropPlan::Model model = entity->model_ptr().get();
    const auto w = static_cast<std::size_t>(wave - 1);
    // A pawn that the plan does not list passes on an empty item list and 0 mana, and so drops no
    // bag.
    std::vector<int> items;
    if (auto it = dropPlan_.items[w].find(model); it != dropPlan_.items[w].end()) items = it->second;
    int mana = 0;
    if (auto it = dropPlan_.mana[w].find(model); it != dropPlan_.mana[w].end()) mana = it->second;
    runDropItemAction(items, mana, pawnId);
}

void CampaignBattleScene::runDropItemAction(const std::vector<int>& items, int mana, int pawnId) {
    // Mana is shown at once, while a bag is counted only when its icon reaches the counter in
    // showAwardAction.
    if (window_) window_->updateItem(mana, 0);
    if (items.empty()) return;
    namespace k = battle::consts;
    const float x = static_cast<float>(world().c.pos_x[pawnId]);
    const float y = static_cast<float>(world().c.pos_y[pawnId]);
    // Bags bounce towards the right when the monster died left of x 200, otherwise towards the
    // left: x 150 gives 1, x 200 and x 900 give -1.
    const float d = x < 200 ? 1.0f : -1.0f;
    auto& random = app().random();
    std::weak_ptr<engine::Node> self = shared_from_this();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto holder = engine::Node::create();
        holder->setPosition({x, y});
        // Hidden until its turn comes in the sequence below; otherwise later bags would be seen
        // waiting on the ground.
        holder->setVisible(false);
        playerLayer1()->addChild(holder, static_cast<int>(y));
        auto bag = engine::Button::create(DROP_BAG);
        // A bag whose picture is missing keeps a size, so its stand-in shows and takes taps.
        if (bag->getContentSize().width <= 0) bag->setContentSize(STAND_IN_BAG);
        bag->setAnchorPoint({0.5f, 0.5f});
        // The tag carries the item id to showAwardAction, which draws the icon from it.
        bag->setTag(items[i]);
        bag->setName("drop_bag");
        bag->setEnabled(false);
        holder->addChild(bag, 1);
        auto glow = ViewSpine::create(BAG_GLOW_JSON, BAG_GLOW_ATLAS, 2);
        holder->addChild(glow, -1);
        glow->play({}, true);
        const float x1 = between(random, k::item_drop_shiftx1_min, k::item_drop_shiftx1_max);
        const float y1 = between(random, k::item_drop_offy1_min, k::item_drop_offy1_max);
        const float x2 = between(random, k::item_drop_shiftx2_min, k::item_drop_shiftx2_max);
        const float y2 = between(random, k::item_drop_offy2_min, k::item_drop_offy2_max);
        const float x3 = between(random, k::item_drop_shiftx3_min, k::item_drop_shiftx3_max);
        const float y3 = between(random, k::item_drop_offy3_min, k::item_drop_offy3_max);
        const float top = static_cast<float>(k::item_drop_pos);
        // The click listener is stored in the bag itself, so a strong pointer in it would keep the
        // bag alive for good.
        std::weak_ptr<engine::Button> weakBag = bag;
        auto land = [this, self, weakBag] {
            auto b = weakBag.lock();
            if (self.expired() || !b) return;
            // A bag the sweep took in the air has no place in the list and never lands.
            if (std::find(dropItems_.begin(), dropItems_.end(), b) == dropItems_.end()) return;
            auto burst = ViewSpine::create(BAG_BURST_JSON, BAG_BURST_ATLAS, 1);
            burst->setPosition({0, 5 - b->getContentSize().height});
            if (b->getParent()) b->getParent()->addChild(burst, 2);
            burst->playOnce({});
            b->setEnabled(true);
            b->addClickEventListener([this, self, weakBag](engine::Button&) {
                if (auto tapped = weakBag.lock(); tapped && !self.expired()) showAwardAction(tapped);
            });
            // Once no monster is alive the bag collects itself on landing, without waiting for a
            // tap.
            if (world().c.alive_pawn_2.empty()) showAwardAction(b);
        };
        // Bag i waits 0.2 × (i + 1) s, then makes three ever shorter hops of 0.7, 0.3 and 0.2 s.
        // With three items they land at 1.4, 1.6 and 1.8 s.
        holder->runAction(engine::Sequence::create(
            {engine::DelayTime::create(BAG_GAP * static_cast<float>(i + 1)), engine::Show::create(),
             engine::CardinalSplineBy::create(0.7f, {{0, top}, {0.4f * x1 * d, y1}, {0.6f * x1 * d, 0}}, 0),
             engine::CardinalSplineBy::create(0.3f, {{0, 0}, {x2 * d / 2, y2}, {x2 * d, 0}}, 0),
             engine::CardinalSplineBy::create(0.2f, {{0, 0}, {x3 * d / 2, y3}, {x3 * d, 0}}, 0),
             engine::CallFunc::create(land)}));
        // Listed while still in the air, so that the sweep can find it and land() can tell whether
        // it was taken.
        dropItems_.push_back(bag);
    }
}

// Turns a bag into an item icon that flies to the counter. Being in dropItems_ is what makes a bag
// collectable, and erasing it first means a tap and a sweep cannot both count it. Pass a pointer
// of your own, not a reference into dropItems_, since the erase would change it.
void CampaignBattleScene::showAwardAction(const engine::ButtonPtr& bag) {
    auto it = std::find(dropItems_.begin(), dropItems_.end(), bag);
    if (it == dropItems_.end()) return;
    dropItems_.erase(it);
    // The position comes from the holder, since the holder makes the bounces, and must be read
    // before the holder is removed.
    engine::Node* holder = bag->getParent();
    const engine::Vec2 from = holder ? holder->getPosition() : engine::Vec2{};
    auto icon = engine::Node::create();
    icon->setContentSize({80, 80});
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(from);
    setItemBorder(icon, bag->getTag(), installedPictureSources());
    playerLayer1()->addChild(icon, 10000);
    if (holder) holder->removeFromParent();

    auto* hud = dynamic_cast<ViewWindow*>(window());
    engine::NodePtr bagBg = hud ? hud->findLayoutNode("bag_bg") : nullptr;
    // Without the counter's node the icon rises and returns to where the bag lay; the count still
    // goes up.
    engine::Vec2 target = from;
    if (bagBg && bagBg->getParent())
        target =
            playerLayer1()->convertToNodeSpace(bagBg->getParent()->convertToWorldSpace(bagBg->getPosition()));
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The window is looked up again on arrival, 0.63 s after the start, instead of keeping the
    // pointer found above.
    auto arrive = engine::CallFunc::create([this, self] {
        if (self.expired()) return;
        auto* h = dynamic_cast<ViewWindow*>(window());
        if (auto iconBag = h ? h->findLayoutNode("icon_bag") : nullptr)
            iconBag->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.13f, 1.1f), engine::ScaleTo::create(0.13f, 1)}));
        if (window_) window_->updateItem(0, 1);
    });
    icon->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.2f, {0, 80}), engine::DelayTime::create(0.13f),
         engine::Spawn::create({engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.3f, 0.4f)}),
         arrive, engine::RemoveSelf::create()}));
}

void CampaignBattleScene::getAllDropItems() {
    performWithDelay(
        [this] {
            // Copied because showAwardAction erases from dropItems_ during the loop. The copy is
            // made after the delay, so bags tapped in the meantime are no longer in it.
            const auto bags = dropItems_;
            for (auto it = bags.rbegin(); it != bags.rend(); ++it) showAwardAction(*it);
        },
        SWEEP_DELAY);
}

}  // namespace ozu
