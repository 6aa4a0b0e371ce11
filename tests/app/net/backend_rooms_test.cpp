/*
 * Checks the chat, league and service rooms, each on its own socket. To enter, the backend asks
 * the game server for a room's address, connects, sends a login frame and counts the room as open
 * once the chat server confirms. Events from listeners are collected in one list, while the fake
 * servers record requests and frames. Re-entry, the entry time limit and heartbeats hang on the
 * scheduler, so tests step just short of a limit and then past it.
 */
#include <atomic>

#include "app/core/event_names.h"
#include "backend_fixture.h"

namespace ozu::test {
namespace {

using Answer = FakeGameServer::Answer;

// A game server that hands out the fake chat server's address for every room.
class RoomsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        server.on("LOAD_CHAT_ROOM_INFO", [this](const FakeGameServer::Request& r) {
            // Lets a test make the address request fail and later succeed without changing the
            // handler.
            if (refuseInfo) return Answer{.status = 500, .body = "{}"};
            // Port and room id as decimal text, as the server may send them.
            return FakeGameServer::json({{"host", "127.0.0.1"},
                                         {"port", std::to_string(chat.port())},
                                         {"room_id", std::to_string(r.payload["room_id"].get<long long>())}});
        });
        // Only these names are recorded, so "nothing dispatched" below means none of them.
        for (auto name :
             {event::CHAT_SESSION_OPENED, event::CHAT_SESSION_CLOSED, event::LEAGUE_CHAT_SESSION_OPENED,
              event::LEAGUE_CHAT_SESSION_CLOSED, event::SERVICE_CHAT_SESSION_OPENED,
              event::SERVICE_CHAT_SESSION_CLOSED, event::CHAT_ROOM_MESSAGE, event::PERSONAL_CHAT_MESSAGE,
              event::RELOAD, event::FRIEND_CHAT_MESSAGE, event::LEAGUE_CHAT_ROOM_MESSAGE,
              event::LEAGUE_CHAT_ROOM_BROADCAST, event::CLOSE_GUILD_CHAT, event::LEAGUE_ALLY_MESSAGE,
              event::SERVICE_CHAT_ROOM_MESSAGE, event::GM_BROADCAST}) {
            dispatcher.addEventListener(name, [this, name](Event& e) {
                events.push_back({std::string(name), e.params});
            });
        }
    }
    std::size_t infoRequests() const { return server.requestsFor(mid::LOAD_CHAT_ROOM_INFO).size(); }
    std::size_t count(std::string_view name) const {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& e : events) n += e.first == name;
        return n;
    }
    // Enters the chat room up to the server's entry answer.
    int enterChat(long long roomID = 3) {
        // Relies on every earlier connection having sent exactly one login frame: with one
        // connection before, the wait ends at the second frame. The result is the new connection's
        // index, counted from 0. The room isn't entered yet, so its time limit is running.
        int before = chat.connections();
        backend->enterChatRoom(roomID);
        EXPECT_TRUE(pumpUntil(
            [&] { return chat.framesWith(mid::TCP_LOGIN).size() > static_cast<std::size_t>(before); }));
        return chat.connections() - 1;
    }
    void enter(int connection, std::string_view opened) {
        // Compares with the count from before, so it also works when the room has been opened
        // earlier in the same test.
        std::size_t had = count(opened);
        chat.send(connection, mid::CHAT_ROOM_ENTERED, {{"welcome", 1}});
        EXPECT_TRUE(pumpUntil([&] { return count(opened) > had; }));
    }

    FakeChatServer chat;
    // Read by the server's handler while the test changes it.
    std::atomic<bool> refuseInfo{false};
    std::vector<std::pair<std::string, nlohmann::json>> events;
};

TEST_F(RoomsTest, EntryLogsInAndHeartbeatsOnlyAfterEntry) {
    login("tok-room", 3);
    int c = enterChat(3);
    auto info = server.requestsFor(mid::LOAD_CHAT_ROOM_INFO);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].payload["room_id"], 3);
    EXPECT_EQ(ui.delays.size(), 1u);  // the login's overlay only
    auto loginFrame = chat.framesWith(mid::TCP_LOGIN).at(0).record;
    // The room id is a number here although the address answer gave it as the text "3", so the
    // backend has converted it.
    EXPECT_EQ(loginFrame, (nlohmann::json{{"token", "tok-room"}, {"region", 3}, {"room_id", 3}}));

    advance(9.5);  // no heartbeat while waiting for entry, and the entry time-out has not run
    EXPECT_TRUE(chat.framesWith(mid::SOCKET_HEARTBEAT).empty());
    enter(c, event::CHAT_SESSION_OPENED);
    EXPECT_EQ(events.back().second, (nlohmann::json{{"welcome", 1}}));
    advance(5);  // past the entry time-out: entry cancelled it
    EXPECT_TRUE(chat.isOpen(c));

    // Entry came before the 5 seconds above, so 599.75 seconds have now passed since it.
    advance(594.75);
    settle(50);
    EXPECT_TRUE(chat.framesWith(mid::SOCKET_HEARTBEAT).empty());
    // 600.25 seconds after entry the first heartbeat is out, and another 600 bring the second. The
    // count starts at entry, not at connecting.
    advance(0.5);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::SOCKET_HEARTBEAT).size() == 1; }));
    advance(600);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::SOCKET_HEARTBEAT).size() == 2; }));
    EXPECT_EQ(chat.framesWith(mid::SOCKET_HEARTBEAT)[0].record, nlohmann::json::object());
}

