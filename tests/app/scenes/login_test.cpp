// The login and main scenes end to end: the client headless against the development server.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/helpers/platform_bridge.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/scenes/account_switch.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/login_window.h"
#include "app/scenes/region_window.h"
#include "app/storage/database.h"
#include "app/tables/message_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/text_field.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/screen_box.h"

namespace ozu::test {
namespace {

// Each test gets its own server in host, and the clients are locals of the test body, so they are
// destroyed before the server they talk to.
class LoginTest : public testing::Test {
protected:
    // With an account name the client logs in by itself; with an empty one it stops at the login
    // window. The checks in these helpers are EXPECT because ASSERT can only be used in functions
    // that return void.
    std::unique_ptr<ClientDriver> client(const std::string& login = {}, int width = 1280, int height = 720) {
        ClientDriver::Options options;
        options.serverUrl = host.url();
        options.loginAccount = login;
        options.width = width;
        options.height = height;
        auto driver = std::make_unique<ClientDriver>(options);
        EXPECT_TRUE(driver->start());
        return driver;
    }
    // Gives null if the window did not open or has another type, so callers must test the result
    // before using it.
    std::shared_ptr<LoginWindow> loginWindow(ClientDriver& c) {
        EXPECT_TRUE(c.waitForWindow("login"));
        return std::dynamic_pointer_cast<LoginWindow>(c.context().windowManager().getWindow("login"));
    }
    // Waits until the login window knows its region.
    std::shared_ptr<LoginWindow> readyLoginWindow(ClientDriver& c) {
        auto window = loginWindow(c);
        // Runs one frame at a time, because the region may arrive with an answer that is handled
        // between frames. After 300 frames it gives up and records a failure; a null window skips
        // the loop.
        for (int i = 0; i < 300 && window && !window->regionKnown(); ++i) EXPECT_TRUE(c.frames(1));
        EXPECT_TRUE(window && window->regionKnown());
        return window;
    }
    // Joins the text of every label below the message node in child order, since a message may be
    // split over several labels. Without an alert the result is empty.
    std::string alertText(ClientDriver& c) {
        WindowPtr alert = c.context().windowManager().getWindow("alert");
        if (!alert) return {};
        auto message = alert->nodeByName("message");
        std::string text;
        // The lambda calls itself, so it needs a named std::function that it can capture by
        // reference.
        std::function<void(const engine::NodePtr&)> walk = [&](const engine::NodePtr& n) {
            if (auto label = std::dynamic_pointer_cast<engine::Label>(n)) text += label->getString();
            for (const auto& child : n->getChildren()) walk(child);
        };
        if (message) walk(message);
        return text;
    }

