// The player card model: the id rule, held pages by owner, robot cards, the card stack, comment
// paging; and two players, each a models-only client of one development server, loading cards
// and editing their own, the model equal to the store after each change.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/person_display.h"
#include "app/tables/person_display_words_table.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/io/file_utils.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Region 3 turns 25001 into 3 * 100000 + 25001 = 325001. The cases pin both ends of the range:
// 25001 and 99999 get the region, while 25000 and 100000 do not. An id such as 125000, already
// above the range, is not given a second region, and a null id gives no id at all.
TEST(PlayerCardIds, OwnRegionIdsGetTheRegionAndOthersGoUnchanged) {
    struct Case {
        nlohmann::json id;
        std::optional<long long> sent;
    };
    const Case cases[] = {
        {25001, 325001},  {99999, 399999}, {25000, 25000},          {100000, 100000},
        {125000, 125000}, {24999, 24999},  {nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PersonDisplay::formPlayerId(c.id, 3), c.sent) << c.id.dump();
}

// Both ends are included: comments(1, 20) gives twenty comments, the last with the content "c20".
// A start above the end gives an empty array.
nlohmann::json comments(int from, int to, const char* prefix = "c") {
    nlohmann::json list = nlohmann::json::array();
    for (int i = from; i <= to; ++i)
        list.push_back({{"comment_id", i}, {"content", prefix + std::to_string(i)}});
    return list;
}

// Keeps the list's order, so the paging tests check the order of the comments and not only which
// ones are there.
std::vector<long long> commentIds(const nlohmann::json& list) {
    std::vector<long long> ids;
    for (const nlohmann::json& c : list) ids.push_back(c["comment_id"].get<long long>());
    return ids;
}

// The model against a server that answers what each test sets, the viewer of region 3.
class PersonDisplayModelTest : public testing::Test {
protected:
    void SetUp() override {
        // Reads page at the time of each request, so a test can change it between two loads. When
        // page names no player, the answer takes the id that was asked for, or ME when the request
        // carried none, as it does for the own card.
        fake.on(mid::GET_PLAYER_CARD_INFO, [this](const FakeGameServer::Request& r) {
            const long long to = r.payload.value("to_player_id", 0LL);
            nlohmann::json answer = page;
            if (!answer.contains("player_info")) answer["player_info"] = {{"player_id", to ? to : ME}};
            return FakeGameServer::json(answer);
        });
        fake.on(mid::GET_COMMENT_LIST,
                [this](const FakeGameServer::Request&) { return FakeGameServer::json(commentPage); });
        fake.on(mid::GET_PRAISE_LIST, [](const FakeGameServer::Request&) {
            return FakeGameServer::json(
                {{"praise_list", {{{"player_id", 1}}, {{"player_id", 2}}}}, {"total_num", 2}});
        });
        // The answer is the same whatever is uploaded. A card that later shows "x" has therefore
        // taken its MD5 and path from the answer and not from the file.
        fake.on(mid::UPLOAD_SPACE_AVATAR, [](const FakeGameServer::Request&) {
            return FakeGameServer::json(
                {{"avatar_file_path", "card_pictures/x.png"}, {"avatar_md5_code", "x"}});
        });
        services = std::make_unique<ClientServices>(fake.url("/api"));
        // The model is loaded before the event is dispatched, so that it is there to take the id
        // and region. The assertion stops a test whose viewer was not set, since the ids sent
        // depend on region 3.
        SelfPlayer* self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        services->dispatcher.dispatchEvent(Event(
            event::PLAYER_INFO, {{"player_id", ME}, {"player_name", "我"}, {"lev", 30}, {"region", 3}}));
        ASSERT_EQ(self->playerID.value_or(0), ME);
    }
    // Repeated calls reach the same model, which is how a card loaded in one step is still held in
    // the next.
    PersonDisplay& card() { return *services->models->load<PersonDisplay>(ModelType::PERSON_DISPLAY); }
    bool settle() {
        return services->pumpUntil([&] { return services->backend->liveRequests() == 0; });
    }
    // The load's callback: whether it ran, and with what answer.
    struct Called {
        bool ran = false;
        nlohmann::json answer;
    };
    // The callback writes into a local, so the load waits for the request to end before it
    // returns. ran stays false both when no callback came and when it came with an error; answer
    // stays null unless the callback brought one.
    Called load(const nlohmann::json& params, bool isClear) {
        Called c;
        card().getPlayerInfo(params, isClear, [&](error err, const nlohmann::json& a) {
            c.ran = err == error::OK;
            c.answer = a;
        });
        EXPECT_TRUE(settle());
        return c;
    }
    // Counts since the start of the test, not since the last call, so the expected numbers in a
    // test add up from step to step.
    std::size_t sent(int mid) const { return fake.requestsFor(mid).size(); }

    // The viewer's id already carries its region: 3 and 25001.
    static constexpr long long ME = 325001;
    // Declared before services and so destroyed after it: the server outlives the client that
    // talks to it.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    nlohmann::json page = nlohmann::json::object();
    nlohmann::json commentPage = nlohmann::json::object();
};

TEST_F(PersonDisplayModelTest, AHeldPageAnswersWithoutARequestOnlyForItsOwner) {
    // The first load asks for 30001, which lies in the range that gets the region, so 330001 is
    // what the server sees.
    ASSERT_TRUE(load({{"to_player_id", 30001}, {"sub_type", 2}}, true).ran);
    ASSERT_EQ(sent(mid::GET_PLAYER_CARD_INFO), 1u);
    // The region joined the id sent.
    EXPECT_EQ(fake.requestsFor(mid::GET_PLAYER_CARD_INFO)[0].payload["to_player_id"], 330001);

    // Same owner, same sub_type and no clearing: the callback still runs, but with a null answer,
    // and the request count stays at 1. Callers have to read the card from the model and not from
    // the callback's argument.
    const Called again = load({{"to_player_id", 30001}, {"sub_type", 2}}, false);
    EXPECT_TRUE(again.ran);
    EXPECT_TRUE(again.answer.is_null());
    EXPECT_EQ(sent(mid::GET_PLAYER_CARD_INFO), 1u);

    // Another owner's page of the same kind is asked for.
    EXPECT_TRUE(load({{"to_player_id", 30002}, {"sub_type", 2}}, false).ran);
    EXPECT_EQ(sent(mid::GET_PLAYER_CARD_INFO), 2u);
    // The own card sends no id at all.
    EXPECT_TRUE(load(nlohmann::json::object(), true).ran);
    // Index 2 is the third request of this test, after those for 30001 and 30002.
    EXPECT_FALSE(fake.requestsFor(mid::GET_PLAYER_CARD_INFO)[2].payload.contains("to_player_id"));
    // The request had no id, so the fake server filled in ME, and the model takes its player from
    // that answer.
    EXPECT_EQ(card().getPlayerID(), ME);
}

TEST_F(PersonDisplayModelTest, ARefusedLoadStoresNothingAndCallsNothingBack) {
    page = {{"player_info", {{"player_id", 330001}, {"player_name", "阿福"}}}, {"intro", "嗨"}};
    ASSERT_TRUE(load({{"to_player_id", 30001}}, true).ran);
    // The fake still adds a player_info with the id 330002 to this refusal. A model that stored
    // the answer despite its error code would show that id, so the checks below would catch it.
    page = {{"error_code", 38501}, {"error_msg", ""}};
    EXPECT_FALSE(load({{"to_player_id", 30002}}, false).ran);
    EXPECT_EQ(card().getPlayerName(), "阿福");
    EXPECT_EQ(card().getIntroduce(), "嗨");
    EXPECT_EQ(card().getPlayerID(), 330001);
}

TEST_F(PersonDisplayModelTest, ARobotCardSendsNothingAndDrawsOnlyRandomRows) {
    // A robot's card is built from the parameters alone. The id shown is the 100012 of player_info
    // and not the 12 of to_player_id.
    const Called c = load({{"to_player_id", 12},
                           {"sub_type", 1},
                           {"isRobot", true},
                           {"player_info", {{"player_id", 100012}, {"player_name", "路人"}}}},
                          true);
    EXPECT_TRUE(c.ran);
    // Counts requests of every kind, so neither the card nor anything loaded for the viewer has
    // reached the server.
    EXPECT_EQ(fake.requests().size(), 0u);
    EXPECT_TRUE(card().checkIsRobot());
    EXPECT_EQ(card().getPlayerID(), 100012);
    EXPECT_EQ(card().getPlayerName(), "路人");
    EXPECT_EQ(card().getBasicInfo()["isRobot"], true);

    // The random rows of the shipped table and their bounds.
    const std::map<std::string, std::pair<long long, long long>> random = {
        {"1001", {5, 15}}, {"1002", {1, 3}}, {"1003", {25, 35}}};
    std::set<std::string> drawn;
    // One draw proves little, so fifty are checked: each has from one to three rows, only rows
    // with random bounds, and values within them, both ends included.
    for (int i = 0; i < 50; ++i) {
        const nlohmann::json types = card().getShowTypes();
        ASSERT_GE(types.size(), 1u);
        ASSERT_LE(types.size(), random.size());
        std::string key;
        for (const auto& [id, value] : types.items()) {
            ASSERT_TRUE(random.count(id)) << id;
            EXPECT_GE(value.get<long long>(), random.at(id).first);
            EXPECT_LE(value.get<long long>(), random.at(id).second);
            // Joins the rows and values of one draw into a text such as "1001=7;1002=2;", so that
            // two draws are equal only when all their rows are.
            key += id + "=" + value.dump() + ";";
        }
        drawn.insert(key);
    }
    EXPECT_GT(drawn.size(), 1u) << "a fresh draw on every call";
}

TEST_F(PersonDisplayModelTest, TheCardStackAllowsTwoOpeningsAndTheWindowsClosePopsOne) {
    PersonDisplay& m = card();
    // The answers at depths 0, 1 and 2: with two cards open a third is refused.
    const bool expected[] = {true, true, false};
    for (int depth = 0; depth < 3; ++depth) {
        EXPECT_EQ(m.getTouchCount(), depth);
        EXPECT_EQ(m.checkCanTouch(), expected[depth]) << depth;
        // Counts an opening without asking checkCanTouch, so the loop ends at depth 3, one more
        // than is allowed. Callers have to check first.
        m.updateTouchCount(true);
    }
    // From 3 the closes lead to 2 and then to 1, where opening is allowed again. The third close
    // reaches 0 and the fourth must leave it there.
    m.onCardClosed();
    EXPECT_EQ(m.getTouchCount(), 2);
    m.onCardClosed();
    EXPECT_TRUE(m.checkCanTouch());
    m.onCardClosed();
    m.onCardClosed();
    EXPECT_EQ(m.getTouchCount(), 0) << "never below none";
}

TEST_F(PersonDisplayModelTest, CommentPagesPutTheBestFirstAndAFullPageSendsNothing) {
    // Without any comments there is still one page, so a pager never shows zero pages.
    ASSERT_EQ(card().singlePageMsgNum(), 10);
    EXPECT_EQ(card().getMaxCommentPage(), 1);
    // Two best and twenty ordinary comments make 22, which at ten a page gives three pages: 10, 10
    // and 2.
    page = {{"best_comments", comments(901, 902, "best")},
            {"comment_list", comments(1, 20)},
            {"comment_num", 22}};
    ASSERT_TRUE(load({{"to_player_id", 30001}, {"sub_type", 4}}, true).ran);
    PersonDisplay& m = card();
    const nlohmann::json first = m.getCommentInfos(1);
    // The best comments take up places on the first page, so only eight ordinary ones fit and page
    // 2 starts at 9, not at 11.
    EXPECT_EQ(commentIds(first), (std::vector<long long>{901, 902, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(first[0]["isBest"], true);
    EXPECT_EQ(commentIds(m.getCommentInfos(2)),
              (std::vector<long long>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    // Pages count from 1; page 0 gives an empty list and not an error.
    EXPECT_TRUE(m.getCommentInfos(0).empty());
    EXPECT_EQ(m.getMaxCommentPage(), 3);

    bool called = false;
    // Page 2 is held in full, so the callback runs inside the call itself. That is why called is
    // checked below without pumping.
    m.getCommentList({{"playerID", 330001}, {"pageNum", 2}},
                     [&](error err, const nlohmann::json& a) { called = err == error::OK && a.is_null(); });
    EXPECT_TRUE(called);
    EXPECT_EQ(sent(mid::GET_COMMENT_LIST), 0u);

    // Page 3 is short: asked for from the ordinary comments held.
    commentPage = {{"comment_list", comments(21, 22)}};
    // Page 3 holds only 19 and 20 so far. The request starts at 20, the number of ordinary
    // comments held; counting the two best ones as well would give 22 and skip 21 and 22.
    m.getCommentList({{"playerID", 330001}, {"pageNum", 3}});
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent(mid::GET_COMMENT_LIST), 1u);
    const nlohmann::json asked = fake.requestsFor(mid::GET_COMMENT_LIST)[0].payload;
    EXPECT_EQ(asked["start"], 20);
    // Despite its name, offset carries the number of comments wanted, one page of ten.
    EXPECT_EQ(asked["offset"], 10);
    EXPECT_EQ(asked["comment_num"], 22);
    // The new comments are joined to those held, so the page shows 19 and 20 from the first load
    // and 21 and 22 from this one.
    EXPECT_EQ(commentIds(m.getCommentInfos(3)), (std::vector<long long>{19, 20, 21, 22}));
}

TEST_F(PersonDisplayModelTest, ACompletePraiseListAndAnUnchangedPictureSendNothing) {
    int calls = 0;
    // The answer brings two entries and a total of 2, so the list is complete after one request.
    card().getPraiseList(true, [&](error, const nlohmann::json&) { ++calls; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(card().getPraiseInfos().size(), 2u);
    // With false the held list is kept. It is complete, so nothing is sent and the callback does
    // not run either: calls stays at 1. A held card page behaves differently and does call back.
    card().getPraiseList(false, [&](error, const nlohmann::json&) { ++calls; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::GET_PRAISE_LIST), 1u);
    EXPECT_EQ(calls, 1);

    const auto file =
        std::filesystem::temp_directory_path() / ("ozu-card-" + std::to_string(::getpid()) + ".png");
    // The stream is a temporary that closes at the end of the statement, so the MD5 below is taken
    // over the complete file.
    std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\nbody";
    const std::string md5 = engine::FileUtils::getInstance().md5(file.string());
    // The card now claims the very MD5 of the local file, so uploading that file would change
    // nothing and is skipped without a callback.
    page = {{"avatar_md5_code", md5}, {"avatar_file_path", "card_pictures/old.png"}};
    ASSERT_TRUE(load(nlohmann::json::object(), true).ran);
    const nlohmann::json upload{
        {"form_name", "avatar"}, {"file_path", file.string()}, {"file_name", "a.png"}};
    card().uploadAvatar(upload, [&](error, const nlohmann::json&) { ++calls; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::UPLOAD_SPACE_AVATAR), 0u);
    // A missing field sends nothing either; another picture goes with its MD5.
    card().uploadAvatar({{"form_name", "avatar"}, {"file_path", file.string()}});
    // Appending changes the file's MD5, so it no longer matches the card's and the same upload
    // parameters now lead to a request.
    std::ofstream(file, std::ios::binary | std::ios::app) << "more";
    card().uploadAvatar(upload, [&](error, const nlohmann::json&) { ++calls; });
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent(mid::UPLOAD_SPACE_AVATAR), 1u);
    EXPECT_EQ(fake.requestsFor(mid::UPLOAD_SPACE_AVATAR)[0].part("md5_code")->content,
              engine::FileUtils::getInstance().md5(file.string()));
    // One call from the first praise load and one from the upload that was sent. The skipped
    // praise load and the skipped upload added none.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(card().getAvatarMd5Code(), "x");
    EXPECT_EQ(card().getBasicInfo()["avatar_file_path"], "card_pictures/x.png");
    std::filesystem::remove(file);
}

// A player of one development server: the models of its client.
struct Viewer {
    // The self player is loaded before the login, so that it is there when the player's data
    // arrives. An account without an id leaves id at 0, which SetUp refuses. EXPECT is used
    // because gtest's ASSERT macros return from the function and cannot be used in a constructor.
    Viewer(DevServerHost& host, const char* sid) : services(host.url()) {
        services.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        id = services.login(sid).value("player_id", 0LL);
        EXPECT_TRUE(settle());
    }
    PersonDisplay& card() { return *services.models->load<PersonDisplay>(ModelType::PERSON_DISPLAY); }
    bool settle() {
        return services.pumpUntil([&] { return services.backend->liveRequests() == 0; });
    }
    // Loads a card as the openers do; true when the callback ran.
    bool load(nlohmann::json params, bool isClear = true) {
        bool called = false;
        card().getPlayerInfo(params, isClear,
                             [&](error err, const nlohmann::json&) { called = err == error::OK; });
        EXPECT_TRUE(settle());
        return called;
    }
    ClientServices services;
    long long id = 0;
};

class PlayerCardServerTest : public testing::Test {
protected:
    // Each account first goes through the token request, straight on the server, and only then
    // does its client log in. Both players are in region 1.
    void SetUp() override {
        for (const char* sid : {"dev", "dev2"})
            ASSERT_EQ(
                host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 1}}).status,
                200);
        dev = std::make_unique<Viewer>(host, "dev");
        dev2 = std::make_unique<Viewer>(host, "dev2");
        ASSERT_NE(dev->id, 0);
        ASSERT_NE(dev2->id, 0);
    }
    // A column of the store's record of a player.
    nlohmann::json storedPlayer(long long id) {
        // Stays null when the store has no such player.
        nlohmann::json out;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare("SELECT record FROM players WHERE player_id = ?");
            st.bind(1, id);
            if (st.step()) out = nlohmann::json::parse(st.text(0));
        });
        return out;
    }

    // The store's card row of a player: intro, show_case, show_types, hide_types, avatar_md5.
    nlohmann::json storedCard(long long id) {
        // The three list columns are stored as JSON text and parsed here, so that tests can
        // compare them with arrays. The introduction and the MD5 are plain text.
        nlohmann::json out = nlohmann::json::object();
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(
                "SELECT intro, show_case, show_types, hide_types, avatar_md5 FROM player_cards WHERE "
                "player_id = ?");
            st.bind(1, id);
            // Leaves only the lambda: a player without a card row gives an empty object.
            if (!st.step()) return;
            out = {{"intro", st.text(0)},
                   {"show_case", nlohmann::json::parse(st.text(1))},
                   {"show_types", nlohmann::json::parse(st.text(2))},
                   {"hide_types", nlohmann::json::parse(st.text(3))},
                   {"avatar_md5", st.text(4)}};
        });
        return out;
    }
    // The statement has to take the player's id as its one parameter and give the number in its
    // first column.
    long long storedCount(const char* sql, long long id) {
        long long n = 0;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(sql);
            st.bind(1, id);
            if (st.step()) n = st.integer(0);
        });
        return n;
    }
    // A player's heroes, one of each kind: partner id by table id.
    std::map<long long, long long> heroesByKind(long long id) {
        std::map<long long, long long> out;
        host.server().inTransaction([&] {
            // MIN picks a single hero for each table id, so any choice from the result holds no
            // kind twice. The map sorts by table id, which makes the choice the same on each run.
            auto st = host.server().store().prepare(
                "SELECT table_id, MIN(partner_id) FROM heroes WHERE player_id = ? GROUP BY table_id");
            st.bind(1, id);
            while (st.step()) out[st.integer(0)] = st.integer(1);
        });
        return out;
    }
    // Runs one model operation to its end; true when its callback ran (on success only).
    bool run(Viewer& v, const std::function<void(PersonDisplay&, LoadCallback)>& op) {
        bool called = false;
        op(v.card(), [&](error err, const nlohmann::json&) { called = err == error::OK; });
        EXPECT_TRUE(v.settle());
        return called;
    }
    // Turns the model's slots into the plain list of ids that the store keeps. A slot without a
    // partner reads as 0.
    static std::vector<long long> slotIds(const nlohmann::json& showCase) {
        std::vector<long long> ids;
        for (const nlohmann::json& slot : showCase) ids.push_back(slot.value("partner_id", 0LL));
        return ids;
    }

    // Declared first and so destroyed last, after both clients that are connected to it.
    DevServerHost host;
    std::unique_ptr<Viewer> dev;
    std::unique_ptr<Viewer> dev2;
};

