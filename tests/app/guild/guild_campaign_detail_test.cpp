// A guild copy's detail as "dev" meets it against the development server beside a second member:
// the chapter's fight limit, the holder's wait, and the fight notices that show the copy again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../campaign/logged_in_dev.h"
#include "app/core/event.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/text_format.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/guild_campaign_detail_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/progress_timer.h"
#include "support/dev_client.h"

namespace ozu {
namespace {

// Chapter 7's third copy: the seeded run has cleared the two before it and left it at its second wave.
constexpr long long COPY = 700030;
constexpr long long CHAPTER = 7;

// Sets up one guild with two members: the logged-in player, who has the full client with windows,
// and a mate, who has only client services on the same server. Tests act through either of them
// and check the result in the store, which both share. The helpers read single columns of the
// copy's row, open the detail window and send messages in the mate's name.
class GuildCampaignDetailTest : public test::LoggedInDev {
protected:
    void SetUp() override {
        test::LoggedInDev::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it has to be
        // asked for here before playerId and the store are used.
        if (HasFatalFailure()) return;
        region = dev::DevPlayer::load(store(), playerId)->get("region");
        // Ordering by id makes the choice of guild the same on each run.
        auto g = store().prepare("SELECT guild_id FROM guilds WHERE region = ? ORDER BY guild_id LIMIT 1");
        g.bind(1, region);
        ASSERT_TRUE(g.step());
        guildId = g.integer(0);
        join(playerId);
        setPlayer("lev", 45);
        setPlayer("normal_chapter_id", 8);
        // The membership, level and chapter were written straight to the store, so the client is
        // reloaded after them, and the guild pointer is taken only after that.
        reload();
        guild = context().models().load<SelfGuild>(ModelType::SELF_GUILD);
        ASSERT_TRUE(guild);
        guild->loadTeam();
        ASSERT_TRUE(driver->waitForNetwork());

        mate = std::make_unique<test::ClientServices>(server.url());
        // The login has to come before join, which loads the mate's player by id. He logs in to
        // the player's region because the guild was picked from there.
        mateId = mate->login("mate", region).value("player_id", 0LL);
        ASSERT_GT(mateId, 0);
        join(mateId);
        // One hero of the mate is enough; his id serves as the whole formation in the fight
        // messages.
        auto h = store().prepare("SELECT partner_id FROM heroes WHERE player_id = ? LIMIT 1");
        h.bind(1, mateId);
        ASSERT_TRUE(h.step());
        mateHero = h.integer(0);
    }
    void TearDown() override {
        // The mate's client talks to the server that the base provides, so it is ended before the
        // base tears down.
        mate.reset();
        test::LoggedInDev::TearDown();
    }
    // A member since a month back, before the seeded run began, with the level and the guild.
    void join(long long id) {
        // REPLACE lets the call also work for a player who already has a member row, where a plain
        // insert could fail on the key.
        auto add = store().prepare(
            "INSERT OR REPLACE INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, "
            "?, 0, ?, ?)");
        add.bind(1, id)
            .bind(2, guildId)
            .bind(3, server.clock().now() - 30 * 86400)
            .bind(4, server.clock().now());
        add.run();
        // Membership is kept in two places, the member row and the player's own guild_id, and both
        // have to name the same guild.
        auto p = dev::DevPlayer::load(store(), id);
        p->set("lev", 45);
        p->set("guild_id", guildId);
        // Only the second member is renamed; the waiting toast is later expected to contain this
        // name.
        if (id != playerId) p->set("player_name", "mate");
        p->save(store());
    }
    long long storedHolder() {
        auto st = store().prepare("SELECT holder FROM guild_copies WHERE guild_id = ? AND copy_id = ?");
        st.bind(1, guildId).bind(2, COPY);
        // A missing row and a row without a holder both read as 0, so 0 means that nobody holds
        // the copy.
        return st.step() ? st.integer(0) : 0;
    }
    nlohmann::json storedMonsters() {
        auto st = store().prepare("SELECT monsters FROM guild_copies WHERE guild_id = ? AND copy_id = ?");
        st.bind(1, guildId).bind(2, COPY);
        // Without a row this is a null value, whose size is 0.
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    // The detail as the map opens it, with the fights the player has had in the chapter.
    std::shared_ptr<GuildCampaignDetailWindow> openDetail(long long fights) {
        // Stays empty on an error, which lets the helper return null instead of opening a window
        // on a refusal. Callers therefore assert the pointer first.
        std::optional<nlohmann::json> answer;
        guild->loadGuildMapDetail({{"copy_id", COPY}}, [&](error err, const nlohmann::json& a) {
            if (err == error::OK) answer = a;
        });
        EXPECT_TRUE(driver->waitForNetwork());
        if (!answer) return nullptr;
        nlohmann::json params = guild->takeCopyDetail(COPY, *answer);
        // The chapter and the fights already had are added by hand, so a test picks the fight
        // count freely without playing any fights.
        params["chapter"] = CHAPTER;
        params["challengeTimes"] = fights;
        windows().openWindow("guild_campaign_detail", params);
        EXPECT_TRUE(driver->waitForWindow("guild_campaign_detail"));
        EXPECT_TRUE(driver->frames(20));
        return std::dynamic_pointer_cast<GuildCampaignDetailWindow>(
            windows().getWindow("guild_campaign_detail"));
    }
    // Goes through the mate's backend directly, past his guild model, and pumps his client until
    // the answer arrives. The error argument is ignored and a refusal's body is returned like any
    // other, so callers look for error_code themselves.
    nlohmann::json mateSends(int mid, nlohmann::json params) {
        std::optional<nlohmann::json> answer;
        mate->backend->request(mid, std::move(params),
                               [&](error, const nlohmann::json& a, const nlohmann::json&) { answer = a; });
        EXPECT_TRUE(mate->pumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(nlohmann::json());
    }
    std::size_t liveRequests() { return context().backend().liveRequests(); }
    // Runs the client one frame at a time until the condition holds, for 600 frames at most by
    // default. A frame that fails ends the wait with false.
    bool until(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i)
            if (!driver->frames(1)) return false;
        // Asked once more after the loop, so a condition that came true on the very last frame
        // still counts.
        return done();
    }

    long long region = 0, guildId = 0, mateId = 0, mateHero = 0;
    // Borrowed from the client's models; the fixture does not delete it.
    SelfGuild* guild = nullptr;
    std::unique_ptr<test::ClientServices> mate;
};

TEST_F(GuildCampaignDetailTest, AnEnemysBarMeasuresItsHitPointsAgainstTheTablesInitialHp) {
    const HeroTable& heroes = *context().tables().hero;
    const long long first = 70719013, second = 70719028, third = 70719025;
    // Half of the table's value has to show as 50, which ties the bar's full length to the table
    // and not to the points the enemy has left.
    const double half = heroes.initHp(first) / 2;
    // The three entries cover a wounded enemy, an untouched one, and one with health 2 and no hp
    // at all, whose bar has to be empty.
    const nlohmann::json wave = {{{"table_id", first}, {"hp", half}, {"health", 1}},
                                 {{"table_id", second}, {"hp", heroes.initHp(second)}, {"health", 1}},
                                 {{"table_id", third}, {"health", 2}}};
    // The window is opened with made-up parameters, without asking the server. The status is a
    // list of waves with a single wave in it, and waveIndex counts from 1.
    windows().openWindow("guild_campaign_detail", {{"campaignID", COPY},
                                                   {"waveIndex", 1},
                                                   {"monster_status", {wave}},
                                                   {"chapter", CHAPTER},
                                                   {"challengeTimes", 0}});
    ASSERT_TRUE(driver->waitForWindow("guild_campaign_detail"));
    ASSERT_TRUE(driver->frames(5));
    std::vector<float> bars;
    // Visits a node before its children and the children in order, so the percentages come out in
    // the order of the enemies. It is a std::function because the lambda calls itself.
    std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& n) {
        if (auto bar = std::dynamic_pointer_cast<engine::ProgressTimer>(n))
            bars.push_back(bar->getPercentage());
        for (const engine::NodePtr& c : n->getChildren()) walk(c);
    };
    // Starting at the enemies' container leaves progress bars elsewhere in the window out of the
    // list.
    walk(engine::findNodeByName(windows().getWindow("guild_campaign_detail"), "enemy_contain"));
    EXPECT_EQ(bars, (std::vector<float>{50, 100, 0}));
}

TEST_F(GuildCampaignDetailTest, TheSecondFightOfAChapterIsTheLast) {
    auto detail = openDetail(2);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tap("guild_campaign_detail/start_btn"));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(toastText(), tr("GUILD_CAMPAIGN_TRY_END"));
    // Requests are allowed to finish before the store is read, so a reservation sent by mistake
    // would show up as a holder.
    ASSERT_TRUE(driver->waitForNetwork());
    EXPECT_EQ(storedHolder(), 0) << "nothing reserved";
    EXPECT_FALSE(windows().isWindowOpen("select_team") || windows().isWindowOpen("select_team_mercenary"));