TEST_F(RoomsTest, RoomNeverEnteredIsClosedAfterTenSecondsAndAskedForFiveLater) {
    // The chat server never confirms this entry.
    int c = enterChat(3);
    advance(9.75);
    EXPECT_EQ(count(event::CHAT_SESSION_CLOSED), 0u);
    // 9.75 + 0.5 = 10.25 seconds, just past the limit of ten.
    advance(0.5);
    EXPECT_EQ(count(event::CHAT_SESSION_CLOSED), 1u);
    // A close report carries no parameters.
    EXPECT_EQ(events.back().second, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !chat.isOpen(c); }));
    // Still short of the five-second pause, so only the first address request exists. The next
    // half second passes it.
    advance(4.75);
    EXPECT_EQ(infoRequests(), 1u);
    advance(0.5);
    ASSERT_TRUE(pumpUntil([&] { return infoRequests() == 2; }));
}

TEST_F(RoomsTest, EnteringAnOpenRoomClosesItAndEntersAgainFiveSecondsLater) {
    int c = enterChat(3);
    enter(c, event::CHAT_SESSION_OPENED);
    // The close is reported inside this call; only the new entry waits.
    backend->enterChatRoom(3);
    EXPECT_EQ(count(event::CHAT_SESSION_CLOSED), 1u);
    advance(4.75);
    EXPECT_EQ(infoRequests(), 1u);
    advance(0.5);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::TCP_LOGIN).size() == 2; }));
    // The address is asked for again and not reused from the first entry.
    EXPECT_EQ(infoRequests(), 2u);
}

TEST_F(RoomsTest, PeerDropsAreReenteredAndBadFramesCutTheConnection) {
    int c = enterChat(3);
    enter(c, event::CHAT_SESSION_OPENED);
    // The other side ends the connection, and the backend comes back by itself after the pause.
    chat.drop(c);
    ASSERT_TRUE(pumpUntil([&] { return count(event::CHAT_SESSION_CLOSED) == 1; }));
    advance(5.25);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::TCP_LOGIN).size() == 2; }));

    // A frame that announces more than a frame may hold.
    std::string huge = FakeChatServer::frame(mid::CHAT_MESSAGE, "{}");
    // The first byte belongs to the announced length; raising it makes the length far larger than
    // the "{}" that follows.
    huge[0] = '\x7f';
    // Connections are numbered in order of arrival, so the re-entered room is c + 1. It hasn't
    // been confirmed yet, and its loss is reported all the same.
    chat.sendRaw(c + 1, huge);
    ASSERT_TRUE(pumpUntil([&] { return count(event::CHAT_SESSION_CLOSED) == 2; }));
    EXPECT_EQ(count(event::CHAT_ROOM_MESSAGE), 0u);
}

TEST_F(RoomsTest, FailedRoomInformationIsAskedForAgainWithoutPrompt) {
    refuseInfo = true;
    backend->enterLeagueRoom(77);
    ASSERT_TRUE(pumpUntil([&] { return infoRequests() == 1; }));
    // Gives a retry prompt time to show up, so that its absence counts.
    settle();
    EXPECT_FALSE(ui.alert.has_value());
    refuseInfo = false;
    advance(5.25);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::TCP_LOGIN).size() == 1; }));
    // The fake server returns the id it was asked for, so 77 shows that the retry remembered the
    // room.
    EXPECT_EQ(chat.framesWith(mid::TCP_LOGIN)[0].record["room_id"], 77);
}

