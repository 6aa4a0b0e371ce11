// The hero detail window's figures after each change made in it, against the development server:
// the level, the power and the skill rows are what the store's record gives, the power is the sum
// the power is defined as, and opening the window again shows the same.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/heroes/models/hero_skills.h"
#include "app/heroes/windows/hero_main_window.h"
#include "app/model/self_player.h"
#include "app/player/player_fixture.h"
#include "app/tables/app_tables.h"
#include "app/tables/star_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu {
namespace {

// Drives one hero through a chain of changes in its detail window and, after each, compares the
// labels on screen with figures worked out afresh from the stored record. The fixture seeds the
// store and the client with the same hero, reaches the window through taps and waits, and
// recomputes the power from the battle tables without asking the window for it. The test lists its
// changes as pairs of an action and an optional expected gain, and one loop runs them all. The
// changes share the hero and build on each other, so their order is part of the test.
constexpr long long GROWTH_POTION = 40001001;

class HeroDetailFiguresTest : public test::PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        // A fatal assertion in the base only leaves the base's own SetUp, so it has to be asked
        // for here before the roster is read.
        if (HasFatalFailure()) return;
        hero = self().getHeros()->front()->getHeroID();
    }
    nlohmann::json storedHero() { return heroRecord(hero); }
    // The hero as the store and the client both hold it from here on.
    void setHero(const nlohmann::json& fields) {
        nlohmann::json record = storedHero();
        // Only the given keys are replaced; the others, such as table_id, star and color, keep
        // their stored values. The client below gets just the changed fields, while the store gets
        // the merged record whole.
        record.update(fields);
        auto st = host.server().store().prepare("UPDATE heroes SET record = ? WHERE partner_id = ?");
        st.bind(1, record.dump()).bind(2, hero);
        st.run();
        self().getHeroByID(hero)->populate(fields);
        self().getHeroByID(hero)->dropEquipList();
    }

    // The power of a hero record as it is defined: each open skill's level (with its slot's
    // offset) times the slot's skill power, the level part of the three main attributes, and the
    // colour, equipment and enchantment parts of every attribute, each by its weight; rounded down.
    double definedPower(const nlohmann::json& r) {
        // Works from the record and the tables alone, so it can judge both a stored record and the
        // client's own copy of the hero. Fields missing from the record fall back to level, star
        // and colour 1.
        const battle::battle_tables& bt = context().battleTables();
        const int id = r.value("table_id", 0);
        const int star = r.value("star", 1), lev = r.value("lev", 1), color = r.value("color", 1);
        const auto& w = battle::enums::attr_params;
        double sum = 0;
        const nlohmann::json skills = r.value("skills", nlohmann::json::array());
        for (int slot = 1; slot <= 4; ++slot) {
            // A slot the colour has not opened adds nothing, even though the record carries a
            // level for it.
            if (color < hero_skills::rowOpenColor(slot)) continue;
            // Slots count from 1 and the array from 0. The offset belongs to the power only: the
            // skill row shows the stored level without it. An array too short for an open slot
            // throws here.
            const double stored = skills.at(slot - 1).get<double>() + hero_skills::rowOffset(slot);
            sum += stored * bt.hero.skillPower(id, slot).value_or(0);
        }
        for (int a = 1; a <= 3; ++a) sum += bt.hero.getHeroMainAttr(id, a, star, lev) * w[a];
        for (int a = 1; a <= battle::enums::attr::TOTAL_ATTR_NUM; ++a)
            sum += bt.hero.getColorAttr(id, a, color).value_or(0) * w[a];
        // Null when the tables have no list for this hero and colour; the loop condition below
        // then skips equipment and enchantment altogether.
        const std::vector<int>* items = bt.hero.equipList(id, color);
        const nlohmann::json worn = r.value("equips", nlohmann::json::array());
        const nlohmann::json fumo = r.value("fumo_levels", nlohmann::json::array());
        for (std::size_t slot = 0; items && slot < items->size() && slot < 6; ++slot) {
            const int item = (*items)[slot];
            const auto& ids = bt.item.attrIds(item);
            // The worn entry only tells whether the slot is filled; which item it is comes from
            // the colour's list.
            if (slot < worn.size() && worn[slot].get<int>() > 0) {
                const auto& values = bt.item.attrValues(item);
                for (std::size_t k = 0; k < ids.size() && k < values.size(); ++k)
                    sum += values[k] * w[ids[k]];
            }
            // Enchantment is counted apart from wearing, so a slot with a level here adds its part
            // even when its piece is not worn.
            if (slot < fumo.size() && fumo[slot].get<int>() > 0) {
                const auto& values = bt.item.fumoValues(item, fumo[slot].get<int>());
                for (std::size_t k = 0; k < ids.size() && k < values.size(); ++k)
                    sum += values[k] * w[ids[k]];
            }
        }
        // Rounded once, after all parts are added: 10.6 and 10.6 give 21, where rounding each part
        // would give 20.
        return std::floor(sum);
    }

    // Null when the window is not open or is of another type; expectFigures asserts on that before
    // reading labels.
    std::shared_ptr<HeroMainWindow> main() {
        return std::dynamic_pointer_cast<HeroMainWindow>(windows().getWindow("hero_main"));
    }
    // Each step returns its own failure, so the caller's assertion reports which wait ran out. The
    // network wait comes before the last frames so that answers can still reach the labels.
    testing::AssertionResult openMain() {
        windows().openWindow("hero_main", {{"heros", {hero}}, {"current", 1}});
        if (auto r = client->waitForWindow("hero_main", 120); !r) return r;
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(10);
    }
    testing::AssertionResult closeMain() {
        if (auto r = client->tap("hero_main/close"); !r) return r;
        if (auto r = client->waitFor(!Condition::window("hero_main"), 90); !r) return r;
        return client->waitForNetwork();
    }
    // The advance and star effects close on a touch once they have played.
    testing::AssertionResult closeEffect() {
        if (auto r = client->waitForWindow("jinjie_texiao", 120); !r) return r;
        if (auto r = client->frames(150); !r) return r;
        // A touch that comes too early is simply tried again: up to ten touches, 30 frames apart,
        // after the first 150 frames.
        for (int i = 0; i < 10 && windows().isWindowOpen("jinjie_texiao"); ++i) {
            if (auto r = client->tap(engine::Vec2{640, 360}); !r) return r;
            if (auto r = client->frames(30); !r) return r;
        }
        if (windows().isWindowOpen("jinjie_texiao")) return testing::AssertionFailure() << "the effect stays";
        return client->frames(10);
    }
    std::string shown(const std::string& node) { return label("hero_main", node); }
    // Searches inside the row's own cell, since the name "lev" is also used for the hero's level
    // in the window. A missing label and a hidden one give different texts, so a row that lost its
    // label cannot pass for a closed one.
    std::string rowText(int row, const std::string& node) {
        engine::NodePtr cell =
            engine::findNodeByName(main()->require("skill_list"), "skill_row_" + std::to_string(row));
        auto l = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(cell, node));
        return !l ? "(none)" : l->isVisible() ? l->getString() : "(hidden)";
    }
    // Every figure of the window is the record's: the level, the power, each skill row open
    // exactly from its colour on with the record's level.
    void expectFigures(const nlohmann::json& record, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(main());
        EXPECT_EQ(shown("lev"), std::to_string(record.value("lev", 0)));
        // The cast drops the decimals that to_string would print for a double.
        EXPECT_EQ(shown("power"), std::to_string(static_cast<long long>(definedPower(record))));
        for (int row = 1; row <= hero_skills::ROWS; ++row) {
            const bool open = record.value("color", 0) >= hero_skills::rowOpenColor(row);
            EXPECT_EQ(rowText(row, "lev"),
                      open ? "LV. " + std::to_string(record["skills"][row - 1].get<long long>()) : "(hidden)")
                << "row " << row;
        }
    }
    // Read from the label, so it is the rounded figure the player sees; a label that does not
    // start with a number makes it throw.
    long long power() { return std::stoll(shown("power")); }

    long long hero = 0;
};

