// The naming card as the player works it, logged in against the development server.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/json_number.h"
#include "app/helpers/guide_functions.h"
#include "app/helpers/platform_bridge.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/models/edit_player_name.h"
#include "app/player/windows/edit_player_name_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/message_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_store.h"
#include "engine/render/texture.h"
#include "player_fixture.h"

namespace ozu {
namespace {

using test::RecordingProgress;

// Drives the rename card from typing to the server's answer and checks each outcome in up to three
// places: the client's player, the record in the server's store, and the count of rename messages
// the server received. The tests open the card, type, confirm, and answer the price alert when one
// comes; a successful rename closes the card, so its closing is the signal that results may be
// read. Two tests also swap in a recording platform bridge or progress model, and give it up again
// at their end.
class EditPlayerNameWindowTest : public test::PlayerWindowTest {
protected:
    // The EXPECTs do not stop a test, and the cast gives null for a missing window or one of
    // another type, so callers assert the pointer before using it.
    std::shared_ptr<EditPlayerNameWindow> open() {
        windows().openWindow("edit_player_name");
        EXPECT_TRUE(client->waitForWindow("edit_player_name"));
        EXPECT_TRUE(client->frames(20));
        return std::dynamic_pointer_cast<EditPlayerNameWindow>(windows().getWindow("edit_player_name"));
    }
    // Types into the name box the way the keyboard does: focus, the characters, focus lost.
    void type(EditPlayerNameWindow& window, const std::string& text) {
        // Each call replaces the box's content rather than adding to it: the first test types
        // twenty characters over the player's name and then sees only the first twelve of those.
        const auto& field = window.inputField();
        field->attachWithIME();
        field->insertText(text);
        field->detachWithIME();
    }
    std::string storedName() {
        // Reads the name from the server's own record, so a change made only in the client does
        // not show here. A player without a row gives an empty string.
        auto st = host.server().store().prepare(
            "SELECT json_extract(record, '$.player_name') FROM players WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        return st.step() ? st.text(0) : std::string();
    }
    // A running total, so tests compare it with a value taken beforehand and not with a fixed
    // number.
    int sent() { return host.server().received(mid::EDIT_PLAYER_NAME); }
    std::string message(long long code) { return context().tables().message->getContent(code); }
};

TEST_F(EditPlayerNameWindowTest, NamesAreCountedByCharacterAndARenameIsPricedAndApplied) {
    auto window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->shownName(), self().playerName);
    // The dark layer behind the card covers the whole stage.
    ASSERT_TRUE(window->blockLayer());
    // The layer's own origin must land on the world's origin, within half a unit; a layer shifted
    // along with the card would miss it.
    const engine::Vec2 corner = window->blockLayer()->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 0, 0.5);
    EXPECT_NEAR(corner.y, 0, 0.5);
    EXPECT_TRUE(client->screenshot("edit_player_name"));

    // Typing keeps at most 12 characters, whole ones, which then fail the limit of 8.
    type(*window, "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸");
    // Twenty characters go in and twelve stay. In UTF-8 each of these takes three bytes, so the 36
    // bytes kept show that the limit counts characters.
    EXPECT_EQ(window->shownName(), "一二三四五六七八九十甲乙");
    // Each toast text is looked for as a part of the message. Nine characters fit the box but pass
    // the limit of 8, one character is under the minimum of 2, and the five characters with a tab
    // have a valid length but are refused for their content.
    struct Case {
        std::string typed;
        std::string toast;
    } refused[] = {
        {"九個漢字就超過上限", "8"},
        {"一", "2"},
        {"ab\tcd", message(EditPlayerNameWindow::NAME_INVALID)},
    };
    const int before = sent();
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        type(*window, c.typed);
        window->confirm();
        ASSERT_TRUE(client->waitForWindow("toast"));
        const std::string shown = windows().getWindow("toast")->openParams().value("message", "");
        EXPECT_NE(shown.find(c.toast), std::string::npos) << shown;
        // A refused name must stop before the price question, so no alert may be there.
        EXPECT_FALSE(client->findNode("alert"));
        // The toast is closed in each round; otherwise the next wait would be met by the old one
        // and read its message.
        windows().closeWindow("toast");
        ASSERT_TRUE(client->frames(2));
    }
    EXPECT_EQ(sent(), before) << "nothing refused here reaches the server";