TEST_F(PlayerCardServerTest, TheShowcaseTakesSixSlotsOfOwnHeroesEachKindOnce) {
    ASSERT_TRUE(dev->load(nlohmann::json::object()));
    const std::map<long long, long long> kinds = heroesByKind(dev->id);
    // Five kinds are needed to fill five slots; the sixth is left empty.
    ASSERT_GE(kinds.size(), 5u);
    std::vector<long long> six;
    for (const auto& [kind, partner] : kinds)
        if (six.size() < 5) six.push_back(partner);
    // A 0 stands for an empty slot. It has to be sent, since the list always covers all six
    // places.
    six.push_back(0);
    ASSERT_TRUE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.modifyShowCase(six, cb); }));
    EXPECT_EQ(slotIds(dev->card().getShowCase()), six);
    EXPECT_EQ(storedCard(dev->id)["show_case"], nlohmann::json(six));
    // The change has to reach the basic info as well as the getter, or the two would show
    // different cards.
    EXPECT_EQ(dev->card().getBasicInfo()["show_case"], dev->card().getShowCase());

    std::vector<long long> seven = six;
    // Three lists that must be refused: one slot too many, one hero in both the first and the last
    // slot, and a hero that belongs to dev2.
    seven.push_back(0);
    std::vector<long long> twice = six;
    twice[5] = six[0];
    const long long othersHero = heroesByKind(dev2->id).begin()->second;
    const std::vector<long long> foreign{othersHero, 0, 0, 0, 0, 0};
    for (const auto& refused : {seven, twice, foreign}) {
        EXPECT_FALSE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.modifyShowCase(refused, cb); }));
        // A refusal must leave both sides as they were. A model that changed before the server's
        // answer would differ from the store here.
        EXPECT_EQ(slotIds(dev->card().getShowCase()), six);
        EXPECT_EQ(storedCard(dev->id)["show_case"], nlohmann::json(six));
    }
    // Another viewer sees the same six slots.
    ASSERT_TRUE(dev2->load({{"to_player_id", dev->id}}));
    EXPECT_EQ(slotIds(dev2->card().getShowCase()), six);
}

