#include "app/battle/windows/world_boss_end_window.h"

#include "app/app_context.h"
#include "app/battle/harm_result.h"
#include "app/battle/nodes/view_spine.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/pictures/hero_cards.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/translate.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace world_boss_end {
namespace {

void endText(const engine::NodePtr& node, const std::string& value, fontType type = fontType::TEXT) {
    if (auto label = std::dynamic_pointer_cast<engine::Label>(node))
        setStringByType(*label, value, wire(type));
}

double bossMisc(const char* key) {
    return hasApp() && app().tables().misc ? app().tables().misc->getNumber(key).value_or(0) : 0;
}

std::string wholeText(const nlohmann::json& record, const char* key, long long fallback) {
    return std::to_string(readWholeField(record, key).value_or(fallback));
}

}  // namespace
}  // namespace world_boss_end

nlohmann::json WorldBossEndWindow::ownRecord(const nlohmann::json& params) {
    const nlohmann::json& boss = jsonField(params, "boss_info");
    const nlohmann::json& self = jsonField(params, "self_info");
    const std::optional<long long> index = readWholeField(boss, "boss_index");
    if (!index || !self.is_object()) return nlohmann::json::object();
    const nlohmann::json& own = jsonField(self, std::to_string(*index));
    return own.is_object() ? own : nlohmann::json::object();
}

bool WorldBossEndWindow::manaLimitReached(const nlohmann::json& own, double limit) {
    return limit <= readNumberField(own, "daily_mana_coin").value_or(0);
}

void WorldBossEndWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& p = openParams();
    const nlohmann::json own = ownRecord(p);
    const nlohmann::json& rank = jsonField(own, "rank_info");
    world_boss_end::endText(require("rank_label"), tr("NOW_RANK_TEXT", true), fontType::YELLOW_LIGHT);
    world_boss_end::endText(require("award_label"), tr("WORLD_BOSS_END_GET_AWARD", true),
                            fontType::YELLOW_LIGHT);
    world_boss_end::endText(require("harm_text"),
                            tr("THIS_TURN_HARM", true) + world_boss_end::wholeText(p, "damage", 0));
    world_boss_end::endText(require("total_text"),
                            tr("TOTAL_DAMAGE", true) + world_boss_end::wholeText(rank, "my_score", 0));
    world_boss_end::endText(require("target_label"), tr("WORLD_BOSS_END_DESC_3", true),
                            fontType::YELLOW_LIGHT);
    world_boss_end::endText(
        require("challenge_text"),
        tr("WORLD_BOSS_END_DESC_4", true) +
            formatText("%d/%d", readWholeField(own, "challenge_times").value_or(0),
                       static_cast<long long>(world_boss_end::bossMisc("world_boss_challenge_time"))));
    require("mana_note")
        ->setVisible(manaLimitReached(own, world_boss_end::bossMisc("world_boss_mana_limited")));
    world_boss_end::endText(require("mana_note"), tr("WORLD_BOSS_END_DESC_2"), fontType::RED);

    engine::NodePtr place = require("rank_num_node");
    place->removeAllChildren();
    engine::LabelPtr number = manager().assets().loadLabel({}, std::string("rank_num"));
    number->setName("rank_num");
    number->setAnchorPoint({0, 0.5f});
    number->setString(world_boss_end::wholeText(rank, "my_rank", 0));
    number->setPosition({0, place->getContentSize().height / 2});
    place->addChild(number);

    auto effect = ViewSpine::create("skeletons/common/fx_ui_victory003.json",
                                    "skeletons/common/fx_ui_victory003.atlas");
    effect->setName("victory_effect");
    require("effect_node")->addChild(effect);
    effect->play({}, true, std::nullopt, EFFECT_CLIP);

    const nlohmann::json& target = jsonField(p, "rank_tips");
    engine::NodePtr area = require("target_area");
    if (target.is_object() && !target.empty()) {
        area->setVisible(true);
        world_boss_end::endText(require("his_rank"),
                                tr("HIS_RANK", true) + world_boss_end::wholeText(target, "rank", 1));
        world_boss_end::endText(require("his_damage"),
                                tr("HIS_DAMAGE", true) + world_boss_end::wholeText(target, "damage", 0));
        const nlohmann::json& name = jsonField(target, "player_name");
        world_boss_end::endText(require("target_name"),
                                name.is_string() ? name.get<std::string>() : std::string(),
                                fontType::YELLOW_LIGHT);
        world_boss_end::endText(require("target_level"),
                                tr("LV") + world_boss_end::wholeText(target, "lev", 1));
        setPlayerAvatar(readWholeField(target, "avatar_id"), readWholeField(target, "avatar_frame_id"),
                        AVATAR_SCALE, require("target_avatar"), installedPictureSources());
    } else {
        area->setVisible(false);
    }

    require("award_1")->setVisible(false);
    require("award_2")->setVisible(false);
    const nlohmann::json& awards = jsonField(p, "award");
    if (awards.is_array())
        for (const nlohmann::json& award : awards) {
            const nlohmann::json& item = jsonField(award, "item");
            if (!item.is_string()) continue;
            const std::string num = world_boss_end::wholeText(award, "num", 0);
            if (item == "mana") {
                require("award_1")->setVisible(true);
                world_boss_end::endText(require("award_1_num"), num, fontType::WHITE_TEXT);
            } else if (item == "world_boss_coin") {
                require("award_2")->setVisible(true);
                world_boss_end::endText(require("award_2_num"), num, fontType::WHITE_TEXT);
                world_boss_end::endText(require("award_2_desc"), tr("WORLD_BOSS_END_DESC_1"),
                                        fontType::GREEN);
            }
        }
    if (WorldAdmin* admin = WorldAdmin::running()) statistics_ = setHarmResult(admin->world());
    world_boss_end::endText(require("data_text"), tr("ARENA_RECORD_DATA"), fontType::WHITE_BUTTON);

    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 128});
    engine::audio().stopMusic();
    onRelease(require("close"), [this] { tapClose(); });
    onRelease(require("data_btn"), [this] { tapData(); });
}

void WorldBossEndWindow::tapClose() {
    manager().hooks().playButtonSound();
    if (WorldAdmin* running = WorldAdmin::running()) running->exit();
    manager().closeWindow(this);
}

void WorldBossEndWindow::tapData() {
    manager().hooks().playButtonSound();
    manager().openWindow("battle_result", {{"result", statistics_}});
}

}  // namespace ozu
