// The chat model against a scripted server: what each line, notice, history and conversation
// answer leaves in the lists, which events go out, the guild room it follows, the cool-down and
// the rows it keeps on the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/chat/models/message_manager.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/storage/chat_message_record.h"
#include "app/storage/database.h"
#include "chat_channels.h"
#include "engine/layout/layout_loader.h"
#include "engine/native/platform_info.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

using namespace chat_channels;

// The region, the guild and 99999 for the world channel double as chat room ids, so they must stay
// different from one another for the history answers to reach separate channels.
constexpr long long ME = 325001;
constexpr long long OTHER = 325002;
constexpr long long REGION = 3;
constexpr long long GUILD = 10007;

// Serves two shapes: dumped to a string it is the np_info of a live line, and with message and
// time added it is a flat history entry. It carries no params, so a notice such as a guild
// founding has to add them itself.
nlohmann::json sender(long long id, const std::string& name = "路人") {
    return {{"player_id", id},       {"player_name", name},  {"player_type", 0},
            {"avatar_id", 10001002}, {"avatar_frame_id", 0}, {"lev", 12}};
}

// A room line as the socket hands it over.
nlohmann::json line(long long from, const std::string& text, const nlohmann::json& record = nullptr) {
    // The sender record travels as JSON text inside the JSON line, hence dump(). Without a record
    // of its own the line gets the plain one for the same id, so player_id and np_info agree.
    return {{"player_id", from},
            {"np_info", (record.is_null() ? sender(from) : record).dump()},
            {"message", text},
            {"type", 0}};
}

// A cell without a chat_text label gives a marker instead of a null access, so a wrong kind of
// cell shows up as a readable mismatch in the comparison.
std::string shownText(const engine::NodePtr& cell) {
    auto label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(cell, "chat_text"));
    return label ? label->getString() : "(no text)";
}

// Gives every test its own fake server, database folder and client services. SetUp does not create
// the chat model: a test calls login(), or loads the models itself when something must happen
// before the history answer arrives.
class MessageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // A random folder name keeps rows saved by one test, or by another run at the same time,
        // out of the row counts of the next.
        std::random_device device;
        dir = std::filesystem::temp_directory_path() / ("ozu-chat-" + std::to_string(device()));
        std::filesystem::create_directories(dir);
        db = std::make_unique<Database>();
        ASSERT_TRUE(db->init(dir));
        services = std::make_unique<ClientServices>(fake.url("/api"), db.get());
        // The handler reads history when the request comes in, not here, so a test can fill it any
        // time before the model is loaded.
        fake.on(mid::GET_CHAT_LOG, [this](const auto&) { return FakeGameServer::json(history); });
        // Both events go into one list in the order they are heard, which lets a test check their
        // sequence as well as their presence.
        for (std::string_view name : {event::CHAT_UPDATE, event::CHAT_OUT_UPDATE})
            services->dispatcher.addEventListener(name, [this, name](Event&) { heard.emplace_back(name); });
    }
    void TearDown() override {
        // The services were built with a bare pointer to the database, so they go first, then the
        // database, and only then the folder it was opened in.
        services.reset();
        db.reset();
        std::error_code ec;
        // The error_code overload reports a failed delete without throwing, so leftovers on the
        // disk cannot fail a test.
        std::filesystem::remove_all(dir, ec);
    }
    // The player logged in (in a guild or not), and the chat made as the login scene makes it.
    void login(long long guild = GUILD) {
        // The order matters: the player model is loaded before PLAYER_INFO is sent, and the chat
        // after it, because loading the chat asks for the history of the rooms named by the
        // player's region and guild.
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        services->dispatcher.dispatchEvent(Event(event::PLAYER_INFO, {{"player_id", ME},
                                                                      {"player_name", "我"},
                                                                      {"lev", 30},
                                                                      {"region", REGION},
                                                                      {"guild_id", guild},
                                                                      {"avatar_id", 10001003},
                                                                      {"avatar_frame_id", 0}}));
        chat = services->models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
        ASSERT_TRUE(chat);
        settle();
        // Whatever was heard during the login and the history answer is dropped, so tests see only
        // the events they cause themselves.
        heard.clear();
    }
    void settle() {
        // Runs the client until no request is in flight. Needed before counting requests at the
        // fake server or reading lists that an answer fills.
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    void send(std::string_view event, nlohmann::json params) {
        services->dispatcher.dispatchEvent(Event(event, std::move(params)));
    }
    std::vector<std::string> texts(int channel) {
        std::vector<std::string> out;
        for (const auto& cell : chat->messages(channel)) out.push_back(shownText(cell));
        return out;
    }

    FakeGameServer fake;
    std::filesystem::path dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<ClientServices> services;
    // Empty by default, so a plain login adds no history lines and list sizes can be counted from
    // zero.
    nlohmann::json history = nlohmann::json::object();
    // Borrowed from services->models and null until login() or the test loads them. They must not
    // be used once TearDown has reset the services.
    SelfPlayer* self = nullptr;
    MessageManager* chat = nullptr;
    std::vector<std::string> heard;
};

