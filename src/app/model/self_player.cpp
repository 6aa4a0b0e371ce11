/*
 * Keeps the logged-in player's state in step with the server. Registration subscribes the handlers
 * and gives the server clock an adapter onto the player. The player record then replaces most
 * fields, and narrower answers update stages, trials, bosses and open functions. The request
 * methods mainly track whether an answer succeeded, while the stage and trial data reach the
 * fields through the subscribed events. Dispatching an event can end the model, so code that goes
 * on afterwards checks the lifetime token first.
 */
#include "app/model/self_player.h"

#include <algorithm>

#include "app/core/cell_functions.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/json_fields.h"
#include "app/model/message_push.h"
#include "app/model/model_manager.h"
#include "app/model/treasure.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/storage/database.h"
#include "app/storage/story_guide_data.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/player_table.h"
#include "app/ui/base_scene.h"
#include "app/ui/city_host.h"
#include "app/ui/hero_star_host.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

// A field that is absent and one that cannot be read as a whole number are treated alike: both
// give the fallback.
long long wholeOr(const nlohmann::json& record, std::string_view key, long long fallback) {
    return readWholeField(record, key).value_or(fallback);
}

// Overwrites the field in every case. A record without the key puts the fallback there instead of
// keeping the old value, so use it only where an absent key should reset the field.
void takeWhole(const nlohmann::json& record, std::string_view key, long long& field, long long fallback) {
    field = wholeOr(record, key, fallback);
}

// Accepts 1 and up; 0, negative numbers and values that are no whole number are logged and give
// nothing, so callers can skip the entry and go on.
std::optional<long long> positiveId(const nlohmann::json& value) {
    auto id = wholeNumber(value);
    if (!id || *id <= 0) {
        engine::log("[error] function id is not a positive number: " + value.dump());
        return std::nullopt;
    }
    return id;
}

// Gives something that can always be iterated. The empty array is static because a reference is
// returned: a local one would be gone before the caller's loop began.
const nlohmann::json& listOf(const nlohmann::json& record, std::string_view key) {
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& v = jsonField(record, key);
    return v.is_array() ? v : empty;
}

}  // namespace

// What the server clock's tick and the local notifications read of the player.
class SelfPlayer::ClockModels : public ServerTimeModels {
public:
    explicit ClockModels(SelfPlayer& p) : p_(p) {}
    // Unset is passed on as unset, since 0 already has a meaning: the free summon is ready.
    // Turning an unknown time into 0 would announce a summon too early.
    std::optional<double> getNextFreeManaSummonTime() const override {
        auto t = p_.getNextFreeManaSummonTime();
        return t ? std::optional<double>(static_cast<double>(*t)) : std::nullopt;
    }
    std::optional<double> getNextFreeCrystalSummonTime() const override {
        auto t = p_.getNextFreeCrystalSummonTime();
        return t ? std::optional<double>(static_cast<double>(*t)) : std::nullopt;
    }
    int getFreeManaNum() const override { return static_cast<int>(p_.getFreeManaNum()); }
    double getTotalEnergyCoolTime() const override {
        return static_cast<double>(p_.getTotalEnergyCoolTime());
    }
    double getTotalSkillRecoverTime() const override {
        return static_cast<double>(p_.getTotalSkillRecoverTime());
    }
    void sendFunctionClick() override { p_.sendFunctionClick(); }
    // One entry per team, 0 where its record has no start time. Without a treasure model the cast
    // of the null pointer gives null and the list stays empty.
    std::vector<double> getTreasureTeamStartTimes() const override {
        std::vector<double> starts;
        if (auto* camp = dynamic_cast<Treasure*>(p_.context().models().existing(ModelType::TREASURE)))
            for (const auto& [id, record] : camp->teams)
                starts.push_back(readNumberField(record, "start_time").value_or(0));
        return starts;
    }
    double getTreasureWorkTimeLimit() const override {
        const AppTables& tables = p_.context().tables();
        return tables.misc ? tables.misc->getNumber("Work_Time_Limit").value_or(0) : 0;
    }
    void cleanRankInfo() override {
        if (auto* ranks = dynamic_cast<RankListAccess*>(p_.context().models().existing(ModelType::RANK_LIST)))
            ranks->cleanRankInfo();
    }

private:
    SelfPlayer& p_;
};

