// The player popup and the player card as "dev" meets them: the popup's defaults and its three
// buttons with what they send, the own card's controls against another's, the settings switches
// and the closing card's pop of the card stack.
#include <set>

#include <gtest/gtest.h>

#include "../campaign/logged_in_dev.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/text_format.h"
#include "app/model/message_push.h"
#include "app/model/model_access.h"
#include "app/social/models/person_display.h"
#include "app/social/models/social_system.h"
#include "app/social/windows/person_display_window.h"
#include "app/social/windows/player_info_window.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/ui/asset_loader.h"
#include "engine/layout/layout_loader.h"
#include "support/fake_game_server.h"

namespace ozu {
namespace {

// Experience is a running total, so the level's start is taken off both numbers. For level 3 and
// 450, the start is the total of level 2, 300, and the end is 600: 450 - 300 = 150 gained of 600 -
// 300 = 300. Level 1 starts at the 0 that the lookup gives for level 0, so 40 reads as 40/100.
TEST(PlayerCardRules, TheExperienceReadsAgainstTheLevelsOwnSpan) {
    // Totals by level; level 0 has no row and counts as 0.
    const std::map<long long, double> totals = {{1, 100}, {2, 300}, {3, 600}};
    auto total = [&](long long lev) {
        auto it = totals.find(lev);
        return it == totals.end() ? 0.0 : it->second;
    };
    struct Case {
        long long lev;
        std::optional<long long> exp;
        const char* shown;
    };
    for (const Case& c :
         {Case{1, 0, "0/100"}, Case{1, 40, "40/100"}, Case{2, 100, "0/200"}, Case{3, 450, "150/300"},
          // Without the experience, or with less than the level's start, none is gained.
          Case{3, std::nullopt, "0/300"}, Case{3, 20, "0/300"}})
        EXPECT_EQ(PersonDisplayWindow::expText(c.lev, c.exp, total), c.shown)
            << c.lev << " " << c.exp.value_or(-1);
}

TEST(PlayerCardRules, AHiddenPushKindLeavesItsPlaceAndTheListEndsAtTheFirstMissingId) {
    const std::map<int, int> states = {{1, 1}, {2, 0}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {8, 1}};
    const auto places = PersonDisplayWindow::pushSwitchPlaces(states, [](int id) { return id != 3; });
    std::vector<std::tuple<int, int, int>> got;
    for (const auto& p : places) got.emplace_back(p.id, p.line, p.column);
    // 3 has no switch, 4 keeps its place right of it; 8 comes after a gap and is not listed.
    EXPECT_EQ(
        got, (std::vector<std::tuple<int, int, int>>{{1, 0, 0}, {2, 0, 1}, {4, 1, 1}, {5, 2, 0}, {6, 2, 1}}));
}

// Adds a second player to the logged-in dev and gives the tests short ways to reach the windows,
// the social model, the labels and the server's message counts. The card tests below build on the
// same fixture and change only the url that the client talks to.
class PlayerCardWindowsTest : public test::LoggedInDev {
protected:
    void SetUp() override {
        test::LoggedInDev::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so without this check
        // the lines below would run on a login that never came about.
        if (HasFatalFailure()) return;
        // dev2 made on dev's region, so the popup has someone to show.
        ASSERT_EQ(server.server()
                      .handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev2"}, {"region", playerId / 100000}})
                      .status,
                  200);
        // The lookup takes the same region, playerId / 100000, that the token request named. A
        // different one would ask for another player than the one just made.
        dev2 = server.playerId("dev2", playerId / 100000);
    }
    SocialSystem& social() {
        return *driver->context().models().load<SocialSystem>(ModelType::SOCIAL_SYSTEM);
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    // Opens the popup straight from a record, which stands for what a caller would hand over. The
    // helper is void because googletest's ASSERT macros return without a value. A failed one ends
    // this helper, not the test that called it.
    void openPopup(const nlohmann::json& record) {
        windows().openWindow("player_info", record);
        ASSERT_TRUE(driver->waitForWindow("player_info"));
        ASSERT_TRUE(driver->frames(20));
    }
    // Called between two steps that each show a toast, so that the next toastText() reads the new
    // message and not the one left from before.
    void closeToast() {
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        EXPECT_TRUE(driver->frames(2));
    }
    // The frames come first so that a request started by the tap in those frames is already under
    // way when the wait begins. If the frames fail, the network is not waited for.
    bool settle() { return driver->frames(2) && driver->waitForNetwork(); }
    // The count runs on through a test, so a second tap is judged against the running sum: still 1
    // when nothing more was sent, 2 when it was. The parameter hides the namespace of the same
    // name inside this body.
    int sent(int mid) { return server.server().received(mid); }
    std::string label(const std::string& path) { return driver->labelText(path).value_or("(none)"); }

    long long dev2 = 0;
};

// The first record holds nothing but the id, so the name and level shown are the popup's own
// defaults. The second record gives both and must replace them.
TEST_F(PlayerCardWindowsTest, APopupWithoutNameAndLevelShowsAnEmptyNameAndLevelOne) {
    openPopup({{"player_id", dev2}});
    EXPECT_EQ(label("player_info/player_name"), "");
    EXPECT_EQ(label("player_info/player_level"), "1");
    EXPECT_FALSE(driver->expect(Condition::visible("player_info/force_text")));
    EXPECT_FALSE(driver->expect(Condition::visible("player_info/force_num")));
    // The first popup is closed before the second opens, so the later labels come from the full
    // record alone.
    windows().closeWindow("player_info", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(2));

    openPopup({{"player_id", dev2}, {"player_name", "dev2指揮官"}, {"player_level", 30}});
    EXPECT_EQ(label("player_info/player_name"), "dev2指揮官");
    EXPECT_EQ(label("player_info/player_level"), "30");
    EXPECT_EQ(label("player_info/add_black_text"), tr("ADD_BLACK_LIST"));
    EXPECT_TRUE(driver->screenshot("player_info"));
}

// The request count tells the two paths apart: the first tap sends one message and puts the player
// in the local list, and the second finds the entry there, sends nothing and shows a different
// toast.
TEST_F(PlayerCardWindowsTest, TheBlackListIsCheckedLocallyBeforeItIsAskedAgain) {
    openPopup({{"player_id", dev2}, {"player_name", "dev2指揮官"}, {"player_level", 30}});
    // The starting state matters: with dev2 already in the list, the first tap would take the
    // local path and no request would go out.
    ASSERT_FALSE(social().isInBlackList(dev2));
    ASSERT_TRUE(driver->tap("player_info/add_black_btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::ADD_BLACK_LIST), 1);
    EXPECT_EQ(toastText(), tr("ADD_BLACK_LIST_SUCCESS"));
    EXPECT_TRUE(social().isInBlackList(dev2));
    closeToast();

    ASSERT_TRUE(driver->tap("player_info/add_black_btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::ADD_BLACK_LIST), 1) << "the second tap finds the player in the list";
    EXPECT_EQ(toastText(), tr("ALLREADY_EXSIST_IN_BLACK_LIST"));
    EXPECT_TRUE(windows().isWindowOpen("player_info"));
    // Looks in the server's table as well, since the client's list could change without it.
    // Exactly one row is expected after two taps. The step has to run before the column can be
    // read.
    auto st = store().prepare("SELECT COUNT(*) FROM black_lists WHERE player_id = ? AND blocked_id = ?");
    st.bind(1, playerId).bind(2, dev2);
    st.step();
    EXPECT_EQ(st.integer(0), 1);
}

// Unlike the black list, nothing is checked locally here, so the count rises to 2 and it is the
// server that turns the second request down.
TEST_F(PlayerCardWindowsTest, AFriendRequestIsSentEachTimeAndTheServersCodeNamesTheRefusal) {
    openPopup({{"player_id", dev2}, {"player_name", "dev2指揮官"}, {"player_level", 30}});
    ASSERT_TRUE(driver->tap("player_info/add_friend_btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::REQUEST_FRIEND), 1);
    EXPECT_EQ(toastText(), tr("APPLICATION_SEMD"));
    closeToast();

    // Already asked: sent all the same, and the refusal's text shows.
    ASSERT_TRUE(driver->tap("player_info/add_friend_btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::REQUEST_FRIEND), 2);
    // The refusal's wording is not fixed by the test. It must only be some text, and not the
    // success text.
    const std::string shown = toastText();
    EXPECT_NE(shown, tr("APPLICATION_SEMD"));
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(windows().isWindowOpen("player_info"));
}

// The cards against the development server behind a front that can refuse the push switches.
class PersonDisplayWindowTest : public PlayerCardWindowsTest {
protected:
    // The route is set in the constructor because googletest runs that before SetUp, so the front
    // can already answer when the login begins.
    PersonDisplayWindowTest() {
        front.onPath("/api", [this](const test::FakeGameServer::Request& r) {
            // A refused push change is answered here and never handed to the development server,
            // so its stored rows stay as they were. Everything else under the path goes through,
            // with the server's own body and status.
            if ((r.mid == mid::MESSAGE_PUSH_ADD || r.mid == mid::MESSAGE_PUSH_REMOVE) && refusePush)
                return test::FakeGameServer::json({{"error_code", 20002}, {"error_msg", ""}});
            dev::DevServer::Reply reply = host.server().handle(r.payload);
            return test::FakeGameServer::json(reply.body, reply.status);
        });
    }
    // Sends the client to the front instead of the development server, without which refusePush
    // would have no effect.
    std::string serverUrl() override { return front.url(); }

    // Gives null when no card is open or the window under that name has another type, so callers
    // that use the result assert it first.
    std::shared_ptr<PersonDisplayWindow> card() {
        return std::dynamic_pointer_cast<PersonDisplayWindow>(windows().getWindow("person_display"));
    }
    // Uses EXPECT since ASSERT can't be used in a function that returns a value. A failure
    // therefore doesn't stop the helper, and the returned pointer may be null.
    std::shared_ptr<PersonDisplayWindow> openOwnCard() {
        EXPECT_TRUE(driver->tap("main_top_left/avatar"));
        EXPECT_TRUE(driver->waitForWindow("person_display"));
        EXPECT_TRUE(driver->waitForNetwork());
        EXPECT_TRUE(driver->frames(20));
        return card();
    }
    // Closes by the button as a player does, then waits until the window is really gone, so that a
    // following open meets no card that is still closing.
    void closeCard() {
        ASSERT_TRUE(driver->tap("person_display/close"));
        ASSERT_TRUE(driver->waitFor(!Condition::window("person_display"), 90));
        ASSERT_TRUE(driver->frames(5));
    }
    bool shown(const std::string& path) { return bool(driver->expect(Condition::visible(path))); }
    Settings& settings() { return *driver->context().db().settings(); }
    // A push kind counts as on when the player has a row for it and as off when there is none.
    // Comparing with exactly 1 also makes a doubled row fail.
    bool storedPush(long long kind) {
        auto st =
            store().prepare("SELECT COUNT(*) FROM message_pushes WHERE player_id = ? AND message_type = ?");
        st.bind(1, playerId).bind(2, kind);
        st.step();
        return st.integer(0) == 1;
    }

    test::FakeGameServer front;
    // Set by the test and read inside the front's handler, hence atomic. It can be turned on and
    // off within one test.
    std::atomic<bool> refusePush = false;
};

TEST_F(PersonDisplayWindowTest, TheOwnCardOffersPowerRenameAvatarAndSettings) {
    auto window = openOwnCard();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isOwnCard());
    EXPECT_TRUE(shown("person_display/power_num"));
    // This relies on the visibility check before it: a missing label reads "(none)", which would
    // differ from "0" as well.
    EXPECT_NE(label("person_display/power_num"), "0");
    EXPECT_TRUE(shown("person_display/rename_btn"));
    EXPECT_EQ(label("person_display/player_name"), self->playerName);
    EXPECT_FALSE(shown("person_display/tab_btn_2"));
    // The settings button closes up into the second place.
    ASSERT_TRUE(shown("person_display/tab_btn_3"));
    // A fresh copy of the layout gives the place where the second button was drawn, whatever the
    // open window has since done with its own nodes.
    auto layout = windows().assets().loadNodeFromJson("windows/player/person_display/person_display.csb");
    EXPECT_EQ(window->require("tab_btn_3")->getPosition(),
              engine::findNodeByName(layout, "tab_btn_2")->getPosition());
    EXPECT_TRUE(driver->screenshot("person_display_own"));

    ASSERT_TRUE(driver->tap("person_display/avatar_touch"));
    ASSERT_TRUE(driver->waitForWindow("change_avatar"));
    // With the card record's avatar, as the server has it.
    const nlohmann::json& record = driver->context()
                                       .models()
                                       .load<PersonDisplay>(ModelType::PERSON_DISPLAY)
                                       ->getBasicInfo()["player_info"];
    EXPECT_EQ(windows().getWindow("change_avatar")->openParams()["avatar"], record["avatar_id"]);
    EXPECT_EQ(windows().getWindow("change_avatar")->openParams()["frame"], record["avatar_frame_id"]);
    // The avatar window has to go before the next tap, which is meant for the card beneath it.
    windows().closeWindow("change_avatar", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(5));

    ASSERT_TRUE(driver->tap("person_display/tab_btn_3"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(window->selectedTab(), PersonDisplayWindow::SETTINGS_TAB);
    EXPECT_FALSE(shown("person_display/container_1"));
    EXPECT_TRUE(shown("person_display/set_item"));
    EXPECT_TRUE(shown("person_display/exchange_code_btn"));
    // The kinds of the table with show 0 get no switch.
    EXPECT_TRUE(driver->findNode("person_display/push_switch_10"));
    EXPECT_FALSE(driver->findNode("person_display/push_switch_11"));
    // Each switch says which push it is; the two shop refreshes differ by their time.
    std::set<std::string> names;
    // Inserting into a set reports false in second when the text is already there, so two switches
    // with the same name fail at the later id.
    for (int id = 1; id <= 10; ++id) {
        const std::string name = label("person_display/push_switch_" + std::to_string(id) + "/switch_name");
        EXPECT_TRUE(names.insert(name).second) << id << " " << name;
    }
    EXPECT_NE(label("person_display/push_switch_7/switch_name").find("21:00"), std::string::npos);
    EXPECT_TRUE(driver->screenshot("person_display_settings"));

    // At the function's level the redeem code opens; below it the toast names the level.
    ASSERT_TRUE(driver->tap("person_display/exchange_code_btn"));
    ASSERT_TRUE(driver->waitForWindow("exchange_code"));
    windows().closeWindow("exchange_code", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(5));
}

// Only the client's own map is changed, so the refusal comes from the button's local check. The
// expected toast is built from the translated template with level 25 rather than written out.
TEST_F(PersonDisplayWindowTest, BeforeTheRedeemCodeOpensTheButtonShowsItsLevelToast) {
    // The player as the login left one below the function's level.
    ASSERT_TRUE(self->openFuncMap);
    (*self->openFuncMap)[wire(FunctionID::ID_COUPON_CODE)] = false;
    openOwnCard();
    ASSERT_TRUE(driver->tap("person_display/tab_btn_3"));
    ASSERT_TRUE(driver->frames(5));
    ASSERT_TRUE(driver->tap("person_display/exchange_code_btn"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("exchange_code"));
    EXPECT_EQ(toastText(), formatText(tr("FUNCTION_OPEN_TIP_LEVEL"), 25LL));
}

TEST_F(PersonDisplayWindowTest, TheMusicSwitchIsWrittenAtOnceAndSurvivesARestart) {
    // The switch must start on, because the tap below aims at the face that shows only in that
    // state.
    ASSERT_EQ(settings().getBackgroudMusicOn(), 1);
    openOwnCard();
    ASSERT_TRUE(driver->tap("person_display/tab_btn_3"));
    ASSERT_TRUE(driver->frames(5));
    ASSERT_TRUE(driver->tap("person_display/music_switch/on_face"));
    ASSERT_TRUE(driver->frames(2));
    EXPECT_TRUE(shown("person_display/music_switch/off_face"));
    EXPECT_EQ(settings().getBackgroudMusicOn(), 0);
    EXPECT_EQ(settings().getSoundEffect(), 1) << "the other switch is left as it was";
    // What a restart reads: the record on disk.
    settings().reset();
    EXPECT_EQ(settings().getBackgroudMusicOn(), 0);
    // A second card is opened so that its switch is drawn from the stored value and not left over
    // from the tap.
    closeCard();
    openOwnCard();
    ASSERT_TRUE(driver->tap("person_display/tab_btn_3"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_TRUE(shown("person_display/music_switch/off_face"));
    EXPECT_FALSE(shown("person_display/music_switch/on_face"));
}

// The same tap is made twice, first with the front refusing and then with it agreeing. The face
// shown and the model's state must move together: both stay on after the refusal, and both go off
// once the server has agreed, when the stored row is gone too.
TEST_F(PersonDisplayWindowTest, ARefusedPushSwitchStaysAndAnAgreedOneFollowsTheStore) {
    MessagePush& push = self->getMessagePush();
    ASSERT_EQ(push.getState().at(1), 1);
    ASSERT_TRUE(storedPush(1));
    openOwnCard();
    ASSERT_TRUE(driver->tap("person_display/tab_btn_3"));
    ASSERT_TRUE(driver->frames(5));

    refusePush = true;
    ASSERT_TRUE(driver->tap("person_display/push_switch_1/on_face"));
    ASSERT_TRUE(settle());
    // Proves that the tap did send a request. Without this, a switch that ignored the tap would
    // also pass the two checks that follow.
    EXPECT_EQ(front.requestsFor(mid::MESSAGE_PUSH_REMOVE).size(), 1u);
    EXPECT_TRUE(shown("person_display/push_switch_1/on_face"));
    EXPECT_EQ(push.getState().at(1), 1);

    // Whichever of the two windows the refusal brought up must be out of the way before the switch
    // is tapped again.
    windows().closeWindow("toast", {}, {.skipAnimation = true});
    windows().closeWindow("alert", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(5));
    refusePush = false;
    ASSERT_TRUE(driver->tap("person_display/push_switch_1/on_face"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown("person_display/push_switch_1/off_face"));
    EXPECT_EQ(push.getState().at(1), 0);
    EXPECT_FALSE(storedPush(1));
}

TEST_F(PersonDisplayWindowTest, AnothersCardFromThePopupHasNoPowerRenameOrSettings) {
    openPopup({{"player_id", dev2}, {"player_name", "dev2指揮官"}, {"player_level", 30}});
    auto* cards = modelAccess<PlayerCardAccess>(ModelType::PERSON_DISPLAY);
    ASSERT_TRUE(cards);
    // Each closing pops the card the details counted, so the popup can open cards again and again.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(driver->tap("player_info/detail_btn"));
        ASSERT_TRUE(driver->waitForWindow("person_display"));
        ASSERT_TRUE(driver->waitForNetwork());
        ASSERT_TRUE(driver->frames(20));
        auto window = card();
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->isOwnCard());
        // The popup stays open under the card, which is what allows the next round to tap its
        // details button again.
        EXPECT_TRUE(windows().isWindowOpen("player_info"));
        EXPECT_EQ(label("person_display/player_name"), "dev2指揮官");
        EXPECT_FALSE(shown("person_display/power_num"));
        EXPECT_FALSE(shown("person_display/power_label"));
        EXPECT_FALSE(shown("person_display/rename_btn"));
        EXPECT_FALSE(shown("person_display/tab_btn_3"));
        // The picture and the avatar tap are needed once only. The ten frames give a window the
        // time to appear, so that finding none means the tap was ignored.
        if (k == 0) {
            EXPECT_TRUE(driver->screenshot("person_display_other"));
            ASSERT_TRUE(driver->tap("person_display/avatar_touch"));
            ASSERT_TRUE(driver->frames(10));
            EXPECT_FALSE(windows().isWindowOpen("change_avatar"));
        }
        closeCard();
        EXPECT_TRUE(cards->checkCanTouch());
    }
}

// Each slot holds either a hero card or the empty card, never both and never neither. With three
// heroes, slots 1 to 3 are filled and the later ones empty; seven heroes still give five cards. A
// missing list and an empty list look the same.
TEST_F(PersonDisplayWindowTest, TheDefenceListFillsTheFirstSlotsAndTheRestShowTheEmptyCard) {
    auto window = openOwnCard();
    ASSERT_TRUE(window);
    const nlohmann::json hero = {{"table_id", 10001018}, {"star", 3}, {"color", 2}};
    struct Case {
        nlohmann::json params;
        int cards;
    };
    const Case cases[] = {{nlohmann::json::object(), 0},
                          {{{"arena_defence_info", nlohmann::json::array()}}, 0},
                          {{{"arena_defence_info", {hero, hero, hero}}}, 3},
                          {{{"arena_defence_info", {hero, hero, hero, hero, hero, hero, hero}}}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        windows().closeWindow("person_display", {}, {.skipAnimation = true});
        windows().openWindow("person_display", c.params);
        ASSERT_TRUE(driver->waitForWindow("person_display"));
        ASSERT_TRUE(driver->frames(5));
        // The pointer is fetched again in each round, as the old one would keep the closed card
        // alive and the slots would be read from that.
        window = card();
        for (int slot = 1; slot <= PersonDisplayWindow::SLOTS; ++slot) {
            engine::NodePtr holder = window->require("hero_slot_" + std::to_string(slot));
            EXPECT_EQ(bool(engine::findNodeByName(holder, "hero_card")), slot <= c.cards) << slot;
            EXPECT_EQ(bool(engine::findNodeByName(holder, "empty_card")), slot > c.cards) << slot;
        }
    }
}

TEST_F(PersonDisplayWindowTest, TheAccountSwitchReachesTheLoginWindow) {
    openOwnCard();
    ASSERT_TRUE(driver->tap("person_display/tab_btn_3"));
    ASSERT_TRUE(driver->frames(5));
    ASSERT_TRUE(driver->tap("person_display/change_id_btn"));
    // The scene has to change before the login window can be looked for, and the login window gets
    // the far longer limit of 600 against 90.
    ASSERT_TRUE(driver->waitForScene("LoadingScene", 90));
    EXPECT_TRUE(driver->waitForWindow("login", 600));
}

}  // namespace
}  // namespace ozu
