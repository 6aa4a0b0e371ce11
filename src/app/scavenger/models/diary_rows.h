#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

enum class DiaryRowKind : int { NONE = 0, TITLE = 1, NORMAL = 2, BATTLE_WIN = 3, BATTLE_LOSE = 4, CHEST = 5 };

struct DiaryAward {
    long long itemId = 0;
    long long num = 0;
    bool operator==(const DiaryAward&) const = default;
};

struct DiaryRow {
    DiaryRowKind kind = DiaryRowKind::NONE;
    long long time = 0;
    std::vector<DiaryAward> awards;
    // Title rows: where and what.
    long long location = 0;
    long long treasureType = 0;
};

// The diary's rows from the log answer: its `logs` list, or the answer's own values when it is the
// list itself. Per trip a title, the finish row with all it brought home, then the chest and the
// won battle, the later first. A trip without a fixed yield is skipped; the others still show.
std::vector<DiaryRow> diaryRows(const nlohmann::json& answer);

}  // namespace ozu
