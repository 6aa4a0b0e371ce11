// A brand-new account plays the whole forced guide the way a player follows it
// (scripts/steps/guide_whole_new.json): from the opening crawl to the free city, tapping only the
// hand's hole where a hand shows. At every checkpoint of the script the client's models, and the
// figures of the city's bars when they show, equal what the store holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/battle/world_admin.h"
#include "app/guide/windows/guide_window.h"
#include "app/model/backpack.h"
#include "app/model/hero.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/new_guide_table.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/screen_box.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

constexpr const char* ACCOUNT = "whole_guide";

long long playerOf(test::DevServerHost& server) {
    return server.playerId(ACCOUNT);
}

std::map<long long, long long> storedItems(test::DevServerHost& server, long long player) {
    std::map<long long, long long> out;
    auto st =
        server.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ? AND num > 0");
    st.bind(1, player);
    while (st.step()) out[st.integer(0)] += st.integer(1);
    return out;
}

// table id -> the fields the screens show of each hero.
std::map<long long, nlohmann::json> storedHeroes(test::DevServerHost& server, long long player) {
    std::map<long long, nlohmann::json> out;
    auto st = server.server().store().prepare("SELECT table_id, record FROM heroes WHERE player_id = ?");
    st.bind(1, player);
    while (st.step()) {
        const nlohmann::json r = nlohmann::json::parse(st.text(1));
        out[st.integer(0)] = {r.value("lev", 0), r.value("exp", 0), r.value("star", 0), r.value("color", 0),
                              r.value("skills", nlohmann::json::array())};
    }
    return out;
}

std::map<long long, nlohmann::json> clientHeroes(SelfPlayer& self) {
    std::map<long long, nlohmann::json> out;
    if (!self.getHeros()) return out;
    for (const HeroPtr& h : *self.getHeros()) {
        if (!h) continue;
        out[h->getTableID()] = {h->getLevel(), h->getExp(), h->getStar(), h->getColor(),
                                h->record().value("skills", nlohmann::json::array())};
    }
    return out;
}

std::map<long long, long long> clientItems(SelfPlayer& self) {
    std::map<long long, long long> out;
    if (!self.getBackpack()) return out;
    for (const BagEntryPtr& e : self.getBackpack()->getItems())
        if (e && e->itemNum > 0) out[e->itemID] += e->itemNum;
    return out;
}

// The figure a bar label shows, digits only ("12,505" gives 12505, "Lv.6" gives 6).
std::optional<long long> shownNumber(test::ClientDriver& driver, const std::string& path) {
    engine::NodePtr node = driver.findNode(path);
    if (!node || !ScreenDriver::isShown(*node)) return std::nullopt;
    const std::optional<std::string> text = driver.labelText(path);
    if (!text) return std::nullopt;
    std::string digits;
    for (char c : *text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.empty()) return std::nullopt;
    return std::stoll(digits);
}

void expectStoreEqualsScreen(test::DevServerHost& server, test::ClientDriver& driver,
                             const std::string& where) {
    SCOPED_TRACE(where);
    auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
    ASSERT_TRUE(self);
    const long long player = playerOf(server);
    auto stored = dev::DevPlayer::load(server.server().store(), player);
    ASSERT_TRUE(stored);
    EXPECT_EQ(self->lev, stored->get("lev"));
    EXPECT_EQ(self->exp, stored->get("exp"));
    EXPECT_EQ(self->mana, stored->get("mana"));
    EXPECT_EQ(self->crystal, stored->get("crystal"));
    EXPECT_EQ(self->energy.value_or(-1), stored->get("energy"));
    EXPECT_EQ(self->storyData().getGuideID(), stored->get("guide_id"));
    EXPECT_EQ(clientHeroes(*self), storedHeroes(server, player));
    EXPECT_EQ(clientItems(*self), storedItems(server, player));
    // What the city's bars show, when they show.
    const std::pair<const char*, const char*> bars[] = {{"main_top_right/mana_text", "mana"},
                                                        {"main_top_right/crystal_text", "crystal"},
                                                        {"main_top_left/level_txt", "lev"}};
    for (const auto& [label, field] : bars) {
        const std::optional<long long> shown = shownNumber(driver, label);
        if (shown) {
            EXPECT_EQ(*shown, stored->get(field)) << label;
        }
    }
}

