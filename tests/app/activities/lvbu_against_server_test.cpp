// The Lvbu festival against the development server: group changes free and at their price, the
// walk, and the cards and tickets the model takes from the bag as the store does.
#include <gtest/gtest.h>

#include <optional>

#include "app/activities/models/lvbu_festival.h"
#include "app/core/enums/activities.h"
#include "app/model/dev_player_fixture.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"

namespace ozu::test {
namespace {

// Drives one LvbuFestival model against a development server whose store the tests read and edit,
// and compares the model's details, the client's player and bag, and the stored amounts. SetUp
// opens the festival in the store before the first load, so each test starts from loaded details.
// From there call and change go through the model and settle before anything is read, while
// expectRefused takes a message id and the code the server must answer.
constexpr long long FESTIVAL = static_cast<long long>(Activities::LvbuFestival);
constexpr long long CARD = 50001201, TICKET = 50001202;
// The tests set one below a price and then exactly the price, so these must equal what the server
// charges or the refusals and the zero balances fail.
constexpr long long CHANGE_PRICE = 50, WALK_PRICE = 20;

class LvbuServerTest : public DevPlayerTest {
protected:
    void SetUp() override {
        DevPlayerTest::SetUp();
        // The row must be there before load() below: a closed festival loads without details, and
        // the last check of SetUp would stop the test.
        auto open = host.server().store().prepare(
            "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) VALUES(?, 1, "
            "0, 0)");
        open.bind(1, FESTIVAL);
        open.run();
        lvbu = client->models->load<LvbuFestival>(ModelType::LVBU_FESTIVAL);
        ASSERT_TRUE(lvbu);
        // The prompt screen keeps the yes instead of running it, so a test can look at the state
        // before the player agrees.
        lvbu->setScreens({[this](const nlohmann::json& p) { selections.push_back(p); },
                          [this](const std::string& text, std::function<void()> yes) {
                              prompts.push_back(text);
                              agree = std::move(yes);
                          },
                          {}});
        load();
        ASSERT_TRUE(lvbu->details().is_object());
    }
    void load() {
        lvbu->loadInfo({}, {});
        settle();
    }
    using Op = void (LvbuFestival::*)(const nlohmann::json&, LvbuFestival::Callback);
    // The callback writes into the local out, so settle() has to finish the request before the
    // return. An out that no answer reached stays null.
    nlohmann::json call(Op op, nlohmann::json fields = nlohmann::json::object()) {
        nlohmann::json out;
        (lvbu->*op)(fields, [&](error, const nlohmann::json& a) { out = a; });
        settle();
        return out;
    }
    // The drawn group, from the selection window the change opened.
    std::vector<long long> change() {
        // Cleared first so that an empty result means this change opened no window, not that an
        // older group was read again.
        selections.clear();
        lvbu->playChangeTeam();
        settle();
        if (selections.empty()) return {};
        return selections.back()["ids"].get<std::vector<long long>>();
    }
    // Rewrites the player's stored state as a whole: it is read, parsed, edited and written back,
    // so keys the edit leaves alone survive. Requests are settled first so none is still changing
    // the row, and the row must already exist.
    void editState(const std::function<void(nlohmann::json&)>& edit) {
        settle();
        auto read = host.server().store().prepare("SELECT state FROM lvbu_players WHERE player_id = ?");
        read.bind(1, self->playerID.value_or(0));
        ASSERT_TRUE(read.step());
        nlohmann::json s = nlohmann::json::parse(read.text(0));
        edit(s);
        auto write = host.server().store().prepare("UPDATE lvbu_players SET state = ? WHERE player_id = ?");
        write.bind(1, s.dump()).bind(2, self->playerID.value_or(0));
        write.run();
    }

