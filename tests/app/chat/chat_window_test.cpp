// The chat window as "dev" meets it against the development server: what a send does in each
// channel and below level 8, the input's cut, the tabs' loads, and when a line moves the list.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../campaign/logged_in_dev.h"
#include "app/chat/models/message_manager.h"
#include "app/chat/windows/chat_window.h"
#include "app/core/event_names.h"
#include "app/core/text_format.h"
#include "chat_channels.h"
#include "engine/native/platform_info.h"

namespace ozu {
namespace {

using namespace test::chat_channels;

class ChatWindowTest : public test::LoggedInDev {
protected:
    void SetUp() override {
        test::LoggedInDev::SetUp();
        if (HasFatalFailure()) return;
        chat = driver->context().models().load<MessageManager>(ModelType::MESSAGE_MANAGER);
        ASSERT_TRUE(chat);
        // The region and cross-server rooms are entered after the start-up requests.
        for (int k = 0; k < 600 && server.server().roomSockets(playerId) < 2; ++k) {
            // Each turn runs one frame and then sleeps 5 ms, because the rooms are joined over
            // real sockets that need real time and not only frames. With 600 turns the wait is
            // given up after about three seconds of sleep, and the assertion below reports it.
            ASSERT_TRUE(driver->frames(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(server.server().roomSockets(playerId), 2);
    }
    // Gives each case a newly opened window. The channel is set in the model before the window
    // opens, because the window takes its first tab from there. Waiting for the network lets the
    // requests of the opening finish, so they do not mix with what a test counts afterwards. The
    // result is null if the window is not there, and the checks are EXPECT because the function
    // returns a value.
    std::shared_ptr<ChatWindow> open(int channel) {
        windows().closeWindow("chat_window", {}, {.skipAnimation = true});
        EXPECT_TRUE(driver->frames(2));
        chat->setChannel(channel);
        windows().openWindow("chat_window");
        EXPECT_TRUE(driver->waitForWindow("chat_window"));
        EXPECT_TRUE(driver->waitForNetwork());
        EXPECT_TRUE(driver->frames(10));
        return std::dynamic_pointer_cast<ChatWindow>(windows().getWindow("chat_window"));
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    // The statement must take the player's id as its first parameter and give one number in its
    // first column. The callers use COUNT(*), which gives a row even when nothing matches, so the
    // result of step() needs no check.
    long long stored(const char* sql) {
        auto st = store().prepare(sql);
        st.bind(1, playerId);
        st.step();
        return st.integer(0);
    }
    long long lines() { return stored("SELECT COUNT(*) FROM chat_lines WHERE player_id = ?"); }
    long long questions() { return stored("SELECT COUNT(*) FROM gm_questions WHERE player_id = ?"); }
    // A toast left open would still be read by toastText() in the next case, where some cases
    // expect no toast at all.
    void closeToast() {
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        EXPECT_TRUE(driver->frames(2));
    }
    // The level is held twice, in the server's store and in the client's own player, and both are
    // written so that the two sides judge a send by the same level.
    void setLevel(long long lev) {
        setPlayer("lev", lev);
        self->lev = lev;
    }
    // Player 7 stands for somebody else. A test that wants the player's own line overwrites the id
    // in both places, the outer field and the np_info text.
    nlohmann::json otherLine(const std::string& text) {
        return {{"player_id", 7},
                {"np_info", nlohmann::json{{"player_id", 7}, {"player_name", "路人"}}.dump()},
                {"message", text},
                {"type", 0}};
    }

    MessageManager* chat = nullptr;
};

TEST_F(ChatWindowTest, ASendFollowsItsChannelsRulesAndLevelEight) {
    setLevel(7);
    // Built from the translated text with the level 8 filled in, so the expected toast follows the
    // language loaded.
    const std::string needLevel = formatText(tr("CHAT_NEED_LEV"), 8);
    struct Case {
        int channel;
        std::string text;
        std::string toast;
        bool kept;
        long long lines;
        long long questions;
    };
    // At level 7 no case stores a chat line. The world and region channels refuse with a toast and
    // keep the text, while the game-master channel has no such limit and stores its question. In
    // the case's fields, kept means that the text stays in the input; lines and questions are the
    // rows added.
    for (const Case& c :
         {Case{WORLD_CH, "", "", false, 0, 0}, Case{WORLD_CH, "w7", needLevel, true, 0, 0},
          Case{REGION_CH, "r7", needLevel, true, 0, 0},
          // No guild, so no guild room: nothing goes out, the text goes all the same.
          Case{GUILD_CH, "c7", "", false, 0, 0}, Case{PRIVATE_CH, "p7", tr("CHOOSE_ONE_FRINED"), false, 0, 0},
          Case{GM_CH, "q7", "", false, 0, 1},
          // A control character stops any channel's text before it goes out; the text stays.
          Case{WORLD_CH, "w\t7", tr("TEXT_INVALID_CHARACTER"), true, 0, 0},
          Case{GM_CH, "q\a7", tr("TEXT_INVALID_CHARACTER"), true, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.channel) + " " + c.text);
        auto window = open(c.channel);
        ASSERT_TRUE(window);
        // Rows from earlier cases remain in the store, so each case is measured as a difference.
        // The counts are taken after open(), when its requests are done.
        const long long before = lines(), asked = questions();
        if (!c.text.empty()) {
            ASSERT_TRUE(
                driver->type(c.channel == GM_CH ? "chat_window/gm_input" : "chat_window/chat_input", c.text));
        }
        ASSERT_TRUE(driver->tap("chat_window/send_btn"));
        ASSERT_TRUE(driver->waitForNetwork());
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_EQ(window->currentSendText()->getString(), c.kept ? c.text : "");
        EXPECT_EQ(lines() - before, c.lines);
        EXPECT_EQ(questions() - asked, c.questions);
        closeToast();
    }

    // At level 8 the line goes to the room and shows only when the room sends it back.
    setLevel(8);
    for (int channel : {WORLD_CH, REGION_CH}) {
        auto window = open(channel);
        const std::size_t shown = chat->messages(channel).size();
        window->sendMessage("見面了");
        // Read directly after the send with no frame between: the client adds no line of its own
        // here, which is what makes the later arrival proof of the room's answer.
        EXPECT_EQ(chat->messages(channel).size(), shown);
        // The room's answer comes over a socket: give it real time.
        for (int k = 0; k < 400 && chat->messages(channel).size() == shown; ++k) {
            ASSERT_TRUE(driver->frames(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(driver->frames(2));
        EXPECT_EQ(driver->labelText("chat_window/chat_text"), "見面了") << channel;
        // Exactly one more: a line added both at the send and at the answer would make two.
        EXPECT_EQ(chat->messages(channel).size(), shown + 1);
    }
    // Text for the test hooks never goes out, nor, with the DEBUG switch on, game-master commands.
    for (const auto& [text, goes] :
         {std::pair{std::string("!hook"), false}, std::pair{std::string("@cmd"), false}}) {
        // Both texts stay in the input, since nothing was sent, and the store gains no row.
        auto window = open(WORLD_CH);
        const long long before = lines();
        ASSERT_TRUE(driver->type("chat_window/chat_input", text));
        ASSERT_TRUE(driver->tap("chat_window/send_btn"));
        EXPECT_EQ(window->currentSendText()->getString(), goes ? "" : text) << text;
        for (int k = 0; k < 400 && goes && lines() == before; ++k) {
            ASSERT_TRUE(driver->frames(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(lines() - before, goes ? 1 : 0) << text;
    }
    // Counts this player's stored lines of one kind in one room, which a total over all lines
    // could not tell apart.
    auto kept = [&](long long kind, long long room) {
        auto st = store().prepare(
            "SELECT COUNT(*) FROM chat_lines WHERE player_id = ? AND kind = ? AND room_id = ?");
        st.bind(1, playerId).bind(2, kind).bind(3, room);
        st.step();
        return st.integer(0);
    };
    // The two sends at level 8 left one row each, one of kind 4 in room 99999 and one of kind 0 in
    // the room the model names. These are whole counts, not differences, so they also show that
    // the refused sends and the hook texts left nothing there.
    EXPECT_EQ(kept(4, 99999), 1);
    EXPECT_EQ(kept(0, chat->getRoomID()), 1);
}

TEST_F(ChatWindowTest, TheInputKeepsWholeCharactersInFewerThan512Bytes) {
    // One character of three bytes in UTF-8, so a cut at a fixed number of bytes can fall in the
    // middle of it.
    const std::string han = "殭";
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int k = 0; k < n; ++k) out += s;
        return out;
    };
    struct Case {
        std::string typed;
        std::string shown;
    };
    auto window = open(WORLD_CH);
    // 768, 511, 513 and 512 bytes typed.
    for (const Case& c :
         {Case{times(han, 256), times(han, 170)}, Case{times(han, 170) + "a", times(han, 170) + "a"},
          Case{times(han, 171), times(han, 170)}, Case{times(han, 170) + "ab", times(han, 170) + "a"}}) {
        // At most 511 bytes stay, and a character that would be split goes as a whole. 170
        // characters take 510 bytes, which leaves room for one letter but not for another
        // character: 171 characters shrink to 170, and 170 plus "ab" keeps the "a" and loses the
        // "b".
        ASSERT_TRUE(driver->type("chat_window/chat_input", c.typed));
        EXPECT_EQ(window->currentSendText()->getString(), c.shown) << c.typed.size();
        window->currentSendText()->setString("");
    }
}

TEST_F(ChatWindowTest, TheFirstGuildTapOfAnOpeningWaitsForTheGuildAndGameMasterLoadsOnlyOnItsTab) {
    auto window = open(WORLD_CH);
    // Both counters are read after the window has opened, so only the taps that follow are
    // measured.
    const int guildLoads = server.server().received(mid::LOAD_TEAM_BY_ID);
    const int gmLoads = server.server().received(mid::LOAD_GM_QUESTIONS);
    ASSERT_TRUE(driver->tap("chat_window/world_btn"));
    EXPECT_EQ(window->channelType(), WORLD_CH);
    // The guild's answer comes while the window still shows the tab it had.
    auto atAnswer = std::make_shared<std::optional<int>>();
    // The listener may outlive the window and this function's locals. It holds the window weakly,
    // so that it does not keep it open, and shares ownership of the recorded value.
    std::weak_ptr<ChatWindow> shown = window;
    driver->context().dispatcher().addEventListener(event::LOAD_SELF_GUILD, [atAnswer, shown](Event&) {
        // Only the first answer is recorded; a later event would otherwise overwrite the tab that
        // was showing when the guild arrived.
        if (auto w = shown.lock(); w && !*atAnswer) *atAnswer = w->channelType();
    });
    ASSERT_TRUE(driver->tap("chat_window/camp_btn"));
    ASSERT_TRUE(driver->waitForNetwork());
    EXPECT_EQ(*atAnswer, WORLD_CH);
    EXPECT_EQ(window->channelType(), GUILD_CH);
    EXPECT_EQ(server.server().received(mid::LOAD_TEAM_BY_ID), guildLoads + 1);
    ASSERT_TRUE(driver->tap("chat_window/region_btn"));
    // The second tap in the same opening has no request to wait for, so the channel is checked at
    // once with no wait for the network, and the load counter stays at one more than before.
    ASSERT_TRUE(driver->tap("chat_window/camp_btn"));
    EXPECT_EQ(window->channelType(), GUILD_CH);
    EXPECT_EQ(server.server().received(mid::LOAD_TEAM_BY_ID), guildLoads + 1);
    EXPECT_EQ(server.server().received(mid::LOAD_GM_QUESTIONS), gmLoads);

    // Opening on the game master shows what the chat holds; choosing the tab loads it.
    server.server().answerQuestion(playerId, "您好");
    for (int k = 0; k < 600 && chat->hasGmResponse != 1; ++k) {
        // The answer is pushed by the server over a socket, so the loop mixes frames with real
        // sleep until the mark appears, for about three seconds at most.
        ASSERT_TRUE(driver->frames(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(chat->hasGmResponse, 1);
    window = open(GM_CH);
    EXPECT_EQ(server.server().received(mid::LOAD_GM_QUESTIONS), gmLoads);
    // The mark says that an answer exists, but the conversation itself has not been fetched, so
    // the channel holds no cells although the window opened on it.
    EXPECT_TRUE(chat->messages(GM_CH).empty());
    // The window already stands on the game-master tab, so it has to leave it first for the next
    // tap to count as choosing the tab.
    ASSERT_TRUE(driver->tap("chat_window/world_btn"));
    ASSERT_TRUE(driver->tap("chat_window/gm_btn"));
    ASSERT_TRUE(driver->waitForNetwork());
    EXPECT_EQ(server.server().received(mid::LOAD_GM_QUESTIONS), gmLoads + 1);
    EXPECT_EQ(chat->messages(GM_CH).size(), 1u);

    // A question the server refuses adds no cell and comes back into the input.
    window->sendMessage(std::string(512, 'q'));
    ASSERT_TRUE(driver->waitForNetwork());
    // The 512 letters went in through sendMessage() and not through typing, so they reach the
    // server uncut. The one cell left is the answer loaded before.
    EXPECT_EQ(chat->messages(GM_CH).size(), 1u);
    EXPECT_EQ(window->currentSendText()->getString(), std::string(512, 'q'));
    // The send-id button asks with the player's id, and the label's text goes.
    ASSERT_TRUE(driver->tap("chat_window/send_id_btn"));
    ASSERT_TRUE(driver->waitForNetwork());
    // The newest cell must be the question just asked. The cast is to a reference, so a cell of
    // another type throws instead of being read wrongly.
    EXPECT_EQ(dynamic_cast<const ChatCell&>(*chat->messages(GM_CH).back()).text, std::to_string(playerId));
    EXPECT_EQ(window->currentSendText()->getString(), "");
}

TEST_F(ChatWindowTest, AnothersLineMovesTheListOnlyWhileItStaysNearTheEnd) {
    auto window = open(WORLD_CH);
    auto& bus = driver->context().dispatcher();
    for (int k = 0; k < 8; ++k) bus.dispatchEvent(Event(event::SERVICE_CHAT_ROOM_MESSAGE, otherLine("短")));
    ASSERT_TRUE(driver->frames(5));
    const float visible = window->currentTable()->getViewRect().size.height;
    // The eight lines must be taller than the view, or there would be nothing to scroll and the
    // offsets below would prove nothing.
    ASSERT_GT(chat->getTotalHeight(), visible);
    window->scrollToEnd(true);
    // A line under 130 high since the last jump: the list follows it to the end.
    bus.dispatchEvent(Event(event::SERVICE_CHAT_ROOM_MESSAGE, otherLine("短")));
    // Checked with no frame after the event, so the list has moved while the event was being
    // handled. The end lies 30 beyond the total height of the lines.
    EXPECT_EQ(window->rememberedOffset(), chat->getTotalHeight() + 30);
    EXPECT_FALSE(chat->needCheckToEnd);
    // A line of four rows adds more than 130: the list stays, and the mark is cleared all the same.
    const std::optional<float> before = window->rememberedOffset();
    bus.dispatchEvent(Event(event::SERVICE_CHAT_ROOM_MESSAGE, otherLine(std::string(80, 'w'))));
    // The offset is exactly the one from the jump before: the new line has raised the total
    // height, yet the list has not moved.
    EXPECT_EQ(window->rememberedOffset(), before);
    EXPECT_FALSE(chat->needCheckToEnd);
    // The player's own line always moves it.
    nlohmann::json own = otherLine("我的");
    own["player_id"] = playerId;
    own["np_info"] = nlohmann::json{{"player_id", playerId}}.dump();
    bus.dispatchEvent(Event(event::SERVICE_CHAT_ROOM_MESSAGE, own));
    // The tall line before had already left the list more than 130 from its end, so this jump
    // cannot come from the nearness rule; it is owed to the sender's id alone.
    EXPECT_EQ(window->rememberedOffset(), chat->getTotalHeight() + 30);
}

TEST_F(ChatWindowTest, OnlyAnotherPlayersAvatarOpensHisCardAndAFoundingNoticesGuildNameLeadsToTheGuild) {
    auto& bus = driver->context().dispatcher();
    nlohmann::json founding = otherLine("新公會");
    founding["np_info"] =
        nlohmann::json{{"player_id", 7},
                       {"player_name", "路人"},
                       {"params", {{"type", 1}, {"guild_name", "晨曦哨站"}, {"guild_id", 10001}}}}
            .dump();
    // The three lines are dispatched before the window opens, so the model holds their cells and
    // the window shows them when it comes up on the region channel.
    bus.dispatchEvent(Event(event::CHAT_ROOM_MESSAGE, founding));
    nlohmann::json own = otherLine("我的");
    own["player_id"] = playerId;
    own["np_info"] = nlohmann::json{{"player_id", playerId}, {"player_name", "dev指揮官"}}.dump();
    bus.dispatchEvent(Event(event::CHAT_ROOM_MESSAGE, own));
    nlohmann::json gm = otherLine("系統");
    gm["np_info"] = nlohmann::json{{"player_id", 10000}, {"player_name", "GM"}, {"player_type", 1}}.dump();
    bus.dispatchEvent(Event(event::CHAT_ROOM_MESSAGE, gm));
    auto window = open(REGION_CH);
    ASSERT_TRUE(window);
    const auto& cells = chat->messages(REGION_CH);
    // The cells stand in the order sent: 0 is the other player's notice, 1 the player's own line
    // and 2 the game master's. The cases below rely on these positions and on the channel having
    // been empty.
    ASSERT_EQ(cells.size(), 3u);
    // Takes the middle of the box around the node and its children as a point for tap(), since a
    // cell has no window path of its own to tap by.
    auto centre = [](const engine::NodePtr& node) {
        const engine::Rect box = node->getCascadeBoundingBox();
        return engine::Vec2{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    };
    struct Case {
        std::size_t cell;
        bool opens;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        auto* cell = dynamic_cast<ChatCell*>(cells[c.cell].get());
        // The avatar must exist on all three cells, so a card that does not open is a matter of
        // the sender and not of a tap that hit nothing. The cell holds the avatar weakly, hence
        // the lock().
        ASSERT_TRUE(cell && cell->clickAvatar.lock()) << c.cell;
        ASSERT_TRUE(driver->tap(centre(cell->clickAvatar.lock())));
        ASSERT_TRUE(driver->frames(10));
        EXPECT_EQ(windows().isWindowOpen("player_info"), c.opens) << c.cell;
        if (c.opens) {
            EXPECT_EQ(windows().getWindow("player_info")->openParams()["player_id"], 7);
        }
        // Closed after every case, so that a card from the first cannot make the next one look as
        // if it had opened its own.
        windows().closeWindow("player_info", {}, {.skipAnimation = true});
        ASSERT_TRUE(driver->frames(2));
    }
    // The guild name: dev stands in no guild, so the guild list opens to look it up.
    auto* notice = dynamic_cast<ChatCell*>(cells[0].get());
    ASSERT_TRUE(notice->guildName.lock());
    ASSERT_TRUE(driver->tap(centre(notice->guildName.lock())));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->waitForWindow("guild_create", 60));
    // The guild's id from the notice's params is handed on as the search, so the list opens on the
    // guild that was tapped.
    EXPECT_EQ(windows().getWindow("guild_create")->openParams()["findParams"], 10001);
}

}  // namespace
}  // namespace ozu
