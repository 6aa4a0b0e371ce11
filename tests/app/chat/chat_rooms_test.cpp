// Two players' chats against the development server, each a models-only client: the veterans dev
// and dev2 in one guild. After each step every client's region, cross-server and guild channels
// hold what the server's rooms kept, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/chat/models/message_manager.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "chat_channels.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/raw_room_socket.h"

namespace ozu::test {
namespace {

using namespace chat_channels;

// Runs a development server and two clients in one process and compares the lines in the clients'
// chat models with the rows the server stored. A client is logged in first, then its chat is
// loaded and its three room sessions and history are awaited. Sent lines are followed until both
// clients have them or the server has logged a drop, and only then are models and store compared.
// Clients take in messages only while they are pumped. A client's `chat` and `self` point into
// models owned by its `services`, so they end with it.
struct Client {
    std::unique_ptr<ClientServices> services;
    MessageManager* chat = nullptr;
    SelfPlayer* self = nullptr;
    long long id = 0;
};

// The texts come in the channel's own order. The cast is to a reference, so a line that is not a
// ChatCell throws std::bad_cast instead of being skipped.
std::vector<std::string> modelLines(const MessageManager& chat, int channel) {
    std::vector<std::string> out;
    for (const auto& cell : chat.messages(channel)) out.push_back(dynamic_cast<const ChatCell&>(*cell).text);
    return out;
}

// gtest builds a new fixture for each test, so every test has its own server, logins and marker
// count.
class ChatRoomsTest : public testing::Test {
protected:
    void SetUp() override {
        // Both veterans made first, so each login already names the shared guild.
        for (const char* sid : {"dev", "dev2"})
            ASSERT_EQ(
                host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", 1}}).status,
                200);
        dev = connect("dev");
        dev2.services.reset();
        dev2 = connect("dev2");
        // The helpers take the guild room's id from the speaker and wait for the line on both
        // clients, so both must be in one real guild.
        ASSERT_NE(dev.self->guildID, 0);
        ASSERT_EQ(dev.self->guildID, dev2.self->guildID);
    }
    Client connect(const std::string& sid) {
        Client c;
        c.services = std::make_unique<ClientServices>(host.url());
        // Shared with the listeners, which stay in the dispatcher after this function returns; a
        // plain local would leave them a dangling reference.
        auto opened = std::make_shared<int>(0);
        for (std::string_view e : {event::CHAT_SESSION_OPENED, event::LEAGUE_CHAT_SESSION_OPENED,
                                   event::SERVICE_CHAT_SESSION_OPENED})
            c.services->dispatcher.addEventListener(e, [opened](Event&) { ++*opened; });
        // The player model hears the login answer's start-up data.
        c.self = c.services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        nlohmann::json answer = c.services->login(sid);
        c.id = answer.value("player_id", 0LL);
        c.chat = c.services->models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
        // Region, cross-server and guild rooms entered, the history in.
        EXPECT_TRUE(c.services->pumpUntil([&] { return *opened == 3; }));
        // An open session does not mean its history has arrived, so the outstanding requests are
        // waited for as well.
        EXPECT_TRUE(c.services->pumpUntil([&] { return c.services->backend->liveRequests() == 0; }));
        return c;
    }
    // Runs only the given client; the other one takes in nothing meanwhile.
    bool pump(Client& c, const std::function<bool()>& done) { return c.services->pumpUntil(done); }
    // Both clients run until `done` holds (bounded by real time).
    bool pumpBoth(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            // The condition is asked before the clock, so one that came true in the last pass
            // still counts.
            if (std::chrono::steady_clock::now() > until) return false;
            for (Client* c : {&dev, &dev2}) {
                c->services->backend->waitForActivity(2);
                // A step of zero gives the scheduler its turn without moving time on.
                c->services->scheduler.update(0);
            }
        }
        return true;
    }
    // Callers pass kind 0 with room 1 for the region, kind 4 with room 99999 for cross-server and
    // kind 2 with the guild's id. Sorting by seq makes the comparison with a model one of order as
    // well as content.
    std::vector<std::string> storeLines(int kind, long long room) {
        std::vector<std::string> out;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(
                "SELECT message FROM chat_lines WHERE kind = ? AND room_id = ? ORDER BY seq");
            // Parameters are numbered from 1, result columns from 0.
            st.bind(1, static_cast<long long>(kind)).bind(2, room);
            while (st.step()) out.push_back(st.text(0));
        });
        return out;
    }
    // Demands exact equality, markers included, so call it only when no line is on its way, as
    // after say() or sayDropped().
    void expectModelsEqualStore(const std::string& step) {
        SCOPED_TRACE(step);
        for (Client* c : {&dev, &dev2}) {
            EXPECT_EQ(modelLines(*c->chat, REGION_CH), storeLines(0, 1));
            EXPECT_EQ(modelLines(*c->chat, WORLD_CH), storeLines(4, 99999));
            EXPECT_EQ(modelLines(*c->chat, GUILD_CH), storeLines(2, c->self->guildID));
        }
    }
    // Says the line, then a marker of its own on the same room: once both clients have the marker,
    // the line has arrived or was dropped.
    void say(Client& c, int channel, const std::string& text) {
        const long long room = channel == REGION_CH ? 1 : channel == WORLD_CH ? 99999 : c.self->guildID;
        // The count is shared by both speakers, so no marker text repeats and an older marker
        // cannot end the wait early.
        const std::string marker = "marker " + std::to_string(++markers_);
        c.chat->chatToRoom(text, channel, room);
        c.chat->chatToRoom(marker, channel, room);
        // A failed ASSERT leaves only this helper, and the calling test goes on. Waiting for the
        // marker as last line on both clients also keeps one say() from overlapping the next.
        ASSERT_TRUE(pumpBoth([&] {
            return !dev.chat->messages(channel).empty() && modelLines(*dev.chat, channel).back() == marker &&
                   !dev2.chat->messages(channel).empty() && modelLines(*dev2.chat, channel).back() == marker;
        })) << text;
    }
    bool has(const MessageManager& chat, int channel, const std::string& text) {
        const std::vector<std::string> lines = modelLines(chat, channel);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // Says a line the room must drop: the server logs the drop.
    void sayDropped(Client& c, int channel, const std::string& text) {
        const long long room = channel == REGION_CH ? 1 : channel == WORLD_CH ? 99999 : c.self->guildID;
        // The log keeps earlier drops, so only a rise above this count tells of the new one. A
        // marker would not help here: a speaker below the level would have it dropped too.
        const std::size_t before = host.logCount("dropped");
        c.chat->chatToRoom(text, channel, room);
        ASSERT_TRUE(pumpBoth([&] { return host.logCount("dropped") > before; })) << text;
    }
    // Changes the player's stored record on the server. The client is not logged in again, so the
    // tests rely on the room reading the level from that record for the next line.
    void setLevel(const Client& c, long long lev) {
        host.server().inTransaction([&] {
            auto p = dev::DevPlayer::load(host.server().store(), c.id);
            p->set("lev", lev);
            p->save(host.server().store());
        });
    }
    // Declared before the clients, so it is destroyed after them and they never outlive their
    // server.
    DevServerHost host;
    int markers_ = 0;
    Client dev;
    Client dev2;
};