TEST_F(MessageManagerTest, EachChannelKeepsItsNewestFiftyAndTheGameMasterAll) {
    login();
    // Fifty lines fill the channel exactly, so w1 is still at the front and can be put into a view
    // before the next line pushes it out.
    for (int k = 1; k <= 50; ++k)
        send(event::SERVICE_CHAT_ROOM_MESSAGE, line(OTHER, "w" + std::to_string(k)));
    // A view shows the oldest cell and its strip entry when the 51st comes: they leave the view.
    engine::NodePtr holder = engine::Node::create();
    // These shared pointers keep the two nodes alive after the lists let go of them; otherwise
    // there would be no node left whose parent could be checked.
    const engine::NodePtr oldest = chat->messages(WORLD_CH).front();
    const engine::NodePtr oldestEntry = chat->outMessages(WORLD_CH).front();
    holder->addChild(oldest);
    holder->addChild(oldestEntry);
    send(event::SERVICE_CHAT_ROOM_MESSAGE, line(OTHER, "w51"));
    EXPECT_EQ(oldest->getParent(), nullptr);
    EXPECT_EQ(oldestEntry->getParent(), nullptr);
    EXPECT_TRUE(holder->getChildren().empty());
    ASSERT_EQ(chat->messages(WORLD_CH).size(), 50u);
    EXPECT_EQ(chat->outMessages(WORLD_CH).size(), 50u);
    // With w1 to w51 sent and fifty kept, the list must run from w2 to w51, which shows that the
    // oldest goes and not the newest.
    EXPECT_EQ(shownText(chat->messages(WORLD_CH).front()), "w2");
    EXPECT_EQ(shownText(chat->messages(WORLD_CH).back()), "w51");

    nlohmann::json list = nlohmann::json::array();
    // 120 items are well past the limit of fifty, and the talker alternates between the player
    // (odd k) and 10000 (even k), so neither side's items are trimmed.
    for (int k = 1; k <= 120; ++k)
        list.push_back({{"talker_id", k % 2 ? ME : 10000},
                        {"player_id", ME},
                        {"talker_name", "我"},
                        {"created_time", k},
                        {"msg", "q" + std::to_string(k)}});
    send(event::LOAD_GM_QUESTIONS, {{"list", list}});
    EXPECT_EQ(chat->messages(GM_CH).size(), 120u);
    EXPECT_EQ(chat->outMessages(GM_CH).size(), 120u);
    // An empty conversation keeps what is there.
    send(event::LOAD_GM_QUESTIONS, {{"list", nlohmann::json::array()}});
    EXPECT_EQ(chat->messages(GM_CH).size(), 120u);
}

TEST_F(MessageManagerTest, LinesShowAsTypedAndALineWithoutASenderRecordIsDropped) {
    login();
    for (const char* typed : {"{braces}", "#ff0000#red", "<u>under</u>", "100%s %d"})
        send(event::CHAT_ROOM_MESSAGE, line(OTHER, typed));
    EXPECT_EQ(texts(REGION_CH),
              (std::vector<std::string>{"{braces}", "#ff0000#red", "<u>under</u>", "100%s %d"}));
    auto* out = dynamic_cast<ChatOutEntry*>(chat->outMessages(REGION_CH).back().get());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->text, "100%s %d");

    // Three ways for the record to be unusable: a string that is not JSON, a string that parses to
    // an array instead of an object, and a value that is not a string. The count of four
    // afterwards is just the lines typed above.
    for (const nlohmann::json& np :
         {nlohmann::json("not json"), nlohmann::json("[1, 2]"), nlohmann::json(7)}) {
        nlohmann::json bad = line(OTHER, "lost");
        bad["np_info"] = np;
        send(event::CHAT_ROOM_MESSAGE, bad);
    }
    EXPECT_EQ(chat->messages(REGION_CH).size(), 4u);
}