// The colour is not set by the test, so the colour 4 used further down depends on the one the
// roster's first hero starts with.
TEST_F(HeroDetailFiguresTest, EveryChangeShowsTheStoresRecordAndItsPowerAndSoDoesTheNextOpening) {
    const long long table = self().getHeroByID(hero)->getTableID();
    const battle::battle_tables& bt = context().battleTables();
    // Low enough to grow, below its colour's pieces' levels only where the table has them.
    setHero({{"lev", 20}, {"exp", 0}, {"equips", {0, 0, 0, 0, 0, 0}}, {"skills", {1, 1, 1, 1}}});
    give(GROWTH_POTION, 50);
    store("skill_point", 10);
    store("mana", 50'000'000);
    self().mana = 50'000'000;
    // Taken for the colour before the advance; the change that wears one piece uses this list and
    // therefore has to run before the hero advances.
    const std::vector<int>* pieces =
        bt.hero.equipList(static_cast<int>(table), storedHero().value("color", 0));
    ASSERT_TRUE(pieces && pieces->size() == 6);
    for (int piece : *pieces) give(piece, 1);
    give(static_cast<long long>(context().tables().hero->stoneID(static_cast<int>(table))), 500);
    ASSERT_TRUE(openMain());
    expectFigures(storedHero(), "opened");

    // The actions return void because the fatal assertions inside them need a void function.
    struct Change {
        const char* what;
        std::function<void()> make;
        // What the change adds to the power, by the terms of its sum; empty: not checked on its own.
        std::function<double(const nlohmann::json& before, const nlohmann::json& after)> adds;
    };
    // The level part of definedPower, left unrounded. The difference between two records is the
    // gain of a level or a star, as the other parts stay the same.
    auto mainParts = [&](const nlohmann::json& r) {
        double sum = 0;
        for (int a = 1; a <= 3; ++a)
            sum +=
                bt.hero.getHeroMainAttr(static_cast<int>(table), a, r.value("star", 1), r.value("lev", 1)) *
                battle::enums::attr_params[a];
        return sum;
    };
    const Change changes[] = {
        {"a level-up through its window",
         [&] {
             ASSERT_TRUE(client->tap("hero_main/lev_up_btn"));
             ASSERT_TRUE(client->waitForWindow("hero_lev_up", 120));
             ASSERT_TRUE(client->frames(10));
             ASSERT_TRUE(client->tap("hero_lev_up/ok_btn"));
             ASSERT_TRUE(client->waitFor(!Condition::window("hero_lev_up"), 90));
             ASSERT_TRUE(client->waitForNetwork());
         },
         [&](const nlohmann::json& b, const nlohmann::json& a) { return mainParts(a) - mainParts(b); }},
        {"a raised skill, the batch sent",
         [&] {
             main()->showTab(2);
             ASSERT_TRUE(client->frames(15));
             ASSERT_TRUE(client->tap("hero_main/skill_row_1/add_btn"));
             ASSERT_TRUE(client->frames(5));
             // Sends the raise right away instead of leaving it pending, so the store has it when
             // the loop reads the record.
             main()->skillTab()->sendBatch();
             ASSERT_TRUE(client->waitForNetwork());
         },
         [&](const nlohmann::json&, const nlohmann::json&) {
             // One level more is worth the skill power once, since the slot's offset cancels out:
             // (2 + offset) - (1 + offset) = 1.
             return *bt.hero.skillPower(static_cast<int>(table), 1);
         }},
        {"one piece worn",
         [&] {
             ASSERT_TRUE(client->tap("hero_main/item_1"));
             ASSERT_TRUE(client->waitForWindow("hero_equip_compose", 120));
             ASSERT_TRUE(client->waitForNetwork());
             ASSERT_TRUE(client->tap("hero_equip_compose/main_btn"));
             ASSERT_TRUE(client->waitFor(!Condition::window("hero_equip_compose"), 90));
             ASSERT_TRUE(client->waitForNetwork());
             ASSERT_TRUE(client->frames(5));
         },
         [&](const nlohmann::json&, const nlohmann::json&) {
             const int piece = pieces->front();
             double sum = 0;
             const auto& ids = bt.item.attrIds(piece);
             const auto& values = bt.item.attrValues(piece);
             for (std::size_t k = 0; k < ids.size(); ++k)
                 sum += values[k] * battle::enums::attr_params[ids[k]];
             return sum;
         }},
        {"a raised skill left unsent, then the advance, which wears the other five first",
         [&] {
             main()->showTab(2);
             ASSERT_TRUE(client->frames(15));
             ASSERT_TRUE(client->tap("hero_main/skill_row_2/add_btn"));
             ASSERT_TRUE(client->frames(5));
             // Shown at once on the hero the roster holds, which the wear's answer replaced.
             const nlohmann::json held = self().getHeroByID(hero)->toParams();
             EXPECT_EQ(held["skills"][1], 2);
             EXPECT_EQ(rowText(2, "lev"), "LV. 2");
             EXPECT_EQ(shown("power"), std::to_string(static_cast<long long>(definedPower(held))));
             ASSERT_TRUE(client->tap("hero_main/advance_btn"));
             ASSERT_TRUE(client->waitForWindow("hero_advance", 120));
             ASSERT_TRUE(client->frames(10));
             ASSERT_TRUE(client->tap("hero_advance/confirm_btn"));
             ASSERT_TRUE(client->waitForNetwork());
             ASSERT_TRUE(closeEffect());
             ASSERT_TRUE(client->waitForNetwork());
         },
         {}},
        {"half the new colour's pieces worn at once",
         [&] {
             const std::vector<int>* next = bt.hero.equipList(static_cast<int>(table), 4);
             ASSERT_TRUE(next && next->size() == 6);
             // Three of the six pieces, so confirming can wear them but the colour has to stay at
             // 4, as the end of the test checks.
             for (std::size_t k = 0; k < 3; ++k) give((*next)[k], 1);
             main()->setEquipNode();
             ASSERT_TRUE(client->tap("hero_main/advance_btn"));
             ASSERT_TRUE(client->waitForWindow("hero_advance", 120));
             ASSERT_TRUE(client->frames(10));
             ASSERT_TRUE(client->tap("hero_advance/confirm_btn"));
             ASSERT_TRUE(client->waitForNetwork());
             ASSERT_TRUE(client->frames(10));
         },
         {}},
        {"a star",
         [&] {
             ASSERT_TRUE(client->tap("hero_main/star_up_btn"));
             ASSERT_TRUE(client->waitForWindow("alert", 60));
             ASSERT_TRUE(answerAlert(true));
             ASSERT_TRUE(client->waitForNetwork());
             ASSERT_TRUE(closeEffect());
         },
         [&](const nlohmann::json& b, const nlohmann::json& a) { return mainParts(a) - mainParts(b); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const nlohmann::json before = storedHero();
        const long long was = power();
        c.make();
        // A fatal assertion in the action leaves only that lambda; without this the loop would go
        // on to the next change from a broken state.
        if (HasFatalFailure()) return;
        const nlohmann::json after = storedHero();
        // Without this an action that did nothing would pass, as the window would still match the
        // unchanged record.
        ASSERT_NE(after, before) << "the store took the change";
        expectFigures(after, "after the answer");
        if (c.adds) {
            // Both shown powers are rounded down, so their difference can be off by just under 1:
            // from 100.9 to 103.0 the gain is 2.1, but the labels show 100 and 103.
            EXPECT_NEAR(static_cast<double>(power() - was), c.adds(before, after), 1.0);
        }
    }
    const nlohmann::json last = storedHero();
    // All four began at 1. The first raise was sent by itself, the second was still pending when
    // the advance was confirmed.
    EXPECT_EQ(last["skills"], nlohmann::json({2, 2, 1, 1})) << "both raises reached the store";
    EXPECT_EQ(last.value("color", 0), 4);
    ASSERT_TRUE(closeMain());
    ASSERT_TRUE(openMain());
    expectFigures(storedHero(), "opened again");
}

}  // namespace
}  // namespace ozu
