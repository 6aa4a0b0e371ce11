/*
 * Shows the result of a guild copy fight on top of the victory window's machinery. willOpen keeps
 * the params, since didOpen ignores its own argument and setupText reads the copy's progress,
 * damage and awards from params_. didOpen then fills the labels, lets the base class build the
 * drops and start the star animation, and hides "win_text". When the first clip ends, setEffect
 * calls firstClipDone, which brings that text back.
 */
#include "app/battle/windows/battle_win_damage_window.h"

#include <cstdio>

#include "app/app_context.h"
#include "app/battle/windows/battle_lose_window.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/sounds.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/translate.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"

namespace ozu {
namespace {

// Any missing, null or non-numeric field reads as 0, so a params object without "copy_info" still
// fills each label.
double numberOf(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return 0;
    return record[key].get<double>();
}

}  // namespace

// The + flag prints the sign for zero too: 0 gives "+0.000%", -0.0005 gives "-0.050%".
std::string BattleWinDamageWindow::deltaText(double delta) {
    char text[48];
    std::snprintf(text, sizeof text, "%+0.3f%%", delta * 100);
    return text;
}

std::string BattleWinDamageWindow::percentText(double percent) {
    char text[48];
    std::snprintf(text, sizeof text, "%0.2f%%", percent * 100);
    return text;
}

// Calls BaseWindow directly, skipping BattleWinWindow::willOpen, so no heroes are collected;
// campaignId_, dropItems_ and star_ must therefore be set here for setupText, setupItem and
// setEffect.
void BattleWinDamageWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (params.is_object()) params_ = params;
    campaignId_ = wholeNumber(params_.value("campaignId", nlohmann::json())).value_or(0);
    const nlohmann::json& drops = params_.value("dropItem", nlohmann::json());
    if (drops.is_array()) dropItems_ = drops;
    // Won or lost, the guild window plays the three-star clips.
    star_ = 3;
}

// Does not go through BattleWinWindow::didOpen, which would require "hero_contain", a node absent
// from this window's REQUIRED_NODES.
void BattleWinDamageWindow::didOpen(const nlohmann::json&) {
    wireResultButtons(*this, runningHarmResult());
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 128});
    require("win_text")->setVisible(false);
    setupText();
    setupItem();
    setEffect();
    engine::audio().stopMusic();
    playSound("battle_star_1");
}

// Runs as the panels start their 0.6 second slide, so the equal delay shows the text when they
// come to rest. The weak pointer covers a window closed during the wait.
void BattleWinDamageWindow::firstClipDone() {
    std::weak_ptr<engine::Node> self = shared_from_this();
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.6f), engine::CallFunc::create([this, self] {
                                      if (!self.expired()) require("win_text")->setVisible(true);
                                  })}));
}

void BattleWinDamageWindow::setupText() {
    const auto yellow = wire(fontType::YELLOW_NAME);
    const auto white = wire(fontType::WHITE_TEXT);
    auto label = [this](const char* name) -> engine::Label& { return *require<engine::Label>(name); };
    const SelfPlayer* self = selfPlayer();
    setStringByType(label("level_txt"), "LV.", yellow);
    setStringByType(label("level_text"), static_cast<double>(self ? self->lev : 1), white);
    const CampaignTable* campaign = hasApp() ? app().tables().campaign.get() : nullptr;
    setStringByType(label("exp_num"), campaign && campaignId_ ? campaign->energyCost(campaignId_) : 0.0,
                    white);
    setStringByType(label("bullet_num"), numberOf(params_, "mana"), white);
    setStringByType(label("exp_plus"), "+", white);
    setStringByType(label("bullet_plus"), "+", white);
    const nlohmann::json& copy = params_.value("copy_info", nlohmann::json());
    setStringByType(label("percent_text"), tr("BATTLE_WIN_DAMAGE_TEXT1"), yellow);
    setStringByType(label("percent_num"), deltaText(numberOf(copy, "delta")), white);
    setStringByType(label("damage_text"), tr("BATTLE_WIN_DAMAGE_TEXT2"), yellow);
    // The cast drops the fraction: 1234.9 is printed as 1234.
    setStringByType(label("damage_num"),
                    static_cast<double>(static_cast<long long>(numberOf(params_, "damage"))), white);
    setStringByType(label("guild_text"), tr("BATTLE_WIN_DAMAGE_TEXT3"), yellow);
    const double percent = numberOf(copy, "percent");
    // The copy's percent is a fraction while the bar counts to 100, so 0.5 becomes 50.
    require<engine::LoadingBar>("progress")->setPercent(static_cast<float>(percent * 100));
    setStringByType(label("progress_percent"), percentText(percent), white);
    const auto coins = static_cast<long long>(numberOf(params_, "guild_coin"));
    const auto crystal = static_cast<long long>(numberOf(params_, "crystal"));
    // Amounts are cut to whole numbers first, so an award of 0.9 counts as none and hides both its
    // number and its icon.
    require("guild_coin_num")->setVisible(coins > 0);
    require("guild_coin_icon")->setVisible(coins > 0);
    if (coins > 0) setStringByType(label("guild_coin_num"), static_cast<double>(coins), white);
    require("coin_num")->setVisible(crystal > 0);
    require("coin_icon")->setVisible(crystal > 0);
    if (crystal > 0) setStringByType(label("coin_num"), static_cast<double>(crystal), white);
    if (coins <= 0 && crystal > 0) {
        // The crystal takes the guild coins' place.
        require("coin_num")->setPositionX(require("guild_coin_num")->getPositionX());
        require("coin_icon")->setPositionX(require("guild_coin_icon")->getPositionX());
    }
    // With neither award shown, their caption goes as well.
    if (coins <= 0 && crystal <= 0) require("guild_text")->setVisible(false);
}

}  // namespace ozu