TEST_F(MessageManagerTest, OwnLinesMoveTheWindowInAnyChannelOthersOnlyInTheCurrentOne) {
    login();
    // The expectations below depend on this start: WORLD_CH is the current channel, so region and
    // guild lines arrive in channels that are not being looked at.
    ASSERT_EQ(chat->getChannel(), WORLD_CH);
    struct Case {
        std::string_view event;
        long long from;
        std::vector<std::string> heard;
        bool mark;
    };
    // Copied into strings because heard holds strings and the vectors are compared whole.
    const std::string upd(event::CHAT_UPDATE), out(event::CHAT_OUT_UPDATE);
    // The strip event comes for all four lines and always last. The window event needs either an
    // own line or the current channel, and needCheckToEnd is set just for another player's line in
    // the current channel, the third case.
    for (const Case& c : {Case{event::CHAT_ROOM_MESSAGE, ME, {upd, out}, false},
                          Case{event::CHAT_ROOM_MESSAGE, OTHER, {out}, false},
                          Case{event::SERVICE_CHAT_ROOM_MESSAGE, OTHER, {upd, out}, true},
                          Case{event::LEAGUE_CHAT_ROOM_MESSAGE, ME, {upd, out}, false}}) {
        heard.clear();
        // The mark is reset before each case because the third one sets it, and the fourth would
        // otherwise see it still true.
        chat->needCheckToEnd = false;
        send(c.event, line(c.from, "hi", sender(c.from)));
        EXPECT_EQ(heard, c.heard) << c.event << " from " << c.from;
        EXPECT_EQ(chat->needCheckToEnd, c.mark) << c.event << " from " << c.from;
    }
    // Only the cells of the current channel count as unread.
    EXPECT_EQ(chat->unreadNum, 1);

    // A guild notice is a cell of the guild channel, with no strip entry and no latest message.
    const engine::NodePtr latest = chat->getLatestMessage();
    heard.clear();
    send(event::LEAGUE_CHAT_ROOM_BROADCAST,
         {{"from_player_id", OTHER}, {"from_player_name", "會長"}, {"msg", "今晚集合"}, {"type", 0}});
    EXPECT_EQ(texts(GUILD_CH).back(), "今晚集合");
    // The single entry is the player's own guild line from the last case above; a strip entry for
    // the notice would make it two.
    EXPECT_EQ(chat->outMessages(GUILD_CH).size(), 1u);
    EXPECT_EQ(chat->getLatestMessage(), latest);
    EXPECT_TRUE(heard.empty());
    // The news flag is the one sign left that the notice arrived, since neither event is sent for
    // it.
    EXPECT_TRUE(chat->isNews[GUILD_CH]);
}

