#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

class MiscTable;
class NewYearMonsterAwardTable;
class NewYearMonsterBuffTable;

namespace new_year {

inline constexpr int BOXES = 5;
inline constexpr int BUFFS = 3;
inline constexpr long long DAILY_CHALLENGES = 2;
// From this festival day on the cure boss is fought.
inline constexpr long long SECOND_STAGE_DAY = 5;

// The share of the damage boss taken, a whole percent rounded up. Worked in whole numbers: in
// doubles 70 left of 100 would show 31 %. A boss without HP shows 0 %.
int progressPercent(long long currentHp, long long totalHp);
// Box i (1 to 5) opens at 20 x i percent.
bool boxReached(int progress, int box);

// The hub goes by the day and the damage boss's HP, the details window by the day alone.
int hubStage(long long dayCount, long long currentHp);
int detailsStage(long long dayCount);

// A misc setting of numbers; a lone number is a one-entry list (the skill settings ship so).
std::vector<long long> miscNumbers(const MiscTable& misc, const char* key);

// The price of the next challenge after `bought` today; past the list's end the last price.
std::optional<long long> challengePrice(const std::vector<long long>& prices, long long bought);

// The rank award row a place earns: the first row from 1 upward whose range reaches the place.
std::optional<int64_t> rankAwardRow(const NewYearMonsterAwardTable& table, long long place);

// The kept record's fields, read as whole numbers with their defaults.
long long selfField(const nlohmann::json& record, const char* key, long long fallback);
long long bossField(const nlohmann::json& record, const char* key, long long fallback);
// Entry `index` of a list of the player's part (box_award, buffs, exchage_times), 0 when absent.
long long selfEntry(const nlohmann::json& record, const char* key, std::size_t index);

// The battle's auras, one per buff row in row order: its aura id at the level the kept record owns,
// 0 included.
nlohmann::json aurasOf(const nlohmann::json& record, const NewYearMonsterBuffTable& buffs);

// The three buff rows as the buff window counts them: a shown level that never drops below what
// is owned nor passes the highest level, and the cost of what is to be bought.
class BuffCart {
public:
    struct Row {
        long long owned = 0, limit = 0, price = 0;
        long long toBuy = 0;
        long long shown() const { return owned + toBuy; }
    };
    explicit BuffCart(std::vector<Row> rows) : rows_(std::move(rows)) {}

    // One step; false (nothing changed) at the bound.
    bool step(std::size_t row, bool plus);
    bool canStep(std::size_t row, bool plus) const;
    long long cost() const;
    bool empty() const;
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

// Press and hold on a stepper: one step on press, then from one second on a tick every 0.05 s,
// one step a tick for the first 40 ticks and five after; it stops at the bound. Time comes from
// the frames in whole microseconds so that long holds do not drift.
class HoldRepeat {
public:
    static constexpr long long DELAY_US = 1'000'000;
    static constexpr long long PERIOD_US = 50'000;
    static constexpr long long SINGLE_TICKS = 40;
    static constexpr int FAST_STEPS = 5;

    // `step` makes one step and says whether it moved.
    using Step = std::function<bool()>;
    void press(Step step);
    void stop();
    void update(double dt);
    bool running() const { return static_cast<bool>(step_); }

private:
    Step step_;
    long long heldUs_ = 0;
    long long ticks_ = 0;
};

}  // namespace new_year
}  // namespace ozu
