// The development server's avatar, redeem-code, select-box and rating-award rules, and the small
// services the client asks for: its operation log, the practice time and an achievement check.
#include <gtest/gtest.h>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

using dev::DevServer;

// The ids lean on each other's limits: at VIP 3 both VIP frames are out of reach, at VIP 6 only
// the second one below is granted. The item frame's id serves both as a frame id in a request and
// as an item id in the bag.
constexpr long long VIP12_FRAME = 80010002;
constexpr long long VIP6_FRAME = 80010001;
constexpr long long ITEM_FRAME = 80010005;
constexpr long long BASE_AVATAR = 10001002;
constexpr long long SERVICES_ENERGY_ITEM = 40001011;
constexpr long long BOX = 50001121;

// gtest builds a new fixture object for each test, so each test has its own host and its own login
// as "dev". The helpers below read and write that player's rows directly in the store, around the
// server's rules, while send() and code() go through the server.
class PlayerServicesTest : public testing::Test {
protected:
    void SetUp() override {
        DevServer::Reply r =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}});
        // A fatal failure here keeps the test body from running, so no test goes on without a
        // login.
        ASSERT_EQ(r.status, 200);
        token = r.body.value("token", "");
        player = r.body.value("player_id", 0LL);
    }
    // Takes the parameters by value because it adds to them. It sets the token last, replacing one
    // passed in, so a request of another player must call handle() itself.
    nlohmann::json send(int mid, nlohmann::json params) {
        params["mid"] = mid;
        params["token"] = token;
        return host.server().handle(params).body;
    }
    // An answer without an error code reads as 0, so 0 means accepted in the expectations below.
    long long code(int mid, nlohmann::json params) {
        return send(mid, std::move(params)).value("error_code", 0LL);
    }
    // Reads one key of the player's stored JSON. A missing row or key gives a null value, on which
    // get<long long>() throws, so a test that takes a number needs the key to be there.
    nlohmann::json record(const std::string& key) {
        auto st = host.server().store().prepare("SELECT record FROM players WHERE player_id = ?");
        st.bind(1, player);
        return st.step() ? nlohmann::json::parse(st.text(0)).value(key, nlohmann::json()) : nlohmann::json();
    }
    // The key is joined into a JSON path, so it must be a plain name: a dot in it would address a
    // nested value. json_set adds the key if it is absent and replaces it otherwise.
    void setRecord(const std::string& key, long long value) {
        auto st = host.server().store().prepare(
            "UPDATE players SET record = json_set(record, '$.' || ?, ?) WHERE player_id = ?");
        st.bind(1, key).bind(2, value).bind(3, player);
        st.run();
    }
    // A missing row counts as 0, the same as a row whose number is 0.
    long long items(long long id) {
        auto st = host.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
        st.bind(1, player).bind(2, id);
        return st.step() ? st.integer(0) : 0;
    }
    // Sets the count and does not add to it.
    void setItems(long long id, long long num) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, player).bind(2, id).bind(3, num);
        st.run();
    }

    DevServerHost host;
    std::string token;
    long long player = 0;
};