    // Eight characters pass; the dev player has named before, so the price is asked first.
    const long long crystal = stored("crystal");
    // Exactly eight characters, the longest name that is accepted.
    type(*window, "八個漢字都能過關");
    window->confirm();
    ASSERT_TRUE(client->waitForWindow("alert"));
    ASSERT_TRUE(client->frames(20));
    EXPECT_TRUE(client->screenshot("edit_player_name_price"));
    ASSERT_TRUE(client->tap("alert/yes"));
    ASSERT_TRUE(client->waitFor(!Condition::window("edit_player_name"), 120));
    // One message for the whole exchange: the three refused names added none, and this rename
    // added one.
    EXPECT_EQ(sent(), before + 1);
    EXPECT_EQ(storedName(), "八個漢字都能過關");
    EXPECT_EQ(self().playerName, "八個漢字都能過關");
    // The price of 200 has to leave both the stored record and the client's player, each measured
    // against the stored amount read before the rename.
    EXPECT_EQ(stored("crystal"), crystal - 200);
    EXPECT_EQ(self().crystal, crystal - 200);
}

// Hears what the name window tells the phone's account layer.
class RecordingBridge : public PlatformBridge {
public:
    // Keeps every call in order, so a test can check how often the platform was told as well as
    // what it was told.
    void createPlayer(long long serverID, long long playerID, const std::string& playerName) override {
        created.push_back({serverID, playerID, playerName});
    }
    std::vector<std::tuple<long long, long long, std::string>> created;
};