SelfPlayer::SelfPlayer(ModelContext& context) : Player(context), startUpRows_(defaultStartUpRows()) {}

// The clock holds a plain pointer to the adapter owned here, so it has to be cleared before the
// adapter goes. It is cleared only while it still points to this player's adapter; one set by
// another player in the meantime stays in place.
SelfPlayer::~SelfPlayer() {
    cancelPlayoffTimer();
    ServerTime* clock = context().serverTime();
    if (clock && clockModels_ && clock->models() == clockModels_.get()) clock->setModels(nullptr);
}

// Subscribes the handlers and then attaches to the clock. The base comes first and covers the
// events whose handlers are overridden here, so PLAYER_INFO needs no line of its own below.
void SelfPlayer::onRegister() {
    // The base listens to HEROS, PLAYER_INFO (reaching the record below) and the formations.
    Player::onRegister();
    registerEvent(event::ECONOMY, &SelfPlayer::economySyncEvent_);
    registerEvent(event::WORLD_MAP, &SelfPlayer::worldMapEvent_);
    registerEvent(event::RELOAD, &SelfPlayer::reloadEvent_);
    registerEvent(event::TRIAL_INFOS, &SelfPlayer::trialInfosEvent_);
    registerEvent(event::NEW_FUNC_OPEN, [this](Event& e) { onNewFuncOpen(e.params); });
    registerEvent(event::TOKEN, &SelfPlayer::loginEvent_);
    registerEvent(event::LOAD_BACKPACK, &SelfPlayer::onBackpackEvent_);
    registerEvent(event::RECHARGE, &SelfPlayer::onRecharge_);
    registerEvent(event::TREASURE_LOAD_SP_INFO, &SelfPlayer::onTreasuerLoadSPInfo_);
    registerEvent(event::TREASURE_BUY_SP, &SelfPlayer::onTreasuerLoadSPInfo_);
    registerEvent(event::BATTLE_ENDED, &SelfPlayer::battleEndedEvent_);
    registerEvent(event::PLAYER_NOTICE, &SelfPlayer::onPlayerNotice_);
    registerEvent(event::HERO_UPDATE, [this](Event& e) { heroUpdateEvent_(e.params); });
    // The guide's stones are paid by the server as the guide passes their step; the bag follows.
    registerEvent(event::SAVE_STORY, [this](Event& e) {
        // An answer that carries an error_code pays nothing, even if it has an award too.
        if (e.params.is_object() && !e.params.contains("error_code") && e.params.contains("award"))
            handleRewardsWithoutShow(e.params["award"]);
    });
    registerEvent(APP_ENTER_FOREGROUND_EVENT, &SelfPlayer::onUpdateSysTime_);
    // The bottom bar hears the event itself as well, so its check runs twice.
    registerEvent(event::CHECK_NFGUIDE, [this](Event&) {
        if (WindowManager* windows = context().windows())
            if (auto* bar = dynamic_cast<BottomBarHost*>(windows->getWindow("main_bottom_main").get()))
                bar->checkNfguide();
    });
    // The server's system broadcasts and world notices run on the banner for five showing times.
    for (std::string_view name : {event::SYSTEM_BROADCAST, event::WORLD_NOTICE})
        registerEvent(name, [this](Event& e) {
            WindowManager* windows = context().windows();
            // The cast gives null both when no window is open under that name and when the window
            // is no broadcast host, so one check covers both cases.
            auto* bar =
                windows ? dynamic_cast<BroadcastHost*>(windows->getWindow("main_top_right").get()) : nullptr;
            if (!bar) return;
            // The two branches differ in kind, so the conditional yields a copy; binding it to a
            // const reference keeps that copy alive to the end of the handler.
            const nlohmann::json& msg = e.params.is_object() ? jsonField(e.params, "msg") : nlohmann::json();
            bar->showBroadcast({{"time", 5}, {"msg", msg}});
        });
    // Fragments came from a stage: the star bar of an open hero window counts them again. The
    // stone and item-compose windows this also reaches are not built yet.
    registerEvent(event::UPDATE_STONE_EQUIP_CAMPAIGN, [this](Event&) {
        if (WindowManager* windows = context().windows())
            if (auto* hero = dynamic_cast<HeroStarHost*>(windows->getWindow("hero_main").get()))
                hero->updateHeroStar();
    });
    // Without a clock no adapter is made, which is why the destructor tests both pointers.
    if (ServerTime* clock = context().serverTime()) {
        clockModels_ = std::make_unique<ClockModels>(*this);
        clock->setModels(clockModels_.get());
    }
}

