// scripts/steps/bare_lists_dev.json as "dev" against the development server behind a front that
// sends the guild list and the peak records bare, as the game server does: the screens show them
// and the models hold what the store holds.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>

#include "app/arena/models/peak_arena.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "dev_login.h"
#include "devserver/dev_call.h"
#include "devserver/dev_fight_records.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/fake_game_server.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

// Drives a scripted client through a forwarding front and compares what its models end up holding
// with what the store holds. A message goes from the client to the front, from there into the
// development server's handler, and the reply comes back either whole or cut down to the array
// inside it. The step hook does its comparing while the script runs and records in local flags
// that it did. The checks after the run read those flags and the set of message ids that were cut
// down, so the store has to be filled before the client starts.
constexpr long long PEAK_RECORD_KIND = 2;

std::set<long long> storedGuilds(test::DevServerHost& host, long long player) {
    std::set<long long> ids;
    // A player's region is his id's part above the fifth digit.
    auto st = host.server().store().prepare("SELECT guild_id FROM guilds WHERE region = ?");
    // Integer division drops the last five digits: player 1200034 gives region 12.
    st.bind(1, player / 100000);
    while (st.step()) ids.insert(st.integer(0));
    return ids;
}

std::set<std::string> storedRecordKeys(test::DevServerHost& host, long long player) {
    auto st = host.server().store().prepare(
        "SELECT json_extract(record, '$.report_key') FROM arena_records WHERE player_id = ? AND kind = ?");
    st.bind(1, player).bind(2, PEAK_RECORD_KIND);
    std::set<std::string> keys;
    while (st.step()) keys.insert(st.text(0));
    return keys;
}

TEST(BareListsScript, TheGuildListAndThePeakRecordsShowFromBareLists) {
    test::DevServerHost host;
    const long long dev = test::devPlayer(host);
    ASSERT_GT(dev, 0);
    {
        // Written before the client below is created, so its login already meets level 55.
        auto p = dev::DevPlayer::load(host.server().store(), dev);
        ASSERT_TRUE(p);
        p->set("lev", 55);
        p->save(host.server().store());
    }
    host.server().asPlayer(dev, [&](dev::DevCall& call) {
        dev::keepFightRecord(call, dev, PEAK_RECORD_KIND, true, true, 14, {"dev", 55, 0, 0},
                             {"鐵壁守衛", 50, 0, 0}, "bare-key-1", {});
    });
    // Makes sure the record is really there, since two empty sets would also compare equal later
    // on.
    ASSERT_TRUE(storedRecordKeys(host, dev).count("bare-key-1"));

    // Every message goes on to the development server; these two come back bare.
    test::FakeGameServer front;
    std::set<int> unwrapped;
    std::mutex unwrappedMutex;
    for (const auto& name : mid::ALL) {
        const int id = name.id;
        // The id is captured by value because it ends with each pass of the loop, while the
        // handler is called later.
        front.on(id, [&host, &unwrapped, &unwrappedMutex, id](const test::FakeGameServer::Request& r) {
            dev::DevServer::Reply reply = host.server().handle(r.payload);
            const char* key = id == mid::LOAD_ALL_TEAMS ? "list"
                              : id == mid::PEAK_RECORDS ? "records"
                                                        : nullptr;
            // A refusal, or an answer without the array, goes out whole, so the client still gets
            // its error_code and the id is not counted as unwrapped.
            if (key && reply.body.is_object() && reply.body.contains(key) &&
                !reply.body.contains("error_code")) {
                std::lock_guard<std::mutex> lock(unwrappedMutex);
                unwrapped.insert(id);
                return test::FakeGameServer::json(reply.body[key], reply.status);
            }
            return test::FakeGameServer::json(reply.body, reply.status);
        });
    }

    test::ClientDriver::Options options;
    options.serverUrl = front.url("/api");
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    bool guildsCompared = false, recordsCompared = false;
    test::ShippedStepHooks hooks;
    hooks.settled = [&](std::size_t, const nlohmann::json& step) {
        // A step without a screenshot gives an empty name, which matches neither suffix, and the
        // hook does nothing.
        const std::string shot = step.value("screenshot", "");
        if (shot.ends_with("bare_guild_list.png")) {
            auto* guild = dynamic_cast<SelfGuild*>(driver.context().models().existing(ModelType::SELF_GUILD));
            // A fatal assertion here leaves only the hook, not the test, and the flag then stays
            // false.
            ASSERT_TRUE(guild);
            std::set<long long> held;
            for (const nlohmann::json& g : guild->allTeams) held.insert(g.value("guild_id", 0LL));
            EXPECT_EQ(held, storedGuilds(host, dev));
            // The fixed count keeps the equality above from passing on two empty sets; it has to
            // follow the number of guilds the store holds for the region.
            EXPECT_EQ(held.size(), 3u);
            guildsCompared = true;
        }
        if (shot.ends_with("bare_peak_records.png")) {
            auto* peak = dynamic_cast<PeakArena*>(driver.context().models().existing(ModelType::PEAK_ARENA));
            ASSERT_TRUE(peak);
            std::set<std::string> held;
            for (const nlohmann::json& r : peak->getRecords()) held.insert(r.value("report_key", ""));
            EXPECT_EQ(held, storedRecordKeys(host, dev));
            recordsCompared = true;
        }
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "bare_lists_dev.json", hooks));
    // Without these flags a renamed screenshot in the script would skip both comparisons and the
    // test would still pass.
    EXPECT_TRUE(guildsCompared);
    EXPECT_TRUE(recordsCompared);
    std::lock_guard<std::mutex> lock(unwrappedMutex);
    EXPECT_EQ(unwrapped, (std::set<int>{mid::LOAD_ALL_TEAMS, mid::PEAK_RECORDS})) << "both went bare";
}

}  // namespace
}  // namespace ozu
