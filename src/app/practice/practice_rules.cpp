/*
 * Works out what the practice screens show from values handed in by the caller: times, records and
 * lookup functions are arguments, so nothing here reads a clock or the app. The star list that
 * cardStars returns is the one cardLocked indexes. WorldBossCell is the only part with state; its
 * constructor picks the state from the time, and later ticks move it forward from waiting to open
 * to closed, never back.
 */
#include "app/practice/practice_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"

namespace ozu {

std::vector<long long> cardStars(const std::vector<long long>& stages,
                                 const std::optional<std::map<long long, StageRecord>>& records) {
    // With stars 3, 0, 0, 2 on record the result is 3, 0, 0: the first 0 sets afterEmpty, and the
    // stage after it ends the loop whatever its own stars are.
    std::vector<long long> stars;
    bool afterEmpty = false;
    for (long long stage : stages) {
        if (!records) break;
        auto found = records->find(stage);
        if (found == records->end()) break;
        const long long star = found->second.star.value_or(0);
        stars.push_back(star);
        // The stage after the first one without stars is the last card.
        if (afterEmpty) break;
        if (star == 0) afterEmpty = true;
    }
    return stars;
}

// For stars 3, 0, 0 index 1 is free because a starred card comes before it, and index 2 is locked.
// Index 0 and an index past the end count as not locked.
bool cardLocked(const std::vector<long long>& stars, std::size_t index) {
    return index > 0 && index < stars.size() && stars[index] == 0 && stars[index - 1] == 0;
}

std::string clockText(long long seconds) {
    seconds = std::max(0LL, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

long long secondsToDayEnd(long long serverTime) {
    const long long day = 86400;
    // The second modulo brings negative times into range: -1 gives a remainder of 86399 and so 1
    // second left. An exact multiple of a day gives the full 86400, not 0.
    return day - ((serverTime % day) + day) % day;
}

std::string openDateSentence(const std::vector<long long>& days,
                             const std::function<std::string(std::string_view)>& translate) {
    std::string text = translate("EVERY_WEEK");
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i > 0) text += translate("BREAK_CH");
        text += days[i] == 7 ? translate("TEXT_SUN") : translate("TEXT_" + std::to_string(days[i]));
    }
    return text + translate("OPEN_FOR");
}

int awardExtraLines(double fullWidthChars) {
    // A line holds 20 characters and the first line is not extra, so 20 gives 0 and 21 gives 1.
    // The max turns the -1 of an empty text into 0.
    return std::max(0, static_cast<int>(std::ceil(fullWidthChars / 20)) - 1);
}

bool practiceRedMark(const std::map<long long, TrialInfo>& trials, long long level,
                     const std::function<std::vector<long long>(long long)>& stagesOf,
                     const std::function<long long(long long)>& openLvOf) {
    for (const auto& [id, trial] : trials) {
        if (trial.isOpen.value_or(0) != 1 || trial.leftTimes.value_or(0) <= 0) continue;
        const std::vector<long long> stages = stagesOf(id);
        if (!stages.empty() && level >= openLvOf(stages.front())) return true;
    }
    return false;
}

WorldBossCell::WorldBossCell(WorldBossTimes times, long long now, std::optional<double> hp,
                             std::optional<double> totalHp,
                             const std::function<std::string(std::string_view)>& translate)
    : times_(times), translate_(translate) {
    // Both end seconds count as open, which matches tick, where the cell closes only once now has
    // passed openEnd.
    if (now >= times_.openStart && now <= times_.openEnd) {
        state_ = State::OPEN;
        showHp(hp, totalHp, wire(fontType::YELLOW_LIGHT), wire(fontType::BROWN_DESC), now);
    } else if (now < times_.openStart) {
        state_ = State::WAITING;
        view_ = {clockText(times_.openStart - now) + translate_("AFTER_OPEN"), wire(fontType::YELLOW_LIGHT)};
    } else {
        state_ = State::CLOSED;
        view_ = {translate_("WORLD_BOSS_STATE_4"), wire(fontType::RED)};
    }
}

void WorldBossCell::showHp(std::optional<double> hp, std::optional<double> totalHp, int font, int passFont,
                           long long now) {
    if (hp.value_or(0) <= 0) {
        view_ = {translate_("WORLD_BOSS_PASS"), passFont};
        return;
    }
    const double total = totalHp.value_or(0);
    // An empty hp has already returned above, so it can be dereferenced here. Rounding up keeps 1
    // of 1000 hit points at 1 percent instead of an empty bar.
    view_ = {clockText(times_.openEnd - now), font, true, total > 0 ? std::ceil(*hp / total * 100) : 0};
}

const WorldBossView& WorldBossCell::tick(long long now, std::optional<double> hp,
                                         std::optional<double> totalHp) {
    switch (state_) {
        case State::WAITING:
            if (times_.openStart - now > 0) {
                view_ = {clockText(times_.openStart - now) + translate_("AFTER_OPEN"),
                         wire(fontType::YELLOW_LIGHT)};
            } else {
                // A tick moves at most one state forward. The tick that opens the cell shows the
                // state text, and the countdown starts with the next one.
                state_ = State::OPEN;
                view_ = {translate_("WORLD_BOSS_STATE_2"), wire(fontType::YELLOW_LIGHT), true, view_.percent};
            }
            break;
        case State::OPEN:
            if (now > times_.openEnd) {
                state_ = State::CLOSED;
                view_ = {translate_("WORLD_BOSS_STATE_4"), wire(fontType::RED)};
            } else {
                showHp(hp, totalHp, wire(fontType::WHITE_TEXT), wire(fontType::RED), now);
            }
            break;
        case State::CLOSED:
            if (now > times_.showEnd) view_.removed = true;
            break;
    }
    return view_;
}

std::optional<long long> shownWorldBoss(
    const std::map<long long, nlohmann::json>& bosses, long long now,
    const std::function<std::optional<WorldBossTimes>(long long)>& timesOf) {
    for (const auto& [index, record] : bosses) {
        const auto id =
            wholeNumber(record.is_object() ? record.value("id", nlohmann::json()) : nlohmann::json());
        if (!id) continue;
        const auto times = timesOf(*id);
        // Both ends of the show time count. The map is walked in ascending key order and its key
        // is returned; the record's own id only finds the times.
        if (times && times->showStart <= now && now <= times->showEnd) return index;
    }
    return std::nullopt;
}

}  // namespace ozu
