#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

class SelfPlayer;

// SELF_GUILD: the player's own guild. It sends every guild request, keeps the answers more than
// one screen reads, copies every change of the guild id to the player's guildID and tells the chat
// which guild room to enter. It takes nothing from a refusal.
//
// Lists whose whole answer is a list come in the answer's "list" (an answer must be a map).
class SelfGuild : public BaseModel, public GuildHireAccess, public GuildStartUpAccess {
public:
    // Callbacks take the result code and the whole answer (null when none arrived); one that takes
    // only the code hears a refusal as ERROR.
    using Callback = LoadCallback;
    using DoneCallback = std::function<void(error)>;

    explicit SelfGuild(ModelContext& context);
    void onRegister() override;

    // Own guild.
    void loadTeam(Callback callback = {});
    // Sends nothing and never calls back while the guild function is closed.
    void loadSelfGuild(Callback callback = {});
    // The start-up block of GET_SELF_GUILD, as an event's params.
    void onLoadSelfGuild(const Event& event) override;
    void loadOtherGuild(Callback callback, const nlohmann::json& params);

    // Joining.
    void loadAllTeam(Callback callback = {});
    void loadApplyList(Callback callback = {});
    void applyTeam(const nlohmann::json& params, Callback callback = {});
    void cancelApply(const nlohmann::json& params, Callback callback = {});
    void createTeam(const nlohmann::json& params, DoneCallback callback = {});
    void quitTeam(DoneCallback callback = {});

    // Officers.
    void dissolutionTeam(DoneCallback callback = {});
    void kickTeam(const nlohmann::json& params, Callback callback = {});
    void setJob(const nlohmann::json& params, Callback callback = {});
    void loadAllApply(Callback callback = {});
    void acceptApply(const nlohmann::json& params, Callback callback = {});
    void refuseApply(const nlohmann::json& params, Callback callback = {});
    // Call back only on success.
    void settingTeam(const nlohmann::json& params, DoneCallback callback = {});
    void updateDes(const nlohmann::json& params, DoneCallback callback = {});
    void sendMessage(const nlohmann::json& params, DoneCallback callback = {});

    void getGuildRank(Callback callback = {});
    long long getSelfJob() const { return job; }
    long long getGuildHuoyue() const { return huoyue; }
    long long getJoinTime() const { return join_time.value_or(0); }
    // The player belongs to a guild.
    bool inGuild() const { return guild_id != 0; }
    // The member record of the player, null when the list does not hold him.
    const nlohmann::json& selfMember() const;

    // The heroes members post for hire; asks nothing while the guild function is closed.
    void loadAllTeamHeros(const nlohmann::json& params, LoadCallback callback) override;
    const nlohmann::json& getAllTeamHeros() const { return allTeamHeros_; }
    const nlohmann::json& getAllMarchTeamHeros() const { return allMarchTeamHeros_; }

    // The handler of LOAD_SELF_GUILD: the whole LOAD_TEAM_BY_ID answer.
    void onloadTeam_(Event& event);

    // Guild record.
    long long guild_id = 0;
    long long guild_icon = 0;
    long long guild_icon_frame = 0;
    std::string guild_name;
    std::string guild_des;
    long long apply_type = 0;
    long long min_lev = 0;
    long long huoyue = 0;
    std::string guild_leader_name;
    long long member_nums = 0;
    nlohmann::json members = nlohmann::json::array();
    long long job = 0;
    long long today_huoyue = 0;
    long long self_all_huoyue = 0;
    // Set only by the start-up block.
    std::optional<long long> join_time;

    // Another guild, from a lookup by id; other_guild_id 0 when none was found.
    long long other_guild_id = 0;
    std::string other_guild_name;
    long long other_guild_icon = 0;
    long long other_guild_icon_frame = 0;
    long long other_apply_type = 0;
    long long other_min_lev = 0;
    std::string other_guild_des;
    long long other_member_nums = 0;
    long long other_huoyue = 0;
    long long other_guild_leader = 0;
    std::string other_guild_leader_name;

    nlohmann::json allTeams = nlohmann::json::array();
    nlohmann::json applyTeams = nlohmann::json::array();
    nlohmann::json apply_players = nlohmann::json::array();

    // The guild id last announced to the chat.
    long long old_id = 0;

private:
    SelfPlayer* self() const;
    void setGuildId(long long id);
    // self_guild_info of LOAD_TEAM_BY_ID, the GET_SELF_GUILD answer and the start-up block.
    void applyOwnBlock(const nlohmann::json& block, bool startUp);
    void announceRoom();
    void clearRentCount_();
    void dispatch(std::string_view eventName);
    // A request whose answer, when it succeeds, is stored by `store`; the callback always runs.
    void send(int mid, nlohmann::json params, std::function<void(const nlohmann::json&)> store,
              Callback callback);

    SelfPlayer* self_ = nullptr;
    nlohmann::json allTeamHeros_ = nlohmann::json::array();
    nlohmann::json allMarchTeamHeros_ = nlohmann::json::array();
    // The count that came with the held hire list, and the place of the last load.
    std::optional<long long> rentCount_;
    std::optional<long long> loadPlace_;
};

}  // namespace ozu
