/*
 * Draws the scrolling march map and answers the taps on it. willOpen lays down the background
 * halves first, because the scroll range is measured from them; addMap then centres the view on
 * the current stage and calls addBuilding, which sets out buildings, reward boxes and the marker
 * for the next step. Stage nodes are rebuilt, not updated: onRestorShow and an opened box call
 * addBuilding, a restart calls addMap. Buildings lead to openTeamInfo and boxes to openBox, and
 * both ask the March model for the current stage.
 */
#include "app/march/windows/march_window.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/alert_type.h"
#include "app/core/enums/building_type.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/helpers/prompts.h"
#include "app/helpers/window_openers.h"
#include "app/march/models/march.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/database.h"
#include "app/storage/formation.h"
#include "app/tables/app_tables.h"
#include "app/tables/march_stage_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/input/touch.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

constexpr const char* MARCH_ART = "windows/main_bottom/march/";
constexpr const char* ROUTE_POINT = "windows/main_building/campaign_map/route_di.png";
constexpr const char* MAP_LEFT = "images/march_web/map_left.png";
constexpr const char* MAP_RIGHT = "images/march_web/map_right.png";
constexpr const char* EFFECT = "skeletons/common/fx_ui_button002";
constexpr float BUILDING_SCALE = 0.9f;
constexpr float BOB = 10;
constexpr float BOB_TIME = 0.5f;

// Stages go in threes: 1 to 3 are group 0, 4 to 6 group 1. Meant for stages from 1 up, as the
// division cuts toward zero.
int groupOf(int stage) {
    return (stage - 1) / 3;
}

// Tests the touch in the node's own space, where its position and scale are already taken out, so
// the plain content size is the right limit. The edges count as inside.
bool endsOn(const engine::NodePtr& node, const engine::Touch& touch) {
    const engine::Vec2 at = node->convertToNodeSpace(touch.location);
    const engine::Size size = node->getContentSize();
    return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}

void addTouch(const engine::NodePtr& node, const std::shared_ptr<engine::TouchListener>& listener) {
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
}

}  // namespace

// Null without an app or when the loaded model is no March. Callers then draw stage 1 as not done,
// or leave the action out.
March* MarchWindow::model() const {
    return hasApp() ? dynamic_cast<March*>(app().models().loadModel(ModelType::MARCH)) : nullptr;
}

void MarchWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    placeHalves();
    addMap();
    layout();
    addBlockLayerWithNoTouchEvent();
}

void MarchWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    // Redraws the stages from the model's present state; offset_ is left alone, so the map stays
    // where it was dragged.
    addBuilding();
}

void MarchWindow::placeHalves() {
    // The two halves side by side from the left edge, as high as the container.
    engine::NodePtr mapNode = require("map_node");
    const float height = require("map_container")->getContentSize().height;
    float x = 0;
    for (const char* half : {MAP_LEFT, MAP_RIGHT}) {
        engine::SpritePtr picture = manager().assets().loadSprite(std::string(half));
        const engine::Size own = picture->getContentSize();
        picture->setAnchorPoint({0, 0});
        // Only the height is fitted. The width keeps its own scale, which is why the next half
        // starts after the unscaled width.
        if (own.height > 0) picture->setScaleY(height / own.height);
        picture->setPosition({x, 0});
        x += own.width;
        mapNode->addChild(picture);
    }
}