TEST_F(RoomsTest, ClosingWorksOnlyOnAnOpenSocket) {
    // Closing while the room waits to enter again changes nothing.
    int g = enterChat(3);  // chat room stays, league tested below
    (void)g;
    backend->enterLeagueRoom(77);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::TCP_LOGIN).size() == 2; }));
    int league = chat.connections() - 1;
    chat.drop(league);
    ASSERT_TRUE(pumpUntil([&] { return count(event::LEAGUE_CHAT_SESSION_CLOSED) == 1; }));
    // The socket is already gone and the room is waiting to enter again. This call doesn't cancel
    // that, as the third login frame below shows.
    backend->closeLeagueRoom();
    advance(5.25);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::TCP_LOGIN).size() == 3; }));

    // Closing the chat room for good: the re-entry finds it closed; entering with an id opens it.
    backend->closeChatRoom();
    // The socket was connected, so closing is reported at once even though the room was never
    // confirmed.
    EXPECT_EQ(count(event::CHAT_SESSION_CLOSED), 1u);
    // Longer than the five-second pause, so a re-entry would have happened by now.
    advance(6);
    settle();
    // The three are the chat room, the league room and the league room's second entry.
    EXPECT_EQ(chat.framesWith(mid::TCP_LOGIN).size(), 3u);
    enterChat(3);
    EXPECT_EQ(chat.framesWith(mid::TCP_LOGIN).size(), 4u);
}

TEST_F(RoomsTest, MessagesAreRoutedByTheSocketTheyCameOn) {
    int c = enterChat(3);
    backend->enterLeagueRoom(77);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::TCP_LOGIN).size() == 2; }));
    int g = chat.connections() - 1;
    backend->enterServiceChatRoom(99999);
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::TCP_LOGIN).size() == 3; }));
    int s = chat.connections() - 1;
    // Only the service room is confirmed. The other two receive messages after login alone, and
    // since this test moves no virtual time, their ten-second limit doesn't close them.
    enter(s, event::SERVICE_CHAT_SESSION_OPENED);
    events.clear();

    // The same message id means different events on different sockets: CHAT_MESSAGE gives a room,
    // league or service event, and GUILD_BROADCAST is passed on for the league but ignored on the
    // service socket.
    struct Case {
        int connection;
        int mid;
        std::string event;  // empty: nothing dispatched
        // False for the message that must arrive as an event with null parameters although the
        // frame carried a body.
        bool withParams;
    };
    std::vector<Case> cases = {
        {c, mid::CHAT_MESSAGE, std::string(event::CHAT_ROOM_MESSAGE), true},
        {c, mid::CHAT_FROM_PLAYER, std::string(event::PERSONAL_CHAT_MESSAGE), true},
        {c, mid::FORCE_RELOAD, std::string(event::RELOAD), true},
        {c, mid::CHAT_FROM_FRIEND, std::string(event::FRIEND_CHAT_MESSAGE), true},
        {c, mid::CLOSE_GUILD_CHAT, "", true},
        {g, mid::CHAT_MESSAGE, std::string(event::LEAGUE_CHAT_ROOM_MESSAGE), true},
        {g, mid::GUILD_BROADCAST, std::string(event::LEAGUE_CHAT_ROOM_BROADCAST), true},
        {g, mid::CLOSE_GUILD_CHAT, std::string(event::CLOSE_GUILD_CHAT), false},
        {g, mid::GUILD_ALLY, std::string(event::LEAGUE_ALLY_MESSAGE), true},
        {s, mid::CHAT_MESSAGE, std::string(event::SERVICE_CHAT_ROOM_MESSAGE), true},
        {s, mid::GUILD_BROADCAST, "", true},
        {g, mid::GM_BROADCAST, std::string(event::GM_BROADCAST), true},
        {c, 0x8fff, "", true},
    };
    for (auto& k : cases) {
        events.clear();
        chat.send(k.connection, k.mid, {{"text", "hi"}});
        // A marker behind it shows the message has been handled.
        chat.send(k.connection, mid::CHAT_MESSAGE, {{"marker", 1}});
        // Frames on one connection keep their order, so once the marker is seen the message before
        // it has been handled. This lets a silent case be checked without waiting for a time
        // limit.
        ASSERT_TRUE(pumpUntil([&] {
            return !events.empty() && events.back().second == nlohmann::json{{"marker", 1}};
        }));
        if (k.event.empty()) {
            // Only the marker arrived; a dispatched message would make two.
            EXPECT_EQ(events.size(), 1u) << k.mid;
        } else {
            ASSERT_EQ(events.size(), 2u) << k.mid;
            EXPECT_EQ(events[0].first, k.event);
            nlohmann::json expected = k.withParams ? nlohmann::json{{"text", "hi"}} : nlohmann::json();
            EXPECT_EQ(events[0].second, expected) << k.mid;
        }
    }
}

TEST_F(RoomsTest, APrintedRoomMessageShowsNeitherTheSessionNorTheToken) {
    login("tok-SECRET-42", 3);
    int c = enterChat(3);
    enter(c, event::CHAT_SESSION_OPENED);
    chat.send(c, mid::CHAT_MESSAGE, {{"sid", "sid-HIDDEN-7"}, {"text", "tok-SECRET-42"}});
    // Waits for the printed line itself. Were it missing, the search below would find nothing and
    // pass for the wrong reason.
    ASSERT_TRUE(pumpUntil([&] { return logged("\"text\""); }));
    for (auto& line : logLines) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("HIDDEN"), std::string::npos) << line;
    }
}