TEST_F(MessageManagerTest, TheHistoryFollowsLiveLinesOldestFirstAndSkipsEntriesWithoutText) {
    // A history entry is the sender record itself plus message and time, with no np_info around
    // it. All entries share the time 100, so their order in the lists can only come from their
    // place in the answer.
    auto entry = [](const std::string& text) {
        nlohmann::json e = sender(OTHER);
        e["message"] = text;
        e["time"] = 100;
        return e;
    };
    nlohmann::json noText = sender(OTHER);
    // The answer is keyed by room id as a string, with each room's log newest first. The last room
    // was never asked for, and its line must not turn up in any of the three lists checked below.
    history = {{"log_list",
                {{std::to_string(REGION), {{"log_list", {entry("r3"), noText, entry("r2"), entry("r1")}}}},
                 {"99999", {{"log_list", {entry("w2"), entry("w1")}}}},
                 {std::to_string(GUILD), {{"log_list", {entry("g1")}}}},
                 {"424242", {{"log_list", {entry("not ours")}}}}}}};
    // A live line comes before the answer.
    self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    services->dispatcher.dispatchEvent(
        Event(event::PLAYER_INFO, {{"player_id", ME}, {"lev", 30}, {"region", REGION}, {"guild_id", GUILD}}));
    chat = services->models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
    send(event::CHAT_ROOM_MESSAGE, line(OTHER, "live"));
    settle();
    // The room's log r3, (no text), r2, r1 is read backwards, the entry without text falls out,
    // and the rest is added behind what is already there. So the live line stays first although
    // the history is older.
    EXPECT_EQ(texts(REGION_CH), (std::vector<std::string>{"live", "r1", "r2", "r3"}));
    EXPECT_EQ(texts(WORLD_CH), (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(texts(GUILD_CH), (std::vector<std::string>{"g1"}));
    const auto asked = fake.requestsFor(mid::GET_CHAT_LOG);
    ASSERT_EQ(asked.size(), 1u);
    // One request covers all rooms, in the order region, world, guild; the comparison is sensitive
    // to that order.
    EXPECT_EQ(asked[0].payload["room_ids"], (nlohmann::json{REGION, 99999, GUILD}));
}

TEST_F(MessageManagerTest, APlayerWithoutAGuildAsksTwoRoomsAndFollowsTheGuildRoomLater) {
    // A guild id of 0 stands for no guild, and the guild room is then left out of the request
    // instead of being asked as room 0.
    login(0);
    const auto asked = fake.requestsFor(mid::GET_CHAT_LOG);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].payload["room_ids"], (nlohmann::json{REGION, 99999}));
    EXPECT_FALSE(chat->hasLeague());

    // Counts room requests for the guild alone, so requests for other rooms do not disturb the
    // numbers. A payload without room_id counts as 0 and never matches.
    auto roomAsks = [&] {
        std::vector<long long> rooms;
        for (const auto& r : fake.requestsFor(mid::LOAD_CHAT_ROOM_INFO))
            rooms.push_back(r.payload.value("room_id", 0LL));
        return std::count(rooms.begin(), rooms.end(), GUILD);
    };
    send(event::ROOMID_UPDATE, {{"roomID", GUILD}});
    settle();
    EXPECT_TRUE(chat->hasLeague());
    EXPECT_EQ(roomAsks(), 1);
    // The same room id again must not cause a second request. settle() comes first so that a
    // wrongly sent one would already have reached the server when it is counted.
    send(event::ROOMID_UPDATE, {{"roomID", GUILD}});
    settle();
    EXPECT_EQ(roomAsks(), 1);
    // The later guild's history is never asked.
    EXPECT_EQ(fake.requestsFor(mid::GET_CHAT_LOG).size(), 1u);

    // Puts something into the guild lists, so that finding them empty next is the work of
    // LEAVE_GUILD.
    send(event::LEAGUE_CHAT_ROOM_MESSAGE, line(OTHER, "g"));
    // Leaving takes two steps: LEAVE_GUILD empties the cell and strip lists but hasLeague() stays
    // true, and only CLOSE_GUILD_CHAT turns it false.
    send(event::LEAVE_GUILD, nullptr);
    EXPECT_TRUE(chat->messages(GUILD_CH).empty());
    EXPECT_TRUE(chat->outMessages(GUILD_CH).empty());
    EXPECT_TRUE(chat->hasLeague());
    send(event::CLOSE_GUILD_CHAT, nullptr);
    EXPECT_FALSE(chat->hasLeague());
}

