// The economy block of every answer and the counters that grow back with time.
#include <algorithm>
#include <cstdio>

#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/level_up_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/economy_config.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/player_table.h"
#include "app/tables/vip_table.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// Rounds towards minus infinity where plain division rounds towards zero: -1 by 60 gives -1, not
// 0. The divisor must not be zero, so recoverByTime checks its period first.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool present(const nlohmann::json& block, std::string_view key) {
    return !jsonField(block, key).is_null();
}

// Stores a present key's number; a value that is no number is logged and left out.
void copy(const nlohmann::json& block, std::string_view key, long long& target) {
    if (auto v = readWholeField(block, key)) target = *v;
}

// A failed read keeps the earlier value instead of emptying the optional, so a partial block does
// not clear a counter or its clock.
void copy(const nlohmann::json& block, std::string_view key, std::optional<long long>& target) {
    if (auto v = readWholeField(block, key)) target = *v;
}

}  // namespace

std::optional<long long> SelfPlayer::now() const {
    ServerTime* clock = context().serverTime();
    return clock ? clock->getServerTime() : std::nullopt;
}

// The misc table's number wins over the fallback, and the cast cuts off any fraction.
long long SelfPlayer::period(std::string_view miscKey, long long fallback) const {
    const AppTables& tables = context().tables();
    if (tables.misc) {
        if (auto v = tables.misc->getNumber(miscKey)) return static_cast<long long>(*v);
    }
    return fallback;
}

// Both the campaign stage and the level must reach the table's marks. A campaign id that is no
// number counts as stage 0, and without the table every function is closed.
bool SelfPlayer::functionOpenByTable(long long functionId) const {
    const AppTables& tables = context().tables();
    if (!tables.functionOpen) return false;
    long long stage = wholeNumber(normal_campaign_id).value_or(0);
    return stage >= tables.functionOpen->stage(functionId) && lev >= tables.functionOpen->level(functionId);
}

// The total at which the current level ends, the same mark levelRise compares exp with; 0 when
// that total is unknown.
long long SelfPlayer::getExpLimit() const {
    return totalExpOf(lev).value_or(0);
}

long long SelfPlayer::getLevExpTotal() const {
    const AppTables& tables = context().tables();
    return tables.player ? static_cast<long long>(tables.player->diffExp(lev)) : 0;
}

// Totals are cumulative, so the previous level's total is taken off: at level 3 with exp 350 and a
// level 2 total of 300, this gives 50.
long long SelfPlayer::getLevExp() const {
    return exp - totalExpOf(lev - 1).value_or(0);
}

// The charge that the next VIP level asks for. Without the table it is 0, which vipRise reads as
// no further level.
long long SelfPlayer::getVipLimit() const {
    const AppTables& tables = context().tables();
    return tables.vip ? static_cast<long long>(tables.vip->chargeReq(vip + 1)) : 0;
}

// Adds a point for each full period since last and moves last on by just those periods, so a
// started period carries over. With value 3, last 1000, period 360, cap 10 and server time 1800,
// two periods fit: value becomes 5 and last 1720, with 80 seconds already counted. Both are
// changed in place, so a second read does not count the same period again.
void SelfPlayer::recoverByTime(std::optional<long long>& value, std::optional<long long>& last,
                               long long periodSeconds, long long cap) {
    // A missing or zero clock is stopped, and the value then stays as it is, even above the cap.
    if (!last || *last == 0) return;
    std::optional<long long> t = now();
    if (!t || periodSeconds <= 0) return;
    long long v = value.value_or(0);
    // A clock corrected backwards takes nothing away: the periods not begun yet simply wait.
    long long n = std::max(0LL, floorDiv(*t - *last, periodSeconds));
    if (v + n > cap) n = cap - v;
    *last += n * periodSeconds;
    v += n;
    value = v;
    // Stopping the clock at the cap means time spent full earns nothing later; recovery resumes
    // only once a new start time is set.
    if (v == cap) last = 0;
}

long long SelfPlayer::getEnergyLimit() const {
    const AppTables& tables = context().tables();
    return tables.player ? static_cast<long long>(tables.player->maxEnergy(lev)) : 0;
}

// Reading is what advances the counter, so the energy field can lag behind until this is called.
long long SelfPlayer::getEnergy() {
    recoverByTime(energy, lastEnergy, period("energy_incr_time", economy::DEFAULT_ENERGY_PERIOD),
                  getEnergyLimit());
    return energy.value_or(0);
}

