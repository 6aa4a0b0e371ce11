// The friends model: the reload flags, the online text, the marks published on change, the private
// messages kept on the device; and two players, each a models-only client of one development
// server, asking, agreeing and writing both ways, live and offline, their lists equal to the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "app/chat/models/message_manager.h"
#include "app/core/enums/friend_info_type.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/social_system.h"
#include "app/storage/database.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

constexpr long long ME = 300025001;
constexpr long long FRIEND = 300025002;
constexpr long long STRANGER = 300025009;

// The directory exists on return and belongs to the caller. Device deletes it in its destructor.
std::filesystem::path freshDir(const char* tag) {
    std::random_device device;
    auto dir = std::filesystem::temp_directory_path() / (std::string(tag) + std::to_string(device()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Builds a player row as the server's lists carry it. The defaults, last_time 0 and level 10,
// serve the tests that look at neither.
nlohmann::json person(long long id, const char* name, int online, long long last = 0, long long lev = 10) {
    return {
        {"player_id", id}, {"player_name", name}, {"is_online", online}, {"last_time", last}, {"lev", lev}};
}

// One player's client: its store on the device and its models.
struct Device {
    // The listeners capture this, so a Device has to stay at the address where it was built. The
    // fixtures hold it through a unique_ptr for that reason as well as to take a player offline
    // with a reset.
    explicit Device(const std::string& url, const char* tag) : dir(freshDir(tag)) {
        db = std::make_unique<Database>();
        EXPECT_TRUE(db->init(dir));
        services = std::make_unique<ClientServices>(url, db.get());
        for (std::string_view e : {event::MAIN_SCENE_BOTTOM_NOTIFY, event::CHAT_OUT_NOTIFY})
            services->dispatcher.addEventListener(e, [this, e](Event& ev) {
                // The bottom bar hears other buttons' points too: only the social button's count.
                if (ev.params.value("index", 4) != 4) return;
                // An event without an "index" passes the filter, because the default is 4 itself.
                // Each entry is the event's name followed by " on" or " off", and a missing "show"
                // is recorded as off. Tests count these strings to see how often a mark was
                // published.
                marks.push_back(std::string(e) + (ev.params.value("show", false) ? " on" : " off"));
            });
    }
    ~Device() {
        // The services use the database through a raw pointer, so they are released first. The
        // files are deleted once the database object is gone.
        services.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The first call loads the model, and later calls must reach the same one: the tests set a
    // list through one call and read it back through the next.
    SocialSystem& social() { return *services->models->load<SocialSystem>(ModelType::SOCIAL_SYSTEM); }
    // Settled means that this client has no request in flight. A push from the server that has not
    // arrived yet is not covered, so tests that wait for one pump until its effect shows.
    bool settle() {
        return services->pumpUntil([&] { return services->backend->liveRequests() == 0; });
    }
    std::filesystem::path dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<ClientServices> services;
    std::vector<std::string> marks;
};

// Against a server that answers what the test sets and records every list type asked for.
class SocialModelTest : public testing::Test {
protected:
    void SetUp() override {
        // The answer is one online friend whatever list was asked for, while the type asked for is
        // recorded, with 0 standing for a request that named none. A test can thus tell which list
        // the model chose to ask for and which one it replaced.
        fake.on(mid::LOAD_FRIEND_INFO, [this](const FakeGameServer::Request& r) {
            const nlohmann::json& p = r.payload;
            types.push_back(p.contains("list_type") ? p["list_type"].get<int>() : 0);
            return FakeGameServer::json({{"list", {person(FRIEND, "阿福", 1)}}});
        });
        // The handler reads the member at the time of each request, so a test changes the server's
        // next answer by assigning to load.
        fake.on(mid::LOAD_FRIENDS,
                [this](const FakeGameServer::Request&) { return FakeGameServer::json(load); });
        device = std::make_unique<Device>(fake.url("/api"), "ozu-social-");
        SelfPlayer* self = device->services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // There is no login against this server. The event gives SelfPlayer its id, so the model
        // has to be loaded first in order to hear it, and the assertion below confirms that it
        // did.
        device->services->dispatcher.dispatchEvent(Event(
            event::PLAYER_INFO, {{"player_id", ME}, {"player_name", "我"}, {"lev", 30}, {"region", 3}}));
        ASSERT_EQ(self->playerID.value_or(0), ME);
        chat = device->services->models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
        ASSERT_TRUE(device->settle());
    }
    SocialSystem& social() { return device->social(); }
    // ASSERT_TRUE leaves only this helper when it fails. The failure is recorded, but the calling
    // test carries on with its next line. The same holds for loadFriends().
    void reload(nlohmann::json flags) {
        device->services->dispatcher.dispatchEvent(Event(event::RELOAD, std::move(flags)));
        ASSERT_TRUE(device->settle());
    }
    void loadFriends() {
        social().loadFriends(nlohmann::json::object());
        ASSERT_TRUE(device->settle());
    }
    // The event is dispatched directly, without a socket, so the model handles it before this
    // returns. The default time of 1000 is later than the offline lines' 10 to 12 and earlier than
    // the own lines' 2000, which decides where the row falls in a conversation.
    void live(long long from, const nlohmann::json& message, long long time = 1000) {
        device->services->dispatcher.dispatchEvent(
            Event(event::FRIEND_CHAT_MESSAGE, {{"friend_id", from}, {"message", message}, {"time", time}}));
    }

    // The device is declared after the server, so the client is destroyed while its server still
    // exists. chat points into the device's models and owns nothing.
    FakeGameServer fake;
    std::unique_ptr<Device> device;
    MessageManager* chat = nullptr;
    std::vector<int> types;
    nlohmann::json load = nlohmann::json::object();
};

// The flags are tried in the order friends, requests, notices. With all three set the request
// carries type 1, without the first it carries 2, and with the notices alone it carries 4.
TEST_F(SocialModelTest, AReloadAsksForTheFirstFlaggedListOnlyAndMarksTheFriendOnline) {
    struct Case {
        nlohmann::json flags;
        int type;  // 0: no type sent
        std::size_t friends;
    };
    social().friendlist = nlohmann::json::array({person(FRIEND, "阿福", 0)});
    const Case cases[] = {
        {{{"friend_list", 1}, {"friend_req", 1}, {"friend_notice", 1}, {"player_id", 0}}, 1, 1},
        {{{"friend_list", 0}, {"friend_req", 1}, {"friend_notice", 1}, {"player_id", 0}}, 2, 1},
        {{{"friend_list", 0}, {"friend_req", 0}, {"friend_notice", 1}, {"player_id", 0}}, 4, 1},
        // Without a flag the list type is left out and the answer replaces nothing.
        {{{"friend_list", 0}, {"friend_req", 0}, {"friend_notice", 0}, {"player_id", 0}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.dump());
        types.clear();
        // The list starts with two rows and the server answers with one. A size of 1 therefore
        // means the friends were replaced, and 2 means they were left alone, as they must be for
        // types 2, 4 and 0.
        social().friendlist = nlohmann::json::array({person(FRIEND, "阿福", 0), person(STRANGER, "路人", 0)});
        reload(c.flags);
        EXPECT_EQ(types, std::vector<int>{c.type});
        EXPECT_EQ(social().friendlist.size(), c.type == 1 ? 1u : 2u);
    }
    // The notice flag is read from the device's database, where it is kept per player as the text
    // "1", so this checks that it was stored and not merely held in the model.
    EXPECT_EQ(device->db->stateVariable()->getState(ME, "is_has_new_notice").value_or(""), "1");
    // A block naming a friend marks him online before the list comes.
    social().friendlist = nlohmann::json::array({person(STRANGER, "路人", 0)});
    device->services->dispatcher.dispatchEvent(
        Event(event::RELOAD, {{"friend_list", 0}, {"player_id", STRANGER}}));
    EXPECT_EQ(social().friendlist[0]["is_online"], 1);
    // The online mark was checked before this settle, so it can only come from the handling of the
    // event, not from a list in the answer.
    ASSERT_TRUE(device->settle());
}

// Each pair of cases sits on either side of a change of unit, and the remainder is dropped: 3599 /
// 60 gives 59 minutes, 86399 / 3600 gives 23 hours and 2591999 / 86400 gives 29 days. Below one
// minute the text still says 1, and 2592000 seconds, 30 days, is the first month.
TEST_F(SocialModelTest, TheOnlineTextNamesOneUnitAtItsBoundaries) {
    // The translator returns its key, so the expected texts show the number, the unit's key and
    // the closing key without depending on a language.
    auto tr = [](std::string_view k) { return std::string(k); };
    const std::pair<long long, const char*> cases[] = {
        {59, "1UNIT_MINUTEBEFORE"},     {3599, "59UNIT_MINUTEBEFORE"}, {3600, "1UNIT_HOURBEFORE"},
        {86399, "23UNIT_HOURBEFORE"},   {86400, "1UNIT_DAYBEFORE"},    {2591999, "29UNIT_DAYBEFORE"},
        {2592000, "1UNIT_MONTHBEFORE"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(SocialSystem::getFriendStateTextBySeconds(seconds, tr), text) << seconds;
    // Online as the number 1 or the text "1"; "0" or nothing is offline.
    for (auto [value, online] : {std::pair{nlohmann::json(1), true}, std::pair{nlohmann::json("1"), true},
                                 std::pair{nlohmann::json("0"), false}, std::pair{nlohmann::json(), false}}) {
        nlohmann::json r = person(FRIEND, "阿福", 0);
        // The value is put in as raw JSON so that number, text and null all reach isOnline() in
        // the form a server might send.
        r["is_online"] = value;
        EXPECT_EQ(SocialSystem::isOnline(r), online) << value.dump();
    }
}

TEST_F(SocialModelTest, AFailedOrRefusedLoadChangesNothingAndAnUnchangedListPublishesNoMark) {
    // Before the first load the count is 0, so the list must cope with being unset.
    EXPECT_EQ(social().getFriendsCount(), 0u);
    load = {{"friend_list", {person(FRIEND, "阿福", 1)}},
            {"request_list", {person(STRANGER, "路人", 0, 5)}},
            {"blacklist", nlohmann::json::array()},
            {"notice_list", nlohmann::json::array()},
            {"send_gift_count", 2},
            {"receive_gift_count", 1}};
    loadFriends();
    EXPECT_EQ(social().getFriendsCount(), 1u);
    EXPECT_EQ(social().sendGiftCount.value_or(-1), 2);
    // The second load brings the same lists, and the count below must still find one "on". The
    // mark is published when its state changes, not on every load.
    loadFriends();
    EXPECT_EQ(std::count(device->marks.begin(), device->marks.end(),
                         std::string(event::MAIN_SCENE_BOTTOM_NOTIFY) + " on"),
              1);
    // A refusal keeps the lists, the counters and the marks.
    load = {{"error_code", 20002}, {"error_msg", ""}, {"friend_list", nlohmann::json::array()}};
    loadFriends();
    // The refusal carries an empty friend_list on purpose. A model that took the lists without
    // looking at the error code would count 0 friends here.
    EXPECT_EQ(social().getFriendsCount(), 1u);
    EXPECT_EQ(social().requestlist.size(), 1u);
    EXPECT_TRUE(social().isHasRedMark);
}

TEST_F(SocialModelTest, OfflineAndLiveMessagesAreStoredAndCountedWithAStripEntryOnlyForLiveOnes) {
    // Wraps plain words in the form in which a friend message travels. The strip and the
    // conversation are expected to show the words unwrapped.
    const auto msg = [](const char* t) { return SocialSystem::friendMessageText(t); };
    load = {{"friend_list", {person(FRIEND, "阿福", 0)}},
            {"offline_msg_list",
             {{{"player_id", FRIEND}, {"time", 10}, {"message", msg("一")}},
              {{"player_id", FRIEND}, {"time", 11}, {"message", msg("二")}},
              {{"player_id", FRIEND}, {"time", 12}, {"message", msg("三")}}}}};
    loadFriends();
    // The three offline rows arrive in the same answer as the friends and are counted one by one.
    EXPECT_EQ(social().unreadCount(FRIEND), 3);
    EXPECT_EQ(social().getConversation(FRIEND).size(), 3u);
    EXPECT_TRUE(chat->outMessages(MessageManager::PERSONAL_CHANNEL).empty());
    // An offline line says nothing about the friend's presence now, so he stays offline, unlike
    // after a live line further down.
    EXPECT_EQ(social().friendlist[0]["is_online"], 0);
    EXPECT_TRUE(social().isHasChatMark);
    // A stranger's line is kept and counted under an empty name but lights no mark.
    social().clearUnread(FRIEND);
    // With the unread count cleared, recomputing the mark has to turn it off. The next check, that
    // a stranger's line lights nothing, needs this dark start.
    social().refreshRedMark();
    EXPECT_FALSE(social().isHasChatMark);
    live(STRANGER, msg("你好"));
    EXPECT_EQ(social().unreadCount(STRANGER), 1);
    // The three offline lines left the strip empty, so the single entry is the stranger's live
    // line.
    ASSERT_EQ(chat->outMessages(MessageManager::PERSONAL_CHANNEL).size(), 1u);
    auto entry =
        std::dynamic_pointer_cast<ChatOutEntry>(chat->outMessages(MessageManager::PERSONAL_CHANNEL)[0]);
    EXPECT_EQ(entry->speaker, "");
    EXPECT_EQ(entry->text, "你好");
    EXPECT_FALSE(social().isHasChatMark);
    // A friend's line marks him online; one that is no friend message is kept as it came.
    live(FRIEND, "plain words");
    EXPECT_EQ(social().friendlist[0]["is_online"], 1);
    EXPECT_TRUE(social().isHasChatMark);
    // Rows come oldest first, so back() is the newest. The live line is stamped 1000 and follows
    // the offline ones stamped 10 to 12.
    const nlohmann::json rows = social().getConversation(FRIEND);
    EXPECT_EQ(rows.back()["message"], "plain words");
    EXPECT_EQ(rows.back()["isOwnSend"], 0);
    // Each load keeps the newest rows of every friend's conversation within the limit.
    for (int k = 0; k < 120; ++k) social().storeOwnMessage(FRIEND, "行" + std::to_string(k), 2000 + k);
    // The offline lines are taken out of the answer, or this load would store the three rows a
    // second time.
    load["offline_msg_list"] = nlohmann::json::array();
    loadFriends();
    // The friend's conversation held 3 offline rows, 1 live row and 120 own ones, 124 in all. The
    // load drops the oldest 24 and leaves the own lines numbered 20 to 119. Asking for 1000 rows
    // shows that the 100 is what is stored, not a limit of this query.
    const nlohmann::json kept = social().getConversation(FRIEND, 1000);
    EXPECT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.back()["message"], "行119");
}

TEST_F(SocialModelTest, EachPassedOnRequestSendsItsMessageWithTheCallersFields) {
    using Op = void (SocialSystem::*)(const nlohmann::json&, LoadCallback);
    // The operations share one signature, so a table of member pointers can run them all through
    // the same checks. A new request of this shape needs just one more row.
    const std::pair<Op, int> ops[] = {
        {&SocialSystem::denyFriendRequest, mid::DENY_FRIEND_REQUEST},
        {&SocialSystem::cancelRequestFriend, mid::CANCEL_REQUEST_FRIEND},
        {&SocialSystem::readNotice, mid::READ_NOTICE},
        {&SocialSystem::compare, mid::INVITE_FRIEND_FIGHT},
        {&SocialSystem::acceptFrientFight, mid::ACCEPT_FRIEND_FIGHT},
        {&SocialSystem::loadFundingInfo, mid::INDIEGOGO_GET_FUNDING_INFO},
        {&SocialSystem::getInfoByID, mid::INDIEGOGO_GET_INFO_BY_ID},
        {&SocialSystem::releaseFunding, mid::INDIEGOGO_RELEASE_FUNDING},
        {&SocialSystem::investFunding, mid::INDIEGOGO_INVEST_FUNDING},
        {&SocialSystem::exchangeItems, mid::EXCHANGE_ITEMS},
    };
    // Every message is answered with a refusal; each call must reach its own message only.
    std::map<int, nlohmann::json> got;
    for (auto [op, id] : ops)
        fake.on(id, [&got, id = id](const FakeGameServer::Request& r) {
            // The id is copied into the handler with id = id, since the loop's variable is gone by
            // the time a request arrives. The map is captured by reference and outlives the
            // requests because every call is settled within the loop.
            got[id] = r.payload;
            return FakeGameServer::json({{"error_code", 33011}, {"error_msg", ""}});
        });
    for (auto [op, id] : ops) {
        // Cleared before each call, so a size of 1 afterwards means that this call sent a single
        // kind of message and that no entry is left from the one before.
        got.clear();
        nlohmann::json answer;
        (social().*op)({{"player_id", FRIEND}}, [&](error, const nlohmann::json& a) { answer = a; });
        ASSERT_TRUE(device->settle());
        ASSERT_EQ(got.size(), 1u) << id;
        EXPECT_EQ(got.begin()->first, id);
        EXPECT_EQ(got.begin()->second.value("player_id", 0LL), FRIEND) << id;
        // The refusal comes through to the caller's callback with its code intact, so a window can
        // react to it.
        EXPECT_EQ(answer.value("error_code", 0), 33011) << id;
    }
}

// The conquest level takes the place of the ordinary one: with 0 the plate shows level 42 on its
// usual background, and with 5 it shows 5, hides that background and gains a badge node.
TEST_F(SocialModelTest, ANamePlateShowsTheConquestBadgeOnlyAboveLevelZero) {
    auto plate = engine::Node::create();
    auto level = engine::Label::createWithSystemFont("", "", 20);
    // setNameBg() is handed the plate alone, so the names are how it can find the parts. A changed
    // name would leave that part unfilled.
    level->setName("level");
    auto levelBg = engine::Sprite::create();
    levelBg->setName("level_bg");
    auto name = engine::Label::createWithSystemFont("", "", 20);
    name->setName("name");
    auto region = engine::Label::createWithSystemFont("", "", 20);
    region->setName("region");
    for (const engine::NodePtr& n : std::initializer_list<engine::NodePtr>{level, levelBg, name, region})
        plate->addChild(n);
    nlohmann::json record = person(FRIEND, "阿福", 0, 0, 42);
    record["conquer_lev"] = 0;
    SocialSystem::setNameBg(plate, record);
    EXPECT_EQ(level->getString(), "42");
    EXPECT_TRUE(levelBg->isVisible());
    EXPECT_FALSE(plate->getChildByName("conquer_lev_bg"));
    EXPECT_EQ(name->getString(), "阿福");
    // The record has no region field. The text matches the leading digits of the id: 300025002 /
    // 100000 is 3000.
    EXPECT_EQ(region->getString(), "S3000");
    // The same plate is filled a second time, as happens when a node is reused for another row, so
    // the earlier look has to give way.
    record["conquer_lev"] = 5;
    SocialSystem::setNameBg(plate, record);
    EXPECT_EQ(level->getString(), "5");
    EXPECT_FALSE(levelBg->isVisible());
    EXPECT_TRUE(plate->getChildByName("conquer_lev_bg"));
}

TEST_F(SocialModelTest, ALiveLineOlderThanTheOwnLastLineShowsTheFriendsOwnWords) {
    social().friendlist = nlohmann::json::array({person(FRIEND, "阿福", 0)});
    // The player's own line is the newest stored row; the friend's arrives stamped earlier.
    social().storeOwnMessage(FRIEND, "我先說", 2000);
    // Stamped 1000, the friend's line is stored before the own line of 2000. An entry built from
    // the newest stored row would show the player's own words under the friend's name, so the
    // entry has to come from the message that arrived.
    live(FRIEND, SocialSystem::friendMessageText("晚點到"), 1000);
    ASSERT_EQ(chat->outMessages(MessageManager::PERSONAL_CHANNEL).size(), 1u);
    auto entry =
        std::dynamic_pointer_cast<ChatOutEntry>(chat->outMessages(MessageManager::PERSONAL_CHANNEL)[0]);
    EXPECT_EQ(entry->speaker, "阿福");
    EXPECT_EQ(entry->text, "晚點到");
    // The conversation is still ordered by time, so the own line remains the last one although it
    // was stored first.
    EXPECT_EQ(social().getConversation(FRIEND).back()["message"], "我先說");
}

TEST_F(SocialModelTest, AFriendCanBeRecalledOnlyPastTheRecallDaysAndNotTwice) {
    const long long now = 1'800'000'000;
    // The model's clock is set to a fixed moment, so the time a friend has been away depends on
    // the records below and not on when the test runs.
    device->services->serverTime->resetServerTime(static_cast<double>(now));
    // The limit is 604800 seconds. Away for exactly that long is not enough, while 604801 seconds
    // is.
    const long long days = 7 * 86400;
    // Turns a time away into the last_time of a row. A null for recalling leaves the field out
    // altogether, which is a different case from 0.
    auto rec = [&](long long id, long long away, nlohmann::json recalling) {
        nlohmann::json r = person(id, "x", 0, now - away);
        if (!recalling.is_null()) r["recalling_friend"] = recalling;
        return r;
    };
    // got_recall holds the text "5" while the row's id is the number 5, and the friend must still
    // be found in it.
    social().socialSystemInfo = {{"got_recall", {"5"}}, {"doing_recall", nlohmann::json::array()}};
    struct Case {
        nlohmann::json record;
        bool can;
    };
    // In order: away exactly the limit, one second past it, already being recalled, without the
    // recalling field, and recalled before. Only the second passes, so a missing field is not read
    // as 0.
    for (const Case& c :
         {Case{rec(1, days, 0), false}, Case{rec(2, days + 1, 0), true}, Case{rec(3, days + 1, 1), false},
          Case{rec(4, days + 1, nullptr), false}, Case{rec(5, days + 1, 0), false}})
        EXPECT_EQ(social().isCanRecall(c.record), c.can) << c.record.dump();
    // Friend 2 is the one who can be recalled, so the point below is lit by him alone, as there
    // are no awards yet.
    social().friendlist = nlohmann::json::array({rec(2, days + 1, 0)});
    EXPECT_TRUE(social().isRecallRedPointShow());
    // Three recalls under way are the limit: the point goes out although friend 2 could still be
    // recalled.
    social().socialSystemInfo["doing_recall"] = {1, 2, 3};
    EXPECT_FALSE(social().isRecallRedPointShow());
    // A recall done at level 91 counts for the number of recalls and the charge, not the level;
    // one at level 50 gains no partners; an awarded mission given as text is left out.
    social().socialSystemInfo["done_recall"] = {{{"lev", 91},
                                                 {"cur_lev", 95},
                                                 {"partner_num", 1},
                                                 {"cur_partner_num", 30},
                                                 {"charge", 0},
                                                 {"cur_charge", 120}},
                                                {{"lev", 50},
                                                 {"cur_lev", 40},
                                                 {"partner_num", 1},
                                                 {"cur_partner_num", 20},
                                                 {"charge", 0},
                                                 {"cur_charge", 0}}};
    // The award list leaves out mission 101 although it is recorded here as text, so 101 appears
    // in neither of the two lists below.
    social().socialSystemInfo["recall_awarded"] = {"101"};
    const SocialSystem::RecallAwards awards = social().getRecallAwardLists();
    EXPECT_EQ(awards.canAward, (std::vector<long long>{201, 301, 302, 401}));
    EXPECT_EQ(awards.cannotAward, (std::vector<long long>{102, 202, 402}));
    // The three recalls are still under way, so it is the claimable awards that light the whole
    // point again.
    EXPECT_TRUE(social().isRecallRedPointShow());
    // The two halves of the point: nobody to recall with three under way, but awards to claim.
    EXPECT_FALSE(social().isGetRecallRedPointShow());
    EXPECT_TRUE(social().isRecallAwardRedPointShow());
    // The awarded list holds the text "101": the exact value, not the number.
    EXPECT_TRUE(social().isInRecallAwardedList("101"));
    EXPECT_FALSE(social().isInRecallAwardedList(101));
    const nlohmann::json lists = social().getRecallFriendLists();
    // The limit of three darkens the point but does not empty the list: friend 2 is still named as
    // one who can be recalled.
    EXPECT_EQ(lists["canRecall"].size(), 1u);
    EXPECT_EQ(lists["canAward"], nlohmann::json({201, 301, 302, 401}));
    EXPECT_EQ(lists["onDoing"], nlohmann::json({1, 2, 3}));
    EXPECT_EQ(lists["doneRecall"].size(), 2u);
    EXPECT_EQ(lists["awarded"], nlohmann::json({"101"}));

    // A claim takes the answer's awarded list on success only.
    nlohmann::json answer = {
        {"error_code", 20031}, {"error_msg", ""}, {"recall_awarded", nlohmann::json::array()}};
    // The handler holds the answer by reference, so assigning to it changes what the next claim
    // receives.
    fake.on(mid::get_recall_award,
            [&](const FakeGameServer::Request&) { return FakeGameServer::json(answer); });
    social().getRecallAward({{"mission_id", 201}});
    ASSERT_TRUE(device->settle());
    // The refusal brought an empty list with it, and the stored "101" must survive that.
    EXPECT_EQ(social().socialSystemInfo["recall_awarded"], nlohmann::json({"101"}));
    answer = {{"recall_awarded", {101, 201}}};
    social().getRecallAward({{"mission_id", 201}});
    ASSERT_TRUE(device->settle());
    // The new list holds numbers where the old one held text. Mission 201 has left the claimable
    // ones, and the other three stay.
    EXPECT_EQ(social().getRecallAwardLists().canAward, (std::vector<long long>{301, 302, 401}));

    // Before the first load there is no point at all.
    social().socialSystemInfo = nullptr;
    // Null is the state before any load, so both halves have to check for it before they look up a
    // field.
    EXPECT_FALSE(social().isGetRecallRedPointShow());
    EXPECT_FALSE(social().isRecallAwardRedPointShow());
}

// A friend-fight record of three rounds between FRIEND (side A) and the player (side B).
nlohmann::json fightRecord() {
    // In a team string the bar parts side A from side B and the colon parts the heroes of one
    // side. "11:12|21" is thus two heroes against one in round 1, and "11|21:22" one against two
    // in round 2. The pet strings split the same way, with 0 for no pet. battle_count is text, as
    // the model must accept it.
    return {
        {"record_info",
         {{"A_player_id", FRIEND},
          {"B_player_id", ME},
          {"battle_count", "3"},
          {"team_1", "11:12|21"},
          {"pet_id_1", "0|0"},
          {"team_2", "11|21:22"},
          {"pet_id_2", "31|0"}}},
        {"A_player_info", {{"region_name", "北區"}, {"guild_name", "夜巡隊"}, {"region", 3}}},
        {"B_player_info", {{"region_name", "南區"}, {"guild_name", "晨哨"}, {"region", 3}}},
        {"A_partners_info",
         {{"11", {{"table_id", 10001018}, {"star", 4}, {"color", 2}}}, {"12", {{"table_id", 10001003}}}}},
        {"B_partners_info",
         {{"21", {{"table_id", 10001003}, {"star", 2}, {"is_skin_on", 1}, {"has_skin", 1}, {"skin_id", 5}}},
          {"22", {{"table_id", 10001018}}}}},
        {"A_pet_info", {{"31", {{"table_id", 40001001}, {"star", 3}}}}},
        {"report", {{{"content", "report-1"}}}}};
}

TEST_F(SocialModelTest, AFriendFightsRoundsAreSeenFromTheOwnSideAndEvenedOutOnlyInModeTwo) {
    std::vector<nlohmann::json> asked;
    fake.on(mid::FRIEND_FIGHT_RECORD, [&](const FakeGameServer::Request& r) {
        // Keeps every payload in order, so the checks can tell which record and round each fetch
        // asked for.
        asked.push_back(r.payload);
        return FakeGameServer::json(fightRecord());
    });
    social().friendlist = nlohmann::json::array({person(FRIEND, "阿福", 1)});
    nlohmann::json answer;
    // Starting a battle asks for round 1 of the given record. The answer is also kept by the test,
    // since setBattleParams() takes it as an argument.
    social().startBattle(77, [&](error, const nlohmann::json& a) { answer = a; });
    ASSERT_TRUE(device->settle());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["record_id"], 77);
    EXPECT_EQ(asked[0]["index"], 1);
    EXPECT_EQ(social().totalRound, 3);
    // The record names the player as side B, so he is not the challenger, and the teams have to be
    // read from the other side of the bar.
    EXPECT_FALSE(social().isSelfChallenger);
    EXPECT_TRUE(social().setBattleResult(2));
    // getBattleResult() repeats what the last setBattleResult() returned, so a caller can ask
    // later without knowing the result code.
    EXPECT_TRUE(social().getBattleResult());
    EXPECT_FALSE(social().setBattleResult(3));
    EXPECT_FALSE(social().getBattleResult());
    // The round in view is what the next fetch of the kept record asks for.
    social().setCurrentBattleRound(2);
    EXPECT_EQ(social().getCurrentBattleRound(), 2);
    // Called without a record or index, the fetch falls back on record 77 from startBattle() and
    // on the round set just above.
    social().getBattleReportFromBack([](error, const nlohmann::json&) {});
    ASSERT_TRUE(device->settle());
    EXPECT_EQ(asked.back()["record_id"], 77);
    EXPECT_EQ(asked.back()["index"], 2);
    // A round fetched by its own record and index leaves the count alone.
    social().totalRound = 9;
    // totalRound was set to 9, which no answer contains. The record's own count is 3, so a fetch
    // that rewrote the field would be seen at once.
    social().getBattleReportFromBack([](error, const nlohmann::json&) {}, 78, 2);
    ASSERT_TRUE(device->settle());
    EXPECT_EQ(asked.back()["record_id"], 78);
    EXPECT_EQ(social().totalRound, 9);

    // Side B: the own heroes come after the bar; no pet on either side in round 1.
    const RegionBattleParams one = social().setBattleParams(answer, 1, 1);
    ASSERT_EQ(one.selfHeros.size(), 1u);
    // Hero 21 stands after the bar in round 1 and is looked up among side B's partners, which
    // gives this table id and the skin.
    EXPECT_EQ(one.selfHeros[0]->getTableID(), 10001003);
    EXPECT_TRUE(one.selfHeros[0]->isSkinOn());
    ASSERT_EQ(one.enemyHeros.size(), 2u);
    EXPECT_EQ(one.enemyHeros[0]->getTableID(), 10001018);
    EXPECT_FALSE(one.selfPet);
    EXPECT_FALSE(one.enemyPet);
    EXPECT_EQ(one.enemyID, FRIEND);
    // The record's player information has no name for either side, so the enemy's name is taken
    // from the friend list.
    EXPECT_EQ(one.enemyName, "阿福");
    EXPECT_EQ(one.enemyGuildName, "夜巡隊");
    EXPECT_EQ(one.selfRegionName, "南區");
    EXPECT_EQ(one.battleReport, "report-1");
    EXPECT_TRUE(one.isFriend);
    EXPECT_EQ(one.oldStar, 45);
    // Round 2: the pet of side A only, the friend's.
    const RegionBattleParams two = social().setBattleParams(answer, 2, std::nullopt);
    // Round 2 is set without a mode, and the 1 given with round 1 still holds.
    EXPECT_EQ(social().mode, 1);
    EXPECT_EQ(two.selfHeros.size(), 2u);
    ASSERT_TRUE(two.enemyPet);
    // The pet string "31|0" of round 2 gives pet 31 to side A and none to side B.
    EXPECT_EQ(two.enemyPet->getTableID(), 40001001);
    EXPECT_FALSE(two.selfPet);
    ASSERT_TRUE(device->settle());
}

// Two players of one development server, each a models-only client in the region's chat room.
class TwoFriendsTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* sid : {"dev", "dev2"})
            ASSERT_EQ(
                host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 1}}).status,
                200);
        dev = connect("dev", "ozu-dev-");
        dev2 = connect("dev2", "ozu-dev2-");
    }
    // Each connection gets a fresh directory, so a player who comes back under a new tag starts
    // without any records on the device. What he then knows has come from the server.
    std::unique_ptr<Device> connect(const char* sid, const char* tag) {
        auto d = std::make_unique<Device>(host.url(), tag);
        d->services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        auto opened = std::make_shared<int>(0);
        // Added before the login, and the counter is shared with the listener because the Device
        // outlives this function.
        d->services->dispatcher.addEventListener(event::CHAT_SESSION_OPENED, [opened](Event&) { ++*opened; });
        nlohmann::json answer = d->services->login(sid);
        ids[sid] = answer.value("player_id", 0LL);
        d->services->models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
        // EXPECT is used here because the function returns a value, and the ASSERT macros work
        // only where a plain return is allowed.
        EXPECT_TRUE(d->services->pumpUntil([&] { return *opened >= 1; }));
        EXPECT_TRUE(d->settle());
        return d;
    }
    // One player's action often shows in the other's model, and pumping a single client would
    // leave the other's callbacks waiting. This runs both in turn until the condition holds or 30
    // seconds pass. A condition that is already true returns at once.
    bool pumpBoth(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            for (Device* d : {dev.get(), dev2.get()}) {
                // Either player may be offline, in which case the pointer is null and the loop
                // serves the other one alone.
                if (!d) continue;
                d->services->backend->waitForActivity(2);
                d->services->scheduler.update(0);
            }
        }
        return true;
    }
    // The query must take the player's id as its one parameter and have the wanted id in its first
    // column. The rows come back sorted, to match modelIds().
    std::vector<long long> storeIds(const char* sql, long long id) {
        std::vector<long long> out;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(sql);
            st.bind(1, id);
            while (st.step()) out.push_back(st.integer(0));
        });
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<long long> modelIds(const nlohmann::json& list) {
        std::vector<long long> out;
        for (const nlohmann::json& r : list) out.push_back(r.value("player_id", 0LL));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Compares friends and requests for both players, so both have to be connected when it is
    // called. The step's name and the account appear in a failure, since the same lines serve many
    // moments of a test.
    void expectListsEqualStore(const std::string& step) {
        SCOPED_TRACE(step);
        for (auto [device, sid] : {std::pair{dev.get(), "dev"}, std::pair{dev2.get(), "dev2"}}) {
            const long long id = ids[sid];
            EXPECT_EQ(modelIds(device->social().friendlist),
                      storeIds("SELECT friend_id FROM friendships WHERE player_id = ?", id))
                << sid;
            EXPECT_EQ(modelIds(device->social().requestlist),
                      storeIds("SELECT from_id FROM friend_requests WHERE to_id = ?", id))
                << sid;
        }
    }
    void load(Device& d) {
        d.social().loadFriends(nlohmann::json::object());
        ASSERT_TRUE(d.settle());
    }

    // Declared first and so destroyed last: both clients are gone before their server.
    DevServerHost host;
    std::unique_ptr<Device> dev;
    std::unique_ptr<Device> dev2;
    std::map<std::string, long long> ids;
};