// True once the screen offers the player something to do under the guide: a hand placed over a
// control, or a story to read.
bool handOrStory(test::ClientDriver& driver) {
    WindowManager& windows = driver.context().windowManager();
    if (windows.isWindowOpen("story")) return true;
    auto guide = std::dynamic_pointer_cast<GuideWindow>(windows.getWindow("guide"));
    if (!guide || !guide->placed()) return false;
    engine::NodePtr hole = driver.findNode("guide/container");
    // A hole parked off the stage only blocks while a story is on its way.
    return hole && ScreenDriver::isShown(*hole) && hole->getPosition().x > 0 && hole->getPosition().y > 0;
}

// The tip's box, when the tip has come to rest beside a placed hand, and the hole's; none when
// either is not on screen.
std::optional<std::pair<engine::Rect, engine::Rect>> restingTipAndHole(test::ClientDriver& driver) {
    auto guide = std::dynamic_pointer_cast<GuideWindow>(driver.context().windowManager().getWindow("guide"));
    if (!guide || !guide->placed() || !guide->tip() || !ScreenDriver::isShown(*guide->tip()))
        return std::nullopt;
    if (guide->tip()->getNumberOfRunningActions() > 0) return std::nullopt;
    engine::NodePtr bg = engine::findNodeByName(guide->tip(), "new_tip_bg");
    engine::NodePtr hole = driver.findNode("guide/container");
    if (!bg || !hole || !ScreenDriver::isShown(*hole)) return std::nullopt;
    return std::make_pair(test::screenBox(*bg), test::screenBox(*hole));
}

TEST(WholeGuideRun, ANewAccountFollowsTheHandFromTheCrawlToTheFreeCity) {
    test::DevServerHost server;
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = ACCOUNT;
    test::ClientDriver driver(options);
    test::ShippedStepHooks hooks;
    std::vector<long long> steps;
    int checkpoints = 0;
    hooks.before = [&](std::size_t n, const nlohmann::json&) {
        // The battles draw from a fixed seed, so every fight goes the same way.
        if (n == 1) driver.context().setSeedSource({[] { return 20260101ULL; }, [] { return 20260101ULL; }});
    };
    hooks.settled = [&](std::size_t n, const nlohmann::json& step) {
        auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
        if (self && (steps.empty() || steps.back() != self->storyData().getGuideID()))
            steps.push_back(self->storyData().getGuideID());
        // The tip never lies over the middle of the hole it explains, where the control's caption
        // sits: the control under the hand stays readable. (A round hole's box has corners no tip hides.)
        if (auto boxes = restingTipAndHole(driver)) {
            const auto& [tip, hole] = *boxes;
            const engine::Rect middle{hole.getMinX() + hole.size.width / 3,
                                      hole.getMinY() + hole.size.height / 3, hole.size.width / 3,
                                      hole.size.height / 3};
            EXPECT_FALSE(tip.intersectsRect(middle))
                << "step " << n << " at guide " << (self ? self->storyData().getGuideID() : 0) << ": tip "
                << tip.getMinX() << "," << tip.getMinY() << " to " << tip.getMaxX() << "," << tip.getMaxY()
                << ", hole " << hole.getMinX() << "," << hole.getMinY() << " to " << hole.getMaxX() << ","
                << hole.getMaxY();
        }
        if (step.value("note", std::string()).rfind("checkpoint:", 0) != 0) return;
        ++checkpoints;
        expectStoreEqualsScreen(server, driver,
                                "step " + std::to_string(n) + ", " + step["note"].get<std::string>());
    };
    EXPECT_TRUE(test::runShippedSteps(driver, "guide_whole_new.json", hooks));
    if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
    EXPECT_GT(checkpoints, 0);
    // Every step of the forced guide was the current one on the way, in order: none was jumped by
    // anything but the guide's own moves.
    const long long last = *driver.context().tables().newGuide->getLastID();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), last);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    auto stored = dev::DevPlayer::load(server.server().store(), playerOf(server));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get("guide_id"), last);
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

