// The shipped guild campaign run (scripts/steps/guild_campaign_dev.json) as "dev": level 45, chapter
// 8 of the campaign, president of the region's first seeded guild with its points. After every
// settled step the guild model's points, chapters and copies equal the store's.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/battle/guild_battle_scene.h"
#include "app/battle/world_admin.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/campaign_type.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/ui/widgets/shader_sprites.h"
#include "app/ui/window_manager.h"
#include "dev_login.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

// The store edit docs/SCRIPTS.md gives for the run.
long long makePresident(test::DevServerHost& host, long long dev) {
    // The player is loaded before the guild rows are edited and saved last, so this one object
    // carries all of dev's own changes. The edits must be finished before a client logs in,
    // because the client loads its models from this state.
    dev::DevStore& store = host.server().store();
    auto p = dev::DevPlayer::load(store, dev);
    auto g = store.prepare("SELECT guild_id FROM guilds WHERE region = ? ORDER BY guild_id LIMIT 1");
    g.bind(1, p->get("region"));
    // ASSERT_TRUE cannot stand in a function that returns a value, so this check records a failure
    // without ending the function.
    EXPECT_TRUE(g.step());
    const long long guild = g.integer(0);
    // The sitting president steps down before dev is inserted with job 1. In the other order this
    // update would match dev's new row too and leave the guild without a president.
    auto demote = store.prepare("UPDATE guild_members SET job = 0 WHERE guild_id = ? AND job = 1");
    demote.bind(1, guild);
    demote.run();
    auto join = store.prepare(
        "INSERT INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, ?, 1, ?, ?)");
    // The join lies 30 * 86400 = 2,592,000 seconds, thirty days, before the host's clock. That
    // clock, not the machine's, keeps these times in line with the server's.
    join.bind(1, dev).bind(2, guild).bind(3, host.clock().now() - 30 * 86400).bind(4, host.clock().now());
    join.run();
    // The presidency is kept twice, as job 1 in the member row and as the guild's president
    // column, so both are written. The 45000 points are the amount from which the run's closing
    // balance is checked.
    auto lead = store.prepare("UPDATE guilds SET president = ?, huoyue = 45000 WHERE guild_id = ?");
    lead.bind(1, dev).bind(2, guild);
    lead.run();
    p->set("lev", 45);
    p->set("normal_chapter_id", 8);
    p->set("normal_campaign_id", 800001);
    p->set("guild_id", guild);
    p->save(store);
    return guild;
}

// The share of the copy's total health already taken, which is compared with the model's
// "percent". Two monsters of 100 full health with 0 and 50 left give 1 - 50 / 200 = 0.75.
double storedPercent(const nlohmann::json& waves) {
    long long left = 0, full = 0;
    for (const auto& wave : waves)
        for (const auto& m : wave) {
            // Health below zero counts as zero, so an overkill cannot offset what other monsters
            // have left. The 0LL defaults make both arguments of std::max long long, which it
            // needs.
            left += std::max(0LL, m.value("hp", 0LL));
            full += m.value("full", 0LL);
        }
    // Nothing left is answered first, so a copy without monsters counts as beaten (1.0) instead of
    // dividing zero by zero.
    return left <= 0 ? 1.0 : 1.0 - static_cast<double>(left) / static_cast<double>(full);
}

// Every monster of the copy back at full health; `shut` closes the copy as well.
void makeCopyWhole(dev::DevStore& store, long long guildId, long long copy, bool shut = false) {
    auto c = store.prepare("SELECT monsters FROM guild_copies WHERE guild_id = ? AND copy_id = ?");
    c.bind(1, guildId).bind(2, copy);
    // A failed ASSERT leaves only this helper, not the test that called it, so callers check
    // HasFatalFailure() afterwards.
    ASSERT_TRUE(c.step());
    nlohmann::json waves = nlohmann::json::parse(c.text(0));
    for (auto& wave : waves)
        for (auto& m : wave) m["hp"] = m["full"];
    // Both statements take the same three parameters in the same order, so one set of binds serves
    // either. Without `shut` the copy keeps the is_open it had.
    auto save = store.prepare(
        shut ? "UPDATE guild_copies SET is_open = 0, monsters = ? WHERE guild_id = ? AND copy_id = ?"
             : "UPDATE guild_copies SET monsters = ? WHERE guild_id = ? AND copy_id = ?");
    save.bind(1, waves.dump()).bind(2, guildId).bind(3, copy);
    save.run();
}