TEST_F(TwoFriendsTest, ARequestAnAgreementAndLinesBothWaysLiveAndOfflineKeepTheListsOnTheStore) {
    load(*dev);
    load(*dev2);
    expectListsEqualStore("loaded");
    // The class information of the login's start-up data reached the model: no teacher.
    EXPECT_TRUE(dev->social().teacherInfo.is_object());
    // The object arrived, but it names no teacher, so the record is null. The pair tells "loaded
    // and empty" from "not loaded".
    EXPECT_TRUE(dev->social().teacherRecord().is_null());
    // dev asks; dev2, online, reloads its requests on the forced reload and lights the social mark.
    dev->social().requestFriend({{"player_ids", {ids["dev2"]}}});
    ASSERT_TRUE(pumpBoth([&] { return !dev2->social().requestlist.empty(); }));
    // The list is filled, but a request of dev2 may still be open. Settling first keeps a late
    // answer from changing the lists during the comparison.
    ASSERT_TRUE(dev2->settle());
    expectListsEqualStore("asked");
    EXPECT_TRUE(dev2->social().isHasRedMarkShow());
    // Exactly one: the forced reload lights the mark, and no later event in the exchange publishes
    // it again.
    EXPECT_EQ(std::count(dev2->marks.begin(), dev2->marks.end(),
                         std::string(event::MAIN_SCENE_BOTTOM_NOTIFY) + " on"),
              1);
    // dev2 agrees as the window does: the answer's record joins its friends, the request row stays.
    bool agreed = false;
    dev2->social().acceptFriendRequest({{"player_ids", {ids["dev"]}}},
                                       [&](error err, const nlohmann::json& a) {
                                           agreed = err == error::OK;
                                           for (const nlohmann::json& e : a["list"])
                                               dev2->social().friendlist.push_back(e);
                                       });
    // Two things have to happen on two clients: dev2's answer comes back, and dev's friends are
    // reloaded because of the push.
    ASSERT_TRUE(pumpBoth([&] { return agreed && !dev->social().friendlist.empty(); }));
    ASSERT_TRUE(dev->settle());
    // Accepting does not remove the request from dev2's model, so the lists differ from the store
    // until the load below replaces them.
    EXPECT_EQ(dev2->social().requestlist.size(), 1u);
    load(*dev2);
    expectListsEqualStore("agreed");
    EXPECT_EQ(std::count(dev2->marks.begin(), dev2->marks.end(),
                         std::string(event::MAIN_SCENE_BOTTOM_NOTIFY) + " off"),
              1);

    // Lines both ways, each heard live on the region socket, stored on both devices.
    auto say = [&](Device& from, Device& to, long long toId, const std::string& text) {
        // Taken before sending, because the line may reach the receiver before the sender's answer
        // does. In the first call the receiver holds 0 rows and must reach 1. In the second, dev
        // already has his own line, so it goes from 1 to 2.
        const std::size_t before =
            to.social().getConversation(ids[&from == dev.get() ? "dev" : "dev2"]).size();
        bool sent = false;
        from.social().chatToFriend({{"player_id", toId}, {"msg", SocialSystem::friendMessageText(text)}},
                                   [&](error err, const nlohmann::json& a) {
                                       // A failed assertion here leaves only the callback. sent
                                       // then stays false, and the pump below runs into its
                                       // deadline.
                                       ASSERT_EQ(err, error::OK);
                                       // The sender's copy is stored by the caller once the server
                                       // has accepted the line, stamped with the server's time so
                                       // that both devices order the conversation alike.
                                       from.social().storeOwnMessage(toId, text, a.value("server_time", 0LL));
                                       sent = true;
                                   });
        const long long fromId = ids[&from == dev.get() ? "dev" : "dev2"];
        ASSERT_TRUE(pumpBoth([&] {
            return sent && to.social().getConversation(fromId).size() == before + 1;
        })) << text;
        EXPECT_EQ(to.social().getConversation(fromId).back()["message"], text);
        EXPECT_EQ(from.social().getConversation(toId).back()["isOwnSend"], 1);
    };
    say(*dev, *dev2, ids["dev2"], "今晚北門見");
    say(*dev2, *dev, ids["dev"], "收到，帶上彈藥");
    // dev2 has sent a line as well, but an own line does not count as unread.
    EXPECT_EQ(dev2->social().unreadCount(ids["dev"]), 1);
    EXPECT_TRUE(dev2->social().isHasChatMark);

    // dev2 goes offline: dev's lines wait on the server and come with dev2's next load.
    dev2.reset();
    // The server notices the closed socket some time after the client is gone. Waiting up to 200
    // times 10 milliseconds, 2 seconds, keeps the next lines from being sent to a connection that
    // is about to vanish.
    for (int k = 0; k < 200 && host.server().roomSockets(ids["dev2"]) > 0; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const char* text : {"一", "二", "三"}) {
        bool sent = false;
        dev->social().chatToFriend(
            {{"player_id", ids["dev2"]}, {"msg", SocialSystem::friendMessageText(text)}},
            [&](error, const nlohmann::json&) { sent = true; });
        // Each line is answered before the next is sent, so the order in which they are kept is
        // certain. Pumping dev alone is enough, as dev2 has no client now.
        ASSERT_TRUE(dev->services->pumpUntil([&] { return sent; }));
    }
    dev2 = connect("dev2", "ozu-dev2b-");
    load(*dev2);
    EXPECT_EQ(dev2->social().unreadCount(ids["dev"]), 3);
    // The new device has no rows of its own, so the conversation consists of the three waiting
    // lines and not the two from earlier.
    ASSERT_EQ(dev2->social().getConversation(ids["dev"]).size(), 3u);
    EXPECT_EQ(dev2->social().getConversation(ids["dev"]).back()["message"], "三");
    expectListsEqualStore("offline lines in");
}

