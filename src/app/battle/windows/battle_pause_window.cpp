/*
 * Shows three on/off switches and the two ways out of a paused battle. Opening loads the stored
 * choices into integer flags and paints them; each switch press flips its flag, stores it if
 * settings exist, and repaints. Continue and exit both close the window, but continue first
 * resumes the battle while exit leaves it through the running WorldAdmin.
 */
#include "app/battle/windows/battle_pause_window.h"

#include "app/app_context.h"
#include "app/battle/battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/helpers/sounds.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

// Null when no app exists. The window then keeps its initial flags of 1, and presses change only
// what this window holds and shows, apart from the effect switch, which also reaches a current
// scene.
Settings* settings() {
    return hasApp() ? app().db().settings() : nullptr;
}

}  // namespace

void BattlePauseWindow::didOpen(const nlohmann::json&) {
    if (Settings* s = settings()) {
        music_ = s->getBackgroudMusicOn();
        sound_ = s->getSoundEffect();
        effect_ = s->getBattleEffectOn();
    }
    setMusic(music_ == 1);
    setSound(sound_ == 1);
    setEffect(effect_ == 1);
    const auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("exit_text"), tr("EXIT"), wire(fontType::TEXT));
    setStringByType(*require<engine::Label>("continue_text"), tr("CONTINUE"), wire(fontType::TEXT));
    setBtn();
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 200});
}

// Shows exactly one of the two state nodes and rebuilds the caption from translated parts: name,
// colon, then the on or off word.
void BattlePauseWindow::paint(std::string_view on, std::string_view off, std::string_view text,
                              std::string_view key, bool isOn) {
    require(on)->setVisible(isOn);
    require(off)->setVisible(!isOn);
    const auto& tr = manager().hooks().translate;
    setStringByType(*require<engine::Label>(text), tr(key) + tr("COLON") + tr(isOn ? "ON" : "OFF"),
                    wire(fontType::TEXT));
}

// Like the two setters below, this only repaints. It leaves the flag and the stored setting alone,
// so a caller that wants a lasting change must update those too.
void BattlePauseWindow::setMusic(bool isOn) {
    paint("music_on", "music_off", "music_text", "BACKGROUND_SOUND", isOn);
}

void BattlePauseWindow::setSound(bool isOn) {
    paint("voice_on", "voice_off", "sound_text", "EFFECT_SOUND", isOn);
}

void BattlePauseWindow::setEffect(bool isOn) {
    paint("effect_on", "effect_off", "effect_text", "MP_EFFECT_ON", isOn);
}

void BattlePauseWindow::setBtn() {
    onRelease(require("music_btn"), [this] {
        manager().hooks().playButtonSound();
        // Flipping by subtraction needs the flag to be 0 or 1: 1 becomes 0 and 0 becomes 1, but a
        // 2 would become -1.
        music_ = 1 - music_;
        if (Settings* s = settings()) s->setBakgroundMusic(music_ == 1);
        setMusic(music_ == 1);
    });
    onRelease(require("sound_btn"), [this] {
        manager().hooks().playButtonSound();
        sound_ = 1 - sound_;
        if (Settings* s = settings()) s->setSoundEffect(sound_ == 1);
        setSound(sound_ == 1);
    });
    onRelease(require("effect_btn"), [this] {
        manager().hooks().playButtonSound();
        effect_ = 1 - effect_;
        if (Settings* s = settings()) s->setBattleEffectOn(effect_);
        // The current scene is told as well as the settings, so the choice reaches the battle
        // already in progress.
        if (BattleScene* scene = BattleScene::current()) scene->setMpEffectOn(effect_);
        setEffect(effect_ == 1);
    });
    onRelease(require("continue_btn"), [this] {
        manager().hooks().playButtonSound();
        if (WorldAdmin* admin = WorldAdmin::running()) {
            // A battle still undecided resumes through the admin. Once its end has been reached,
            // the admin's pause is undone and the scene, if there is one, is resumed directly.
            if (!admin->checkBattleEnd())
                admin->pauseBtnResume();
            else if (BattleScene* scene = admin->scene())
                admin->undoPause(), scene->pauseBtnResume();
        }
        manager().closeWindow(this);
    });
    onRelease(require("exit_btn"), [this] {
        manager().hooks().playButtonSound();
        // Leaving sends no result: the server charges nothing for a battle left here.
        playMusic("home_bg_music");
        // Held in a local so that the steps after closeWindow(this) don't go through this window
        // again.
        WindowManager& windows = manager();
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
        windows.closeWindow(this);
        if (windows.isWindowOpen("select_team")) windows.closeWindow("select_team");
    });
}

}  // namespace ozu
