/*
 * Converts between the skill levels in a hero's record and the stored levels that carry a row
 * offset, and fills skill upgrade texts with numbers. Reading and writing both go through
 * recordLevels, so a missing skills list gets the same default either way. Rows count from 1 to 4
 * and are shifted by one to index the arrays.
 */
#include "app/heroes/models/hero_skills.h"

#include <cmath>
#include <cstdlib>

#include "app/core/text_format.h"
#include "app/model/hero.h"
#include "app/tables/hero_table.h"

namespace ozu::hero_skills {

namespace {

constexpr std::array<int, ROWS> OFFSETS{0, 0, 20, 40};
constexpr std::array<int, ROWS> OPEN_COLORS{1, 2, 4, 7};
// A record without skills reads as level 10 in every slot, as the battle builds it.
constexpr long long DEFAULT_LEVEL = 10;

bool inRows(int row) {
    return row >= 1 && row <= ROWS;
}

// The record's four levels without offsets.
std::array<long long, ROWS> recordLevels(const Hero& hero) {
    std::array<long long, ROWS> out{};
    const nlohmann::json& record = hero.record();
    const auto it = record.find("skills");
    if (it == record.end() || !it->is_array()) {
        out.fill(DEFAULT_LEVEL);
        return out;
    }
    // A shorter list or an entry that is not a number leaves 0 in that slot; fractions are rounded
    // down.
    for (std::size_t i = 0; i < out.size() && i < it->size(); ++i)
        if ((*it)[i].is_number()) out[i] = static_cast<long long>(std::floor((*it)[i].get<double>()));
    return out;
}

// Empty pieces are kept, so positions stay aligned: "5||7" gives three pieces, and an empty text
// gives one empty piece.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = text.find(at, from);
        out.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) return out;
        from = to + 1;
    }
}

double numberAt(const std::vector<std::string>& list, std::size_t i) {
    // A missing or empty piece counts as 0, so a text may have more lines than values.
    if (i >= list.size() || list[i].empty()) return 0;
    return std::strtod(list[i].c_str(), nullptr);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // replaced again. The pattern must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

int rowOffset(int row) {
    return inRows(row) ? OFFSETS[static_cast<std::size_t>(row - 1)] : 0;
}

int rowOpenColor(int row) {
    return inRows(row) ? OPEN_COLORS[static_cast<std::size_t>(row - 1)] : 0;
}

long long storedLevel(const Hero& hero, int row) {
    // The colour decides before the offset is added. Row 3 with a record level of 12 reads 32 from
    // colour 4 on, and 0 at colour 3.
    if (!inRows(row) || hero.getColor() < rowOpenColor(row)) return 0;
    return recordLevels(hero)[static_cast<std::size_t>(row - 1)] + rowOffset(row);
}

std::array<long long, ROWS> storedLevels(const Hero& hero) {
    std::array<long long, ROWS> out{};
    for (int r = 1; r <= ROWS; ++r) out[static_cast<std::size_t>(r - 1)] = storedLevel(hero, r);
    return out;
}

void setStoredLevel(Hero& hero, int row, long long stored) {
    if (!inRows(row)) return;
    std::array<long long, ROWS> levels = recordLevels(hero);
    // The offset comes off again: storing 33 in row 3 writes 13.
    levels[static_cast<std::size_t>(row - 1)] = stored - rowOffset(row);
    nlohmann::json record = hero.toParams();
    // All four levels are written, so a record that had no skills now holds the default of 10 in
    // the other rows.
    record["skills"] = levels;
    hero.populate(record);
}

int skillId(const HeroTable& heroes, const Hero& hero, int row) {
    return heroes.getSkill(static_cast<int>(hero.getTableID()), row).value_or(0);
}

std::vector<std::string> upgradeLines(const std::string& text, const std::string& inits,
                                      const std::string& steps, double level) {
    const std::vector<std::string> init = split(inits, '|');
    const std::vector<std::string> step = split(steps, '|');
    std::vector<std::string> lines = split(text, '\n');
    // The line number picks the value, and lines without a placeholder use up a position too. With
    // inits "10|5", steps "2|0.5" and level 3, the first line shows 16 and the second 6.5.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (line.find("%d") == std::string::npos) continue;
        // The percent sign after a value would read as a placeholder of its own.
        replaceAll(line, "%d%", "%d@");
        const double value = numberAt(init, i) + numberAt(step, i) * level;
        if (value != std::floor(value)) {
            // The placeholder must match the type passed on: a double here, a whole number in the
            // other branch.
            replaceAll(line, "%d", "%.1f");
            line = formatText(line, value);
        } else {
            line = formatText(line, static_cast<long long>(value));
        }
        replaceAll(line, "@", "%");
    }
    return lines;
}

}  // namespace ozu::hero_skills
