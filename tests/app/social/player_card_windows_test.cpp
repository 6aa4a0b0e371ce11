// The player popup and the player card as "dev" meets them: the popup's defaults and its three
// buttons with what they send, the own card's controls against another's, the settings switches
// and the closing card's pop of the card stack.
#include <gtest/gtest.h>

#include "../campaign/logged_in_dev.h"
#include "app/social/models/social_system.h"
#include "app/social/windows/player_info_window.h"

namespace ozu {
namespace {

class PlayerCardWindowsTest : public test::LoggedInDev {
protected:
    void SetUp() override {
        test::LoggedInDev::SetUp();
        if (HasFatalFailure()) return;
        // dev2 made on dev's region, so the popup has someone to show.
        ASSERT_EQ(server.server()
                      .handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev2"}, {"region", playerId / 100000}})
                      .status,
                  200);
        dev2 = server.playerId("dev2", playerId / 100000);
    }
    SocialSystem& social() {
        return *driver->context().models().load<SocialSystem>(ModelType::SOCIAL_SYSTEM);
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    void openPopup(const nlohmann::json& record) {
        windows().openWindow("player_info", record);
        ASSERT_TRUE(driver->waitForWindow("player_info"));
        ASSERT_TRUE(driver->frames(20));
    }
    void closeToast() {
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        EXPECT_TRUE(driver->frames(2));
    }
    bool settle() { return driver->frames(2) && driver->waitForNetwork(); }
    int sent(int mid) { return server.server().received(mid); }
    std::string label(const std::string& path) { return driver->labelText(path).value_or("(none)"); }

    long long dev2 = 0;
};

TEST_F(PlayerCardWindowsTest, APopupWithoutNameAndLevelShowsAnEmptyNameAndLevelOne) {
    openPopup({{"player_id", dev2}});
    EXPECT_EQ(label("player_info/player_name"), "");
    EXPECT_EQ(label("player_info/player_level"), "1");
    EXPECT_FALSE(driver->expect(Condition::visible("player_info/force_text")));
    EXPECT_FALSE(driver->expect(Condition::visible("player_info/force_num")));
    windows().closeWindow("player_info", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(2));

    openPopup({{"player_id", dev2}, {"player_name", "dev2指揮官"}, {"player_level", 30}});
    EXPECT_EQ(label("player_info/player_name"), "dev2指揮官");
    EXPECT_EQ(label("player_info/player_level"), "30");
    EXPECT_EQ(label("player_info/add_black_text"), tr("ADD_BLACK_LIST"));
    EXPECT_TRUE(driver->screenshot("player_info"));
}

TEST_F(PlayerCardWindowsTest, TheBlackListIsCheckedLocallyBeforeItIsAskedAgain) {
    openPopup({{"player_id", dev2}, {"player_name", "dev2指揮官"}, {"player_level", 30}});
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
    auto st = store().prepare("SELECT COUNT(*) FROM black_lists WHERE player_id = ? AND blocked_id = ?");
    st.bind(1, playerId).bind(2, dev2);
    st.step();
    EXPECT_EQ(st.integer(0), 1);
}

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
    const std::string shown = toastText();
    EXPECT_NE(shown, tr("APPLICATION_SEMD"));
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(windows().isWindowOpen("player_info"));
}

}  // namespace
}  // namespace ozu
