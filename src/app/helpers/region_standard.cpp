/*
 * Overwrites the strength of heroes and pets in place so that they all follow one RegionStandard.
 * The overloads without a standard read the current one and pass it on. The Awake pair rebuilds
 * each object from a record, through populate or initUnCollected; the other pair hands over a
 * Build through setBuild. All four take their skill levels from skillsOf and skip null entries.
 * Colour must be applied before equipment is looked up, because the highest enchantment star
 * depends on the equipment of the new colour.
 */
#include "app/helpers/region_standard.h"

#include <algorithm>
#include <array>

#include "app/app_context.h"
#include "app/core/enum_tables.h"
#include "app/core/enums/skill_index.h"
#include "app/model/item.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "engine/base/log.h"

namespace ozu {

namespace region_standard {
namespace {

// Skill levels by slot (energy, green, blue, purple, awake): the first row for a record that is
// awakened or can awaken, the second for the others.
constexpr std::array<int, 5> FIRST_ROW{100, 100, 80, 60, 40};
// Differs from the first row only in the awake slot.
constexpr std::array<int, 5> SECOND_ROW{100, 100, 80, 60, 0};
// The colour from which a slot's skill has a level.
constexpr std::array<int, 5> SLOT_COLOR{1, 2, 4, 7, 1};
// The slots before the awake one, which a hero's skill list has at the least.
constexpr int HERO_SKILLS = 4;

// An empty result means "keep the record's own value" to the callers. A fraction in the setting is
// cut off, so 80.9 would give 80.
std::optional<long long> setting(const char* key) {
    const auto value = app().tables().misc->getNumber(key);
    if (!value) return std::nullopt;
    return static_cast<long long>(*value);
}

// Once per run: without the settings every record keeps its own level and colour.
void noteMissingSettings(const RegionStandard& standard) {
    static bool noted = false;
    if (noted || (standard.color && standard.level)) return;
    noted = true;
    engine::log("region standard: no regionHeroColor or regionHeroLevel setting; records keep their own");
}

// Gives one level per slot, 0 for a shut one. Ordinary slots open by colour, the awake slot only
// by the awakened flag. Colour 4 without awakening gives 100, 100, 80, 0, 0 over five slots;
// colour 7 with the first row and awakening gives 100, 100, 80, 60, 40. The slots must not exceed
// 5, the length of the rows.
nlohmann::json skillsOf(int color, bool firstRow, bool awakened, int slots) {
    const std::array<int, 5>& row = firstRow ? FIRST_ROW : SECOND_ROW;
    nlohmann::json skills = nlohmann::json::array();
    for (int slot = 1; slot <= slots; ++slot) {
        const auto i = static_cast<std::size_t>(slot - 1);
        const bool awakeSlot = slot == static_cast<int>(SKILL_INDEX::Awake);
        const bool open = awakeSlot ? awakened : color >= SLOT_COLOR[i];
        skills.push_back(open ? row[i] : 0);
    }
    return skills;
}

}  // namespace
}  // namespace region_standard

// The table pointers are borrowed from the app's tables and must not outlive them. If either is
// null, the enchantment stars are not looked up.
RegionStandard regionStandard() {
    RegionStandard s;
    s.color = region_standard::setting("regionHeroColor");
    s.level = region_standard::setting("regionHeroLevel");
    s.heroes = app().tables().hero.get();
    s.items = app().tables().item.get();
    return s;
}

void formatRegionArenaHerosAwake(std::vector<HeroPtr>& heroes) {
    formatRegionArenaHerosAwake(heroes, regionStandard());
}

void formatRegionArenaPetsAwake(std::vector<std::shared_ptr<Pet>>& pets) {
    formatRegionArenaPetsAwake(pets, regionStandard());
}

void formatRegionArenaHeros(std::vector<HeroPtr>& heroes) {
    formatRegionArenaHeros(heroes, regionStandard());
}

void formatRegionArenaPets(std::vector<std::shared_ptr<Pet>>& pets) {
    formatRegionArenaPets(pets, regionStandard());
}

// Heroes of these tables have no awakening: a hero is on the first row only when its record says
// it is awakened, and keeps its table id.
void formatRegionArenaHerosAwake(std::vector<HeroPtr>& heroes, const RegionStandard& standard) {
    region_standard::noteMissingSettings(standard);
    for (HeroPtr& hero : heroes) {
        if (!hero) continue;
        // Rebuilt from its own record: the cached equipment lists go.
        nlohmann::json record = hero->toParams();
        const bool awakened = hero->isAwaken();
        const bool firstRow = awakened;
        const long long color = standard.color.value_or(hero->getColor());
        record["color"] = color;
        record["lev"] = standard.level.value_or(hero->getLevel());
        // At least four slots, five when awakened, and never fewer than the record lists, up to
        // the five the rows hold. An unawakened hero with 2 skills gets 4 slots; one with 5 keeps
        // 5, the last at 0.
        const int slots = std::max<int>(region_standard::HERO_SKILLS + (awakened ? 1 : 0),
                                        static_cast<int>(std::min<std::size_t>(
                                            record.value("skills", nlohmann::json::array()).size(), 5)));
        record["skills"] = region_standard::skillsOf(static_cast<int>(color), firstRow, awakened, slots);
        std::array<int, Hero::MAX_ITEM_NUM> worn{};
        worn.fill(1);
        // The first equipment slot stays empty unless the hero is awakened.
        if (!firstRow) worn[0] = 0;
        record["equips"] = worn;
        record["practice_attr"] = {0, 0, 0};
        record["skill_books"] = nlohmann::json::array();
        record["conquer_lev"] = 0;
        record["bookshelf_lev"] = 0;
        // The first of two passes: the new colour and worn slots must be in the hero, and the old
        // equipment list dropped, before the lookup below can find the equipment whose stars are
        // wanted.
        hero->populate(record);
        hero->dropEquipList();
        // An enchanted slot stands at the highest star its equipment of the new colour takes.
        std::array<int, Hero::MAX_ITEM_NUM> stars{};
        if (standard.heroes && standard.items)
            for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
                if (!worn[static_cast<std::size_t>(slot - 1)]) continue;
                const Item* item = hero->getEquipByIndex(slot, *standard.heroes, *standard.items, nullptr);
                // A worn slot whose equipment is not found gets 0 stars, as an empty slot does.
                stars[static_cast<std::size_t>(slot - 1)] = item ? item->getMaxFumoStar() : 0;
            }
        // Taken afresh so that the second pass starts from the hero as the first left it and adds
        // only the stars. The equipment list is then dropped again, since the lookup ran before
        // the stars were set.
        record = hero->toParams();
        record["fumo_levels"] = stars;
        hero->populate(record);
        hero->dropEquipList();
    }
}

