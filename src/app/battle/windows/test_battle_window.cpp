/*
 * Lays a row of hero avatars over a battle and gives its opener handles to light circles and run
 * hp bars. init builds one avatar node per entry and setupAvatar wires its touch, portrait and
 * energy circle; the public calls then find parts by a row index that starts at 1. The avatar list
 * and the hp bar list share that index, so an avatar must exist for each entry, even one that
 * could not be loaded. Hp bars are made only when setHpBar is first called for an index.
 */
#include "app/battle/windows/test_battle_window.h"

#include <string>

#include "app/app_context.h"
#include "app/model/hero.h"
#include "app/pictures/borders.h"
#include "app/tables/model_table.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

// The model table's avatar picture, or nothing for a hero whose model the table lacks.
std::optional<std::string> avatarPictureOf(const Hero& hero) {
    // Each test guards the next lookup: a hero without a model id, a missing app or table, an
    // unknown id and an empty picture name all end in nullopt, and the caller then uses the
    // default portrait.
    const std::optional<long long> model = hero.getModelID();
    if (!model || !hasApp() || !app().tables().model) return std::nullopt;
    const ModelTable& table = *app().tables().model;
    const int id = static_cast<int>(*model);
    if (!table.hasID(id) || table.avatars(id).empty()) return std::nullopt;
    return table.avatars(id);
}

}  // namespace

// The window holds its entries as shared pointers for as long as it lives, which lets the touch
// listeners keep weak ones.
TestBattleWindow::TestBattleWindow(WindowManager& manager, Heros heros)
    : BaseWindow(manager, std::nullopt, nlohmann::json::object()), heros_(std::move(heros)) {}

void TestBattleWindow::init() {
    BaseWindow::init();
    // The row lies over a battle that must still hear its touches.
    engine::Director::getInstance().getTouchDispatcher().removeListenersForNode(this);
    // The layout goes in first, because hero_contain is looked up in it.
    setupContentView_(manager().assets().loadNodeFromJson(LAYOUT));
    engine::NodePtr contain = require("hero_contain");
    // Counting from 1 also shifts the row: the first avatar stands at x 150, the second at 300.
    for (std::size_t i = 1; i <= heros_.size(); ++i) {
        engine::NodePtr avatar = manager().assets().loadNodeFromJson(AVATAR_LAYOUT);
        // An empty node stands in for a layout that did not load, so later avatars keep their
        // index. A null entry likewise gets an avatar without touch or portrait.
        if (!avatar) avatar = engine::Node::create();
        avatar->setAnchorPoint({0, 0});
        avatar->setPosition({AVATAR_STEP * static_cast<float>(i), 0});
        contain->addChild(avatar);
        heroAvartar_.push_back(avatar);
        if (heros_[i - 1]) setupAvatar(avatar, heros_[i - 1]);
    }
}

void TestBattleWindow::setupAvatar(const engine::NodePtr& avatar, const std::shared_ptr<Entry>& entry) {
    engine::NodePtr circle = engine::findNodeByName(avatar, "light_circle");
    if (circle) {
        // The fade runs from the start, 0.8 seconds out and 0.8 in, while the circle is hidden.
        // Lighting it only switches visibility and so joins the cycle wherever it is.
        circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::FadeOut::create(CIRCLE_FADE), engine::FadeIn::create(CIRCLE_FADE)})));
        circle->setScale(CIRCLE_SCALE);
        circle->setVisible(false);
    }

    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The dispatcher holds the listener, so weak references keep it from prolonging the life of an
    // entry or a circle. Whichever is gone is skipped on touch.
    std::weak_ptr<Entry> weakEntry = entry;
    std::weak_ptr<engine::Node> weakCircle = circle;
    // Returning true claims the touch; without it onEnded would not be called.
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [weakEntry, weakCircle](const engine::Touch&) {
        if (auto c = weakCircle.lock()) c->setVisible(false);
        if (auto e = weakEntry.lock()) e->clickAvatar();
    };
    listener->onCancelled = [](const engine::Touch&) {};
    engine::Director::getInstance().getTouchDispatcher().addListener(avatar, listener);

    // The layout's icon is hidden and serves as a frame: the portrait is drawn through a round
    // mask placed over the icon's centre.
    if (engine::NodePtr icon = engine::findNodeByName(avatar, "icon")) {
        icon->setVisible(false);
        AssetLoader& assets = manager().assets();
        auto clip = engine::ClippingNode::create(assets.loadSprite(std::string(AVATAR_MASK)));
        clip->setAlphaThreshold(0);
        clip->setInverted(false);
        const std::optional<std::string> picture = avatarPictureOf(entry->getHero());
        engine::SpritePtr portrait = picture
                                         ? assets.loadSpriteDefault(picture, std::string(DEFAULT_PORTRAIT))
                                         : assets.loadSprite(std::string(DEFAULT_PORTRAIT));
        if (portrait) clip->addChild(portrait);
        const engine::Size size = icon->getContentSize();
        const engine::Vec2 corner = icon->getPosition();
        const engine::Vec2 anchor = icon->getAnchorPoint();
        // Moves from the icon's anchor to its centre, then by the shift. With position 10, width
        // 100 and anchor 0, x is 10 + 50 + 3 = 63; with anchor 0.5 it is 13.
        clip->setPosition({corner.x + size.width * (0.5f - anchor.x) + PORTRAIT_SHIFT.x,
                           corner.y + size.height * (0.5f - anchor.y) + PORTRAIT_SHIFT.y});
        clip->setScale(PORTRAIT_SCALE);
        clip->setName("avatar_clip");
        // The clip takes order 1 and the stars get 2 below, so the stars are drawn over the
        // portrait.
        if (engine::Node* parent = icon->getParent()) parent->addChild(clip, 1);
    }
    if (engine::NodePtr stars = engine::findNodeByName(avatar, "stars")) stars->setLocalZOrder(2);
}

