// The shipped guild run (scripts/steps/guild_dev.json) as "dev" at level 35: after every settled
// step the guild model and the player's guild id equal the store's membership, and the held
// applications equal the store's.
#include <gtest/gtest.h>

#include <set>

#include "app/app_context.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/guild_create_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

// One player's guild membership as the server's tables hold it, the reference the client's models
// are compared with. A guildId of 0 means no guild, and job and members then stay 0 too.
struct StoredGuild {
    long long guildId = 0;
    long long job = 0;
    long long members = 0;
    std::set<long long> applications;
    // The guild id is also kept on the player record, apart from the guild_members row. Holding
    // both lets the test notice when a step updates one and not the other. It is -1 when the
    // record does not load.
    long long recordGuild = 0;
    long long crystal = 0;
};

// Queries the store afresh on each call, so a result describes only the moment it was taken and
// must be read again after every step.
StoredGuild stored(test::DevServerHost& host, long long player) {
    StoredGuild s;
    dev::DevStore& store = host.server().store();
    auto m = store.prepare("SELECT guild_id, job FROM guild_members WHERE player_id = ?");
    m.bind(1, player);
    if (m.step()) {
        s.guildId = m.integer(0);
        s.job = m.integer(1);
        auto n = store.prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?");
        n.bind(1, s.guildId);
        // COUNT(*) without GROUP BY yields exactly one row, so this step needs no check.
        n.step();
        s.members = n.integer(0);
    }
    auto a = store.prepare("SELECT guild_id FROM guild_applications WHERE player_id = ?");
    a.bind(1, player);
    while (a.step()) s.applications.insert(a.integer(0));
    auto p = dev::DevPlayer::load(store, player);
    // With -1 a missing record cannot match a guildId of 0, so it fails the comparison instead of
    // passing as a player without a guild.
    s.recordGuild = p ? p->get("guild_id") : -1;
    s.crystal = p ? p->get("crystal") : -1;
    return s;
}

// The dev player of the region the login picks (the highest), made as a first login makes it.
long long devPlayer(test::DevServerHost& host) {
    // Region 1 stands if the answer lists no regions.
    long long region = 1;
    auto regions = host.server().handle({{"mid", mid::LOAD_USER_REGIONS}, {"sid", "dev"}});
    for (const auto& r : regions.body["regions"]) region = std::max(region, r.value("region_id", 1LL));
    auto first = host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", region}});
    EXPECT_EQ(first.status, 200);
    return first.body.value("player_id", 0LL);
}

TEST(GuildScript, TheGuildRunKeepsTheModelInStepWithTheStore) {
    test::DevServerHost host;
    const long long dev = devPlayer(host);
    ASSERT_GT(dev, 0);
    {
        // The level is saved before the driver is built, so the client starts against a record
        // that already has level 35.
        auto p = dev::DevPlayer::load(host.server().store(), dev);
        ASSERT_TRUE(p);
        p->set("lev", 35);
        p->save(host.server().store());
    }
    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    int compared = 0;
    std::set<long long> joined;
    test::ShippedStepHooks hooks;
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        auto* guild = dynamic_cast<SelfGuild*>(driver.context().models().existing(ModelType::SELF_GUILD));
        auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
        // Steps that settle before both models exist and the player has an id are skipped, and
        // they do not add to compared.
        if (!guild || !self || !self->playerID) return;
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step.dump());
        const StoredGuild s = stored(host, dev);
        EXPECT_EQ(guild->guild_id, s.guildId);
        EXPECT_EQ(self->guildID, s.guildId);
        EXPECT_EQ(s.recordGuild, s.guildId);
        EXPECT_EQ(self->crystal, s.crystal);
        // Job and member count are compared only inside a guild; outside one, only the ids, the
        // crystal and the applications are checked.
        if (s.guildId != 0) {
            EXPECT_EQ(guild->job, s.job);
            EXPECT_EQ(guild->members.size(), static_cast<std::size_t>(s.members));
            // A set, so the many steps spent in one guild count once.
            joined.insert(s.guildId);
        }
        // The rows show the applications the store holds.
        if (auto* list = dynamic_cast<GuildCreateWindow*>(
                driver.context().windowManager().getWindow("guild_create").get())) {
            for (std::size_t i = 0; i < list->rowCount(); ++i)
                EXPECT_EQ(list->rowApplied(i), s.applications.count(list->rowGuildId(i)) == 1) << i;
        }
        ++compared;
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "guild_dev.json", hooks));
    // Guards against an empty success: if the hook returned early on every step, no expectation in
    // it would have run.
    EXPECT_GT(compared, 20);
    // It joined the open guild, left it, and ends as the president of its own.
    const StoredGuild end = stored(host, dev);
    EXPECT_EQ(joined.size(), 2u);
    // Job 1 also proves that a membership row exists, since without one the field would be 0.
    EXPECT_EQ(end.job, 1);
    EXPECT_TRUE(end.applications.empty());
    auto* guild = dynamic_cast<SelfGuild*>(driver.context().models().existing(ModelType::SELF_GUILD));
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->guild_name, "曙光守望");
    EXPECT_EQ(guild->guild_icon, 10001007);
}

}  // namespace
}  // namespace ozu