// A player who quits at any step of the forced guide and logs in again is put back on a step that
// shows a hand or a story within ten seconds, never left behind the shelter for the watchdog. The
// store is taken as the whole run leaves it at each step, as a player who quit there has it.
TEST(WholeGuideRun, ALoginAtEveryStepOfTheGuideLandsOnAHandOrAStory) {
    test::DevServerHost server;
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = ACCOUNT;
    std::map<long long, std::filesystem::path> saved;
    {
        test::ClientDriver driver(options);
        test::ShippedStepHooks hooks;
        hooks.before = [&](std::size_t n, const nlohmann::json&) {
            if (n == 1)
                driver.context().setSeedSource({[] { return 20260101ULL; }, [] { return 20260101ULL; }});
        };
        hooks.settled = [&](std::size_t, const nlohmann::json&) {
            auto stored = dev::DevPlayer::load(server.server().store(), playerOf(server));
            const long long step = stored ? stored->get("guide_id") : 0;
            if (step == 0 || saved.count(step)) return;
            const std::filesystem::path copy = server.dir() / ("at_" + std::to_string(step) + ".db");
            server.server().store().exec("VACUUM INTO '" + copy.string() + "'");
            saved[step] = copy;
        };
        ASSERT_TRUE(test::runShippedSteps(driver, "guide_whole_new.json", hooks));
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
    }
    const long long last = *test::shippedAppTables().newGuide->getLastID();
    std::vector<long long> unguided;
    for (const auto& [step, copy] : saved) {
        if (step >= last) continue;
        SCOPED_TRACE(step);
        server.restartFrom(copy);
        options.serverUrl = server.url();
        test::ClientDriver driver(options);
        ASSERT_TRUE(driver.start());
        ASSERT_TRUE(driver.waitForWindow("main_bottom_main", 1800));
        bool shown = false;
        for (int frame = 0; frame < 300 && !shown; ++frame) {
            shown = handOrStory(driver);
            if (!shown) {
                ASSERT_TRUE(driver.frames(1));
            }
        }
        if (!shown) unguided.push_back(step);
    }
    // Every step the run saved but the first (the crawl's) was tried.
    EXPECT_EQ(saved.begin()->first, 300101);
    EXPECT_EQ(saved.rbegin()->first, last);
    EXPECT_EQ(unguided, std::vector<long long>{});
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

// A new player who loses a guided battle is led back to it: the hand shows again on the screen the
// defeat returns to, and following it reaches the same stage's team window. Nothing lower is saved.
TEST(WholeGuideRun, ALostGuidedBattleLeadsTheHandBackToItsStage) {
    std::ifstream in(std::filesystem::path(OZU_SOURCE_DIR) / "scripts/steps/guide_whole_new.json");
    const nlohmann::json script = nlohmann::json::parse(in);
    // The steps at which the whole run enters its guided battles, in order.
    std::vector<std::size_t> battleStarts;
    for (std::size_t i = 0; i < script.size(); ++i)
        if (script[i].value("wait", nlohmann::json()) == nlohmann::json{{"scene", "TutorialBattleScene"}})
            battleStarts.push_back(i + 1);
    ASSERT_GE(battleStarts.size(), 4u);
    const struct {
        std::size_t battle;  // the run's n-th guided battle
        long long stage;
    } cases[] = {{1, 100001}, {4, 100004}};
    for (const auto& c : cases) {
        SCOPED_TRACE("guided battle " + std::to_string(c.battle));
        test::DevServerHost server;
        test::ClientDriver::Options options;
        options.serverUrl = server.url();
        options.loginAccount = ACCOUNT;
        test::ClientDriver driver(options);
        test::ShippedStepHooks hooks;
        hooks.before = [&](std::size_t n, const nlohmann::json&) {
            if (n == 1)
                driver.context().setSeedSource({[] { return 20260101ULL; }, [] { return 20260101ULL; }});
        };
        hooks.stopBefore = battleStarts[c.battle - 1] + 1;
        ASSERT_TRUE(test::runShippedSteps(driver, "guide_whole_new.json", hooks));
        WindowManager& windows = driver.context().windowManager();
        for (int frame = 0; frame < 3000 && !windows.isWindowOpen("battle_defeat"); ++frame) {
            if (windows.isWindowOpen("story")) {
                ASSERT_TRUE(driver.tap("story/new_text"));
            } else if (handOrStory(driver)) {
                ASSERT_TRUE(driver.tap("guide/container"));
            }
            if (WorldAdmin* admin = WorldAdmin::running())
                for (int id : admin->world().c.alive_pawn_1) admin->world().c.hp[id] = 1;
            ASSERT_TRUE(driver.frames(1));
        }
        ASSERT_TRUE(windows.isWindowOpen("battle_defeat"));
        const long long saved =
            dev::DevPlayer::load(server.server().store(), playerOf(server))->get("guide_id");
        // Read as long as the player likes: the defeat is no step the watchdog waits out.
        ASSERT_TRUE(driver.frames(400));
        EXPECT_FALSE(windows.isWindowOpen("alert"));
        ASSERT_TRUE(driver.tap("battle_defeat/confirm_btn"));
        ASSERT_TRUE(driver.waitForScene("MainScene", 600));
        // Following the hand, a tap at a time, reaches the lost stage's team window again.
        for (int tap = 0; tap < 4 && !windows.isWindowOpen("select_team"); ++tap) {
            bool shown = false;
            for (int frame = 0; frame < 300 && !shown; ++frame) {
                shown = handOrStory(driver) && !windows.isWindowOpen("story");
                if (!shown) {
                    ASSERT_TRUE(driver.frames(1));
                }
            }
            ASSERT_TRUE(shown) << "no hand after tap " << tap;
            ASSERT_TRUE(driver.waitForNetwork());
            ASSERT_TRUE(driver.frames(20));
            ASSERT_TRUE(driver.tap("guide/container"));
            ASSERT_TRUE(driver.frames(30));
        }
        ASSERT_TRUE(windows.isWindowOpen("select_team"));
        ASSERT_TRUE(windows.isWindowOpen("map_detail"));
        EXPECT_EQ(windows.getWindow("map_detail")->openParams().value("campaign_id", 0LL), c.stage);
        ASSERT_TRUE(driver.waitForNetwork());
        EXPECT_GE(dev::DevPlayer::load(server.server().store(), playerOf(server))->get("guide_id"), saved);
    }
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

// Several brand-new accounts in a row, each with the pulls the server gives it and battles on a
// seed of its own, follow the hand through the whole guide: every guided battle is won at the
// first attempt, whatever the team.
TEST(WholeGuideRun, SeveralNewAccountsInARowWinEveryGuidedBattleAtTheFirstAttempt) {
    test::DevServerHost server;
    const long long last = *test::shippedAppTables().newGuide->getLastID();
    std::set<std::vector<long long>> teams;
    for (unsigned long long n = 1; n <= 3; ++n) {
        const std::string account = "newcomer_" + std::to_string(n);
        SCOPED_TRACE(account);
        test::ClientDriver::Options options;
        options.serverUrl = server.url();
        options.loginAccount = account;
        test::ClientDriver driver(options);
        test::ShippedStepHooks hooks;
        const unsigned long long seed = 7919 * n;
        hooks.before = [&](std::size_t step, const nlohmann::json&) {
            if (step == 1) driver.context().setSeedSource({[seed] { return seed; }, [seed] { return seed; }});
        };
        EXPECT_TRUE(test::runShippedSteps(driver, "guide_whole_new.json", hooks));
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
        const long long player = server.playerId(account);
        EXPECT_EQ(dev::DevPlayer::load(server.server().store(), player)->get("guide_id"), last);
        auto stages = server.server().store().prepare(
            "SELECT campaign_id, star, count FROM stages WHERE player_id = ? AND campaign_id BETWEEN 100001 "
            "AND "
            "100006 ORDER BY campaign_id");
        stages.bind(1, player);
        long long expected = 100001;
        while (stages.step()) {
            EXPECT_EQ(stages.integer(0), expected) << "a guided stage without a fight";
            EXPECT_GT(stages.integer(1), 0) << stages.integer(0);
            EXPECT_EQ(stages.integer(2), 1) << stages.integer(0) << " fought more than once";
            ++expected;
        }
        EXPECT_EQ(expected, 100007);
        std::vector<long long> team;
        for (const auto& [table, fields] : storedHeroes(server, player)) team.push_back(table);
        teams.insert(team);
    }
    EXPECT_GT(teams.size(), 1u) << "the accounts were given the same pulls";
}

}  // namespace
}  // namespace ozu
