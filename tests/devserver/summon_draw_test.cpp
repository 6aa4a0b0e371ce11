// Which pool each summon card comes from: the second pool's chance grows by `rate_step` with each
// card from the main pool, `max_num` misses make it certain, a pull of several cards holds at least
// one, `is_reset` starts every game day over; and the same clock and store draw the same cards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/net/message_ids.h"
#include "devserver/dev_clock.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

// pull() tells the pools apart by item id alone, so these two must share no item; the first test
// checks that against the shipped tables.
constexpr long long DRAW_MAIN_POOL = 200001;
constexpr long long DRAW_SECOND_POOL = 220001;

class SummonDrawTest : public testing::Test {
protected:
    // The shipped tables, with the mana summon's pool rule replaced by the case's.
    void start(const std::string& rateStep, const std::string& maxNum, const std::string& isReset) {
        // The process id and test name keep test processes that run side by side apart. A second
        // start() in one test gets the same path, which is why the directory is wiped first.
        dir_ = fs::temp_directory_path() / ("summon_draw_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tables");
        // summon.json is left out of the links because it is written below, and writing through a
        // link would change the shipped table itself.
        for (const auto& f : fs::directory_iterator(shippedTableDir()))
            if (f.path().filename() != "summon.json")
                fs::create_symlink(fs::absolute(f.path()), dir_ / "tables" / f.path().filename());
        nlohmann::json summon = nlohmann::json::parse(std::ifstream(shippedTableDir() / "summon.json"));
        const auto& keys = summon["keys"];
        // Rows are plain arrays in the order of `keys`, so a column is found by its position
        // there. A name that is not in `keys` gives keys.size(), one past the last column.
        auto col = [&](const char* name) {
            return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), name) - keys.begin());
        };
        for (auto& row : summon["rows"]) {
            // Row "1" is the kind pull() asks for as summon_type 1. The fixed zeros below leave
            // rate_step, max_num and is_reset as the values that vary between tests.
            if (row[0] != "1") continue;
            row[col("dropbox")] = std::to_string(DRAW_MAIN_POOL);
            row[col("super_dropbox")] = std::to_string(DRAW_SECOND_POOL);
            row[col("summon_special")] = "0";
            row[col("special_dropbox")] = "0";
            row[col("rate_bottom")] = "0";
            row[col("rate_step")] = rateStep;
            row[col("max_num")] = maxNum;
            row[col("is_reset")] = isReset;
        }
        // The unnamed stream closes at the end of this statement, so the table is complete on disk
        // before the server is built on it.
        std::ofstream(dir_ / "tables" / "summon.json") << summon.dump();
        clock_ = std::make_shared<dev::ManualDevClock>(1767225600);
        dev::DevServerOptions options;
        options.tables = dir_ / "tables";
        options.clock = clock_;
        options.log = [](std::string_view) {};
        server_ = std::make_unique<dev::DevServer>(std::move(options));
        // This goes straight to handle() because send() would add token_, which is still empty
        // here or, on a second start(), belongs to the server before.
        dev::DevServer::Reply r =
            server_->handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        token_ = r.body.value("token", "");
        ASSERT_FALSE(token_.empty());
        playerId_ = send(mid::LOAD_PLAYER_INFO, {}).value("player_id", 0LL);
        // Plenty of mana, so that no expected string is cut short by the price of a pull. edit()
        // needs playerId_, hence the order.
        edit([](dev::DevPlayer& p) { p.set("mana", 100000000); });
    }
    void TearDown() override {
        server_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // An empty {} arrives as a JSON null and turns into an object at the first assignment.
    nlohmann::json send(int mid, nlohmann::json params) {
        params["mid"] = mid;
        params["token"] = token_;
        return server_->handle(params).body;
    }
    void edit(const std::function<void(dev::DevPlayer&)>& change) {
        auto p = dev::DevPlayer::load(server_->store(), playerId_);
        ASSERT_TRUE(p);
        change(*p);
        p->save(server_->store());
    }
    // Goes through the whole dropbox table on every call. A row without a dropbox_id counts as
    // pool 0 and so matches neither pool used here.
    std::set<long long> poolItems(long long pool) {
        std::set<long long> out;
        const dev::DevTable& drops = server_->tables().table("dropbox");
        for (const std::string& id : drops.ids())
            if (static_cast<long long>(drops.number(id, "dropbox_id").value_or(0)) == pool)
                out.insert(static_cast<long long>(drops.number(id, "item_id").value_or(0)));
        return out;
    }
    // "m" for a card of the main pool, "s" for the second, one letter a card.
    std::string pull(long long index) {
        nlohmann::json answer = send(mid::SUMMON_HERO, {{"summon_type", 1}, {"summon_index", index}});
        // This failure does not stop the pull: a missing result reads as null, the loop has no
        // cards and the string comes back empty.
        EXPECT_TRUE(answer.contains("result")) << answer.dump();
        const std::set<long long> second = poolItems(DRAW_SECOND_POOL);
        std::string out;
        for (const auto& card : answer["result"]) {
            long long item = card.value("table_id", 0LL);
            // An owned hero comes as its fragments: the hero is what the pool held.
            if (card.value("to_stone", false))
                item = static_cast<long long>(
                    server_->tables().table("item").number(std::to_string(item), "partner_id").value_or(0));
            // Whatever is not in the second pool becomes "m", even an item of neither pool.
            out += second.count(item) ? "s" : "m";
        }
        return out;
    }
    // Index 2 gives one card a pull, so the string has n letters. The misses carry over from pull
    // to pull with the player.
    std::string onePulls(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += pull(2);
        return out;
    }

    fs::path dir_;
    std::shared_ptr<dev::ManualDevClock> clock_;
    std::unique_ptr<dev::DevServer> server_;
    std::string token_;
    long long playerId_ = 0;
};

