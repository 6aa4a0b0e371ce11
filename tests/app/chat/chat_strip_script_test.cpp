// The shipped chat-strip run (scripts/steps/chat_strip_dev.json) as "dev", with "dev2" beside it as
// a models-only client in the same rooms and an operator broadcasting: dev2's World line on the
// strip, the tabs, the game master's conversation, the chat window from the lines, a short, a long
// and a congratulating broadcast on the banner, a summon announcement in the region channel and
// the quarantine button. After each settled step the strip shows the chat model's current channel.
#include <gtest/gtest.h>

#include "app/chat/models/message_manager.h"
#include "app/chat/windows/chat_out_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

constexpr const char* DEV2_LINE = "南區倉庫有人嗎？";
constexpr const char* SHORT_BROADCAST = "北門補給今晚到";
constexpr const char* LONG_BROADCAST =
    "全體倖存者請注意：今晚八點起北區封鎖，請勿靠近舊醫院一帶，違者後果自負";
constexpr const char* GM_ANSWER = "補給箱已補發";

TEST(ChatStripScript, TheStripTheBannerAndTheirTapsAsDevMeetsThem) {
    test::DevServerHost host;
    const long long region = host.makeVeterans();
    ASSERT_NE(region, 0);
    const long long devId = host.playerId("dev", region);
    test::ClientServices dev2(host.url());
    // The player record first: the chat takes the player from it when made after the login.
    dev2.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(dev2.login("dev2", region).is_object());
    auto* dev2Chat = dev2.models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
    ASSERT_TRUE(dev2Chat);
    ASSERT_TRUE(
        dev2.pumpUntil([&] { return host.server().roomSockets(host.playerId("dev2", region)) >= 2; }));

    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    // Read once the client runs: its tables name the hero.
    auto hero = [&] { return driver.context().tables().hero->getAllHeros().front(); };
    int reached = 0;
    test::ShippedStepHooks hooks;
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        const std::string note = step.value("note", "");
        if (note == "dev2 writes in World")
            dev2Chat->chatToRoom(DEV2_LINE, MessageManager::SERVICE_CHANNEL, 99999);
        if (note == "the game master's tab waits for the conversation")
            host.server().answerQuestion(devId, GM_ANSWER);
        if (note == "an operator broadcasts a short text")
            reached += host.server().broadcast(std::string(SHORT_BROADCAST));
        if (note == "a long one scrolls") reached += host.server().broadcast(std::string(LONG_BROADCAST));
        if (note == "a congratulation of type 3")
            reached += host.server().broadcast(nlohmann::json{
                {"type", 3}, {"params", {{"player_name", "dev2指揮官"}, {"path", 2}, {"hero_id", hero()}}}});
        if (note == "a summon announcement comes to the region")
            reached += host.server().broadcast(nlohmann::json{{"mid", mid::HERO_SUMMON_MESSAGE},
                                                              {"params",
                                                               {{"player_name", "dev2指揮官"},
                                                                {"player_id", host.playerId("dev2", region)},
                                                                {"table_id", hero()}}}});
        dev2.pumpUntil([] { return false; }, 20);
    };
    int compared = 0;
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        auto strip = std::dynamic_pointer_cast<ChatOutWindow>(
            driver.context().windowManager().getWindow("chat_out_window"));
        auto* chat =
            dynamic_cast<MessageManager*>(driver.context().models().existing(ModelType::MESSAGE_MANAGER));
        if (!strip || !chat) return;
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step.dump());
        EXPECT_EQ(strip->channelType(), chat->getChannel());
        ++compared;
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "chat_strip_dev.json", hooks));
    EXPECT_GT(compared, 30);
    EXPECT_GE(reached, 4) << "each broadcast reached dev";

    auto* chat =
        dynamic_cast<MessageManager*>(driver.context().models().existing(ModelType::MESSAGE_MANAGER));
    ASSERT_TRUE(chat);
    // The summon announcement stands in the region channel, and no strip entry came with it.
    const auto& region0 = chat->messages(MessageManager::WORLD_CHANNEL);
    ASSERT_FALSE(region0.empty());
    const auto* line = dynamic_cast<const ChatBroadcastLine*>(region0.back().get());
    ASSERT_TRUE(line);
    EXPECT_NE(line->text.find("[dev2指揮官]"), std::string::npos);
    for (const auto& entry : chat->outMessages(MessageManager::WORLD_CHANNEL))
        EXPECT_FALSE(dynamic_cast<const ChatBroadcastLine*>(entry.get()));
    EXPECT_EQ(chat->hasGmResponse, 0);
}

}  // namespace
}  // namespace ozu
