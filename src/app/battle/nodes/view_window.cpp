/*
 * Builds the battle display from a layout and keeps it in step with the battle world. Avatars,
 * bars, icons and glow states share one index that starts at 1, and pawnIdIndex_ leads from a pawn
 * id to it, with 0 for a pawn without an avatar. A global timer watches the world's count and
 * refreshes the clock, the skill glows and the hourglass. Touching an avatar casts its big skill
 * directly or starts an aim, which stops the battle, tests enemies under the circle as the finger
 * moves, and casts on release.
 */
#include "app/battle/nodes/view_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app_context.h"
#include "app/battle/battle_scene.h"
#include "app/battle/nodes/bar_motion.h"
#include "app/battle/world_admin.h"
#include "app/core/color.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/borders.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/clipping_node.h"
#include "engine/scene/director.h"
#include "framework/mask_shader.h"
#include "lib/battle/component/pawn.h"
#include "lib/battle/config/consts.h"

namespace ozu {
namespace {

constexpr const char* HUD_HP_BAR = "images/common/progress_3_long.png";
// Serves two bars: the trail behind the hit points and the mana.
constexpr const char* TRAIL_BAR = "images/common/progress_2_long.png";
constexpr const char* STAR = "images/common/star_small.png";
constexpr const char* LIGHT_EFFECT = "skeletons/common/fx_ui_iconskill001";
constexpr const char* CLICK_EFFECT = "skeletons/common/fx_ui_iconskill002";
constexpr const char* CAST_EFFECT = "skeletons/common/fx_ui_zhuanquan001";
constexpr const char* CIRCLE_SELECT = "skeletons/effect/fx_ui_pointer001";
constexpr const char* CIRCLE_CAST = "skeletons/common/fx_ui_cglow001";
constexpr const char* CIRCLE_LINE = "skeletons/common/fx_ui_cglow002";
// A share of the limit, compared with "less than": 200 of 1000 hit points is low, 500 is not.
constexpr float LOW_HP_FRACTION = 0.3f;
// The aim's reach in stage units for circle size 1; size 2 reaches 256.
constexpr float CIRCLE_REACH = 128;
// The distance the line covers at scale 1; moveCircleLineSpine divides by it.
constexpr float CIRCLE_LINE_LENGTH = 120;

engine::Scheduler& hudScheduler() {
    return engine::Director::getInstance().getScheduler();
}

ViewSpinePtr effect(const std::string& base, float scale = 1) {
    return ViewSpine::create(base + ".json", base + ".atlas", scale);
}

engine::ProgressTimerPtr makeHudBar(AssetLoader& assets, const std::string& picture) {
    auto bar = engine::ProgressTimer::create(assets.loadSprite(picture));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left edge, with change along x only, makes the bar empty from right to
    // left.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPosition({5, 5});
    return bar;
}

void yellow(const engine::LabelPtr& label, const std::string& text) {
    // Callers pass the result of a cast straight in, so a layout without the label is simply
    // skipped.
    if (!label) return;
    setStringByType(*label, text, wire(fontType::TEXT));
    label->setColor({color::YELLOW.r, color::YELLOW.g, color::YELLOW.b});
}

engine::Vec2 centreOf(const engine::NodePtr& node) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 a = node->getAnchorPoint();
    // Gives the middle in the parent's coordinates whatever the anchor: at x 10 with width 100,
    // anchor 0 gives 60 and anchor 0.5 gives 10. The node's own scale is not counted.
    return {node->getPositionX() + s.width * (0.5f - a.x), node->getPositionY() + s.height * (0.5f - a.y)};
}

}  // namespace

std::shared_ptr<ViewWindow> ViewWindow::create(BattleScene& scene, const std::string& path) {
    auto hud = std::make_shared<ViewWindow>(scene, path);
    // Kept out of the constructor because the timer and touch listeners call shared_from_this,
    // which needs an owning pointer to exist.
    build(hud);
    return hud;
}

void ViewWindow::build(const std::shared_ptr<ViewWindow>& hud) {
    BattleScene& scene = hud->scene_;
    hud->root_ = scene.assets().loadNodeFromJson(hud->path_);
    // An empty root keeps the name lookups working when the layout fails to load; the parts that
    // find no node then leave themselves out.
    if (!hud->root_) hud->root_ = engine::Node::create();
    hud->setContentSize(hud->root_->getContentSize());
    hud->addChild(hud->root_);
    const auto& display = scene.world().d.display_pawns;
    // The step order below matters: avatars need this index table, and the bars need the avatars.
    // For display pawns 7 and 9, pawn 7 gets index 1 and pawn 9 gets index 2. Slot 0 of the
    // vectors is a filler.
    for (std::size_t i = 0; i < display.size(); ++i) {
        hud->pawnIdIndex_[display[i]] = static_cast<int>(i + 1);
        hud->pawnOfIndex_.push_back(display[i]);
        hud->isLighting_.push_back(NONE);
    }
    hud->bulletNum_ = hud->bagNum_ = 0;
    hud->loadContent();
    hud->loadAvatars();
    hud->loadProgress();
    hud->loadTimer();
    hud->updateText();
    hud->updateItem();
}

ViewWindow::ViewWindow(BattleScene& scene, std::string path) : scene_(scene), path_(std::move(path)) {}