// Unlike the hero version, this goes by whether the pet can awaken, not whether it has: such a pet
// gets the first row, an open awake slot and a filled first equipment slot.
void formatRegionArenaPetsAwake(std::vector<std::shared_ptr<Pet>>& pets, const RegionStandard& standard) {
    region_standard::noteMissingSettings(standard);
    for (std::shared_ptr<Pet>& pet : pets) {
        if (!pet) continue;
        const bool canAwaken = pet->isCanAwaken();
        long long table = pet->getTableID();
        // A pet that can awaken but has not takes the table id of its awakened form; without a
        // valid one it keeps its own.
        if (canAwaken && !pet->isAwaken() && pet->afterAwakenID() > 0) table = pet->afterAwakenID();
        const long long color = standard.color.value_or(pet->getColor());
        nlohmann::json skills = region_standard::skillsOf(static_cast<int>(color), canAwaken, canAwaken, 5);
        nlohmann::json worn = {canAwaken ? 1 : 0, 1, 1};
        const nlohmann::json params = {{"star", pet->getStar()},
                                       {"lev", standard.level.value_or(pet->getLevel())},
                                       {"color", color},
                                       {"exp", 0},
                                       {"isCollected", pet->isCollected()},
                                       {"skills", skills},
                                       {"equips", worn}};
        const long long id = pet->getPetID();
        // The pet's own values were all read into params before this call rebuilds it. INVALID_ID
        // is passed on as no id at all.
        pet->initUnCollected(table, id == Pet::INVALID_ID ? std::nullopt : std::optional<long long>(id),
                             params);
    }
}