TEST_F(SummonDrawTest, ThePoolsUsedHereHoldNoItemInCommon) {
    start("0", "0", "0");
    for (long long item : poolItems(DRAW_SECOND_POOL))
        EXPECT_FALSE(poolItems(DRAW_MAIN_POOL).count(item)) << item;
    EXPECT_FALSE(poolItems(DRAW_SECOND_POOL).empty());
}

TEST_F(SummonDrawTest, MaxNumMissesMakeTheSecondPoolCertainAndItsCardClearsThem) {
    start("0", "3", "0");
    // With no rate step the chance stays at nothing: three misses reach max_num, the fourth card
    // is certain and clears the count, and the same four repeat.
    EXPECT_EQ(onePulls(8), "mmmsmmms");
}

TEST_F(SummonDrawTest, EachMissRaisesTheChanceByRateStep) {
    // A whole chance after one miss.
    start("100000", "0", "0");
    // 100000 is the whole chance. With no miss the chance is 0 and gives "m"; one miss lifts it to
    // 100000 and gives "s", which clears the misses again.
    EXPECT_EQ(onePulls(6), "msmsms");
}

TEST_F(SummonDrawTest, APullOfSeveralHoldsOneSecondPoolCardAtLeast) {
    start("0", "0", "0");
    // Index 3 pulls ten cards. Neither the step nor max_num can bring a second pool card here,
    // since a max_num of 0 sets no limit, so the last card alone is made to keep the promise.
    EXPECT_EQ(pull(3), "mmmmmmmmms");
    EXPECT_EQ(onePulls(3), "mmm") << "single pulls have no such promise";
}

TEST_F(SummonDrawTest, ResettingKindsStartEachGameDayOver) {
    start("0", "3", "1");
    EXPECT_EQ(onePulls(2), "mm");
    clock_->advance(86400);
    // Had the two misses counted, one more would have reached three and the result would start
    // "ms". From zero it takes three new misses, then the certain card.
    EXPECT_EQ(onePulls(4), "mmms") << "yesterday's misses do not count";
}

TEST_F(SummonDrawTest, TheSameClockAndStoreDrawTheSameCards) {
    start("20000", "0", "0");
    // Two misses at a step of 20000 put the first card at 40000 of 100000, so both pools are
    // possible and equal draws say something.
    edit([](dev::DevPlayer& p) { p.set("_summon_misses", {{"1", {{"count", 2}, {"day", 0}}}}); });
    const nlohmann::json first = send(mid::SUMMON_HERO, {{"summon_type", 1}, {"summon_index", 3}})["result"];
    // A second server on a fresh store with the same clock, the same player and the same misses.
    server_.reset();
    start("20000", "0", "0");
    edit([](dev::DevPlayer& p) { p.set("_summon_misses", {{"1", {{"count", 2}, {"day", 0}}}}); });
    const nlohmann::json second = send(mid::SUMMON_HERO, {{"summon_type", 1}, {"summon_index", 3}})["result"];
    auto tables = [](const nlohmann::json& cards) {
        std::vector<long long> ids;
        for (const auto& c : cards) ids.push_back(c.value("table_id", 0LL));
        return ids;
    };
    // Without the size check two empty answers would compare as equal.
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(tables(first), tables(second));
}

}  // namespace
}  // namespace ozu::test