ViewWindow::~ViewWindow() {
    // The timer's callback uses the raw this pointer, so it must not outlive the display.
    if (handler_) hudScheduler().unscheduleGlobal(handler_);
}

const std::vector<float>& ViewWindow::coordinate(std::size_t n) {
    // Row n holds the x positions for n heroes, the first hero at the right: two heroes stand at
    // 491 and 184. Larger counts read the last row, which has five places.
    static const std::vector<std::vector<float>> places = {
        {}, {338}, {491, 184}, {568, 338, 108}, {614, 430, 246, 62}, {644, 491, 338, 185, 32}};
    return places.at(std::min<std::size_t>(n, 5));
}

std::string ViewWindow::timeText(int count) {
    // The clock runs at 30 counts a second, so 2700 counts left show as 01:30. Past the limit it
    // stays at 00:00.
    const int left = std::max(battle::consts::game_loops - count, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 1800, (left / 30) % 60);
    return text;
}

engine::NodePtr ViewWindow::layoutNode(const std::string& name) const {
    return engine::findNodeByName(root_, name);
}

int ViewWindow::indexOf(int pawnId) const {
    auto it = pawnIdIndex_.find(pawnId);
    // 0 is free to mean "no avatar" because real indexes start at 1.
    return it == pawnIdIndex_.end() ? 0 : it->second;
}

void ViewWindow::onEnter() {
    engine::Node::onEnter();
}

// Buttons.

void ViewWindow::loadContent() {
    // Loaded before the buttons, since the player's level decides which of them open.
    if (hasApp()) selfPlayer_ = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (auto bg = layoutNode("time_bg"))
        timeLabel_ = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(bg, "time_num"));
    pauseBtn();
    autoBtn();
    speedBtn();
    auto autoNode = layoutNode("auto_btn");
    auto speedNode = layoutNode("speed_btn");
    // With the speed button still locked, the automatic button moves halfway towards the gap it
    // leaves.
    if (autoBtn_ && !speedBtn_ && autoNode && speedNode)
        autoNode->setPositionY((autoNode->getPositionY() + speedNode->getPositionY()) / 2);
}

void ViewWindow::pauseBtn() {
    // A second call would otherwise add another click listener to the same button.
    if (pauseBtn_) return;
    pauseBtn_ = std::dynamic_pointer_cast<engine::Button>(layoutNode("pause_btn"));
    if (!pauseBtn_) return;
    enablePause_ = true;
    pauseBtn_->addClickEventListener([this](engine::Button&) {
        if (hasApp()) scene_.manager().hooks().playButtonSound();
        // The sound still plays while pausing is disabled, but the battle goes on.
        if (!enablePause_) return;
        scene_.admin().pauseBtnClick();
        scene_.manager().openWindow("battle_pause", nlohmann::json::object());
    });
}

void ViewWindow::autoBtn() {
    if (autoBtn_) return;
    auto button = std::dynamic_pointer_cast<engine::Button>(layoutNode("auto_btn"));
    if (!button) return;
    // Without a player the level counts as 1.
    const long long level = selfPlayer_ ? selfPlayer_->lev : 1;
    // Below the opening level the button is hidden and autoBtn_ stays null, which loadContent and
    // showAutoState both test.
    if (level < AUTO_OPEN_LEVEL) {
        button->setVisible(false);
        return;
    }
    autoBtn_ = button;
    Settings* settings = hasApp() ? app().db().settings() : nullptr;
    // The saved choice goes into the world before showAutoState reads it back for the button's
    // look.
    if (settings) scene_.world().auto_mp = settings->getAutoBattle();
    if (auto lock = engine::findNodeByName(button, "lock")) lock->setVisible(false);
    showAutoState();
    autoBtn_->addClickEventListener([this](engine::Button&) {
        if (hasApp()) scene_.manager().hooks().playButtonSound();
        WorldAdmin* admin = WorldAdmin::running();
        // The switch works only while this scene's own admin is the running one; otherwise the
        // press just darkens the button.
        if (!admin || admin != &scene_.admin()) {
            autoBtn_->setBright(false);
            return;
        }
        auto& world = scene_.world();
        // Flips between 0 and 1, and the new value is saved at once for the next battle.
        world.auto_mp = 1 - world.auto_mp;
        if (Settings* s = hasApp() ? app().db().settings() : nullptr) s->setAutoBattle(world.auto_mp == 1);
        showAutoState();
        if (world.auto_mp == 1) scene_.autoSwitchedOn();
    });
}

void ViewWindow::showAutoState() {
    if (autoBtn_) autoBtn_->setBright(scene_.world().auto_mp == 1);
}

