// The redeem-code, avatar and binding windows as the player works them, logged in against the
// development server from the main scene.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/chat/models/message_manager.h"
#include "app/helpers/platform_bridge.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/player/models/avatar_choice.h"
#include "app/player/windows/change_avatar_window.h"
#include "app/player/windows/evaluate_window.h"
#include "app/player/windows/exchange_code_window.h"
#include "app/tables/avatar_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_store.h"
#include "player_fixture.h"

namespace ozu {
namespace {

constexpr long long ENERGY_ITEM = 40001011;

// Opens each window by name and works it through its own methods or taps, then compares the
// client's state with what the development server received or stored.
class AccountWindowsTest : public test::PlayerWindowTest {
protected:
    // Returns null when the window is missing or of another type, so callers that use the result
    // assert it first. The checks here are EXPECT because ASSERT can't be used in a function that
    // returns a value.
    template <class W>
    std::shared_ptr<W> open(const std::string& name) {
        windows().openWindow(name);
        EXPECT_TRUE(client->waitForWindow(name));
        EXPECT_TRUE(client->frames(20));
        return std::dynamic_pointer_cast<W>(windows().getWindow(name));
    }
    void type(ExchangeCodeWindow& window, const std::string& text) {
        const auto& field = window.inputField();
        field->attachWithIME();
        // The field starts from the code shown; the player clears it first.
        field->setString("");
        field->insertText(text);
        field->detachWithIME();
    }
    long long held(long long id) { return self().getBackpack()->getItemNumByID(id); }
    // Counts what reached the server, so a request the client holds back shows as no change.
    int sent(int mid) { return host.server().received(mid); }
};

TEST_F(AccountWindowsTest, ARedeemCodeIsTrimmedBookedOnceAndARefusalBooksNothing) {
    auto window = open<ExchangeCodeWindow>("exchange_code");
    ASSERT_TRUE(window);
    EXPECT_TRUE(client->screenshot("exchange_code"));

    // Blanks alone are never sent.
    type(*window, "  \xe3\x80\x80 ");
    // The bytes e3 80 80 typed above are the UTF-8 ideographic space, so trimming has to cover
    // more than ASCII blanks.
    window->confirm();
    EXPECT_EQ(sent(mid::REDEEM_CODE), 0);
    EXPECT_TRUE(client->waitForWindow("toast"));

    // A long code is kept to its first 20 characters.
    type(*window, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    // 25 letters went in, A to Y; the twentieth is T.
    EXPECT_EQ(window->shownCode(), "ABCDEFGHIJKLMNOPQRST");

    // Both amounts are read before the first redemption, and the refused second try is measured
    // against the same figures.
    const long long items = held(ENERGY_ITEM);
    const long long crystal = self().crystal;
    type(*window, "  WELCOME2026 ");
    window->confirm();
    ASSERT_TRUE(client->waitForWindow("award", 120));
    EXPECT_FALSE(windows().isWindowOpen("exchange_code"));
    EXPECT_EQ(held(ENERGY_ITEM), items + 2);
    EXPECT_EQ(self().crystal, crystal + 100) << "crystals come through the economy block, once";
    ASSERT_TRUE(client->frames(30));
    EXPECT_TRUE(client->screenshot("exchange_code_award"));
    // Closed here so that the later check for no award window speaks of the second try alone.
    windows().closeWindow("award");

    // The same code again: refused, nothing booked, no award, and the window ready for another.
    window = open<ExchangeCodeWindow>("exchange_code");
    type(*window, "WELCOME2026");
    window->confirm();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("award"));
    EXPECT_TRUE(windows().isWindowOpen("exchange_code"));
    // A refusal has to end the request as well, since the next code is confirmed from this same
    // window.
    EXPECT_FALSE(window->isRequesting());
    EXPECT_EQ(held(ENERGY_ITEM), items + 2);
    EXPECT_EQ(self().crystal, crystal + 100);

    type(*window, "SURVIVOR");
    window->confirm();
    ASSERT_TRUE(client->waitForWindow("award", 120));
    EXPECT_EQ(held(50001121), 1);
}

TEST_F(AccountWindowsTest, AnOwnedPairIsSavedAndARefusedOneIsNotApplied) {
    auto window = open<ChangeAvatarWindow>("change_avatar");
    ASSERT_TRUE(window);
    EXPECT_TRUE(client->screenshot("change_avatar"));
    const AvatarList& avatars = window->avatars();
    ASSERT_GE(avatars.owned.size(), 2u);
    // Compares the owned list with the start of ids. The entry numbers used below rely on this
    // order.
    EXPECT_TRUE(std::equal(avatars.owned.begin(), avatars.owned.end(), avatars.ids.begin()))
        << "owned avatars come first";

    // The second owned avatar with the base frame.
    window->selectEntry(2);
    EXPECT_TRUE(client->findNode("change_avatar/ok_btn")->isVisible());
    window->save();
    ASSERT_TRUE(client->waitFor(!Condition::window("change_avatar"), 120));
    // Entries count from 1 while ids counts from 0, so entry 2 is ids[1]. The client's value and
    // the stored one are both checked.
    EXPECT_EQ(self().avatarId, avatars.ids[1]);
    EXPECT_EQ(stored("avatar_id"), avatars.ids[1]);

    // A locked frame hides OK.
    window = open<ChangeAvatarWindow>("change_avatar");
    window->updateBtns(ChangeAvatarWindow::FRAMES);
    const AvatarList& frames = window->frames();
    // Owned frames come first, so the entry after the last owned one is locked: with two owned,
    // that is entry 3.
    const std::size_t locked = frames.owned.size() + 1;
    window->selectEntry(locked);
    EXPECT_FALSE(client->findNode("change_avatar/ok_btn")->isVisible());
    EXPECT_TRUE(client->findNode("change_avatar/lock")->isVisible());
    ASSERT_TRUE(client->frames(5));
    EXPECT_TRUE(client->screenshot("change_avatar_frames"));
    windows().closeWindow("change_avatar");
    ASSERT_TRUE(client->frames(5));

    // The client believes in a VIP level the server does not: the server refuses the VIP frame,
    // and the player keeps the pair they had.
    self().vip = 6;
    window = open<ChangeAvatarWindow>("change_avatar");
    window->updateBtns(ChangeAvatarWindow::FRAMES);
    // Confirms that the raised VIP level makes the client count the frame as owned. Without this
    // the save below would not test the server's refusal.
    ASSERT_TRUE(window->frames().isOwned(80010001));
    const auto& ids = window->frames().ids;
    // The distance from the start is a zero-based index; adding 1 turns it into an entry number.
    window->selectEntry(static_cast<std::size_t>(std::find(ids.begin(), ids.end(), 80010001) - ids.begin()) +
                        1);
    window->save();
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    // An accepted save closes the window, so a window still open, with no request pending, marks
    // the refusal.
    EXPECT_TRUE(windows().isWindowOpen("change_avatar"));
    EXPECT_FALSE(window->isRequesting());
    EXPECT_NE(self().avatarFrame, 80010001);
    EXPECT_NE(stored("avatar_frame_id"), 80010001);
}

TEST_F(AccountWindowsTest, BindingButtonsAskThePlatformForTheAccountKind) {
    // Stands in for the platform by noting the account kind asked for. It calls neither callback,
    // so no binding ever completes.
    struct Platform : PlatformBridge {
        void binding(bool socialNetwork, std::function<void()>,
                     std::function<void(const std::string&)>) override {
            asked.push_back(socialNetwork);
        }
        std::vector<bool> asked;
    };
    auto platform = std::make_shared<Platform>();
    setPlatformBridge(platform);
    open<BaseWindow>("binding");
    EXPECT_TRUE(client->screenshot("binding"));
    ASSERT_TRUE(client->tap("binding/fb_btn"));
    ASSERT_TRUE(client->tap("binding/google_btn"));
    // The order follows the taps: true for the first button, a social network, and false for the
    // second.
    EXPECT_EQ(platform->asked, (std::vector<bool>{true, false}));
    // The bridge is set through a free function, not through the fixture, so the recorder is taken
    // out again.
    setPlatformBridge(nullptr);
}

TEST_F(AccountWindowsTest, ARatingAnswerIsThankedOnceAndARefusedOneLeavesThePromptOpen) {
    auto window = open<EvaluateWindow>("evaluate");
    ASSERT_TRUE(window);
    EXPECT_TRUE(client->screenshot("evaluate"));
    // Taken from the server's store, so the later sums show what was booked there and not just
    // displayed.
    const long long crystal = stored("crystal");
    ASSERT_TRUE(client->tap("evaluate/complain_btn"));
    ASSERT_TRUE(client->waitForNetwork());
    // The thanks open two seconds later, and the prompt closes with them.
    ASSERT_TRUE(client->frames(20));
    // The answer has arrived by now, but the thanks are still delayed, so the prompt must remain.
    EXPECT_FALSE(windows().isWindowOpen("award"));
    EXPECT_TRUE(windows().isWindowOpen("evaluate"));
    ASSERT_TRUE(client->waitForWindow("award", 120));
    EXPECT_FALSE(windows().isWindowOpen("evaluate"));
    EXPECT_EQ(self().isComment, 1);
    EXPECT_EQ(stored("crystal"), crystal + 50);
    // A complaint leads to the chat, on the game master's channel.
    ASSERT_TRUE(client->frames(20));
    EXPECT_TRUE(windows().isWindowOpen("chat_window"));
    auto* chat = context().models().load<MessageManager>(ModelType::MESSAGE_MANAGER);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->getChannel(), MessageManager::GM_CHANNEL);
    windows().closeWindow("chat_window");
    windows().closeWindow("award");