TEST(GuildCampaignScript, TheCampaignRunKeepsTheGuildModelInStepWithTheStore) {
    test::DevServerHost host;
    const long long dev = test::devPlayer(host);
    ASSERT_GT(dev, 0);
    const long long guildId = makePresident(host, dev);
    dev::DevStore& store = host.server().store();
    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    // The hook may return early or find nothing to check. These counters let the end of the test
    // prove that comparisons, fights and avatars were really seen.
    int compared = 0, fights = 0, avatars = 0;
    test::ShippedStepHooks hooks;
    // An ASSERT that fails in the hook ends the check of that step only; the run itself goes on.
    // The hook works on the test's locals by reference, so it must not be called after they are
    // gone.
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        auto* guild = dynamic_cast<SelfGuild*>(driver.context().models().existing(ModelType::SELF_GUILD));
        // Steps before the guild model exists and knows its guild are not compared and not
        // counted.
        if (!guild || guild->guild_id == 0) return;
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step.dump());
        auto points = store.prepare("SELECT huoyue FROM guilds WHERE guild_id = ?");
        points.bind(1, guildId);
        ASSERT_TRUE(points.step());
        EXPECT_EQ(guild->getGuildHuoyue(), points.integer(0));
        // A fight under way has used its attempt; the model hears of it with the result.
        auto open = store.prepare(
            "SELECT COUNT(*) FROM guild_copies WHERE guild_id = ? AND holder = ? AND stage = 2");
        open.bind(1, guildId).bind(2, dev);
        // COUNT(*) yields one row even when nothing matches, so the result of the step needs no
        // check.
        open.step();
        const bool fighting = open.integer(0) > 0;
        for (const nlohmann::json& entry : guild->getGuildCampaignList()) {
            const long long chapter = entry.value("chapter_id", 0LL);
            auto c = store.prepare(
                "SELECT is_open, have_win, is_win, start_time FROM guild_chapters WHERE guild_id = ? AND "
                "chapter_id = ?");
            c.bind(1, guildId).bind(2, chapter);
            // Stepping moves the statement on, so the result is kept and used for all four fields.
            // A chapter without a row must read as zeros in the model: closed, not won and never
            // started.
            const bool stored = c.step();
            EXPECT_EQ(entry.value("is_open", 0LL), stored ? c.integer(0) : 0) << chapter;
            EXPECT_EQ(entry.value("have_win", 0LL), stored ? c.integer(1) : 0) << chapter;
            EXPECT_EQ(entry.value("is_win", 0LL), stored ? c.integer(2) : 0) << chapter;
            EXPECT_EQ(entry.value("start_time", 0LL), stored ? c.integer(3) : 0) << chapter;
            auto f = store.prepare(
                "SELECT challenge_times FROM guild_chapter_fights WHERE guild_id = ? AND chapter_id = ? AND "
                "player_id = ?");
            f.bind(1, guildId).bind(2, chapter).bind(3, dev);
            // Without a row for dev in this chapter, no attempt has been used.
            const long long times = f.step() ? f.integer(0) : 0;
            // Only the attempt count waits for the result. The four chapter fields above must
            // match during a fight too.
            if (!fighting) {
                EXPECT_EQ(entry.value("challenge_times", 0LL), times) << chapter;
            }
        }
        // The model keys its copies by id as text, hence the stoll. Unlike a chapter, a copy the
        // model holds must have a row in the store.
        for (const auto& [key, copy] : guild->getGuildCampaigns().items()) {
            auto c = store.prepare(
                "SELECT is_open, monsters FROM guild_copies WHERE guild_id = ? AND copy_id = ?");
            c.bind(1, guildId).bind(2, std::stoll(key));
            ASSERT_TRUE(c.step()) << key;
            EXPECT_EQ(copy.value("is_open", 0LL), c.integer(0)) << key;
            // The stored monsters are compared only between fights, while is_open above is
            // compared at every step.
            if (!fighting) {
                EXPECT_DOUBLE_EQ(copy.value("percent", 0.0), storedPercent(nlohmann::json::parse(c.text(1))))
                    << key;
            }
        }
        // On the guild map a passed copy's avatar is grey exactly when its copy is shut or beaten.
        auto map = std::dynamic_pointer_cast<CampaignMapWindow>(
            driver.context().windowManager().getWindow("campaign_map"));
        // The window may be closed, which gives null, or may show another campaign type, whose
        // nodes do not stand for guild copies.
        if (map && map->campaignType() == CampaignType::GUILD) {
            for (const engine::NodePtr& node : map->passedNodes()) {
                engine::NodePtr avatar = engine::findNodeByName(node, "avatar");
                // An avatar without children has no picture to judge, and front() on an empty list
                // would be undefined.
                if (!avatar || avatar->getChildren().empty()) continue;
                const long long copyId = node->getTag();
                auto c = store.prepare(
                    "SELECT is_open, monsters FROM guild_copies WHERE guild_id = ? AND copy_id = ?");
                c.bind(1, guildId).bind(2, copyId);
                // The order matters: the columns may be read only once step() has found a row. No
                // row, is_open other than 1, or a share of 1 each count as shut, so an open copy
                // with no health left is expected grey.
                const bool shut =
                    !c.step() || c.integer(0) != 1 || storedPercent(nlohmann::json::parse(c.text(1))) >= 1;
                // Greyness is read from the type of the avatar's first child, which is a
                // GrayedSprite when grey.
                EXPECT_EQ(
                    static_cast<bool>(std::dynamic_pointer_cast<GrayedSprite>(avatar->getChildren().front())),
                    shut)
                    << copyId;
                ++avatars;
            }
        }
        // This counts settled steps that fell within a fight, not battles.
        if (fighting) ++fights;
        ++compared;
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "guild_campaign_dev.json", hooks));
    // These bounds fail the test if the hook kept returning early, which would otherwise pass
    // without comparing anything.
    EXPECT_GT(compared, 30);
    EXPECT_GT(fights, 0);
    EXPECT_GT(avatars, 0);
    // Chapter 8 opened for its cost; dev fought chapter 7 once, and his damage stands in its rank.
    auto c = store.prepare("SELECT is_open FROM guild_chapters WHERE guild_id = ? AND chapter_id = 8");
    c.bind(1, guildId);
    ASSERT_TRUE(c.step());
    EXPECT_EQ(c.integer(0), 1);
    auto f = store.prepare(
        "SELECT challenge_times, best_damage FROM guild_chapter_fights WHERE guild_id = ? AND chapter_id = 7 "
        "AND "
        "player_id = ?");
    f.bind(1, guildId).bind(2, dev);
    ASSERT_TRUE(f.step());
    EXPECT_EQ(f.integer(0), 1);
    EXPECT_GT(f.integer(1), 0);
    auto* guild = dynamic_cast<SelfGuild*>(driver.context().models().existing(ModelType::SELF_GUILD));
    ASSERT_TRUE(guild);
    // makePresident gave the guild 45000 points, so the run must have used 40000 net.
    EXPECT_EQ(guild->getGuildHuoyue(), 5000);
}

