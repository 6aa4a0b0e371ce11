/*
 * Checks which living pawns gain or lose attributes from the auras of hero 1006, by comparing each
 * pawn's current values with its model's base. Setup fills three aura lists from the carriers, and
 * every pawn's shift is the sum of the entries that apply to it. The tests then change sides by
 * charm or kill a carrier and compare the shifts again.
 */
#include <gtest/gtest.h>

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/support/battle_fixture.h"
#include "lib/battle/utils/utils.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
namespace attr = enums::attr;

// What the auras add to a pawn's AD, AP and armour, over its own base.
struct shift {
    double ad, ap, armour;
};

// The model keeps the base value and the pawn the current one, so the difference is the aura part
// as long as nothing else has changed the attribute.
shift auro_shift(model_admin& w, int id) {
    const pawn& p = *w.c.pawn_entity[id];
    const pawn_model& m = p.model();
    return {p.attr[attr::AD] - m.getAttr(attr::AD), p.attr[attr::AP] - m.getAttr(attr::AP),
            p.attr[attr::HUJIA] - m.getAttr(attr::HUJIA)};
}

// Setup sorts the models before it numbers them, so ids are found by table id. The result is the
// first living match, or 0 when there is none, as pawn ids start at 1.
int pawn_of(model_admin& w, int table_id) {
    for (int id : w.c.alive_pawn)
        if (w.c.pawn_entity[id]->model().getTableID() == table_id) return id;
    return 0;
}

void expect_shift(model_admin& w, int id, shift want, const char* what) {
    const shift got = auro_shift(w, id);
    EXPECT_DOUBLE_EQ(got.ad, want.ad) << what << " pawn " << id;
    EXPECT_DOUBLE_EQ(got.ap, want.ap) << what << " pawn " << id;
    EXPECT_DOUBLE_EQ(got.armour, want.armour) << what << " pawn " << id;
}

TEST(WorldAuro, SideListsAndTheSexFilterSumIntoEveryLivingPawn) {
    battle_fixture fx;
    auto w = fx.world(std::vector<model_ptr>{fx.hero_model(1006), fx.hero_model(1001)},
                      std::vector<model_ptr>{fx.monster(2001), fx.monster(2003)});
    w->setupEntities();
    const int carrier = pawn_of(*w, 1006), ally = pawn_of(*w, 1001);
    const int foe = pawn_of(*w, 2001), woman = pawn_of(*w, 2003);
    // A 0 here means a pawn was not found, and the checks below would index with it.
    ASSERT_TRUE(carrier && ally && foe && woman);
    EXPECT_EQ(w->c.auro_info_0.size(), 1u);
    EXPECT_EQ(w->c.auro_info_1.size(), 1u);
    EXPECT_EQ(w->c.auro_info_2.size(), 1u);

    expect_shift(*w, carrier, {12, 0, 0}, "own side, carrier included");
    // The ally gets no armour, so the sex filter leaves it out.
    expect_shift(*w, ally, {12, 0, 0}, "own side");
    // AP 0 - 20 stops at 0.
    expect_shift(*w, foe, {-3, 0, 0}, "other side");
    // Two lists add up here: -3 AD from the enemy carrier and 5 armour from the filter.
    expect_shift(*w, woman, {-3, 0, 5}, "other side and women");
}

TEST(WorldAuro, ACharmedPawnSumsTheListOfTheSideItNowFightsFor) {
    battle_fixture fx;
    auto w = fx.world(std::vector<model_ptr>{fx.hero_model(1006), fx.hero_model(1001)},
                      std::vector<model_ptr>{fx.monster(2003)});
    w->setupEntities();
    const int ally = pawn_of(*w, 1001), woman = pawn_of(*w, 2003);

    lib::modityCharm(*w, woman, 1);
    lib::modityCharm(*w, ally, 1);
    // Sums the auras anew for the sides the pawns now fight on.
    lib::modifyAuroAttr(*w);
    // The 5 armour stays through the charm because it depends on sex, while AD goes from -3 to 12.
    expect_shift(*w, woman, {12, 0, 5}, "charmed to side 1");
    expect_shift(*w, ally, {-3, 0, 0}, "charmed to side 2");

    lib::modityCharm(*w, woman, 0);
    lib::modityCharm(*w, ally, 0);
    lib::modifyAuroAttr(*w);
    // The shifts equal those before the charm, so nothing of the other side's list is left behind.
    expect_shift(*w, woman, {-3, 0, 5}, "charm over");
    expect_shift(*w, ally, {12, 0, 0}, "charm over");
}

TEST(WorldAuro, ACarrierDeathTakesEveryAuraOfItsTableIdsOffTheLists) {
    battle_fixture fx;
    auto w = fx.world(std::vector<model_ptr>{fx.hero_model(1006), fx.hero_model(1006), fx.hero_model(1001)},
                      std::vector<model_ptr>{fx.monster(2003)});
    w->setupEntities();
    const int ally = pawn_of(*w, 1001), woman = pawn_of(*w, 2003);
    // Each carrier's auras are entries of their own, so two carriers count twice.
    expect_shift(*w, ally, {24, 0, 0}, "two carriers");
    // Twice the single carrier's shift: 2 x -3 AD and 2 x 5 armour.
    expect_shift(*w, woman, {-6, 0, 10}, "two carriers");

    int carrier = 0;
    // Everyone except the ally and the woman is a carrier, so this ends on the last carrier in the
    // list.
    for (int id : w->c.alive_pawn)
        if (id != ally && id != woman) carrier = id;
    w->c.hp[carrier] = 0;
    lib::modifyPawnDeath(*w, carrier);
    // Removal goes by table id, so the living carrier's auras go with the dead one's.
    EXPECT_TRUE(w->c.auro_info_0.empty() && w->c.auro_info_1.empty() && w->c.auro_info_2.empty());
    // modifyAuroAttr is not called here, so the death step itself has to bring the attributes back
    // to base.
    expect_shift(*w, ally, {0, 0, 0}, "after the death");
    expect_shift(*w, woman, {0, 0, 0}, "after the death");
}

}  // namespace
