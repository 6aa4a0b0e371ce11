// The chat model's broadcasts on a models-only client: the game master's are queued and paced onto
// SHOW_BROADCAST, congratulations read "CONGRATULATION", the pacing timer ends with the model, and
// template announcements become region lines built from the message table's templates.
#include <gtest/gtest.h>

#include "app/chat/models/message_manager.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/translation_table.h"
#include "chat_channels.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

using namespace chat_channels;

// Each test sends events through the client's own dispatcher into the loaded chat model and reads
// what comes back: the parameters of SHOW_BROADCAST collect in `shown`, the names of the two
// update events in `heard`. Pacing needs no real waiting, because the tests step the scheduler by
// hand. SetUp loads the player model, gives it a player and only then loads the chat, and it waits
// for the chat's requests to end so that a test starts from an idle client.
constexpr long long LISTENER_ID = 325001;

class ChatBroadcastsTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        // The log answer brings no lines, so a test can count the lines of a channel from zero.
        fake.on(mid::GET_CHAT_LOG, [](const auto&) { return FakeGameServer::json({{"log_list", {}}}); });
        // The parameters are copied, since the event is only lent to the listener.
        services->dispatcher.addEventListener(event::SHOW_BROADCAST,
                                              [this](Event& e) { shown.push_back(e.params); });
        for (std::string_view name : {event::CHAT_UPDATE, event::CHAT_OUT_UPDATE})
            services->dispatcher.addEventListener(name, [this, name](Event&) { heard.emplace_back(name); });
        services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        services->dispatcher.dispatchEvent(
            Event(event::PLAYER_INFO,
                  {{"player_id", LISTENER_ID}, {"player_name", "我"}, {"lev", 30}, {"region", 3}}));
        chat = services->models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
        ASSERT_TRUE(chat);
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
        // Forgets updates heard while the chat was loading; the template test compares the whole
        // of `heard`.
        heard.clear();
    }
    void send(std::string_view name, nlohmann::json params) {
        services->dispatcher.dispatchEvent(Event(name, std::move(params)));
    }
    std::string tr(std::string_view key) const { return shippedAppTables().translation->translation(key); }

    // Declared before `services`, so it is destroyed after the client that talks to it.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    // Owned by services->models and dangling once the models are reset.
    MessageManager* chat = nullptr;
    std::vector<nlohmann::json> shown;
    std::vector<std::string> heard;
};

TEST_F(ChatBroadcastsTest, ThreeAtOnceShowOneIntervalApartAndTheTimerStopsAtTheNextTick) {
    const std::string first = "北門今晚開放";
    // Six characters of three UTF-8 bytes are 18 bytes, so reading alone takes 18 / 3 / 1.8, about
    // 3.33; the crossing must bring the result above that.
    const double showTime = MessageManager::broadcastShowTime(first);
    // Reading: bytes / 3 / 1.8, and a crossing of the banner on top.
    EXPECT_GT(showTime, static_cast<double>(first.size()) / 3 / 1.8);
    send(event::GM_BROADCAST, {{"msg", first}, {"msg_type", 7}, {"params", {{"note", 1}}}});
    send(event::GM_BROADCAST, {{"msg", "second, much longer than the first one"}, {"msg_type", 8}});
    // The kind and its details sit one level down here; they must come out as `type` and `params`
    // of the shown event.
    send(event::GM_BROADCAST,
         {{"msg", "third"}, {"params", {{"type", 2}, {"params", {{"player_name", "阿明"}, {"level", 3}}}}}});
    ASSERT_EQ(shown.size(), 1u) << "the first at once";
    EXPECT_EQ(shown[0]["msg"], first);
    EXPECT_DOUBLE_EQ(shown[0]["time"].get<double>(), showTime);
    EXPECT_EQ(shown[0]["msg_type"], 7);
    EXPECT_FALSE(shown[0].contains("type")) << "details without a type carry no kind";

    const float interval = static_cast<float>(showTime + 1);
    // Stops 0.05 short of the tick, and the next step of 0.1 goes past it, so the check does not
    // hang on an exact float sum.
    services->scheduler.update(interval - 0.05f);
    EXPECT_EQ(shown.size(), 1u);
    services->scheduler.update(0.1f);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]["msg"], "second, much longer than the first one");
    EXPECT_EQ(shown[1]["msg_type"], 8);
    // The run keeps the time of the broadcast that started it.
    EXPECT_DOUBLE_EQ(shown[1]["time"].get<double>(), showTime);
    services->scheduler.update(interval);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2]["type"], 2);
    EXPECT_EQ(shown[2]["params"]["level"], 3);
    // Nothing is queued any more, yet the last broadcast keeps its full interval; the tick after
    // it finds nothing to show and ends the run.
    EXPECT_TRUE(chat->broadcastRunning());
    services->scheduler.update(interval);
    EXPECT_FALSE(chat->broadcastRunning());
    EXPECT_EQ(shown.size(), 3u);

    // A later one starts a run of its own at once.
    send(event::GM_BROADCAST, {{"msg", "again"}});
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[3]["msg"], "again");
}

