#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/model_type.h"
#include "app/core/error_code.h"
#include "app/model/registered_model.h"

namespace ozu {

class Event;
class Hero;

// What the shared functions ask of models whose subsystems come later. Each later model implements
// its interface; until then the registry's stand-in implements none and the function acts as when
// the request failed (nothing opens, nothing is sent).
class ModelAccess {
public:
    virtual ~ModelAccess() = default;
};

using LoadCallback = std::function<void(error err, const nlohmann::json& answer)>;

// The player card (PERSON_DISPLAY).
class PlayerCardAccess : public virtual ModelAccess {
public:
    // Fewer than two cards were opened from cards.
    virtual bool checkCanTouch() const = 0;
    virtual void getPlayerInfo(const nlohmann::json& params, bool freshLoad, LoadCallback callback) = 0;
    virtual void updateTouchCount(bool opened) = 0;
};

// A list of other players (FRIENDS, SEND_REQUEST_PLAYERS, GET_REQUEST_PLAYERS), loaded from the
// server the first time and after the server asked for a reload.
class PlayerListAccess : public virtual ModelAccess {
public:
    virtual void loadList(LoadCallback callback) = 0;
    virtual std::size_t playerCount() const = 0;
    virtual bool hasPlayer(long long playerID) const = 0;
    // The limit the list's own answer gave (`count`), when it gave one.
    virtual std::optional<long long> limit() const { return std::nullopt; }
};

// The sent friend requests also send new ones.
class FriendRequestAccess : public virtual PlayerListAccess {
public:
    virtual void requestFriend(const nlohmann::json& params, LoadCallback callback) = 0;
};

// SHOP: a shop's goods.
class ShopAccess : public virtual ModelAccess {
public:
    virtual void loadShopInfo(const nlohmann::json& params, LoadCallback callback) = 0;
};

// TREASURE: the scavenger camp.
class TreasureAccess : public virtual ModelAccess {
public:
    virtual void loadTreasureInfo(LoadCallback callback) = 0;
};

// JIGSAW: the jigsaw festival's pieces and its piece table (type and amount by piece id).
class JigsawAccess : public virtual ModelAccess {
public:
    // The pieces of the details (`jigsaw_id`, `count`, `is_put` each); null before they loaded.
    virtual nlohmann::json* jigsawPieces() = 0;
    virtual std::optional<long long> pieceType(long long jigsawId) const = 0;
    virtual std::optional<long long> pieceAmount(long long jigsawId) const = 0;
    virtual void updateRedMark() = 0;
};

// SINGLE_DAY: the single-day festival, loaded through the activities.
class SingleDayAccess : public virtual ModelAccess {
public:
    // Calls back only when the load succeeded.
    virtual void loadInfo(const nlohmann::json& params, std::function<void()> callback) = 0;
};

// ACTIVITIES: one activity's data.
class ActivityAccess : public virtual ModelAccess {
public:
    virtual void loadSingleActivity(const nlohmann::json& params, LoadCallback callback) = 0;
};

// MARCH: whether the map information has come.
class MarchMapAccess : public virtual ModelAccess {
public:
    virtual bool hasMapInfo() const = 0;
};

// MARCH: its data loaded, as a newly opened march function asks.
class MarchLoadAccess : public virtual ModelAccess {
public:
    virtual void loadMarch() = 0;
};

// SELF_PLAYER: awards added to the roster and the bag, the rating prompt.
class PlayerStockAccess : public virtual ModelAccess {
public:
    virtual void addHero(std::shared_ptr<Hero> hero) = 0;
    virtual void addItem(const nlohmann::json& item) = 0;
};
class CommentPromptAccess : public virtual ModelAccess {
public:
    virtual bool canShowComment() const = 0;
    virtual void showCommentTips(LoadCallback callback) = 0;
};

// SELF_GUILD: the heroes guild members offer for hire; without the guild function the answer
// comes at once with no result code.
class GuildHireAccess : public virtual ModelAccess {
public:
    virtual void loadAllTeamHeros(const nlohmann::json& params, LoadCallback callback) = 0;
    // The held hire list, each record with its owner and fee.
    virtual const nlohmann::json& getAllTeamHeros() const = 0;
    // After a started fight with a hired hero: every held hero of its owner is taken.
    virtual void setUseRent(long long ownerId) = 0;
};

// SELF_GUILD: the own guild's block of the login answer, handed over as an event's params.
class GuildStartUpAccess : public virtual ModelAccess {
public:
    virtual void onLoadSelfGuild(const Event& event) = 0;
    // The start-up blocks of GUILD_WAR_RED_POINT and GET_TEA_TALK_INFO.
    virtual void guildWarRedPointInfo(const Event& event) = 0;
    virtual void teaTalkInitRed(const Event& event) = 0;
};

// SELF_GUILD: the guild's campaign progress for the campaign map, its guild panel and stage entry,
// and the guild copy battle's result.
class GuildMapAccess : public virtual ModelAccess {
public:
    virtual void loadGuildMap(LoadCallback callback) = 0;
    virtual long long teamChapterId() const = 0;
    virtual long long currentCampaignId() const = 0;
    // The chapter's current copy is shut or fully beaten.
    virtual bool isCampaignOver(long long chapter) const = 0;
    // The copy has no record, is not open, or is fully beaten.
    virtual bool isCopyShut(long long copyId) const = 0;
    // When the player joined, and when the guild started the chapter (nothing without a record).
    virtual long long getJoinTime() const = 0;
    virtual std::optional<long long> chapterStartTime(long long chapter) const = 0;
    // The guild's record of the chapter (chapter_id, is_open, is_win, challenge_times, start_time);
    // null without one.
    virtual const nlohmann::json& guildChapter(long long chapter) const = 0;
    // The guild map's copies have been loaded.
    virtual bool hasCampaignList() const = 0;
    // A copy's live state: who holds it, its wave and its monsters.
    virtual void loadGuildMapDetail(const nlohmann::json& params, LoadCallback callback) = 0;
    virtual void setPrepareTime(long long timeSpan, long long copyId, long long stage) = 0;
    // A copy's detail answer taken in: the copy's countdown set from its holder (cleared when none
    // holds it), and the guild stage detail's parameters: the wave, the copy, its monsters, open and
    // won, and the holder's id, name, level, avatar and stage when one holds it.
    virtual nlohmann::json takeCopyDetail(long long copyId, const nlohmann::json& answer) = 0;
    virtual std::optional<long long> getPrepareTime(long long copyId) const = 0;
    virtual void loadChapterDamageRank(const nlohmann::json& params, LoadCallback callback) = 0;
    virtual const nlohmann::json& getChapterDamageRankList() const = 0;
    // A fight's copy_info and chapter_list; the percent it added.
    virtual double updateChapterList(const nlohmann::json& copyInfo, const nlohmann::json& chapterList) = 0;
};

// SELF_PLAYER: the guide progress's buildings marked new, which carry a ring and a hand on the city.
class NewBuildingAccess : public virtual ModelAccess {
public:
    virtual std::vector<long long> openBuildIDs() const = 0;
    // Takes the id off the list (saving the local record); true when it was on it.
    virtual bool removeBuildID(long long id) = 0;
    // Replaces the list and saves the local record.
    virtual void setBuildIDs(const std::vector<long long>& ids) = 0;
};

// SELF_PLAYER: moving the forced guide on to its next step.
class GuideProgressAccess {
public:
    virtual ~GuideProgressAccess() = default;
    virtual void setNextGuideID() = 0;
};

// SOCIAL_SYSTEM: the player's teacher and the teacher-experience rows.
struct TeacherExpRow {
    double relation = 0;
    double exp = 1;
};
class TeacherAccess : public virtual ModelAccess {
public:
    // The teacher record ({id: {player_id}, intimacy}); null without a teacher.
    virtual nlohmann::json teacherRecord() const = 0;
    // In table order, lowest relation first.
    virtual std::vector<TeacherExpRow> teacherExpRows() const = 0;
    // The start-up block of the class information.
    virtual void getStartTeacherInfo(const Event& event) = 0;
};

// SOCIAL_SYSTEM: the friend lists' load (the social button and the gift mission open the friends
// window after it) and the refusal of a friend fight.
class SocialAccess : public virtual ModelAccess {
public:
    virtual void loadFriends(const nlohmann::json& params, LoadCallback callback) = 0;
    virtual bool isInFriendList(long long id) const = 0;
    virtual void rejectFriendFight(long long inviter, LoadCallback callback) = 0;
};

// What the city's arena watch reads of the arena: attempts left, seconds of the challenge
// cool-down left, and the player's own rank (0 while unknown).
class ArenaWatchAccess : public virtual ModelAccess {
public:
    virtual long long getLeftCount() const = 0;
    virtual long long getLeftTime() const = 0;
    virtual long long getSelfRank() const = 0;
};

// ARENA: the load every opener of the arena screen makes first; the callback gets the answer
// the screen is opened with, also on failure.
class ArenaLoadAccess : public virtual ModelAccess {
public:
    virtual void loadArenaInfo(LoadCallback callback) = 0;
};

// ARENA: a defence the player lost, as the player model learns of it from the records.
class ArenaRankAccess : public virtual ModelAccess {
public:
    virtual void addRank(long long diff) = 0;
};

// SELF_GUILD: the guild board and the own guild's name and emblem, for the arena's rank groups.
class GuildRankAccess : public virtual ModelAccess {
public:
    virtual void getGuildRank(LoadCallback callback) = 0;
    virtual long long rankGuildId() const = 0;
    virtual std::string rankGuildName() const = 0;
    virtual long long rankGuildIcon() const = 0;
};

// RANK_LIST: the cached rank boards, cleared by the server clock twice a day.
class RankListAccess : public virtual ModelAccess {
public:
    virtual void cleanRankInfo() = 0;
};

// WORLD_BOSS: the world boss block of the login answer, handed over as an event's params.
class WorldBossStartUpAccess : public virtual ModelAccess {
public:
    virtual void onWorldBoss_(Event& event) = 0;
};

// "exercise_window", as the player model, team selection and the record window reach it.
class ArenaScreenAccess {
public:
    virtual ~ArenaScreenAccess() = default;
    // Shows the arena model's rank again.
    virtual void setupSelfInfo() = 0;
    virtual void setCrystalAward(long long crystals) = 0;
    virtual void setInRecording(bool recording) = 0;
};

// REGION_CASUAL_ARENA: the playoffs' ready step ends the search for a casual opponent.
class CasualMatchAccess : public virtual ModelAccess {
public:
    virtual void stopMatching() = 0;
};

// One scavenger team as the city's mark reads it: its slot from 1, and its start (0 when idle)
// and working time in seconds.
struct TreasureTeamState {
    long long slot = 0;
    long long startTime = 0;
    long long needTime = 0;
};
class TreasureTeamsAccess : public virtual ModelAccess {
public:
    virtual std::vector<TreasureTeamState> treasureTeams() const = 0;
};

// The activity list as the city's activity point reads it: loaded on request, then each
// activity's red-mark state in the list's own order.
class ActivityMarksAccess : public virtual ModelAccess {
public:
    virtual void loadActivities(LoadCallback callback) = 0;
    virtual std::vector<long long> redMarkStates() const = 0;
};

// MESSAGE_MANAGER: what the player model's game-master talk notice changes in the chat.
class ChatAccess : public virtual ModelAccess {
public:
    // 1 while a game-master answer waits unread.
    virtual void setGmChannelStatus(int status) = 0;
    // An unseen message came in on the channel.
    virtual void setNews(int channel, bool news) = 0;
    // The channel the chat window and the chat strip show.
    virtual int getChannel() const = 0;
};

// SOCIAL_SYSTEM: some friend has private messages the player has not read.
class FriendMarkAccess : public virtual ModelAccess {
public:
    virtual bool isFriendListRedMarkShow() const = 0;
};

// MAILBOX: the login's first mail list, the server's new-mail notice, the city's mail point and
// the list the city's mail button asks for.
class MailboxAccess : public virtual ModelAccess {
public:
    virtual void onMailList_(const Event& event) = 0;
    virtual void onNewMailNotice() = 0;
    virtual void checkNewMail() = 0;
    virtual void loadMailList(const nlohmann::json& params, LoadCallback callback) = 0;
};

// INVITE_FRIENDS_INFOS: the login's invitation block and the load of the city's invite point.
class InviteInfosAccess : public virtual ModelAccess {
public:
    virtual void onLoadInviteInfos_(const Event& event) = 0;
    virtual void loadInviteInfos(std::function<void(error)> callback) = 0;
};

// RED_ENVELOPE: the city loads the red packet information before its screen opens, and shows the
// button's point while a packet can be sent.
class RedEnvelopeAccess : public virtual ModelAccess {
public:
    virtual void loadEnvelopeInfo(const nlohmann::json& params, std::function<void(error)> callback) = 0;
    virtual bool anySendRight() const = 0;
};

// Tests (and a model built before its kind is registered) put an object in front of the registry.
void setModelAccess(ModelType type, std::shared_ptr<ModelAccess> access);
void clearModelAccess();
ModelAccess* modelAccessOverride(ModelType type);
// Where registryModel finds the running client's models; the client installs it with its context.
void setModelRegistryLookup(std::function<RegisteredModel*(ModelType)> lookup);
// The registry's model of that kind, null without a running client.
RegisteredModel* registryModel(ModelType type);

// The interface of the model of that kind, or null when the model does not offer it.
template <typename I>
I* modelAccess(ModelType type) {
    if (ModelAccess* o = modelAccessOverride(type)) return dynamic_cast<I*>(o);
    return dynamic_cast<I*>(registryModel(type));
}

}  // namespace ozu