// Having no player table and having no row for the level give the same empty result, and that is
// what ends the climb in catchUpLevel.
std::optional<long long> SelfPlayer::totalExpOf(long long level) const {
    const AppTables& tables = context().tables();
    if (!tables.player || !tables.player->hasLevel(level)) return std::nullopt;
    return static_cast<long long>(tables.player->totalExp(level));
}

// Thresholds are running totals, so exp is compared and not spent on the way up. With totals of
// 100, 250 and 450 for levels 1 to 3, a cap of 50 and exp 300, level 1 rises to 2 (300 >= 100),
// then to 3 (300 >= 250), and stops there because 300 < 450.
long long SelfPlayer::catchUpLevel(long long lev, long long exp, long long maxTeamLev,
                                   const std::function<std::optional<long long>(long long)>& totalExp) {
    while (true) {
        std::optional<long long> needed = totalExp(lev);
        if (!needed || exp < *needed) break;
        // Never onto a level the table does not know, whatever cap the server sent.
        if (!totalExp(lev + 1)) break;
        ++lev;
        if (lev >= maxTeamLev) break;
    }
    return lev;
}

// The first record is taken whatever its id. Once the player's id is known, a record with another
// id or with none is dropped, so another player's data cannot overwrite these fields. The base's
// populate handles identity and name, then applyRecord fills the rest and settles the final level.
void SelfPlayer::onPlayerInfo_(Event& event) {
    const nlohmann::json& record = event.params;
    if (!record.is_object() || isRefusal(record)) return;
    auto id = readWholeField(record, "player_id");
    if (playerID && id != playerID) return;
    populate(record);
    applyRecord(record);
}

