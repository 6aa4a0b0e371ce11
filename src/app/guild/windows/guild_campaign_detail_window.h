#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ui/base_window.h"

namespace ozu {

class SelfGuild;
class SelfPlayer;

// "guild_campaign_detail": a guild copy as the campaign map opens it: its name, description and
// energy, the enemies of the wave to fight with what they have left, what it may give, and the
// member who holds it while his countdown runs. The start reserves the copy and opens team
// selection; fight notices about the copy show its state again.
class GuildCampaignDetailWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 16> REQUIRED_NODES{
        "title",        "des",       "energy_label", "energy_num",  "enemy_label", "reward_label",
        "wave_text",    "start_btn", "start_text",   "rank_btn",    "rank_text",   "enemy_contain",
        "item_contain", "strip",     "strip_avatar", "strip_status"};
    static constexpr float ITEM_CELL = 110;
    static constexpr float ITEM_SIZE = 100;
    // Fights a member may start in one chapter.
    static constexpr long long CHAPTER_FIGHTS = 2;
    static constexpr const char* STRIP_TIMER = "timer";

    GuildCampaignDetailWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void onRestorShow() override;

    void layout();
    void startFight();
    void openAllServerRank();
    // A GUILD_FIGHT_NOTICE's params.
    void onFightNotice(const nlohmann::json& notice);

    long long campaignID() const { return campaignID_; }
    long long waveIndex() const { return waveIndex_; }
    std::optional<long long> prepareTime() const { return prepareTime_; }
    long long fightPlayerID() const { return fightPlayerID_; }
    const nlohmann::json& monsterStatus() const { return monsterStatus_; }
    long long stripTicks() const { return ticks_; }

private:
    void readParams(const nlohmann::json& p);
    void showStrip();
    void onStripTick();
    void buildEnemies();
    void buildRewards();
    void openTeamWindow(const nlohmann::json* hires);
    long long ownId() const;
    std::string tr(std::string_view key) const;

    SelfGuild* guild_ = nullptr;
    SelfPlayer* self_ = nullptr;
    long long campaignID_ = 0;
    long long waveIndex_ = 1;
    nlohmann::json monsterStatus_ = nlohmann::json::array();
    std::optional<long long> isOpen_, isWin_;
    long long chapter_ = 0;
    long long challengeTimes_ = 0;
    long long fightPlayerID_ = 0;
    std::string fightPlayerName_;
    long long fightPlayerLev_ = 0;
    long long fightPlayerAvatar_ = 0;
    long long fightStage_ = 0;
    std::optional<long long> prepareTime_;
    long long ticks_ = 0;
    std::string status_;
    bool teamWatch_ = false;
};

}  // namespace ozu