    window = open<EvaluateWindow>("evaluate");
    // Answers a second time for the same player, which the server refuses.
    window->answer(EvaluateWindow::GOOD);
    ASSERT_TRUE(client->waitForNetwork());
    // Waits long enough for delayed thanks to have opened, so that their absence means something.
    ASSERT_TRUE(client->frames(150));
    EXPECT_TRUE(windows().isWindowOpen("evaluate"));
    EXPECT_FALSE(windows().isWindowOpen("award"));
    EXPECT_FALSE(window->isRequesting());
    EXPECT_EQ(stored("crystal"), crystal + 50);
}

TEST(AvatarRows, TheListScrollsTheChosenRowIntoView) {
    struct Case {
        std::size_t count, row;
        double rows;
    } cases[] = {{9, 3, 0.3}, {20, 4, 2}, {20, 5, 2.3}, {8, 2, 0}, {40, 2, 0}, {40, 1, 0}};
    // The figures fit four entries to a row and 2.7 rows in view. The list scrolls to the chosen
    // row less 2, no further than the rows less 2.7 and never below 0. For 20 entries there are 5
    // rows: row 4 gives 2, while row 5 would give 3 and is held at 2.3. For 9 entries, row 3 would
    // give 1 and is held at 0.3.
    for (const Case& c : cases)
        EXPECT_NEAR(rowsToScroll(c.count, c.row), c.rows, 1e-9) << c.count << "/" << c.row;
}

}  // namespace
}  // namespace ozu
