// The chat strip and the broadcast banner as "dev" meets them in the city: the tabs and their
// highlight, where the lines stand, the game-master tab's load, the red point, the quarantine
// count-down; the banner's centring and scrolling, its congratulation forms, its tap and its own
// close after a battle.
#include <gtest/gtest.h>

#include "../helpers/shared_fixture.h"
#include "app/chat/models/message_manager.h"
#include "app/chat/windows/broadcast_window.h"
#include "app/chat/windows/chat_out_window.h"
#include "app/core/event_names.h"
#include "app/core/text_helpers.h"
#include "app/model/isolate_room.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/misc_table.h"
#include "chat_channels.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu::test {
namespace {

using namespace chat_channels;

// np_info travels as a JSON text inside the JSON line, hence the dump(): a nested object here
// would not have the shape the chat's events carry in these tests. The player's id stands both
// outside and inside that text, and the two agree.
nlohmann::json roomLine(long long from, const std::string& text) {
    const nlohmann::json sender = {{"player_id", from}, {"player_name", "路人"}, {"lev", 12}};
    return {{"player_id", from}, {"np_info", sender.dump()}, {"message", text}, {"type", 0}};
}

class ChatStripTest : public SharedTest {
protected:
    // A fatal assertion leaves only the function it stands in, so a failure in the base SetUp()
    // comes back here as a normal return. HasFatalFailure() stops the rest from using a client
    // that never reached the city.
    void SetUp() override {
        SharedTest::SetUp();
        if (HasFatalFailure()) return;
        chat = context().models().load<MessageManager>(ModelType::MESSAGE_MANAGER);
        ASSERT_TRUE(chat);
        ASSERT_TRUE(client->waitForWindow("chat_out_window"));
        strip = std::dynamic_pointer_cast<ChatOutWindow>(windows().getWindow("chat_out_window"));
        ASSERT_TRUE(strip);
    }
    bool shown(const std::string& path) { return bool(client->expect(Condition::visible(path))); }
    // Hands the line to the dispatcher directly, so no server or socket takes part. The event
    // picks the channel: CHAT_ROOM_MESSAGE lands under the region tab, SERVICE_CHAT_ROOM_MESSAGE
    // under the world tab.
    void say(std::string_view event, const std::string& text) {
        context().dispatcher().dispatchEvent(Event(event, roomLine(325999, text)));
    }
    std::shared_ptr<BroadCastWindow> banner() {
        return std::dynamic_pointer_cast<BroadCastWindow>(windows().getWindow("broadcast_window"));
    }
    // Any banner still open is closed without its animation and given a frame to go, so the window
    // returned is a new one that carries nothing over from the previous text. The checks inside
    // are EXPECT because ASSERT needs a void function; callers test the returned pointer, which is
    // null when no banner stands.
    std::shared_ptr<BroadCastWindow> openBanner(const nlohmann::json& params) {
        windows().closeWindow("broadcast_window", {}, {.skipAnimation = true});
        EXPECT_TRUE(client->frames(1));
        windows().openWindow("broadcast_window", params);
        EXPECT_TRUE(client->frames(2));
        return banner();
    }