// Back on the guild map after a battle, the guild stage last entered (not the current one) and the
// one after it are drawn again from the copies as they stand: here the stage entered was beaten
// meanwhile, which opened the next.
TEST(GuildCampaignScript, ABattleBackOnTheGuildMapRedrawsTheStageLastEnteredAndTheNext) {
    constexpr long long ENTERED = 700028, NEXT = 700029;
    test::DevServerHost host;
    const long long dev = test::devPlayer(host);
    ASSERT_GT(dev, 0);
    const long long guildId = makePresident(host, dev);
    // The next copy shut and whole, as before its predecessor falls.
    makeCopyWhole(host.server().store(), guildId, NEXT, true);
    // The ASSERT inside makeCopyWhole ends only that helper; this line stops the test as well.
    ASSERT_FALSE(HasFatalFailure());

    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(driver.waitForWindow("main_bottom_main", 1800));
    ASSERT_TRUE(driver.waitForNetwork(600));
    auto* guild = driver.context().models().load<SelfGuild>(ModelType::SELF_GUILD);
    ASSERT_TRUE(guild);
    // The flag stays false both when the answer is an error and when no answer comes, so it is
    // read only after the network wait.
    bool loaded = false;
    guild->loadGuildMap([&loaded](error err, const nlohmann::json&) { loaded = err == error::OK; });
    ASSERT_TRUE(driver.waitForNetwork(600));
    ASSERT_TRUE(loaded);
    WindowManager& windows = driver.context().windowManager();
    windows.openWindow("campaign_map", {{"campaign_type", wire(CampaignType::GUILD)}, {"guildChapter", 7}});
    ASSERT_TRUE(driver.frames(10));
    auto map = std::dynamic_pointer_cast<CampaignMapWindow>(windows.getWindow("campaign_map"));
    ASSERT_TRUE(map);
    ASSERT_EQ(map->campaignType(), CampaignType::GUILD);
    // Three outcomes: grey, not grey, or nullopt when the copy has no node or no picture. Since
    // nullopt equals neither true nor false, a missing node fails either expectation below.
    auto greyAt = [&map](long long copy) -> std::optional<bool> {
        for (const engine::NodePtr& node : map->passedNodes()) {
            if (node->getTag() != copy) continue;
            engine::NodePtr avatar = engine::findNodeByName(node, "avatar");
            if (!avatar || avatar->getChildren().empty()) return std::nullopt;
            return static_cast<bool>(std::dynamic_pointer_cast<GrayedSprite>(avatar->getChildren().front()));
        }
        return std::nullopt;
    };
    // NEXT has to start grey, or finding it coloured at the end would not show that it was drawn
    // again.
    ASSERT_EQ(greyAt(NEXT), true) << "not open yet";
    // This makes ENTERED the stage last entered, which the map goes by when it is shown again.
    map->enterCampaign(ENTERED);
    ASSERT_TRUE(driver.waitForNetwork(300));
    ASSERT_TRUE(driver.frames(5));
    if (windows.isWindowOpen("guild_campaign_detail"))
        windows.closeWindow("guild_campaign_detail", {}, {.skipAnimation = true});
    // The battle in between beat the copy entered, which opens the next.
    guild->updateChapterList({{"copy_id", ENTERED}, {"percent", 1}}, guild->getGuildCampaignList());
    // Only the client's model was told of the win; no battle ran and the store was not touched.
    // Checking the model first separates a wrong state from a wrong drawing below.
    ASSERT_FALSE(guild->isCopyShut(NEXT));
    // Called directly in place of a real return from battle. The window stays the same one, so the
    // new colours come from redrawing and not from opening the map afresh.
    map->onRestorShow();
    EXPECT_EQ(greyAt(ENTERED), true);
    EXPECT_EQ(greyAt(NEXT), false);
}