// Expects a complete record: for most fields an absent key means the default, so a record without
// "mana" sets mana to 0. The exceptions keep their earlier value and are marked by a check for
// presence. The derived steps at the end read fields set further up, so they have to stay last.
void SelfPlayer::applyRecord(const nlohmann::json& r) {
    takeWhole(r, "lev", lev, 1);
    takeWhole(r, "exp", exp, 0);
    // Falls back to 1, the neutral multiplier, where the balances around it fall back to 0.
    takeWhole(r, "boss_incr_exp", expMulti, 1);
    takeWhole(r, "mana", mana, 0);
    takeWhole(r, "crystal", crystal, 0);
    takeWhole(r, "food", food, 0);
    takeWhole(r, "wood", wood, 0);
    region = jsonField(r, "region");
    regionName =
        jsonField(r, "region_name").is_string() ? jsonField(r, "region_name").get<std::string>() : "";
    takeWhole(r, "lucky_coin", luckyCoin, 0);
    takeWhole(r, "arena_coin", arena_coin, 0);
    takeWhole(r, "march_coin", march_coin, 0);
    takeWhole(r, "top_coin", top_coin, 0);
    takeWhole(r, "world_boss_coin", world_boss_coin, 0);
    takeWhole(r, "guild_coin", guild_coin, 0);
    takeWhole(r, "team_dungeon_coin", team_dungeon_coin, 0);
    takeWhole(r, "region_coin", region_coin, 0);
    takeWhole(r, "king_coin", kingCoin, 0);
    takeWhole(r, "honor_coin", honorCoin, 0);
    takeWhole(r, "friendship_coin", friendshipCoin, 0);
    takeWhole(r, "friend_medal", friendMedal, 0);
    takeWhole(r, "lvbu_coin", lvbuCoin, 0);
    takeWhole(r, "paradise_coin", illusionCoin, 0);
    takeWhole(r, "spirit_stone", spiritStone, 0);
    // Energy and its time stay unset when the record lacks them, so "not known" can be told apart
    // from a real 0.
    energy = readWholeField(r, "energy");
    lastEnergy = readWholeField(r, "energy_time");
    takeWhole(r, "max_energy", maxEnergy, 0);
    invitation = readWholeField(r, "invitation");
    lastInvitation = wholeOr(r, "invitation_time", 0);
    takeWhole(r, "max_invitation", maxInvitation, 0);
    takeWhole(r, "social", social, 0);
    takeWhole(r, "glory", glory, 0);
    takeWhole(r, "vip", vip, 0);
    takeWhole(r, "charge", charge, 0);
    takeWhole(r, "buy_mana_times", buyManaTimes, 0);
    takeWhole(r, "buy_energy_times", buyEnergyTimes, 0);
    takeWhole(r, "buy_skill_times", buySkillTimes, 0);
    storyData_.onDataFromBackend(r);
    funcIDs = listOf(r, "func_ids");
    takeWhole(r, "skill_point", skillPoint, 0);
    lastSkillPoint = wholeOr(r, "skill_time", 0);
    formation = jsonField(r, "formation").is_string() ? jsonField(r, "formation").get<std::string>() : "";
    // 0 or absent leaves the avatar unset, so the avatar getter supplies its default.
    auto avatar = readWholeField(r, "avatar_id");
    avatarId = avatar && *avatar != 0 ? avatar : std::nullopt;
    auto frame = readWholeField(r, "avatar_frame_id");
    avatarFrame = frame && *frame != 0 ? frame : std::nullopt;
    takeWhole(r, "player_type", playerType, 0);
    takeWhole(r, "arena_beat_flag", arenaBeatFlag, 0);
    takeWhole(r, "month_card_start", monthCardStart, 0);
    takeWhole(r, "month_card_end", monthCardEnd, 0);
    takeWhole(r, "left_card_day", leftCardDay, 0);
    takeWhole(r, "is_commented", isComment, 1);
    takeWhole(r, "last_comment_time", lastCommentTime, 0);
    takeWhole(r, "show_comment_times", showCommentTimes, 0);
    takeWhole(r, "comment_open", commentOpen, 0);
    takeWhole(r, "guild_id", guildID, 0);
    takeWhole(r, "max_lev", maxTeamLev, 0);
    // A record without this key keeps the highest colour learned before, and the value stays unset
    // until some record brings it.
    if (auto v = readWholeField(r, "max_color")) maxHeroColor = *v;
    takeWhole(r, "main_scene_type", mainSceneType, 0);
    saveTeam = saveTeamParse(jsonField(r, "preset_teams"));
    takeWhole(r, "magic_energy", magicEnergy, 0);
    takeWhole(r, "magic_dust", magicDust, 0);
    takeWhole(r, "magic_liquid", magicLiquid, 0);
    takeWhole(r, "magic_exp", magicExp, 0);
    takeWhole(r, "degree_cer", degreeCer, 0);
    takeWhole(r, "graduate_cer", graduateCer, 0);
    takeWhole(r, "patent_cer", patentCer, 0);
    // Anything but an object is replaced by an empty one, so readers can look up keys without
    // testing the type.
    vipAwards =
        jsonField(r, "vip_awards").is_object() ? jsonField(r, "vip_awards") : nlohmann::json::object();
    takeWhole(r, "conquer_lev", conquerLev, 0);
    takeWhole(r, "conquer_region", conquerRegion, 0);
    getMessagePush().update(listOf(r, "message_pushes"));
    takeWhole(r, "first_main_touch", firstMainTouch, 0);
    // Absent or junk means the free change is used up, the safe side for a paid rename.
    firstEditName = wholeNumber(jsonField(r, "first_edit_name")).value_or(1);
    showEditNameFlag = wholeNumber(jsonField(r, "show_edit_name_flag")).value_or(1);
    if (const nlohmann::json& buff = jsonField(r, "buff_exp"); buff.is_object()) {
        auto start = readWholeField(buff, "start_time");
        auto duration = readWholeField(buff, "duration");
        // The end of the boost as a point in time: a start of 1000 and a duration of 3600 give
        // 4600. Both parts are needed; with one missing, the end time of an earlier record stays.
        if (start && duration) expTime = *start + *duration;
    }

    survivors = 10;
    farthestAwakeCampaignID = 0;
    nfGuideInfo.clear();
    nfGuideAllOver = true;

    // Reads the funcIDs taken above, so it cannot move ahead of that line.
    genOpenFuncMap();
    // The record's level is the starting point and can only rise here. Exp and the cap must
    // already be the new ones, or the climb would run on the previous record's numbers.
    lev = catchUpLevel(lev, exp, maxTeamLev, [this](long long level) { return totalExpOf(level); });
    petGuideId = 0;
}

