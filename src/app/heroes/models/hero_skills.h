#pragma once

#include <array>
#include <string>
#include <vector>

namespace ozu {

class Hero;
class HeroTable;

// A hero's four skill rows. A row's stored level carries the row's offset (0, 0, 20, 40), the
// way the battle reads it; the server keeps and sends the levels without it.
namespace hero_skills {

inline constexpr int ROWS = 4;
// The highest stored level that can still be raised.
inline constexpr long long MAX_LEVEL = 999;

int rowOffset(int row);
// The colour from which the row is open.
int rowOpenColor(int row);
// 0 for a row the hero's colour keeps shut; below 1 the row is locked.
long long storedLevel(const Hero& hero, int row);
std::array<long long, ROWS> storedLevels(const Hero& hero);
// Changes the record's level of the row; the panel attributes are the caller's to recompute.
void setStoredLevel(Hero& hero, int row, long long stored);
// The hero table's skill of the row; 0 when it has none.
int skillId(const HeroTable& heroes, const Hero& hero, int row);

// The upgrade text of a skill at a stored level, line by line: a line's "%d" takes
// init + step x level, with one decimal when that has a fraction ("%d%" keeps its "%").
std::vector<std::string> upgradeLines(const std::string& text, const std::string& inits,
                                      const std::string& steps, double level);

}  // namespace hero_skills
}  // namespace ozu