// Gives a server timestamp, not the seconds left, and 0 while the clock is stopped. The read comes
// first because it may move or stop that clock.
long long SelfPlayer::getNextEnergyIncrTime() {
    getEnergy();
    if (!lastEnergy || *lastEnergy == 0) return 0;
    return *lastEnergy + period("energy_incr_time", economy::DEFAULT_ENERGY_PERIOD);
}

long long SelfPlayer::getTotalEnergyCoolTime() {
    long long value = getEnergy();
    long long cap = getEnergyLimit();
    if (value >= cap) return 0;
    long long p = period("energy_incr_time", economy::DEFAULT_ENERGY_PERIOD);
    long long cool = p - (now().value_or(0) - lastEnergy.value_or(0));
    // The running period covers one missing point and the others take a full period each. With cap
    // 10, value 7, period 360 and 100 seconds left, that is 100 + 2 * 360 = 820.
    return cool + (cap - value - 1) * p;
}

// The first text is the wait for the next point, the second the wait until full; at or above the
// cap there is no pair at all.
std::optional<std::pair<std::string, std::string>> SelfPlayer::getNextEnergyCoolTime() {
    long long value = getEnergy();
    long long cap = getEnergyLimit();
    if (value >= cap) return std::nullopt;
    long long p = period("energy_incr_time", economy::DEFAULT_ENERGY_PERIOD);
    long long cool = p - (now().value_or(0) - lastEnergy.value_or(0));
    long long total = cool + (cap - value - 1) * p;
    return std::make_pair(coolTimeFormat_(cool), coolTimeFormat_(total));
}

long long SelfPlayer::getSkillPointLimit() const {
    const AppTables& tables = context().tables();
    return tables.vip ? static_cast<long long>(tables.vip->skillPoint(vip)) : 0;
}

// skillPoint is a plain number, so it passes through an optional copy to suit recoverByTime, while
// the clock is changed directly.
long long SelfPlayer::getSkillPoint() {
    std::optional<long long> value = skillPoint;
    recoverByTime(value, lastSkillPoint, period("skill_point_duration", economy::DEFAULT_SKILL_POINT_PERIOD),
                  getSkillPointLimit());
    skillPoint = value.value_or(0);
    return skillPoint;
}

// Seconds left, unlike getNextEnergyIncrTime, which gives a timestamp.
long long SelfPlayer::getNextSkillRecoverDuration() {
    getSkillPoint();
    if (!lastSkillPoint || *lastSkillPoint == 0) return 0;
    return *lastSkillPoint + period("skill_point_duration", economy::DEFAULT_SKILL_POINT_PERIOD) -
           now().value_or(0);
}

long long SelfPlayer::getTotalSkillRecoverTime() {
    // This call also brings skillPoint and its clock up to date, so the lines below must come
    // after it.
    long long next = getNextSkillRecoverDuration();
    if (!lastSkillPoint || *lastSkillPoint == 0) return 0;
    long long p = period("skill_point_duration", economy::DEFAULT_SKILL_POINT_PERIOD);
    return next + (getSkillPointLimit() - skillPoint - 1) * p;
}

// Lowers the local count only, never below zero. The clock is left alone; a successful skill
// request can bring a new one in skill_time.
void SelfPlayer::skillPointDecr() {
    if (skillPoint >= 1) --skillPoint;
}

long long SelfPlayer::getInvitationLimit() const {
    return economy::INVITATION_CAP;
}

long long SelfPlayer::getInvitation() {
    recoverByTime(invitation, lastInvitation, economy::INVITATION_PERIOD, getInvitationLimit());
    return invitation.value_or(0);
}

// A timestamp like the energy one, with 0 for a stopped clock.
long long SelfPlayer::getNextInvitationIncrTime() {
    getInvitation();
    if (!lastInvitation || *lastInvitation == 0) return 0;
    return *lastInvitation + economy::INVITATION_PERIOD;
}