TEST_F(MessageManagerTest, TheStripEntryCutsTheTextAndDropsLineBreaks) {
    login();
    struct Case {
        std::string typed;
        std::string shown;
    };
    // This character takes three bytes in UTF-8, so twenty of them are 60 bytes, as long as the
    // sixty letters. The letters are cut to 49 bytes, while here sixteen characters (48 bytes)
    // stay, since a seventeenth would make 51. The cut therefore goes by bytes but never splits a
    // character.
    const std::string han = "殭";
    std::string sixteen, twenty;
    for (int k = 0; k < 16; ++k) sixteen += han;
    for (int k = 0; k < 20; ++k) twenty += han;
    for (const Case& c : {Case{std::string(60, 'a'), std::string(49, 'a')}, Case{twenty, sixteen},
                          Case{"one\ntwo\r\nthree", "onetwothree"}}) {
        send(event::SERVICE_CHAT_ROOM_MESSAGE, line(OTHER, c.typed));
        auto* out = dynamic_cast<ChatOutEntry*>(chat->outMessages(WORLD_CH).back().get());
        ASSERT_TRUE(out);
        EXPECT_EQ(out->text, c.shown);
    }
    // A guild-founding notice shows the guild's name, never the text.
    nlohmann::json founding = sender(OTHER);
    // The params inside the sender record turn an ordinary line into a founding notice: the cell
    // then has a guild name label and no chat_text, and the typed message is not used.
    founding["params"] = {{"type", 1}, {"guild_name", "晨曦哨站"}, {"guild_id", 10001}};
    send(event::CHAT_ROOM_MESSAGE, line(OTHER, "ignored", founding));
    auto* cell = dynamic_cast<ChatCell*>(chat->messages(REGION_CH).back().get());
    ASSERT_TRUE(cell);
    // The cell refers to its label weakly, so it has to be locked before use; the node tree is
    // what keeps it alive.
    auto guild = std::dynamic_pointer_cast<engine::Label>(cell->guildName.lock());
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->getString(), "晨曦哨站");
    EXPECT_EQ(engine::findNodeByName(chat->messages(REGION_CH).back(), "chat_text"), nullptr);
    EXPECT_EQ(readWholeField(cell->extraParams, "guild_id"), 10001);
    // Cross-server lines keep no params: their guild name answers no tap.
    send(event::SERVICE_CHAT_ROOM_MESSAGE, line(OTHER, "ignored", founding));
    EXPECT_TRUE(dynamic_cast<ChatCell*>(chat->messages(WORLD_CH).back().get())->extraParams.is_null());

    // Twelve strip entries are 360 high; the window's sources have nothing on the private channel.
    chat->clearListByType(WORLD_CH);
    for (int k = 0; k < 12; ++k) send(event::SERVICE_CHAT_ROOM_MESSAGE, line(OTHER, "x"));
    EXPECT_EQ(chat->getOutTotalHeight(), 360);
    // The height had to be read before this switch, because it belongs to the current channel. The
    // private line is then counted by the strip's source alone: 0, 0 and 1.
    chat->setChannel(PRIVATE_CH);
    send(event::PERSONAL_CHAT_MESSAGE,
         {{"from_player_id", OTHER}, {"from_player_name", "友"}, {"message", "嗨"}});
    UIListViewPtr list = UIListView::create({});
    EXPECT_EQ(chat->commonSourceDelegate()->count(*list), 0);
    EXPECT_EQ(chat->specialSourceDelegate()->count(*list), 0);
    EXPECT_EQ(chat->outChatSourceDelegate()->count(*list), 1);
}

TEST_F(MessageManagerTest, ANoticeLineWrapsItsTextOnLinesThirtyHigh) {
    login();
    std::string longText;
    for (int k = 0; k < 60; ++k) longText += "殭";
    engine::NodePtr notice = chat->genLocalMessage(longText);
    // Stops here if there are not two children, since the next lines index them directly.
    ASSERT_EQ(notice->getChildren().size(), 2u);
    auto head = std::dynamic_pointer_cast<engine::Label>(notice->getChildren()[0]);
    auto text = std::dynamic_pointer_cast<engine::Label>(notice->getChildren()[1]);
    ASSERT_TRUE(head && text);
    EXPECT_EQ(head->getFontSize(), 24);
    EXPECT_EQ(text->getFontSize(), 24);
    EXPECT_EQ(head->getContentSize().height, 30);
    // Sixty wide characters have to wrap, or the height check below would hold for a single line
    // and prove nothing about wrapping. With two lines, for example, the text is 60 high while the
    // notice itself stays 30.
    ASSERT_GT(text->getLineCount(), 1u);
    EXPECT_EQ(text->getContentSize().height, 30 * static_cast<float>(text->getLineCount()));
    // The line is as high as its head, and the text starts right after the head.
    EXPECT_EQ(notice->getContentSize().height, 30);
    EXPECT_EQ(text->getPosition().x, head->getContentSize().width);
}

