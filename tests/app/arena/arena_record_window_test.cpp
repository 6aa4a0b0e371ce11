// The arena's fight records: what a cell shows, which records are listed, how opening the window
// marks the reports seen, and how a report is fetched once, kept, or found out of date.
#include <gtest/gtest.h>

#include "app/arena/windows/arena_record_window.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/core/enums/check_middle_red.h"
#include "app/core/event_names.h"
#include "app/core/subscription.h"
#include "app/storage/database.h"
#include "app/storage/report_keys.h"
#include "arena_fixture.h"

namespace ozu::test {
namespace {

class ArenaRecordTest : public ArenaFixture {
protected:
    // A replay may still be running when a test ends or fails, so its world is left before the
    // fixture takes down what it stands on.
    void TearDown() override {
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
        ArenaFixture::TearDown();
    }
    // Opens the window afresh with the given records. An earlier one is closed first, so a test
    // can call this repeatedly and get a window built from its own parameters. The type defaults
    // to the arena unless extra names another. The result is null if the window did not open.
    std::shared_ptr<ArenaRecordWindow> open(const nlohmann::json& records,
                                            nlohmann::json extra = nlohmann::json::object()) {
        windows().closeWindow("arena_record", {}, {.skipAnimation = true});
        extra["records"] = records;
        if (!extra.contains("type")) extra["type"] = wire(CampaignType::ARENA);
        windows().openWindow("arena_record", extra);
        EXPECT_TRUE(driver->waitForWindow("arena_record", 120));
        EXPECT_TRUE(driver->frames(3));
        return std::dynamic_pointer_cast<ArenaRecordWindow>(windows().getWindow("arena_record"));
    }
    // The dev player's stored records, as the screen's button fetches them.
    nlohmann::json storedRecords() {
        // The callback writes to this local by reference, so the wait below must come before the
        // return. A failed or absent answer ends as an empty list.
        std::optional<nlohmann::json> answer;
        context().backend().request(
            mid::LOAD_ARENA_FIGHT_RECORDS, nlohmann::json::object(),
            [&](error, const nlohmann::json& a, const nlohmann::json&) { answer = a; });
        EXPECT_TRUE(driver->waitForNetwork(300));
        return answer.value_or(nlohmann::json::object()).value("records", nlohmann::json::array());
    }
    // A missing label gives a text no test expects, so the comparison fails with a readable
    // message instead of a null access. An item past the end throws from at().
    std::string cellText(ArenaRecordWindow& w, std::size_t item, const char* node) {
        auto label = std::dynamic_pointer_cast<engine::Label>(
            engine::findNodeByName(w.list()->items().at(item)->getContent(), node));
        return label ? label->getString() : std::string("(no label)");
    }
    // A node that does not exist counts as hidden, so a false result does not prove that the cell
    // has the node.
    bool cellShows(ArenaRecordWindow& w, std::size_t item, const char* node) {
        engine::NodePtr n = engine::findNodeByName(w.list()->items().at(item)->getContent(), node);
        return n && n->isVisible();
    }
};

TEST_F(ArenaRecordTest, ACellShowsTheOtherSideNewestFirstAndNamelessRecordsStayOut) {
    // Numbers and texts are mixed on purpose: a time of "300" must sort above 100, and "1" must
    // count as true. The third record would sort between the two but has no names.
    const nlohmann::json records = {
        {{"id", 1},
         {"time", 100},
         {"is_attack", "1"},
         {"win", "1"},
         {"rank_diff", -3},
         {"attacker_name", "dev"},
         {"defencer_name", "Ward"},
         {"defencer_lev", 12},
         {"report_key", "a"}},
        {{"id", 2},
         {"time", "300"},
         {"is_attack", 0},
         {"win", 0},
         {"rank_diff", 5},
         {"attacker_name", "Raider"},
         {"attacker_lev", 40},
         {"defencer_name", "dev"},
         {"report_key", "b"}},
        {{"id", 3}, {"time", 200}, {"is_attack", 1}, {"win", 1}, {"rank_diff", 1}, {"report_key", "c"}},
    };
    auto w = open(records);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->list()->items().size(), 2u);
    EXPECT_EQ(w->records()[0]["id"], 2);
    // A defence: the attacker is shown, with the defence marker and the lost places.
    EXPECT_EQ(cellText(*w, 0, "name_text"), "Raider");
    EXPECT_EQ(cellText(*w, 0, "lev_text"), tr("LV") + "40");
    EXPECT_EQ(cellText(*w, 0, "rank_diff"), "5");
    EXPECT_TRUE(cellShows(*w, 0, "defence"));
    EXPECT_FALSE(cellShows(*w, 0, "attack"));
    EXPECT_TRUE(cellShows(*w, 0, "lose_flag"));
    EXPECT_FALSE(cellShows(*w, 0, "win_flag"));
    // A challenge given as texts: the defender, the attack marker, the gained places unsigned.
    EXPECT_EQ(cellText(*w, 1, "name_text"), "Ward");
    // The record holds -3. The sign is dropped, and win_flag tells the direction.
    EXPECT_EQ(cellText(*w, 1, "rank_diff"), "3");
    EXPECT_TRUE(cellShows(*w, 1, "attack"));
    EXPECT_FALSE(cellShows(*w, 1, "defence"));
    EXPECT_TRUE(cellShows(*w, 1, "win_flag"));
    EXPECT_NE(cellText(*w, 1, "time_text").find(tr("BEFORE")), std::string::npos);
    EXPECT_FALSE(cellShows(*w, 1, "peak_arena_node"));
}

TEST_F(ArenaRecordTest, OpeningMarksTheLastLoadedReportsSeenOnlyWhileTheMarkIsOn) {
    ArenaReportKeys& seen = *context().db().arenaReportKeys();
    int cancels = 0;
    // Counts just the cancel notices among the events of this name. The subscription stays for the
    // whole test, so the count is reset in each case.
    Subscription listen(context().dispatcher(), event::CHECK_MIDDLE_RED_MARK, [&](Event& e) {
        if (e.params == wire(CheckMiddleRed::ARENA_CANCEL)) ++cancels;
    });
    struct Case {
        const char* what;
        bool mark;
        std::vector<std::string> keys;
        int type;
        std::vector<std::string> stored;
        int cancels;
    } cases[] = {
        {"the mark off", false, {"a", "b"}, wire(CampaignType::ARENA), {"old"}, 0},
        {"on with no keys", true, {}, wire(CampaignType::ARENA), {"old"}, 1},
        {"on with keys", true, {"a", "b"}, wire(CampaignType::ARENA), {"a", "b"}, 1},
        {"another mode", true, {"a", "b"}, wire(CampaignType::NORMAL), {"old"}, 0},
    };
    // Both the type and the mark decide. With the mark on and no keys, the stored keys stay but
    // the mark is still cleared and the notice sent. In another mode nothing is touched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.deleteAllReportKeys(playerId);
        // Each case starts from the one key "old", so a replaced list can be told from one left
        // alone.
        seen.setArenaReportKeys(playerId, "old");
        self->arenaRedMarkEnable = c.mark;
        self->newReportKeyTable = c.keys;
        cancels = 0;
        auto w = open(nlohmann::json::array(), {{"type", c.type}});
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->list()->items().empty());
        EXPECT_EQ(seen.getAllArenaReportKeys(playerId), c.stored);
        // The mark survives only where it was on and no cancel was sent, which is the case of the
        // other mode.
        EXPECT_EQ(self->arenaRedMarkEnable, c.mark && c.cancels == 0);
        EXPECT_EQ(cancels, c.cancels);
    }
    // Another mode lists nothing, even records with names.
    auto w = open(storedRecords(), {{"type", wire(CampaignType::NORMAL)}});
    EXPECT_TRUE(w->list()->items().empty());
}

