// The friends window and the chat window's private channel as "dev" meets them: the friend order,
// the add-friend, gift and agree rules with what they send, the kept offset after a deletion, the
// diagnostic line, the conversation's newest 20 and its time tags, the member order, and a refused
// private send that gives the text back.
#include <gtest/gtest.h>

#include "../campaign/logged_in_dev.h"
#include "app/chat/models/chat_cell.h"
#include "app/chat/models/message_manager.h"
#include "app/chat/windows/chat_window.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/social/models/social_system.h"
#include "app/social/windows/social_system_window.h"

namespace ozu {
namespace {

// The online flag is JSON so that a test can give it as the number 1 or the text "1", which the
// sort must treat alike.
nlohmann::json row(long long id, nlohmann::json online, long long lev, long long last) {
    return {{"player_id", id},     {"player_name", "p" + std::to_string(id)},
            {"is_online", online}, {"lev", lev},
            {"last_time", last},   {"avatar_id", 0},
            {"avatar_frame_id", 0}};
}

std::vector<long long> order(const nlohmann::json& list) {
    std::vector<long long> out;
    for (const nlohmann::json& r : list) out.push_back(r.value("player_id", 0LL));
    return out;
}

TEST(SocialRules, FriendsAndMembersAreOrderedByStateLevelUnreadAndLastSeen) {
    // Ids 4, 5 and 1 are offline with levels 60, 70 and 50 but were last seen at 300, 200 and 100.
    // By level 5 would come before 4, so the expected order shows that level counts only among the
    // online rows.
    nlohmann::json friends = {row(1, 0, 50, 100), row(2, 1, 10, 0), row(3, "1", 40, 0), row(4, 0, 60, 300),
                              row(5, "0", 70, 200)};
    SocialSystemWindow::sortFriends(friends);
    // Online (the number or the text 1) by level, then offline by last seen, latest first.
    EXPECT_EQ(order(friends), (std::vector<long long>{3, 2, 4, 5, 1}));
    // After online row 3 the unread counts decide: 2 has three, while 4 and 5 have one each and
    // are split by last seen, 900 before 50. Row 1 was seen later than 5, yet comes last because
    // it has nothing unread.
    nlohmann::json members = {row(1, 0, 1, 500), row(2, 0, 1, 100), row(3, 1, 1, 0), row(4, 0, 1, 900),
                              row(5, 0, 1, 50)};
    const std::map<long long, long long> unread = {{2, 3}, {5, 1}, {4, 1}};
    ChatWindow::sortFriendListByState(members, [&](long long id) {
        auto it = unread.find(id);
        return it == unread.end() ? 0 : it->second;
    });
    EXPECT_EQ(order(members), (std::vector<long long>{3, 2, 4, 5, 1}));
}

TEST(SocialRules, TheOffsetComesBackToTheRemainingRowsOnlyWhenItLiesBeyondThem) {
    struct Case {
        float offset;
        std::size_t remaining;
        float visible;
        float kept;
    };
    // With five rows left, an offset too far down comes back as 585, whether 400 or 600 is
    // visible. At 600 visible, 602 is kept and 603 falls back, so the limit is not 585 itself: an
    // offset somewhat past it stays.
    for (const Case& c : {Case{0, 3, 400, 0}, Case{300, 5, 400, 300}, Case{700, 5, 400, 585},
                          Case{500, 5, 600, 500}, Case{603, 5, 600, 585}, Case{602, 5, 600, 602}})
        EXPECT_EQ(SocialSystemWindow::offsetAfterDelete(c.offset, c.remaining, c.visible), c.kept)
            << c.offset << " " << c.remaining << " " << c.visible;
}

TEST(SocialRules, ARowWithoutLastSeenGetsADiagnosticLine) {
    const nlohmann::json sound = row(7, 0, 3, 10);
    EXPECT_EQ(SocialSystemWindow::diagnosticLine(1, 2, &sound), "");
    // This row lacks last_time, which is what triggers the text. Its boolean flag shows that such
    // a field stays out of the listing, while the number lev gets a line.
    const nlohmann::json partial = {{"player_id", 7}, {"player_name", "阿福"}, {"lev", 3}, {"flag", true}};
    const std::string line = SocialSystemWindow::diagnosticLine(1, 2, &partial);
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(line.rfind("============friendInfos===============type:1,index:2,name:阿福,player_id:7,\n", 0),
              0u)
        << line;
    EXPECT_NE(line.find("lev : 3\n"), std::string::npos);
    EXPECT_EQ(line.find("flag"), std::string::npos);
    // A null row is allowed: the header then ends after the index, without name, id or line break.
    EXPECT_EQ(SocialSystemWindow::diagnosticLine(4, 1, nullptr),
              "============friendInfos===============type:4,index:1,");
}

class SocialWindowsTest : public test::LoggedInDev {
protected:
    // Tests set the model's fields through one call and read them back through another, so they
    // rely on load returning the same object.
    SocialSystem& social() {
        return *driver->context().models().load<SocialSystem>(ModelType::SOCIAL_SYSTEM);
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    // The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value. Callers assert on the pointer instead, which is null when the window is
    // missing or of another class.
    std::shared_ptr<SocialSystemWindow> openFriends() {
        EXPECT_TRUE(driver->tap("main_bottom_main/social_btn"));
        EXPECT_TRUE(driver->waitForWindow("social_system"));
        EXPECT_TRUE(driver->waitForNetwork());
        EXPECT_TRUE(driver->frames(5));
        return std::dynamic_pointer_cast<SocialSystemWindow>(windows().getWindow("social_system"));
    }
    // Clears the toast between cases; otherwise a case that expects none would read the one before
    // it.
    void closeToast() {
        windows().closeWindow("toast", {}, {.skipAnimation = true});
        EXPECT_TRUE(driver->frames(2));
    }
    int sent(int mid) { return server.server().received(mid); }
    // The frames come first so that a request started by the action is under way before the wait
    // begins.
    bool settle() { return driver->frames(2) && driver->waitForNetwork(); }
};

TEST_F(SocialWindowsTest, TheAddGiftAndAgreeRulesSendOnlyWhatTheyMay) {
    // dev2 made on dev's region, so the requests have someone to reach.
    ASSERT_EQ(server.server()
                  .handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev2"}, {"region", playerId / 100000}})
                  .status,
              200);
    // Integer division drops the last five digits of an id and leaves its region: 2025002 would
    // give 20. The lookup must use the region of the token request above.
    const long long dev2 = server.playerId("dev2", playerId / 100000);
    auto window = openFriends();
    ASSERT_TRUE(window);
    struct Case {
        const char* what;
        std::function<void()> act;
        int mid;
        int sends;
        std::string toast;
    };
    // A reference into the window, so assigning to it later replaces the rows that requestOne and
    // requestAll work on.
    nlohmann::json& add = window->list(SocialSystemWindow::AddFriend);
    add = nlohmann::json::array({row(playerId, 1, 30, 0), row(dev2, 0, 30, 0)});
    // The cases form one sequence: the lambdas capture by reference, and each case starts from the
    // counts and lists left by those before it. Moving one changes what the later ones test.
    const Case cases[] = {
        {"own id", [&] { window->requestOne(0); }, mid::REQUEST_FRIEND, 0, tr("UNABLE_APPLY")},
        {"empty search", [&] { window->search(); }, mid::SEARCH_PLAYER, 0, tr("NO_INPUT_MSG")},
        {"ignore none", [&] { window->ignoreAll(); }, mid::IGNORE_FRIEND_REQUEST, 0, ""},
        {"clear none", [&] { window->clearBlack(); }, mid::CLEAR_BLACK_LIST, 0, ""},
        {"gift at the limit",
         [&] {
             social().sendGiftCount = 20;
             window->sendGift(dev2);
         },
         mid::SEND_SOCIAL_GIFT, 0, tr("REACH_SEND_GIFT_LIMIT_TEXT")},
        // One short of the limit the gift goes, and the server's refusal (no friend) changes nothing.
        {"gift below the limit",
         [&] {
             social().sendGiftCount = 19;
             social().friendlist = nlohmann::json::array({row(dev2, 0, 30, 0)});
             window->sendGift(dev2);
         },
         mid::SEND_SOCIAL_GIFT, 1, tr("105b33007")},
        {"agree at the limit",
         [&] {
             social().friendlist = nlohmann::json::array();
             for (long long k = 0; k < 50; ++k) social().friendlist.push_back(row(9000 + k, 0, 1, 1));
             window->agreeAll();
         },
         mid::ACCEPT_FRIEND_REQUEST, 0, tr("FRIEND_NUM_LIMIT_TIPS")},
        {"agree all below the limit, none asked",
         [&] {
             // Takes the list from 50 friends to 49, just below the limit. Agree all then sends
             // its request even though nobody has asked, unlike ignore all and clear, which stay
             // silent.
             social().friendlist.erase(social().friendlist.begin());
             window->agreeAll();
         },
         mid::ACCEPT_FRIEND_REQUEST, 1, ""},
        {"request all",
         [&] {
             // Both rows name dev2 and the first is already marked. The unmarked second row still
             // causes a request; once both are marked, the repeat in the next case sends nothing.
             add = nlohmann::json::array({row(dev2, 0, 30, 0), row(dev2, 0, 30, 0)});
             add[0]["added"] = true;
             window->requestAll();
         },
         mid::REQUEST_FRIEND, 1, ""},
        {"request all again, every row asked", [&] { window->requestAll(); }, mid::REQUEST_FRIEND, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This case runs right after "own id", so here it can be seen that the refused request
        // left the row unmarked, before a later case replaces the list.
        if (std::string(c.what) == "empty search") EXPECT_FALSE(add[0].value("added", false));
        const int before = sent(c.mid);
        c.act();
        ASSERT_TRUE(settle());
        EXPECT_EQ(sent(c.mid) - before, c.sends);
        EXPECT_EQ(toastText(), c.toast);
        closeToast();
    }
    // The refused gift was tried at 19 and no later case sets the count, so a refusal uses up no
    // gift.
    EXPECT_EQ(social().sendGiftCount.value_or(0), 19);
    EXPECT_FALSE(social().friendlist.empty());
    // Request all marked every row, the one already marked too; the server kept the one ask.
    EXPECT_EQ(add[0].value("added", false), true);
    EXPECT_EQ(add[1].value("added", false), true);
    auto st = store().prepare("SELECT COUNT(*) FROM friend_requests WHERE from_id = ? AND to_id = ?");
    st.bind(1, playerId).bind(2, dev2);
    st.step();
    EXPECT_EQ(st.integer(0), 1);
}

TEST_F(SocialWindowsTest, AConversationShowsItsNewest20WithTagsPast30SecondsOfTheLastTag) {
    const long long F = 2025002, G = 2025003;
    SocialSystem& s = social();
    s.friendlist = nlohmann::json::array({row(F, 1, 30, 0), row(G, 0, 30, 5)});
    for (long long k = 0; k < 25; ++k) s.storeOwnMessage(F, "第" + std::to_string(k) + "行", 10000 + 100 * k);
    // Tag clock: 1000 tags; 1030 is 30 after the tag, none; 1050 none; 1031 would be 31 after it.
    const long long times[] = {1000, 1030, 1031, 1050, 1062};
    // The rows go straight into the database before the window opens. Only 1031 is odd, so t % 2
    // makes it the one own message among four received ones.
    for (long long t : times) {
        auto* db = &driver->context().db();
        db->friendMessages()->addFriendMessage({{"id", "x" + std::to_string(t)},
                                                {"playerID", playerId},
                                                {"friendID", G},
                                                {"time", t},
                                                {"message", std::to_string(t)},
                                                {"msgType", 1},
                                                {"isOwnSend", t % 2}});
    }
    windows().openWindow("chat_window");
    ASSERT_TRUE(driver->waitForWindow("chat_window"));
    ASSERT_TRUE(driver->waitForNetwork());
    auto chat = std::dynamic_pointer_cast<ChatWindow>(windows().getWindow("chat_window"));
    ASSERT_TRUE(chat);
    chat->chatToFriendByID(F);
    ASSERT_TRUE(driver->frames(3));
    ASSERT_EQ(chat->conversation().size(), 20u);
    EXPECT_EQ(chat->conversation()[0]["message"], "第5行");
    EXPECT_EQ(chat->conversation()[19]["message"], "第24行");
    EXPECT_EQ(chat->friendCells().size(), 20u);
    EXPECT_TRUE(chat->friendCells()[0]->isSelf);

    chat->chatToFriendByID(G);
    ASSERT_TRUE(driver->frames(3));
    std::vector<bool> tags, own;
    for (const auto& cell : chat->friendCells()) {
        tags.push_back(cell->hasTime);
        own.push_back(cell->isSelf);
    }
    // The distance runs from the last tag, not from the previous message: 1031 is only 1 after
    // 1030 and 1062 only 12 after 1050, yet both carry a tag, being 31 after 1000 and 1031. 1050
    // is 19 after the tag at 1031 and gets none.
    EXPECT_EQ(tags, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(own, (std::vector<bool>{false, false, true, false, false}));
    // A tagged cell is 70 higher than the same text without one.
    EXPECT_FLOAT_EQ(chat->friendCells()[0]->itemHeight - chat->friendCells()[1]->itemHeight,
                    ChatWindow::TIME_TAG_HEIGHT);
    // Online first; the panel counts the online ones.
    EXPECT_EQ(order(chat->members(MessageManager::PERSONAL_CHANNEL)), (std::vector<long long>{F, G}));
    EXPECT_EQ(driver->labelText("chat_window/friend_num").value_or(""), "1/2");
    EXPECT_EQ(s.unreadCount(G), 0);
}

TEST_F(SocialWindowsTest, ARefusedPrivateSendStoresNothingAndGivesTheTextBack) {
    // Not a friend on the server: the send is refused.
    const long long F = 2025002;
    // The friend stands in the client's list alone, so the conversation opens and the message goes
    // out; the refusal comes with the server's reply.
    social().friendlist = nlohmann::json::array({row(F, 0, 30, 5)});
    windows().openWindow("chat_window");
    ASSERT_TRUE(driver->waitForWindow("chat_window"));
    ASSERT_TRUE(driver->waitForNetwork());
    auto chat = std::dynamic_pointer_cast<ChatWindow>(windows().getWindow("chat_window"));
    ASSERT_TRUE(chat);
    chat->chatToFriendByID(F);
    ASSERT_TRUE(driver->frames(3));
    const int before = sent(mid::CHAT_TO_FRIEND);
    ASSERT_TRUE(driver->type("chat_window/chat_input", "在嗎"));
    ASSERT_TRUE(driver->tap("chat_window/send_btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::CHAT_TO_FRIEND) - before, 1);
    // The count above shows that the message did leave, so these checks cover the refusal: the
    // text is back, and neither the model nor the cells hold the message.
    EXPECT_EQ(chat->currentSendText()->getString(), "在嗎");
    EXPECT_TRUE(social().getConversation(F).empty());
    EXPECT_TRUE(chat->friendCells().empty());
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

TEST_F(SocialWindowsTest, AChallengeThatArrivesOverTheDefeatWindowIsDeclinedAtOnce) {
    ASSERT_EQ(server.server()
                  .handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev2"}, {"region", playerId / 100000}})
                  .status,
              200);
    const long long dev2 = server.playerId("dev2", playerId / 100000);
    windows().openWindow("battle_lose");
    ASSERT_TRUE(driver->waitForWindow("battle_lose"));
    const int before = sent(mid::REJECT_FRIEND_FIGHT);
    // The notice is dispatched inside the client instead of sent by the server. Its player_id
    // names dev2, created above so that the server knows the challenger.
    driver->context().dispatcher().dispatchEvent(Event(
        event::PLAYER_NOTICE, {{"notice_type", 4}, {"params", {{"player_info", {{"player_id", dev2}}}}}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(mid::REJECT_FRIEND_FIGHT) - before, 1);
    // settle has run frames by now, so a challenge window would have had time to appear.
    EXPECT_FALSE(windows().getWindow("social_system_mode_info"));
}

}  // namespace
}  // namespace ozu