    DevServerHost host;
};

TEST_F(LoginTest, AReturningPlayerReachesTheCityAndIsRecorded) {
    auto c = client("dev");
    ASSERT_TRUE(c->waitForScene("MainScene"));
    AppContext& context = c->context();
    auto* self = context.models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(self->playerID);
    EXPECT_EQ(context.startup().mainScenePlayer, *self->playerID);
    Meta* meta = context.db().meta();
    // The login must be written to the local record, because the next start fills the login window
    // from it.
    EXPECT_EQ(meta->sid, "dev");
    EXPECT_EQ(meta->playerID, *self->playerID);
    EXPECT_EQ(meta->playerName, self->playerName);
    // Nothing was recorded, so the newest region was taken.
    EXPECT_EQ(meta->regionID, 20);
    for (const char* name : {"main_building_main", "main_top_left", "main_top_right", "main_bottom_main",
                             "main_margin_main", "chat_out_window"})
        EXPECT_TRUE(c->context().windowManager().isWindowOpen(name)) << name;
    // The veteran is past the opening guide.
    EXPECT_FALSE(c->context().windowManager().isWindowOpen("start_guide"));
    EXPECT_TRUE(c->labelText("main_top_left/name_text").value_or("").find("dev") != std::string::npos);
    // The start-up data came with the login: nothing was asked again.
    EXPECT_EQ(host.server().received(mid::LOAD_PLAYER_INFO), 0);
    EXPECT_EQ(host.server().received(mid::LOAD_HEROS), 0);
}

// The login scene asks the platform for its channel once, as it shows its background.
TEST_F(LoginTest, TheBackgroundAsksThePlatformForItsChannel) {
    // Counts the calls; the test holds the shared pointer so that it can read the count after the
    // client has used the bridge.
    struct Platform : PlatformBridge {
        int asked = 0;
        std::optional<long long> getChannel() override {
            ++asked;
            return 7;
        }
    };
    auto platform = std::make_shared<Platform>();
    // Must be set before the client starts, since the question is asked while the login scene
    // builds its background.
    setPlatformBridge(platform);
    auto c = client();
    loginWindow(*c);
    EXPECT_EQ(platform->asked, 1);
    // The bridge is not tied to one client, so it is taken out again; otherwise later tests in
    // this process would still use it.
    setPlatformBridge(nullptr);
}

// The counterpart of the returning player, for whom the same window must stay closed.
TEST_F(LoginTest, ANewPlayerGetsTheOpeningCrawl) {
    auto c = client("newbie");
    ASSERT_TRUE(c->waitForScene("MainScene"));
    ASSERT_TRUE(c->waitForWindow("start_guide"));
}

TEST_F(LoginTest, AnotherAccountClearsTheEarlierPlayersGameData) {
    auto c = client("dev");
    ASSERT_TRUE(c->waitForScene("MainScene"));
    Database& db = c->context().db();
    // Copied now, because the second login overwrites the record it comes from.
    long long first = db.meta()->playerID;
    db.storyGuideData()->guideID = 300120;
    // Written to storage, so that the later check covers saved data and not just the object in
    // memory.
    db.storyGuideData()->persist();

    switchAccount();
    ASSERT_TRUE(c->waitForScene("LoadingScene"));
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    // The login window shows the account and region recorded last.
    EXPECT_EQ(window->account(), "dev");
    window->setAccount("kim");
    window->pressStart();
    ASSERT_TRUE(c->waitForScene("MainScene"));
    Meta* meta = c->context().db().meta();
    EXPECT_EQ(meta->sid, "kim");
    EXPECT_NE(meta->playerID, first);
    // Reads the row again from storage, so a 0 here means that the saved progress is gone too.
    c->context().db().storyGuideData()->load_();
    EXPECT_EQ(c->context().db().storyGuideData()->guideID, 0);
}

TEST_F(LoginTest, TheSamePlayerAgainLeavesTheRecordAsItWas) {
    auto c = client("dev");
    ASSERT_TRUE(c->waitForScene("MainScene"));
    Database& db = c->context().db();
    // A marker that no real login would write: it survives only if the record is left alone when
    // the player is the same.
    db.meta()->regionName = "kept";
    db.meta()->persist();
    db.storyGuideData()->guideID = 300120;
    db.storyGuideData()->persist();
    switchAccount();
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    // No account is typed, so the login uses the one the window took from the record.
    window->pressStart();
    ASSERT_TRUE(c->waitForScene("MainScene"));
    EXPECT_EQ(c->context().db().meta()->regionName, "kept");
    c->context().db().storyGuideData()->load_();
    EXPECT_EQ(c->context().db().storyGuideData()->guideID, 300120);
}

TEST_F(LoginTest, ARefusedLoginShowsTheExitAlert) {
    auto c = client("not an id");
    ASSERT_TRUE(c->waitForWindow("alert"));
    // The player sees the message table's own text for code 20004, so the expected string is read
    // from the same table.
    EXPECT_EQ(alertText(*c), shippedAppTables().message->getContent(20004));
    EXPECT_TRUE(c->expect(Condition::scene("LoadingScene")));
    EXPECT_TRUE(c->context().startup().loginFailure.has_value());
    // Its one button ends the program (no restart into the same refusal).
    auto alert = std::dynamic_pointer_cast<AlertWindow>(c->context().windowManager().getWindow("alert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertType(), AlertType::CONFIRM);
    c->tap("alert/yes");
    // The director is shared by the whole process and only notes the request, so the test can read
    // which of the two was asked for.
    engine::Director& director = engine::Director::getInstance();
    EXPECT_TRUE(director.isEndRequested());
    EXPECT_FALSE(director.isRestartRequested());
}

TEST_F(LoginTest, ALoginRefusedWithAnErrorCodeStaysOnTheLoginScene) {
    auto c = client();
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    // A region the server does not offer: it answers 200 with an error code.
    Meta* meta = c->context().db().meta();
    // The region is changed in the record and not in the window, so it takes effect only when a
    // new window reads it.
    meta->regionID = 999;
    meta->regionName = "gone";
    meta->persist();
    auto scene = std::dynamic_pointer_cast<LoadingScene>(engine::Director::getInstance().getRunningScene());
    ASSERT_TRUE(scene);
    // The account button gives a fresh plain login window, which reads the record again.
    scene->showLoginSdkWindow(true);
    // The earlier pointer belongs to the window that was replaced, so the new one has to be
    // fetched.
    window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    // A recorded region counts as known even though the server does not list it, which is what
    // lets the login be tried.
    EXPECT_EQ(window->currentRegion().value("region_id", 0), 999);
    window->setAccount("kim");
    window->pressStart();
    ASSERT_TRUE(c->waitForWindow("alert"));
    EXPECT_EQ(alertText(*c), c->context().translate("LOGIN_FAIL", false));
    // Gives a wrongly continued login time to change the scene before the scene is checked.
    EXPECT_TRUE(c->frames(30));
    EXPECT_TRUE(c->expect(Condition::scene("LoadingScene")));
    EXPECT_FALSE(c->context().startup().mainScenePlayer);
}

TEST_F(LoginTest, ASecondStartWhileTheLoginRunsSendsNothing) {
    auto c = client();
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    window->setAccount("dev");
    window->pressStart();
    // No frame runs between the two presses, so the first login cannot have been answered yet when
    // the second one comes.
    window->pressStart();
    ASSERT_TRUE(c->waitForScene("MainScene"));
    EXPECT_EQ(host.server().received(mid::RETRIEVE_TOKEN), 1);
}

TEST_F(LoginTest, TheAccountIsTakenAsTypedAndKeptOutOfTheLog) {
    auto c = client();
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    // The input field has no name of its own here; it is found as the last child of its
    // background, so adding a child after it would break this lookup.
    auto field =
        std::dynamic_pointer_cast<engine::TextField>(c->findNode("login/sid_field_bg")->getChildren().back());
    ASSERT_TRUE(field);
    // Types through the input method, as a player would, instead of calling setAccount. The mixed
    // case and the dot would show any change of case or dropped character.
    field->attachWithIME();
    field->insertText("kIm.42");
    field->detachWithIME();
    EXPECT_EQ(window->account(), "kIm.42");
    window->pressStart();
    ASSERT_TRUE(c->waitForScene("MainScene"));
    // Done after the login, when the account is in use; the handler returns the text it reports,
    // and the name must not appear in it.
    std::string text = c->context().errorHandler().handle("no hero for kIm.42");
    EXPECT_EQ(text.find("kIm.42"), std::string::npos) << text;
}

TEST_F(LoginTest, StartWithoutAnAccountSendsNothing) {
    auto c = client();
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    window->setAccount("");
    window->pressStart();
    // Lets any request go out before the count is read, so that 0 is not merely the result of
    // looking too early.
    EXPECT_TRUE(c->frames(10));
    EXPECT_EQ(host.server().received(mid::RETRIEVE_TOKEN), 0);
}

TEST_F(LoginTest, TheServerStateTagSitsInsideTheServerBar) {
    auto c = client();
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    // A remembered region is known at once; its tag comes with the region list's answer.
    auto tagShown = [&] {
        return window->require("ser_txt_1")->isVisible() || window->require("ser_txt_2")->isVisible();
    };
    // Without this wait the checks could run before either tag is visible and would find nothing
    // to measure.
    for (int i = 0; i < 300 && !tagShown(); ++i) ASSERT_TRUE(c->frames(1));
    const engine::Rect bar = screenBox(*window->require("region_button"));
    int shown = 0;
    for (const char* name : {"ser_txt_1", "ser_txt_2", "server_img_1", "server_img_2"}) {
        engine::NodePtr node = window->require(name);
        if (!node->isVisible()) continue;
        ++shown;
        const engine::Rect box = screenBox(*node);
        EXPECT_GE(box.getMinY(), bar.getMinY()) << name;
        EXPECT_LE(box.getMaxY(), bar.getMaxY()) << name;
    }
    // One text and one dot must be visible; a tag shown in both states, or in neither, would give
    // 4 or 0.
    EXPECT_EQ(shown, 2);
    // The tag stands under its dot, not over it.
    const bool busy = window->require("ser_txt_2")->isVisible();
    // Screen y grows upwards, so the top of the text must not lie above the bottom of the dot; one
    // unit is allowed for rounding. The state decides which pair is compared.
    EXPECT_LE(screenBox(*window->require(busy ? "ser_txt_2" : "ser_txt_1")).getMaxY(),
              screenBox(*window->require(busy ? "server_img_2" : "server_img_1")).getMinY() + 1);
}

TEST_F(LoginTest, TheRegionListTellsATapFromAScroll) {
    // Regions 1 to 20: the column holds the characters, the new server and two pages.
    auto c = client();
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    window->setAccount("dev");
    window->pressRegion();
    ASSERT_TRUE(c->waitForWindow("region"));
    auto region = std::dynamic_pointer_cast<RegionWindow>(c->context().windowManager().getWindow("region"));
    ASSERT_TRUE(region);
    // The four entries are the characters, the new server, regions 11 to 20 and regions 1 to 10,
    // so index 3 is the oldest page.
    ASSERT_EQ(region->entries().size(), 4u);
    // A vertical drag on the page entry is a scroll: nothing is chosen.
    engine::NodePtr page = region->entryNodes()[3];
    engine::Vec2 at = page->convertToWorldSpace({100, 30});
    // The drag starts on the very point that is tapped next, so the movement alone makes the
    // difference between scrolling and choosing.
    ASSERT_TRUE(c->drag(Target::at(at), {0, -30}));
    EXPECT_EQ(region->selectedEntry(), 0u);
    ASSERT_TRUE(c->tap(Target::at(at)));
    ASSERT_EQ(region->selectedEntry(), 3u);
    EXPECT_EQ(region->gridRegions(), (std::vector<long long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Choosing a region closes the list and changes the login window's current region; the last
    // login stays at 20, because no login has taken place.
    region->chooseRegion(7);
    EXPECT_FALSE(c->context().windowManager().isWindowOpen("region"));
    EXPECT_EQ(window->currentRegion().value("region_id", 0), 7);
    // The last-login line of the next region window does not move.
    EXPECT_EQ(window->lastLogin().value("region_id", 0), 20);
}

// Pages are cut by position in the sorted list and not by number range: 3, 7, 8 and 12 share one
// page although 12 is above 10. With eleven regions the unsorted input still gives {11} first and
// then 1 to 10.
TEST(RegionColumnTest, PagesOfTenFromTheLastPageDown) {
    struct Case {
        std::vector<long long> ids;
        std::vector<std::vector<long long>> pages;
    } cases[] = {
        {{3, 7, 8, 12}, {{3, 7, 8, 12}}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}},
        {{11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {{11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // Region 12 is passed as the new server and gets its own entry even when it is not among
        // the ids, as in the last three cases. With no ids at all, the two fixed entries remain.
        std::vector<RegionWindow::Entry> entries = RegionWindow::columnEntries(c.ids, 12);
        ASSERT_EQ(entries.size(), c.pages.size() + 2);
        EXPECT_EQ(entries[0].kind, RegionWindow::Entry::Kind::CHARACTERS);
        EXPECT_EQ(entries[1].regionIds, (std::vector<long long>{12}));
        for (std::size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(entries[i + 2].regionIds, c.pages[i]);
    }
}

// Screenshots of the city, the login window (with the account recorded) and the region window (with
// its character) at 16:9 and 4:3.
class LoginScreens : public LoginTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LoginScreens, CityLoginAndRegion) {
    auto [width, height] = GetParam();
    // The shape becomes part of each file name, so the two runs do not overwrite each other's
    // pictures.
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    auto c = client("dev", width, height);
    ASSERT_TRUE(c->waitForScene("MainScene"));
    // Lets the windows finish opening, so that the picture does not catch them halfway.
    ASSERT_TRUE(c->frames(30));
    std::filesystem::path shot;
    // The pictures are for people to look at: the test checks that each one can be taken, not what
    // it shows.
    ASSERT_TRUE(c->screenshot("main_scene_" + size, &shot));
    EXPECT_TRUE(std::filesystem::exists(shot));

    // The login comes first on purpose: it leaves an account and a character on record, which the
    // next two pictures are meant to show.
    switchAccount();
    auto window = readyLoginWindow(*c);
    ASSERT_TRUE(window);
    ASSERT_TRUE(c->frames(10));
    ASSERT_TRUE(c->screenshot("login_" + size));
    window->pressRegion();
    ASSERT_TRUE(c->waitForWindow("region"));
    ASSERT_TRUE(c->frames(15));
    ASSERT_TRUE(c->screenshot("region_" + size));
}

// The headless screen is in design points: a 4:3 screen shows the full stage width, 960 high.
INSTANTIATE_TEST_SUITE_P(Shapes, LoginScreens, testing::Values(std::pair{1280, 720}, std::pair{1280, 960}));

}  // namespace
}  // namespace ozu::test
