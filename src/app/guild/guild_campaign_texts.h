#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/guild/guild_texts.h"

namespace ozu {

// The guild campaign screens' rules for what they show, apart from any node.
namespace guild_campaign {

using guild_texts::Translate;

// A chapter's period: seven days from the start of its run.
inline constexpr long long CHAPTER_PERIOD = 604800;

// What one row of the chapter list shows.
struct ChapterRow {
    enum class Button { NONE, GO, ACTION, OPEN };
    enum class Block { NONE, REWARD, COUNTDOWN };
    bool mask = false;
    Button button = Button::NONE;
    // 0 to 100; the text is its whole part and "%", or the not-open text for a closed chapter.
    double percent = 0;
    std::string progressText;
    Block block = Block::NONE;
    std::string countdown;
};
// The row of `entry` for a player of `job` (0 member, 1 president, 2 vice president): `previous`
// is the list's entry before it (null for the first), `now` the server time.
ChapterRow chapterRow(const nlohmann::json& entry, const nlohmann::json* previous, long long job,
                      long long now, const Translate& tr);
// The seconds a chapter has run: up to its end once cleared, else up to now.
long long elapsedOf(const nlohmann::json& entry, long long now);
// Whole days and hours, the hours with two digits: "3" day "05" hour.
std::string daysAndHours(long long seconds, const Translate& tr);
// Why going to a chapter is refused (a toast's key), nothing when it is not.
std::optional<std::string> goRefusal(long long normalChapter, long long level, long long chapter,
                                     long long openLev);

// An enemy's HP bar, 0 to 1: its hit points over the table's, whole without hit points when
// untouched (health 0), empty otherwise and for a table HP of 0.
double hpBar(const nlohmann::json& enemy, double tableHp);
// The preparation strip's text after `ticks` seconds: the status and one to three dots, then none.
std::string stripText(const std::string& status, long long ticks);

// A damage with "." between groups of three digits: 1.000, 12.345.678.
std::string dottedNumber(long long value);
// The bonus percent of a rank: the value of the first bound at least the rank, 0 past them all.
long long rankBonus(long long rank, const std::vector<long long>& bounds,
                    const std::vector<long long>& rewards);
// A rank row's bar, 0 to 1, against the rank-1 row's damage; empty without a rank-1 row above 0.
double rankBar(long long damage, std::optional<long long> firstDamage);
// A clear time: whole days, hours and minutes, each with its unit and only when above 0.
std::string clearTime(long long seconds, const Translate& tr);
// A kill's date in the device's time zone: year, month and day with their units.
std::string killDate(long long time, const Translate& tr);

}  // namespace guild_campaign

}  // namespace ozu