// The limit itself is excluded: level 10 still gets 1, level 11 is the first to get the server's
// multiplier.
long long SelfPlayer::getExpMulti() const {
    return lev > EXP_MULTI_LEV ? expMulti : 1;
}

// Builds the map aside and then swaps it in whole, so functions absent from a new non-empty list
// close. The list [3, 0, 3, 7] gives 3 and 7: the 0 is logged and skipped, the repeat falls
// together.
void SelfPlayer::genOpenFuncMap() {
    // An empty list keeps the map an earlier record built.
    if (!funcIDs.is_array() || funcIDs.empty()) return;
    std::map<long long, bool> open;
    for (const auto& v : funcIDs) {
        if (auto id = positiveId(v)) open[*id] = true;
    }
    openFuncMap = std::move(open);
}

// Answers false for every id until a record or a new-function notice has filled the map.
bool SelfPlayer::isFuncOpen(long long funcId) const {
    if (!openFuncMap || openFuncMap->empty()) return false;
    auto it = openFuncMap->find(funcId);
    return it != openFuncMap->end() && it->second;
}

std::map<long long, bool> SelfPlayer::getOpenFuncMap() const {
    return openFuncMap.value_or(std::map<long long, bool>{});
}

// The local record is reread before the merge, so that the merge works on what is stored now. The
// two facts let the story code ask about this player's stages and heroes without knowing the
// model.
void SelfPlayer::mergeStoryRecord() {
    Database* db = context().db();
    if (db && db->storyGuideData()) db->storyGuideData()->load_();
    StoryFixFacts facts;
    // A stage counts as passed from one star up. No world map yet, no record for the stage and a
    // record without a star field all count as not passed.
    facts.stagePassed = [this](long long stage) {
        if (!worldMaps_) return false;
        auto it = worldMaps_->find(stage);
        return it != worldMaps_->end() && it->second.star.value_or(0) > 0;
    };
    facts.ownsHero = [this](long long tableID) { return getHeroByTableID(tableID) != nullptr; };
    storyData_.updateDataFromStorage(facts);
}

