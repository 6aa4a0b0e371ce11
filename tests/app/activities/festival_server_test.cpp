// The kite, lucky-packet and sakura models against the development server: spending checked
// against the store at its exact limits, each grab and award once, the bag equal to the store
// after every change, and refusals leaving both sides as they were.
#include <gtest/gtest.h>

#include <string>

#include "../model/dev_player_fixture.h"
#include "app/activities/models/kite.h"
#include "app/activities/models/lucky_packet.h"
#include "app/activities/models/sakura.h"
#include "app/core/event_names.h"
#include "app/model/activities.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/tables/app_tables.h"
#include "app/tables/festival_tables.h"
#include "devserver/dev_call.h"

namespace ozu::test {
namespace festival_server {

// The ids under which the festivals are opened in activity_opens. A festival that a test has not
// opened refuses its requests.
constexpr long long KITE_FESTIVAL = 1037, PACKET_FESTIVAL = 1038, SAKURA_FESTIVAL = 1034;
// In the requests a kite goes by its kind and not by its item: kind 1 spends the red item and kind
// 2 the blue one.
constexpr long long RED_KITE = 50001091, BLUE_KITE = 50001092;
constexpr long long FESTIVAL_ITEM = 50001107, WATER = 50001001, MEDICINE = 50001005;
// 60 crystals and the first purchase's 60 more.
constexpr long long FIRST_CHARGE = 80001007, REPEAT_CHARGE_DELTA = 60;

// The tests work on two paths: the client's models go through requests, while other players and
// the store are reached directly in the server. Comparing the two shows whether the client's bag
// has drifted from the store.
class FestivalServerTest : public DevPlayerTest {
protected:
    void openFestival(long long activity) {
        // Lets the client's open requests finish first, so none of them is answered under a
        // half-changed state.
        settle();
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, 1, "
            "0, 0)");
        st.bind(1, activity);
        st.run();
    }
    // Running now by its dates, as the client's calendar tells whether a festival shows.
    void openFestivalFor(long long activity, long long seconds) {
        settle();
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, 1, "
            "?, ?)");
        // The start lies 60 seconds back by the server's clock, so the festival is already running
        // when the client asks.
        st.bind(1, activity).bind(2, host.clock().now() - 60).bind(3, host.clock().now() + seconds);
        st.run();
    }
    // Tests call this again after each request and expect the counts of earlier sends, so they
    // rely on load giving back the model already made.
    Kite& kite() { return *client->models->load<Kite>(ModelType::KITE); }
    SakuraLuckyPacket& packets() { return *client->models->load<SakuraLuckyPacket>(ModelType::LUCKY_PACKET); }
    Sakura& sakura() { return *client->models->load<Sakura>(ModelType::SAKURA); }
    // A model request's answer, with its callback's code.
    nlohmann::json call(const std::function<void(FestivalModel::Callback)>& request) {
        std::optional<nlohmann::json> out;
        // A refused request still arrives with error::OK. The refusal is the error_code inside the
        // answer, which is why the tests pass the answer on to refusal().
        request([&](error e, const nlohmann::json& a) {
            EXPECT_EQ(e, error::OK);
            out = a;
        });
        EXPECT_TRUE(client->pumpUntil([&] { return out.has_value(); }));
        // Waits for requests still open after the callback, so the bag and the store can be
        // compared at once.
        settle();
        return out.value_or(nullptr);
    }
    // Fetches the server's kite state anew, so the lists and counts read afterwards are the
    // server's and not the client's own running figures.
    void loadKites() {
        std::optional<error> done;
        kite().loadKiteInfo({}, [&](error e) { done = e; });
        ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
        settle();
    }
    // Another player of the region, straight to the server.
    std::string tokenOf(const std::string& sid) {
        return host.server()
            .handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 1}})
            .body.value("token", "");
    }
    // Handles a request for another player inside the server, without a socket. The parameters are
    // a copy, so adding the id and token leaves the caller's object alone.
    nlohmann::json as(const std::string& token, int mid, nlohmann::json params = nlohmann::json::object()) {
        settle();
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params).body;
    }
    // Gives the first column of the first row, or -1 without a row, so a missing record is not
    // mistaken for a stored zero.
    long long storedOf(const std::string& sql) {
        settle();
        auto st = host.server().store().prepare(sql);
        return st.step() ? st.integer(0) : -1;
    }
    // Tests know the other players by token only, so the query goes from the session to its player
    // and reads the balance from the record.
    long long crystalsOf(const std::string& token) {
        return storedOf(
            "SELECT json_extract(record, '$.crystal') FROM players WHERE player_id = (SELECT player_id "
            "FROM sessions WHERE token = '" +
            token + "')");
    }
    // Gives 0 for an accepted request, so tests compare with 0 for success and with a code for a
    // refusal.
    long long refusal(const nlohmann::json& answer) { return answer.value("error_code", 0LL); }
};