TEST_F(PlayerServicesTest, AnAvatarOrFrameIsTakenOnlyWhenThePlayerOwnsIt) {
    // VIP 3 and an empty bag close both ways to the special frames, so the refusals below come
    // from ownership alone.
    setRecord("vip", 3);
    setItems(ITEM_FRAME, 0);
    // The accepted pair must stay first: it saves the avatar and frame that the check after each
    // later refusal expects to find unchanged.
    struct Case {
        long long avatar, frame, code;
    } cases[] = {
        {BASE_AVATAR, 10001001, 0},
        {BASE_AVATAR, VIP6_FRAME, dev::code::BAD_REQUEST},
        {BASE_AVATAR, ITEM_FRAME, dev::code::BAD_REQUEST},
        {99999999, 10001001, dev::code::BAD_REQUEST},
        // A hero's portrait needs that hero at colour 7; the dev player's heroes are below it.
        {10001006, 10001001, dev::code::BAD_REQUEST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.avatar) + "/" + std::to_string(c.frame));
        EXPECT_EQ(code(mid::SET_AVATAR_ID, {{"avatar_id", c.avatar}, {"avatar_frame_id", c.frame}}), c.code);
        EXPECT_EQ(record("avatar_id"), BASE_AVATAR) << "a refusal keeps the last saved pair";
        EXPECT_EQ(record("avatar_frame_id"), 10001001);
    }

    // VIP frames come with the VIP level, item frames with the item in the bag.
    setRecord("vip", 6);
    EXPECT_EQ(code(mid::SET_AVATAR_ID, {{"avatar_id", BASE_AVATAR}, {"avatar_frame_id", VIP6_FRAME}}), 0);
    // The VIP level now opens one frame but not the higher one.
    EXPECT_EQ(code(mid::SET_AVATAR_ID, {{"avatar_id", BASE_AVATAR}, {"avatar_frame_id", VIP12_FRAME}}),
              dev::code::BAD_REQUEST);
    setItems(ITEM_FRAME, 1);
    EXPECT_EQ(code(mid::SET_AVATAR_ID, {{"avatar_id", BASE_AVATAR}, {"avatar_frame_id", ITEM_FRAME}}), 0);
    EXPECT_EQ(record("avatar_frame_id"), ITEM_FRAME);
}

TEST_F(PlayerServicesTest, ARedeemCodeGivesItsGiftOncePerPlayer) {
    // Amounts are compared with what the player held before, so the test does not depend on the
    // starting balance.
    const long long crystal = record("crystal").get<long long>();
    const long long energyItems = items(SERVICES_ENERGY_ITEM);
    nlohmann::json answer = send(mid::REDEEM_CODE, {{"code", "WELCOME2026"}, {"platform", 0}});
    ASSERT_FALSE(answer.contains("error_code")) << answer.dump();
    ASSERT_TRUE(answer["awards"].is_array());
    EXPECT_EQ(answer["awards"].size(), 2u);
    EXPECT_EQ(record("crystal"), crystal + 100);
    EXPECT_EQ(items(SERVICES_ENERGY_ITEM), energyItems + 2);

    // The second claim is refused and the crystals stay at +100, not +200.
    EXPECT_EQ(code(mid::REDEEM_CODE, {{"code", "WELCOME2026"}, {"platform", 0}}), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(record("crystal"), crystal + 100);
    // The lower-case spelling is a bad request even though this player has already claimed the
    // code, so letter case counts in the match.
    for (const char* refused : {"", "welcome2026", "NO-SUCH-CODE"})
        EXPECT_EQ(code(mid::REDEEM_CODE, {{"code", refused}, {"platform", 0}}), dev::code::BAD_REQUEST)
            << refused;

    // Another player may still take the same code.
    DevServer::Reply other =
        host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "other"}, {"region", 1}});
    // Sent straight to the server because send() would put dev's token in place of this player's.
    nlohmann::json again = host.server()
                               .handle({{"mid", mid::REDEEM_CODE},
                                        {"token", other.body.value("token", "")},
                                        {"code", "WELCOME2026"},
                                        {"platform", 0}})
                               .body;
    EXPECT_FALSE(again.contains("error_code")) << again.dump();
}