TEST_F(PlayerCardServerTest, AtMostTwoShowTypesOfTheTable) {
    ASSERT_TRUE(dev->load(nlohmann::json::object()));
    nlohmann::json all;
    // The values arrive through the callback, so all is filled only once the requests have
    // settled.
    dev->card().getAllShowTypeInfos([&](error, const nlohmann::json& a) { all = a; });
    ASSERT_TRUE(dev->settle());
    EXPECT_EQ(all.size(), 6u);
    // Read from the store: the base avatars and frames are owned, and dev has a place by power.
    EXPECT_GE(all["1002"].get<long long>(), 1);
    EXPECT_GE(all["1003"].get<long long>(), 1);
    EXPECT_GE(all["1005"].get<long long>(), 1);
    // The ids alone are sent and stored, while the model afterwards holds each id with its value,
    // taken from the same numbers as the full list.
    ASSERT_TRUE(run(*dev, [](PersonDisplay& m, LoadCallback cb) { m.modifyShowTypes({1004, 1006}, cb); }));
    const nlohmann::json two = dev->card().getShowTypes();
    EXPECT_EQ(two.size(), 2u);
    EXPECT_EQ(two["1006"], all["1006"]);
    EXPECT_GT(two["1006"].get<long long>(), 0) << "the card's start";
    EXPECT_EQ(storedCard(dev->id)["show_types"], nlohmann::json({1004, 1006}));
    // Three types are one too many, although each of them is in the table; the other two lists
    // name a type twice and a type the table does not have.
    for (const std::vector<long long>& refused :
         {std::vector<long long>{1001, 1004, 1006}, {1004, 1004}, {9999}}) {
        EXPECT_FALSE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.modifyShowTypes(refused, cb); }));
        EXPECT_EQ(dev->card().getShowTypes(), two);
    }
    EXPECT_EQ(storedCard(dev->id)["show_types"], nlohmann::json({1004, 1006}));
}

