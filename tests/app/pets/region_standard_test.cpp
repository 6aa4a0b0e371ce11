// The cross-region standard on records as they stand: which row a hero or pet takes by its
// awakening, and that nothing but the standard's own values changes.
#include <gtest/gtest.h>

#include "app/helpers/region_standard.h"
#include "app/model/item.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/pet_table.h"
#include "pet_tables.h"
#include "support/dev_client.h"
#include "support/edited_hero_table.h"

namespace ozu::test {
namespace {

// READY awakens into OTHER in the edited table below, which is what sets the two heroes apart in
// the cases.
constexpr long long READY = 10001001, OTHER = 10001002;

// The shipped hero table with hero READY awakening into OTHER.
const HeroTable& awakeningHeroes() {
    // Edited once and kept for the whole program, so the returned reference stays valid between
    // tests.
    static const std::unique_ptr<HeroTable> table =
        editedHeroTable("region", *shippedAppTables().translation, [](nlohmann::json& partner) {
            partner["keys"].push_back("after_awaken");
            // Each row gets a cell for the new key, which keeps the rows as long as the key list.
            // The first column is compared as text, so the id is turned into a string.
            for (auto& row : partner["rows"])
                row.push_back(row[0] == std::to_string(READY) ? std::to_string(OTHER) : "");
        });
    return *table;
}

TEST(RegionStandard, AHeroTakesItsRowByItsAwakeningAndKeepsItsRecord) {
    // A null stands for a skill that the standard leaves without a level.
    const nlohmann::json none;
    const nlohmann::json allSlots = {1, 1, 1, 1, 1, 1};
    const nlohmann::json firstShut = {0, 1, 1, 1, 1, 1};
    // The colour here is the one the standard sets. The hero itself starts at colour 2 in each
    // case.
    struct Case {
        const char* name;
        long long table;
        bool awakened;
        long long color;
        nlohmann::json skills, equips;
    };
    // The awakened flag gives the fifth skill its 40. A hero that has an awakening ahead keeps all
    // six slots but not that skill, and one with neither loses the first slot. At colour 3 the
    // third and fourth skills go as well, where colour 7 gives them 80 and 60.
    const std::vector<Case> cases = {
        {"awakened", OTHER, true, 7, {100, 100, 80, 60, 40, none}, allSlots},
        {"about to awaken", READY, false, 7, {100, 100, 80, 60, none, none}, allSlots},
        {"neither", OTHER, false, 7, {100, 100, 80, 60, none, none}, firstShut},
        {"below blue", OTHER, false, 3, {100, 100, none, none, none, none}, firstShut},
    };
    const AppTables& t = shippedAppTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hero = std::make_shared<Hero>();
        // The star, the ids and the skin must survive. The other values differ from what the
        // standard sets, so one that was left alone would show.
        hero->populate({{"partner_id", 77},
                        {"table_id", c.table},
                        {"star", 3},
                        {"lev", 12},
                        {"color", 2},
                        {"skills", {5, 5, 5, 5, 5, 5}},
                        {"equips", {1, 0, 0, 0, 0, 0}},
                        {"is_awaken", c.awakened ? 1 : 0},
                        {"is_awaken_twice", 1},
                        {"skill_books", {3}},
                        {"conquer_lev", 4},
                        {"bookshelf_lev", 2},
                        {"skin_id", 9}});
        // Practice is given here so that the zero checked below proves a reset.
        hero->setPractice({50, 50, 50}, {});
        // The empty entry must be passed over without disturbing the hero beside it.
        std::vector<HeroPtr> heroes{hero, nullptr};
        formatRegionArenaHeros(heroes, {c.color, 60, &awakeningHeroes(), t.item.get()});

        EXPECT_EQ(hero->getTableID(), c.table) << "no awakened table id";
        EXPECT_EQ(hero->getHeroID(), 77);
        EXPECT_EQ(hero->getStar(), 3);
        EXPECT_EQ(hero->getColor(), c.color);
        EXPECT_EQ(hero->getLevel(), 60);
        const nlohmann::json& r = hero->record();
        EXPECT_EQ(r["skills"], c.skills);
        EXPECT_EQ(r["equips"], c.equips);
        EXPECT_EQ(r["fumos"], c.equips) << "enchant flags follow the slots";
        EXPECT_EQ(hero->isAwaken(), c.awakened);
        // The record came with this flag set, and it is cleared even for the awakened hero.
        EXPECT_FALSE(hero->isAwakenTwiceDone());
        EXPECT_EQ(r["skill_books"], nlohmann::json::array());
        EXPECT_EQ(r["conquer_lev"], 0);
        EXPECT_EQ(r["bookshelf_lev"], 0);
        EXPECT_EQ(r["skin_id"], 9) << "the record is not rebuilt";
        EXPECT_EQ(hero->getPracticeAttr(1), 0);
        // Each worn slot is enchanted as far as its piece of the new colour goes.
        for (int slot = 1; slot <= Hero::MAX_ITEM_NUM; ++slot) {
            // Slots count from 1 and the expected list from 0. The item may be null, and such a
            // slot, like an unworn one, is expected to have no enchantment.
            const Item* item = hero->getEquipByIndex(slot, *t.hero, *t.item, nullptr);
            const int want = c.equips[slot - 1] == 1 && item ? item->getMaxFumoStar() : 0;
            EXPECT_EQ(hero->getFumoLevel(slot), want) << "slot " << slot;
        }
    }
}

TEST(RegionStandard, APetTakesItsRowByItsAwakeningAndKeepsItsTableId) {
    constexpr long long PLAIN = 10010001;     // colour 2 holds no awakening piece; colour 1 has a free slot
    constexpr long long AWAKENED = 10020001;  // an awakened form
    // Here the colour is the pet's own before the call, unlike in the hero test. The last two
    // cases share a table id, so this colour alone decides between their rows: colour 1 has an
    // empty third slot, while colour 2 is full.
    struct Case {
        const char* name;
        long long table;
        int color;
        std::vector<int> skills;
        std::array<int, 3> worn;
    };
    // Colour 7 opens every slot; the levels are held with their slot offsets.
    const std::vector<Case> cases = {
        {"awakened", AWAKENED, 2, {100, 100, 100, 100, 100}, {1, 1, 1}},
        {"about to awaken", PLAIN, 1, {100, 100, 100, 100, 0}, {1, 1, 1}},
        {"neither", PLAIN, 2, {100, 100, 100, 100, 0}, {0, 1, 1}},
    };
    const AppTables& t = petAppTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pet is given its tables directly, so it works without a client or a server.
        auto pet = std::make_shared<Pet>(PetReaders{t.pet.get(), t.item.get(), t.attr.get()});
        pet->populate({{"pet_id", 5},
                       {"table_id", c.table},
                       {"color", c.color},
                       {"lev", 9},
                       {"practice_attr", {30, 30, 30}}});
        std::vector<std::shared_ptr<Pet>> pets{pet, nullptr};
        // Colour 7 and level 60 are the standard. The hero and item tables may be null here,
        // because the pet already holds its own readers.
        formatRegionArenaPets(pets, {7, 60, nullptr, nullptr});
        EXPECT_EQ(pet->getTableID(), c.table);
        EXPECT_EQ(pet->getColor(), 7);
        EXPECT_EQ(pet->getLevel(), 60);
        EXPECT_EQ(pet->getSkillLevels(), c.skills);
        for (int slot = 1; slot <= Pet::EQUIP_NUM; ++slot)
            EXPECT_EQ(pet->isEquipped(slot), c.worn[static_cast<std::size_t>(slot - 1)] == 1)
                << "slot " << slot;
        EXPECT_EQ(pet->getPractice(), (std::array<double, 3>{0, 0, 0}));
        // The first award needs 10 practice for the plain pet and 1 for the awakened one, so with
        // practice back at zero none is earned.
        EXPECT_EQ(pet->getPracticeAwardAttr(5), 0);
    }
}

}  // namespace
}  // namespace ozu::test
