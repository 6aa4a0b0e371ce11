// The shipped officers' run (scripts/steps/guild_officer_dev.json) as "dev": level 32, president
// of the region's first seeded guild, two players applying. After every settled step the guild
// model's record and the jobs it lists equal the store's.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "dev_login.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

// Prepares a guild with "dev" as president and two applicants directly in the server's store, then
// lets a real client play the shipped steps against that server. The ids gathered here tie the two
// halves together: the hook run after each settled step uses the guild's id to compare the
// client's model with the store, and the closing queries use the applicants' ids to check how the
// run ended. The setup has to be finished before the client is created, so that what it loads at
// login already shows the president's state.
struct OfficerSetup {
    long long guild = 0;
    long long first = 0;
    long long second = 0;
};

// The store edit docs/SCRIPTS.md gives for the run.
OfficerSetup makeOfficer(test::DevServerHost& host, long long dev) {
    dev::DevStore& store = host.server().store();
    auto p = dev::DevPlayer::load(store, dev);
    // The applicants and the guild are both taken from dev's own region.
    const long long region = p->get("region");
    OfficerSetup s;
    auto applicant = [&](const char* sid, const char* name, long long lev) {
        // A token request with a new sid makes the server create the player, so the applicants
        // come into being the way real ones do; name and level are written over afterwards.
        auto r = host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", sid}, {"region", region}});
        const long long id = r.body.value("player_id", 0LL);
        auto a = dev::DevPlayer::load(store, id);
        a->set("player_name", name);
        a->set("lev", lev);
        a->save(store);
        return id;
    };
    s.first = applicant("drifter_a", "流浪者阿明", 34);
    s.second = applicant("drifter_b", "拾荒者小雨", 33);
    auto g = store.prepare("SELECT guild_id FROM guilds WHERE region = ? ORDER BY guild_id LIMIT 1");
    g.bind(1, region);
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(g.step());
    s.guild = g.integer(0);
    // The seeded president steps down before dev is entered with job 1, so the guild never holds
    // two.
    auto demote = store.prepare("UPDATE guild_members SET job = 0 WHERE guild_id = ? AND job = 1");
    demote.bind(1, s.guild);
    demote.run();
    auto join = store.prepare(
        "INSERT INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, ?, 1, ?, ?)");
    // dev joined 30 * 86400 = 2,592,000 seconds ago, thirty days, and was last seen now.
    join.bind(1, dev).bind(2, s.guild).bind(3, host.clock().now() - 30 * 86400).bind(4, host.clock().now());
    join.run();
    // The presidency stands in two places, the member's job and the guild's president column, and
    // both must name dev. The level limit starts at 1, so the 25 checked at the end can only come
    // from the run.
    auto lead = store.prepare("UPDATE guilds SET president = ?, min_lev = 1 WHERE guild_id = ?");
    lead.bind(1, dev).bind(2, s.guild);
    lead.run();
    // The first applicant asked ten minutes ago and the second five, so their order by time is
    // fixed.
    for (auto [id, ago] : {std::pair{s.first, 600LL}, std::pair{s.second, 300LL}}) {
        auto a = store.prepare("INSERT INTO guild_applications(player_id, guild_id, time) VALUES(?, ?, ?)");
        a.bind(1, id).bind(2, s.guild).bind(3, host.clock().now() - ago);
        a.run();
    }
    // Loaded again and not taken from the copy at the top, which is older than the requests and
    // edits made since.
    p = dev::DevPlayer::load(store, dev);
    p->set("lev", 32);
    // The player's record names his guild as well as the guild_members row does; the two are set
    // to agree.
    p->set("guild_id", s.guild);
    p->save(store);
    return s;
}