TEST_F(TwoFriendsTest, ADeniedAndACancelledRequestAndAJudgedFightLeaveBothModelsOnTheStore) {
    load(*dev);
    load(*dev2);
    const long long one = ids["dev"], two = ids["dev2"];
    // Sends a request and waits until the target has it. The wait is for a list that is not empty,
    // so the target must have no other request when this is called.
    auto ask = [&](Device& from, long long to, Device& target) {
        from.social().requestFriend({{"player_ids", {to}}});
        ASSERT_TRUE(pumpBoth([&] { return !target.social().requestlist.empty(); }));
        // The reload the request's push starts is answered before the player acts on the request:
        // an answer read before a refusal and arriving after it would put the request back.
        ASSERT_TRUE(from.settle());
        ASSERT_TRUE(target.settle());
    };
    // dev denies dev2's request as a window would: the row goes, and dev2 hears of it as a notice.
    ask(*dev2, one, *dev);
    bool denied = false;
    dev->social().denyFriendRequest({{"player_ids", {two}}}, [&](error err, const nlohmann::json& a) {
        denied = err == error::OK && !a.contains("error_code");
        // Removing the row is the caller's part and is done after a success only. Without it the
        // comparison with the store would find a request that no longer exists.
        if (denied) SocialSystem::removeItemByPlayerID(dev->social().requestlist, two);
    });
    ASSERT_TRUE(pumpBoth([&] { return denied && dev2->social().noticelist.size() == 1; }));
    expectListsEqualStore("denied");
    // The model is compared with the unread notices alone, since a read one stays out of its list.
    EXPECT_EQ(modelIds(dev2->social().noticelist),
              storeIds("SELECT from_id FROM friend_notices WHERE player_id = ? AND is_read = 0", two));
    EXPECT_TRUE(dev2->social().isNoticeListRedMarkShow());
    bool read = false;
    dev2->social().readNotice(
        {{"notice_id", dev2->social().noticelist[0]["notice_id"]}},
        [&](error err, const nlohmann::json& a) { read = err == error::OK && !a.contains("error_code"); });
    ASSERT_TRUE(dev2->settle());
    EXPECT_TRUE(read);
    // The notices are asked for again after the reading, and the one just read must not come back.
    dev2->social().loadFriendInfo(FriendInfoType::NOTICE);
    ASSERT_TRUE(dev2->settle());
    EXPECT_TRUE(dev2->social().noticelist.empty());

    // dev2 asks again and takes it back: dev's request list follows on the reload.
    ask(*dev2, one, *dev);
    bool cancelled = false;
    dev2->social().cancelRequestFriend({{"player_id", one}}, [&](error err, const nlohmann::json& a) {
        cancelled = err == error::OK && !a.contains("error_code");
    });
    // Both sides are pumped because dev's list empties only after the server's push has made him
    // reload.
    ASSERT_TRUE(pumpBoth([&] { return cancelled && dev->social().requestlist.empty(); }));
    expectListsEqualStore("cancelled");

    // Friends now; dev invites dev2, who is away and answers when back.
    ask(*dev, two, *dev2);
    bool agreed = false;
    dev2->social().acceptFriendRequest({{"player_ids", {one}}},
                                       [&](error err, const nlohmann::json&) { agreed = err == error::OK; });
    ASSERT_TRUE(pumpBoth([&] { return agreed && !dev->social().friendlist.empty(); }));
    // The callback above did not add the answer's row to dev2's friends, so this load is what
    // brings dev into the list.
    load(*dev2);
    expectListsEqualStore("friends");
    // storeIds() sorts, so this is the player's lowest hero id, given as the text a formation
    // expects. A player without heroes makes at(0) throw, which fails the test.
    auto firstHero = [&](long long id) {
        return std::to_string(storeIds("SELECT partner_id FROM heroes WHERE player_id = ?", id).at(0));
    };
    dev2.reset();
    bool invited = false;
    dev->social().compare(
        {{"player_id", two}, {"formation", firstHero(one)}},
        [&](error err, const nlohmann::json& a) { invited = err == error::OK && !a.contains("error_code"); });
    ASSERT_TRUE(dev->settle());
    ASSERT_TRUE(invited);
    // dev2 is offline, so the invitation has to be found as a row in the store.
    EXPECT_EQ(storeIds("SELECT to_id FROM friend_fight_invites WHERE from_id = ?", one),
              std::vector<long long>{two});
    dev2 = connect("dev2", "ozu-dev2c-");
    load(*dev2);
    nlohmann::json judged;
    dev2->social().acceptFrientFight({{"player_id", one}, {"formation", firstHero(two)}},
                                     [&](error, const nlohmann::json& a) { judged = a; });
    ASSERT_TRUE(dev2->settle());
    ASSERT_FALSE(judged.contains("error_code")) << judged.dump();
    const long long record = judged.value("record_id", 0LL);
    // The player who accepts is stored as side B, which is why dev2 is not the challenger in the
    // replay below.
    EXPECT_EQ(storeIds("SELECT record_id FROM friend_fights WHERE b_id = ?", two),
              std::vector<long long>{record});
    // Accepting uses the invitation up, so it cannot be answered a second time.
    EXPECT_TRUE(storeIds("SELECT to_id FROM friend_fight_invites WHERE from_id = ?", one).empty());

    // dev2 replays the judged fight: side B, three rounds, the friend named from the list.
    nlohmann::json round;
    dev2->social().startBattle(record, [&](error, const nlohmann::json& a) { round = a; });
    ASSERT_TRUE(dev2->settle());
    EXPECT_EQ(dev2->social().totalRound, 3);
    EXPECT_FALSE(dev2->social().isSelfChallenger);
    const RegionBattleParams params = dev2->social().setBattleParams(round, 1, 1);
    ASSERT_TRUE(dev2->settle());
    EXPECT_EQ(params.enemyID, one);
    // Each formation was a single hero, so one stands on either side.
    ASSERT_EQ(params.selfHeros.size(), 1u);
    ASSERT_EQ(params.enemyHeros.size(), 1u);
    EXPECT_FALSE(params.battleReport.empty());
    EXPECT_TRUE(dev2->social().setBattleResult(1));
    dev2->social().setCurrentBattleRound(3);
    // Fetches round 3 of the record kept by startBattle(), whose id is not passed again.
    dev2->social().getBattleReportFromBack([&](error, const nlohmann::json& a) { round = a; });
    ASSERT_TRUE(dev2->settle());
    EXPECT_FALSE(round.contains("error_code")) << round.dump();
    EXPECT_FALSE(dev2->social().setBattleResult(3));
}