TEST_F(PlayerCardServerTest, IntroductionsAndCommentsArePlainTextsOfAtMostAHundredCharacters) {
    ASSERT_TRUE(dev->load(nlohmann::json::object()));
    std::string hundred;
    // Each of these characters takes three bytes in UTF-8, so the text has 300 bytes. It passes
    // only if the limit counts characters and not bytes.
    for (int i = 0; i < 100; ++i) hundred += "字";
    ASSERT_TRUE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.modifyIntro(hundred, cb); }));
    EXPECT_EQ(dev->card().getIntroduce(), hundred);
    EXPECT_EQ(storedCard(dev->id)["intro"], hundred);
    // One character too many, then a line break and a tab in texts that are far below the limit.
    for (const std::string& refused : {hundred + "x", std::string("一\n二"), std::string("一\t二")}) {
        EXPECT_FALSE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.modifyIntro(refused, cb); }));
        EXPECT_EQ(dev->card().getIntroduce(), hundred);
    }
    EXPECT_EQ(storedCard(dev->id)["intro"], hundred);

    ASSERT_TRUE(dev2->load({{"to_player_id", dev->id}}));
    // Here player_id is the owner of the card and not the writer: dev2's comment is counted under
    // dev.
    const char* countSql = "SELECT COUNT(*) FROM card_comments WHERE player_id = ?";
    EXPECT_TRUE(run(*dev2, [&](PersonDisplay& m, LoadCallback cb) {
        m.addComment({{"to_player_id", dev->id}, {"content", hundred}}, cb);
    }));
    EXPECT_FALSE(run(*dev2, [&](PersonDisplay& m, LoadCallback cb) {
        m.addComment({{"to_player_id", dev->id}, {"content", hundred + "x"}}, cb);
    }));
    EXPECT_EQ(storedCount(countSql, dev->id), 1);
    // The accepted comment is added to the viewer's held list and count without a reload; the
    // refused one changes neither.
    EXPECT_EQ(dev2->card().getComments().size(), 1u);
    EXPECT_EQ(dev2->card().getCommentNum(), 1);
}