TEST_F(EditPlayerNameWindowTest, ARenameTellsThePlatformAndEntersTheChatRoomsASecondLater) {
    auto bridge = std::make_shared<RecordingBridge>();
    setPlatformBridge(bridge);
    // The chat model entered the world and service rooms at the login.
    const long long id = self().playerID.value_or(0);
    auto sockets = [&] { return host.server().roomSockets(id); };
    // Each round runs a client frame and then sleeps 2 ms, which gives the server's side time to
    // register the sockets. It gives up after 300 rounds, and the assertion below then reports the
    // count.
    for (int i = 0; i < 300 && sockets() != 2; ++i) {
        ASSERT_TRUE(client->frames(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(sockets(), 2);
    auto window = open();
    ASSERT_TRUE(window);
    type(*window, "新的名字");
    window->confirm();
    ASSERT_TRUE(client->waitForWindow("alert"));
    ASSERT_TRUE(client->tap("alert/yes"));
    ASSERT_TRUE(client->waitFor(!Condition::window("edit_player_name"), 120));
    ASSERT_EQ(bridge->created.size(), 1u);
    // The region serves as the server id, turned into a whole number, with 0 when it has none.
    EXPECT_EQ(bridge->created[0], std::make_tuple(wholeNumber(self().region).value_or(0),
                                                  self().playerID.value_or(0), std::string("新的名字")));
    ASSERT_TRUE(client->frames(10));
    // The sleep lets the server notice a socket that closed during the ten frames, so a count
    // still at 2 means that none did.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(sockets(), 2) << "not at once for a rename";
    ASSERT_TRUE(client->frames(30));
    // Entering an open room leaves it, to log in anew with the new name.
    for (int i = 0; i < 200 && sockets() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(sockets(), 0);
    setPlatformBridge(nullptr);
}

TEST_F(EditPlayerNameWindowTest, TheFirstNameDuringTheGuideIsFreeAndMovesTheGuideOnWhenTheCardCloses) {
    auto progress = std::make_shared<RecordingProgress>();
    // The recorder has to be in place before the card closes, because that is when the guide's
    // move is counted.
    setModelAccess(ModelType::SELF_PLAYER, progress);
    self().storyData().onDataFromBackend({{"guide_id", wire(GuideVersionB::FIRST_BATTLE_END)}});
    // The flag is cleared in the client's player here and in the stored record below, so both
    // sides take the coming name for the first one. The braces end the statement's life before the
    // card opens.
    self().firstEditName = 0;
    {
        auto st = host.server().store().prepare(
            "UPDATE players SET record = json_set(record, '$.first_edit_name', 0) WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        st.step();
    }
    auto window = open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(client->waitForNetwork());
    // During the guide the card offers no close button; in this test it goes away by confirming a
    // name.
    EXPECT_FALSE(window->require("close_btn")->isVisible());
    const std::string rolled = window->shownName();
    ASSERT_FALSE(rolled.empty()) << "a random name is filled in at once";
    EXPECT_TRUE(client->screenshot("edit_player_name_guide"));
    const long long crystal = self().crystal;
    window->confirm();
    EXPECT_FALSE(windows().isWindowOpen("alert")) << "the first name is not priced";
    ASSERT_TRUE(client->waitFor(!Condition::window("edit_player_name"), 120));
    EXPECT_EQ(self().firstEditName, 1);
    EXPECT_EQ(self().crystal, crystal);
    EXPECT_EQ(storedName(), rolled);
    // Exactly one move: a second would carry the guide a step too far.
    EXPECT_EQ(progress->moves, 1);
    clearModelAccess();
}

TEST_F(EditPlayerNameWindowTest, ARefusedRenameKeepsTheCardOpenAndReadyForAnother) {
    {
        // A second client, logged in as another player, takes the name first, through the model
        // without a window. The optional tells "no reply yet" from code 0, and the callback writes
        // to it by reference, so the pump must see the reply before the block ends.
        test::ClientServices other(host.url());
        ASSERT_TRUE(other.login("holder").is_object());
        std::optional<long long> code;
        other.models->load<EditPlayerName>(ModelType::EDIT_PLAYER_NAME)
            ->editPlayerName({{"player_name", "已有主人"}},
                             [&](error, const nlohmann::json& a) { code = a.value("error_code", 0LL); });
        ASSERT_TRUE(other.pumpUntil([&] { return code.has_value(); }));
        ASSERT_EQ(code, 0);
    }
    auto window = open();
    ASSERT_TRUE(window);
    const std::string before = storedName();
    type(*window, "已有主人");
    window->confirm();
    // The price is asked even for a taken name: the refusal comes from the server, after the
    // player has said yes.
    ASSERT_TRUE(client->waitForWindow("alert"));
    ASSERT_TRUE(client->tap("alert/yes"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    EXPECT_TRUE(client->findNode("edit_player_name")) << "a refused name leaves the card open";
    // The card must stop counting as busy after a refusal, since the same window sends another
    // request below.
    EXPECT_FALSE(window->isRequesting());
    EXPECT_EQ(storedName(), before);
    EXPECT_EQ(self().playerName, before);

    // The dice offers a name nobody holds; confirming it goes through.
    window->rollName();
    ASSERT_TRUE(client->waitForNetwork());
    // Read only once the network is idle, so that it is the name from the dice and not the refused
    // one.
    const std::string rolled = window->shownName();
    ASSERT_FALSE(rolled.empty());
    window->confirm();
    ASSERT_TRUE(client->waitForWindow("alert"));
    ASSERT_TRUE(client->tap("alert/yes"));
    ASSERT_TRUE(client->waitFor(!Condition::window("edit_player_name"), 120));
    EXPECT_EQ(storedName(), rolled);
}

}  // namespace
}  // namespace ozu
