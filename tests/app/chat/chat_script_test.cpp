// The two-client chat run (scripts/steps/chat_dev.json) as "dev", with "dev2" beside it as a
// models-only client in the same rooms: after every settled step both chats hold the lines the
// server's rooms kept; dev2 hears dev's World and Guild lines under dev's name and avatar, and the
// game master's answer reaches dev as the red point and, once the channel is chosen, the answer.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/chat/models/message_manager.h"
#include "app/core/event_names.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

constexpr const char* WORLD_LINE = "北門補給到了，速來領取";
constexpr const char* GUILD_LINE = "今晚八點北區集合，帶足彈藥";
constexpr const char* QUESTION = "昨天的補給箱沒有收到";
constexpr const char* ANSWER = "已補發，請查收";

std::vector<std::string> lines(const MessageManager& chat, int channel) {
    std::vector<std::string> out;
    for (const auto& cell : chat.messages(channel)) out.push_back(dynamic_cast<const ChatCell&>(*cell).text);
    return out;
}

class ChatScript : public testing::Test {
protected:
    std::vector<std::string> stored(const char* sql, long long a, long long b) {
        std::vector<std::string> out;
        host.server().inTransaction([&] {
            auto st = host.server().store().prepare(sql);
            st.bind(1, a).bind(2, b);
            while (st.step()) out.push_back(st.text(0));
        });
        return out;
    }
    std::vector<std::string> roomLines(int kind, long long room) {
        return stored("SELECT message FROM chat_lines WHERE kind = ? AND room_id = ? ORDER BY seq", kind,
                      room);
    }
    std::vector<std::string> conversation(long long player) {
        return stored("SELECT msg FROM gm_questions WHERE player_id = ? AND seq > ? ORDER BY seq", player, 0);
    }

    test::DevServerHost host;
};

TEST_F(ChatScript, Dev2HearsDevsWorldAndGuildLinesAndDevGetsTheGameMastersAnswer) {
    // Both veterans made first on the region the login picks (the highest), so each login names
    // the shared guild.
    const long long region = host.makeVeterans();
    ASSERT_NE(region, 0);
    const long long devId = host.playerId("dev");
    // dev2 waits in the rooms, a client of its own.
    test::ClientServices dev2(host.url());
    auto opened = std::make_shared<int>(0);
    for (std::string_view e :
         {event::CHAT_SESSION_OPENED, event::LEAGUE_CHAT_SESSION_OPENED, event::SERVICE_CHAT_SESSION_OPENED})
        dev2.dispatcher.addEventListener(e, [opened](Event&) { ++*opened; });
    const SelfPlayer* dev2Self = dev2.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(dev2.login("dev2", region).is_object());
    auto* heard = dev2.models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
    const long long guild = dev2Self->guildID;
    ASSERT_NE(guild, 0);
    ASSERT_TRUE(dev2.pumpUntil([&] { return *opened == 3; }));

    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    int compared = 0;
    test::ShippedStepHooks hooks;
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        // The operator answers while dev waits for the red point.
        const nlohmann::json& wait = step.contains("wait") ? step["wait"] : nlohmann::json::object();
        if (wait.is_object() && wait.value("visible", "") == "chat_window/red_point_3")
            host.server().answerQuestion(devId, ANSWER);
    };
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        auto* chat =
            dynamic_cast<MessageManager*>(driver.context().models().existing(ModelType::MESSAGE_MANAGER));
        if (!chat || chat->selfPlayerID() == 0) return;
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step.dump());
        // dev2 takes what reached its sockets meanwhile.
        dev2.pumpUntil([] { return false; }, 30);
        for (const MessageManager* c :
             {static_cast<const MessageManager*>(chat), static_cast<const MessageManager*>(heard)}) {
            const std::vector<std::string> world = roomLines(4, 99999);
            const std::vector<std::string> guildLines = roomLines(2, guild);
            // A line said this step may still be on its way to the other client.
            const std::vector<std::string> w = lines(*c, MessageManager::SERVICE_CHANNEL);
            const std::vector<std::string> g = lines(*c, MessageManager::GUILD_CHANNEL);
            EXPECT_TRUE(w == world ||
                        (w.size() + 1 == world.size() && std::equal(w.begin(), w.end(), world.begin())));
            EXPECT_TRUE(g == guildLines || (g.size() + 1 == guildLines.size() &&
                                            std::equal(g.begin(), g.end(), guildLines.begin())));
        }
        ++compared;
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "chat_dev.json", hooks));
    EXPECT_GT(compared, 20);

    ASSERT_TRUE(dev2.pumpUntil([&] {
        return lines(*heard, MessageManager::GUILD_CHANNEL) == std::vector<std::string>{GUILD_LINE};
    }));
    EXPECT_EQ(lines(*heard, MessageManager::SERVICE_CHANNEL), std::vector<std::string>{WORLD_LINE});
    for (int channel : {MessageManager::SERVICE_CHANNEL, MessageManager::GUILD_CHANNEL}) {
        const auto& cell = dynamic_cast<const ChatCell&>(*heard->messages(channel).back());
        EXPECT_EQ(cell.name, "dev指揮官");
        EXPECT_EQ(cell.info["player_id"], devId);
        EXPECT_EQ(cell.info["avatar_id"], 0);
        EXPECT_FALSE(cell.isSelf);
    }
    auto* chat =
        dynamic_cast<MessageManager*>(driver.context().models().existing(ModelType::MESSAGE_MANAGER));
    ASSERT_TRUE(chat);
    EXPECT_EQ(lines(*chat, MessageManager::GM_CHANNEL), conversation(devId));
    EXPECT_EQ(conversation(devId), (std::vector<std::string>{QUESTION, ANSWER}));
    EXPECT_EQ(chat->hasGmResponse, 0);
}

}  // namespace
}  // namespace ozu