TEST_F(PlayerCardServerTest, ACardIsPraisedOncePerViewerAndNeverByItsOwner) {
    // The model of dev has to hold dev2's card first, because the praise count and flag checked
    // below are those of the held card.
    ASSERT_TRUE(dev->load({{"to_player_id", dev2->id}}));
    const char* praises = "SELECT COUNT(*) FROM card_praises WHERE player_id = ?";
    ASSERT_TRUE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.addPraise(dev2->id, cb); }));
    EXPECT_EQ(dev->card().getPraiseNum(), 1);
    EXPECT_TRUE(dev->card().getIsHasPraise());
    // The viewer's second praise and the owner's praise of its own card are both refused, so the
    // store still has one row and the model's count did not run ahead of it.
    EXPECT_FALSE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.addPraise(dev2->id, cb); }));
    EXPECT_FALSE(run(*dev2, [&](PersonDisplay& m, LoadCallback cb) { m.addPraise(dev2->id, cb); }));
    EXPECT_EQ(storedCount(praises, dev2->id), 1);
    EXPECT_EQ(dev->card().getPraiseNum(), storedCount(praises, dev2->id));

    // The owner's praise list names the viewer; a reload tells the viewer it has praised.
    ASSERT_TRUE(run(*dev2, [](PersonDisplay& m, LoadCallback cb) { m.getPraiseList(true, cb); }));
    ASSERT_EQ(dev2->card().getPraiseInfos().size(), 1u);
    EXPECT_EQ(dev2->card().getPraiseInfos()[0]["player_id"], dev->id);
    EXPECT_EQ(dev2->card().getPraiseTotal(), 1);
    ASSERT_TRUE(dev->load({{"to_player_id", dev2->id}}));
    EXPECT_TRUE(dev->card().getIsHasPraise());
}

