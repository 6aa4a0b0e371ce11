/*
 * Turns guild campaign records, ranks and times into the texts, bar fills and button choices the
 * screens show. The functions keep no state and need no order of calls; the current time and the
 * translator come in as arguments. chapterRow does the most, taking a chapter's running time from
 * elapsedOf and wording what is left of its period through daysAndHours.
 */
#include "app/guild/guild_campaign_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/guild/guild_fields.h"

namespace ozu::guild_campaign {

using guild_fields::whole;

namespace {

// The checks come before the lookup because operator[] on a const json must not be given a missing
// key.
double numberField(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return 0;
    return record[key].get<double>();
}

std::string twoDigits(long long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", n);
    return text;
}

}  // namespace

// An end_time of 0 or none means still running: start 1000, no end and now 4600 give 3600.
long long elapsedOf(const nlohmann::json& entry, long long now) {
    const long long start = whole(entry, "start_time");
    const long long end = whole(entry, "end_time");
    return end > 0 ? end - start : now - start;
}

// Minutes are dropped and negative input counts as 0. 97200 seconds are one day and 10800 left
// over, so "1" day "03" hour.
std::string daysAndHours(long long seconds, const Translate& tr) {
    const long long s = std::max<long long>(0, seconds);
    return std::to_string(s / 86400) + tr("UNIT_DAY") + twoDigits(s % 86400 / 3600) + tr("UNIT_HOUR");
}

ChapterRow chapterRow(const nlohmann::json& entry, const nlohmann::json* previous, long long job,
                      long long now, const Translate& tr) {
    ChapterRow row;
    const bool officer = job == 1 || job == 2;
    if (whole(entry, "is_open") != 1) {
        // Closed: an officer may open it after the first entry or a won, open one.
        const bool openable =
            !previous || (whole(*previous, "is_open") == 1 && whole(*previous, "have_win") == 1);
        row.mask = !(officer && openable);
        row.button = officer && openable ? ChapterRow::Button::OPEN : ChapterRow::Button::NONE;
        row.progressText = tr("GUILD_CHAPTER_NOT_OPEN");
        return row;
    }
    const double percent = numberField(entry, "percent");
    row.button = officer ? ChapterRow::Button::ACTION : ChapterRow::Button::GO;
    row.percent = percent * 100;
    // Rounded down, so 0.996 reads 99% and a chapter not yet cleared does not show 100%.
    row.progressText = std::to_string(static_cast<long long>(std::floor(percent * 100))) + "%";
    const long long elapsed = elapsedOf(entry, now);
    // Past the period the row has neither reward nor countdown. Leaving here also keeps the
    // subtraction below from going negative; at exactly 604800 the countdown still shows, at zero.
    if (elapsed > CHAPTER_PERIOD) return row;
    if (percent == 1) {
        row.block = ChapterRow::Block::REWARD;
    } else {
        row.block = ChapterRow::Block::COUNTDOWN;
        row.countdown = daysAndHours(CHAPTER_PERIOD - elapsed, tr);
    }
    return row;
}

// Map progress is tested first, so a player short of both is told about the map. Equal values
// pass.
std::optional<std::string> goRefusal(long long normalChapter, long long level, long long chapter,
                                     long long openLev) {
    if (normalChapter < chapter) return "NORMAL_MAP_ALERT";
    if (level < openLev) return "GUILD_CAMPAIGN_CANNOT_TIP2";
    return std::nullopt;
}

// Hit points of 150 over a table HP of 200 give 0.75. A record without a health field reads as 0
// and so counts as untouched.
double hpBar(const nlohmann::json& enemy, double tableHp) {
    if (enemy.is_object() && enemy.contains("hp") && enemy["hp"].is_number()) {
        if (tableHp <= 0) return 0;
        return std::clamp(enemy["hp"].get<double>() / tableHp, 0.0, 1.0);
    }
    return whole(enemy, "health") == 0 ? 1 : 0;
}

std::string stripText(const std::string& status, long long ticks) {
    // The second modulo brings negative ticks into 0 to 3 as well: -1 gives 3 dots, 5 gives 1.
    return status + std::string(static_cast<std::size_t>(((ticks % 4) + 4) % 4), '.');
}

std::string dottedNumber(long long value) {
    // The sign is set aside so it does not count as a digit. For 12345 a dot goes in where three
    // digits remain, giving 12.345.
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// The bounds must ascend, since the first match wins. With bounds 1, 3, 10 and rewards 30, 20, 10,
// rank 2 gets 20 and rank 11 gets 0; a bound without a reward also gives 0.
long long rankBonus(long long rank, const std::vector<long long>& bounds,
                    const std::vector<long long>& rewards) {
    for (std::size_t i = 0; i < bounds.size(); ++i)
        if (bounds[i] >= rank) return i < rewards.size() ? rewards[i] : 0;
    return 0;
}

double rankBar(long long damage, std::optional<long long> firstDamage) {
    if (!firstDamage || *firstDamage <= 0) return 0;
    return std::clamp(static_cast<double>(damage) / static_cast<double>(*firstDamage), 0.0, 1.0);
}

// Parts at zero are left out, so 86700 seconds read one day and 5 minutes, and anything under a
// minute gives an empty text.
std::string clearTime(long long seconds, const Translate& tr) {
    const long long s = std::max<long long>(0, seconds);
    std::string text;
    if (const long long days = s / 86400; days > 0) text += std::to_string(days) + tr("UNIT_DAY");
    if (const long long hours = s % 86400 / 3600; hours > 0) text += std::to_string(hours) + tr("UNIT_HOUR");
    if (const long long minutes = s % 3600 / 60; minutes > 0)
        text += std::to_string(minutes) + tr("UNIT_MINUTE");
    return text;
}

std::string killDate(long long time, const Translate& tr) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return std::to_string(local.tm_year + 1900) + tr("UNIT_YEAR") + twoDigits(local.tm_mon + 1) +
           tr("UNIT_MONTH") + twoDigits(local.tm_mday) + tr("UNIT_DAY");
}

}  // namespace ozu::guild_campaign
