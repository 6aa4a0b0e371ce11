// Experience items fed to a hero near its level cap: the server takes, in the order listed, only
// the pieces the cap leaves room for and answers what it took, so the client's bag and hero stay
// where the store has them; a hero at its cap, and a list claiming more than the bag holds, are
// refused with the store as it was.
#include <gtest/gtest.h>

#include <vector>

#include "app/heroes/models/hero_feeding.h"
#include "app/model/dev_player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/partner_exp_table.h"
#include "devserver/dev_call.h"
#include "devserver/dev_tables.h"

namespace ozu::test::exp_need {
namespace {

// Pieces of 100 and of 500 experience.
constexpr long long SMALL = 40001001;
constexpr long long LARGE = 40001002;
constexpr long long HELD = 20;

class ExpItemsNeedTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        hero = self->getHeros()->back();
        const dev::DevTables& t = host.server().tables();
        const long long lev =
            dev::DevPlayer::load(host.server().store(), self->playerID.value_or(0))->get("lev");
        cap = static_cast<long long>(t.table("player").number(lev, "hero_lev").value_or(0));
        full = static_cast<long long>(t.table("partner_exp").number(cap, "total_exp").value_or(0));
        ASSERT_GT(
            full - static_cast<long long>(t.table("partner_exp").number(cap - 1, "total_exp").value_or(0)),
            1000)
            << "the cases stay within the cap's level";
    }
    // The hero at the cap's level, `room` experience short of all the cap allows, on both sides.
    void standShort(long long room) {
        settle();
        auto st = host.server().store().prepare(
            "UPDATE heroes SET record = json_set(record, '$.lev', ?, '$.exp', ?) WHERE player_id = ? AND "
            "partner_id = ?");
        st.bind(1, cap).bind(2, full - room).bind(3, self->playerID.value_or(0)).bind(4, hero->getHeroID());
        st.run();
        for (long long item : {SMALL, LARGE}) plant(item, HELD);
        ASSERT_TRUE(client->login("dev").is_object());
        hero = self->getHeroByID(hero->getHeroID());
        ASSERT_TRUE(hero);
        reloadBag();
    }

    HeroPtr hero;
    long long cap = 0;
    long long full = 0;
};

TEST_F(ExpItemsNeedTest, OnlyThePiecesTheCapLeavesRoomForAreTaken) {
    struct Case {
        const char* what;
        long long room;
        std::vector<ExpPlanEntry> sent;
        std::vector<ExpPlanEntry> taken;
        long long code;
    };
    const Case cases[] = {
        {"exactly the pieces needed", 250, {{SMALL, 3}}, {{SMALL, 3}}, 0},
        {"one piece more than needed", 250, {{SMALL, 4}}, {{SMALL, 3}}, 0},
        {"one point short of the cap, twenty pieces sent", 1, {{SMALL, 20}}, {{SMALL, 1}}, 0},
        {"a second kind the first one made needless", 400, {{LARGE, 1}, {SMALL, 5}}, {{LARGE, 1}}, 0},
        {"the first kind short, the second makes up the rest",
         700,
         {{LARGE, 1}, {SMALL, 5}},
         {{LARGE, 1}, {SMALL, 2}},
         0},
        {"a hero at its cap", 0, {{SMALL, 1}}, {}, dev::code::HERO_LEVEL_CAP},
        {"more pieces than the bag holds", 250, {{SMALL, HELD + 1}}, {}, dev::code::NOT_ENOUGH_ITEMS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standShort(c.room);
        nlohmann::json items = nlohmann::json::array();
        for (const ExpPlanEntry& e : c.sent) items.push_back({{"item_id", e.id}, {"item_num", e.num}});
        if (c.code != 0) {
            expectRefused(mid::USE_EXP_ITEMS, {{"items", items}, {"partner_id", hero->getHeroID()}}, c.code);
            continue;
        }
        // As the level-up window sends its plan.
        std::optional<bool> ok;
        long long sentExp = 0;
        for (const ExpPlanEntry& e : c.sent) sentExp += e.num * (e.id == SMALL ? 100 : 500);
        feedHero(*self, hero, c.sent,
                 {.undo = std::nullopt,
                  .gain = sentExp,
                  .cap = self->heroLevelCap(),
                  .levels = shippedAppTables().partnerExp.get()},
                 [&](bool b) { ok = b; });
        ASSERT_TRUE(client->pumpUntil([&] { return ok.has_value(); }));
        ASSERT_TRUE(*ok);
        long long gained = 0;
        for (long long item : {SMALL, LARGE}) {
            long long taken = 0;
            for (const ExpPlanEntry& e : c.taken)
                if (e.id == item) taken += e.num;
            gained += taken * (item == SMALL ? 100 : 500);
            EXPECT_EQ(storedItem(item), HELD - taken) << "item " << item;
            EXPECT_EQ(bag(item), storedItem(item)) << "item " << item;
        }
        EXPECT_GE(gained, c.room);
        const nlohmann::json stored = serverHero(hero->getHeroID());
        EXPECT_EQ(stored.value("exp", -1LL), full);
        EXPECT_EQ(hero->getExp(), stored.value("exp", -1LL));
        EXPECT_EQ(hero->getLevel(), stored.value("lev", -1LL));
    }
}

}  // namespace
}  // namespace ozu::test::exp_need
