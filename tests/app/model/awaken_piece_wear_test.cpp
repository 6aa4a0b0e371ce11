// The one-key wear passes over an awakening piece, in the client's check and in the server's
// handler alike: tables whose item table carries the awakening column, the second green1 piece of
// the veteran's first hero marked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/heroes/models/advance_check.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/table_source.h"
#include "dev_player_fixture.h"
#include "devserver/dev_call.h"
#include "devserver/dev_tables.h"

namespace ozu::test {
namespace {

constexpr long long WEAR_HERO_TABLE = 10001001;  // the veteran's first hero, seeded at colour 3 (green1)

std::vector<long long> wearGreenOnePieces() {
    return dev::splitNumbers(dev::DevTable::load(shippedTableDir() / "battle_partner.json")
                                 .text(std::to_string(WEAR_HERO_TABLE), "green1")
                                 .value_or(""));
}

// A copy of the shipped tables, removed when the program ends.
struct WearAwakenTables {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ozu-awaken-" + std::to_string(::getpid()));
    std::filesystem::path dir = root / "data" / "tables";
    WearAwakenTables() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(dir);
        std::filesystem::copy(shippedTableDir(), dir, std::filesystem::copy_options::recursive);
        nlohmann::json item = nlohmann::json::parse(std::ifstream(dir / "item.json"));
        item["keys"].push_back("is_awaken_item");
        const std::string awaken = std::to_string(wearGreenOnePieces().at(1));
        for (nlohmann::json& row : item["rows"]) {
            const std::string id = row[0].is_string() ? row[0].get<std::string>() : row[0].dump();
            row.push_back(id == awaken ? "1" : "0");
        }
        std::ofstream(dir / "item.json") << item.dump();
    }
    ~WearAwakenTables() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

const WearAwakenTables& wearAwakenTables() {
    static const WearAwakenTables tables;
    return tables;
}

const AppTables& wearAwakenAppTables() {
    static const AppTables tables = [] {
        AppTables t;
        buildAppTables(t, TableParser(TableSource::fromDirectories({wearAwakenTables().root})),
                       wearAwakenTables().dir);
        return t;
    }();
    return tables;
}

class AwakenPieceWearTest : public DevPlayerTest {
protected:
    AwakenPieceWearTest() : DevPlayerTest(wearAwakenTables().dir, &wearAwakenAppTables()) {}
    AdvanceNeeds wearCheck(bool& any) {
        HeroPtr h = self->getHero(hero);
        AdvanceCheck check(*h, wearAwakenAppTables(), self->getBackpack(), self->mana, self->heroLevelCap());
        AdvanceNeeds needs;
        any = check.checkOneClickEquip(needs);
        return needs;
    }
    long long hero = 0;
};

TEST_F(AwakenPieceWearTest, AnAwakeningPieceIsLeftInTheBagWhileAnOrdinaryOneIsWorn) {
    const std::vector<long long> pieces = wearGreenOnePieces();
    ASSERT_EQ(pieces.size(), 6u);
    HeroPtr first = self->getHeros()->front();
    ASSERT_EQ(first->getTableID(), WEAR_HERO_TABLE);
    ASSERT_EQ(first->getColor(), 3);
    hero = first->getHeroID();
    ASSERT_EQ(wearAwakenAppTables().item->isAwakenItem(pieces[1]), 1);
    ASSERT_EQ(wearAwakenAppTables().item->isAwakenItem(pieces[0]), 0);

    // The awakening piece alone: the check offers nothing and the server refuses, changing nothing.
    plant(pieces[1], 1);
    reloadBag();
    bool any = true;
    wearCheck(any);
    EXPECT_FALSE(any);
    expectRefused(mid::ONE_CLICK_EQUIP, {{"partner_id", hero}}, dev::code::NOT_ENOUGH_ITEMS);

    // With an ordinary piece beside it, that one is worn and the awakening piece stays held.
    plant(pieces[0], 1);
    reloadBag();
    AdvanceNeeds needs = wearCheck(any);
    ASSERT_TRUE(any);
    EXPECT_EQ(needs.canEquipIndex, std::vector<int>{1});
    const nlohmann::json answer = answerOf([&](auto cb) {
        self->oneKeyEquip({{"partner_id", hero}}, needs.canEquipIndex, cb);
    });
    ASSERT_TRUE(succeeded(error::OK, answer)) << answer.dump();
    spendAdvanceNeeds(*self, *self->getHero(hero), needs, answer);
    EXPECT_EQ(nlohmann::json(self->getHero(hero)->equips()), (nlohmann::json{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(serverHero(hero)["equips"], (nlohmann::json{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(storedItem(pieces[0]), 0);
    EXPECT_EQ(bag(pieces[0]), 0);
    EXPECT_EQ(storedItem(pieces[1]), 1);
    EXPECT_EQ(bag(pieces[1]), 1);
}

}  // namespace
}  // namespace ozu::test