TEST_F(RoomsTest, ChatRequestsGoOnTheSocketTheirChannelNames) {
    login("tok-chat", 3);
    int c = enterChat(3);
    enter(c, event::CHAT_SESSION_OPENED);
    // Channel 0 goes out on the chat room's socket. The caller's token "x" is replaced by the
    // login's, and the region is added.
    backend->request(mid::CHAT_TO_PLAYER,
                     {{"channel", 0}, {"message", "yo"}, {"room_id", 3}, {"token", "x"}});
    // No room is open for channel 2, and channel 9 belongs to none, so both messages are dropped.
    backend->request(mid::CHAT_TO_PLAYER, {{"channel", 2}, {"message", "no guild"}});
    backend->request(mid::CHAT_TO_PLAYER, {{"channel", 9}, {"message", "nowhere"}});
    // Sent last on the same socket, so its arrival shows that any earlier message there has come
    // through as well.
    backend->sendChatMessage("plain");
    ASSERT_TRUE(pumpUntil([&] { return !chat.framesWith(mid::SEND_CHAT_MESSAGE).empty(); }));
    settle();
    auto sent = chat.framesWith(mid::CHAT_TO_PLAYER);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].connection, c);
    EXPECT_EQ(sent[0].record["message"], "yo");
    EXPECT_EQ(sent[0].record["token"], "tok-chat");
    EXPECT_EQ(sent[0].record["region"], 3);
    EXPECT_EQ(chat.framesWith(mid::SEND_CHAT_MESSAGE)[0].record, (nlohmann::json{{"message", "plain"}}));
    // A message that finds no socket isn't sent as a web request instead.
    EXPECT_TRUE(server.requestsFor(mid::CHAT_TO_PLAYER).empty());
}

TEST_F(RoomsTest, EnteringTwiceWhileAskingOpensOneSocketAndDropsTheOldAnswer) {
    // Port and id are plain numbers here, where the fixture's handler sends text; the backend
    // takes both forms.
    server.on("LOAD_CHAT_ROOM_INFO", [this](const FakeGameServer::Request& r) {
        long long id = r.payload["room_id"].get<long long>();
        return FakeGameServer::json({{"host", "127.0.0.1"}, {"port", chat.port()}, {"room_id", id}});
    });
    backend->enterChatRoom(3);
    backend->enterChatRoom(3);  // the same room: already being asked for
    backend->enterChatRoom(4);  // another room: the answer for 3 no longer counts
    ASSERT_TRUE(pumpUntil([&] { return chat.framesWith(mid::TCP_LOGIN).size() == 1; }));
    settle();
    // Three calls make two requests, since the second call asked for a room already under way.
    EXPECT_EQ(infoRequests(), 2u);
    // The answer for room 3 opened nothing: the single connection logs in to room 4.
    EXPECT_EQ(chat.connections(), 1);
    EXPECT_EQ(chat.framesWith(mid::TCP_LOGIN)[0].record["room_id"], 4);
}

TEST_F(RoomsTest, RoomAnswerWithoutAnAddressFailsAndTriesAgain) {
    server.on("LOAD_CHAT_ROOM_INFO", [](const auto&) { return FakeGameServer::json({{"room_id", 3}}); });
    backend->enterServiceChatRoom(99999);
    // The close is reported although no socket was ever opened, and the usual five-second pause
    // before asking again follows.
    ASSERT_TRUE(pumpUntil([&] { return count(event::SERVICE_CHAT_SESSION_CLOSED) == 1; }));
    advance(5.25);
    ASSERT_TRUE(pumpUntil([&] { return infoRequests() == 2; }));
}

TEST_F(RoomsTest, DisconnectReportInsideOurOwnCloseIsSafe) {
    int c = enterChat(3);
    enter(c, event::CHAT_SESSION_OPENED);
    // A listener that enters and closes again from inside the close report.
    dispatcher.addEventListener(event::CHAT_SESSION_CLOSED, [this](Event&) {
        // Runs while the outer close is still reporting. The room must already count as closed by
        // then: a second report would call this listener again without end.
        backend->closeChatRoom();
        backend->enterLeagueRoom();
    });
    backend->closeChatRoom();
    // One report for the outer and the nested close together.
    EXPECT_EQ(count(event::CHAT_SESSION_CLOSED), 1u);
    backend.reset();  // and the connection goes away with rooms in every state
}

}  // namespace
}  // namespace ozu::test