TEST_F(ArenaRecordTest, AReportIsFetchedOnceAndAReportTheServerLostIsAskedForAgain) {
    const nlohmann::json records = storedRecords();
    ASSERT_EQ(records.size(), 1u) << "the veteran's seeded fight";
    nlohmann::json list = records;
    // With a time of 1 this record sorts last, so it is item 1 and the seeded fight is item 0.
    list.push_back({{"id", 8},
                    {"time", 1},
                    {"is_attack", 1},
                    {"win", 0},
                    {"attacker_name", "dev"},
                    {"defencer_name", "Gone"},
                    {"report_key", "arena-lost-8"}});
    auto w = open(list);
    ASSERT_TRUE(w);
    // The counts below are measured from here, so requests made earlier do not matter.
    const int asked = server.server().received(mid::LOAD_ARENA_FIGHT_REPORT);
    for (int tap = 1; tap <= 2; ++tap) {
        w->tapData(0);
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_TRUE(driver->waitForWindow("battle_result", 60)) << tap;
        // Two sides are expected, with the player's heroes first. The value is copied because the
        // window is closed before the next tap.
        const nlohmann::json result = windows().getWindow("battle_result")->openParams()["result"];
        ASSERT_EQ(result.size(), 2u);
        EXPECT_EQ(result[0].size(), 5u) << "the veteran's five heroes";
        windows().closeWindow("battle_result", {}, {.skipAnimation = true});
        EXPECT_EQ(server.server().received(mid::LOAD_ARENA_FIGHT_REPORT), asked + 1)
            << "the second tap used the cache";
    }
    for (int tap = 1; tap <= 2; ++tap) {
        // The toast of the previous tap is closed, so the text read below belongs to this one.
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        w->tapReplay(1);
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_TRUE(driver->frames(2));
        EXPECT_EQ(toastText(), tr("ARENA_RECORD_OUT_OF_DATE")) << tap;
        // One fetch for the first record plus one for each tap here: asked + 2, then asked + 3. A
        // failed answer must not be cached, or the second tap would send nothing.
        EXPECT_EQ(server.server().received(mid::LOAD_ARENA_FIGHT_REPORT), asked + 1 + tap)
            << "nothing was kept";
        EXPECT_FALSE(WorldAdmin::running());
    }
    EXPECT_EQ(w->reports().count(8), 0u);

    // A record that names its mode is fetched by the mode's message.
    list[0]["mode"] = 1;
    // The new id has no report from the earlier taps, so this tap has to ask the server.
    list[0]["id"] = 9;
    // The edited list reaches the window only through its parameters, hence the second opening.
    w = open(list);
    w->tapData(0);
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(server.server().received(mid::ARENA_MODE_RECORD_DETAIL), 1);
}