void MarchWindow::layout() {
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    const int text = wire(fontType::TEXT);
    setStringByType(*require<engine::Label>("title_text"), tr("ESCAPE_ROUTE"), text);
    setStringByType(*require<engine::Label>("rule_text"), tr("RULES_DES"), text);
    setStringByType(*require<engine::Label>("reward_text"), tr("GET_REWARD"), text);
    setStringByType(*require<engine::Label>("commando_text"), tr("COMMANDO"), text);
    setStringByType(*require<engine::Label>("restart_text"), tr("RESTART"), text);

    const SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    engine::NodePtr commando = require("commando_btn");
    commando->setVisible(self && self->lev >= COMMANDO_LEV);
    onRelease(commando, [this] {
        manager().hooks().playButtonSound();
        March* march = model();
        // Once the march has a fight, the commando selection is refused with a toast.
        if (march && march->hasFight()) {
            ToastWindow::open(manager(), manager().hooks().translate("MARCH_ADVANCED_CANNOT_USE"));
            return;
        }
        openSelectTeamWindowAsync({{"type", wire(SelectTeamType::MARCH_COMMANDO)}}, false);
    });
    onRelease(require("restart_btn"), [this] { tapRestart(); });
    onRelease(require("reward_btn"), [this] {
        manager().hooks().playButtonSound();
        auto* shops = modelAccess<ShopAccess>(ModelType::SHOP);
        if (!shops) return;
        // The answer may come when the window is gone. The weak pointer lets the callback find
        // that out before it uses `this`; openBox, tapRestart and restart do the same.
        std::weak_ptr<engine::Node> self = shared_from_this();
        shops->loadShopInfo({{"shop_type", MARCH_SHOP}},
                            [this, self](error err, const nlohmann::json& answer) {
                                if (!self.expired() && succeeded(err, answer))
                                    manager().openWindow("shop_window", {{"shopType", MARCH_SHOP}});
                            });
    });
    onRelease(require("rule_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("march_rule_desc");
    });
}

float MarchWindow::mapWidth() const {
    float width = 0;
    for (const engine::NodePtr& half : require("map_node")->getChildren())
        width += half->getContentSize().width * half->getScaleX();
    // Never less than the container's width. A narrower map would make minOffset positive, and
    // std::clamp in setOffset is undefined when its lower bound lies above its upper one.
    return std::max(width, require("map_container")->getContentSize().width);
}

// The offset at which the map's right edge meets the container's: a container of 960 and a map of
// 2000 give -1040.
float MarchWindow::minOffset() const {
    return require("map_container")->getContentSize().width - mapWidth();
}

void MarchWindow::setOffset(float offset) {
    // Between minOffset and 0 no empty strip shows at either side. With a lowest offset of -1040,
    // 50 becomes 0 and -1200 becomes -1040. Background, stages and clouds take the same x, so they
    // stay aligned.
    offset_ = std::clamp(offset, minOffset(), 0.0f);
    for (const char* name : {"map_node", "map", "cloud"}) require(name)->setPositionX(offset_);
    // The drag layer stays in view while the map moves under it.
    if (dragLayer_) dragLayer_->setPositionX(-offset_);
}

void MarchWindow::moveMap(float dx) {
    setOffset(offset_ + dx);
}

void MarchWindow::addMap() {
    March* march = model();
    const long long left = march ? march->resetsLeft() : 0;
    setStringByType(*require<engine::Label>("left_time_text"),
                    manager().hooks().translate("TODAY_LEFT_TIMES") + ":" + std::to_string(left),
                    wire(fontType::TEXT));
    require("map")->removeAllChildren();
    // These nodes were just taken off the map, so the pointers to them go too. effect_ above all
    // must be null, or addBuilding would keep using the detached one and not add a new one.
    dragLayer_.reset();
    sign_.reset();
    awardSign_.reset();
    effect_.reset();
    buildings_.clear();
    boxes_.clear();
    // A current stage outside 1..STAGES is cut to the nearest end, so that there is a place to
    // look up.
    const int c = std::clamp(march ? march->getCurrentStage() : 1, 1, STAGES);
    double x = 0;
    if (hasApp() && app().tables().marchStage)
        if (auto place = app().tables().marchStage->place(c)) x = place->x;
    // Puts the stage in the middle of the view: a width of 960 and x = 700 ask for 480 - 700 =
    // -220. Near the ends setOffset cuts the value, and the stage stands off centre. addTouchLayer
    // reads the result, so this comes first.
    setOffset(require("map_container")->getContentSize().width / 2 - static_cast<float>(x));
    addTouchLayer();
    addBuilding();
}

void MarchWindow::addTouchLayer() {
    const engine::Size visible = require("map_container")->getContentSize();
    dragLayer_ = engine::Node::create();
    dragLayer_->setName("drag_layer");
    dragLayer_->setContentSize(visible);
    dragLayer_->setPosition({-offset_, 0});
    // Order -1 puts the layer beneath the buildings and boxes, which are added at order 1.
    require("map")->addChild(dragLayer_, -1);
    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onMoved = [this](const engine::Touch& touch) {
        moveMap(touch.location.x - touch.previousLocation.x);
    };
    addTouch(dragLayer_, listener);
}