TEST_F(PlayerServicesTest, ASelectBoxGivesTheChosenGiftForEachBoxOpened) {
    setItems(BOX, 3);
    const long long before = items(60001009);
    // One box is affordable here, so only the gift id can cause the refusal.
    EXPECT_EQ(code(mid::SELECT_BOX_ITEM_AWARD, {{"item_id", BOX}, {"gift_id", 90032011}, {"num", 1}}),
              dev::code::BAD_REQUEST)
        << "a gift of another box";
    // The gift is right this time, but 4 boxes are asked for and 3 are held. The request is
    // refused whole, not cut down to 3.
    EXPECT_EQ(code(mid::SELECT_BOX_ITEM_AWARD, {{"item_id", BOX}, {"gift_id", 90032002}, {"num", 4}}),
              dev::code::NOT_ENOUGH_ITEMS);
    EXPECT_EQ(items(BOX), 3);

    nlohmann::json answer =
        send(mid::SELECT_BOX_ITEM_AWARD, {{"item_id", BOX}, {"gift_id", 90032002}, {"num", 2}});
    ASSERT_FALSE(answer.contains("error_code")) << answer.dump();
    // Two boxes at 10 each come as one entry of 20, not as two entries of 10.
    EXPECT_EQ(answer["awards"], nlohmann::json::parse(R"([{"table_id": 60001009, "item_num": 20}])"));
    // 3 held less 2 opened leaves 1.
    EXPECT_EQ(items(BOX), 1);
    EXPECT_EQ(items(60001009), before + 20);
}

TEST_F(PlayerServicesTest, TheRatingAwardIsPaidOnceForEitherAnswer) {
    // Cleared first so that the award is open whatever the login stored.
    setRecord("is_commented", 0);
    const long long crystal = record("crystal").get<long long>();
    // An unknown answer must not use up the award: the next request is still paid.
    EXPECT_EQ(code(mid::GET_COMMENT_AWARD, {{"comment_type", 3}}), dev::code::BAD_REQUEST);
    nlohmann::json award = send(mid::GET_COMMENT_AWARD, {{"comment_type", 2}});
    ASSERT_TRUE(award["awards"].is_array()) << award.dump();
    EXPECT_EQ(record("crystal"), crystal + 50);
    EXPECT_EQ(record("is_commented"), 1);
    // Answers 2 and 1 share one flag, so having been paid for one closes the other.
    EXPECT_EQ(code(mid::GET_COMMENT_AWARD, {{"comment_type", 1}}), dev::code::ALREADY_CLAIMED);
    EXPECT_EQ(record("crystal"), crystal + 50);
}

// A new player is offered the rename window once: the answer marks it, and a later login says so.
TEST(NameWindowOffer, TheOfferIsMarkedInTheStoreAndSurvivesALogin) {
    DevServerHost host;
    auto login = [&] {
        return host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "newcomer"}, {"region", 1}}).body;
    };
    // The default of -1 matches neither 0 nor 1, so an answer that lacks the flag fails the test.
    auto flag = [&](const std::string& token) {
        return host.server()
            .handle({{"mid", mid::LOAD_PLAYER_INFO}, {"token", token}})
            .body.value("show_edit_name_flag", -1LL);
    };
    const std::string first = login().value("token", "");
    ASSERT_EQ(flag(first), 0);
    const auto answer = host.server().handle({{"mid", mid::SHOW_EDIT_NAME_WINDOW}, {"token", first}}).body;
    EXPECT_FALSE(answer.contains("error_code")) << answer.dump();
    // A second login supplies the token, so the flag is read through a new login and not the one
    // that set it.
    EXPECT_EQ(flag(login().value("token", "")), 1);
}

// No avatar of the shipped table has a price: a purchase is refused, as claimed for one the player
// owns, as not reached for one earned another way; an id of no avatar or no id is a bad request.
TEST_F(PlayerServicesTest, AnAvatarIsNeverSoldAndAPurchaseChangesNothing) {
    constexpr long long HERO_AVATAR = 10001006;  // of hero 10001001 at colour 7
    const nlohmann::json before = record("avatar_id");
    // The id is held as JSON so that one table can carry both numbers and a string.
    const struct {
        nlohmann::json id;
        long long code;
    } cases[] = {{BASE_AVATAR, dev::code::ALREADY_CLAIMED},
                 {HERO_AVATAR, dev::code::NOT_REACHED},
                 {99, dev::code::BAD_REQUEST},
                 {"x", dev::code::BAD_REQUEST}};
    for (const auto& c : cases)
        EXPECT_EQ(code(mid::BUY_AVATAR, {{"avatar_id", c.id}}), c.code) << c.id.dump();
    EXPECT_EQ(record("avatar_id"), before);
}