// The numbers lie around the range: 1, 3 and 5 count as congratulations, 0 and 6 do not, and a
// kind sent as the string "3" counts like the number. Other texts pass through with their "%s"
// unfilled.
TEST_F(ChatBroadcastsTest, CongratulationKindsReadTheirWordWhateverTheTextSays) {
    const struct {
        nlohmann::json type;
        bool congratulation;
    } cases[] = {{0, false}, {1, true}, {3, true}, {5, true}, {6, false}, {"3", true}};
    for (const auto& c : cases) {
        shown.clear();
        send(event::GM_BROADCAST, {{"type", c.type}, {"msg", "%s 全服開獎"}});
        // Steps this long let the pacing run out, so the next case is shown at once instead of
        // waiting in the queue.
        services->scheduler.update(1000);
        services->scheduler.update(1000);
        ASSERT_EQ(shown.size(), 1u) << c.type;
        EXPECT_EQ(shown[0]["msg"], c.congratulation ? tr("CONGRATULATION") : "%s 全服開獎") << c.type;
    }
    // No text and no kind: an empty broadcast, still shown.
    shown.clear();
    send(event::GM_BROADCAST, {{"msg_type", 1}});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["msg"], "");
}

TEST_F(ChatBroadcastsTest, ThePacingTimerEndsWithTheModel) {
    send(event::GM_BROADCAST, {{"msg", "one"}});
    // "two" must still be queued when the model goes; with an empty queue a leftover tick would
    // have nothing to show.
    send(event::GM_BROADCAST, {{"msg", "two"}});
    ASSERT_TRUE(chat->broadcastRunning());
    // `chat` dangles from here on, so the rest of the test looks only at `shown`.
    services->models->reset();
    shown.clear();
    // A timer left behind would call into the dropped model here.
    services->scheduler.update(1000);
    EXPECT_TRUE(shown.empty());
}

// Empty text before the first placeholder or between two of them is left out, but the piece after
// the last one is kept even when empty: "%s%s" gives "%s", "%s" and "". A text without
// placeholders is one piece.
TEST_F(ChatBroadcastsTest, TemplatesCutAtEveryPlaceholder) {
    using Tokens = std::vector<std::string>;
    const struct {
        const char* text;
        Tokens tokens;
    } cases[] = {
        {"%s 得到 %s", {"%s", " 得到 ", "%s", ""}},
        {"恭喜%s招募%s！", {"恭喜", "%s", "招募", "%s", "！"}},
        {"沒有記號", {"沒有記號"}},
        {"", {""}},
        {"%s%s", {"%s", "%s", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageManager::parseMessage(c.text), c.tokens) << c.text;
}

TEST_F(ChatBroadcastsTest, ATemplateAnnouncementIsARegionLineWithNoStripEntryNorChatUpdate) {
    const HeroTable& heroes = *shippedAppTables().hero;
    const int hero = heroes.getAllHeros().front();
    // A name that carries a placeholder stays the name: only the template's own are filled.
    send(event::HERO_SUMMON_MESSAGE,
         {{"params", {{"player_name", "%s阿明"}, {"player_id", 325777}, {"table_id", hero}}}});
    ASSERT_EQ(chat->messages(REGION_CH).size(), 1u);
    EXPECT_TRUE(chat->outMessages(REGION_CH).empty());
    // Comparing the whole list also shows that CHAT_UPDATE did not come and that one announcement
    // gives one update.
    EXPECT_EQ(heard, std::vector<std::string>{std::string(event::CHAT_OUT_UPDATE)});
    const auto* line = dynamic_cast<const ChatBroadcastLine*>(chat->messages(REGION_CH).front().get());
    ASSERT_TRUE(line);
    const auto* latest = dynamic_cast<const ChatBroadcastLine*>(chat->getLatestMessage().get());
    ASSERT_TRUE(latest);
    EXPECT_NE(latest, line) << "the list and the latest message each hold their own line";
    // Filling the slots by searching the finished text again would put the hero's name into the
    // player's "%s" and leave the template's second slot open.
    EXPECT_EQ(line->text, "恭喜指揮官[%s阿明]成功招募了英雄" + heroes.name(hero) + "！");
    EXPECT_EQ(latest->text, line->text);
    EXPECT_FLOAT_EQ(line->getContentSize().width, MessageManager::TOTAL_WIDTH);

    // An unknown hero and a missing name leave empty pieces, not the placeholder.
    send(event::HERO_EVOLVE_MESSAGE, {{"params", {{"table_id", 1}}}});
    const auto* evolve = dynamic_cast<const ChatBroadcastLine*>(chat->messages(REGION_CH).back().get());
    ASSERT_TRUE(evolve);
    EXPECT_EQ(evolve->text, "恭喜指揮官[]的英雄進化成功！");
}

}  // namespace
}  // namespace ozu::test