// The digits of a label's text ("4,080" is 4080); -1 without any.
long long digitsOf(const std::optional<std::string>& text) {
    std::string digits;
    // Every character but a digit is dropped, a minus sign included, so no label can produce -1
    // and it can only mean that there were no digits.
    for (char c : text.value_or(""))
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

// One fight of the run's copy, as the seeded guild left it (its first wave down, the second
// halved) and whole, from its first wave: the end window shows the damage the answer gives and the
// store keeps in the chapter's rank and the copy's records.
TEST(GuildCampaignScript, TheEndWindowShowsTheDamageTheServerBooks) {
    constexpr long long COPY = 700030;
    // Each pass has its own server, store and client, so the damage and the attempt of the first
    // cannot reach the second.
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "a whole copy" : "the copy as seeded");
        test::DevServerHost host;
        const long long dev = test::devPlayer(host);
        ASSERT_GT(dev, 0);
        const long long guildId = makePresident(host, dev);
        dev::DevStore& store = host.server().store();
        if (whole) {
            makeCopyWhole(store, guildId, COPY);
            ASSERT_FALSE(HasFatalFailure());
        }
        test::ClientDriver::Options options;
        options.serverUrl = host.url();
        options.loginAccount = "dev";
        test::ClientDriver driver(options);
        // All three start at -1, which stays in place if the hook never meets its step.
        long long shown = -1, answered = -1, sent = -1;
        test::ShippedStepHooks hooks;
        hooks.settled = [&](std::size_t, const nlohmann::json& step) {
            // Only the step whose screenshot name contains "guild_copy_end" is read; there the end
            // window and the battle scene are both expected to be up.
            if (step.value("screenshot", "").find("guild_copy_end") == std::string::npos) return;
            shown = digitsOf(driver.labelText("battle_win_damage/damage_num"));
            WorldAdmin* admin = WorldAdmin::running();
            ASSERT_NE(admin, nullptr);
            auto* scene = dynamic_cast<GuildBattleScene*>(admin->scene());
            ASSERT_NE(scene, nullptr);
            // The -1LL default reads the number as long long and keeps a missing field apart from
            // a damage of 0.
            answered = scene->resultAnswer().value("damage", -1LL);
            sent = scene->resultRequest().value("total_damage", -1LL);
        };
        ASSERT_TRUE(test::runShippedSteps(driver, "guild_campaign_dev.json", hooks));
        auto record =
            store.prepare("SELECT damage FROM guild_copy_records WHERE copy_id = ? AND player_id = ?");
        record.bind(1, COPY).bind(2, dev);
        ASSERT_TRUE(record.step());
        auto best = store.prepare(
            "SELECT best_damage FROM guild_chapter_fights WHERE guild_id = ? AND chapter_id = 7 AND "
            "player_id = ?");
        best.bind(1, guildId).bind(2, dev);
        ASSERT_TRUE(best.step());
        // This check carries the others: had the hook not run, all three values would be -1 and
        // would equal each other.
        EXPECT_GT(answered, 0);
        EXPECT_EQ(shown, answered);
        EXPECT_EQ(sent, answered);
        EXPECT_EQ(record.integer(0), answered);
        EXPECT_EQ(best.integer(0), answered);
    }
}

}  // namespace
}  // namespace ozu