engine::NodePtr MarchWindow::building(int stage) const {
    auto it = buildings_.find(stage);
    return it == buildings_.end() ? nullptr : it->second;
}

engine::NodePtr MarchWindow::box(int stage) const {
    auto it = boxes_.find(stage);
    return it == boxes_.end() ? nullptr : it->second;
}

// Tells what addBuilding last drew, not the model's present state; a stage that was never placed
// gives false. isBoxOpen works the same way.
bool MarchWindow::isGreyed(int stage) const {
    auto it = greyed_.find(stage);
    return it != greyed_.end() && it->second;
}

bool MarchWindow::isBoxOpen(int stage) const {
    auto it = opened_.find(stage);
    return it != opened_.end() && it->second;
}

void MarchWindow::addBuilding() {
    engine::NodePtr map = require("map");
    // Takes off only the stage nodes and markers, because the map also holds the drag layer and
    // the effect, which outlive a rebuild.
    for (auto& [i, node] : buildings_) node->removeFromParent();
    for (auto& [i, node] : boxes_) node->removeFromParent();
    buildings_.clear();
    boxes_.clear();
    if (sign_) sign_->removeFromParent();
    if (awardSign_) awardSign_->removeFromParent();
    sign_.reset();
    awardSign_.reset();
    March* march = model();
    const int c = march ? march->getCurrentStage() : 1;
    const bool done = march && march->stageDone();
    const float height = require("map_container")->getContentSize().height;
    const MarchStageTable* table = hasApp() ? app().tables().marchStage.get() : nullptr;
    AssetLoader& assets = manager().assets();
    for (int i = 1; i <= STAGES; ++i) {
        const auto place = table ? table->place(i) : std::nullopt;
        // A stage without a place gets neither building nor box. building and box then return null
        // for it, which the marker code below checks.
        if (!place) continue;
        // Each third stage has a building of its own and the larger bag, the others a route point:
        // stage 6 shows build_2.png.
        const bool high = i % 3 == 0;
        const bool finished = i < c;
        SpriteParams look;
        if (finished) look.filter = SpriteParams::Filter{"GRAY", {0.2f, 0.3f, 0.5f, 0.1f}};
        engine::SpritePtr build =
            assets.loadSprite(high ? std::string(MARCH_ART) + "build_" + std::to_string(i / 3) + ".png"
                                   : std::string(ROUTE_POINT),
                              std::nullopt, look);
        build->setName("building_" + std::to_string(i));
        build->setScale(BUILDING_SCALE);
        // The table counts y from the top and the node from the bottom, hence the subtraction:
        // with a height of 640, a y of 200 becomes 440 before the shift by PLACE_DY.
        build->setPosition(
            {static_cast<float>(place->x) + PLACE_DX, height - static_cast<float>(place->y) - PLACE_DY});
        map->addChild(build, 1);
        buildings_[i] = build;
        greyed_[i] = finished;
        // Passed stages can still be looked at; later ones get no listener.
        if (i <= c) {
            auto listener = std::make_shared<engine::TouchListener>();
            // A drag that starts here still moves the map.
            listener->swallowTouches = false;
            listener->onBegan = [](const engine::Touch&) { return true; };
            // A strong pointer in the listener would keep the building alive after a rebuild has
            // taken it off the map.
            std::weak_ptr<engine::Node> weak = build;
            listener->onEnded = [this, weak, i](const engine::Touch& touch) {
                auto b = weak.lock();
                if (!b) return;
                manager().hooks().playButtonSound();
                // As a drag may begin on the building, only a release over it opens the team.
                if (endsOn(b, touch)) openTeamInfo(i);
            };
            addTouch(build, listener);
        }

        const std::string kind = high ? "high_bag_" : "low_bag_";
        engine::SpritePtr chest =
            assets.loadSprite(std::string(MARCH_ART) + kind + (finished ? "open" : "close") + ".png");
        chest->setName("box_" + std::to_string(i));
        chest->setPosition(
            {static_cast<float>(place->bx) + PLACE_DX, height - static_cast<float>(place->by) - PLACE_DY});
        map->addChild(chest, 1);
        boxes_[i] = chest;
        opened_[i] = finished;
        // Boxes answer from the current stage to the end of its group: at stage 5 those are 5 and
        // 6. Opened boxes and later groups stay silent.
        if (i >= c && groupOf(i) == groupOf(c)) {
            auto listener = std::make_shared<engine::TouchListener>();
            listener->swallowTouches = true;
            std::weak_ptr<engine::Node> weak = chest;
            listener->onBegan = [weak](const engine::Touch&) {
                if (auto b = weak.lock()) b->setScale(0.8f);
                return true;
            };
            // A cancelled touch gets no onEnded, so the box has to grow back here as well.
            listener->onCancelled = [weak](const engine::Touch&) {
                if (auto b = weak.lock()) b->setScale(1);
            };
            listener->onEnded = [this, weak, i](const engine::Touch& touch) {
                auto b = weak.lock();
                if (!b) return;
                b->setScale(1);
                manager().hooks().playButtonSound();
                // The model is asked again at the release, as it may have changed since the box
                // was drawn. Only the current stage's box opens, and only once the stage is done;
                // any other release, even one that slid off the box, brings the hint.
                March* m = model();
                if (i == (m ? m->getCurrentStage() : 1) && m && m->stageDone() && endsOn(b, touch))
                    openBox();
                else
                    ToastWindow::open(manager(), manager().hooks().translate("ESCAPE_ROUTE_GIFT_TIPS"));
            };
            addTouch(chest, listener);
        }
    }

    // Made once and then only moved between box and sign, until addMap drops it.
    if (!effect_ && hasApp()) {
        effect_ = SpineEffect::create(app().assets(), std::string(EFFECT) + ".json",
                                      std::string(EFFECT) + ".atlas", 1);
        effect_->setName("stage_effect");
        map->addChild(effect_, 3);
    }
    engine::NodePtr atBuilding = building(c);
    engine::NodePtr atBox = box(c);
    // One marker at most: the award sign over the box when the stage is done, otherwise the stage
    // sign at the building. With the current stage past the last one, or without a place, there is
    // none and the effect is hidden.
    if (c <= STAGES && atBuilding && atBox) {
        if (done) {
            awardSign_ = assets.loadSprite(std::string(MARCH_ART) + "award_sign.png");
            awardSign_->setName("award_sign");
            const engine::Vec2 top{atBox->getPositionX(),
                                   atBox->getPositionY() + atBox->getContentSize().height / 2};
            awardSign_->setAnchorPoint({0.5f, 0});
            awardSign_->setPosition(top);
            // The two moves cancel out, 10 down and 10 up in half a second each, so the sign does
            // not drift however long it bobs.
            awardSign_->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::MoveBy::create(BOB_TIME, {0, -BOB}), engine::MoveBy::create(BOB_TIME, {0, BOB})})));
            map->addChild(awardSign_, 2);
            if (effect_) {
                effect_->setPosition(atBox->getPosition());
                effect_->setVisible(true);
                effect_->skeleton()->setAnimation(0, "texiao02", true);
            }
        } else {
            sign_ = assets.loadSprite(std::string(MARCH_ART) + "sign.png");
            sign_->setName("stage_sign");
            sign_->setAnchorPoint({0.5f, 0});
            sign_->setPosition(atBuilding->getPosition());
            map->addChild(sign_, 2);
            auto listener = std::make_shared<engine::TouchListener>();
            listener->swallowTouches = true;
            std::weak_ptr<engine::Node> weak = sign_;
            listener->onBegan = [weak](const engine::Touch&) {
                if (auto s = weak.lock()) s->setScale(0.9f);
                return true;
            };
            listener->onCancelled = [weak](const engine::Touch&) {
                if (auto s = weak.lock()) s->setScale(1);
            };
            listener->onEnded = [this, weak, c](const engine::Touch& touch) {
                auto s = weak.lock();
                if (!s) return;
                s->setScale(1);
                // The sign's position is its foot, and a release counts up to one full width or
                // height away on either side. A sign of 80 by 100 thus takes an area of 160 by 200
                // around its foot, larger than the picture.
                const engine::Vec2 base = s->getParent()->convertToWorldSpace(s->getPosition());
                const engine::Size size = s->getContentSize();
                if (std::fabs(touch.location.x - base.x) <= size.width &&
                    std::fabs(touch.location.y - base.y) <= size.height)
                    openTeamInfo(c);
            };
            addTouch(sign_, listener);
            if (effect_) {
                // The sign is anchored at its foot, so half its height brings the effect to its
                // middle.
                effect_->setPosition({atBuilding->getPositionX(),
                                      atBuilding->getPositionY() + sign_->getContentSize().height / 2});
                effect_->setVisible(true);
                effect_->skeleton()->setAnimation(0, "texiao01", true);
            }
        }
    } else if (effect_) {
        effect_->setVisible(false);
    }

    // Each group of three the march reaches uncovers one more part of the map.
    const int k = std::min(4, static_cast<int>(std::ceil(c / 3.0)) - 1);
    engine::NodePtr clouds = require("cloud");
    for (int n = 1; n <= 4; ++n)
        if (engine::NodePtr cloud = engine::findNodeByName(clouds, "cloud_" + std::to_string(n)))
            cloud->setVisible(n > k);
}