// Being ready to awaken only fills the first equipment slot here; the awake skill still needs an
// awakened hero. Without the hero table no hero counts as ready.
void formatRegionArenaHeros(std::vector<HeroPtr>& heroes, const RegionStandard& standard) {
    region_standard::noteMissingSettings(standard);
    for (HeroPtr& hero : heroes) {
        if (!hero) continue;
        const bool awakened = hero->isAwaken();
        // No hero record carries an awakening item: one whose table names the form it awakens
        // into stands ready for it.
        const bool aboutToAwaken = !awakened && standard.heroes &&
                                   standard.heroes->afterAwaken(static_cast<int>(hero->getTableID()));
        Hero::Build build;
        build.color = static_cast<int>(standard.color.value_or(hero->getColor()));
        build.level = static_cast<int>(standard.level.value_or(hero->getLevel()));
        // The awake-twice slot stays shut: the second awakening is not started.
        const nlohmann::json skills = region_standard::skillsOf(build.color, awakened, awakened, 5);
        for (std::size_t i = 0; i < skills.size(); ++i)
            if (const int level = skills[i].get<int>(); level > 0) build.skills[i] = level;
        build.equips.fill(1);
        if (!awakened && !aboutToAwaken) build.equips[0] = 0;
        // Exactly the filled slots are marked as enchanted.
        build.fumos = build.equips;
        // Set once so that the equipment lookup sees the new colour, and again below with the
        // stars it yields.
        hero->setBuild(build);
        if (standard.heroes && standard.items) {
            for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
                const auto i = static_cast<std::size_t>(slot - 1);
                const Item* item =
                    build.equips[i] ? hero->getEquipByIndex(slot, *standard.heroes, *standard.items, nullptr)
                                    : nullptr;
                build.fumoLevels[i] = item ? item->getMaxFumoStar() : 0;
            }
            hero->setBuild(build);
        }
        // Clears what the Build does not carry here: the second awakening, practice, skill books
        // and the two extra levels.
        hero->populate({{"is_awaken_twice", 0},
                        {"practice_attr", {0, 0, 0}},
                        {"skill_books", nlohmann::json::array()},
                        {"conquer_lev", 0},
                        {"bookshelf_lev", 0}});
        // Practice is set to zero together with the rules for the hero's table id, or with an
        // empty rule list when there is no hero table.
        hero->setPractice({0, 0, 0}, standard.heroes
                                         ? standard.heroes->practices(static_cast<int>(hero->getTableID()))
                                         : std::vector<HeroPracticeRule>{});
    }
}

// Follows the pet's present state: the awake skill needs an awakened pet, while holding the
// awakening item is enough to fill the first equipment slot. The table id is left alone.
void formatRegionArenaPets(std::vector<std::shared_ptr<Pet>>& pets, const RegionStandard& standard) {
    region_standard::noteMissingSettings(standard);
    for (std::shared_ptr<Pet>& pet : pets) {
        if (!pet) continue;
        const bool awakened = pet->isAwaken();
        const bool aboutToAwaken = !awakened && pet->isHaveAwakenItem();
        Pet::Build build;
        build.color = static_cast<int>(standard.color.value_or(pet->getColor()));
        build.level = static_cast<int>(standard.level.value_or(pet->getLevel()));
        // A pet holds its levels with the slot offsets, as its record is read.
        const nlohmann::json skills = region_standard::skillsOf(build.color, awakened, awakened, 5);
        for (std::size_t i = 0; i < skills.size(); ++i) {
            const int level = skills[i].get<int>();
            const auto slot = static_cast<SKILL_INDEX>(i + 1);
            // The awake slot has its offset in another table than the rest, and a slot without one
            // adds 0.
            const int extra =
                slot == SKILL_INDEX::Awake ? skillExtra(slot).value_or(0) : petSkillExtra(slot).value_or(0);
            // Only open slots get the offset: with an offset of 10, level 80 is stored as 90,
            // while a shut slot stays 0 and does not turn into level 10.
            build.skills.push_back(level > 0 ? level + extra : 0);
        }
        build.equips = {awakened || aboutToAwaken ? 1 : 0, 1, 1};
        pet->setBuild(build);
        pet->updatePractice({0, 0, 0});
    }
}

}  // namespace ozu
