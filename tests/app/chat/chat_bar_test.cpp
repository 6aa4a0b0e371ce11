// The chat bar, placed by hand on the city (no screen places one): the newest message for three
// seconds, replaced by a newer one, held back while the chat window is open and shown when it
// closes; without its listeners it never shows a message, and its icon opens the chat window.
#include <gtest/gtest.h>

#include "../helpers/shared_fixture.h"
#include "app/chat/models/message_manager.h"
#include "app/chat/nodes/chat_bar.h"
#include "app/core/event_names.h"

namespace ozu::test {
namespace {

nlohmann::json barLine(const std::string& text) {
    const nlohmann::json sender = {{"player_id", 325888}, {"player_name", "過客"}, {"lev", 20}};
    return {{"player_id", 325888}, {"np_info", sender.dump()}, {"message", text}, {"type", 0}};
}

class ChatBarTest : public SharedTest {
protected:
    void SetUp() override {
        SharedTest::SetUp();
        if (HasFatalFailure()) return;
        chat = context().models().load<MessageManager>(ModelType::MESSAGE_MANAGER);
        ASSERT_TRUE(chat);
        chat->setChannel(MessageManager::SERVICE_CHANNEL);
        bar = ChatBar::create(windows(), chat);
        // Clear of the strip and the bars.
        bar->setPosition(640, 420);
        windows().getWindow("main_building_main")->addChild(bar, 100);
    }
    void TearDown() override {
        if (bar) bar->removeFromParent();
        bar.reset();
        SharedTest::TearDown();
    }
    void say(const std::string& text) {
        context().dispatcher().dispatchEvent(Event(event::SERVICE_CHAT_ROOM_MESSAGE, barLine(text)));
    }
    std::string shown() {
        engine::NodePtr message = bar->shownMessage();
        auto* cell = message ? dynamic_cast<ChatCell*>(message.get()) : nullptr;
        return cell ? cell->text : "";
    }

    MessageManager* chat = nullptr;
    std::shared_ptr<ChatBar> bar;
};

TEST_F(ChatBarTest, OnlyTheNewerOfTwoMessagesShowsForThreeSecondsFromItsArrival) {
    bar->registerListeners();
    say("第一則");
    EXPECT_EQ(shown(), "第一則");
    ASSERT_TRUE(client->frames(60));
    say("第二則");
    EXPECT_EQ(shown(), "第二則");
    // Three seconds from the second, not the first.
    ASSERT_TRUE(client->frames(80));
    EXPECT_EQ(shown(), "第二則");
    ASSERT_TRUE(client->frames(15));
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(bar->showing());
    EXPECT_EQ(bar->getChildren().size(), 1u) << "only the icon remains";
}

TEST_F(ChatBarTest, MessagesWhileTheChatWindowIsOpenWaitForItToClose) {
    bar->registerListeners();
    windows().openWindow("chat_window");
    ASSERT_TRUE(client->waitForWindow("chat_window"));
    ASSERT_TRUE(client->waitForNetwork());
    say("窗內一");
    say("窗內二");
    EXPECT_EQ(shown(), "");
    windows().closeWindow("chat_window", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(shown(), "窗內二");
}

TEST_F(ChatBarTest, WithoutItsListenersItShowsNothingYetItsIconOpensTheChat) {
    say("無人聽");
    ASSERT_TRUE(client->frames(2));
    EXPECT_EQ(shown(), "");
    const engine::NodePtr icon = bar->chatIcon();
    const engine::Vec2 at =
        icon->convertToWorldSpace({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
    ASSERT_TRUE(client->tap(engine::Vec2{at.x, at.y}));
    ASSERT_TRUE(client->waitForWindow("chat_window"));
    windows().closeWindow("chat_window", {}, {.skipAnimation = true});
    ASSERT_TRUE(client->frames(2));
}

}  // namespace
}  // namespace ozu::test
