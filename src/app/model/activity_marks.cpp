/*
 * Answers from one activity's JSON record whether a reward can be claimed, whether the activity
 * has vanished, and where it stands in the list. Data runs from the record's `details` through
 * small readers that turn absent fields into nulls, zeros or empty optionals, then to a rule
 * picked by `table_id` that weighs claim flags against table thresholds and player facts. The
 * model's and the window's vanish tests share the daily-charge test and ask it before a timed
 * record's end time. No call leaves state behind for another; the clock comes in as `now`, in
 * seconds.
 */
#include "app/model/activity_marks.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "app/core/cell_functions.h"
#include "app/core/enums/activities.h"
#include "app/core/json_number.h"
#include "app/tables/activities_table.h"
#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_mark_tables.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/recharge_stalls_table.h"

namespace ozu {

namespace {

constexpr long long DAY = 86400;
// The charged crystals that make a day of the daily charge count for its boxes here (the misc
// price decides the award rule; the vanish tests keep this fixed threshold).
constexpr long long DAILY_CHARGE_DAY = 300;
// The misc key of the point from which the single-dog gift can be claimed (seconds of the server
// clock); without it the gift's rule does not hold.
constexpr const char* SINGLE_DOG_GIFT_TIME = "single_dog_gift_time";

// A missing field reads as 0 here. Rules that must tell an absent field from a real 0 call
// readWholeField instead, whose empty result equals no number.
long long activityField(const nlohmann::json& j, const char* key) {
    return j.is_object() ? readWholeField(j, key).value_or(0) : 0;
}

// Hands back a reference into `record` or to a shared null value, so the record must outlive the
// result. A missing `details` reaches callers as a null, which fails their is_object test.
const nlohmann::json& detailsOf(const nlohmann::json& record) {
    static const nlohmann::json none;
    if (!record.is_object()) return none;
    auto it = record.find("details");
    return it != record.end() && it->is_object() ? *it : none;
}

// An absent key and a stored null come out alike as null. The object check is needed because
// json::value throws on other types.
nlohmann::json fieldOf(const nlohmann::json& j, const char* key) {
    return j.is_object() ? j.value(key, nlohmann::json()) : nlohmann::json();
}

// Entry i (from 1) of a flag list, or nothing past its end.
std::optional<long long> entry(const std::vector<long long>& flags, std::size_t i) {
    // Rows count from 1, so 0 is turned away before `i - 1` could wrap round to a huge unsigned
    // index.
    if (i < 1 || i > flags.size()) return std::nullopt;
    return flags[i - 1];
}

// Some row i from 1 to `rows` whose entry is 0 and which `reached` says is earned.
bool anyOpenRow(const std::vector<long long>& taken, std::size_t rows,
                const std::function<bool(std::size_t)>& reached) {
    // The flag is tested first, so `reached` runs only for rows inside the flag list. With flags
    // 1|0 and three rows, row 1 is claimed, row 2 is put to `reached`, and row 3 has no flag and
    // cannot count as open.
    for (std::size_t i = 1; i <= rows; ++i)
        if (entry(taken, i) == 0 && reached(i)) return true;
    return false;
}

// Packs the local date into one comparable number. tm_year counts from 1900 and tm_mon from 0, so
// 7 March 2024 arrives as 124, 2 and 7 and becomes 20240307.
long long dateOf(long long seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return (tm.tm_year + 1900) * 10000LL + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

}  // namespace

// An entry that cannot be read becomes -1 rather than being left out, so later entries keep their
// row positions; -1 matches neither the 0 nor the 1 that claim flags are tested for. Other JSON
// types give an empty list.
std::vector<long long> activityFlags(const nlohmann::json& value) {
    std::vector<long long> out;
    if (value.is_string()) {
        for (const std::string& part : split(value.get<std::string>(), "|"))
            out.push_back(wholeNumber(nlohmann::json(part)).value_or(-1));
    } else if (value.is_array()) {
        for (const nlohmann::json& v : value) out.push_back(wholeNumber(v).value_or(-1));
    }
    return out;
}

long long activityDay(long long now, long long start) {
    const long long passed = now - start;
    // Adding DAY - 1 rounds the division up: 86400 seconds passed is still day 1 and 86401 is day
    // 2. At the start second itself, and before it, the result is 0.
    return passed <= 0 ? 0 : (passed + DAY - 1) / DAY;
}

bool hasUnclaimedEntry(const nlohmann::json& isAwards) {
    if (isAwards.is_string()) {
        // Text parts must be exactly "0", without being read as numbers, while list entries go
        // through wholeNumber.
        for (const std::string& part : split(isAwards.get<std::string>(), "|"))
            if (part == "0") return true;
        return false;
    }
    if (isAwards.is_array()) {
        for (const nlohmann::json& v : isAwards)
            if (wholeNumber(v) == 0) return true;
    }
    return false;
}

bool activityAwardDue(const nlohmann::json& record, const AppTables& tables, long long now,
                      const ActivityPlayerFacts& player) {
    const nlohmann::json& details = detailsOf(record);
    // Without details no rule holds, not even VipWeekGift's, which reads nothing but the player.
    if (!details.is_object()) return false;
    const std::vector<long long> taken = activityFlags(fieldOf(details, "is_awards"));
    switch (static_cast<Activities>(activityField(record, "table_id"))) {
        case Activities::GrowthFund:
            // Without the purchase the case breaks out to the common can_award rule at the end
            // instead of answering no.
            if (activityField(details, "is_buy") != 1) break;
            if (!tables.activityFund) return false;
            return anyOpenRow(taken, tables.activityFund->levels().size(), [&](std::size_t i) {
                return tables.activityFund->level(static_cast<int64_t>(i)) <= static_cast<double>(player.lev);
            });
        case Activities::Charge: {
            if (!tables.activityCharge) return false;
            const long long charged = activityField(details, "charge_count");
            std::size_t i = 0;
            // `i` counts rows in the order names() yields them and picks the claim flag, while
            // `row` is the key for the threshold; the two need not be equal.
            for (const auto& [row, name] : tables.activityCharge->names()) {
                ++i;
                if (entry(taken, i) == 0 &&
                    tables.activityCharge->recharge(row) <= static_cast<double>(charged))
                    return true;
            }
            return false;
        }
        case Activities::SakuraCharge: {
            const ActivitySakuraChargeTable* tiers = tables.activitySakuraCharge();
            if (!tiers) return false;
            const long long charged = activityField(details, "charge_count");
            return anyOpenRow(taken, tiers->rowCount(), [&](std::size_t i) {
                return tiers->recharge(tiers->getIDs()[i - 1]) <= static_cast<double>(charged);
            });
        }
        case Activities::Consume: {
            // The thresholds come from the record's own settings, not from a table, and flag i
            // belongs to stall i.
            const std::vector<long long> stalls =
                activityFlags(fieldOf(fieldOf(details, "setting_info"), "stalls"));
            const long long spent = activityField(details, "consume_count");
            return anyOpenRow(taken, stalls.size(), [&](std::size_t i) { return stalls[i - 1] <= spent; });
        }
        case Activities::ServerCharge: {
            const ActivityServerChargeTable* tiers = tables.activityServerCharge();
            // Read without a default: if a missing count became 0, a tier asking for 0 players
            // would be reached.
            const auto players = readWholeField(details, "player_num");
            if (!tiers || !players) return false;
            return anyOpenRow(taken, tiers->rowCount(), [&](std::size_t i) {
                const int64_t row = tiers->getIDs()[i - 1];
                return tiers->num(row) <= static_cast<double>(*players) &&
                       tiers->vip(row) <= static_cast<double>(player.vip);
            });
        }
        case Activities::StoneFeedback: {
            const ActivityStoneTable* tiers = tables.activityStone();
            const auto day = readWholeField(details, "day_count");
            if (!tiers || !day) return false;
            return anyOpenRow(taken, taken.size(), [&](std::size_t i) {
                // The flag list sets the number of rows here, so the table's row count is checked
                // before getIDs() is indexed.
                if (i > tiers->rowCount()) return false;
                const int64_t row = tiers->getIDs()[i - 1];
                const auto d = static_cast<double>(*day);
                return tiers->dayMin(row) <= d && d <= tiers->dayMax(row) &&
                       tiers->recharge(row) <= static_cast<double>(player.charge) &&
                       tiers->level(row) <= static_cast<double>(player.lev);
            });
        }
        case Activities::DailyCharge: {
            if (!tables.misc) return false;
            const auto price = tables.misc->getNumber("activity_daily_charge_price");
            if (!price) return false;
            const std::vector<long long> charged = activityFlags(fieldOf(details, "charge_str"));
            // Counts how many days met the price, not which ones: at a price of 300, charges
            // 300|0|500 give 2 and put boxes 1 and 2 in play.
            auto days =
                static_cast<std::size_t>(std::count_if(charged.begin(), charged.end(), [&](long long c) {
                    return static_cast<double>(c) >= *price;
                }));
            // Five charged days also open the sixth box, and longer counts are held to 6 as well.
            if (days >= 5) days = 6;
            return anyOpenRow(activityFlags(fieldOf(details, "award_str")), days,
                              [](std::size_t) { return true; });
        }
        case Activities::SevenPurpose: {
            const auto end = readWholeField(details, "end_time");
            // This reward falls due once end_time has passed, and a missing is_awarded does not
            // count as unclaimed.
            return end && *end < now && activityField(details, "can_award") == 1 &&
                   readWholeField(details, "is_awarded") == 0;
        }
        case Activities::SpringDial:
            return activityField(details, "times") > 0;
        case Activities::VipWeekGift:
            return player.vipFlag;
        case Activities::PetBagBigSell: {
            // `can_award` is a flag list in this rule, matched by position: 0|1|1 against claims
            // 0|1|0 is due through row 3.
            const std::vector<long long> can = activityFlags(fieldOf(details, "can_award"));
            for (std::size_t i = 1; i <= can.size(); ++i)
                if (entry(can, i) == 1 && entry(taken, i) == 0) return true;
            return false;
        }
        case Activities::PetAndGirls: {
            const std::vector<long long> can = activityFlags(fieldOf(details, "can_award"));
            // The claims are a list under `is_awarded` here, so `taken` plays no part.
            const std::vector<long long> got = activityFlags(fieldOf(details, "is_awarded"));
            for (std::size_t i = 1; i <= can.size(); ++i)
                if (entry(can, i) == 1 && entry(got, i) == 0) return true;
            return false;
        }
        case Activities::SINGLE_DOG: {
            const auto giftTime = tables.misc ? tables.misc->getNumber(SINGLE_DOG_GIFT_TIME) : std::nullopt;
            const auto end = readWholeField(record, "end_time");
            // Claimable from giftTime up to, but not including, the end, which is read from the
            // record itself and not from its details.
            return giftTime && end && now < *end && readWholeField(details, "is_reward") == 0 &&
                   static_cast<double>(now) >= *giftTime;
        }
        case Activities::GROW_UP: {
            if (!tables.activityNewLevUp) return false;
            for (int64_t row : tables.activityNewLevUp->getIDs()) {
                // The row id itself is the flag position here. Ids below 1 are passed over, as a
                // negative one would turn into a huge unsigned index.
                if (row < 1) continue;
                if (entry(taken, static_cast<std::size_t>(row)) == 0 &&
                    tables.activityNewLevUp->level(row) <= static_cast<double>(player.lev))
                    return true;
            }
            return false;
        }
        case Activities::SmallMonthCard:
            return activityField(details, "step") == 2 && readWholeField(details, "is_awarded") == 0;
        default:
            break;
    }
    // Reached by activities without a case of their own and by a growth fund not bought. Both
    // fields must be present, since an empty optional equals neither 1 nor 0.
    return readWholeField(details, "can_award") == 1 && readWholeField(details, "is_awarded") == 0;
}

std::pair<int, double> activitySortRank(const nlohmann::json& r, const AppTables& tables, long long now) {
    const long long id = activityField(r, "table_id");
    // The pair compares `lead` first, so seque orders records within one group. A missing end_time
    // reads as 0 and puts the record in group 3.
    const int lead = id == static_cast<long long>(Activities::SevenLogin) ? 0
                     : id == static_cast<long long>(Activities::GROW_UP)  ? 1
                     : activityField(r, "end_time") > now                 ? 2
                                                                          : 3;
    // Without the table the records share one seque, and the stable sort then keeps their given
    // order within a group.
    const double seque = tables.activities ? tables.activities->seque(id) : 1;
    return {lead, seque};
}

void sortActivityList(nlohmann::json& list, const AppTables& tables, long long now) {
    if (!list.is_array()) return;
    std::stable_sort(list.begin(), list.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
        return activitySortRank(a, tables, now) < activitySortRank(b, tables, now);
    });
}

bool dailyChargeBoxOpen(const nlohmann::json& record, const AppTables& tables) {
    const long long id = activityField(record, "table_id");
    if (id != static_cast<long long>(Activities::DailyCharge)) return false;
    // The daily charge is held open past its end only while the table marks it as an extension.
    if (!tables.activities || tables.activities->is_extension(id) != 1) return false;
    const nlohmann::json& details = detailsOf(record);
    if (!details.is_object()) return false;
    const std::vector<long long> charged = activityFlags(fieldOf(details, "charge_str"));
    const auto days = static_cast<std::size_t>(
        std::count_if(charged.begin(), charged.end(), [](long long c) { return c >= DAILY_CHARGE_DAY; }));
    const std::vector<long long> boxes = activityFlags(fieldOf(details, "award_str"));
    // Five charged days put the whole box list in play; otherwise the smaller count keeps the
    // range inside the list. Charges 300|300|0 with boxes 1|0|0 look at two boxes and find the
    // second open, while boxes 1|1|0 leave none open.
    const std::size_t looked = days >= 5 ? boxes.size() : std::min(days, boxes.size());
    return std::any_of(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(looked),
                       [](long long b) { return b == 0; });
}

bool activityGoneForModel(const nlohmann::json& record, const AppTables& tables, long long now) {
    const nlohmann::json& details = detailsOf(record);
    // An activity without end is settled inside this branch, so its end_time is not consulted.
    // With no `is_awards` and no claimed single reward it stays.
    if (readWholeField(record, "days") == -1) {
        if (readWholeField(details, "is_awarded") == 1) return true;
        const nlohmann::json awards = fieldOf(details, "is_awards");
        return !awards.is_null() && !hasUnclaimedEntry(awards);
    }
    if (dailyChargeBoxOpen(record, tables)) return false;
    // The end second itself already counts as over.
    return now - activityField(record, "end_time") >= 0;
}

// Differs from the model's test in three ways: two activities stay after their reward is claimed,
// a timed one stays for a day past its end, and the player's level can hide it.
WindowVanish activityGoneForWindow(const nlohmann::json& record, const AppTables& tables, long long now,
                                   long long playerLevel) {
    const long long id = activityField(record, "table_id");
    const nlohmann::json& details = detailsOf(record);
    if (readWholeField(record, "days") == -1) {
        if (readWholeField(details, "is_awarded") == 1) {
            const bool keeps = id == static_cast<long long>(Activities::SevenLogin) ||
                               id == static_cast<long long>(Activities::SmallMonthCard);
            return keeps ? WindowVanish::KEPT : WindowVanish::GONE;
        }
        const nlohmann::json awards = fieldOf(details, "is_awards");
        if (!awards.is_null() && !hasUnclaimedEntry(awards)) return WindowVanish::GONE;
        // What counts is that details carry a start_time, whatever its value. SevenPurpose is left
        // out because its reward falls due after its end_time; dropping it then would hide the
        // claim.
        if (readWholeField(details, "start_time") && id != static_cast<long long>(Activities::SevenPurpose)) {
            long long end = activityField(details, "end_time");
            // The table grants this activity extra days after its end: a cutOffTime of 2 adds
            // 172800 seconds.
            if (id == static_cast<long long>(Activities::PointExchange) && tables.activities)
                end += static_cast<long long>(tables.activities->cutOffTime(id)) * DAY;
            if (end <= now) return WindowVanish::GONE;
        }
        return WindowVanish::KEPT;
    }
    // Must come before the time test, or a box still unclaimed would vanish with the activity.
    if (dailyChargeBoxOpen(record, tables)) return WindowVanish::KEPT;
    // Tested before the level, so a record long over is GONE_FOR_GOOD for low-level players too.
    // With an end of 1000000 the limit is 1086400; one second earlier the level decides.
    if (now - activityField(record, "end_time") >= DAY) return WindowVanish::GONE_FOR_GOOD;
    if (tables.activities && static_cast<double>(playerLevel) < tables.activities->levelReq(id))
        return WindowVanish::GONE;
    return WindowVanish::KEPT;
}

bool activityListedOpen(const nlohmann::json& record) {
    const auto days = readWholeField(record, "days");
    if (days == -1) return readWholeField(record, "is_open") == 1;
    // A missing or zero number of days is closed, and so is a negative one other than -1.
    return days && *days > 0;
}

bool activityStartsToday(const nlohmann::json& record, long long now) {
    const auto start = readWholeField(record, "start_time");
    // Calendar dates are compared, not a span of 24 hours: a start at 23:59 is no longer today two
    // minutes later.
    return start && dateOf(*start) == dateOf(now);
}

}  // namespace ozu
