#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/self_player.h"

namespace ozu {

// A trial place n stands for trial n + 10 of the trial table and of the player's trial list.
inline constexpr long long TRIAL_ID_BASE = 10;

// The difficulty cards of a trial or challenge: the stars of its stages in order, up to the
// first stage the player has no record of, and ending one stage after the first without stars.
std::vector<long long> cardStars(const std::vector<long long>& stages,
                                 const std::optional<std::map<long long, StageRecord>>& records);
// A card is locked while it and the card before it both lack stars.
bool cardLocked(const std::vector<long long>& stars, std::size_t index);

// "08:05:09": hours, minutes and seconds, at least two digits each.
std::string clockText(long long seconds);
// Time left until the server clock next reaches a whole multiple of a day.
long long secondsToDayEnd(long long serverTime);

// The open-date card's sentence: "every week", the day names joined, "open".
std::string openDateSentence(const std::vector<long long>& days,
                             const std::function<std::string(std::string_view)>& translate);

// Extra 32-unit lines of the award dialog for a description this many full-width characters wide.
int awardExtraLines(double fullWidthChars);

// Whether the activities building shows its mark: a trial open with attempts left whose first
// stage the player's level has reached.
bool practiceRedMark(const std::map<long long, TrialInfo>& trials, long long level,
                     const std::function<std::vector<long long>(long long)>& stagesOf,
                     const std::function<long long(long long)>& openLvOf);

// The world boss cell of the practice map, driven by the clock (seconds of the UTC+8 day).
struct WorldBossTimes {
    long long showStart = 0, showEnd = 0, openStart = 0, openEnd = 0;
};

struct WorldBossView {
    std::string tips;       // the translated or formatted text
    int font = 0;           // the font type of the text
    bool barShown = false;  // the hit-point bar
    double percent = 0;     // the bar's fill
    bool removed = false;   // the show time is over: the cell goes
};

class WorldBossCell {
public:
    enum class State { WAITING = 1, OPEN = 2, CLOSED = 3 };

    // The first view, at building time.
    WorldBossCell(WorldBossTimes times, long long now, std::optional<double> hp,
                  std::optional<double> totalHp,
                  const std::function<std::string(std::string_view)>& translate);
    // One clock tick; `hp` is the boss's record as now stored.
    const WorldBossView& tick(long long now, std::optional<double> hp, std::optional<double> totalHp);

    State state() const { return state_; }
    const WorldBossView& view() const { return view_; }

private:
    void showHp(std::optional<double> hp, std::optional<double> totalHp, int font, int passFont,
                long long now);

    WorldBossTimes times_;
    std::function<std::string(std::string_view)> translate_;
    State state_ = State::WAITING;
    WorldBossView view_;
};

// The index of the first boss record whose row is in its show time, if any.
std::optional<long long> shownWorldBoss(
    const std::map<long long, nlohmann::json>& bosses, long long now,
    const std::function<std::optional<WorldBossTimes>(long long)>& timesOf);

}  // namespace ozu