TEST_F(FestivalServerTest, SentKitesLeaveTheBagAndTheStoreAlikeUpToTheLastOne) {
    EXPECT_EQ(refusal(call([&](auto cb) {
                  kite().sendKite({{"id", 1}, {"num", 1}}, cb);
              })),
              38300)
        << "the festival is closed";
    openFestival(KITE_FESTIVAL);
    plant(RED_KITE, 3);
    reloadBag();
    loadKites();
    // One count for each kind in order, the red kites first.
    EXPECT_EQ(kite().getCanSendNum(), nlohmann::json({3, 0, 0}));

    ASSERT_EQ(refusal(call([&](auto cb) { kite().sendKite({{"id", 1}, {"num", 2}}, cb); })), 0);
    EXPECT_EQ(bag(RED_KITE), 1);
    EXPECT_EQ(storedItem(RED_KITE), 1);

    // One short: refused, nothing moves on either side.
    EXPECT_EQ(refusal(call([&](auto cb) {
                  kite().sendKite({{"id", 1}, {"num", 2}}, cb);
              })),
              dev::code::NOT_ENOUGH_ITEMS);
    // Of three kites, two were sent and one is left. The refused send of two must change neither
    // number, nor send the one kite that was there.
    EXPECT_EQ(kite().getCanSendNum(), nlohmann::json({1, 0, 0}));
    EXPECT_EQ(kite().getHaveSend(), nlohmann::json({2, 0, 0}));
    EXPECT_EQ(bag(RED_KITE), 1);
    EXPECT_EQ(storedItem(RED_KITE), 1);

    // Exactly enough: the last kite goes and the entry with it.
    ASSERT_EQ(refusal(call([&](auto cb) { kite().sendKite({{"id", 1}, {"num", 1}}, cb); })), 0);
    // The bag drops the whole entry at zero, so the lookup gives null and not an item with a count
    // of 0.
    EXPECT_EQ(self->getBackpack()->getItemByID(RED_KITE), nullptr);
    EXPECT_EQ(storedItem(RED_KITE), 0);
    // Copied before the reload, which brings the server's counts into the model; the two are then
    // compared.
    const nlohmann::json mine = kite().getHaveSend();
    loadKites();
    EXPECT_EQ(kite().getHaveSend(), mine) << "the server counts what the client counted";
    EXPECT_EQ(kite().getSelfState()[0], Kite::GO_TO_CHARGE);
}

TEST_F(FestivalServerTest, KiteRequestsNoRuleCoversAreRefusedAndLogged) {
    openFestival(KITE_FESTIVAL);
    plant(RED_KITE, 3);
    // The kinds run from 1 to 3, so 0 and 4 are the nearest values outside. Each refusal must add
    // exactly one log line.
    for (long long kind : {0, 4}) {
        const std::size_t logged = host.logCount("kite request refused");
        expectRefused(mid::SEND_KITES, {{"id", kind}, {"num", 1}}, dev::code::BAD_REQUEST);
        EXPECT_EQ(host.logCount("kite request refused"), logged + 1) << kind;
    }
    expectRefused(mid::SEND_KITES, {{"id", 1}, {"num", 0}}, dev::code::BAD_REQUEST);
    expectRefused(mid::GRAB_KITES, {{"id", 999}}, dev::code::BAD_REQUEST);
    // An unknown kite has its own code here, the same one that a question already answered gets,
    // and not the bad-request code of the grab above.
    expectRefused(mid::ANS_KITE_QUESTION, {{"id", 999}, {"answer", 1}}, 38303);
}