TEST_F(TwoFriendsTest, ARecallOfAnAwayFriendCompletesWhenHeIsBackAndItsMissionPaysOnce) {
    const long long one = ids["dev"], two = ids["dev2"];
    dev->social().requestFriend({{"player_ids", {two}}});
    ASSERT_TRUE(pumpBoth([&] { return !dev2->social().requestlist.empty(); }));
    bool agreed = false;
    dev2->social().acceptFriendRequest({{"player_ids", {one}}},
                                       [&](error err, const nlohmann::json&) { agreed = err == error::OK; });
    ASSERT_TRUE(pumpBoth([&] { return agreed; }));
    dev2.reset();
    // One second more than seven days, 604801 in all. dev2 has to be offline first, or he would
    // not count as away for that time.
    host.clock().advance(7 * 86400 + 1);
    load(*dev);
    ASSERT_EQ(dev->social().getCanRecallList().size(), 1u);
    EXPECT_TRUE(dev->social().isGetRecallRedPointShow());
    bool recalled = false;
    dev->social().recallFriend({{"friend_id", two}}, [&](error err, const nlohmann::json& a) {
        recalled = err == error::OK && !a.contains("error_code");
    });
    ASSERT_TRUE(dev->settle());
    ASSERT_TRUE(recalled);
    // The recalled friend's id is read from the store once and compared with both lists, got and
    // under way, which the recall must have filled without another load.
    const std::vector<long long> stored =
        storeIds("SELECT friend_id FROM friend_recalls WHERE player_id = ?", one);
    EXPECT_EQ(dev->social().socialSystemInfo["got_recall"], nlohmann::json(stored));
    EXPECT_EQ(dev->social().socialSystemInfo["doing_recall"], nlohmann::json(stored));
    // A friend who has been recalled is no longer offered, although he is still away.
    EXPECT_TRUE(dev->social().getCanRecallList().empty());

    // dev2 comes back; the completed recall makes mission 101 claimable, once.
    dev2 = connect("dev2", "ozu-dev2r-");
    load(*dev2);
    // dev loads after dev2 has come back. In the other order his model would still show the recall
    // as under way.
    load(*dev);
    ASSERT_EQ(dev->social().getRecallFriendNum(), 1u);
    EXPECT_TRUE(dev->social().isRecallAwardRedPointShow());
    // The answer is returned so that the first and the second claim can be checked for different
    // outcomes. Settling comes first, because the callback writes to a local.
    auto claim = [&] {
        nlohmann::json answer;
        dev->social().getRecallAward({{"mission_id", 101}},
                                     [&](error, const nlohmann::json& a) { answer = a; });
        EXPECT_TRUE(dev->settle());
        return answer;
    };
    EXPECT_FALSE(claim().contains("error_code"));
    EXPECT_EQ(dev->social().socialSystemInfo["recall_awarded"],
              nlohmann::json(storeIds("SELECT mission_id FROM recall_awards WHERE player_id = ?", one)));
    // The server's list holds numbers, so the mission is looked up as a number here.
    EXPECT_TRUE(dev->social().isInAwardedList(101));
    EXPECT_EQ(claim().value("error_code", 0), 20031);
    // The refused second claim added no row: the mission is stored once.
    EXPECT_EQ(storeIds("SELECT mission_id FROM recall_awards WHERE player_id = ?", one),
              std::vector<long long>{101});
}

}  // namespace
}  // namespace ozu::test
