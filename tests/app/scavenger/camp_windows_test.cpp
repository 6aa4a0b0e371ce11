// The camp's windows on the client logged in as the seeded veteran against the development
// server: the cards, a team picked and sent, the collection, the tip and the diary.
#include <gtest/gtest.h>

#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/building_type.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/helpers/shared_fixture.h"
#include "app/model/backpack.h"
#include "app/model/treasure.h"
#include "app/net/message_ids.h"
#include "app/scavenger/windows/trasher_hero_window.h"
#include "app/scavenger/windows/trasher_window.h"
#include "app/scavenger/windows/treasure_diary_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "camp_fixture.h"
#include "devserver/dev_player.h"
#include "engine/scene/director.h"

namespace ozu::test {
namespace {

class CampWindowTest : public SharedTest {
protected:
    // Tests that keep the window in a local named camp hide this method, so they reach the model
    // as this->camp().
    Treasure& camp() { return *context().models().load<Treasure>(ModelType::TREASURE); }
    std::shared_ptr<TrasherWindow> openCamp() {
        std::optional<nlohmann::json> answer;
        // The information is loaded first because the window takes the answer as its opening
        // parameters. The callback fills a local, which is read only after the network wait.
        camp().loadTreasureInfo([&](error, const nlohmann::json& a) { answer = a; });
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(answer.has_value());
        windows().openWindow("trasher", answer.value_or(nlohmann::json::object()));
        EXPECT_TRUE(client->waitForWindow("trasher"));
        EXPECT_TRUE(client->waitForNetwork());
        EXPECT_TRUE(client->frames(10));
        return std::dynamic_pointer_cast<TrasherWindow>(windows().getWindow("trasher"));
    }
    // A missing label reads "(none)", so it cannot be taken for an empty text and the failure
    // names the cause.
    std::string text(const std::string& path) { return client->labelText(path).value_or("(none)"); }
    // Read from the server's store and not from the client, to check what a send really cost. A
    // missing player gives -1, which differs from a supply of 0.
    long long storeSp() {
        auto p = dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0));
        return p ? p->get("_treasure_sp") : -1;
    }
    // Picks the veteran's heroes of the gas station in the team choice and sends them.
    void pickAndSend() {
        // Follows the player's path: card, detail window, team choice, confirm, send. The
        // assertions here leave only this helper, so a caller has to check for fatal failures
        // itself.
        ASSERT_TRUE(client->tap("trasher/card_1"));
        ASSERT_TRUE(client->waitForWindow("trasher_detail"));
        ASSERT_TRUE(client->frames(5));
        EXPECT_EQ(text("trasher_detail/team_count"), "(0/20)");
        ASSERT_TRUE(client->tap("trasher_detail/add_btn"));
        ASSERT_TRUE(client->waitForWindow("trasher_hero"));
        ASSERT_TRUE(client->frames(5));
        auto choice = std::dynamic_pointer_cast<TrasherHeroWindow>(windows().getWindow("trasher_hero"));
        ASSERT_TRUE(choice);
        // Loops over a copy, so a tap that changes the window's own list cannot upset the loop.
        for (const auto& e : std::vector<TrasherHeroWindow::Entry>(choice->entries()))
            if (e.hero) {
                ASSERT_TRUE(client->tap("trasher_hero/entry_" + std::to_string(e.tableId)));
            }
        // The confirm hands the picks back to the detail window and closes the choice; only the
        // send button after it reaches the server.
        ASSERT_TRUE(client->tap("trasher_hero/confirm_btn"));
        ASSERT_TRUE(client->frames(10));
        ASSERT_FALSE(windows().isWindowOpen("trasher_hero"));
        ASSERT_TRUE(client->tap("trasher_detail/send_btn"));
        ASSERT_TRUE(client->waitForNetwork());
        ASSERT_TRUE(client->frames(10));
    }
};