// Each grab once a kite and a player, within the day's ten; the broadcasts reach the region's
// clients as events.
TEST_F(FestivalServerTest, KitesAreGrabbedOnceEachAndTheLastGrabAnnouncesTheEnd) {
    openFestival(KITE_FESTIVAL);
    settle();
    client->models->loadModel(ModelType::MESSAGE_MANAGER);
    // Broadcasts reach only sockets that have joined, so the kite must not be sent before both of
    // the client's are in the room.
    ASSERT_TRUE(client->pumpUntil([&] { return host.server().roomSockets(*self->playerID) == 2; }));
    int sends = 0, finishes = 0;
    client->dispatcher.addEventListener(event::BROCAST_SEND_KITES, [&](Event&) { ++sends; });
    client->dispatcher.addEventListener(event::BROCAST_FINISH_KITES, [&](Event&) { ++finishes; });

    plant(BLUE_KITE, 1);
    reloadBag();
    const nlohmann::json sent = call([&](auto cb) { kite().sendKite({{"id", 2}, {"num", 1}}, cb); });
    ASSERT_EQ(refusal(sent), 0) << sent.dump();
    // The broadcast comes over the socket, apart from the answer to the send, so it needs its own
    // wait.
    ASSERT_TRUE(client->pumpUntil([&] { return sends == 1; }));
    loadKites();
    ASSERT_EQ(kite().getKiteList().size(), 1u);
    const long long kiteId = kite().getKiteList()[0].value("id", 0LL);

    // The sender may not grab their own kite.
    expectRefused(mid::GRAB_KITES, {{"id", kiteId}}, 38302);
    std::vector<std::string> others;
    // Five of them fill the kite, and the sixth finds it used up.
    for (int i = 0; i < 6; ++i) others.push_back(tokenOf("kite" + std::to_string(i)));
    const long long before = crystalsOf(others[0]);
    const nlohmann::json grab = as(others[0], mid::GRAB_KITES, {{"id", kiteId}});
    ASSERT_EQ(refusal(grab), 0) << grab.dump();
    // A grab pays 20 crystals at once. The repeated grab is refused, and the unchanged balance
    // shows that it paid nothing.
    EXPECT_EQ(crystalsOf(others[0]), before + 20);
    EXPECT_EQ(refusal(as(others[0], mid::GRAB_KITES, {{"id", kiteId}})), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(crystalsOf(others[0]), before + 20);

    // The question: answered once; only the right sum pays.
    const long long sum = grab["question"].value("a", 0LL) + grab["question"].value("b", 0LL);
    // The default of -1 keeps a missing field from passing as a wrong answer. The wrong sum uses
    // up the only try, so the right sum sent next is refused and the balance stays at the 20 from
    // the grab.
    EXPECT_EQ(as(others[0], mid::ANS_KITE_QUESTION, {{"id", kiteId}, {"answer", sum + 1}}).value("right", -1),
              0);
    EXPECT_EQ(refusal(as(others[0], mid::ANS_KITE_QUESTION, {{"id", kiteId}, {"answer", sum}})), 38303);
    EXPECT_EQ(crystalsOf(others[0]), before + 20);

    // Starts at 1 because the first player has grabbed already: one and these four make the five.
    for (int i = 1; i < 5; ++i) ASSERT_EQ(refusal(as(others[i], mid::GRAB_KITES, {{"id", kiteId}})), 0) << i;
    EXPECT_EQ(refusal(as(others[5], mid::GRAB_KITES, {{"id", kiteId}})), 38301) << "five grabs a kite";
    ASSERT_TRUE(client->pumpUntil([&] { return finishes == 1; }));
    loadKites();
    // The finished kite leaves the open list and appears in the list of past ones.
    EXPECT_TRUE(kite().getKiteList().empty());
    EXPECT_EQ(kite().getLastKiteList().size(), 1u);

    // The day's tenth grab is the last.
    plant(RED_KITE, 2);
    reloadBag();
    // Puts nine grabs straight into the store, which spares the test nine more kites. The day is
    // the server's time in whole days; with another day the nine would not count towards today.
    auto set = host.server().store().prepare(
        "INSERT INTO kite_players(player_id, grab_day, grabs) SELECT player_id, ?, 9 FROM sessions WHERE "
        "token = ?");
    set.bind(1, host.clock().now() / 86400).bind(2, others[5]);
    set.run();
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(refusal(call([&](auto cb) { kite().sendKite({{"id", 1}, {"num", 1}}, cb); })), 0);
    loadKites();
    ASSERT_EQ(kite().getKiteList().size(), 2u);
    // This is the tenth grab and it passes. The next would be the eleventh, on a kite nobody has
    // touched, so its refusal comes from the day's limit and not from the five grabs a kite has.
    EXPECT_EQ(refusal(as(others[5], mid::GRAB_KITES, {{"id", kite().getKiteList()[0]["id"]}})), 0);
    EXPECT_EQ(refusal(as(others[5], mid::GRAB_KITES, {{"id", kite().getKiteList()[1]["id"]}})),
              dev::code::NO_USES_LEFT);
}

TEST_F(FestivalServerTest, TheKiteKingBallotTakesTenSentKitesAndOneVoteEach) {
    openFestival(KITE_FESTIVAL);
    plant(RED_KITE, 10);
    reloadBag();
    // Nine sent kites are refused at the sign-up and the tenth opens it, which places the limit at
    // exactly ten. A second sign-up by the same player is refused.
    ASSERT_EQ(refusal(call([&](auto cb) { kite().sendKite({{"id", 1}, {"num", 9}}, cb); })), 0);
    EXPECT_EQ(refusal(call([&](auto cb) { kite().signUpKiteKing({}, cb); })), 38304) << "one kite short";
    ASSERT_EQ(refusal(call([&](auto cb) { kite().sendKite({{"id", 1}, {"num", 1}}, cb); })), 0);
    EXPECT_EQ(refusal(call([&](auto cb) { kite().signUpKiteKing({}, cb); })), 0);
    EXPECT_EQ(refusal(call([&](auto cb) { kite().signUpKiteKing({}, cb); })), dev::code::ALREADY_CLAIMED);

    const std::string voter = tokenOf("voter");
    const std::string other = tokenOf("other");
    as(other, mid::LOAD_KITES_INFO);
    // The other player has loaded the festival but never signed up, so cannot be voted for. The
    // failed vote does not use up the voter's one vote, as the next request shows.
    EXPECT_EQ(refusal(as(voter, mid::kITE_KING_VOTE, {{"player_id", host.playerId("other", 1)}})), 38305);
    EXPECT_EQ(refusal(as(voter, mid::kITE_KING_VOTE, {{"player_id", *self->playerID}})), 0);
    EXPECT_EQ(refusal(as(voter, mid::kITE_KING_VOTE, {{"player_id", *self->playerID}})),
              dev::code::ALREADY_CLAIMED);
    // Page 9 lies far past the single candidate, yet the list still holds that entry. The one vote
    // shows that the refused votes were not counted, and the total of 10 is the nine kites and the
    // one sent later.
    const nlohmann::json list = call([&](auto cb) { kite().getElectionList({{"page", 9}}, cb); });
    ASSERT_EQ(list["list"].size(), 1u) << list.dump();
    EXPECT_EQ(list["list"][0].value("votes", 0), 1);
    EXPECT_EQ(list["list"][0].value("total_send", 0), 10);
}

TEST_F(FestivalServerTest, AChargeBringsBonusKitesAndALuckyPacketOnlyWhileTheirFestivalsRun) {
    const long long playerId = *self->playerID;
    settle();
    // Booked while both festivals are closed. It also uses up the first-purchase bonus, so the
    // same charge below counts 60 crystals and not 120.
    host.server().bookCharge(playerId, FIRST_CHARGE);
    EXPECT_EQ(storedItem(RED_KITE), 0) << "closed: nothing";

    openFestival(KITE_FESTIVAL);
    openFestival(PACKET_FESTIVAL);
    // The baseline is read after the opening, so a difference can come only from the second
    // charge.
    const long long red = storedItem(RED_KITE), blue = storedItem(BLUE_KITE);
    host.server().bookCharge(playerId, FIRST_CHARGE);
    const KiteTable& kites = *shippedAppTables().kite;
    // Checks that the shipped table still suits the test: 60 crystals must reach the first step
    // but not the second. If the table changes, the test stops here and not at a puzzling kite
    // count.
    ASSERT_LE(kites.amount(1), REPEAT_CHARGE_DELTA);
    ASSERT_GT(kites.amount(2), REPEAT_CHARGE_DELTA);
    EXPECT_EQ(storedItem(RED_KITE), red + kites.activityAmount(1));
    EXPECT_EQ(storedItem(BLUE_KITE), blue);

    std::optional<error> done;
    packets().loadPacketInfo({}, [&](error e) { done = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
    // Two charges were booked but only one packet can be sent, so the one made while the festival
    // was closed gave none.
    EXPECT_EQ(packets().getSelfState().value("can_send", -1), 1);
}

// The charge notice reaches the client on its room socket: both sides add the same bonus kites.
TEST_F(FestivalServerTest, AChargesBonusKitesLandInTheBagAsInTheStore) {
    openFestivalFor(KITE_FESTIVAL, 86400);
    auto* activities = client->models->load<ActivitiesModel>(ModelType::ACTIVITIES);
    std::optional<error> listed;
    activities->loadActivities([&](error e, const nlohmann::json&) { listed = e; });
    // The client must hold the activity list before the charge, since that list tells it whether
    // the kite festival is showing.
    ASSERT_TRUE(client->pumpUntil([&] { return listed.has_value(); }));
    ASSERT_TRUE(activities->isKiteShow());
    client->models->loadModel(ModelType::MESSAGE_MANAGER);
    ASSERT_TRUE(client->pumpUntil([&] { return host.server().roomSockets(*self->playerID) == 2; }));
    // Makes the kite model before the charge, so that it is there when the notice comes.
    kite();
    int reloads = 0;
    client->dispatcher.addEventListener(event::LOAD_KITES_INFO, [&](Event&) { ++reloads; });
    settle();
    host.server().bookCharge(*self->playerID, FIRST_CHARGE);
    // The event shows that the model has reloaded after the notice; reading the bag earlier could
    // miss the bonus.
    ASSERT_TRUE(client->pumpUntil([&] { return reloads == 1; }));
    settle();
    const KiteTable& kites = *shippedAppTables().kite;
    // The bag held no kites before, so the count must be exactly the bonus. A bonus added by both
    // the notice and the reload would show here as too many.
    EXPECT_EQ(bag(RED_KITE), kites.activityAmount(1));
    EXPECT_EQ(bag(RED_KITE), storedItem(RED_KITE));
    EXPECT_EQ(bag(BLUE_KITE), storedItem(BLUE_KITE));
    EXPECT_EQ(kite().getCanSendNum()[0], bag(RED_KITE)) << "the reload counts what the bag holds";
}

TEST_F(FestivalServerTest, LuckyPacketsSplitTheirCrystalsOnceAPlayer) {
    openFestival(PACKET_FESTIVAL);
    // Without a charge the player has no packet to send.
    EXPECT_EQ(refusal(call([&](auto cb) { packets().sendPacket({}, cb); })), dev::code::NO_USES_LEFT);
    settle();
    // Grants one packet directly in the store, so the test does not depend on the rules for
    // charges.
    auto give = host.server().store().prepare("INSERT INTO lucky_players(player_id, can_send) VALUES(?, 1)");
    give.bind(1, *self->playerID);
    give.run();
    const nlohmann::json sent = call([&](auto cb) { packets().sendPacket({}, cb); });
    ASSERT_EQ(refusal(sent), 0) << sent.dump();
    EXPECT_EQ(refusal(call([&](auto cb) { packets().sendPacket({}, cb); })), dev::code::NO_USES_LEFT)
        << "the last one went";
    const long long packetId = sent.value("id", 0LL);
    // As with kites, the sender cannot take a share of their own packet.
    expectRefused(mid::GRAB_GIFT_PACKETS, {{"id", packetId}}, 38404);

    long long paid = 0;
    for (int i = 0; i < 5; ++i) {
        const std::string t = tokenOf("packet" + std::to_string(i));
        const long long before = crystalsOf(t);
        ASSERT_EQ(refusal(as(t, mid::GRAB_GIFT_PACKETS, {{"id", packetId}})), 0);
        // Up to the fourth player the packet still has shares, so a second try is refused as
        // already claimed. After the fifth it is empty, and that refusal comes first, even for a
        // player who has just grabbed.
        EXPECT_EQ(refusal(as(t, mid::GRAB_GIFT_PACKETS, {{"id", packetId}})),
                  i < 4 ? dev::code::ALREADY_CLAIMED : 38403);
        // Single shares may differ, so only their sum is checked.
        paid += crystalsOf(t) - before;
    }
    EXPECT_EQ(paid, 100) << "the shares add up to the packet";
    EXPECT_EQ(refusal(as(tokenOf("late"), mid::GRAB_GIFT_PACKETS, {{"id", packetId}})), 38403);
    std::optional<error> done;
    packets().loadPacketInfo({}, [&](error e) { done = e; });
    ASSERT_TRUE(client->pumpUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(packets().getSakuraLuckyPacketList().empty());
    EXPECT_EQ(packets().getLastPacketList().size(), 1u);
}

TEST_F(FestivalServerTest, SakuraCookingOpeningAndFightsKeepTheBagAndTheStoreAlike) {
    EXPECT_EQ(refusal(call([&](auto cb) { sakura().composeItem({{"item_id", FESTIVAL_ITEM}}, cb); })), 38400);
    openFestival(SAKURA_FESTIVAL);
    // One water is too few although the medicine is there. After the refusal the item must not be
    // marked as made.
    plant(WATER, 1);
    plant(MEDICINE, 1);
    reloadBag();
    // One water short.
    EXPECT_EQ(refusal(call([&](auto cb) {
                  sakura().composeItem({{"item_id", FESTIVAL_ITEM}}, cb);
              })),
              dev::code::NOT_ENOUGH_ITEMS);
    EXPECT_FALSE(sakura().isItemMaked(FESTIVAL_ITEM));
    // Water is an ingredient and has no recipe, so this is a bad request and not a lack of items.
    EXPECT_EQ(refusal(call([&](auto cb) {
                  sakura().composeItem({{"item_id", WATER}}, cb);
              })),
              dev::code::BAD_REQUEST);

    plant(WATER, 2);
    reloadBag();
    ASSERT_EQ(refusal(call([&](auto cb) { sakura().composeItem({{"item_id", FESTIVAL_ITEM}}, cb); })), 0);
    // Cooking takes the ingredients and adds the dish, so all three are compared on both sides.
    for (long long item : {WATER, MEDICINE, FESTIVAL_ITEM}) EXPECT_EQ(bag(item), storedItem(item)) << item;
    EXPECT_EQ(bag(FESTIVAL_ITEM), 1);
    // Reloads the record, so the check rests on the list the server kept and not on a mark the
    // client set when cooking.
    call([&](auto cb) { sakura().loadInfo(cb); });
    EXPECT_TRUE(sakura().isItemMaked(FESTIVAL_ITEM)) << "the record's own list holds it";
    // Its reward: once, and only for an item made.
    const long long before = storedAmount("crystal");
    // Two different refusals: the first award exists but its item has not been made, while water
    // has no award at all.
    EXPECT_EQ(refusal(call([&](auto cb) {
                  sakura().getReward({{"award_id", 50001015}}, cb);
              })),
              dev::code::NOT_REACHED);
    EXPECT_EQ(refusal(call([&](auto cb) {
                  sakura().getReward({{"award_id", WATER}}, cb);
              })),
              dev::code::BAD_REQUEST);
    EXPECT_EQ(refusal(call([&](auto cb) { sakura().getReward({{"award_id", FESTIVAL_ITEM}}, cb); })), 0);
    EXPECT_EQ(refusal(call([&](auto cb) {
                  sakura().getReward({{"award_id", FESTIVAL_ITEM}}, cb);
              })),
              dev::code::ALREADY_CLAIMED);
    // The reward of 100 was asked for twice and paid once.
    EXPECT_EQ(storedAmount("crystal"), before + 100);
    EXPECT_EQ(self->crystal, before + 100) << "the answer's balance reaches the client";

    // Opening uses up the dish and gives the event that the fights below refer to. With the dish
    // gone from both sides, a second opening fails for want of the item.
    const nlohmann::json opened = call([&](auto cb) {
        sakura().openEvent({{"item_id", FESTIVAL_ITEM}}, cb);
    });
    ASSERT_EQ(refusal(opened), 0) << opened.dump();
    EXPECT_EQ(bag(FESTIVAL_ITEM), 0);
    EXPECT_EQ(storedItem(FESTIVAL_ITEM), 0);
    EXPECT_EQ(refusal(call([&](auto cb) {
                  sakura().openEvent({{"item_id", FESTIVAL_ITEM}}, cb);
              })),
              dev::code::NOT_ENOUGH_ITEMS);

    const long long eventId = opened.value("event_id", 0LL);
    const std::string team = teamText();
    // A result needs a started fight, even for an event that exists.
    EXPECT_EQ(refusal(call([&](auto cb) {
                  sakura().fightResult({{"event_id", eventId}, {"damage", 1}, {"formation", team}}, cb);
              })),
              38402)
        << "no fight started";
    const nlohmann::json started = call([&](auto cb) {
        sakura().startFight({{"event_id", eventId}, {"formation", team}}, cb);
    });
    ASSERT_EQ(refusal(started), 0) << started.dump();
    const long long hp = started.value("monster_hp", 0LL);
    ASSERT_GT(hp, 0);
    // Damage beyond what the team could do is refused. The fight stays open, since the next result
    // is accepted without another start.
    expectRefused(mid::SAKURA_FIGHT_RESULT,
                  {{"event_id", eventId}, {"damage", 2000000000}, {"formation", team}},
                  dev::code::BAD_REQUEST);
    const long long crystals = storedAmount("crystal");
    // Short of the monster's hit points: lost, and the event may be fought again.
    const nlohmann::json lost = call([&](auto cb) {
        // One point short of the monster's hit points loses and pays nothing.
        sakura().fightResult({{"event_id", eventId}, {"damage", hp - 1}, {"formation", team}}, cb);
    });
    EXPECT_EQ(lost.value("is_win", -1), 0) << lost.dump();
    EXPECT_EQ(storedAmount("crystal"), crystals);
    // The lost result ended that fight, so the event is started again before the next one is
    // reported.
    ASSERT_EQ(refusal(call([&](auto cb) {
                  sakura().startFight({{"event_id", eventId}, {"formation", team}}, cb);
              })),
              0);
    const nlohmann::json won = call([&](auto cb) {
        // Damage equal to the hit points is enough to win, which together with the loss above
        // places the limit exactly. The win pays 50 crystals.
        sakura().fightResult({{"event_id", eventId}, {"damage", hp}, {"formation", team}}, cb);
    });
    EXPECT_EQ(won.value("is_win", -1), 1) << won.dump();
    EXPECT_EQ(storedAmount("crystal"), crystals + 50);
    // A won event is closed for good: it cannot be started a second time for another payment.
    EXPECT_EQ(refusal(call([&](auto cb) {
                  sakura().startFight({{"event_id", eventId}, {"formation", team}}, cb);
              })),
              dev::code::ALREADY_CLAIMED);
}

}  // namespace festival_server
}  // namespace ozu::test