TEST_F(ArenaRecordTest, OnlyAReplayThatStartsKeepsTheArenaScreensDialogAway) {
    auto screen = openScreen();
    ASSERT_TRUE(screen);
    const nlohmann::json records = storedRecords();
    // A report the replay world refuses starts nothing and is out of date.
    auto w = open(records, {{"reports", {{"1", {{{"content", "{\"model\": 5}"}}}}}}});
    ASSERT_TRUE(w);
    w->tapReplay(0);
    ASSERT_TRUE(driver->frames(2));
    EXPECT_EQ(toastText(), tr("ARENA_RECORD_OUT_OF_DATE"));
    EXPECT_FALSE(WorldAdmin::running());
    // The flag keeps the best-rank dialog away on the next return to the screen. Set by a replay
    // that never started, it would swallow the dialog of a real fight.
    EXPECT_FALSE(screen->inRecording);
    EXPECT_EQ(server.server().received(mid::LOAD_ARENA_FIGHT_REPORT), 0) << "the given report was used";

    // Without a given report the same record is fetched from the server, and the replay starts.
    w = open(records);
    w->tapReplay(0);
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->waitForScene("ArenaBattleScene", 300));
    EXPECT_TRUE(screen->inRecording);
}

}  // namespace
}  // namespace ozu::test