// No table prices a power-up beyond experience, advances and stars: one for an owned hero is
// refused as not reached, for a hero the player lacks as no such hero, and the hero stays as stored.
TEST_F(PlayerServicesTest, AHeroPowerUpIsRefusedAndChangesNothing) {
    // Takes the owned hero with the lowest id, so the choice is the same on every run.
    auto st = host.server().store().prepare(
        "SELECT partner_id, record FROM heroes WHERE player_id = ? ORDER BY partner_id");
    st.bind(1, player);
    ASSERT_TRUE(st.step());
    const long long owned = st.integer(0);
    // Kept as raw text, so the comparison at the end catches any change to the record, even in a
    // field this test does not know.
    const std::string before = st.text(1);
    const struct {
        nlohmann::json id;
        long long code;
    } cases[] = {{owned, dev::code::NOT_REACHED},
                 {owned + 1000000, dev::code::NO_SUCH_HERO},
                 {"x", dev::code::BAD_REQUEST}};
    for (const auto& c : cases)
        EXPECT_EQ(code(mid::POWERUP_HERO, {{"partner_id", c.id}}), c.code) << c.id.dump();
    auto again =
        host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
    again.bind(1, player).bind(2, owned);
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.text(0), before);
}

// Each operation the client logs is kept with its time; a log without a step id is refused.
TEST_F(PlayerServicesTest, TheOperationLogKeepsEachStepAndRefusesOneWithoutAnId) {
    // Row order stands for the order of arrival, and repeats of one id stay separate rows.
    auto logged = [&] {
        std::vector<std::pair<long long, long long>> rows;
        auto st = host.server().store().prepare(
            "SELECT operation_id, at FROM operation_logs WHERE player_id = ? ORDER BY rowid");
        st.bind(1, player);
        while (st.step()) rows.push_back({st.integer(0), st.integer(1)});
        return rows;
    };
    EXPECT_EQ(code(mid::SEND_OPERATION_LOG, {{"operation_id", 7}}), 0);
    // Moves the clock between two equal logs, so their times tell them apart.
    host.clock().advance(5);
    EXPECT_EQ(code(mid::SEND_OPERATION_LOG, {{"operation_id", 7}}), 0);
    // Zero, text that merely starts with a digit and null are all refused. The comparison below
    // expects exactly two rows, so it also shows that none of them was stored.
    for (const nlohmann::json& bad : {nlohmann::json(0), nlohmann::json("7x"), nlohmann::json()})
        EXPECT_EQ(code(mid::SEND_OPERATION_LOG, {{"operation_id", bad}}), dev::code::BAD_REQUEST)
            << bad.dump();
    const long long now = host.clock().now();
    // The first log was written before the clock moved by 5, hence now - 5. The exact match needs
    // a clock that stands still between calls to advance().
    EXPECT_EQ(logged(), (std::vector<std::pair<long long, long long>>{{7, now - 5}, {7, now}}));
}

TEST_F(PlayerServicesTest, ThePracticeTimeAndAnAchievementCheckAnswerFromTheStore) {
    EXPECT_EQ(send(mid::GET_PRACTICE_INFO, nlohmann::json::object())["last_time"], 0);
    // Written behind the server's back after a first answer of 0, so the second answer shows that
    // the time is read from the store on each request.
    setRecord("_practice_last_time", 1767000000);
    EXPECT_EQ(send(mid::GET_PRACTICE_INFO, nlohmann::json::object())["last_time"], 1767000000);

    // Nothing new is finished since the login; the check says so and carries the points.
    const nlohmann::json check = send(mid::CHECK_ACHIEVEMENT, nlohmann::json::object());
    EXPECT_FALSE(check.contains("error_code")) << check.dump();
    // With nothing new the list is present and empty, not null or left out.
    EXPECT_EQ(check["achieve_ids"], nlohmann::json::array());
    EXPECT_TRUE(check["base_info"].contains("total_points"));
}

}  // namespace
}  // namespace ozu::test
