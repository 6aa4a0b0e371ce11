/*
 * Follows the player's crystal count from one reading to the next and decides whether a
 * daily-charge box or a spending tier has come within reach. start() has to run first, because
 * without its baseline the whole balance would count as a rise from 0; it also seeds the charge
 * and spending totals. From then on checkCrystalChange() sends a rise to chargeRose() and anything
 * else to spent(). Both add the difference to the totals kept in the object, but read award flags
 * and tiers from the list passed in.
 */
#include "app/city/models/crystal_watch.h"

#include <vector>

#include "app/core/enums/activities.h"
#include "app/core/json_number.h"
#include "app/model/activity_marks.h"

namespace ozu {

namespace {

long long watchField(const nlohmann::json& j, const char* key) {
    return j.is_object() ? readWholeField(j, key).value_or(0) : 0;
}

bool isActivity(const nlohmann::json& r, Activities a) {
    return watchField(r, "table_id") == static_cast<long long>(a);
}

const nlohmann::json* firstOf(const nlohmann::json& list, Activities a) {
    if (!list.is_array()) return nullptr;
    for (const nlohmann::json& r : list)
        if (isActivity(r, a)) return &r;
    return nullptr;
}

// The result is an object in every case, because json's value(), which the callers use on it,
// throws on other types. The static fallback gives the returned reference something lasting to
// point at.
const nlohmann::json& detailsOf(const nlohmann::json& r) {
    static const nlohmann::json none = nlohmann::json::object();
    const auto it = r.find("details");
    return it != r.end() && it->is_object() ? *it : none;
}

// Open, and the time within its period.
bool running(const nlohmann::json& r, long long now, bool strict) {
    if (watchField(r, "is_open") == 0) return false;
    const long long start = watchField(r, "start_time"), end = watchField(r, "end_time");
    return strict ? start < now && now < end : start <= now && now <= end;
}

}  // namespace

void CrystalWatch::start(const nlohmann::json& list, long long now, long long crystal) {
    oldcrystal_ = crystal;
    if (const nlohmann::json* consume = firstOf(list, Activities::Consume)) {
        const nlohmann::json& d = detailsOf(*consume);
        if (d.is_object() && d.contains("consume_count")) hasConsume_ = watchField(d, "consume_count");
    }
    const nlohmann::json* daily = firstOf(list, Activities::DailyCharge);
    if (!daily || watchField(*daily, "is_open") != 1 || !running(*daily, now, true)) return;
    const std::vector<long long> charged =
        activityFlags(detailsOf(*daily).value("charge_str", nlohmann::json()));
    // Days count from 1, so day 3 reads charged[2]. A day outside the list leaves hasCharge_ as it
    // was, and chargeRose reads an unset one as 0.
    const long long day = activityDay(now, watchField(*daily, "start_time"));
    if (day >= 1 && day <= static_cast<long long>(charged.size()))
        hasCharge_ = charged[static_cast<std::size_t>(day - 1)];
}

bool CrystalWatch::checkCrystalChange(long long crystal, const nlohmann::json& list, long long now,
                                      long long price) {
    const long long before = oldcrystal_;
    // An unchanged count also goes to spent, with a fall of 0, so a tier already reached can still
    // report true.
    const bool due = crystal > before ? chargeRose(crystal - before, list, now, price)
                                      : spent(before - crystal, list, now);
    oldcrystal_ = crystal;
    return due;
}

bool CrystalWatch::chargeRose(long long rise, const nlohmann::json& list, long long now, long long price) {
    const nlohmann::json* daily = firstOf(list, Activities::DailyCharge);
    if (!daily || !running(*daily, now, false)) return false;
    const nlohmann::json& d = detailsOf(*daily);
    const std::vector<long long> charged = activityFlags(d.value("charge_str", nlohmann::json()));
    const long long today = activityDay(now, watchField(*daily, "start_time"));
    // The number of charged days picks the box, not the date. With price 60, charges {100, 0, 80}
    // and today 3, days becomes 2 and taken[1] is tested.
    long long days = 0;
    for (long long i = 0; i < today && i < static_cast<long long>(charged.size()); ++i)
        if (charged[static_cast<std::size_t>(i)] > price) ++days;
    hasCharge_ = hasCharge_.value_or(0) + rise;
    // The rise stays added even when this returns false. Zero days must stop here, as days - 1
    // would index before the first box.
    if (*hasCharge_ < price || days == 0) return false;
    const std::vector<long long> taken = activityFlags(d.value("award_str", nlohmann::json()));
    return days <= static_cast<long long>(taken.size()) && taken[static_cast<std::size_t>(days - 1)] == 0;
}

bool CrystalWatch::spent(long long fall, const nlohmann::json& list, long long now) {
    if (!list.is_array()) return false;
    for (const nlohmann::json& r : list) {
        if (!isActivity(r, Activities::Consume)) continue;
        if (!running(r, now, false)) return false;
        const nlohmann::json& d = detailsOf(r);
        const std::vector<long long> taken = activityFlags(d.value("is_awards", nlohmann::json()));
        const nlohmann::json setting = d.value("setting_info", nlohmann::json::object());
        const std::vector<long long> stalls =
            activityFlags(setting.is_object() ? setting.value("stalls", nlohmann::json()) : nlohmann::json());
        // Only the first untaken tier matters, and the fall is added once, on reaching it. With
        // awards {1, 0, 0}, tiers {100, 300, 500}, 250 spent before and a fall of 60, i is 1 and
        // 310 passes 300.
        for (std::size_t i = 0; i < taken.size(); ++i) {
            if (taken[i] != 0) continue;
            hasConsume_ = hasConsume_.value_or(0) + fall;
            return i < stalls.size() && stalls[i] <= *hasConsume_;
        }
        // Every tier of this one is taken: the next spending activity of the list counts.
    }
    return false;
}

}  // namespace ozu
