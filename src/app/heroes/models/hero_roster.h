#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/model/hero.h"

namespace ozu {

class Backpack;
struct AppTables;

// One card of the roster: an owned hero, or a hero the player lacks with its fragment progress.
struct RosterEntry {
    HeroPtr hero;
    long long heroID = 0;  // hero table id
    bool summon = false;
    long long honor = 0;  // fragments held
    long long total = 0;  // fragments needed; 0 when the hero's star has no row (never summonable)
    long long stoneId = 0;
    long long price = 0;
    // Per slot: the worn piece's table id, 1 (wearable now), -1 (held or composable, level too
    // low), 0 (no mark).
    std::array<long long, Hero::MAX_ITEM_NUM> marks{};
    bool noHero() const { return !hero; }
    bool hasGreenPlus() const;
};
using RosterEntryPtr = std::shared_ptr<RosterEntry>;

struct RosterGroups {
    std::vector<RosterEntryPtr> summonable, collected, uncollected;
};

// A row of the roster's grid: two cards, or the title over the heroes the player lacks.
struct RosterRow {
    bool title = false;
    std::vector<RosterEntryPtr> cards;
};

// The roster's groups by tab (1 all, 2 front, 3 middle, 4 back row) and its rows.
class HeroRoster {
public:
    static constexpr int TAB_COUNT = 4;

    // The player's hero list is sorted in place by build (level, star, colour down; id up).
    HeroRoster(std::vector<HeroPtr>& heros, const AppTables& tables, const Backpack* bag)
        : heros_(heros), tables_(tables), bag_(bag) {}

    void build();
    const RosterGroups& tab(int tab) const { return tabs_[static_cast<std::size_t>(tab - 1)]; }
    std::vector<RosterRow> rows(int tab) const;
    // A hero just made from fragments: out of the summonable groups, to the end of the collected
    // groups of its tabs. False when no summonable entry or no owned hero of that id is there.
    bool moveSummoned(long long tableID);

    static std::array<long long, Hero::MAX_ITEM_NUM> slotMarks(Hero& hero, const AppTables& tables,
                                                               const Backpack* bag);

private:
    // The row tab (2 to 4) of a hero table id, when it has one.
    std::optional<int> rowTab(long long tableID) const;
    void addTo(long long tableID, RosterEntryPtr entry, std::vector<RosterEntryPtr> RosterGroups::*group);

    std::vector<HeroPtr>& heros_;
    const AppTables& tables_;
    const Backpack* bag_;
    std::array<RosterGroups, TAB_COUNT> tabs_;
};

}  // namespace ozu