TEST_F(CampWindowTest, TheCampListsTheOpenLocationsAndRefusesToStartWithoutATeam) {
    auto camp = openCamp();
    ASSERT_TRUE(camp);
    // At level 30 the gas station and the gun shop are open; the third location needs level 65.
    ASSERT_EQ(camp->locations().size(), 2u);
    EXPECT_TRUE(client->findNode("trasher/card_1"));
    EXPECT_TRUE(client->findNode("trasher/card_2"));
    EXPECT_FALSE(client->findNode("trasher/card_3"));
    EXPECT_EQ(camp->cardState(CAMP_GAS), CampCardState::IDLE);
    EXPECT_EQ(text("trasher/ice_num"), "10/10");
    ASSERT_TRUE(client->tap("trasher/onekey_start"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(toastText(), tr("TREASURE_NO_HEROS_TIP"));
    // The toast alone would not show that nothing went out; the server's count of received
    // messages does. The same pair of checks follows for the receive button.
    EXPECT_EQ(host.server().received(mid::TREASURE_SET_PARTNER), 0);
    ASSERT_TRUE(client->tap("trasher/onekey_receive"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(toastText(), tr("NO_AWARD_TO_RECEIVE"));
    EXPECT_EQ(host.server().received(mid::TREASURE_FINISH_ONE_TEAM), 0);
}

TEST_F(CampWindowTest, TheFigureAfterASendStopsAtFiftyAndASentTeamRebuildsTheCards) {
    auto camp = openCamp();
    ASSERT_TRUE(camp);
    // Only the client's model is set, which is enough because updateIceNum() changes the label
    // without asking the server.
    self().treasureSP = 48;
    camp->updateIceNum(1);
    // The figure may stand above the 10 behind the slash: 48 + 1 shows as 49/10 and is not cut.
    EXPECT_EQ(text("trasher/ice_num"), "49/10");
    camp->updateIceNum(5);
    // Five more passes fifty whether counted from 48 or from 49, so the label has to stop at 50.
    EXPECT_EQ(text("trasher/ice_num"), "50/10");

    // The cards follow TREASURE_SET_PARTNER, which a sender raises once the model holds the record.
    ASSERT_EQ(camp->cardState(CAMP_GAS), CampCardState::IDLE);
    // A copy of the location's record, so the model keeps the idle one until the changed record is
    // put back.
    nlohmann::json record = *this->camp().team(CAMP_GAS);
    record["start_time"] = host.clock().now();
    record["need_time"] = CAMP_TRIP;
    // The record must be in the model before the event is raised: the event carries no data, so
    // the window can only take the new state from the model.
    this->camp().teams[CAMP_GAS] = record;
    context().dispatcher().dispatchEvent(Event(event::TREASURE_SET_PARTNER));
    ASSERT_TRUE(client->frames(2));
    EXPECT_EQ(camp->cardState(CAMP_GAS), CampCardState::RUNNING);
}

TEST_F(CampWindowTest, ADiaryFinishRowGrowsFiftyPointsForEachLineOfAwardsPastTheFirst) {
    auto stones = [](int n) {
        nlohmann::json items = nlohmann::json::array();
        // Each stone gets its own id, so n stones are n separate awards and not one stack.
        for (int i = 0; i < n; ++i) items.push_back({{"item_id", 40001001 + i}, {"item_num", 1}});
        return nlohmann::json{{"team_id", 1},
                              {"treasure_type", 1003},
                              {"award",
                               {{"normal_award", {{"award_type", 3}, {"items", items}, {"award_time", 10}}},
                                {"externa_crystal_award", 5}}}};
    };
    // One stone and crystals fill one line; three and crystals two; five and crystals three.
    windows().openWindow("treasure_diary", nlohmann::json::array({stones(1), stones(3), stones(5)}));
    ASSERT_TRUE(client->waitForWindow("treasure_diary"));
    ASSERT_TRUE(client->frames(5));
    auto height = [&](int row) {
        // A trip takes two rows in the diary, the second being its finish row, so the three trips
        // are read at rows 2, 4 and 6. A row that is not there gives -1.
        engine::NodePtr n = client->findNode("treasure_diary/diary_row_" + std::to_string(row));
        return n ? n->getContentSize().height : -1.0f;
    };
    // Rules out a missing or empty first row, which would make the differences below meaningless.
    ASSERT_GT(height(2), 0);
    // Two awards fit on a line. Three stones and the crystals are 4 awards on two lines, one line
    // more than the first trip and so 50 points.
    EXPECT_EQ(height(4) - height(2), 50);
    // Five stones and the crystals are 6 awards on three lines, two more than the first trip: 2 x
    // 50 = 100.
    EXPECT_EQ(height(6) - height(2), 100);
}

TEST_F(CampWindowTest, ATeamPickedAndSentRunsAndIsCollectedOnceByTheOneKeyReceive) {
    // A draw this high brings no chest, so the award stays predictable.
    host.server().setRandom(std::make_shared<FixedRandom>(std::deque<double>{0.99}));
    auto camp = openCamp();
    ASSERT_TRUE(camp);
    // A fatal assertion inside the helper returns only from the helper; this wrapper makes it end
    // the test too.
    ASSERT_NO_FATAL_FAILURE(pickAndSend());
    ASSERT_FALSE(windows().isWindowOpen("trasher_detail"));
    // A copy, because the remembered team is changed for the tip below and then put back from it.
    const std::vector<long long> team = this->camp().MemeoryTeams.at(CAMP_GAS);
    ASSERT_FALSE(team.empty());
    EXPECT_EQ(host.server().received(mid::TREASURE_SET_PARTNER), 1);
    EXPECT_TRUE(camp->hasSentMark(CAMP_GAS));
    EXPECT_EQ(camp->cardState(CAMP_GAS), CampCardState::RUNNING);
    // No hero lowers the cost, so the send takes the whole supply of 10, in the store as well as
    // on the label.
    EXPECT_EQ(storeSp(), 0);
    EXPECT_EQ(text("trasher/ice_num"), "0/10");
    // 10 hours less the second a reload or a tick takes off.
    EXPECT_EQ(text("trasher/card_1/left_time").rfind(tr("LEFT_TIME") + ":09:59:5", 0), 0u)
        << text("trasher/card_1/left_time");

    // The tip shows the team remembered for the location, not the record the server keeps.
    ASSERT_GT(team.size(), 1u);
    // Cut to one hero on the client only, while the server's record still has the whole team. A
    // count of 1 in the tip can then come only from the remembered team.
    this->camp().MemeoryTeams[CAMP_GAS] = {team.front()};
    ASSERT_TRUE(client->tap("trasher/card_1"));
    ASSERT_TRUE(client->waitForWindow("trash_tip"));
    ASSERT_TRUE(client->frames(5));
    EXPECT_EQ(text("trash_tip/hero_count"), "1");
    EXPECT_TRUE(client->findNode("trash_tip/hero_row/hero_1"));
    EXPECT_FALSE(client->findNode("trash_tip/hero_row/hero_2"));
    this->camp().MemeoryTeams[CAMP_GAS] = team;
    windows().closeWindow("trash_tip");
    ASSERT_TRUE(client->frames(5));

    // Moves the server's clock over the whole trip, so the end is reached without waiting ten
    // hours.
    host.clock().advance(CAMP_TRIP);
    // Taken before the collection to show that this trip leaves the number of drinks as it was.
    const long long drink = self().getBackpack()->getItemNumByID(CAMP_DRINK);
    // A reload at the end shows the card finished.
    camp->getItemData();
    this->camp().loadTreasureInfo([](error, const nlohmann::json&) {});
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(40));
    EXPECT_EQ(camp->cardState(CAMP_GAS), CampCardState::FINISHED);
    ASSERT_TRUE(client->tap("trasher/onekey_receive"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->waitForWindow("award"));
    EXPECT_EQ(host.server().received(mid::TREASURE_FINISH_ONE_TEAM), 1);
    // The gas station's first open kind is gold; the mana came through the economy block.
    EXPECT_EQ(self().getBackpack()->getItemNumByID(CAMP_DRINK), drink);
    // The collected card goes back to idle, so the second tap below finds nothing finished and the
    // server's count stays at 1.
    EXPECT_EQ(camp->cardState(CAMP_GAS), CampCardState::IDLE);
    windows().closeWindow("award");
    ASSERT_TRUE(client->frames(5));
    ASSERT_TRUE(client->tap("trasher/onekey_receive"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(toastText(), tr("NO_AWARD_TO_RECEIVE"));
    EXPECT_EQ(host.server().received(mid::TREASURE_FINISH_ONE_TEAM), 1);

    // The diary lists the trip.
    for (int i = 0; i < 150 && windows().isWindowOpen("toast"); ++i) ASSERT_TRUE(client->frames(1));
    ASSERT_TRUE(client->tap("trasher/diary_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->waitForWindow("treasure_diary"));
    auto diary = std::dynamic_pointer_cast<TreasureDiaryWindow>(windows().getWindow("treasure_diary"));
    ASSERT_TRUE(diary);
    // One trip makes two rows, so the entry with the awards is at index 1.
    ASSERT_EQ(diary->rows().size(), 2u);
    EXPECT_EQ(diary->rows()[1].kind, DiaryRowKind::NORMAL);
    EXPECT_EQ(diary->rows()[1].awards.front().itemId, -2);
}

TEST_F(CampWindowTest, TheTeamChoiceCapsThePicksAndLeavesNothingBehindWithoutAConfirm) {
    auto camp = openCamp();
    ASSERT_TRUE(camp);
    // Empties the remembered team, so the choice opens with nothing picked and any later pick
    // comes from this test.
    this->camp().savedMemoryTeams(CAMP_GAS, {});
    windows().openWindow("trasher_hero", {{"placeId", CAMP_GAS}, {"trasherType", 1001}});
    ASSERT_TRUE(client->waitForWindow("trasher_hero"));
    ASSERT_TRUE(client->frames(5));
    auto choice = std::dynamic_pointer_cast<TrasherHeroWindow>(windows().getWindow("trasher_hero"));
    ASSERT_TRUE(choice);
    const auto& all = context().tables().hero->getTreasureHeros(CAMP_GAS);
    ASSERT_EQ(choice->entries().size(), all.size());
    // Owned heroes come first, highest level first; the rest follow in table order.
    std::size_t owned = 0;
    while (owned < choice->entries().size() && choice->entries()[owned].hero) ++owned;
    // The taps below need both sorts: entry 0 must be an owned hero, and the entry at this index
    // the first one not owned.
    ASSERT_GE(owned, 1u);
    for (std::size_t i = owned; i < choice->entries().size(); ++i) EXPECT_FALSE(choice->entries()[i].hero);
    // A tap on a hero not owned focuses it without picking it.
    choice->tapEntry(owned);
    EXPECT_EQ(choice->focused(), choice->entries()[owned].tableId);
    EXPECT_TRUE(choice->selected().empty());
    choice->tapEntry(0);
    EXPECT_EQ(choice->selected().size(), 1u);
    // A second tap on the same hero takes the pick back.
    choice->tapEntry(0);
    EXPECT_TRUE(choice->selected().empty());
    // Picked once more, so there is something to lose when the window closes without a confirm.
    choice->tapEntry(0);
    windows().closeWindow("trasher_hero");
    ASSERT_TRUE(client->frames(5));
    // The pick lived in the window alone; only a confirm would have written it to the remembered
    // team.
    EXPECT_TRUE(this->camp().MemeoryTeams.at(CAMP_GAS).empty());
}

// A touch that ends on a card or an entry after moving 20 points along its list scrolled it: it
// opens or toggles nothing; one point less is a tap. A held card is drawn a little smaller.
TEST_F(CampWindowTest, AScrollThatEndsOnACardOrAnEntryIsNoTap) {
    auto camp = openCamp();
    ASSERT_TRUE(camp);
    engine::NodePtr card = client->findNode("trasher/card_1");
    ASSERT_TRUE(card);
    // The touch is fed in by hand because the card's scale has to be read while it is still held,
    // which a complete drag would not allow.
    auto& touches = client->session().director().getTouchDispatcher();
    const engine::Size size = card->getContentSize();
    const engine::Vec2 middle = card->convertToWorldSpace({size.width / 2, size.height / 2});
    // The same touch id, 5, runs through began, moved and ended, so the three calls make up one
    // touch.
    touches.touchBegan(5, middle);
    ASSERT_TRUE(client->frames(1));
    EXPECT_FLOAT_EQ(card->getScale(), TrasherWindow::CARD_PRESSED_SCALE);
    touches.touchMoved(5, middle + engine::Vec2{20, 0});
    // The card returns to full size as soon as the move reaches 20 points, before the touch has
    // ended.
    EXPECT_FLOAT_EQ(card->getScale(), 1);
    touches.touchEnded(5, middle + engine::Vec2{20, 0});
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(windows().isWindowOpen("trasher_detail"));
    // 19 points to the left is still a tap and opens the detail window, so the limit lies exactly
    // at 20.
    ASSERT_TRUE(client->drag("trasher/card_1", {-19, 0}));
    EXPECT_TRUE(client->waitForWindow("trasher_detail"));
    windows().closeWindow("trasher_detail");

    this->camp().savedMemoryTeams(CAMP_GAS, {});
    windows().openWindow("trasher_hero", {{"placeId", CAMP_GAS}, {"trasherType", 1001}});
    ASSERT_TRUE(client->waitForWindow("trasher_hero"));
    ASSERT_TRUE(client->frames(5));
    auto choice = std::dynamic_pointer_cast<TrasherHeroWindow>(windows().getWindow("trasher_hero"));
    // The first entry must be an owned hero. One not owned is never picked, so the empty selection
    // after the scroll would prove nothing.
    ASSERT_TRUE(choice && choice->entries().front().hero);
    const std::string entry = "trasher_hero/entry_" + std::to_string(choice->entries().front().tableId);
    // The cards were dragged sideways and the entries are dragged up or down, since only movement
    // along the list counts as scrolling.
    ASSERT_TRUE(client->drag(entry, {0, 20}));
    ASSERT_TRUE(client->frames(2));
    EXPECT_TRUE(choice->selected().empty());
    ASSERT_TRUE(client->drag(entry, {0, -19}));
    ASSERT_TRUE(client->frames(2));
    // The same entry is picked after 19 points, so it was the distance that held back the pick
    // before.
    EXPECT_EQ(choice->selected().size(), 1u);
}

// The camp's building mark is judged again when the camp closes: with the supply spent meanwhile
// an idle camp no longer calls for the player.
TEST_F(CampWindowTest, ClosingTheCampJudgesItsBuildingMarkAgain) {
    // The pointer is borrowed: the window manager owns the city window, which stays open under the
    // camp.
    auto* city = dynamic_cast<MainBuildingWindow*>(windows().getWindow("main_building_main").get());
    ASSERT_NE(city, nullptr);
    auto camp = openCamp();
    ASSERT_TRUE(camp);
    engine::NodePtr plate = client->findNode("my_map/name_bg" + std::to_string(wire(BuildingType::TRASHER)));
    ASSERT_TRUE(plate);
    // The mark is switched on first. Had it been hidden from the start, finding it hidden at the
    // end would not show that it was judged again.
    city->setRedMark(wire(BuildingType::TRASHER), true, false);
    // Spends the supply in the client's model only, while the camp is open.
    self().treasureSP = 0;
    // Closes through the window's own button, as a player does.
    ASSERT_TRUE(client->tap("trasher/close_btn"));
    ASSERT_TRUE(client->frames(10));
    ASSERT_FALSE(windows().isWindowOpen("trasher"));
    engine::NodePtr mark = plate->getChildByName("red_mark");
    // The mark's node is still there after the close and is only hidden, so its visibility can be
    // read.
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->isVisible());
}

}  // namespace
}  // namespace ozu::test