TEST_F(PlayerCardServerTest, CommentsAreDeletedByTheirWriterOrTheCardsOwnerAndPraisedOnce) {
    ASSERT_TRUE(dev2->load({{"to_player_id", dev->id}}));
    for (const char* text : {"第一", "第二"})
        ASSERT_TRUE(run(*dev2, [&](PersonDisplay& m, LoadCallback cb) {
            m.addComment({{"to_player_id", dev->id}, {"content", text}}, cb);
        }));
    // No id is sent, so this is the comments page of dev's own card, with both comments that dev2
    // wrote on it.
    ASSERT_TRUE(dev->load({{"sub_type", 4}}));
    PersonDisplay& own = dev->card();
    ASSERT_EQ(own.getComments().size(), 2u);
    EXPECT_EQ(own.getComments()[0]["content"], "第二") << "newest first";
    const long long second = own.getComments()[0]["comment_id"];
    const long long first = own.getComments()[1]["comment_id"];

    // A praise makes the comment a best one; a second praise is refused.
    nlohmann::json praised;
    // The callback brings the comment with its new praise count, which is kept here for the check.
    // run would drop that answer.
    own.addCommentPraise({{"comment_id", first}, {"to_player_id", dev->id}},
                         [&](error, const nlohmann::json& c) { praised = c; });
    ASSERT_TRUE(dev->settle());
    EXPECT_EQ(praised["praise_num"], 1);
    ASSERT_EQ(own.getBestComments().size(), 1u);
    EXPECT_EQ(own.getBestComments()[0]["comment_id"], first);
    EXPECT_FALSE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) {
        m.addCommentPraise({{"comment_id", first}, {"to_player_id", dev->id}}, cb);
    }));

    // dev2 writes on its own card; dev may not delete that one, but deletes one on its own card.
    ASSERT_TRUE(run(*dev2, [&](PersonDisplay& m, LoadCallback cb) {
        m.addComment({{"to_player_id", dev2->id}, {"content", "自己的"}}, cb);
    }));
    // A new comment goes to the front of the list, so index 0 is the one just written.
    const long long onDev2 = dev2->card().getComments()[0]["comment_id"];
    // On this comment dev is neither the writer nor the card's owner. The next one was also
    // written by dev2 but lies on dev's card, which is enough to delete it.
    EXPECT_FALSE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) {
        m.delComment({{"commentID", onDev2}, {"pageNum", 1}}, cb);
    }));
    ASSERT_TRUE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) {
        m.delComment({{"commentID", second}, {"pageNum", 1}}, cb);
    }));
    // Of the two comments on dev's card one is left, and the refused deletion has left dev2's own
    // comment in place.
    EXPECT_EQ(storedCount("SELECT COUNT(*) FROM card_comments WHERE player_id = ?", dev->id), 1);
    EXPECT_EQ(storedCount("SELECT COUNT(*) FROM card_comments WHERE player_id = ?", dev2->id), 1);
    EXPECT_TRUE(own.getComments().empty() || own.getComments()[0]["comment_id"] != second);
}