void ViewWindow::speedBtn() {
    if (speedBtn_) return;
    auto button = std::dynamic_pointer_cast<engine::Button>(layoutNode("speed_btn"));
    if (!button) return;
    const long long level = selfPlayer_ ? selfPlayer_->lev : 1;
    // As with the automatic button, a level too low hides it and leaves speedBtn_ null.
    if (level < SPEED_OPEN_LEVEL) {
        button->setVisible(false);
        return;
    }
    speedBtn_ = button;
    Settings* settings = hasApp() ? app().db().settings() : nullptr;
    if (settings) scene_.admin().setGameSpeed(settings->getBattleSpeed(), false);
    if (auto lock = engine::findNodeByName(button, "lock")) lock->setVisible(false);
    showSpeedState();
    speedBtn_->addClickEventListener([this](engine::Button&) {
        if (hasApp()) scene_.manager().hooks().playButtonSound();
        // A press within a tenth of a second of the last change only redraws the button, so a
        // quick double press does not switch the speed twice.
        if (speedDelay_) {
            showSpeedState();
            return;
        }
        speedDelay_ = true;
        // Whatever is above 1 goes back to 1; otherwise the fast speed is set.
        const double speed = scene_.admin().gameSpeed() > 1 ? 1.0 : FAST_SPEED;
        scene_.admin().setGameSpeed(speed, true);
        showSpeedState();
        std::weak_ptr<engine::Node> self = shared_from_this();
        hudScheduler().scheduleGlobalOnce(
            [this, self](float) {
                // The delayed call may come after the display is gone, so the weak pointer is
                // tested before the member is touched.
                if (!self.expired()) speedDelay_ = false;
            },
            0.1f);
    });
}

void ViewWindow::showSpeedState() {
    if (speedBtn_) speedBtn_->setBright(scene_.admin().gameSpeed() > 1);
}

// Avatars and bars.

void ViewWindow::loadAvatars() {
    auto holder = layoutNode("hero_container");
    if (!holder) return;
    // Slot 0 is the filler, so it is not counted as a hero.
    const std::size_t n = pawnOfIndex_.size() - 1;
    const auto& places = coordinate(n);
    auto& world = scene_.world();
    for (std::size_t i = 1; i <= n; ++i) {
        const int id = pawnOfIndex_[i];
        auto avatar = scene_.assets().loadNodeFromJson(AVATAR_LAYOUT);
        if (!avatar) avatar = engine::Node::create();
        avatar->setName("avatar_" + std::to_string(i));
        avatar->setAnchorPoint({0, 0});
        avatar->setPosition({places.at(i - 1), 0});
        holder->addChild(avatar);
        avatars_.push_back(avatar);
        auto bg = engine::findNodeByName(avatar, "avatar_bg");
        const engine::Vec2 centre = bg ? centreOf(bg) : engine::Vec2{};
        // The glow nodes are made once, hidden, and found later by name. The click glow lies above
        // the skill glow, and the cast ring goes above both at z 7.
        auto light = effect(LIGHT_EFFECT);
        light->setPosition(centre);
        light->setVisible(false);
        avatar->addChild(light, 5, "light_effect");
        auto click = effect(CLICK_EFFECT);
        click->setPosition(centre);
        click->setVisible(false);
        avatar->addChild(click, 6, "click_effect");
        avatarCallback(avatar, id, static_cast<int>(i));

        const battle::pawn_model& model = *world.model_of(id);
        engine::SpritePtr portrait =
            scene_.assets().loadSpriteDefault(model.avatar(), std::string(DEFAULT_PORTRAIT));
        // The mask shader is set up on each portrait here; setAvatarGray later changes the grey
        // scale on this same sprite, which is why avatarIcon_ keeps it.
        setupMaskShader(*portrait);
        avatarIcon_.push_back(portrait);
        if (auto place = bg ? engine::findNodeByName(bg, "avatar") : nullptr) {
            const engine::Size ps = place->getContentSize(), is = portrait->getContentSize();
            portrait->setAnchorPoint({0.5f, 0.5f});
            portrait->setPosition({ps.width / 2, ps.height / 2});
            // The smaller ratio fits the whole picture into its place: 200 by 100 in a place of
            // 100 by 100 gives 0.5. An empty picture is left unscaled to avoid a division by zero.
            if (is.width > 0 && is.height > 0)
                portrait->setScale(std::min(ps.width / is.width, ps.height / is.height));
            place->addChild(portrait);
        }
        if (auto place = bg ? engine::findNodeByName(bg, "border") : nullptr) {
            auto border = getAvatarBorder2(scene_.assets(), model.getColor());
            const engine::Size ps = place->getContentSize();
            border->setAnchorPoint({0.5f, 0.5f});
            border->setPosition({ps.width / 2, ps.height / 2});
            const float portraitWidth = portrait->getContentSize().width;
            // Measured with the portrait's unscaled width: a background 104 wide and a portrait
            // 200 wide give 0.5.
            if (portraitWidth > 0) border->setScale((bg->getContentSize().width - 4) / portraitWidth);
            place->addChild(border, 1, "border_image");
            const int stars = static_cast<int>(model.getStar());
            auto probe = scene_.assets().loadSprite(std::string(STAR));
            // Stars overlap by 3 units.
            const float step = probe->getContentSize().width - 3;
            const float bw = border->getContentSize().width;
            for (int k = 0; k < stars; ++k) {
                auto star = scene_.assets().loadSprite(std::string(STAR));
                star->setAnchorPoint({0, 0});
                // Centres the row: on a border 120 wide, three stars with step 20 start at 30, 50
                // and 70.
                star->setPosition({(bw - stars * step) / 2 + k * step, 5});
                border->addChild(star, 1, "star_" + std::to_string(k + 1));
            }
        }
    }
}

