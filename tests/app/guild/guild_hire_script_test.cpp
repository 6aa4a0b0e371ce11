// The shipped mercenary runs as "dev", a member of the region's first seeded guild, whose robot
// mate posts two heroes: guild_hire_dev.json at level 35 (a post, the guild's hires, a stage won
// with a hire), then, an hour and a half later at level 45 and chapter 8, guild_hire_recall_dev.json
// (the recall and its income, a guild copy's team left past its limit). After every settled step
// the guild model's posted heroes, its hire list's marks and the player's mana equal the store's.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "dev_login.h"
#include "devserver/dev_player.h"
#include "devserver/dev_rules.h"
#include "devserver/dev_store.h"
#include "guild_member.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

struct Compared {
    int posts = 0;
    int hires = 0;
    // The client of this run has opened the mercenary screen, which loads the posted heroes.
    bool loaded = false;
};

// The model against the store once no request is in flight.
void compare(test::ClientDriver& driver, dev::DevStore& store, long long dev, long long now, Compared& seen) {
    auto* guild = dynamic_cast<SelfGuild*>(driver.context().models().existing(ModelType::SELF_GUILD));
    auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
    if (!self || !self->playerID) return;
    auto p = dev::DevPlayer::load(store, dev);
    EXPECT_EQ(self->mana, p->get("mana"));
    if (!guild) return;
    auto posts = store.prepare(
        "SELECT partner_id, rent_time, rent_award FROM guild_hire_posts WHERE owner_id = ? ORDER BY "
        "rent_time, "
        "partner_id");
    posts.bind(1, dev);
    nlohmann::json stored = nlohmann::json::array();
    while (posts.step())
        stored.push_back({{"partner_id", posts.integer(0)},
                          {"rent_time", posts.integer(1)},
                          {"rent_award", posts.integer(2)}});
    nlohmann::json held = guild->getSentHeros();
    for (auto& r : held) r.erase("award");
    // The posted heroes reach the model with the mercenary screen.
    if (driver.context().windowManager().isWindowOpen("guild_set_mercenary")) seen.loaded = true;
    if (seen.loaded) {
        EXPECT_EQ(held, stored);
        ++seen.posts;
    }
    for (const nlohmann::json& hero : guild->getAllTeamHeros()) {
        auto hired =
            store.prepare("SELECT 1 FROM guild_hires WHERE player_id = ? AND owner_id = ? AND day = ?");
        hired.bind(1, dev).bind(2, hero.value("player_id", 0LL)).bind(3, dev::DevRules::dayOf(now));
        EXPECT_EQ(hero.value("can_rent", true), !hired.step()) << hero.dump();
        ++seen.hires;
    }
}

TEST(GuildHireScript, PostHireRecallAndTheGuildLimitKeepTheModelInStepWithTheStore) {
    test::DevServerHost host;
    const long long dev = test::devPlayer(host);
    ASSERT_GT(dev, 0);
    // The store edit docs/SCRIPTS.md gives: dev joined a month before the guild's chapter began.
    ASSERT_GT(test::joinFirstSeededGuild(host.server().store(), dev, 35, host.clock().now() - 31 * 86400), 0);
    dev::DevStore& store = host.server().store();
    Compared seen;
    {
        test::ClientDriver::Options options;
        options.serverUrl = host.url();
        options.loginAccount = "dev";
        test::ClientDriver driver(options);
        test::ShippedStepHooks hooks;
        hooks.serverClock = &host.clock();
        hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
            SCOPED_TRACE("first run, step " + std::to_string(n) + ": " + step.dump());
            compare(driver, store, dev, host.clock().now(), seen);
        };
        ASSERT_TRUE(test::runShippedSteps(driver, "guild_hire_dev.json", hooks));
    }
    // One post of dev's stands; one hire of the robot's, whose fee moved from dev to the post.
    auto post = store.prepare("SELECT COUNT(*) FROM guild_hire_posts WHERE owner_id = ?");
    post.bind(1, dev);
    ASSERT_TRUE(post.step());
    EXPECT_EQ(post.integer(0), 1);
    auto hire = store.prepare(
        "SELECT h.owner_id, p.rent_award, json_extract(p.record, '$.lev') FROM guild_hires h JOIN "
        "guild_hire_posts p "
        "ON p.owner_id = h.owner_id AND p.partner_id = h.partner_id WHERE h.player_id = ?");
    hire.bind(1, dev);
    ASSERT_TRUE(hire.step());
    const long long fee = hire.integer(1);
    EXPECT_EQ(fee, 100 * hire.integer(2));
    EXPECT_FALSE(hire.step()) << "one hire";
    EXPECT_GT(seen.hires, 0);

    // An hour and a half later, raised to the guild's copies.
    host.clock().advance(5400);
    {
        auto p = dev::DevPlayer::load(store, dev);
        p->set("lev", 45);
        p->set("normal_chapter_id", 8);
        p->set("normal_campaign_id", 800001);
        p->save(store);
    }
    const long long before = dev::DevPlayer::load(store, dev)->get("mana");
    seen.loaded = false;
    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    bool timedOut = false;
    test::ShippedStepHooks hooks;
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        SCOPED_TRACE("second run, step " + std::to_string(n) + ": " + step.dump());
        compare(driver, store, dev, host.clock().now(), seen);
        if (step.contains("expect") && driver.context().windowManager().isWindowOpen("toast"))
            timedOut = true;
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "guild_hire_recall_dev.json", hooks));
    EXPECT_TRUE(timedOut);
    // The recall paid one whole hour of the level-30 hero's posting.
    EXPECT_EQ(dev::DevPlayer::load(store, dev)->get("mana"), before + 30 * 5);
    EXPECT_GT(seen.posts, 5);
}

}  // namespace
}  // namespace ozu
