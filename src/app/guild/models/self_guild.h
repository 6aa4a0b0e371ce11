#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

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
//
// The campaign part (self_guild_campaign.cpp) keeps the guild's chapters and copies, works out the
// current chapter and copy, and counts down the reservation of the copy another member holds; its
// callbacks hear a refusal as ERROR.
class SelfGuild : public BaseModel,
                  public GuildHireAccess,
                  public GuildStartUpAccess,
                  public GuildMapAccess,
                  public GuildRankAccess {
public:
    // Callbacks take the result code and the whole answer (null when none arrived); one that takes
    // only the code hears a refusal as ERROR.
    using Callback = LoadCallback;
    using DoneCallback = std::function<void(error)>;

    // A copy's reservation: the member choosing his heroes, then fighting.
    static constexpr long long PREPARE_STAGE_LIMIT = 60;
    static constexpr long long FIGHT_STAGE_LIMIT = 180;

    explicit SelfGuild(ModelContext& context);
    ~SelfGuild() override;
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
    const nlohmann::json& getAllTeamHeros() const override { return allTeamHeros_; }
    const nlohmann::json& getAllMarchTeamHeros() const { return allMarchTeamHeros_; }
    // Marks the owner's heroes of the held hire list (not the march's) as not for hire.
    void setUseRent(long long ownerId) override;

    // The player's posted heroes: {partner_id, rent_time, award, rent_award} in the server's order.
    // Only a successful answer replaces the list.
    void loadSentHeros(Callback callback = {});
    void rentHero(const nlohmann::json& params, Callback callback = {});
    // The recalled record's income is the caller's to show; it reads it before the call.
    void getRentBack(const nlohmann::json& params, Callback callback = {});
    const nlohmann::json& getSentHeros() const { return sentHeros_; }

    // Campaign. The list load works out the current chapter only; the map load both the chapter and
    // the copy; opening and resetting replace the list and keep both.
    void loadGuildCampaignList(Callback callback = {});
    // Without the guild function it calls back at once with ERROR and no answer.
    void loadGuildMap(LoadCallback callback) override;
    // Nothing is stored: the caller reads the copy's live state.
    void loadGuildMapDetail(const nlohmann::json& params, LoadCallback callback) override;
    void openGuildChapter(const nlohmann::json& params, Callback callback = {});
    void resetGuildChapter(const nlohmann::json& params, Callback callback = {});
    // Reserves the copy; the answer names the holder, and the copy's countdown starts from it.
    void getPrepareCount(const nlohmann::json& params, Callback callback = {});
    void loadChapterDamageRank(const nlohmann::json& params, LoadCallback callback) override;
    void loadAllDamageRank(const nlohmann::json& params, Callback callback = {});
    void loadGuildRewards(const nlohmann::json& params, Callback callback = {});
    void applyReward(const nlohmann::json& params, Callback callback = {});
    void loadDistributeRecord(Callback callback = {});

    // Starts the copy's countdown when the seconds lie in (0, the stage's limit], which ends every
    // other copy's; otherwise sets this copy's to 0.
    void setPrepareTime(long long timeSpan, long long copyId, long long stage) override;
    // Nothing for a copy without a countdown in the current count table.
    std::optional<long long> getPrepareTime(long long copyId) const override;
    // The seconds left of a reservation of that stage begun (stage 1) or fought (stage 2) at those
    // server times; 0 for any other stage or without a server clock.
    long long prepareSecondsLeft(long long stage, long long lastFightTime, long long startFightTime) const;
    nlohmann::json takeCopyDetail(long long copyId, const nlohmann::json& answer) override;
    // A fight's outcome: the copy's new percent (opening the next copy at 1) and the new chapter
    // list; the percent the fight added.
    double updateChapterList(const nlohmann::json& copyInfo, const nlohmann::json& chapterList) override;
    bool isCampaignOver(long long chapter) const override;
    bool isCopyShut(long long copyId) const override;
    // The chapter's first open copy below 1 in table order, else its first copy; 0 and null for a
    // chapter without copies.
    std::pair<long long, nlohmann::json> getCampaignItemByChapter(long long chapter) const;
    long long findGuildCurrentChapter();

    const nlohmann::json& getGuildCampaignList() const { return guildCampaignList_; }
    const std::map<long long, nlohmann::json>& getGuildChapterList() const { return guildChapterList_; }
    const nlohmann::json& getGuildCampaigns() const { return guildCampaigns_; }
    bool hasCampaignList() const override { return !guildCampaigns_.empty(); }
    long long getMinchapterID() const { return minChapterID_; }
    const nlohmann::json& getChapterDamageRankList() const override { return chapterDamageRankList_; }
    nlohmann::json& chapterDamageRankList() { return chapterDamageRankList_; }
    const nlohmann::json& getAllFastKillerInfo() const { return allFastKillerInfo_; }
    const nlohmann::json& getBossKillerInfo() const { return allBossKillerInfo_; }
    const nlohmann::json& getAllDamageRankList() const { return allDamageRankList_; }
    const nlohmann::json& getChapterRewardList() const { return chapterRewardList_; }
    long long getNextApplyTime() const { return nextApplyTime_; }
    const nlohmann::json& getSelfAppliedInfo() const { return appliedInfo_; }
    long long guildEquipApplyTimes() const { return guildEquipApplyTimes_; }
    const nlohmann::json& getDistriList() const { return guildDistriList_; }
    long long teamChapterId() const override { return team_chapter_id; }
    long long currentCampaignId() const override { return current_campaign_id; }
    std::optional<long long> chapterStartTime(long long chapter) const override;
    const nlohmann::json& guildChapter(long long chapter) const override;
    // The running timer of a copy's countdown; tests look whether it still runs.
    std::optional<int> prepareTimer(long long copyId) const;

    // Guild war and tea talk (self_guild_war.cpp); no screen reads them yet.
    void guildWarRedPointInfo(const Event& event) override;
    void loadGuildWarRedPointInfo(Callback callback = {});
    void teaTalkInitRed(const Event& event) override;
    // Unless the fields hold `is_self`, the guild's wishes and gifts come too.
    void getTeaTalkInfo(Callback callback, const nlohmann::json& params);
    // The war's outcome over its paths: won 1, lost 0, even -1, none while a path fights on.
    struct PathScore {
        std::optional<long long> result;
        long long stars = 0;
        long long enemyStars = 0;
    };
    static PathScore scorePaths(const nlohmann::json& pathWin);
    // Unfinished wishes first, then finished ones, each in its former order.
    static nlohmann::json sortWishList(const nlohmann::json& wishes);

    void loadGuildWarInfo(Callback callback = {});
    void guildWarUpdateForce(const nlohmann::json& params, Callback callback = {});
    void guildWarFightListUpdate(const nlohmann::json& params, Callback callback = {});
    // The enrolment cost has no setting: the guild's points come from the answer when it has them.
    void guildWarEnroll(Callback callback = {});
    void guildWarAddTeam(const nlohmann::json& params, Callback callback = {});
    void guildWarLoadPath(const nlohmann::json& params, Callback callback = {});
    void guildWarChangePath(const nlohmann::json& params, Callback callback = {});
    void guildWarSaveNotice(const nlohmann::json& params, Callback callback = {});
    void guildWarReplay(const nlohmann::json& params, Callback callback = {});
    void guildWarRank(const nlohmann::json& params, Callback callback = {});
    void teaTalkRequest(const nlohmann::json& params, Callback callback = {});
    void teaTalkPresent(const nlohmann::json& params, Callback callback = {});
    void teaTalkConfirm(Callback callback = {});
    // The drink callbacks run on a failure too.
    void loadDrinkInfo(DoneCallback callback = {});
    void buyDrink(const nlohmann::json& params, Callback callback = {});
    void doDrink(const nlohmann::json& params, Callback callback = {});
    void setExchangeDrink(const nlohmann::json& params, Callback callback = {});
    void getData(Callback callback = {});
    void loadRentPets(Callback callback = {});
    void rentPet(const nlohmann::json& params, Callback callback = {});
    void getRentPetBack(const nlohmann::json& params, Callback callback = {});
    void loadAllTeamPets(const nlohmann::json& params, Callback callback = {});
    const nlohmann::json& getRentPets() const { return rentPets_; }
    const nlohmann::json& getAllTeamPets() const { return allTeamPets_; }
    // Marks every hireable pet of the owner as taken, as setUseRent does the heroes.
    void setUseRentPet(long long ownerId);

    // The queues of a fight list answer as pairs of an enemy and an own entry, by state.
    struct FightLists {
        nlohmann::json finished = nlohmann::json::array();
        nlohmann::json fighting = nlohmann::json::array();
        nlohmann::json waiting = nlohmann::json::array();
        long long enemyTotal = 0, selfTotal = 0, enemyLeft = 0, selfLeft = 0;
    };
    static FightLists buildFightLists(const nlohmann::json& answer);
    // The war rank answer as sub-lists by rank type, and the type shown first.
    static std::pair<std::map<int, nlohmann::json>, int> buildWarRanks(const nlohmann::json& answer);
    // The log without treats, newest first.
    static nlohmann::json buildGuildLog(const nlohmann::json& entries);

    long long isEnrollWar = 0;
    long long warStep = 0;
    long long isInWar = 0;
    long long warStartTime = 0;
    long long warEndTime = 0;
    long long warIsFinishMatch = 0;
    long long warNextStartTime = 0;
    long long warSide = 0;
    std::string guildWarNotice;
    std::map<long long, nlohmann::json> roundWinInfo;
    long long roundWinNum = 0;
    std::optional<nlohmann::json> warEnemy;
    std::map<long long, nlohmann::json> troopInfo;
    std::optional<long long> guildWarWin;
    long long guildWarStar = 0;
    long long guildWarStarEn = 0;
    bool hasUpdatedForce = false;
    FightLists guildWarLists;
    nlohmann::json guildWarOtherPlayer = nlohmann::json::array();
    std::map<int, nlohmann::json> rankData;
    int rankType = 0;

    long long normal_drink_times = 0;
    long long special_drink_times = 0;
    long long normal_time = 0;
    long long special_time = 0;
    long long drink_status = 0;
    long long daily_exchange = 0;
    long long free_have_drink = 1;
    long long normal_have_drink = 1;
    long long special_have_drink = 1;
    long long drink_times = 3;
    std::string treat_player;
    nlohmann::json guild_data = nlohmann::json::array();
    nlohmann::json teaTalkSelfWishInfo = nlohmann::json::object();
    long long guildWishFlag = 0;
    nlohmann::json teaTalkGiftList = nlohmann::json::array();
    nlohmann::json teaTalkWishList = nlohmann::json::array();
    bool teaTalkFinish = false;

    long long team_chapter_id = 0;
    long long current_campaign_id = 0;

    // The own guild as the arena's guild rank group shows it.
    long long rankGuildId() const override { return guild_id; }
    std::string rankGuildName() const override { return guild_name; }
    long long rankGuildIcon() const override { return guild_icon; }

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
    // The same, with a refusal handed to the callback as ERROR.
    void sendCampaign(int mid, nlohmann::json params, std::function<void(const nlohmann::json&)> store,
                      Callback callback);
    void storeChapterAnswer(const nlohmann::json& answer);
    void teaTalkCheckRed();
    void takeTeaTalk(const nlohmann::json& answer);
    void takeTroops(const nlohmann::json& troops);
    void takeHaveDrinks(const nlohmann::json& info);
    void storeRewards(const nlohmann::json& answer);
    void findCurrentCopy();
    void stopPrepareTimer(long long copyId);
    void tickPrepare(long long copyId);

    SelfPlayer* self_ = nullptr;
    nlohmann::json allTeamHeros_ = nlohmann::json::array();
    nlohmann::json allMarchTeamHeros_ = nlohmann::json::array();
    nlohmann::json sentHeros_ = nlohmann::json::array();
    // The count that came with the held hire list, and the place of the last load.
    std::optional<long long> rentCount_;
    std::optional<long long> loadPlace_;

    nlohmann::json guildCampaignList_ = nlohmann::json::array();
    std::map<long long, nlohmann::json> guildChapterList_;
    long long minChapterID_ = 100;
    nlohmann::json guildCampaigns_ = nlohmann::json::object();
    // The seconds left of the one copy counting down, and each copy's running timer.
    std::map<long long, long long> selectHeroCounts_;
    std::map<long long, int> handles_;
    nlohmann::json chapterDamageRankList_ = nlohmann::json::array();
    nlohmann::json allFastKillerInfo_;
    nlohmann::json allBossKillerInfo_;
    nlohmann::json allDamageRankList_;
    nlohmann::json chapterRewardList_ = nlohmann::json::object();
    long long nextApplyTime_ = 0;
    nlohmann::json appliedInfo_;
    long long guildEquipApplyTimes_ = 0;
    nlohmann::json guildDistriList_ = nlohmann::json::array();
    nlohmann::json rentPets_ = nlohmann::json::array();
    nlohmann::json allTeamPets_ = nlohmann::json::array();
    std::optional<long long> rentPetCount_;
    std::optional<long long> loadPetPlace_;
};

}  // namespace ozu