    MessageManager* chat = nullptr;
    std::shared_ptr<ChatOutWindow> strip;
};

// The highlight and the tab's own control are opposites: the current tab shows light_btn_N and
// hides inner_btn_N, and a switch swaps both on the old and the new tab. That is why each step
// checks the tab left as well as the tab entered.
TEST_F(ChatStripTest, TheTabsMoveOneHighlightAndTheCurrentTabTakesNoTap) {
    EXPECT_EQ(strip->channelType(), WORLD_CH);
    EXPECT_TRUE(shown("chat_out_window/light_btn_1"));
    EXPECT_FALSE(shown("chat_out_window/inner_btn_1")) << "the current tab's own control is hidden";
    EXPECT_FALSE(client->tap("chat_out_window/inner_btn_1")) << "nothing to tap on the current tab";

    // The line is sent while the strip still shows the world channel, so the region tab has
    // something to show once it is tapped, and finding the text proves that the list was filled
    // from the other channel.
    say(event::CHAT_ROOM_MESSAGE, "區域的一句話");
    ASSERT_TRUE(client->tap("chat_out_window/inner_btn_2"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_EQ(chat->getChannel(), REGION_CH);
    EXPECT_EQ(strip->channelType(), REGION_CH);
    EXPECT_TRUE(shown("chat_out_window/light_btn_2"));
    EXPECT_FALSE(shown("chat_out_window/light_btn_1"));
    EXPECT_TRUE(shown("chat_out_window/inner_btn_1"));
    EXPECT_NE(textBelow(strip->lineList()).find("區域的一句話"), std::string::npos);

    // An empty channel shows no lines, yet takes the highlight; a switch made elsewhere (the chat
    // window goes through the model) moves the strip as well.
    chat->clearListByType(GUILD_CH);
    ASSERT_TRUE(client->tap("chat_out_window/inner_btn_3"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_TRUE(shown("chat_out_window/light_btn_3"));
    EXPECT_EQ(textBelow(strip->lineList()), "");
    // No tap here: the channel changes in the model alone, and the strip has to follow from there.
    chat->setChannel(PRIVATE_CH);
    ASSERT_TRUE(client->frames(2));
    EXPECT_TRUE(shown("chat_out_window/light_btn_4"));
    EXPECT_FALSE(shown("chat_out_window/light_btn_3"));
    chat->setChannel(WORLD_CH);
    ASSERT_TRUE(client->frames(2));
}

TEST_F(ChatStripTest, FewLinesStartAtTheTopAndManyEndAtTheBottomEdge) {
    chat->clearListByType(WORLD_CH);
    say(event::SERVICE_CHAT_ROOM_MESSAGE, "第一句");
    ASSERT_TRUE(client->frames(3));
    const UIListViewPtr& list = strip->lineList();
    // Heights in the list's space grow upwards, so the top edge lies at the view's height and the
    // bottom edge at 0.
    const float top = list->getViewRect().size.height;
    // Converts the entry's lower left corner through world space into the list's space and adds
    // the entry's height, which gives its upper edge wherever the list has scrolled to. With a
    // corner at 70 and a height of 30 the upper edge is at 100.
    auto lineTop = [&](std::size_t k) {
        const engine::NodePtr& entry = chat->outMessages(WORLD_CH)[k];
        const engine::Vec2 at = list->convertToNodeSpace(entry->convertToWorldSpace({0, 0}));
        return at.y + entry->getContentSize().height;
    };
    EXPECT_NEAR(lineTop(0), top, 0.5f) << "the only line stands at the top";
    for (int k = 2; k <= 6; ++k) say(event::SERVICE_CHAT_ROOM_MESSAGE, "第" + std::to_string(k) + "句");
    ASSERT_TRUE(client->frames(3));
    // The index comes from the model's list instead of the count of lines sent, so the check holds
    // for the newest line however many the channel keeps.
    const std::size_t last = chat->outMessages(WORLD_CH).size() - 1;
    // Taking the height off again leaves the entry's lower edge, which must meet 0, the bottom of
    // the view.
    EXPECT_NEAR(lineTop(last) - chat->outMessages(WORLD_CH)[last]->getContentSize().height, 0, 0.5f)
        << "the newest line ends at the bottom edge";
}

TEST_F(ChatStripTest, TheGameMasterTabSwitchesOnceTheConversationIsInAndClearsTheMark) {
    chat->setGmChannelStatus(1);
    // The server's counter runs on over its whole life, so the tap is measured as a difference
    // from this value.
    const int asked = host.server().received(mid::LOAD_GM_QUESTIONS);
    ASSERT_TRUE(client->tap("chat_out_window/inner_btn_5"));
    // The tab changes only when the conversation has arrived, not at the tap, so the network has
    // to settle before the channel, the mark and the highlight are read.
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(2));
    EXPECT_EQ(host.server().received(mid::LOAD_GM_QUESTIONS), asked + 1);
    EXPECT_EQ(chat->getChannel(), GM_CH);
    EXPECT_EQ(chat->hasGmResponse, 0);
    EXPECT_TRUE(shown("chat_out_window/light_btn_5"));
    chat->setChannel(WORLD_CH);
    ASSERT_TRUE(client->frames(2));
}

TEST_F(ChatStripTest, TheRedPointFollowsTheNoticeAndTheLinesOpenTheChatWindow) {
    EXPECT_FALSE(shown("chat_out_window/red_point"));
    // The notice itself carries whether the point shows, so both states can be driven without an
    // unread line in any channel.
    context().dispatcher().dispatchEvent(Event(event::CHAT_OUT_NOTIFY, {{"show", true}}));
    EXPECT_TRUE(shown("chat_out_window/red_point"));
    context().dispatcher().dispatchEvent(Event(event::CHAT_OUT_NOTIFY, {{"show", false}}));
    EXPECT_FALSE(shown("chat_out_window/red_point"));

    ASSERT_TRUE(client->tap("chat_out_window/" + std::string(ChatOutWindow::LINES_TOUCH)));
    ASSERT_TRUE(client->waitForWindow("chat_window"));
}

TEST_F(ChatStripTest, TheQuarantineCountDownHidesTheButtonOnItsLastTick) {
    auto* room = context().models().load<IsolateRoom>(ModelType::ISOLATE_ROOM);
    ASSERT_TRUE(room);
    const long long now = context().serverTime().getServerTime().value_or(0);
    // The room ends ROOM_SECONDS after its start. A start at now - ROOM_SECONDS + 3 therefore
    // leaves three seconds, which the label below reads as no days and 00:00:03.
    room->populateInfo(
        {{"start_time", now - IsolateRoom::ROOM_SECONDS + 3}, {"stage", 0}, {"is_released", 0}});
    strip->isolateButtonShow();
    ASSERT_TRUE(client->frames(1));
    EXPECT_TRUE(shown("chat_out_window/isolate_button"));
    EXPECT_TRUE(shown("chat_out_window/isolate_dialog"));
    EXPECT_EQ(client->labelText("chat_out_window/time_left"), "00" + tr("UNIT_DAY") + "00:00:03");
    ASSERT_TRUE(strip->countDownRunning());
    // The waits count 30 frames to a second. After 65 frames a little over two of the three
    // seconds are gone, so the button must still stand; 30 more make 95, just past the third,
    // where it must be hidden together with its dialog and the count-down must have stopped.
    ASSERT_TRUE(client->frames(30 * 2 + 5));
    EXPECT_TRUE(shown("chat_out_window/isolate_button"));
    ASSERT_TRUE(client->frames(30));
    EXPECT_FALSE(shown("chat_out_window/isolate_button"));
    EXPECT_FALSE(shown("chat_out_window/isolate_dialog"));
    EXPECT_FALSE(strip->countDownRunning());

    // The end of the guide shows a running room without the rule; one already over stays hidden.
    room->populateInfo({{"start_time", now}, {"stage", 0}, {"is_released", 0}});
    strip->isolateButtonShowForce(false);
    context().dispatcher().dispatchEvent(Event(event::NEW_GUIDE_OVER));
    EXPECT_TRUE(shown("chat_out_window/isolate_button"));
    EXPECT_TRUE(strip->countDownRunning());
    // A start of 0 puts the room's end at ROOM_SECONDS on the server's clock, long past by now.
    // The same event that has just shown the button must now hide it and stop the count-down that
    // was running.
    room->populateInfo({{"start_time", 0}, {"stage", 0}, {"is_released", 0}});
    context().dispatcher().dispatchEvent(Event(event::NEW_GUIDE_OVER));
    EXPECT_FALSE(shown("chat_out_window/isolate_button"));
    EXPECT_FALSE(strip->countDownRunning());
}

TEST_F(ChatStripTest, ShortTextsStandCentredAndLongerOnesScroll) {
    auto repeat = [](const std::string& piece, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += piece;
        return s;
    };
    // The pairs sit on either side of the limit of 20 units. A Chinese character counts as one
    // unit and a Latin letter as half, so 20 characters or 40 letters make exactly 20 and stay
    // still, while 21 characters or 41 letters (20.5) go past it and scroll. An empty text counts
    // as short.
    const struct {
        std::string text;
        bool scrolls;
    } cases[] = {
        {repeat("城", 20), false},
        {repeat("城", 21), true},
        {repeat("a", 40), false},
        {repeat("a", 41), true},
        {"", false},
    };
    for (const auto& c : cases) {
        // Every case starts from a new banner with a one-letter text, so neither the place nor the
        // movement of the case before can pass for the result of updateText().
        auto b = openBanner({{"text", "x"}});
        ASSERT_TRUE(b);
        b->updateText({{"text", c.text}});
        EXPECT_EQ(b->text(), c.text);
        EXPECT_EQ(b->scrolling(), c.scrolls) << c.text;
        engine::NodePtr node = b->require("text_node");
        const float width = node->getContentSize().width;
        const float container = b->require("container")->getContentSize().width;
        if (!c.scrolls) {
            // The node's x is its left edge, so half its width has to be added to reach the
            // middle. A text 200 wide in a container 600 wide stands at x = 200, and 200 + 100
            // meets 300.
            EXPECT_NEAR(node->getPositionX() + width / 2, container / 2, 0.5f) << c.text;
            continue;
        }
        // Each pass runs by twice the text's own width in 16 s, then starts again from the right.
        const float start = node->getPositionX();
        // A scrolling text begins with its left edge on the container's right edge, just out of
        // view.
        EXPECT_NEAR(start, container, 0.5f);
        // Two widths in 16 s is one width in 8 s, so after 240 frames the text should have moved
        // by one width. The tolerance of 2 % of the width plus 2 units allows for a frame more or
        // less.
        ASSERT_TRUE(client->frames(30 * 8));
        EXPECT_NEAR(node->getPositionX(), start - width, width * 0.02f + 2) << c.text;
        // With two frames over the full 16 s the text has begun its second pass and stands near
        // the right edge again. If it had simply run on, it would be about two widths from its
        // start and the check below would fail.
        ASSERT_TRUE(client->frames(30 * 8 + 2));
        EXPECT_LT(start - node->getPositionX(), width) << "a new pass from the right edge";
    }
    // A second text replaces the first and its placement.
    auto b = openBanner({{"text", repeat("城", 30)}});
    b->updateText({{"text", "短句"}});
    EXPECT_EQ(b->text(), "短句");
    EXPECT_FALSE(b->scrolling());
    windows().closeWindow("broadcast_window", {}, {.skipAnimation = true});
}

TEST_F(ChatStripTest, CongratulationsJoinTheirPiecesEachInItsColour) {
    const HeroTable& heroes = *context().tables().hero;
    const int hero = heroes.getAllHeros().front();
    auto translate = [this](std::string_view key) { return tr(key); };
    // Answers nullopt for an id that is no hero, which is how pieces() learns to fall back to the
    // plain text; the last type 5 case uses hero id 1 for this.
    auto heroName = [&](int id) -> std::optional<std::string> {
        if (!heroes.isHero(id)) return std::nullopt;
        return heroes.name(id);
    };
    const std::string C = tr("CONGRATULATION");
    // The expected texts are put together from the same translation keys, so they hold in whatever
    // language is loaded. Level 3 reads as 3000 in the text, and the last case shows that percent
    // signs in a text are not taken as a format.
    const struct {
        nlohmann::json params;
        std::string text;
    } cases[] = {
        {{{"type", 1}, {"params", {{"player_name", "阿明"}, {"rank", 7}}}},
         C + "阿明" + tr("RANKING_ABOVE_1") + "7" + tr("RANKING_ABOVE_2")},
        {{{"type", 2}, {"params", {{"player_name", "阿明"}, {"level", 3}}}},
         C + "阿明" + tr("CONSULATE_INTEGRATION_UP_1") + "3000" + tr("CONSULATE_INTEGRATION_UP_2")},
        {{{"type", 3}, {"params", {{"player_name", "阿明"}, {"path", 2}, {"hero_id", hero}}}},
         C + "阿明" + tr("HERO_GAINING_1") + tr("HERO_GAINING_PATH_2") + tr("HERO_GAINING_2") +
             heroes.name(hero)},
        {{{"type", 4}, {"params", {{"player_name", "阿明"}}}}, C + "阿明" + tr("HERO_GAINING_ALL")},
        {{{"type", 5}, {"params", {{"player_name", "阿明"}, {"hero_id", hero}}}},
         C + "阿明" + tr("HERO_FIVE_STAR_1") + heroes.name(hero) + tr("HERO_FIVE_STAR_2")},
        // A path without a text gives an empty piece.
        {{{"type", 3}, {"params", {{"player_name", "阿明"}, {"path", 99}, {"hero_id", hero}}}},
         C + "阿明" + tr("HERO_GAINING_1") + tr("HERO_GAINING_2") + heroes.name(hero)},
        // Kinds, levels and heroes without a form show the text as it stands.
        {{{"text", "原文"}, {"type", 6}}, "原文"},
        {{{"text", "原文"}, {"type", 2}, {"params", {{"level", 6}}}}, "原文"},
        {{{"text", "原文"}, {"type", 5}, {"params", {{"hero_id", 1}}}}, "原文"},
        {{{"text", "%s%d"}}, "%s%d"},
    };
    for (const auto& c : cases) {
        std::string joined;
        // pieces() is called on the class with the two look-ups passed in, so the wording is
        // tested with no window open. Only the joined text counts here; colours are read from the
        // label afterwards.
        for (const auto& piece : BroadCastWindow::pieces(c.params, translate, heroName)) joined += piece.text;
        EXPECT_EQ(joined, c.text) << c.params.dump();
    }

    // On the banner: the player's name in yellow after a white word, counted in characters.
    auto b = openBanner({{"type", 2}, {"params", {{"player_name", "阿明"}, {"level", 3}}}});
    ASSERT_TRUE(b);
    const engine::LabelPtr label = b->label();
    // Letter colours are indexed by character, so the length of the first word must be counted in
    // characters. Its size in bytes would point well past the start of the name, because a Chinese
    // character takes three bytes in UTF-8.
    const std::size_t word = utf8len(C);
    const auto white = label->getLetterColor(0);
    const auto yellow = label->getLetterColor(word);
    ASSERT_TRUE(white && yellow);
    EXPECT_EQ(white->r, color::WHITE.r);
    EXPECT_EQ(white->b, color::WHITE.b);
    EXPECT_EQ(yellow->b, color::YELLOW.b);
    // The joined text decides the scroll: a long name pushes it past 20 units.
    EXPECT_EQ(b->scrolling(), getTextLen(label->getString()) > BroadCastWindow::SCROLL_LIMIT);
    windows().closeWindow("broadcast_window", {}, {.skipAnimation = true});
}

TEST_F(ChatStripTest, ATapClosesTheBannerAndReachesTheCityBelow) {
    auto b = openBanner({{"text", "點我關閉"}});
    ASSERT_TRUE(b);
    engine::NodePtr bg = b->require("top_word_bg");
    const engine::Vec2 at =
        bg->convertToWorldSpace({bg->getContentSize().width * 0.5f, bg->getContentSize().height / 2});
    // A second listener at the same point stands for what lies beneath.
    bool below = false;
    auto under = engine::Node::create();
    // Covers 1280 by 720, so the tap on the banner's middle falls inside this node as well.
    under->setContentSize({1280, 720});
    // Just beneath the banner in its own layer.
    b->getParent()->addChild(under, b->getLocalZOrder() - 1);
    auto listener = std::make_shared<engine::TouchListener>();
    // Returning true claims the touch at its start; a listener that declines there would get no
    // onEnded, and below would stay false whatever the banner did.
    listener->onBegan = [](const engine::Touch&) { return true; };
    listener->onEnded = [&below](const engine::Touch&) { below = true; };
    engine::Director::getInstance().getTouchDispatcher().addListener(under, listener);
    ASSERT_TRUE(client->tap(engine::Vec2{at.x, at.y}));
    ASSERT_TRUE(client->frames(2));
    EXPECT_FALSE(windows().isWindowOpen("broadcast_window"));
    EXPECT_TRUE(below);
    // The listener refers to a local variable of this test, so its node must leave the scene
    // before the function returns.
    under->removeFromParent();
}

TEST_F(ChatStripTest, BackFromABattleTheBannerClosesAfterTwiceItsShowingTime) {
    auto b = openBanner({{"text", "戰後"}});
    ASSERT_TRUE(b);
    const double last = context().tables().misc->getNumber("announce_last_time").value_or(0);
    // A zero would turn the frame count below negative and make the test meaningless, so the table
    // has to give a real duration.
    ASSERT_GT(last, 0);
    b->onRestorShow();
    // The wait stops ten frames short of twice the showing time, and the next one ends ten frames
    // after it. With a showing time of 5 s that is 290 frames with the banner still open and 310
    // with it closed.
    ASSERT_TRUE(client->frames(static_cast<int>(last * 2 * 30) - 10));
    EXPECT_TRUE(windows().isWindowOpen("broadcast_window"));
    ASSERT_TRUE(client->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("broadcast_window"));
}

}  // namespace
}  // namespace ozu::test
