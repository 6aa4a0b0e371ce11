/*
 * Fills and wires a boss fight's result screen: the place reached, the victory effect, a target
 * player and the two buttons. finishLayout stores the battle's statistics while the world still
 * runs, because tapData later shows that copy. Closing through tapClose also leaves the battle.
 */
#include "app/battle/windows/boss_end_window.h"

#include "app/battle/harm_result.h"
#include "app/battle/nodes/view_spine.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/pictures/hero_cards.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/nodes/label.h"

namespace ozu {

// The fallback is printed when the field yields no whole number.
std::string BossEndWindow::wholeText(const nlohmann::json& record, const char* key, long long fallback) {
    return std::to_string(readWholeField(record, key).value_or(fallback));
}

// A node that is not a label is left unchanged.
void BossEndWindow::setEndText(const std::string& node, const std::string& value, int type) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(require(node)))
        setStringByType(*label, value, type);
}

// Clears the holder first, so a repeated call replaces the number instead of stacking a second
// one. The anchor at the left middle lets longer numbers grow to the right.
void BossEndWindow::showPlace(long long rank) {
    engine::NodePtr place = require("rank_num_node");
    place->removeAllChildren();
    engine::LabelPtr number = manager().assets().loadLabel({}, std::string("rank_num"));
    number->setName("rank_num");
    number->setAnchorPoint({0, 0.5f});
    number->setString(std::to_string(rank));
    number->setPosition({0, place->getContentSize().height / 2});
    place->addChild(number);
}

void BossEndWindow::playVictoryEffect() {
    auto effect = ViewSpine::create("skeletons/common/fx_ui_victory003.json",
                                    "skeletons/common/fx_ui_victory003.atlas");
    effect->setName("victory_effect");
    require("effect_node")->addChild(effect);
    effect->play({}, true, std::nullopt, EFFECT_CLIP);
}

// Returns whether a target is shown. Null, a non-object and an empty object all hide the area; a
// later call with a target makes it visible again.
bool BossEndWindow::showTarget(const nlohmann::json& target) {
    engine::NodePtr area = require("target_area");
    if (!target.is_object() || target.empty()) {
        area->setVisible(false);
        return false;
    }
    area->setVisible(true);
    setEndText("his_rank", tr("HIS_RANK", true) + wholeText(target, "rank", 1), wire(fontType::TEXT));
    // A name that is not a string gives blank text, as get would throw on another type.
    const nlohmann::json& name = jsonField(target, "player_name");
    setEndText("target_name", name.is_string() ? name.get<std::string>() : std::string(),
               wire(fontType::YELLOW_LIGHT));
    setEndText("target_level", tr("LV") + wholeText(target, "lev", 1), wire(fontType::TEXT));
    setPlayerAvatar(readWholeField(target, "avatar_id"), readWholeField(target, "avatar_frame_id"),
                    AVATAR_SCALE, require("target_avatar"), installedPictureSources());
    return true;
}

void BossEndWindow::finishLayout() {
    // With no battle running, statistics_ keeps its earlier value.
    if (WorldAdmin* admin = WorldAdmin::running()) statistics_ = setHarmResult(admin->world());
    setEndText("data_text", tr("ARENA_RECORD_DATA"), wire(fontType::WHITE_BUTTON));
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 128});
    engine::audio().stopMusic();
    onRelease(require("close"), [this] { tapClose(); });
    onRelease(require("data_btn"), [this] { tapData(); });
}

// The battle is left first and the window closed last, so nothing uses this window after
// closeWindow.
void BossEndWindow::tapClose() {
    manager().hooks().playButtonSound();
    if (WorldAdmin* running = WorldAdmin::running()) running->exit();
    manager().closeWindow(this);
}

void BossEndWindow::tapData() {
    manager().hooks().playButtonSound();
    manager().openWindow("battle_result", {{"result", statistics_}});
}

}  // namespace ozu