TEST_F(MessageManagerTest, GameMasterItemsShowTheGameMasterOrThePlayerAsAtLogin) {
    login();
    // The cells must still show 10001003, the avatar sent at login, and not this one, which tells
    // a copy taken at login from a read of the player model at display time.
    self->avatarId = 10001009;  // changed after the login
    // The game master's item is recognised by talker 10000 and shown as GM with a fixed avatar,
    // not under the name sent. The cells keep the order of the list: the item with time 5 stays
    // before the one with time 4.
    send(event::LOAD_GM_QUESTIONS, {{"list",
                                     {{{"talker_id", 10000},
                                       {"player_id", ME},
                                       {"talker_name", "客服"},
                                       {"created_time", 5},
                                       {"msg", "答"}},
                                      {{"talker_id", ME},
                                       {"player_id", ME},
                                       {"talker_name", "我"},
                                       {"created_time", 4},
                                       {"msg", "問"}}}}});
    auto* gm = dynamic_cast<ChatCell*>(chat->messages(GM_CH)[0].get());
    auto* mine = dynamic_cast<ChatCell*>(chat->messages(GM_CH)[1].get());
    ASSERT_TRUE(gm && mine);
    EXPECT_EQ(gm->name, "GM");
    EXPECT_TRUE(gm->isGM);
    EXPECT_EQ(gm->info["avatar_id"], 10001001);
    EXPECT_EQ(gm->info["avatar_frame_id"], 0);
    EXPECT_TRUE(mine->isSelf);
    EXPECT_EQ(mine->info["avatar_id"], 10001003);
    EXPECT_EQ(mine->info["player_level"], 30);

    // An answered question adds one cell and one entry; a refused one adds none.
    Event asked(event::ASK_GM_QUESTION, {{"server_time", 9}});
    asked.userdata = {{"msg", "再問"}};
    services->dispatcher.dispatchEvent(asked);
    EXPECT_EQ(texts(GM_CH).back(), "再問");
    EXPECT_EQ(chat->outMessages(GM_CH).size(), 3u);
    // An error_code in the answer means the question was not accepted, so its text must not
    // appear, and the count stays at two loaded plus one answered.
    Event refused(event::ASK_GM_QUESTION, {{"error_code", 20002}, {"error_msg", ""}});
    refused.userdata = {{"msg", "被拒"}};
    services->dispatcher.dispatchEvent(refused);
    EXPECT_EQ(chat->messages(GM_CH).size(), 3u);

    // The account switch empties every list but the game master's.
    for (std::string_view e :
         {event::CHAT_ROOM_MESSAGE, event::LEAGUE_CHAT_ROOM_MESSAGE, event::SERVICE_CHAT_ROOM_MESSAGE})
        send(e, line(OTHER, "x"));
    send(event::PERSONAL_CHAT_MESSAGE, {{"from_player_id", OTHER}, {"message", "y"}});
    chat->clear();
    for (int c : {REGION_CH, PRIVATE_CH, GUILD_CH, WORLD_CH}) {
        EXPECT_TRUE(chat->messages(c).empty()) << c;
        EXPECT_TRUE(chat->outMessages(c).empty()) << c;
    }
    EXPECT_EQ(chat->messages(GM_CH).size(), 3u);
}

TEST_F(MessageManagerTest, AZeroCoolDownStopsItsTickerAtTheFirstTick) {
    login();
    // A debug build is given 30 and still ends up with 0, so the next check holds in both builds:
    // there the cool-down is ignored, here it is zero from the start.
    chat->setChatLimit(engine::isDebug() ? 30 : 0, 1);
    EXPECT_EQ((*chat->chatLimit)[1], 0);
    // Even a zero limit starts the ticker. It notices the zero at its first tick, not when it is
    // set.
    EXPECT_TRUE(chat->coolDownRunning());
    services->scheduler.update(1.0f);
    EXPECT_FALSE(chat->coolDownRunning());
    // A debug build stores 0 for any limit, so the countdown from 2 below could not be seen there.
    if (engine::isDebug()) return;
    chat->setChatLimit(2, 5);
    // Two ticks bring 2 down to 0 with the ticker still running; the third finds the zero and
    // stops it. A limit of n thus takes n + 1 ticks to end.
    for (int tick = 0; tick < 2; ++tick) services->scheduler.update(1.0f);
    EXPECT_EQ((*chat->chatLimit)[5], 0);
    EXPECT_TRUE(chat->coolDownRunning());
    services->scheduler.update(1.0f);
    EXPECT_FALSE(chat->coolDownRunning());
}

