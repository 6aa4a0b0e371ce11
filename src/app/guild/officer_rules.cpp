/*
 * Works out the officers' screens' decisions as plain functions of their arguments: no state is
 * kept between calls, and both the clock and the translator are passed in. Member fields are read
 * from JSON through guild_fields::whole, and results go back as values for the caller to show.
 */
#include "app/guild/officer_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/guild/guild_fields.h"

namespace ozu::officer_rules {

using guild_fields::whole;

nlohmann::json sortManaged(const nlohmann::json& members, int tab) {
    std::vector<nlohmann::json> list;
    // Anything but an array leaves the list empty, so the result is then an empty array.
    if (members.is_array()) list.assign(members.begin(), members.end());
    // The sort is stable, so members equal on every compared field keep their incoming order.
    std::stable_sort(list.begin(), list.end(), [tab](const nlohmann::json& a, const nlohmann::json& b) {
        const int ra = guild_texts::jobRank(a), rb = guild_texts::jobRank(b);
        if (ra != rb) return ra < rb;
        if (tab == SEVEN_DAYS) {
            if (whole(a, "seven_huoyue") != whole(b, "seven_huoyue"))
                return whole(a, "seven_huoyue") > whole(b, "seven_huoyue");
            return whole(a, "lev") > whole(b, "lev");
        }
        return whole(a, "last_time") > whole(b, "last_time");
    });
    return nlohmann::json(list);
}

bool mayActOn(long long viewerJob, long long memberJob) {
    // The job codes don't run in order of rank: 1 stands over 2, and 2 over 0, so comparing the
    // numbers would not do.
    if (viewerJob == 1) return memberJob != 1;
    if (viewerJob == 2) return memberJob == 0;
    return false;
}

std::string lastEnterText(long long now, long long lastTime, const Translate& tr) {
    auto local = [](long long at) {
        const std::time_t t = static_cast<std::time_t>(at);
        std::tm tm{};
        localtime_r(&t, &tm);
        return tm;
    };
    const std::tm today = local(now);
    const long long startOfToday = now - (today.tm_hour * 3600LL + today.tm_min * 60LL + today.tm_sec);
    // Measured from local midnight, not from now, so that the words follow calendar days: at
    // 01:00, an entry two hours earlier has a gap of 3600 and reads as yesterday.
    const long long gap = startOfToday - lastTime;
    if (gap > 2 * 86400LL) {
        // Part days round up: a gap of 2.5 days gives 3. A gap of exactly two days doesn't get
        // here and is still the day before yesterday.
        const auto days = static_cast<long long>(std::ceil(static_cast<double>(gap) / 86400.0));
        return formatText(tr("TEAM_MEMBER_N_DAYS_NOT_ONLINE"), days);
    }
    const std::tm entry = local(lastTime);
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", entry.tm_hour % 100, entry.tm_min % 100);
    const char* day = gap <= 0 ? "TODAY" : gap <= 86400 ? "YESTERDAY" : "THE_DAY_BEFORE_YESTERDAY";
    return tr(day) + clock;
}

long long stepApplyType(long long type, int by) {
    // The remainder takes the sign of the dividend in C++: stepping down from 0 gives -1, which
    // becomes 2, while stepping up from 2 gives 0.
    const long long next = (type + by) % 3;
    return next < 0 ? next + 3 : next;
}

std::string_view applyTypeKey(long long type) {
    if (type == 0) return "TEAM_APPLY_TYPE_NEED";
    if (type == 2) return "TEAM_APPLY_TYPE_NO";
    // Type 1 and any value outside 0 to 2 end here.
    return "TEAM_APPLY_TYPE_ALL";
}

std::optional<long long> typedLevel(std::string_view text, long long lowest, long long highest) {
    // More digits than any level in range has cannot be one, and would not fit a number.
    if (text.empty() || text.size() > 9) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    // Leading zeros count towards the nine characters but not the value: "042" gives 42.
    for (char c : text) value = value * 10 + (c - '0');
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

Entry enterText(const std::string& typed, double limit) {
    if (typed.empty()) return {};
    if (getTextLen(typed) <= limit) return {typed, true, false};
    // Both flags are set, so the caller can keep the shortened text and still tell that something
    // was dropped.
    return {getTextstr(typed, 1, limit), true, true};
}

}  // namespace ozu::officer_rules
