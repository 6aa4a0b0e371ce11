/*
 * Answers the hero tests' questions from the player model, the bag and the data tables, reading
 * them anew on each call and keeping no results. heroes() copies what the tests need into plain
 * records, so a list already returned does not follow later changes to the player. A missing hero
 * list, bag or optional table value turns into an empty list or 0, which lets the tests run
 * without checks of their own.
 */
#include "app/city/models/player_readiness_source.h"

#include "app/core/enum_tables.h"
#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/model/hero.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/player_table.h"
#include "app/tables/star_table.h"

namespace ozu {

namespace {

// The cast drops the fraction and does not round: 3.9 becomes 3.
long long whole(double v) {
    return static_cast<long long>(v);
}

// The four skill levels of a hero record ("skill_level" as a list or keyed 1 to 4); a skill the
// record does not name stands at level 1.
std::array<long long, 4> skillLevels(const nlohmann::json& record) {
    std::array<long long, 4> levels{1, 1, 1, 1};
    // A record that is not an object gives a null here, which is neither list nor object, so the
    // four levels stay at 1.
    const nlohmann::json skills =
        record.is_object() ? record.value("skill_level", nlohmann::json()) : nullptr;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (skills.is_array() && i < skills.size())
            levels[i] = readWhole(skills[i], "skill_level").value_or(1);
        // The keyed form counts from 1 and the array from 0: key "1" fills levels[0].
        if (skills.is_object()) levels[i] = readWholeField(skills, std::to_string(i + 1)).value_or(1);
    }
    return levels;
}

}  // namespace

long long PlayerReadinessSource::playerLevel() const {
    return self_.lev;
}
long long PlayerReadinessSource::mana() const {
    return self_.mana;
}
long long PlayerReadinessSource::skillPoint() const {
    return self_.skillPoint;
}

std::vector<ReadinessHero> PlayerReadinessSource::heroes() const {
    std::vector<ReadinessHero> out;
    const std::vector<HeroPtr>* owned = self_.getHeros();
    if (!owned) return out;
    for (const HeroPtr& hero : *owned) {
        if (!hero) continue;
        ReadinessHero r;
        // Without a model id the hero id stands in; canSummonFromFragments compares this value
        // with the hero table's ids to tell which heroes are owned.
        r.modelId = hero->getModelID().value_or(hero->getHeroID());
        r.star = hero->getStar();
        r.level = hero->getLevel();
        r.exp = hero->getExp();
        // Fragments are ordinary bag items, counted under the hero's stone id, the same kind of id
        // that tableHeroes() hands out as fragmentItem.
        r.fragments = held(whole(tables_.hero->stoneID(static_cast<int>(hero->getHeroID()))));
        r.skills = skillLevels(hero->record());
        // The hero records carry no equipment slots yet: every slot reads empty.
        out.push_back(r);
    }
    return out;
}

long long PlayerReadinessSource::held(long long item) const {
    const Backpack* bag = self_.getBackpack();
    // Ids of 0 or below are never looked up in the bag and count as none held.
    return bag && item > 0 ? bag->getItemNumByID(item) : 0;
}

ReadinessRecipe PlayerReadinessSource::recipe(long long item) const {
    ReadinessRecipe r;
    // An item without a positive part id ends up with empty parts, which HeroReadiness::walk takes
    // as an item that cannot be composed.
    for (double part : tables_.item->compose(item))
        if (part > 0) r.parts.push_back(whole(part));
    for (double n : tables_.item->composeNum(item)) r.counts.push_back(whole(n));
    r.mana = whole(tables_.item->composeMana(item).value_or(0));
    return r;
}

long long PlayerReadinessSource::itemExp(long long item) const {
    return whole(tables_.item->exp(item).value_or(0));
}

std::vector<long long> PlayerReadinessSource::expItems() const {
    std::vector<long long> out;
    // Without an "exp_items" entry the list is empty, so the experience on hand is worth 0 and a
    // hero short of a level fails the one-click test.
    if (const std::vector<double>* items = tables_.misc->getNumbers("exp_items"))
        for (double id : *items) out.push_back(whole(id));
    return out;
}

long long PlayerReadinessSource::heroMaxLev(long long level) const {
    return whole(tables_.player->heroMaxLev(level));
}
long long PlayerReadinessSource::levelExp(long long level) const {
    return whole(tables_.partnerExp->exp(level));
}
long long PlayerReadinessSource::totalExp(long long level) const {
    return whole(tables_.partnerExp->totalExp(level));
}

std::vector<HeroReadinessSource::TableHero> PlayerReadinessSource::tableHeroes() const {
    std::vector<TableHero> out;
    for (int id : tables_.hero->getAllHeros())
        out.push_back({id, static_cast<int>(tables_.hero->baseStar(id)), whole(tables_.hero->stoneID(id))});
    return out;
}

long long PlayerReadinessSource::summonNum(int star) const {
    return whole(tables_.star->summonNum(star));
}

// The position in the list is the hero's current star: entry 2 is what a hero at star 2 needs for
// the next one.
std::vector<long long> PlayerReadinessSource::starFragments() const {
    return {StarLevelSuipian.begin(), StarLevelSuipian.end()};
}

}  // namespace ozu