TEST_F(MessageManagerTest, ThePrivateChannelAndGuildNoticesKeepTheirNewestRowsOnTheDevice) {
    login();
    // Sets the clock that the saved row's time is read from, so it can be compared with a fixed
    // number.
    services->serverTime->resetServerTime(1000);
    ChatMessageRecord& rows = *db->chatMessages();
    // The player's own notice carries him as he is now; the row's time is when it was saved.
    self->playerName = "改名後";
    // The notice brings an old name and level 1, but the row must hold the new name and level 30:
    // for the player's own id the values come from the player model, not from the event.
    send(event::LEAGUE_CHAT_ROOM_BROADCAST,
         {{"from_player_id", ME}, {"from_player_name", "舊名"}, {"msg", "公告"}, {"from_player_lev", 1}});
    nlohmann::json saved = rows.getChatMessages(ME, REGION, GUILD_CH);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["speakerName"], "改名後");
    EXPECT_EQ(saved[0]["speakerLev"], 30);
    EXPECT_EQ(saved[0]["time"], 1000);

    // The fifty-first private message deletes the first saved since the model was made.
    for (int k = 1; k <= 51; ++k)
        send(event::PERSONAL_CHAT_MESSAGE, {{"from_player_id", OTHER},
                                            {"from_player_name", "友"},
                                            {"from_player_avatar_id", 10001005},
                                            {"from_player_lev", 9},
                                            {"message", "p" + std::to_string(k)}});
    saved = rows.getChatMessages(ME, REGION, PRIVATE_CH);
    ASSERT_EQ(saved.size(), 50u);
    EXPECT_EQ(saved.front()["message"], "p2");

    // Read back, the rows become cells of their senders, live or saved alike.
    const auto sentBy = [&](int channel) {
        auto* cell = dynamic_cast<ChatCell*>(chat->messages(channel).back().get());
        return cell ? cell->info : nlohmann::json();
    };
    // What a cell knows of its sender, built from the from_player_ fields under other names. The
    // event has no avatar frame, so 0 is expected. The same value is compared before and after the
    // rows are read back.
    const nlohmann::json friendInfo = {{"player_id", OTHER},
                                       {"player_name", "友"},
                                       {"player_level", 9},
                                       {"avatar_id", 10001005},
                                       {"avatar_frame_id", 0}};
    EXPECT_EQ(sentBy(PRIVATE_CH), friendInfo);
    // Clearing the lists leaves the saved rows alone. With the cells gone, whatever appears after
    // initChatMessageList() can only have come from the device.
    chat->clearListByType(PRIVATE_CH);
    chat->clearListByType(GUILD_CH);
    chat->initChatMessageList();
    EXPECT_EQ(texts(PRIVATE_CH).front(), "p2");
    EXPECT_EQ(sentBy(PRIVATE_CH), friendInfo);
    EXPECT_EQ(texts(GUILD_CH), std::vector<std::string>{"公告"});
    EXPECT_EQ(sentBy(GUILD_CH)["player_name"], "改名後");
    // The region channel keeps nothing.
    send(event::CHAT_ROOM_MESSAGE, line(OTHER, "r"));
    EXPECT_TRUE(rows.getChatMessages(ME, REGION, REGION_CH).empty());

    // Read back in the order of their times.
    EXPECT_EQ(MessageManager::sortMessageByTime({{{"time", 30}}, {{"time", 10}}, {{"time", 20}}}),
              (nlohmann::json{{{"time", 10}}, {{"time", 20}}, {{"time", 30}}}));
}

}  // namespace
}  // namespace ozu::test