void ViewWindow::loadProgress() {
    auto& world = scene_.world();
    for (std::size_t i = 1; i < avatars_.size(); ++i) {
        const int id = pawnOfIndex_[i];
        auto hpBg = engine::findNodeByName(avatars_[i], "hp_bg");
        auto mpBg = engine::findNodeByName(avatars_[i], "mp_bg");
        auto hp = makeHudBar(scene_.assets(), HUD_HP_BAR);
        auto ease = makeHudBar(scene_.assets(), TRAIL_BAR);
        auto mp = makeHudBar(scene_.assets(), TRAIL_BAR);
        const double limit = world.d.hp_limit[id];
        // A limit of 0 shows an empty bar instead of dividing by zero.
        const float hpPercent = limit > 0 ? static_cast<float>(world.c.hp[id] / limit * 100) : 0;
        hp->setPercentage(hpPercent);
        ease->setPercentage(hpPercent);
        mp->setPercentage(static_cast<float>(world.c.mp[id] / battle::consts::mp_limit * 100));
        // The hit points lie at z 2 over the trail at z 1, so the trail shows only where it is
        // longer.
        if (hpBg) hpBg->addChild(hp, 2, "hp_progress"), hpBg->addChild(ease, 1, "ease_progress");
        if (mpBg) mpBg->addChild(mp, 1, "mp_progress");
        // Stored even when the layout has no holder, so the bars keep the avatars' indexes.
        hp_.push_back(hp);
        ease_.push_back(ease);
        mp_.push_back(mp);
    }
}

void ViewWindow::setHPProgress(int index, float fraction, bool animated) {
    if (index < 1 || index >= static_cast<int>(hp_.size())) return;
    const auto& hp = hp_[index];
    // On a loss the front bar goes to its value at once and the trail slides after it: from 80 to
    // 50, 80 is not below 50, so no animation is asked for. On a gain both bars slide.
    BarMotion::move(hp, fraction, animated && hp->getPercentage() < fraction * 100);
    BarMotion::move(ease_[index], fraction, animated);
}

void ViewWindow::setMPProgress(int index, float fraction, bool animated) {
    if (index < 1 || index >= static_cast<int>(mp_.size())) return;
    BarMotion::move(mp_[index], fraction, animated, {}, 0.5f);
}

void ViewWindow::setPawnHPProgress(int pawnId) {
    auto& world = scene_.world();
    // The boss bar is served first and the method goes on, because a boss without an avatar leaves
    // at the index test below.
    if (pawnId == bossPawnId_) {
        const double limit = world.d.hp_limit[pawnId];
        setBossHPProgress(limit > 0 ? static_cast<float>(world.c.hp[pawnId] / limit) : 0);
    }
    const int index = indexOf(pawnId);
    if (!index) return;
    const double limit = world.d.hp_limit[pawnId];
    const double hp = world.c.hp[pawnId];
    const float fraction = limit > 0 ? static_cast<float>(hp / limit) : 0;
    setHPProgress(index, fraction, true);
    // A dead hero has a fraction of 0 but must not glow, hence the second test.
    if (fraction < LOW_HP_FRACTION && hp > 0)
        lightHPEffect(index);
    else
        unlightHPEffect(index);
}

void ViewWindow::setPawnMPProgress(int pawnId) {
    const int index = indexOf(pawnId);
    if (!index) return;
    auto& world = scene_.world();
    // This call is virtual, so the tutorial display sees each mana change here before the bar
    // moves.
    setMPProgress(index, static_cast<float>(world.c.mp[pawnId] / battle::consts::mp_limit), true);
    const auto& pawn = world.c.pawn_entity[pawnId];
    // The glow follows whether the skill can be cast now, which is asked of the pawn and not read
    // from the bar.
    if (pawn && pawn->canInputMpSkill())
        lighteMPEffect(index);
    else
        unlighteMPEffect(index);
}

void ViewWindow::updateMPView() {
    auto& world = scene_.world();
    for (std::size_t i = 1; i < pawnOfIndex_.size(); ++i) {
        // Repeated from the timer, so a change in readiness that comes without a change of mana
        // still reaches the glow.
        const auto& pawn = world.c.pawn_entity[pawnOfIndex_[i]];
        if (pawn && pawn->canInputMpSkill())
            lighteMPEffect(static_cast<int>(i));
        else
            unlighteMPEffect(static_cast<int>(i));
    }
}

// Glows.

void ViewWindow::lighteMPEffect(int index) {
    // A glow already on is left alone, or the regular refresh would restart its opening clip each
    // time. A low hit point glow is replaced, since readiness ranks higher.
    if (index < 1 || index >= static_cast<int>(avatars_.size()) || isLighting_[index] == SKILL_READY) return;
    isLighting_[index] = SKILL_READY;
    auto light = std::dynamic_pointer_cast<ViewSpine>(avatars_[index]->getChildByName("light_effect"));
    if (!light) return;
    light->setVisible(true);
    std::weak_ptr<ViewSpine> weak = light;
    // Clip 1 opens the glow and clip 2 then loops. The skeleton hides itself at the end of a
    // one-shot clip, so the callback shows it again. If another clip starts meanwhile, this
    // callback is dropped.
    light->playOnce(
        [weak] {
            if (auto l = weak.lock()) l->setVisible(true), l->play({}, true, std::nullopt, 2);
        },
        1);
}