void MarchWindow::openTeamInfo(int stage) {
    March* march = model();
    if (!march) return;
    // A passed stage, or the current one once done, opens for viewing only, without the start
    // button.
    const bool active = stage == march->getCurrentStage() && !march->stageDone();
    manager().openWindow("march_team_info",
                         {{"team", march->getEnemy(stage)}, {"teamIdx", stage}, {"isActive", active}});
}

// Follows the rules of a building's listener by stage number, with no touch position to test. A
// change to the condition in addBuilding belongs here too.
void MarchWindow::tapBuilding(int stage) {
    March* march = model();
    if (!march || stage > march->getCurrentStage() || !building(stage)) return;
    manager().hooks().playButtonSound();
    openTeamInfo(stage);
}

void MarchWindow::tapBox(int stage) {
    March* march = model();
    const int c = march ? march->getCurrentStage() : 1;
    // The same range as for the box listeners in addBuilding: placed, not yet passed, and in the
    // current group.
    if (!box(stage) || stage < c || groupOf(stage) != groupOf(c)) return;
    manager().hooks().playButtonSound();
    if (stage == c && march && march->stageDone())
        openBox();
    else
        ToastWindow::open(manager(), manager().hooks().translate("ESCAPE_ROUTE_GIFT_TIPS"));
}