// All state is brought up to date before the first window or event is touched, so listeners that
// ask isFuncOpen already see the new functions. With 3 and 7 open, the list [5, 0] leaves funcIDs
// as [3, 5, 7] and opened as [5].
void SelfPlayer::onNewFuncOpen(const nlohmann::json& list) {
    if (!list.is_array() || list.empty()) return;
    newFunctions = list;
    std::vector<long long> ids;
    for (const auto& v : list) {
        // Filters silently, because the loop further down goes over the same list and logs the bad
        // entries; using positiveId here would log them twice.
        if (auto id = wholeNumber(v); id && *id > 0) ids.push_back(*id);
    }
    Database* db = context().db();
    storyData_.setFuncIDs(ids, db ? db->storyGuideData() : nullptr);
    // A notice can come before any player record has built the map.
    if (!openFuncMap) openFuncMap.emplace();
    std::vector<long long> opened;
    for (const auto& v : list) {
        if (auto id = positiveId(v)) {
            (*openFuncMap)[*id] = true;
            opened.push_back(*id);
        }
    }
    // Rebuilt from the map, so the list comes out without repeats and in ascending order, and
    // agrees with the map if genOpenFuncMap runs on it again.
    nlohmann::json all = nlohmann::json::array();
    for (const auto& [id, open] : *openFuncMap) {
        if (open) all.push_back(id);
    }
    funcIDs = std::move(all);

    // Taken before the first dispatch, because a listener may destroy this model. After each
    // dispatch the token is tested before any member is used again.
    std::weak_ptr<bool> alive = lifetime();
    if (WindowManager* windows = context().windows()) windows->closeWindow("chat");
    EventDispatcher& bus = context().dispatcher();
    bus.dispatchEvent(Event(event::REFRESH_MIDDLE_LOCK));
    if (alive.expired()) return;
    for (long long id : opened) {
        if (id == wire(FunctionID::ID_SUPER_CAMPAGIN)) {
            // Clearing the flag is what makes the next call send a request; with it set,
            // loadWorldMap would answer at once and the newly opened stages would not be fetched.
            worldMapLoaded_ = false;
            loadWorldMap([](error) {});
        }
    }
    // Both levels are the current one, since functions opened here without a level rise. The list
    // goes out as the server sent it, unusable entries included.
    nlohmann::json params = {{"oldLev", lev}, {"newLev", lev}, {"newFuncs", list}};
    bus.dispatchEvent(Event(event::OPEN_FUNCTION, params));
    if (alive.expired()) return;
    if (WindowManager* windows = context().windows()) {
        WindowPtr city = windows->getWindow("main_building_main");
        // Falls back to the window kept for restoring when the city is not open. If neither
        // exists, the cast below gives null and nothing is refreshed.
        if (!city) city = windows->getRestoreWindow("main_building_main");
        if (auto* host = dynamic_cast<OpenBuildingsHost*>(city.get())) host->refreshOpenBuildings(params);
    }
}

// Once loaded, the callback runs before this call returns; otherwise it runs with the answer, so
// callers must cope with both. The stage data is stored by worldMapEvent_, not here. The flag is
// set only on success, so after a failure the next call asks again.
void SelfPlayer::loadWorldMap(std::function<void(error)> callback) {
    if (worldMapLoaded_) {
        if (callback) callback(error::OK);
        return;
    }
    request(mid::LOAD_WORLD_MAP, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) worldMapLoaded_ = true;
                if (callback) callback(succeeded(err, answer) ? error::OK : error::ERROR);
            });
}

// worldMaps_ must hold a map already; both callers create it first. Each entry replaces the
// stage's record whole, so a field the entry lacks becomes unset, while stages not in the list
// keep their records.
void SelfPlayer::applyStageEntries(const nlohmann::json& list) {
    if (!list.is_array()) return;
    for (const auto& entry : list) {
        auto id = wholeNumber(jsonField(entry, "campaign_id"));
        if (!id) continue;
        StageRecord record;
        record.count = readWholeField(entry, "count");
        record.star = readWholeField(entry, "star");
        record.dailyLimit = readWholeField(entry, "daily_limit");
        record.resetCount = readWholeField(entry, "reset_count");
        record.isRewarded = readWholeField(entry, "is_rewarded");
        (*worldMaps_)[*id] = record;
    }
}

