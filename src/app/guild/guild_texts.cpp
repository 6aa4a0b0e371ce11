/*
 * Holds the text and order rules of the guild screens as plain functions: they take values or JSON
 * records, return new ones and keep no state. Job order comes from jobRank, which the member sorts
 * share.
 */
#include "app/guild/guild_texts.h"

#include <algorithm>
#include <vector>

#include "app/core/text_format.h"
#include "app/core/text_helpers.h"
#include "app/guild/guild_fields.h"

namespace ozu::guild_texts {

std::string description(const std::string& des, const Translate& tr) {
    if (des.empty()) return tr("TEAM_JOIN_ITEM_DEFAULT_DES");
    if (getTextLen(des) > DESCRIPTION_WHOLE) return getTextstr(des, 1, DESCRIPTION_CUT_TO) + "…";
    return des;
}

std::string rejoinWait(long long seconds, const Translate& tr) {
    // 125 seconds become 124 and show as 2 and 4; the max keeps 0 from turning negative.
    const long long left = std::max<long long>(0, seconds - 1);
    return tr("GUILD_CANT_JOIN_WORDS_ALERT") +
           formatText(tr("GUILD_CANT_JOIN_TIME_ALERT"), left / 60, left % 60);
}

bool nameFits(std::string_view name, double limit) {
    return getTextLen(name) <= limit;
}

bool idAccepted(std::string_view text, std::size_t limit) {
    // size() counts bytes, which equals the number of digits once the second test has passed.
    return text.size() <= limit &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int jobRank(const nlohmann::json& member) {
    const long long job = guild_fields::whole(member, "job");
    // A job other than 1 or 2 ranks last, with the ordinary members.
    return job == 1 ? 0 : job == 2 ? 1 : 2;
}

nlohmann::json sortMembers(const nlohmann::json& members, MemberSort sort) {
    std::vector<nlohmann::json> list;
    // Anything but an array leaves the list empty, and the result is then an empty array.
    if (members.is_array()) list.assign(members.begin(), members.end());
    auto byJob = [](const nlohmann::json& a, const nlohmann::json& b) {
        if (jobRank(a) != jobRank(b)) return jobRank(a) < jobRank(b);
        return guild_fields::whole(a, "lev") > guild_fields::whole(b, "lev");
    };
    auto highest = [](std::string_view key) {
        return [key](const nlohmann::json& a, const nlohmann::json& b) {
            return guild_fields::whole(a, key) > guild_fields::whole(b, key);
        };
    };
    // A sort before the sort, so that equal keys come in a sensible order.
    switch (sort) {
        case MemberSort::POWER:
            std::stable_sort(list.begin(), list.end(), byJob);
            // Being stable, this sort keeps the order made before it: two members of equal
            // total_force stay by job, and within one job by level.
            std::stable_sort(list.begin(), list.end(), highest("total_force"));
            break;
        case MemberSort::ACTIVITY:
            std::stable_sort(list.begin(), list.end(), byJob);
            std::stable_sort(list.begin(), list.end(), highest("seven_huoyue"));
            break;
        case MemberSort::LEVEL:
            std::stable_sort(list.begin(), list.end(), byJob);
            std::stable_sort(list.begin(), list.end(), highest("lev"));
            break;
        case MemberSort::JOB:
            // byJob compares job and then level, so total_force decides only between members equal
            // in both.
            std::stable_sort(list.begin(), list.end(), highest("total_force"));
            std::stable_sort(list.begin(), list.end(), byJob);
            break;
    }
    return nlohmann::json(list);
}

std::string_view jobKey(long long job) {
    if (job == 0) return "TEAM_MEMBER";
    if (job == 1) return "TEAM_PRESIDENT";
    return "TEAM_VICE_PRESIDENT";
}

}  // namespace ozu::guild_texts