std::optional<std::pair<std::string, std::string>> SelfPlayer::getNextTreasureSPCoolTime() {
    long long limit = period("treasure_sp_limit", economy::TREASURE_SP_LIMIT);
    long long interval = economy::TREASURE_SP_INTERVAL;
    recoverByTime(treasureSP, lastTreasureSP, interval, limit);
    long long value = treasureSP.value_or(0);
    if (value >= limit) return std::nullopt;
    long long t = now().value_or(0);
    // A period starts on this read when none runs.
    if (lastTreasureSP.value_or(0) == 0) lastTreasureSP = t;
    // The clock holds a value by now, since a missing or zero one was just set to t; a period
    // started on this read therefore shows the full interval.
    long long cool = interval - (t - *lastTreasureSP);
    long long total = cool + (limit - value - 1) * interval;
    return std::make_pair(coolTimeFormat_(cool), coolTimeFormat_(total));
}

// The free summon is a counter with a cap of 1. Empty means no clock was ever stored, 0 means a
// summon is ready, and anything else is the seconds left.
std::optional<long long> SelfPlayer::getNextFreeCrystalSummonTime() {
    if (!lastCrystalFreeSummon) return std::nullopt;
    long long p = period("summon_crystal_free_period", economy::DEFAULT_CRYSTAL_SUMMON_PERIOD);
    recoverByTime(crystalFreeSummon, lastCrystalFreeSummon, p, 1);
    // The count is tested before the clock is used, because reaching the cap has just set the
    // clock to 0.
    if (crystalFreeSummon.value_or(0) > 0) return 0;
    return lastCrystalFreeSummon.value_or(0) + p - now().value_or(0);
}

std::optional<long long> SelfPlayer::getNextFreeManaSummonTime() {
    if (!lastManaFreeSummon) return std::nullopt;
    // With no free summons left in the count the answer is 0 too, so 0 alone does not tell a
    // caller that one is ready.
    if (manaFreeNum_ < 1) return 0;
    long long p = period("summon_mana_free_period", economy::DEFAULT_MANA_SUMMON_PERIOD);
    recoverByTime(manaFreeSummon, lastManaFreeSummon, p, 1);
    if (manaFreeSummon.value_or(0) > 0) return 0;
    return lastManaFreeSummon.value_or(0) + p - now().value_or(0);
}

// 3725 seconds are 62 whole minutes, giving "01:02:05". Floored division and the shifted
// remainders keep minutes and seconds within 0 to 59 for negative input, and hours may grow past
// two digits.
std::string SelfPlayer::coolTimeFormat_(long long t) {
    long long minutesTotal = floorDiv(t, 60);
    long long hours = floorDiv(minutesTotal, 60);
    long long minutes = ((minutesTotal % 60) + 60) % 60;
    long long seconds = ((t % 60) + 60) % 60;
    auto two = [](long long v) {
        std::string text = std::to_string(v);
        return text.size() == 1 ? "0" + text : text;
    };
    return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}

// Works out the new level from exp alone and announces it, so it has to run while lev still holds
// the old value.
void SelfPlayer::levelRise(const nlohmann::json& block, const nlohmann::json& news) {
    copy(block, "exp", exp);
    long long oldLev = lev;
    long long granted = 0;
    const AppTables& tables = context().tables();
    // Several levels can pass in one go. With totals of 100, 300 and 600 for levels 1 to 3, exp
    // 350 lifts level 1 to 3 and stops there, since 350 is below 600.
    while (true) {
        std::optional<long long> needed = totalExpOf(lev);
        if (!needed || exp < *needed) break;
        // As the record's catch-up: never onto a level the table lacks, whatever the cap.
        if (!totalExpOf(lev + 1)) break;
        // The award is read before lev moves, so each step grants the energy of the level being
        // left.
        if (tables.player) granted += static_cast<long long>(tables.player->awardEnergy(lev));
        ++lev;
        if (lev >= maxTeamLev) break;
    }
    if (lev == oldLev) return;
    // The block's energy already holds the grant (and whatever the same request spent), so the
    // window shows what the top bar will.
    std::optional<long long> sent = present(block, "energy") ? readWholeField(block, "energy") : std::nullopt;
    // Without a sent value the figure is only worked out for the window; the energy field does not
    // receive the grant here.
    const long long newEnergy = sent ? *sent : getEnergy() + granted;
    // Taking the grant off again gives the figure before the rise: 130 sent with 50 granted shows
    // 80 to 130.
    const long long oldEnergy = newEnergy - granted;
    // A listener may destroy this object during the dispatch, so the token is checked before any
    // member is touched again.
    std::weak_ptr<bool> alive = lifetime();
    context().dispatcher().dispatchEvent(Event(event::PLAYER_LEVEL_UP, {{"lev", lev}}));
    if (alive.expired()) return;
    LevelUpRecord record;
    record.type_ = wire(LevelUpType::LEVELUP);
    record.vals = {{"oldLev", oldLev}, {"newLev", lev}, {"oldEnergy", oldEnergy}, {"newEnergy", newEnergy}};
    if (news.is_object() && news.contains("funcIDs")) record.vals["newFuncIDs"] = news["funcIDs"];
    WindowManager* windows = context().windows();
    // During a battle, or with no window manager, the record is stored instead of shown; a later
    // rise overwrites it.
    if (context().runningSceneName() == BATTLE_SCENE_NAME || !windows) {
        levupWinSaveDatas = record;
        return;
    }
    windows->openWindow("player_levup", {{"type_", record.type_}, {"vals", record.vals}});
}