    LvbuFestival* lvbu = nullptr;
    std::vector<nlohmann::json> selections;
    std::vector<std::string> prompts;
    // The yes of the latest prompt; a new prompt replaces it.
    std::function<void()> agree;
};

TEST_F(LvbuServerTest, TwoChangesAreFreeAndTheNextCostsItsPriceOnceAgreed) {
    EXPECT_EQ(lvbu->details()["free_change_times"], 2);
    const std::vector<long long> first = change();
    ASSERT_EQ(first.size(), 5u);
    // A drawn group enters lastGroupIds only at a load, so this call does not reopen the first
    // group but draws again: 2 free changes, then 1, then 0.
    EXPECT_EQ(change().size(), 5u) << "the last free change";
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(lvbu->details()["free_change_times"], 0);

    setAmount("crystal", CHANGE_PRICE - 1);
    expectRefused(mid::LVBU_RANDOM_TEAM, {}, dev::code::NOT_ENOUGH_CRYSTAL);
    setAmount("crystal", CHANGE_PRICE);
    // The server charges the stored crystals, but the model picks its prompt by the client's
    // figure, so both must stand at 50 here.
    self->crystal = CHANGE_PRICE;
    EXPECT_TRUE(change().empty()) << "the paid change waits for the player's yes";
    ASSERT_EQ(prompts.size(), 1u);
    ASSERT_TRUE(agree);
    agree();
    settle();
    // change() emptied the list before the prompt, so the single entry is the window opened by the
    // agreed draw.
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(storedAmount("crystal"), 0);
    EXPECT_EQ(self->crystal, 0);

    // The drawn group is pending on the server: the next load reopens it without a request.
    load();
    const std::vector<long long> pending = lvbu->lastGroupIds();
    ASSERT_EQ(pending.size(), 5u);
    // Counted after the load, so an unchanged count proves the group came from the model's own
    // list.
    const std::size_t draws = host.server().received(mid::LVBU_RANDOM_TEAM);
    EXPECT_EQ(change(), pending);
    EXPECT_EQ(host.server().received(mid::LVBU_RANDOM_TEAM), draws);

    // A team from outside the group is refused and changes nothing; one from it settles the group.
    expectRefused(mid::LVBU_SET_TEAM, {{"partner_ids", "1|2"}}, 38721);
    // The same refusal through the model, which must leave both its team and the pending group as
    // they were.
    EXPECT_EQ(call(&LvbuFestival::setTeam, {{"partner_ids", "1|2"}}).value("error_code", 0), 38721);
    EXPECT_TRUE(lvbu->teamHeros().empty());
    EXPECT_EQ(lvbu->lastGroupIds(), pending);
    const std::string team =
        std::to_string(pending[0]) + "|" + std::to_string(pending[1]) + "|" + std::to_string(pending[2]);
    call(&LvbuFestival::setTeam, {{"partner_ids", team}});
    ASSERT_EQ(lvbu->teamHeros().size(), 3u);
    EXPECT_EQ(lvbu->teamHeros()[1]->getTableID(), pending[1]);
    EXPECT_TRUE(lvbu->lastGroupIds().empty());
    // Kept from before the load: these values were patched in from the answer, and the load
    // replaces them with the server's.
    const nlohmann::json held = lvbu->details();
    load();
    EXPECT_EQ(lvbu->details()["partner_ids"], held["partner_ids"]) << "the model agrees with the store";
    EXPECT_EQ(lvbu->details()["random_ids"], "");
    // Setting the team settled the group, so there is none left to give up.
    expectRefused(mid::LVBU_GIVE_UP_TEAM, {}, 38720);
}

TEST_F(LvbuServerTest, TheWalkEndsAtTheLastStepAndMoreWalksCostTheirPrice) {
    // No team is set yet, and the walk needs one; a team of a single hero is enough below.
    expectRefused(mid::LVBU_GO_FORWARD, {}, 38722);
    const std::vector<long long> group = change();
    ASSERT_FALSE(group.empty());
    call(&LvbuFestival::setTeam, {{"partner_ids", std::to_string(group[0])}});
    // The walk starts at 5, so five steps leave 4, 3, 2, 1 and 0.
    for (long long walk = 4; walk >= 0; --walk) {
        const nlohmann::json a = call(&LvbuFestival::goForward);
        ASSERT_FALSE(a.contains("error_code")) << a.dump();
        EXPECT_EQ(lvbu->details()["walk"], walk);
    }
    EXPECT_EQ(lvbu->details()["campaign_id"], 2) << "five steps finish a campaign";
    EXPECT_EQ(call(&LvbuFestival::goForward).value("error_code", 0), 38723) << "one step past the last";
    EXPECT_EQ(lvbu->details()["walk"], 0);

    setAmount("crystal", WALK_PRICE - 1);
    expectRefused(mid::LVBU_BUY_WALK, {}, dev::code::NOT_ENOUGH_CRYSTAL);
    setAmount("crystal", WALK_PRICE);
    call(&LvbuFestival::buyWalk);
    // One purchase brings the walk from 0 back to 5 for 20 crystals.
    EXPECT_EQ(lvbu->details()["walk"], 5);
    EXPECT_EQ(storedAmount("crystal"), 0);
    EXPECT_EQ(self->crystal, 0);
}

TEST_F(LvbuServerTest, MatchTicketsAndBrokenCardsLeaveTheBagAsTheyLeaveTheStore) {
    const std::vector<long long> group = change();
    ASSERT_FALSE(group.empty());
    call(&LvbuFestival::setTeam,
         {{"partner_ids", std::to_string(group[0]) + "|" + std::to_string(group[1])}});
    plant(TICKET, 1);
    // Brings the client's bag level with the store at 1. No reload follows the battle, so the
    // bag's drop to 0 is the model's own doing.
    reloadBag();
    ASSERT_EQ(bag(TICKET), 1);

    const nlohmann::json match = call(&LvbuFestival::battle);
    ASSERT_FALSE(match.contains("error_code")) << match.dump();
    EXPECT_EQ(storedItem(TICKET), 0);
    EXPECT_EQ(bag(TICKET), 0) << "the last ticket";
    EXPECT_EQ(call(&LvbuFestival::battle).value("error_code", 0), dev::code::NOT_ENOUGH_ITEMS)
        << "and one more";
    EXPECT_EQ(bag(TICKET), 0);

    const nlohmann::json records = call(&LvbuFestival::getRecordList);
    // One record after two battle calls: the refused one left none.
    ASSERT_EQ(records["records"].size(), 1u);
    EXPECT_EQ(lvbu->records(), records);
    const long long id = records["records"][0]["id"];
    EXPECT_TRUE(call(&LvbuFestival::getBattleReport, {{"id", id}})["battle_report"].is_object());
    // Compared as a difference, so lines logged earlier do not matter.
    const std::size_t logged = host.logCount("no Lvbu match record");
    expectRefused(mid::LV_GET_BATTLE_REPORT, {{"id", id + 1}}, dev::code::BAD_REQUEST);
    EXPECT_EQ(host.logCount("no Lvbu match record"), logged + 1);

    // A broken card mends with one broken-card item, taken from the bag and the store alike.
    editState([&](nlohmann::json& s) { s["broken"] = std::to_string(group[1]); });
    expectRefused(mid::LVBU_REPAIR, {{"table_id", group[1]}}, dev::code::NOT_ENOUGH_ITEMS);
    plant(CARD, 1);
    reloadBag();
    // A card is in the bag now, so this refusal is about the hero not being broken. It must not
    // use the card up, since the next repair needs it.
    expectRefused(mid::LVBU_REPAIR, {{"table_id", group[0]}}, 38724);
    EXPECT_FALSE(call(&LvbuFestival::repair, {{"table_id", group[1]}}).contains("error_code"));
    EXPECT_EQ(storedItem(CARD), 0);
    EXPECT_EQ(bag(CARD), 0);

    // Coins buy tickets at their price, one coin short refused.
    setAmount("lvbu_coin", 49);
    expectRefused(mid::LVBU_EXCHANGE_ITEMS, {{"item_id", TICKET}, {"num", 1}}, dev::code::NOT_ENOUGH_ITEMS);
    setAmount("lvbu_coin", 50);
    const nlohmann::json bought = call(&LvbuFestival::exchangeItems, {{"item_id", TICKET}, {"num", 1}});
    // The extra braces make an array holding one object, the shape of an award list.
    EXPECT_EQ(bought["awards"], nlohmann::json({{{"table_id", TICKET}, {"item_num", 1}}}));
    EXPECT_EQ(storedItem(TICKET), 1);
    EXPECT_EQ(storedAmount("lvbu_coin"), 0);
    EXPECT_EQ(self->lvbuCoin, 0);
    // The coins are at 0, yet the answer is BAD_REQUEST and not NOT_ENOUGH_ITEMS: an item the
    // festival does not sell is told apart from a price that cannot be paid.
    expectRefused(mid::LVBU_EXCHANGE_ITEMS, {{"item_id", 40001001}, {"num", 1}}, dev::code::BAD_REQUEST);
}

// SetUp has already loaded an open festival, so this covers one that closes while the client still
// holds its details.
TEST_F(LvbuServerTest, AClosedFestivalRefusesEveryRequest) {
    auto close = host.server().store().prepare("UPDATE activity_opens SET is_open = 0 WHERE activity_id = ?");
    close.bind(1, FESTIVAL);
    close.run();
    // The loop variable may share its name with the namespace, because a name before :: is looked
    // up only among namespaces, types and templates.
    for (int mid : {mid::LVBU_RANDOM_TEAM, mid::LVBU_GO_FORWARD, mid::LVBU_BUY_WALK, mid::LVBU_BATTLE})
        expectRefused(mid, {}, dev::code::ACTIVITY_CLOSED);
    load();
    EXPECT_TRUE(lvbu->details().is_null()) << "a closed record carries no details";
    // Without details the model neither opens a group nor prompts.
    lvbu->playChangeTeam();
    settle();
    EXPECT_TRUE(selections.empty());
    EXPECT_TRUE(prompts.empty());
}

}  // namespace
}  // namespace ozu::test