TEST_F(ChatRoomsTest, EachSeesTheOthersWorldAndGuildLinesWithTheSpeakersRecord) {
    // Each client speaks once and listens once, so both directions are covered.
    say(dev, WORLD_CH, "北門補給到了");
    say(dev2, GUILD_CH, "收到，今晚守城");
    expectModelsEqualStore("a World and a Guild line");
    EXPECT_TRUE(has(*dev2.chat, WORLD_CH, "北門補給到了"));
    EXPECT_TRUE(has(*dev.chat, GUILD_CH, "收到，今晚守城"));
    // The speaker as the room tells him: name, id and that he is not the reader.
    const auto& seen = dynamic_cast<const ChatCell&>(*dev2.chat->messages(WORLD_CH).front());
    EXPECT_EQ(seen.name, "dev指揮官");
    EXPECT_EQ(seen.info["player_id"], dev.id);
    EXPECT_FALSE(seen.isSelf);
    EXPECT_TRUE(dynamic_cast<const ChatCell&>(*dev.chat->messages(WORLD_CH).front()).isSelf);
}

TEST_F(ChatRoomsTest, ALineOfMoreThan511BytesOrBelowLevelEightIsDropped) {
    // ASCII letters, so length in characters and in bytes is the same: 511 is the longest line
    // kept and 512 the first one dropped.
    const std::string fits(511, 'a');
    const std::string over(512, 'b');
    say(dev, REGION_CH, fits);
    sayDropped(dev, REGION_CH, over);
    expectModelsEqualStore("511 and 512 bytes");
    EXPECT_TRUE(has(*dev2.chat, REGION_CH, fits));
    EXPECT_FALSE(has(*dev2.chat, REGION_CH, over));

    setLevel(dev2, 7);
    sayDropped(dev2, WORLD_CH, "seven");
    // The guild room has no such level limit: the same speaker at level 7 is heard there, marker
    // included.
    say(dev2, GUILD_CH, "seven in the guild");
    setLevel(dev2, 8);
    say(dev2, WORLD_CH, "eight");
    expectModelsEqualStore("levels 7 and 8");
    const std::vector<std::string> world = storeLines(4, 99999);
    EXPECT_EQ(std::count(world.begin(), world.end(), "seven"), 0);
    EXPECT_EQ(std::count(world.begin(), world.end(), "eight"), 1);
    const std::vector<std::string> guild = storeLines(2, dev.self->guildID);
    EXPECT_EQ(std::count(guild.begin(), guild.end(), "seven in the guild"), 1);
    // A line sent on one room's socket with another room's channel goes nowhere.
    const std::size_t before = host.logCount("dropped");
    // Sent past chatToRoom so that the region's channel 0 can be paired with the cross-server room
    // 99999.
    dev.services->backend->request(mid::CHAT_TO_PLAYER,
                                   {{"message", "misplaced"}, {"channel", 0}, {"room_id", 99999}});
    ASSERT_TRUE(pumpBoth([&] { return host.logCount("dropped") > before; }));
    const std::vector<std::string> region = storeLines(0, 1);
    EXPECT_EQ(std::count(region.begin(), region.end(), "misplaced"), 0);
}