// Raises vip from the total charge, then sends the events and, if needed, reloads the march.
void SelfPlayer::vipRise() {
    long long oldVip = vip;
    // Reaching a mark exactly is enough: with marks of 60 and 300 for levels 1 and 2, a charge of
    // 300 lifts vip from 0 to 2. A limit of 0 ends the loop.
    while (getVipLimit() > 0 && charge >= getVipLimit()) {
        ++vip;
        if (vip >= MAX_VIP) break;
    }
    if (vip == oldVip) return;
    std::weak_ptr<bool> alive = lifetime();
    EventDispatcher& bus = context().dispatcher();
    bus.dispatchEvent(Event(event::PLAYER_LEVEL_UP, {{"vip", vip}}));
    if (alive.expired()) return;
    // This event carries the level before the rise, while the one above carries the new level.
    bus.dispatchEvent(Event(event::VIP_LEVEL_CHANGE, {{"vip", oldVip}}));
    if (alive.expired()) return;
    const AppTables& tables = context().tables();
    // The march is loaded again only when the new VIP level has a larger number in the table than
    // the old one.
    if (tables.vip && tables.vip->yuanZhengNum(vip) > tables.vip->yuanZhengNum(oldVip)) {
        if (auto* march = dynamic_cast<MarchInfoLoader*>(context().models().loadModel(ModelType::MARCH)))
            march->loadMarchInfo(nlohmann::json::object(), [](error) {});
    }
}

void SelfPlayer::dailyReset(const nlohmann::json& block) {
    worldMapLoaded_ = false;
    signInfoLoaded_ = false;
    isSigned = 0;
    // The purchase counters come from the "updates" object; one that is absent keeps its present
    // value.
    if (const nlohmann::json& updates = jsonField(block, "updates"); updates.is_object()) {
        copy(updates, "buy_mana_times", buyManaTimes);
        copy(updates, "buy_energy_times", buyEnergyTimes);
        copy(updates, "buy_skill_times", buySkillTimes);
    }
    // The mission list and the march map of yesterday load again.
    for (ModelType kind : {ModelType::MISSION, ModelType::MARCH}) {
        // The cast gives null for a model that does not exist or cannot be reset, and such a model
        // is skipped.
        if (auto* model = dynamic_cast<DailyResettable*>(context().models().existing(kind)))
            model->onDailyReset();
    }
}