void ViewWindow::unlighteMPEffect(int index) {
    if (index < 1 || index >= static_cast<int>(avatars_.size()) || isLighting_[index] != SKILL_READY) return;
    // Has to be NONE before lightHPEffect is called, because that method refuses to start from
    // another state.
    isLighting_[index] = NONE;
    auto& world = scene_.world();
    const int id = pawnOfIndex_[index];
    const double hp = world.c.hp[id], limit = world.d.hp_limit[id];
    // A hero who is still low goes back to the low hit point glow instead of going dark.
    if (hp > 0 && limit > 0 && hp / limit < LOW_HP_FRACTION) {
        lightHPEffect(index);
        return;
    }
    if (auto light = std::dynamic_pointer_cast<ViewSpine>(avatars_[index]->getChildByName("light_effect")))
        light->stop();
}

void ViewWindow::lightHPEffect(int index) {
    // Starts only from NONE, so it does not push out the glow of a ready skill.
    if (index < 1 || index >= static_cast<int>(avatars_.size()) || isLighting_[index] != NONE) return;
    isLighting_[index] = LOW_HP;
    if (auto light = std::dynamic_pointer_cast<ViewSpine>(avatars_[index]->getChildByName("light_effect"))) {
        light->setVisible(true);
        light->play({}, true, std::nullopt, 3);
    }
}

void ViewWindow::unlightHPEffect(int index) {
    // Ends only its own glow; a ready skill's glow shares the node and stays on.
    if (index < 1 || index >= static_cast<int>(avatars_.size()) || isLighting_[index] != LOW_HP) return;
    isLighting_[index] = NONE;
    if (auto light = std::dynamic_pointer_cast<ViewSpine>(avatars_[index]->getChildByName("light_effect")))
        light->stop();
}

void ViewWindow::clickMPEffect(int index) {
    if (index < 1 || index >= static_cast<int>(avatars_.size())) return;
    auto click = std::dynamic_pointer_cast<ViewSpine>(avatars_[index]->getChildByName("click_effect"));
    if (!click) return;
    click->setVisible(true);
    std::weak_ptr<ViewSpine> weak = click;
    click->playOnce(
        [weak] {
            // Only the node's visibility is touched here, so it can be played again on the next
            // click.
            if (auto c = weak.lock()) c->setVisible(false);
        },
        1);
}

void ViewWindow::setAvatarGray(int pawnId) {
    const int index = indexOf(pawnId);
    if (index) setGrayScale(*avatarIcon_[index], GRAY_RATIO);
}

void ViewWindow::unsetAvatarGray(int pawnId) {
    const int index = indexOf(pawnId);
    if (index) unsetGrayScale(*avatarIcon_[index]);
}

void ViewWindow::castHighLight(int pawnId, int light) {
    const int index = indexOf(pawnId);
    if (!index) return;
    const auto& avatar = avatars_[index];
    // The former ring goes first, so an avatar carries one at most; a light value other than 1
    // just removes it.
    if (auto old = avatar->getChildByName("cast_effect")) old->removeFromParent();
    if (light != 1) return;
    auto ring = effect(CAST_EFFECT, 0.5f);
    if (auto bg = engine::findNodeByName(avatar, "avatar_bg")) ring->setPosition(centreOf(bg));
    avatar->addChild(ring, 7, "cast_effect");
    ring->play({}, true, std::nullopt, 1);
}

void ViewWindow::removeAllCastHighLight() {
    for (std::size_t i = 1; i < avatars_.size(); ++i)
        if (auto ring = avatars_[i]->getChildByName("cast_effect")) ring->removeFromParent();
}

// Clock, waves and counters.

void ViewWindow::loadTimer() {
    std::weak_ptr<engine::Node> self = shared_from_this();
    // An interval of 0 runs the callback on each frame the scheduler processes.
    handler_ = hudScheduler().scheduleGlobal(
        [this, self](float) {
            if (self.expired()) return;
            frame();
        },
        0);
}

void ViewWindow::stopTimer() {
    if (handler_) hudScheduler().unscheduleGlobal(handler_);
    // Zeroed so that neither a second call nor the destructor unschedules the same handle again.
    handler_ = 0;
}

void ViewWindow::frame() {
    const int count = scene_.world().count;
    // Screen frames go on while the battle is stopped and its count stands still. Without this
    // test a count resting at 240 would start a new hourglass turn on every frame.
    if (count == lastCount_) return;
    lastCount_ = count;
    // At 30 counts a second the clock changes once a second, the glows three times a second, and
    // the hourglass turns every 8 seconds.
    if (count % 30 == 0) updateTimeView();
    if (count % 10 == 0) updateMPView();
    if (count % 240 == 0) runHourglassAnimation();
}

void ViewWindow::updateTimeView() {
    yellow(timeLabel_, timeText(scene_.world().count));
}

void ViewWindow::runHourglassAnimation() {
    auto bg = layoutNode("time_bg");
    if (auto glass = bg ? engine::findNodeByName(bg, "hourglass") : nullptr)
        glass->runAction(engine::RotateBy::create(1, 360));
}

