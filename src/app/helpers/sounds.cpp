/*
 * Turns sound keys into files through the sound table, hands them to the audio engine, and builds
 * a few ready-made engine actions. The button helpers go through playSound and pass its int result
 * back unchanged. The two looping effects are just returned, for the caller to run on a node,
 * while the level-up and shaking helpers act on the running scene themselves and do nothing when
 * there is none.
 */
#include "app/helpers/sounds.h"

#include "app/app_context.h"
#include "app/tables/sound_table.h"
#include "app/ui/asset_loader.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/shake.h"
#include "engine/audio/audio_engine.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {
std::string soundFile(const std::string& key) {
    return app().tables().sound->getSound(key);
}
}  // namespace

int playButtonSound() {
    return playSound("ui_button_click");
}

int playExitButtonSound() {
    return playSound("ui_backward");
}

int playTabButtonSound() {
    return playSound("ui_switch_page");
}

int playSound(const std::string& key, bool repeat) {
    return engine::audio().playEffect(soundFile(key), repeat);
}

void playMusic(const std::string& key, bool) {
    engine::audio().playMusic(soundFile(key), true);
}

engine::ActionPtr newIconAnimation() {
    // The two moves cancel out (+7, then -7), so each 2.4 s round ends where it began and the bob
    // does not drift.
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(1.2f, {0, 7}), engine::MoveBy::create(1.2f, {0, -7})}));
}

engine::ActionPtr highlightAnimation() {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.8f, 128), engine::FadeTo::create(0.8f, 255),
                                  engine::DelayTime::create(0.8f)}));
}

void playLevelUpAnimation() {
    std::optional<engine::Animation> animation = app().assets().loadAnimation("a_0", true);
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    if (!animation || !scene) return;
    auto sprite = engine::Sprite::create();
    scene->addChild(sprite);
    // RemoveSelf comes last in the sequence, so the sprite leaves the scene after its animation
    // and repeated level-ups do not pile up nodes.
    sprite->runAction(
        engine::Sequence::create({engine::Animate::create(*animation), engine::RemoveSelf::create()}));
    sprite->setPosition(320, 400);
    sprite->setScale(2);
}

void playSceneShaking(float duration, float strength) {
    engine::ScenePtr scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    scene->setPosition(0, 0);
    scene->runAction(engine::Shake::create(duration, strength));
}

}  // namespace ozu