TEST_F(PlayerCardServerTest, AHiddenPageAndABlockedViewerAreRefusedToOthers) {
    ASSERT_TRUE(dev->load(nlohmann::json::object()));
    // Sub type 4 is the comments page. Hiding it closes it to dev2, while the owner can still load
    // it.
    ASSERT_TRUE(run(*dev, [](PersonDisplay& m, LoadCallback cb) { m.hideSubType({4}, cb); }));
    EXPECT_EQ(dev->card().getHideTypes(), nlohmann::json({4}));
    EXPECT_EQ(storedCard(dev->id)["hide_types"], nlohmann::json({4}));
    EXPECT_FALSE(dev2->load({{"to_player_id", dev->id}, {"sub_type", 4}}));
    EXPECT_TRUE(dev->load({{"sub_type", 4}}));
    // Not every page can be hidden: sub type 1 is refused even to the owner.
    EXPECT_FALSE(run(*dev, [](PersonDisplay& m, LoadCallback cb) { m.hideSubType({1}, cb); }));

    host.server().inTransaction([&] {
        // The row is written straight to the store: the first id is the owner of the list and the
        // second the player it blocks, so dev blocks dev2 and not the other way round.
        auto st = host.server().store().prepare(
            "INSERT INTO black_lists(player_id, blocked_id, time) VALUES(?, ?, 0)");
        st.bind(1, dev->id).bind(2, dev2->id);
        st.run();
    });
    // A blocked viewer can still load the card and learns of the block from its flag. What the
    // server refuses is the comment.
    ASSERT_TRUE(dev2->load({{"to_player_id", dev->id}}));
    EXPECT_TRUE(dev2->card().checkYouIsInBlackList());
    EXPECT_FALSE(run(*dev2, [&](PersonDisplay& m, LoadCallback cb) {
        m.addComment({{"to_player_id", dev->id}, {"content", "嗨"}}, cb);
    }));
}