TEST(GuildOfficerScript, TheOfficersRunKeepsTheGuildModelInStepWithTheStore) {
    test::DevServerHost host;
    const long long dev = test::devPlayer(host);
    ASSERT_GT(dev, 0);
    const OfficerSetup setup = makeOfficer(host, dev);
    dev::DevStore& store = host.server().store();
    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    // Counts the comparisons carried through, because the hook returns early while there is no
    // guild to compare.
    int compared = 0;
    test::ShippedStepHooks hooks;
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        // Asks for the model only if it already exists, so the hook does not itself create what it
        // wants to observe. Steps before the guild is loaded pass without a comparison.
        auto* guild = dynamic_cast<SelfGuild*>(driver.context().models().existing(ModelType::SELF_GUILD));
        if (!guild || guild->guild_id == 0) return;
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step.dump());
        auto g = store.prepare("SELECT name, icon, des, apply_type, min_lev FROM guilds WHERE guild_id = ?");
        g.bind(1, setup.guild);
        // A failing ASSERT leaves this lambda and not the test: the run goes on, but the step is
        // not added to compared.
        ASSERT_TRUE(g.step());
        EXPECT_EQ(guild->guild_id, setup.guild);
        EXPECT_EQ(guild->guild_name, g.text(0));
        EXPECT_EQ(guild->guild_icon, g.integer(1));
        EXPECT_EQ(guild->guild_des, g.text(2));
        EXPECT_EQ(guild->apply_type, g.integer(3));
        EXPECT_EQ(guild->min_lev, g.integer(4));
        // dev stays president after every step that is compared; the script never hands the office
        // over.
        EXPECT_EQ(guild->job, 1);
        // Every member the model lists holds the job the store gives him.
        for (const nlohmann::json& m : guild->members) {
            auto j = store.prepare("SELECT job FROM guild_members WHERE player_id = ? AND guild_id = ?");
            j.bind(1, m.value("player_id", 0LL)).bind(2, setup.guild);
            ASSERT_TRUE(j.step()) << m.dump();
            // The default of -1 is no job at all, so a member listed without one cannot pass for
            // an ordinary member, whose job is 0.
            EXPECT_EQ(m.value("job", -1LL), j.integer(0)) << m.value("name", "");
        }
        auto* self = driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
        // Steps that cost crystals must leave the same sum on both sides.
        EXPECT_EQ(self->crystal, dev::DevPlayer::load(store, dev)->get("crystal"));
        ++compared;
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "guild_officer_dev.json", hooks));
    // Without this a run in which the guild never loaded would pass, having compared nothing.
    EXPECT_GT(compared, 40);
    // The first applicant joined, a member was appointed beside the two seeded vice presidents, and
    // the second applicant still waits.
    auto job = store.prepare("SELECT job FROM guild_members WHERE player_id = ? AND guild_id = ?");
    job.bind(1, setup.first).bind(2, setup.guild);
    ASSERT_TRUE(job.step());
    auto vices = store.prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ? AND job = 2");
    vices.bind(1, setup.guild);
    ASSERT_TRUE(vices.step());
    EXPECT_EQ(vices.integer(0), 3);
    auto waiting = store.prepare("SELECT player_id FROM guild_applications WHERE guild_id = ?");
    waiting.bind(1, setup.guild);
    ASSERT_TRUE(waiting.step());
    // The first applicant's request is gone once he is accepted, so the row read here belongs to
    // the second.
    EXPECT_EQ(waiting.integer(0), setup.second);
    auto g = store.prepare("SELECT min_lev, apply_type, des FROM guilds WHERE guild_id = ?");
    g.bind(1, setup.guild);
    ASSERT_TRUE(g.step());
    EXPECT_EQ(g.integer(0), 25);
    EXPECT_EQ(g.integer(1), 1);
    // A search within the text, so the notice may hold more than these words.
    EXPECT_NE(g.text(2).find("週末攻城"), std::string::npos);
    // The mail reached the two players among the members, and no robot.
    auto mails = store.prepare("SELECT player_id FROM mails WHERE title = '今晚集合' ORDER BY player_id");
    std::vector<long long> owners;
    while (mails.step()) owners.push_back(mails.integer(0));
    // dev was there before the applicant was created and has the lower id, which gives this order.
    // The second applicant gets no mail, as he is still waiting and no member.
    EXPECT_EQ(owners, (std::vector<long long>{dev, setup.first}));
}

}  // namespace
}  // namespace ozu
