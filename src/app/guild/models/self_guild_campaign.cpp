// The guild campaign part of SelfGuild: chapters, copies, the reservation countdowns, the damage
// ranks and the reward messages no screen shows.
#include <string>

#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/server_time.h"
#include "app/guild/guild_fields.h"
#include "app/guild/models/self_guild.h"
#include "app/model/json_fields.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"

namespace ozu {

using guild_fields::whole;

namespace {

// Returns a copy, so a caller can keep the list after the answer is gone. A missing field or one
// of another type becomes an empty array, which callers can loop over or store unchecked.
nlohmann::json listField(const nlohmann::json& answer, std::string_view key) {
    const nlohmann::json& list = jsonField(answer, key);
    return list.is_array() ? list : nlohmann::json::array();
}

// Progress is a fraction, with 1 for a finished copy. Anything but a number counts as 0, so an
// open copy without a readable percent is treated as unfinished.
double percentOf(const nlohmann::json& entry) {
    const nlohmann::json& p = jsonField(entry, "percent");
    return p.is_number() ? p.get<double>() : 0.0;
}

}  // namespace

// Goes to the scheduler directly and not through stopPrepareTimer, which erases from handles_ and
// would break the iterator this loop stands on.
SelfGuild::~SelfGuild() {
    // The countdowns outlive the screens, not the model: an account switch ends them.
    for (const auto& [copy, handle] : handles_) context().backend().scheduler().unscheduleGlobal(handle);
}

// On a good answer store runs first, so callback already finds the model up to date; on a failed
// one store is skipped and the model keeps what it had. Callback gets OK or ERROR in place of the
// original err, and the answer in both cases. Either function may be empty.
void SelfGuild::sendCampaign(int mid, nlohmann::json params, std::function<void(const nlohmann::json&)> store,
                             Callback callback) {
    request(mid, std::move(params),
            [store = std::move(store), callback = std::move(callback)](
                error err, const nlohmann::json& answer, const nlohmann::json&) {
                const bool ok = succeeded(err, answer);
                if (store && ok) store(answer);
                if (callback) callback(ok ? error::OK : error::ERROR, answer);
            });
}

void SelfGuild::loadGuildCampaignList(Callback callback) {
    sendCampaign(
        mid::LOAD_GUILD_CAMPAIGN_LIST, nlohmann::json::object(),
        [this](const nlohmann::json& answer) {
            guildCampaignList_ = answerList(answer);
            findGuildCurrentChapter();
        },
        std::move(callback));
}

void SelfGuild::loadGuildMap(LoadCallback callback) {
    const SelfPlayer* p = self();
    // Without a player, or with the guild function not open, nothing is sent and the stored map
    // stays. The callback then runs before this method returns, so a caller must be ready for it
    // when it makes the call.
    if (!p || !p->isFuncOpen(wire(FunctionID::ID_GUILD))) {
        if (callback) callback(error::ERROR, nlohmann::json());
        return;
    }
    sendCampaign(
        mid::LOAD_GUILD_MAP, nlohmann::json::object(),
        [this](const nlohmann::json& answer) {
            const nlohmann::json& copies = jsonField(answer, "copy_list");
            guildCampaigns_ = copies.is_object() ? copies : nlohmann::json::object();
            guildCampaignList_ = listField(answer, "chapter_list");
            // The order counts: this fills team_chapter_id from the new list, and findCurrentCopy
            // then searches that chapter's copies in the new map. Run any earlier, the two would
            // choose from the previous answer.
            findGuildCurrentChapter();
            findCurrentCopy();
        },
        std::move(callback));
}

void SelfGuild::loadGuildMapDetail(const nlohmann::json& params, LoadCallback callback) {
    nlohmann::json fields = {{"copy_id", jsonField(params, "copy_id")}};
    // A fight notice's fields go along as the notice gave them.
    for (const char* key : {"chapter_id", "player_id"})
        if (params.is_object() && params.contains(key)) fields[key] = params[key];
    sendCampaign(mid::LOAD_GUILD_MAP_DETAIL, std::move(fields), {}, std::move(callback));
}

void SelfGuild::storeChapterAnswer(const nlohmann::json& answer) {
    huoyue = whole(answer, "guild_huoyue", huoyue);
    guildCampaignList_ = listField(answer, "chapter_list");
}

void SelfGuild::openGuildChapter(const nlohmann::json& params, Callback callback) {
    sendCampaign(
        mid::OPEN_CHAPTER, {{"chapter_id", jsonField(params, "chapter_id")}},
        [this](const nlohmann::json& answer) { storeChapterAnswer(answer); }, std::move(callback));
}

void SelfGuild::resetGuildChapter(const nlohmann::json& params, Callback callback) {
    sendCampaign(
        mid::RESET_CHAPTER, {{"chapter_id", jsonField(params, "chapter_id")}},
        [this](const nlohmann::json& answer) { storeChapterAnswer(answer); }, std::move(callback));
}

// Stage 1 counts from the last fight time, stage 2 from the start of the fight: 20 seconds into
// stage 1 the result is PREPARE_STAGE_LIMIT minus 20. It is not clamped, so it goes negative once
// the limit has passed and exceeds the limit when the given time lies ahead of the server clock.
// setPrepareTime turns both away, as it does the 0 for an unknown stage or time.
long long SelfGuild::prepareSecondsLeft(long long stage, long long lastFightTime,
                                        long long startFightTime) const {
    ServerTime* clock = context().serverTime();
    const std::optional<long long> now = clock ? clock->getServerTime() : std::nullopt;
    if (!now) return 0;
    if (stage == 1) return PREPARE_STAGE_LIMIT - (*now - lastFightTime);
    if (stage == 2) return FIGHT_STAGE_LIMIT - (*now - startFightTime);
    return 0;
}

// Builds the parameters for a copy and also sets its countdown. The fightPlayer fields and
// fightStage are added only while somebody holds the copy, so a reader has to test for them.
nlohmann::json SelfGuild::takeCopyDetail(long long copyId, const nlohmann::json& answer) {
    nlohmann::json params = {
        {"waveIndex", jsonField(answer, "current_index").is_null() ? nlohmann::json(1)
                                                                   : jsonField(answer, "current_index")},
        {"campaignID", copyId},
        {"monster_status", listField(answer, "monster_status")},
        {"isOpen", jsonField(answer, "is_open")},
        {"isWin", jsonField(answer, "is_win")}};
    const long long holder = whole(answer, "current_fight_player");
    const long long last = whole(answer, "last_fight_time");
    // A countdown needs both a holder and a last fight time. Passing 0 stops a timer left from an
    // earlier answer and records a count of 0.
    if (holder <= 0 || last <= 0) {
        setPrepareTime(0, copyId, 0);
        return params;
    }
    const long long stage = whole(answer, "stage");
    setPrepareTime(prepareSecondsLeft(stage, last, whole(answer, "start_fight_time")), copyId, stage);
    const nlohmann::json& info = jsonField(answer, "fight_info");
    params["fightPlayerID"] = holder;
    params["fightPlayerName"] = guild_fields::text(info, "player_name");
    params["fightPlayerLev"] = whole(info, "lev");
    params["fightPlayerAvatar"] = whole(info, "avatar_id");
    params["fightStage"] = stage;
    return params;
}

void SelfGuild::getPrepareCount(const nlohmann::json& params, Callback callback) {
    const nlohmann::json copy = jsonField(params, "copy_id");
    const long long copyId = readWholeField(params, "copy_id").value_or(0);
    sendCampaign(
        mid::GUILD_FIGHT_PREPARE, {{"copy_id", copy}},
        [this, copyId](const nlohmann::json& answer) {
            const long long stage = whole(answer, "stage");
            setPrepareTime(prepareSecondsLeft(stage, whole(answer, "last_fight_time"),
                                              whole(answer, "start_fight_time")),
                           copyId, stage);
        },
        std::move(callback));
}

void SelfGuild::loadChapterDamageRank(const nlohmann::json& params, LoadCallback callback) {
    sendCampaign(
        mid::GUILD_CHAPTER_DAMAGE_RANK, {{"chapter_id", jsonField(params, "chapter_id")}},
        [this](const nlohmann::json& answer) { chapterDamageRankList_ = listField(answer, "rank_list"); },
        std::move(callback));
}

void SelfGuild::loadAllDamageRank(const nlohmann::json& params, Callback callback) {
    sendCampaign(
        mid::GUILF_ALL_SERVER_DAMAGE_RANK, {{"copy_id", jsonField(params, "copy_id")}},
        [this](const nlohmann::json& answer) {
            allFastKillerInfo_ = jsonField(answer, "fast_boss_killer");
            allBossKillerInfo_ = jsonField(answer, "boss_killer");
            allDamageRankList_ = jsonField(answer, "rank_list");
        },
        std::move(callback));
}

void SelfGuild::storeRewards(const nlohmann::json& answer) {
    // Merged, never replaced: an answer lists only the rewards it changed.
    for (const nlohmann::json& award : listField(answer, "award_infos"))
        if (const std::optional<long long> id = readWholeField(award, "award_id"))
            chapterRewardList_[std::to_string(*id)] = award;
    // The old value is the fallback for this time and for the equip count below. appliedInfo_ has
    // none: each stored answer overwrites it.
    nextApplyTime_ = whole(answer, "award_next_time", nextApplyTime_);
    appliedInfo_ = jsonField(answer, "self_apply_info");
    guildEquipApplyTimes_ = whole(answer, "guild_equip_apply_times", guildEquipApplyTimes_);
}

void SelfGuild::loadGuildRewards(const nlohmann::json& params, Callback callback) {
    sendCampaign(
        mid::LOAD_GUILD_AWARD_LIST, params.is_object() ? params : nlohmann::json::object(),
        [this](const nlohmann::json& answer) { storeRewards(answer); }, std::move(callback));
}

void SelfGuild::applyReward(const nlohmann::json& params, Callback callback) {
    sendCampaign(
        mid::APPLY_REWARD, params.is_object() ? params : nlohmann::json::object(),
        [this](const nlohmann::json& answer) { storeRewards(answer); }, std::move(callback));
}

void SelfGuild::loadDistributeRecord(Callback callback) {
    sendCampaign(
        mid::GUILD_DISTRIBUTE_RECORD, nlohmann::json::object(),
        [this](const nlohmann::json& answer) { guildDistriList_ = listField(answer, "logs"); },
        std::move(callback));
}

// Ends the timer only; the count in selectHeroCounts_ stays readable. A copy without a timer is no
// error, so setPrepareTime can call this before every start.
void SelfGuild::stopPrepareTimer(long long copyId) {
    auto it = handles_.find(copyId);
    if (it == handles_.end()) return;
    context().backend().scheduler().unscheduleGlobal(it->second);
    handles_.erase(it);
}

// Any stage but 1 and 2 has a limit of 0, so no time span passes the check below. The old timer is
// stopped first in every case: otherwise a second call for the same copy would overwrite its
// handle, and two timers would take seconds off one count.
void SelfGuild::setPrepareTime(long long timeSpan, long long copyId, long long stage) {
    const long long limit = stage == 1 ? PREPARE_STAGE_LIMIT : stage == 2 ? FIGHT_STAGE_LIMIT : 0;
    stopPrepareTimer(copyId);
    if (timeSpan <= 0 || timeSpan > limit) {
        selectHeroCounts_[copyId] = 0;
        return;
    }
    // One copy counts at a time: the new table holds only this one, and any other copy's timer
    // finds no count at its next tick.
    selectHeroCounts_ = {{copyId, timeSpan}};
    // The scheduled function checks this weak token before it touches the model, so a late call
    // does not reach a model whose token has expired.
    std::weak_ptr<bool> alive = lifetime();
    handles_[copyId] = context().backend().scheduler().scheduleGlobal(
        [this, alive, copyId](float) {
            if (!alive.expired()) tickPrepare(copyId);
        },
        1.0f);
}

// A count of 2 goes to 1, then to 0, and that second tick ends the timer while the entry stays in
// the table at 0.
void SelfGuild::tickPrepare(long long copyId) {
    auto count = selectHeroCounts_.find(copyId);
    if (count == selectHeroCounts_.end()) {
        stopPrepareTimer(copyId);
        return;
    }
    count->second -= 1;
    if (count->second <= 0) {
        count->second = 0;
        stopPrepareTimer(copyId);
    }
}

// No value means that the copy has no count on record; 0 means one that ran out or was refused. A
// copy can lose its number when another copy's countdown starts, since that replaces the whole
// table.
std::optional<long long> SelfGuild::getPrepareTime(long long copyId) const {
    auto it = selectHeroCounts_.find(copyId);
    if (it == selectHeroCounts_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> SelfGuild::prepareTimer(long long copyId) const {
    auto it = handles_.find(copyId);
    if (it == handles_.end()) return std::nullopt;
    return it->second;
}

// Rebuilds guildChapterList_ and picks the highest open chapter or, with none open, the lowest
// listed. Chapters 1 and 2 open and 3 closed give 2; 3 and 4, both closed, give 3. An empty list
// gives 0, which findCurrentCopy takes as no chapter.
long long SelfGuild::findGuildCurrentChapter() {
    minChapterID_ = 100;
    guildChapterList_.clear();
    if (!guildCampaignList_.is_array() || guildCampaignList_.empty()) {
        team_chapter_id = 0;
        return 0;
    }
    long long best = 0;
    for (const nlohmann::json& entry : guildCampaignList_) {
        const std::optional<long long> id = readWholeField(entry, "chapter_id");
        if (!id) continue;
        guildChapterList_[*id] = entry;
        if (whole(entry, "is_open") == 1 && *id > best) best = *id;
        if (*id < minChapterID_) minChapterID_ = *id;
    }
    team_chapter_id = best > 0 ? best : minChapterID_;
    return team_chapter_id;
}

// Takes the first copy in table order that is open and below 1, else the chapter's first copy.
// With 11 at 1, 12 open at 0.4 and 13 closed the result is 12; once 12 reaches 1 and 13 is still
// closed, it is 11. An id of 0 means no table or no guild copies.
std::pair<long long, nlohmann::json> SelfGuild::getCampaignItemByChapter(long long chapter) const {
    const ChapterTable* chapters = context().tables().chapter.get();
    if (!chapters) return {0, nullptr};
    long long first = 0;
    for (double id : chapters->guild(chapter)) {
        const auto copy = static_cast<long long>(id);
        // "0" marks a chapter without guild copies.
        if (copy <= 0) continue;
        if (first == 0) first = copy;
        // A copy the map does not list counts as not open.
        const nlohmann::json& entry = jsonField(guildCampaigns_, std::to_string(copy));
        if (entry.is_object() && whole(entry, "is_open") == 1 && percentOf(entry) < 1) return {copy, entry};
    }
    if (first == 0) return {0, nullptr};
    return {first, jsonField(guildCampaigns_, std::to_string(first))};
}

void SelfGuild::findCurrentCopy() {
    current_campaign_id = team_chapter_id == 0 ? 0 : getCampaignItemByChapter(team_chapter_id).first;
}

// Closed copies do not hold this back: only one that is open and below 1 makes it false. A chapter
// without guild copies is over as well.
bool SelfGuild::isCampaignOver(long long chapter) const {
    const ChapterTable* chapters = context().tables().chapter.get();
    if (!chapters) return true;
    for (double id : chapters->guild(chapter)) {
        if (id <= 0) continue;
        const nlohmann::json& entry = jsonField(guildCampaigns_, std::to_string(static_cast<long long>(id)));
        if (entry.is_object() && whole(entry, "is_open") == 1 && percentOf(entry) < 1) return false;
    }
    return true;
}

bool SelfGuild::isCopyShut(long long copyId) const {
    const nlohmann::json& entry = jsonField(guildCampaigns_, std::to_string(copyId));
    return !entry.is_object() || whole(entry, "is_open") != 1 || percentOf(entry) >= 1;
}

// Returns the gain: a copy going from 0.25 to 0.75 gives 0.5. The old percent has to be read
// before the new one is written, or the gain would be 0.
double SelfGuild::updateChapterList(const nlohmann::json& copyInfo, const nlohmann::json& chapterList) {
    const long long copyId = readWholeField(copyInfo, "copy_id").value_or(0);
    const std::string key = std::to_string(copyId);
    const double before = percentOf(jsonField(guildCampaigns_, key));
    const double after = percentOf(copyInfo);
    // A copy the map lacks is added: the gain then counts from 0.
    if (!guildCampaigns_[key].is_object()) guildCampaigns_[key] = nlohmann::json::object();
    guildCampaigns_[key]["percent"] = after;
    const std::string next = std::to_string(copyId + 1);
    // Copy ids run on by one, so finishing 11 opens 12, provided the map already lists 12.
    if (after == 1 && guildCampaigns_.contains(next) && guildCampaigns_[next].is_object())
        guildCampaigns_[next]["is_open"] = 1;
    guildCampaignList_ = chapterList.is_array() ? chapterList : nlohmann::json::array();
    findGuildCurrentChapter();
    findCurrentCopy();
    return after - before;
}

std::optional<long long> SelfGuild::chapterStartTime(long long chapter) const {
    auto it = guildChapterList_.find(chapter);
    if (it == guildChapterList_.end()) return std::nullopt;
    return readWholeField(it->second, "start_time");
}

// The static null gives an unknown chapter something to refer to. A reference to a listed one
// lasts only until findGuildCurrentChapter clears the map, so copy the entry if it must outlive
// the next load.
const nlohmann::json& SelfGuild::guildChapter(long long chapter) const {
    static const nlohmann::json none;
    auto it = guildChapterList_.find(chapter);
    return it == guildChapterList_.end() ? none : it->second;
}

}  // namespace ozu
