/*
 * Sorts the player's heroes, adds the ones still lacking, and groups them into cards for four
 * tabs. build fills the groups from the hero, star and item tables and the bag, rows lays one tab
 * out in pairs, and moveSummoned patches the groups after a summon without a rebuild. A card is
 * one shared entry, held by the first tab and by its row's tab if it has one.
 */
#include "app/heroes/models/hero_roster.h"

#include <algorithm>
#include <set>

#include "app/core/enums/distance_type.h"
#include "app/model/backpack.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/star_table.h"

namespace ozu {

bool RosterEntry::hasGreenPlus() const {
    return std::find(marks.begin(), marks.end(), 1) != marks.end();
}

std::array<long long, Hero::MAX_ITEM_NUM> HeroRoster::slotMarks(Hero& hero, const AppTables& tables,
                                                                const Backpack* bag) {
    std::array<long long, Hero::MAX_ITEM_NUM> marks{};
    if (!tables.hero || !tables.item) return marks;
    for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
        // Slots count from 1 here, while the marks array counts from 0.
        const Item* item = hero.getEquipByIndex(slot, *tables.hero, *tables.item, bag, hero.getColor());
        if (!item) continue;
        long long& mark = marks[static_cast<std::size_t>(slot - 1)];
        // A worn piece is tested first, so its id wins over the 1 and -1 of the other cases. An
        // item that is neither worn, held nor composable keeps 0.
        if (item->isCollected())
            mark = item->getTableID();
        else if (item->isInBackpack() || item->isHasMaterial())
            mark = hero.getLevel() >= item->getLevel() ? 1 : -1;
    }
    return marks;
}

std::optional<int> HeroRoster::rowTab(long long tableID) const {
    // Uses the hero table unchecked; build returns early without one, before addTo can get here.
    auto type = tables_.hero->distanceType(static_cast<int>(tableID));
    if (!type) return std::nullopt;
    switch (static_cast<DistanceType>(static_cast<int>(*type))) {
        case DistanceType::QIANPAI:
            return 2;
        case DistanceType::ZHONGPAI:
            return 3;
        case DistanceType::HOUPAI:
            return 4;
        default:
            return std::nullopt;
    }
}

// Tab 1 takes every entry; a hero whose table row gives no known distance shows up there alone.
void HeroRoster::addTo(long long tableID, RosterEntryPtr entry,
                       std::vector<RosterEntryPtr> RosterGroups::*group) {
    (tabs_[0].*group).push_back(entry);
    if (auto row = rowTab(tableID))
        (tabs_[static_cast<std::size_t>(*row - 1)].*group).push_back(std::move(entry));
}

void HeroRoster::build() {
    // Cleared before the table check, so a missing hero table leaves empty tabs instead of old
    // ones.
    tabs_ = {};
    if (!tables_.hero) return;
    // This reorders the player's own list, since heros_ is a reference. The id decides between
    // heroes equal in level, star and colour, and the collected cards follow this order.
    std::stable_sort(heros_.begin(), heros_.end(), [](const HeroPtr& a, const HeroPtr& b) {
        if (a->getLevel() != b->getLevel()) return a->getLevel() > b->getLevel();
        if (a->getStar() != b->getStar()) return a->getStar() > b->getStar();
        if (a->getColor() != b->getColor()) return a->getColor() > b->getColor();
        return a->getHeroID() < b->getHeroID();
    });
    // Owned is judged by the hero's table id: several heroes may share a model.
    std::set<long long> owned;
    for (const HeroPtr& h : heros_) owned.insert(h->getTableID());
    std::vector<RosterEntryPtr> lacking;
    for (int id : tables_.hero->getAllHeros()) {
        // One owned hero of this table id is enough to drop the lacking card.
        if (owned.count(id)) continue;
        auto entry = std::make_shared<RosterEntry>();
        entry->heroID = id;
        entry->stoneId = static_cast<long long>(tables_.hero->stoneID(id));
        const auto star = static_cast<long long>(tables_.hero->star(id));
        // Without the star table the total stays 0, and the summon test below then fails.
        if (tables_.star) {
            entry->total = static_cast<long long>(tables_.star->summonNum(star));
            entry->price = static_cast<long long>(tables_.star->summonPrice(star));
        }
        entry->honor = bag_ && entry->stoneId > 0 ? bag_->getItemNumByID(entry->stoneId) : 0;
        // A star the star table lacks has no fragment count: such a hero is never summonable.
        entry->summon = entry->total > 0 && entry->stoneId > 0 && entry->total <= entry->honor;
        if (entry->summon)
            addTo(id, entry, &RosterGroups::summonable);
        else
            lacking.push_back(entry);
    }
    // Owned heroes get a card each, even when two share a table id.
    for (const HeroPtr& h : heros_) {
        auto entry = std::make_shared<RosterEntry>();
        entry->hero = h;
        entry->heroID = h->getTableID();
        entry->marks = slotMarks(*h, tables_, bag_);
        addTo(entry->heroID, entry, &RosterGroups::collected);
    }
    for (RosterEntryPtr& entry : lacking) addTo(entry->heroID, entry, &RosterGroups::uncollected);
}

// Summonable and collected cards are paired as one list, so a row may hold one of each: 3
// summonable and 4 collected give four rows, the last with a single card. The lacking heroes start
// on a fresh row under the title.
std::vector<RosterRow> HeroRoster::rows(int tab) const {
    const RosterGroups& g = this->tab(tab);
    std::vector<RosterRow> out;
    std::vector<RosterEntryPtr> first = g.summonable;
    first.insert(first.end(), g.collected.begin(), g.collected.end());
    auto pairUp = [&out](const std::vector<RosterEntryPtr>& list) {
        for (std::size_t i = 0; i < list.size(); i += 2) {
            RosterRow row;
            row.cards.push_back(list[i]);
            if (i + 1 < list.size()) row.cards.push_back(list[i + 1]);
            out.push_back(std::move(row));
        }
    };
    pairUp(first);
    if (!g.uncollected.empty()) {
        out.push_back(RosterRow{true, {}});
        pairUp(g.uncollected);
    }
    return out;
}

bool HeroRoster::moveSummoned(long long tableID) {
    // The new hero must already be in the player's list when this is called; otherwise nothing
    // changes and the result is false.
    auto hero = std::find_if(heros_.begin(), heros_.end(),
                             [&](const HeroPtr& h) { return h->getTableID() == tableID; });
    if (hero == heros_.end()) return false;
    bool moved = false;
    // A new entry replaces the old card instead of changing it, so rows handed out earlier still
    // hold the fragment card. The same new entry goes into each tab that had the old one.
    auto entry = std::make_shared<RosterEntry>();
    entry->hero = *hero;
    entry->heroID = tableID;
    entry->marks = slotMarks(**hero, tables_, bag_);
    for (RosterGroups& g : tabs_) {
        auto at = std::find_if(g.summonable.begin(), g.summonable.end(),
                               [&](const RosterEntryPtr& e) { return e->heroID == tableID; });
        if (at == g.summonable.end()) continue;
        g.summonable.erase(at);
        // Appended without sorting; the hero takes its sorted place at the next build.
        g.collected.push_back(entry);
        moved = true;
    }
    return moved;
}

}  // namespace ozu