engine::NodePtr TestBattleWindow::avatarAt(int index) const {
    if (index < 1 || index > static_cast<int>(heroAvartar_.size())) return nullptr;
    return heroAvartar_[static_cast<std::size_t>(index - 1)];
}

engine::NodePtr TestBattleWindow::avatarPart(int index, const char* name) const {
    engine::NodePtr avatar = avatarAt(index);
    return avatar ? engine::findNodeByName(avatar, name) : nullptr;
}

std::shared_ptr<engine::ProgressTimer> TestBattleWindow::hpProgressAt(int index) const {
    // Null has two causes here: an index outside the list, or a slot that setHpBar's resize made
    // but has not filled.
    if (index < 1 || index > static_cast<int>(hpProgress_.size())) return nullptr;
    return hpProgress_[static_cast<std::size_t>(index - 1)];
}

void TestBattleWindow::setHpBar(int index, float /*percentage*/, bool /*animated*/) {
    // The first call swaps the layout's bar for one that can run; the caller moves that one.
    if (hpProgressAt(index)) return;
    engine::NodePtr image = avatarPart(index, "Image_3");
    engine::NodePtr bar = image ? engine::findNodeByName(image, "hp_bar") : nullptr;
    if (!bar) return;
    bar->setVisible(false);
    auto timer = engine::ProgressTimer::create(manager().assets().loadSprite(std::string(HP_PICTURE)));
    timer->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at the left edge with change along x only makes the bar shrink towards the left.
    timer->setMidpoint({0, 0.5f});
    timer->setBarChangeRate({1, 0});
    timer->setAnchorPoint({0, 0});
    const engine::Size size = bar->getContentSize();
    const engine::Vec2 anchor = bar->getAnchorPoint();
    // The timer is anchored at its lower left corner, so the old bar's anchor is taken out: a bar
    // at x 100, 80 wide with anchor 0.5, puts the timer at 60.
    timer->setPosition(
        {bar->getPosition().x - size.width * anchor.x, bar->getPosition().y - size.height * anchor.y});
    timer->setPercentage(100);
    timer->setName("hp_progress");
    if (engine::Node* parent = bar->getParent()) parent->addChild(timer, bar->getLocalZOrder() + 1);
    // Bars may be asked for in any order. If index 3 comes first the list grows to three, with
    // null in the first two slots until their own calls.
    if (hpProgress_.size() < static_cast<std::size_t>(index))
        hpProgress_.resize(static_cast<std::size_t>(index));
    hpProgress_[static_cast<std::size_t>(index - 1)] = timer;
}

engine::NodePtr TestBattleWindow::getMpBarByIndex(int index) const {
    return avatarPart(index, "mp_bar");
}

void TestBattleWindow::lightEnergyCircle(int index) {
    if (engine::NodePtr circle = avatarPart(index, "light_circle")) circle->setVisible(true);
}

void TestBattleWindow::unlighteEnergyCirle(int index) {
    if (engine::NodePtr circle = avatarPart(index, "light_circle")) circle->setVisible(false);
}

}  // namespace ozu
