// The pet record's own rules: growth with the colour bonus and the equipment of lower colours, the
// model by star, skill slots opening by colour, practice awards, levels from experience.
#include <gtest/gtest.h>

#include "app/model/pet.h"
#include "app/tables/attr_table.h"
#include "app/tables/item_table.h"
#include "app/tables/pet_table.h"
#include "pet_tables.h"

namespace ozu::test {
namespace {

constexpr long long PET_ONE = 10010001;    // growth 2/3/4, three colours of equipment
constexpr long long PET_TWO = 10020001;    // growth 1/1/1, no equipment, awakened
constexpr long long PET_THREE = 10030001;  // pieces that take enchants

Pet recordOf(const nlohmann::json& record) {
    const AppTables& t = petAppTables();
    Pet pet(PetReaders{t.pet.get(), t.item.get(), t.attr.get()});
    pet.populate(record);
    return pet;
}

TEST(PetRecordTest, EachColourAddsColourTimesColourLessOneToEveryMainAttribute) {
    // Pet two has no equipment: level 10 x growth 1, no initial values, then the bonus alone.
    const std::vector<std::pair<int, double>> bonus = {{1, 0},  {2, 2},  {3, 6},  {4, 12}, {5, 20},
                                                       {6, 30}, {7, 42}, {8, 56}, {9, 72}, {10, 90}};
    for (const auto& [color, expected] : bonus) {
        Pet pet = recordOf({{"table_id", PET_TWO}, {"star", 1}, {"lev", 10}, {"color", color}});
        EXPECT_DOUBLE_EQ(pet.colorBonus(), expected) << "colour " << color;
        for (int type = 1; type <= 3; ++type)
            EXPECT_DOUBLE_EQ(pet.getMainAttr(type), 10 + expected) << "colour " << color << " type " << type;
    }
}

TEST(PetRecordTest, MainAttributesAddLowerColoursWholeAndTheCurrentColoursWornSlots) {
    // Colour 3, only slot 1 worn. Strength: 10 x 2 + bonus 6 + initial 10 + colours 1 and 2
    // (4 + 2 each) + the worn 20001006 (2).
    Pet pet =
        recordOf({{"table_id", PET_ONE}, {"star", 1}, {"lev", 10}, {"color", 3}, {"equips", {1, 0, 0}}});
    EXPECT_DOUBLE_EQ(pet.getJinjieEquipAttr(1), 12);
    EXPECT_DOUBLE_EQ(pet.getEquipAttr(1), 2);
    EXPECT_DOUBLE_EQ(pet.getMainAttr(1), 50);
    // Wisdom: 10 x 3 + 6 + colours 1 and 2 (2 each) + worn 2.
    EXPECT_DOUBLE_EQ(pet.getMainAttr(2), 42);
    // A slot that is not worn adds nothing of the current colour.
    Pet bare = recordOf({{"table_id", PET_ONE}, {"star", 1}, {"lev", 10}, {"color", 3}});
    EXPECT_DOUBLE_EQ(bare.getMainAttr(1), 48);
    // HP = initial 100 + 24 x strength, rounded down at the end.
    EXPECT_EQ(pet.getMaxHP(), 100 + 24 * 50);
    EXPECT_EQ(pet.getAD(), static_cast<long long>(50 * 1.7 + 5));
}

TEST(PetRecordTest, StarsOneAndTwoShowTheFirstModelAndStarFiveTheFourth) {
    const std::vector<std::pair<int, int>> models = {{1, 501}, {2, 501}, {3, 502}, {4, 503}, {5, 504}};
    for (const auto& [star, model] : models) {
        Pet pet = recordOf({{"table_id", PET_ONE}, {"star", star}});
        EXPECT_EQ(pet.getModelID(), model) << "star " << star;
    }
}

TEST(PetRecordTest, SkillSlotsOpenByColourAndTheServerFormLocksThemAgain) {
    Pet pet = recordOf({{"table_id", PET_ONE}, {"star", 1}, {"color", 3}, {"skills", {3, 4, 5, 6, 7}}});
    // Energy always, Green from colour 2; Blue (4) and Purple (7) still locked; not awakened.
    EXPECT_EQ(pet.getSkillLevels(), (std::vector<int>{3, 4, 0, 0, 0}));
    const nlohmann::json params = pet.toParams();
    EXPECT_EQ(params["skills"], nlohmann::json({3, 4, 1, 1, 1})) << "a locked slot is written as 1";

    nlohmann::json higher = params;
    higher["color"] = 4;
    EXPECT_EQ(recordOf(higher).getSkillLevels(), (std::vector<int>{3, 4, 21, 0, 0})) << "Blue opens at 4";
    EXPECT_EQ(recordOf(params).getSkillLevels(), pet.getSkillLevels()) << "the same colour locks it again";

    // The awakened form keeps its Awake level with the general offset.
    Pet awake = recordOf({{"table_id", PET_TWO}, {"color", 1}, {"skills", {1, 1, 1, 1, 2}}});
    EXPECT_EQ(awake.getSkillLevel(5), 62);
}

TEST(PetRecordTest, APetNotOwnedHasNoAwakeSlotAndNoPracticeAwards) {
    const AppTables& t = petAppTables();
    Pet pet(PetReaders{t.pet.get(), t.item.get(), t.attr.get()});
    pet.initUnCollected(PET_TWO, std::nullopt, {{"color", 4}, {"skills", {2, 2, 2, 2}}});
    EXPECT_EQ(pet.getPetID(), Pet::INVALID_ID);
    EXPECT_FALSE(pet.isCollected());
    EXPECT_EQ(pet.getSkillLevels(), (std::vector<int>{2, 2, 22, 0}));
    EXPECT_EQ(pet.getPracticeAwardAttr(5), 0);
    EXPECT_EQ(pet.getStar(), 1) << "the row's initial star";
}

TEST(PetRecordTest, PracticeAwardsFollowTheNeedsAndALaterPracticeOfTheSameTypeWins) {
    struct Case {
        std::array<double, 3> practice;
        double ad, ap;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, 0, 0},      {{10, 0, 0}, 50, 0}, {{10, 20, 0}, 50, 60},
        {{30, 20, 30}, 70, 60}, {{9, 19, 29}, 0, 0},
    };
    for (const Case& c : cases) {
        Pet pet = recordOf({{"table_id", PET_ONE}, {"practice_attr", c.practice}});
        EXPECT_EQ(pet.getPracticeAwardAttr(5), c.ad)
            << c.practice[0] << "," << c.practice[1] << "," << c.practice[2];
        EXPECT_EQ(pet.getPracticeAwardAttr(6), c.ap);
    }
    // A practice list of other than three entries builds no awards.
    Pet odd = recordOf({{"table_id", PET_TWO}, {"practice_attr", {5, 5, 5}}});
    EXPECT_EQ(odd.getPracticeAwardAttr(5), 0);
}

TEST(PetRecordTest, SkillLevelsByIdFollowTheLevelAndTheStarBonus) {
    // 7002 stands in slot 2 and its star step adds 5 once the star has passed the slot.
    Pet starThree =
        recordOf({{"table_id", PET_ONE}, {"star", 3}, {"lev", 10}, {"color", 2}, {"skills", {1, 50}}});
    EXPECT_EQ(starThree.getSkillLevelByID(7000), 10) << "the basic attack has the pet's level";
    EXPECT_EQ(starThree.getSkillLevelByID(9999), 0) << "a skill the pet lacks";
    EXPECT_EQ(starThree.getSkillLevelByID(7002), 15) << "capped at level + star bonus";
    EXPECT_EQ(starThree.getSkillLimitLevel(2), 15);
    Pet starTwo =
        recordOf({{"table_id", PET_ONE}, {"star", 2}, {"lev", 10}, {"color", 2}, {"skills", {1, 50}}});
    EXPECT_EQ(starTwo.getSkillLevelByID(7002), 10) << "no bonus before the star passes the slot";
}

TEST(PetRecordTest, ExperienceStopsAtTheCapAndLevelsNeverDrop) {
    Pet pet = recordOf({{"table_id", PET_ONE}, {"lev", 1}});
    pet.setExp(50, 20);
    EXPECT_EQ(pet.getLevel(), 1);
    EXPECT_EQ(pet.getExp(), 50);
    pet.addExp(1000000, 20);
    EXPECT_EQ(pet.getExp(), 2000) << "the cap level's total";
    EXPECT_EQ(pet.getLevel(), 20);
    pet.setExp(0, 20);
    EXPECT_EQ(pet.getLevel(), 20);
}

// The battle attributes are those of the last set-up: a level gained since shows only after the
// next one.
TEST(PetRecordTest, BattleAttributesKeepTheirSetUpUntilTheNext) {
    Pet pet = recordOf({{"table_id", PET_TWO}, {"star", 1}, {"lev", 10}, {"color", 1}});
    const double before = pet.getBattleAttr(1);
    EXPECT_DOUBLE_EQ(before, pet.getTotalAttr(1));
    pet.setLevel(0, 20, 20);
    ASSERT_GT(pet.getTotalAttr(1), before);
    EXPECT_DOUBLE_EQ(pet.getBattleAttr(1), before);
    pet.setupBattleAttrInfo();
    EXPECT_DOUBLE_EQ(pet.getBattleAttr(1), pet.getTotalAttr(1));
}

TEST(PetRecordTest, TheCircleListsAreCopies) {
    Pet pet = recordOf({{"table_id", PET_ONE}});
    std::vector<int> circle = pet.getCircle();
    circle.push_back(9);
    EXPECT_EQ(pet.getCircle(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(pet.isBorn() == false && pet.getHeroType() == HeroType::NONE);
}

// The enchant attributes count the worn slots of the current colour only: at each piece's own level
// (from its points), or at the levels set for the slots; an unworn piece is the one not yet worn.
TEST(PetRecordTest, EnchantsCountTheWornSlotsAtTheirLevelsAndTheUnwornPieceIsTheOneToWear) {
    // Slot 1 is worn with 100 points (level 1; the values add up level by level); slot 2's piece
    // takes enchants too but is not worn.
    Pet pet =
        recordOf({{"table_id", PET_THREE}, {"color", 1}, {"equips", {1, 0, 0}}, {"fumos", {100, 0, 0}}});
    EXPECT_DOUBLE_EQ(pet.getEquipFumoAttr(1), 1);
    EXPECT_DOUBLE_EQ(pet.getEquipFumoAttr(2), 0);
    pet.setFumoLevels({3, 2, 0});
    EXPECT_DOUBLE_EQ(pet.getEquipFumoAttr(1), 3) << "slot 1 at level 3";
    EXPECT_DOUBLE_EQ(pet.getEquipFumoAttr(2), 0) << "slot 2 is not worn";

    Item* second = pet.getEquipByIndex(2);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(Pet::getEquipAttrByType(1, *second), 8);
    EXPECT_DOUBLE_EQ(Pet::getEquipAttrByType(5, *second), 0);
    EXPECT_DOUBLE_EQ(Pet::getEquipFumoAttrByType(1, *pet.getEquipByIndex(1)), 1);
    EXPECT_DOUBLE_EQ(Pet::getEquipFumoAttrByType(1, *second), 0);

    EXPECT_TRUE(pet.getItemHeroHasNotEquip(20001060));
    EXPECT_FALSE(pet.getItemHeroHasNotEquip(20001058)) << "worn";
    EXPECT_FALSE(pet.getItemHeroHasNotEquip(20001004)) << "not of this colour";
    EXPECT_EQ(pet.awakeTwiceStage(), 0);
    EXPECT_FALSE(pet.isAwakeTwice());
}

}  // namespace
}  // namespace ozu::test