    // The next detail is looked up by the same window name, so the old one is closed without its
    // animation first.
    windows().closeWindow("guild_campaign_detail", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(5));
    // With one fight had, the second is still allowed; together with the case above this pins the
    // limit at two.
    detail = openDetail(1);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tap("guild_campaign_detail/start_btn"));
    // With the hires loaded, team selection opens in its mercenary form.
    ASSERT_TRUE(driver->waitForWindow("select_team_mercenary"));
    EXPECT_EQ(storedHolder(), playerId);
    // A missing countdown would turn into 0 here and fail, so the copy needs a running one.
    EXPECT_GT(guild->getPrepareTime(COPY).value_or(0), 0);
}

TEST_F(GuildCampaignDetailTest, AMateHoldingTheCopyMakesTheStartWaitAndHisResultShowsItAgain) {
    // The mate reserves first, through his own guild model.
    SelfGuild* mateGuild = mate->models->load<SelfGuild>(ModelType::SELF_GUILD);
    ASSERT_TRUE(mateGuild);
    std::optional<error> prepared;
    // The optional tells an answer that has not come yet from one that brought an error.
    mateGuild->getPrepareCount({{"copy_id", COPY}},
                               [&](error err, const nlohmann::json&) { prepared = err; });
    ASSERT_TRUE(mate->pumpUntil([&] { return prepared.has_value(); }));
    ASSERT_EQ(*prepared, error::OK);
    EXPECT_EQ(storedHolder(), mateId);
    EXPECT_GT(mateGuild->getPrepareTime(COPY).value_or(0), 0);

    auto detail = openDetail(0);
    ASSERT_TRUE(detail);
    // The mate reserved before the detail was loaded, so the holder is already part of the loaded
    // answer.
    EXPECT_EQ(detail->fightPlayerID(), mateId);
    ASSERT_TRUE(driver->tap("guild_campaign_detail/start_btn"));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(toastText(), formatText(tr("GUILD_WAIT_FIGHT"), "mate"));
    EXPECT_FALSE(windows().isWindowOpen("select_team") || windows().isWindowOpen("select_team_mercenary"));
    EXPECT_EQ(storedHolder(), mateId);

    // The player's own notices, and those about another copy, send nothing.
    const std::size_t before = liveRequests();
    // Each notice differs from one that matters in a single field: the first has the right copy
    // but the player's own id, the second the mate's id but copy 700031. Each condition is thus
    // tested alone.
    for (const nlohmann::json& notice : {nlohmann::json{{"copy_id", COPY}, {"player_id", playerId}},
                                         nlohmann::json{{"copy_id", COPY + 1}, {"player_id", mateId}}}) {
        context().dispatcher().dispatchEvent(Event(event::GUILD_FIGHT_NOTICE, notice));
        EXPECT_EQ(liveRequests(), before) << notice.dump();
    }

    // The mate fights and takes 100 points off the second wave's first monster: the server pushes
    // the notice and the open detail shows the store's copy again.
    ASSERT_TRUE(until([&] { return server.server().roomSockets(playerId) > 0; }));
    // Sent only once the player has a room socket, because the notice reaches the open detail as a
    // push.
    const nlohmann::json started =
        mateSends(mid::GUILD_START_FIGHT,
                  {{"copy_id", COPY}, {"chapter_id", CHAPTER}, {"formation", std::to_string(mateHero)}});
    ASSERT_FALSE(started.contains("error_code")) << started.dump();
    nlohmann::json status = nlohmann::json::array();
    const nlohmann::json& waves = started["enemy_status"];
    // Turns the nested waves into one flat list in which each monster carries its wave number
    // counted from 1: a monster of waves[1] gets index 2.
    for (std::size_t w = 0; w < waves.size(); ++w)
        for (std::size_t k = 0; k < waves[w].size(); ++k) {
            const nlohmann::json& m = waves[w][k];
            // A monster with health 2 is reported with 0 points, whatever its hp field says.
            long long hp = m.value("health", 0) == 2 ? 0 : m.value("hp", 0LL);
            if (w == 1 && k == 0) hp -= 100;
            status.push_back({{"hero_id", m["table_id"]}, {"hp", hp}, {"is_reborn", 0}, {"index", w + 1}});
        }
    // The same sum as in the loop, kept for the wait below: a monster with 5000 points is
    // reported, and later expected, with 4900.
    const long long hit = waves[1][0].value("hp", 0LL) - 100;
    const nlohmann::json ended =
        mateSends(mid::GUILD_FIGHT_RESULT, {{"star", 0},
                                            {"copy_id", COPY},
                                            {"chapter_id", CHAPTER},
                                            {"total_damage", 100},
                                            {"current_index", 2},
                                            {"monster_status", status},
                                            {"formation", std::to_string(mateHero)}});
    ASSERT_FALSE(ended.contains("error_code")) << ended.dump();
    // The push and the reload it causes take an unknown number of frames, so the status is read
    // anew on each one. The size checks come first because the list may be short or empty
    // meanwhile.
    ASSERT_TRUE(until([&] {
        const nlohmann::json& shown = detail->monsterStatus();
        return shown.size() > 1 && !shown[1].empty() && shown[1][0].value("hp", 0LL) == hit;
    }));
    ASSERT_TRUE(driver->waitForNetwork());
    const nlohmann::json stored = storedMonsters();
    const nlohmann::json& shown = detail->monsterStatus();
    // The sizes have to agree before the loops index both lists with the same numbers.
    ASSERT_EQ(shown.size(), stored.size());
    for (std::size_t w = 0; w < stored.size(); ++w) {
        ASSERT_EQ(shown[w].size(), stored[w].size()) << w;
        for (std::size_t k = 0; k < stored[w].size(); ++k) {
            EXPECT_EQ(shown[w][k]["table_id"], stored[w][k]["table_id"]) << w << "/" << k;
            // The window's entry may lack hp, and then only the table id is compared. A stored
            // value below zero is expected as 0, so -30 in the store shows as 0.
            if (shown[w][k].contains("hp")) {
                EXPECT_EQ(shown[w][k]["hp"], std::max(0LL, stored[w][k].value("hp", 0LL))) << w << "/" << k;
            }
        }
    }
    // The mate's result ended his hold.
    EXPECT_EQ(detail->fightPlayerID(), 0);
}

}  // namespace
}  // namespace ozu