void ViewWindow::updateText() {
    auto bg = layoutNode("wave_bg");
    if (!bg) return;
    int now = 0, total = 0;
    // A battle that reports no wave numbers shows no wave panel.
    if (!scene_.waveNumbers(now, total)) {
        bg->setVisible(false);
        return;
    }
    yellow(std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(bg, "wave_text")),
           std::to_string(now) + " / " + std::to_string(total));
    if (auto title = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(bg, "wave_title")))
        title->setString(hasApp() ? tr("BATTLE_WAVE") : std::string());
}

void ViewWindow::showBossHpBar(const std::string& avatar, int pawnId) {
    // From here on setPawnHPProgress sends this pawn's hit points to the boss bar.
    bossPawnId_ = pawnId;
    // A second boss replaces the bar of the first.
    if (bossBar_) bossBar_->removeFromParent();
    AssetLoader& assets = scene_.assets();
    bossBar_ = assets.loadNodeFromJson(BOSS_BAR_LAYOUT);
    if (!bossBar_) bossBar_ = engine::Node::create();
    auto container = engine::findNodeByName(bossBar_, "container");
    const float drop = container ? container->getContentSize().height : 0;
    if (auto icon = engine::findNodeByName(bossBar_, "icon_node")) {
        auto clip = engine::ClippingNode::create(
            assets.loadSprite(std::string("images/icon_mask/avatar_circle.png")));
        // The round picture cuts the portrait to its shape.
        clip->setAlphaThreshold(0);
        auto portrait = assets.loadSprite(avatar);
        clip->addChild(portrait);
        const engine::Size size = icon->getContentSize();
        clip->setPosition({size.width / 2, size.height / 2});
        icon->addChild(clip);
    }
    if (auto holder = engine::findNodeByName(bossBar_, "boss_hp")) {
        bossHp_ = engine::ProgressTimer::create(
            assets.loadSprite(std::string("images/common/progress_boss_1.png")));
        bossHp_->setType(engine::ProgressTimer::Type::BAR);
        bossHp_->setMidpoint({0, 0.5f});
        bossHp_->setBarChangeRate({1, 0});
        bossHp_->setPercentage(100);
        bossHp_->setScaleX(BOSS_HP_BAR_SCALE_X);
        bossHp_->setScaleY(BOSS_HP_BAR_SCALE_Y);
        const engine::Size size = holder->getContentSize();
        bossHp_->setPosition({size.width / 2, size.height / 2});
        holder->addChild(bossHp_);
    }
    const engine::Vec2 place = bossBar_->getPosition();
    // The bar starts one container height above its place and drops in with a bounce. For a height
    // of 80 it falls 100, rises 30 and falls 10, which adds up to 80 and ends at the layout's
    // place.
    bossBar_->setPosition({place.x, place.y + drop});
    root_->addChild(bossBar_, 5);
    bossBar_->runAction(engine::Sequence::create({engine::MoveBy::create(0.25f, {0, -(drop + 20)}),
                                                  engine::MoveBy::create(0.17f, {0, 30}),
                                                  engine::MoveBy::create(0.17f, {0, -10})}));
}

void ViewWindow::setBossHPProgress(float fraction) {
    if (!bossHp_) return;
    // Animation is asked for only when the bar grows; a loss shows at once.
    BarMotion::move(bossHp_, fraction, fraction * 100 > bossHp_->getPercentage());
}

void ViewWindow::updateItem(int gold, int bags) {
    auto bullet = layoutNode("bullet_bg");
    auto bulletNum =
        bullet ? std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(bullet, "bullet_num"))
               : nullptr;
    // Without the label nothing is added either, so the totals stay as they were.
    if (!bulletNum) return;
    // The arguments are gains, not totals: 50 and then 30 show as 80.
    bulletNum_ += gold;
    bagNum_ += bags;
    yellow(bulletNum, std::to_string(bulletNum_));
    if (auto bag = layoutNode("bag_bg"))
        yellow(std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(bag, "bag_num")),
               std::to_string(bagNum_));
}

// Big skills.