// Merges into the known stages instead of starting afresh. The three kinds share one map keyed by
// campaign_id, so should an id appear in two lists, the later list's entry stands.
void SelfPlayer::worldMapEvent_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    if (!worldMaps_) worldMaps_.emplace();
    for (const char* kind : {"normal", "super", "challenge"}) applyStageEntries(jsonField(answer, kind));
    applyMapRecords(jsonField(answer, "maps"));
    applyChapterInfo(jsonField(answer, "chapter_info"));
}

void SelfPlayer::applyMapRecords(const nlohmann::json& list) {
    if (!list.is_array()) return;
    for (const auto& entry : list) {
        auto id = readWholeField(entry, "map_id");
        auto passed = readWholeField(entry, "passed_stage_id");
        // Both numbers are required; a passed stage of 0 is stored too and means that none is
        // passed yet, which differs from having no entry for the map.
        if (id && passed) mapPassedStages_[*id] = *passed;
    }
}

// Without a chapter block the earlier values stay. With one, all of these fields are replaced
// together, kept as the raw JSON the server sent.
void SelfPlayer::applyChapterInfo(const nlohmann::json& chapter) {
    if (!chapter.is_object()) return;
    normal_chapter_id = jsonField(chapter, "normal_chapter_id");
    normal_campaign_id = jsonField(chapter, "normal_campaign_id");
    super_chapter_id = jsonField(chapter, "super_chapter_id");
    super_campaign_id = jsonField(chapter, "super_campaign_id");
    normal_stars = jsonField(chapter, "normal_stars");
    normal_bonus_id = jsonField(chapter, "normal_bonus_id");
    super_stars = jsonField(chapter, "super_stars");
    super_bonus_id = jsonField(chapter, "super_bonus_id");
}

// Keeps no loaded flag, so each call sends a request. The callback reports only success or
// failure; the data itself is stored by trialInfosEvent_.
void SelfPlayer::loadTrialInfos(std::function<void(error)> callback) {
    request(mid::LOAD_TRIAL_INFOS, nlohmann::json::object(),
            [callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(succeeded(err, answer) ? error::OK : error::ERROR);
            });
}

// Trials, challenges and bosses are cleared and rebuilt from the answer, so entries the server no
// longer lists disappear. Stage records are merged instead, because worldMapEvent_ fills the same
// map. A refusal returns before anything is cleared.
void SelfPlayer::trialInfosEvent_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    trialInfos_.clear();
    challengeInfos_.clear();
    const nlohmann::json& trial = jsonField(answer, "trial_info");
    for (const auto& t : listOf(trial, "trials")) {
        auto id = wholeNumber(jsonField(t, "id"));
        if (!id) continue;
        // Filled by position in the order of the struct's fields: left times, open, maximum, last
        // id. ChallengeInfo below has a different order, so the two lists cannot be copied from
        // each other.
        trialInfos_[*id] = TrialInfo{*id, readWholeField(t, "left_times"), readWholeField(t, "is_open"),
                                     readWholeField(t, "max_times"), readWholeField(t, "last_id")};
    }
    if (!worldMaps_) worldMaps_.emplace();
    for (const auto& c : listOf(trial, "campaigns")) {
        auto id = wholeNumber(jsonField(c, "campaign_id"));
        if (!id) continue;
        StageRecord record;
        // Only the star count is taken, and storing the record replaces the old one, so the
        // stage's count, daily limit and resets become unset.
        record.star = readWholeField(c, "star");
        (*worldMaps_)[*id] = record;
    }
    worldBossInfos_.clear();
    const nlohmann::json& boss = jsonField(answer, "world_boss_info");
    if (const nlohmann::json& infos = jsonField(boss, "boss_infos"); infos.is_object()) {
        for (const auto& [key, record] : infos.items()) {
            // Object keys are text, so the key is wrapped as a JSON value for wholeNumber to read:
            // "3" becomes index 3, and a key that is no number is skipped.
            if (auto index = wholeNumber(nlohmann::json(key))) worldBossInfos_[*index] = record;
        }
    }
    // Runs after the boss records because it adds to them. A boss {"a": 1, "b": 2} with the
    // player's {"b": 5, "c": 3} ends as a 1, b 5, c 3: the player's value wins. Fields for an
    // index without a boss record are dropped.
    if (const nlohmann::json& self = jsonField(boss, "self_info"); self.is_object()) {
        for (const auto& [key, fields] : self.items()) {
            auto index = wholeNumber(nlohmann::json(key));
            if (!index || !worldBossInfos_.count(*index) || !fields.is_object()) continue;
            nlohmann::json& record = worldBossInfos_[*index];
            if (!record.is_object()) continue;
            for (const auto& [k, v] : fields.items()) record[k] = v;
        }
    }
    const nlohmann::json& challenge = jsonField(answer, "challenge_info");
    applyStageEntries(listOf(challenge, "campaigns"));
    for (const auto& c : listOf(challenge, "challenges")) {
        auto id = wholeNumber(jsonField(c, "id"));
        if (!id) continue;
        // By position again, here in the order open, last id, left times, maximum.
        challengeInfos_[*id] = ChallengeInfo{*id, readWholeField(c, "is_open"), readWholeField(c, "last_id"),
                                             readWholeField(c, "left_times"), readWholeField(c, "max_times")};
    }
}