void MarchWindow::openBox() {
    March* march = model();
    if (!march || !hasApp()) return;
    // Kept from before the request, so that the check for the last stage below still means the box
    // asked for, even if the model has moved on by then.
    const int stage = march->getCurrentStage();
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(
        mid::MARCH_OPEN_BOX, {{"stage", stage}},
        [this, self, stage](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (self.expired() || !succeeded(err, answer)) return;
            // An answer without rewards counts as an empty list; addItems and the award window get
            // the same one.
            const nlohmann::json rewards = answer.value("rewards", nlohmann::json::array());
            addItems({{"awards", rewards}});
            manager().openWindow("award", {{"reward", rewards}});
            addBuilding();
            if (stage == STAGES) checkCommentTips();
        });
}

void MarchWindow::tapRestart() {
    manager().hooks().playButtonSound();
    March* march = model();
    // The count is checked before the question, so no one confirms a restart that cannot happen.
    // Without a model the same toast opens.
    if (!march || march->resetsLeft() < 1) {
        ToastWindow::open(manager(), manager().hooks().translate("MARCH_RESET_ALL_USED"));
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {manager().hooks().translate("MARCH_RESTART_ABSENCE1")},
                      [this, self](std::optional<bool> yes) {
                          // An alert that ends without a choice gives no value, which counts as
                          // no.
                          if (!self.expired() && yes.value_or(false)) restart();
                      },
                      {{"align", "center"}});
}

void MarchWindow::restart() {
    if (!hasApp()) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    app().backend().request(mid::RESTART_MARCH, nlohmann::json::object(),
                            [this, self](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (self.expired() || !succeeded(err, answer)) return;
                                // The next march team starts empty.
                                if (Formation* record = app().db().formation())
                                    record->setFormationData(wire(CampaignType::MARCH), std::string());
                                // The whole map is set up again, not just the stages, because the
                                // number of restarts left and the centred stage have to follow the
                                // model too.
                                addMap();
                                Event notice(event::MAIN_SCENE_BUILDING_NOTIFY,
                                             {{"isShow", false}, {"index", wire(BuildingType::MARCH)}});
                                app().dispatcher().dispatchEvent(notice);
                            });
}

}  // namespace ozu