void ViewWindow::avatarCallback(const engine::NodePtr& avatar, int pawnId, int index) {
    // Each avatar gets its own listener, but the aim's state, such as the circle and the starting
    // point, belongs to the display and is shared by all of them. Circle type 0 casts on release;
    // other types go through aiming.
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The pawn is looked up afresh on each touch event, since the entity may have gone since the
    // listener was made.
    auto pawnOf = [this, pawnId]() -> battle::pawn* {
        const auto& entities = scene_.world().c.pawn_entity;
        return pawnId < static_cast<int>(entities.size()) ? entities[pawnId].get() : nullptr;
    };
    listener->onBegan = [this, self, pawnOf, pawnId, index](const engine::Touch& touch) {
        if (self.expired()) return false;
        battle::pawn* p = pawnOf();
        if (!p) return false;
        // True still claims the touch, so the release handler runs and can cast a skill that needs
        // no aim.
        if (p->getCircleType() == 0 || !p->canInputMpSkill()) return true;
        // Records that this touch stopped the battle; endAiming resumes only when it is set.
        circleTouchBegin_ = true;
        p->circle_target.clear();
        touchBegin_ = touch.location;
        const bool pointer = p->showCircle();
        circleSpine_ =
            pointer ? effect(CIRCLE_SELECT, static_cast<float>(p->getCircleSize())) : effect(CIRCLE_CAST);
        circleSpine_->play({}, true, std::nullopt, 1);
        circleSpine_->setPosition(changePos(touch.location));
        // Stays hidden until the finger has moved far enough, so a plain tap shows no circle.
        circleSpine_->setVisible(false);
        scene_.unitLayer1()->addChild(circleSpine_, -1, "circle_spine");
        scene_.admin().stop();
        scene_.setPawnColor(pawnId, 1);
        aimBegan(index);
        return true;
    };
    listener->onMoved = [this, self, pawnOf, pawnId, index](const engine::Touch& touch) {
        if (self.expired()) return;
        battle::pawn* p = pawnOf();
        if (!p || p->getCircleType() == 0 || !p->canInputMpSkill() || !circleSpine_) return;
        // A subclass can hold the aim in place, which also keeps the targets found last.
        if (aimFrozen(index)) return;
        const float dx = touch.location.x - touchBegin_.x, dy = touch.location.y - touchBegin_.y;
        // Both axes must have moved by more than 5: (8, 8) counts, (40, 3) does not.
        if (!(std::fabs(dx) > 5 && std::fabs(dy) > 5)) return;
        const engine::Vec2 at = changePos(touch.location);
        circleSpine_->setVisible(true);
        circleSpine_->setPosition(at);
        const bool hit =
            isCircleHit(p->getCircleSkill(), at.x, at.y, pawnId, p->getCircleSize(), p->getCircleType());
        // play restarts a clip from its beginning, so it is called only when the result changes,
        // not on each move.
        if (hit != circleHitValue_) {
            circleHitValue_ = hit;
            circleSpine_->play({}, true, std::nullopt, hit ? 2 : 1);
        }
        // Comes after the hit test, because the hook reads the targets that test has just stored.
        aimTested(index, pawnId);
    };
    listener->onEnded = [this, self, pawnOf, pawnId, index](const engine::Touch& touch) {
        if (self.expired()) return;
        battle::pawn* p = pawnOf();
        if (!p) return;
        if (p->getCircleType() == 0) {
            if (p->is_cast == 1) p->stopCast(false);
            if (p->canInputMpSkill()) {
                // The guide step is handled before the cast, while the pointer may still be open.
                setGuideIDBig();
                clickMPEffect(index);
                unlighteMPEffect(index);
                p->inputMPSkill(scene_.disableMp());
            }
            return;
        }
        // The hero may have lost the ability to cast during the aim; the battle is then resumed
        // without a cast.
        if (!p->canInputMpSkill()) {
            endAiming(pawnId);
            return;
        }
        const bool aimed = circleTouchBegin_;
        if (aimed && !aimReleased(index, pawnId)) {
            // A refused release clears the circle but leaves the battle stopped.
            endAiming(pawnId, false);
            return;
        }
        // The aim ends and the battle resumes before the skill is entered. The pawn's
        // circle_target survives this, as only the markers are cleared.
        endAiming(pawnId);
        const float dx = touch.location.x - touchBegin_.x, dy = touch.location.y - touchBegin_.y;
        // A release within 10 units of the start on both axes counts as a tap, so targets met on
        // the way are dropped: (4, -7) is a tap, (12, 3) is not.
        if (std::fabs(dx) < 10 && std::fabs(dy) < 10) p->circle_target.clear();
        setGuideIDBig();
        p->inputMPSkill(scene_.disableMp());
        clickMPEffect(index);
        unlighteMPEffect(index);
    };
    // A cancelled aim gives the battle back as it was, undimmed, casting nothing: no cut-in follows
    // to lift the veil the aim put up.
    listener->onCancelled = [this, self, pawnOf, pawnId](const engine::Touch&) {
        if (self.expired()) return;
        if (battle::pawn* p = pawnOf()) p->circle_target.clear();
        // Read before endAiming, which resets it.
        const bool dimmed = circleTouchBegin_;
        endAiming(pawnId);
        if (dimmed) scene_.clearDimming();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(avatar, listener);
}

void ViewWindow::endAiming(int pawnId, bool resume) {
    // The flag is cleared first and tested on entry, so a second call does not resume the battle
    // twice.
    if (circleTouchBegin_) {
        circleTouchBegin_ = false;
        if (resume) {
            scene_.admin().resume();
            scene_.setPawnColor(pawnId, 2);
        }
    }
    if (circleSpine_) {
        circleSpine_->stop();
        circleSpine_->removeFromParent();
        circleSpine_.reset();
    }
    // Reset so that the next aim starts from a miss, matching the clip 1 its new circle plays.
    circleHitValue_ = false;
    clearCircleHit();
}

void ViewWindow::hideAimCircle() {
    if (circleSpine_) circleSpine_->setVisible(false);
}

void ViewWindow::drawAimLine(engine::Vec2 from, engine::Vec2 to) {
    // The line is made on first use and shared with isCircleHit; afterwards it is only moved,
    // shown or hidden.
    if (!circleLineSpine_) {
        circleLineSpine_ = effect(CIRCLE_LINE);
        circleLineSpine_->play({}, true, std::nullopt, 1);
        scene_.unitLayer1()->addChild(circleLineSpine_, 1000);
    }
    moveCircleLineSpine(circleLineSpine_, from, to);
}

ViewSpinePtr ViewWindow::glowNode(int z) {
    auto node = effect(CIRCLE_CAST);
    node->play({}, true, std::nullopt, 1);
    // Returned already looping and attached to the unit layer; placing and showing it is left to
    // the caller.
    scene_.unitLayer1()->addChild(node, z);
    return node;
}

bool ViewWindow::isCircleHit(int /*skillId*/, float x, float y, int casterId, double circleSize,
                             double circleType) {
    auto& world = scene_.world();
    battle::pawn* caster = world.c.pawn_entity[casterId].get();
    if (!caster) return false;
    const double reach = circleSize * CIRCLE_REACH;
    // The list is rebuilt by each test, so it holds just the enemies under the circle's present
    // place.
    caster->circle_target.clear();
    // Type 1 takes one target, the first match in the order of the living enemies and not the
    // nearest; other types take all within reach.
    const bool single = circleType == 1;
    const engine::Vec2 from{static_cast<float>(world.c.pos_x[casterId]),
                            static_cast<float>(world.c.pos_y[casterId])};
    bool checking = true;
    for (int enemy : world.c.alive_pawn_2) {
        // Made inside the loop, so without a living enemy neither the glow nor the line is
        // created.
        if (!circleCastSpine_) circleCastSpine_ = glowNode(1000);
        circleCastSpine_->setVisible(true);
        circleCastSpine_->setPosition(from);
        const double ex = world.c.pos_x[enemy], ey = world.c.pos_y[enemy];
        bool hit = false;
        // Height counts double, which makes the area a diamond twice as wide as it is tall. With a
        // reach of 128, an enemy 60 across and 30 up gives 120 and is hit; at 40 up it gives 140
        // and is missed.
        if (checking && std::fabs(ex - x) + 2 * std::fabs(ey - y) <= reach) {
            hit = true;
            caster->circle_target.push_back(enemy);
            // The loop goes on so that the remaining enemies are still turned grey and their marks
            // hidden.
            if (single) checking = false;
        }
        if (!circleLineSpine_) {
            circleLineSpine_ = effect(CIRCLE_LINE);
            circleLineSpine_->play({}, true, std::nullopt, 1);
            scene_.unitLayer1()->addChild(circleLineSpine_, 1000);
        }
        // For an area skill the line ends at the circle; for a single target it jumps to the enemy
        // that was hit.
        if (!single)
            moveCircleLineSpine(circleLineSpine_, from, {x, y});
        else if (hit)
            moveCircleLineSpine(circleLineSpine_, from, {static_cast<float>(ex), static_cast<float>(ey)});
        if (auto skeleton = scene_.animModel(enemy))
            skeleton->setColor(hit ? BattleScene::WHITE : BattleScene::GREY);
        if (single) {
            // Marks are kept by enemy id, made the first time an enemy is tested and then shown or
            // hidden.
            auto& mark = circleTargetSpines_[enemy];
            if (!mark) mark = glowNode(1000);
            mark->setVisible(hit);
            if (hit) mark->setPosition({static_cast<float>(ex), static_cast<float>(ey)});
        }
    }
    // With a target found its mark stands in for the circle; without one the circle returns and
    // the line follows the finger again.
    if (single && circleSpine_) {
        if (!caster->circle_target.empty()) {
            circleSpine_->setVisible(false);
        } else {
            circleSpine_->setVisible(true);
            if (circleLineSpine_) moveCircleLineSpine(circleLineSpine_, from, {x, y});
        }
    }
    return !caster->circle_target.empty();
}

void ViewWindow::moveCircleLineSpine(const ViewSpinePtr& line, engine::Vec2 from, engine::Vec2 to) {
    if (!line) return;
    // The line sits at the midpoint and is stretched along its own x axis: from (0, 0) to (240, 0)
    // it stands at (120, 0) with scale 2.
    line->setPosition({(from.x + to.x) / 2, (from.y + to.y) / 2});
    // Negated because node rotation runs clockwise while atan2 counts the other way.
    const float degrees = static_cast<float>(-std::atan2(from.y - to.y, from.x - to.x) * 180 / M_PI);
    line->setRotation(degrees);
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    line->setScaleX(distance / CIRCLE_LINE_LENGTH);
    line->setVisible(true);
}

void ViewWindow::clearCircleHit() {
    // The enemy marks are removed for good, while the caster's glow and the line are only hidden
    // and serve the next aim.
    for (auto& [id, mark] : circleTargetSpines_)
        if (mark) mark->setVisible(false), mark->removeFromParent();
    if (circleCastSpine_) circleCastSpine_->setVisible(false);
    if (circleLineSpine_) circleLineSpine_->setVisible(false);
    circleTargetSpines_.clear();
}

engine::Vec2 ViewWindow::changePos(engine::Vec2 screen) {
    // Half the difference between the visible area and the stage, worked out on the first call and
    // kept. With an area 200 wider than the stage the margin is 100, and screen x 500 becomes
    // stage x 400.
    if (!margin_) {
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        margin_ = engine::Vec2{(visible.width - STAGE_WIDTH) / 2, (visible.height - STAGE_HEIGHT) / 2};
    }
    return {screen.x - margin_->x, screen.y - margin_->y};
}

}  // namespace ozu