TEST_F(PlayerCardServerTest, APictureOfUpToOneMegabyteIsStoredUnderItsMd5) {
    ASSERT_TRUE(dev->load(nlohmann::json::object()));
    const auto file = host.dir() / "card.png";
    // Writes a file of exactly the given size: the head counts towards it and the rest is filled
    // with 'x'. The old content is replaced, and the stream closes with the statement, before an
    // upload reads the file.
    auto write = [&](std::size_t size, const std::string& head) {
        std::string bytes = head;
        bytes.resize(size, 'x');
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    const std::string png = "\x89PNG\r\n\x1a\n";
    const nlohmann::json upload{
        {"form_name", "avatar"}, {"file_path", file.string()}, {"file_name", "card.png"}};
    // 1 << 20 is 1,048,576 bytes. This file is one byte longer and otherwise has the right head,
    // so only its size can be the reason for the refusal.
    write((1u << 20) + 1, png);
    EXPECT_FALSE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.uploadAvatar(upload, cb); }));
    // Small enough, but with another head. The name still ends in .png, so the refusal has to come
    // from the content.
    write(1000, "GIF89a");
    EXPECT_FALSE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.uploadAvatar(upload, cb); }));
    EXPECT_EQ(storedCard(dev->id)["avatar_md5"], "");

    // Exactly at the limit, which is still allowed.
    write(1u << 20, png);
    const std::string md5 = engine::FileUtils::getInstance().md5(file.string());
    ASSERT_TRUE(run(*dev, [&](PersonDisplay& m, LoadCallback cb) { m.uploadAvatar(upload, cb); }));
    EXPECT_EQ(dev->card().getAvatarMd5Code(), md5);
    EXPECT_EQ(storedCard(dev->id)["avatar_md5"], md5);
    // The path is built from the MD5 and not from the uploaded name card.png, so the same picture
    // always has the same path.
    EXPECT_EQ(dev->card().getAvatarFilePath(), "card_pictures/" + md5 + ".png");
    // Looks the picture up by the MD5 in the card's row, which shows that card and picture agree
    // and that the picture is stored once.
    EXPECT_EQ(
        storedCount("SELECT COUNT(*) FROM card_pictures WHERE md5 = (SELECT avatar_md5 FROM player_cards "
                    "WHERE player_id = ?)",
                    dev->id),
        1);
    // Others see the picture on the card.
    ASSERT_TRUE(dev2->load({{"to_player_id", dev->id}}));
    EXPECT_EQ(dev2->card().getAvatarMd5Code(), md5);
}

TEST_F(PlayerCardServerTest, TheMainPageCarriesTheOwnersRecordForOwnAndOtherCards) {
    // The own card: no id sent.
    ASSERT_TRUE(dev->load(nlohmann::json::object()));
    // The expected values are read from the store instead of being written out, so the test does
    // not depend on the numbers the account was seeded with.
    const nlohmann::json stored = storedPlayer(dev->id);
    PersonDisplay& own = dev->card();
    EXPECT_EQ(own.getPlayerID(), dev->id);
    EXPECT_EQ(own.getPlayerName(), stored["player_name"]);
    EXPECT_EQ(own.getPlayerRecord()["lev"], stored["lev"]);
    EXPECT_EQ(own.getPlayerRecord()["exp"], stored["exp"]);
    // The seeded dev is in a guild: its name comes with the id.
    EXPECT_EQ(own.getPlayerRecord()["guild_id"], stored["guild_id"]);
    EXPECT_NE(own.getPlayerRecord()["guild_name"], "");
    // The showcase has its full number of slots even though this test has chosen no heroes.
    EXPECT_EQ(own.getShowCase().size(), PersonDisplay::SHOW_CASE_SLOTS);
    EXPECT_TRUE(own.getShowTypes().is_object());
    EXPECT_FALSE(own.getIsHasPraise());
    EXPECT_FALSE(own.checkYouIsInBlackList());
    EXPECT_EQ(own.getLastPlayerID(), dev->id);
    EXPECT_TRUE(own.getBasicInfo()["arena_defence_info"].is_array());

    // Another's card by its id, the viewer's flags read for the viewer.
    ASSERT_TRUE(dev->load({{"to_player_id", dev2->id}, {"sub_type", 1}}));
    // The reference own is still the same model, which now holds dev2's card; own therefore no
    // longer means dev's card from here on.
    EXPECT_EQ(own.getPlayerID(), dev2->id);
    EXPECT_EQ(own.getPlayerName(), storedPlayer(dev2->id)["player_name"]);
    // The first card of the model's life stays its first owner.
    EXPECT_EQ(own.getLastPlayerID(), dev->id);
}

TEST_F(PlayerCardServerTest, AnAnswerWithAnErrorCodeStoresNothingAndCallsNothingBack) {
    ASSERT_TRUE(dev->load({{"to_player_id", dev2->id}}));
    // No such player: the server refuses; the held card stays as it was without isClear.
    EXPECT_FALSE(dev->load({{"to_player_id", 199999}}, false));
    EXPECT_EQ(dev->card().getPlayerID(), dev2->id);
    // The name is compared with the store as well, so a card with the old id but fields of the
    // refused answer would be noticed.
    EXPECT_EQ(dev->card().getPlayerName(), storedPlayer(dev2->id)["player_name"]);
}

}  // namespace
}  // namespace ozu::test