// Only lowers the flag, and sends nothing itself; the friends' heroes are fetched again when
// something next asks for them.
void SelfPlayer::reloadEvent_(Event& event) {
    if (wholeNumber(jsonField(event.params, "friend_list")) == 1) friendRepHeroLoaded_ = false;
}

// On failure the earlier list stays and the callback does not run, so a caller must not wait on it
// to clear a busy state.
void SelfPlayer::loadUsedPartners(std::function<void(const std::vector<long long>&)> callback) {
    request(mid::LOAD_USED_PARTNER, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                usedPartners = heroIDList(jsonField(answer, "used_partners"));
                if (callback) callback(usedPartners);
            });
}

void SelfPlayer::setPressHero(bool isPressed, bool hasChange) {
    hasPressHero = isPressed;
    hasChangeSkill = hasChange;
}

// Steps 0, 1, 2 and so on; each player record that is applied sets the count back to 0.
void SelfPlayer::setPetGuideId() {
    petGuideId = petGuideId == 0 ? 1 : petGuideId + 1;
}

// Teams are split at commas, since "|" already joins the hero ids inside a team, while names are
// split at "|". A team_str of "3|1|9,4|2" with the name_str "Front" gives "3|1|9" named Front and
// "4|2" without a name.
SavedTeams SelfPlayer::saveTeamParse(const nlohmann::json& presetTeams) {
    SavedTeams out;
    if (!presetTeams.is_object()) return out;
    for (const auto& [type, record] : presetTeams.items()) {
        // Creates the entry for the type at once, so a type whose record holds no usable text is
        // still present in the result.
        std::vector<SavedTeam>& teams = out[type];
        const nlohmann::json& teamText = jsonField(record, "team_str");
        const nlohmann::json& nameText = jsonField(record, "name_str");
        std::vector<std::string> ids = split(teamText.is_string() ? teamText.get<std::string>() : "", ",");
        std::vector<std::string> names = split(nameText.is_string() ? nameText.get<std::string>() : "", "|");
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SavedTeam team{ids[i], std::nullopt};
            // Names are matched to teams by position; names beyond the last team are ignored.
            if (i < names.size()) team.team_name_str = names[i];
            teams.push_back(std::move(team));
        }
    }
    return out;
}

// Made on first use and owned by this player, so later calls give the same object and the
// reference must not be kept beyond the player's life.
MessagePush& SelfPlayer::getMessagePush() {
    if (!messagePush_) messagePush_ = std::make_unique<MessagePush>(context(), *this);
    return *messagePush_;
}

}  // namespace ozu