TEST_F(ChatRoomsTest, AnotherGuildsRoomIsNotEnteredAndTheHistoryComesBackAfterAReconnect) {
    long long otherGuild = 0;
    host.server().inTransaction([&] {
        auto st = host.server().store().prepare("SELECT guild_id FROM guilds WHERE guild_id <> ? LIMIT 1");
        st.bind(1, dev.self->guildID);
        // Inside a lambda this ASSERT returns only from the lambda, and `otherGuild` would then
        // stay 0.
        ASSERT_TRUE(st.step());
        otherGuild = st.integer(0);
    });
    // Starts as null, which the wait below reads as "no answer yet".
    nlohmann::json refused;
    dev.services->backend->request(
        mid::LOAD_CHAT_ROOM_INFO, {{"room_id", otherGuild}},
        [&](error, const nlohmann::json& a, const nlohmann::json&) { refused = a; });
    ASSERT_TRUE(pump(dev, [&] { return !refused.is_null(); }));
    EXPECT_EQ(refused.value("error_code", 0), 20002);
    // Tries the room port directly with dev's own valid token, so only the room id can be the
    // ground for refusal. The server must hang up without sending a byte.
    RawSocket s(host.server().roomPort());
    s.send(mid::TCP_LOGIN,
           {{"token", dev.services->backend->token()}, {"region", 1}, {"room_id", otherGuild}});
    const std::optional<std::string> closed = s.readUntilClosed(2000);
    ASSERT_TRUE(closed.has_value());
    EXPECT_TRUE(closed->empty());
    // The refused socket is not counted, and dev's region, cross-server and guild sockets are all
    // still there.
    EXPECT_EQ(host.server().roomSockets(dev.id), 3);

    say(dev, WORLD_CH, "w1");
    say(dev2, GUILD_CH, "g1");
    say(dev2, REGION_CH, "r1");
    // dev2 comes back: a new login's chat has the rooms' lines from their history.
    dev2.services.reset();
    dev2 = connect("dev2");
    // dev2's model is new, so what it holds came from the history, while dev heard the same lines
    // live; both must match the store.
    expectModelsEqualStore("the history after a reconnect");
    EXPECT_TRUE(has(*dev2.chat, GUILD_CH, "g1"));
}

TEST_F(ChatRoomsTest, TheGameMastersAnswerArrivesAsANoticeAndAPrivateLineOnTheRegionSocket) {
    bool asked = false;
    dev.chat->askGmQuestion("我的補給沒到", [&](error err, const nlohmann::json& a) {
        asked = err == error::OK && !a.contains("error_code");
    });
    ASSERT_TRUE(pump(dev, [&] { return asked; }));
    // The question stands in the channel once the request is answered, before any conversation is
    // loaded.
    EXPECT_EQ(modelLines(*dev.chat, GM_CH), (std::vector<std::string>{"我的補給沒到"}));
    int notified = 0;
    dev.services->dispatcher.addEventListener(event::CHAT_OUT_NOTIFY, [&](Event&) { ++notified; });
    host.server().answerQuestion(dev.id, "已補發，請查收");
    ASSERT_TRUE(pump(dev, [&] { return notified == 1; }));
    // The notice sets the response count and the channel's news mark; the conversation is then
    // loaded by a request of its own.
    EXPECT_EQ(dev.chat->hasGmResponse, 1);
    EXPECT_TRUE(dev.chat->isNews[GM_CH]);
    bool loaded = false;
    dev.chat->loadGmQuestions([&](error, const nlohmann::json&) { loaded = true; });
    ASSERT_TRUE(pump(dev, [&] { return loaded; }));
    // The question stands once although it was already in the list, so loading does not add a
    // second copy.
    EXPECT_EQ(modelLines(*dev.chat, GM_CH), (std::vector<std::string>{"我的補給沒到", "已補發，請查收"}));
    // An empty answer is refused with an exception rather than stored.
    EXPECT_THROW(host.server().answerQuestion(dev.id, ""), dev::DevRefusal);

    // The private line goes on the region socket, the only one the client hears it on.
    int privateLines = 0;
    // Listening starts before the push, so the event cannot be missed.
    dev.services->dispatcher.addEventListener(event::PERSONAL_CHAT_MESSAGE, [&](Event&) { ++privateLines; });
    ASSERT_TRUE(host.server().push(
        dev.id, mid::CHAT_FROM_PLAYER,
        {{"from_player_id", dev2.id}, {"from_player_name", "dev2指揮官"}, {"message", "私訊"}}));
    ASSERT_TRUE(pump(dev, [&] { return privateLines == 1; }));
    EXPECT_EQ(modelLines(*dev.chat, MessageManager::PERSONAL_CHANNEL), (std::vector<std::string>{"私訊"}));
}

}  // namespace
}  // namespace ozu::test