// Applies an economy block in a fixed order: rises first, then plain values, then clocks, and last
// the event that tells listeners all of it is in place.
void SelfPlayer::economySyncEvent_(Event& event) {
    const nlohmann::json& block = event.params;
    if (block.is_null()) return;
    std::weak_ptr<bool> alive = lifetime();
    if (present(block, "exp"))
        levelRise(block, event.extra.contains("news") ? event.extra["news"] : nlohmann::json());
    if (alive.expired()) return;
    // Must come before "vip" is copied below. Were the sent level stored first, vipRise would find
    // nothing to raise and send no events.
    if (present(block, "charge")) {
        copy(block, "charge", charge);
        vipRise();
        if (alive.expired()) return;
    }
    // Keys missing from the block leave their fields alone. Key and field names can differ:
    // "paradise_coin" fills illusionCoin.
    for (auto [key, target] : std::initializer_list<std::pair<const char*, long long*>>{
             {"mana", &mana},
             {"crystal", &crystal},
             {"food", &food},
             {"wood", &wood},
             {"vip", &vip},
             {"arena_coin", &arena_coin},
             {"march_coin", &march_coin},
             {"top_coin", &top_coin},
             {"world_boss_coin", &world_boss_coin},
             {"guild_coin", &guild_coin},
             {"team_dungeon_coin", &team_dungeon_coin},
             {"region_coin", &region_coin},
             {"honor_coin", &honorCoin},
             {"king_coin", &kingCoin},
             {"lucky_coin", &luckyCoin},
             {"paradise_coin", &illusionCoin},
             {"spirit_stone", &spiritStone},
             {"skill_point", &skillPoint},
             {"magic_dust", &magicDust},
             {"magic_liquid", &magicLiquid},
             {"magic_energy", &magicEnergy},
             {"friendship_coin", &friendshipCoin},
             {"friend_medal", &friendMedal},
             {"lvbu_coin", &lvbuCoin},
             {"magic_exp", &magicExp},
             {"degree_cer", &degreeCer},
             {"graduate_cer", &graduateCer},
             {"patent_cer", &patentCer},
             {"conquer_lev", &conquerLev},
             {"conquer_region", &conquerRegion},
         })
        copy(block, key, *target);
    copy(block, "energy", energy);
    if (present(block, "daily_updates")) dailyReset(block);

    // The energy clock starts below the cap and stops at it; the raw value is compared.
    if (energy && lastEnergy) {
        // A running clock is not restarted, which would lose the part of the period already
        // waited.
        if (*energy < getEnergyLimit() && *lastEnergy == 0)
            lastEnergy = now().value_or(0);
        else if (*energy >= getEnergyLimit())
            lastEnergy = 0;
    }
    copy(block, "invitation", invitation);
    // The invitation clock is handled only while the table has the arena open. Unlike the energy
    // clock, it also starts when no clock was stored before.
    if (invitation && functionOpenByTable(wire(FunctionID::ARENA))) {
        if (*invitation < getInvitationLimit() && lastInvitation.value_or(0) == 0)
            lastInvitation = now().value_or(0);
        else if (*invitation >= getInvitationLimit())
            lastInvitation = 0;
    }
    copy(block, "social", social);
    // Copied this late so that levelRise could compare against the old level; the sent level then
    // replaces the computed one.
    copy(block, "lev", lev);
    copy(block, "glory", glory);
    copy(block, "point", point);
    context().dispatcher().dispatchEvent(Event(event::ECONOMY_AFTER));
}

// On failure nothing changes and the callback is not called, so a caller cannot wait on it for an
// error.
void SelfPlayer::buySkillPoint(std::function<void()> callback) {
    request(mid::BUY_SKILL_POINT, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // The answer's own count is preferred; without it the purchase is counted locally.
                if (auto v = readWholeField(answer, "buy_skill_times"))
                    buySkillTimes = *v;
                else
                    ++buySkillTimes;
                copy(answer, "skill_point", skillPoint);
                copy(answer, "skill_time", lastSkillPoint);
                if (callback) callback();
            });
}

void SelfPlayer::setSkillLevel(nlohmann::json params, AnswerCallback callback) {
    skillRequest(mid::SET_SKILL_LEVEL, std::move(params), {"skill_index", "partner_id"}, std::move(callback));
}

void SelfPlayer::setAllSkillLevel(nlohmann::json params, AnswerCallback callback) {
    skillRequest(mid::SET_ALL_SKILL_LEVEL, std::move(params), {"skill_colors", "skill_counts", "partner_id"},
                 std::move(callback));
}

// A skill request sends nothing without its fields; on success it takes the new points and clock.
void SelfPlayer::skillRequest(int mid, nlohmann::json params, std::initializer_list<const char*> required,
                              AnswerCallback callback) {
    bool complete = params.is_object();
    for (const char* key : required) complete = complete && params.contains(key);
    // An incomplete request reports its error through the callback at once, before this method
    // returns.
    if (!complete) {
        if (callback) callback(error::ERROR, nullptr);
        return;
    }
    request(mid, std::move(params),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                bool ok = succeeded(err, answer);
                if (ok) {
                    copy(answer, "skill_point", skillPoint);
                    copy(answer, "skill_time", lastSkillPoint);
                }
                // The callback runs after the points and clock are stored, so it can read them.
                // Every kind of failure reaches it as the same ERROR, along with the answer.
                if (callback) callback(ok ? error::OK : error::ERROR, answer);
            });
}

}  // namespace ozu
