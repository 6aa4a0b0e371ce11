// The mail and invitation screens as "dev" meets them against the development server, opened from
// the city's buttons: the tabs, the one-key buttons, the mail window's text and attachments, the
// code entry and the mission claims, with the client's lists, bag and crystals equal to the store.
#include <gtest/gtest.h>

#include <map>

#include "../campaign/logged_in_dev.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/social/models/invite_friends.h"
#include "app/social/models/mailbox.h"
#include "app/social/windows/invite_window.h"
#include "app/social/windows/invited_list_window.h"
#include "app/social/windows/mail_award_window.h"
#include "app/social/windows/mail_box_window.h"
#include "app/tables/item_table.h"
#include "app/tables/message_table.h"
#include "app/ui/alert_window.h"
#include "devserver/dev_call.h"
#include "devserver/dev_mail.h"
#include "engine/native/url_opener.h"
#include "engine/nodes/button.h"

namespace ozu {
namespace {

// Taps through the mail and invitation windows while a development server answers, then compares
// what a window shows, what the client's models hold and what the store's rows say. The fixture
// logs the player in and keeps the mailbox model; its helpers open a window, wait until the
// traffic is over and run some frames, because a tap's effect is only there after both. Tests
// prepare rows or post mails before they open the box, and count requests by difference, so
// traffic of earlier steps does not matter. The invitation tests build on the same fixture.
class MailWindowsTest : public test::LoggedInDev {
protected:
    void SetUp() override {
        test::LoggedInDev::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failure inside the base
        // SetUp has to be looked for here. Without this line the driver would be used after a
        // login that failed.
        if (HasFatalFailure()) return;
        // The fixture keeps a plain pointer and never frees it; the model stays with the client's
        // models.
        box = driver->context().models().load<Mailbox>(ModelType::MAILBOX);
        ASSERT_TRUE(box);
    }
    // Runs a query that gives one number, with the player's id as its only bound value, so each
    // statement passed in needs exactly one question mark and a row to read. COUNT, MAX and
    // COALESCE over SUM give a row even when nothing matches; a plain SELECT relies on its mail
    // being there.
    long long stored(const char* sql) {
        auto st = store().prepare(sql);
        st.bind(1, playerId);
        st.step();
        return st.integer(0);
    }
    // Gives back the new mail's id, which a test can use as mail_id in its own SQL.
    long long post(nlohmann::json mail) { return server.server().postMail(playerId, mail); }
    // Uses EXPECT because ASSERT ends in a bare return, which does not compile in a function that
    // returns a value. A failed step therefore still runs on to the cast, which gives null when
    // the window is not there or is of another class, so callers assert the pointer before they go
    // on.
    std::shared_ptr<MailBoxWindow> openBox() {
        EXPECT_TRUE(driver->tap("mail_btn"));
        EXPECT_TRUE(driver->waitForWindow("mail_box"));
        EXPECT_TRUE(driver->waitForNetwork());
        EXPECT_TRUE(driver->frames(20));
        return std::dynamic_pointer_cast<MailBoxWindow>(windows().getWindow("mail_box"));
    }
    // Closes without the animation and then runs a few frames, so that the next step does not meet
    // a window that is still leaving. Names of windows that are not open are passed too: the level
    // 50 round of the code entry test names input_invite_code right after checking that it is
    // closed.
    void closeAll(std::initializer_list<const char*> names) {
        for (const char* n : names) windows().closeWindow(n, {}, {.skipAnimation = true});
        EXPECT_TRUE(driver->frames(5));
    }
    // The client's bag, crystals and award list against the store.
    void expectInStepWithStore() {
        // The player is loaded afresh from the store here, so call this only after the server has
        // answered and the client has taken the answer in; before that the two sides may rightly
        // differ.
        auto p = dev::DevPlayer::load(store(), playerId);
        EXPECT_EQ(self->crystal, p->get("crystal"));
        EXPECT_EQ(self->mana, p->get("mana"));
        // SUM over no rows gives NULL, which COALESCE turns into 0, the number the bag gives for
        // an item it does not hold.
        EXPECT_EQ(
            self->getBackpack()->getItemNumByID(50001013),
            stored("SELECT COALESCE(SUM(num), 0) FROM items WHERE player_id = ? AND item_id = 50001013"));
        // A listed mail waits as long as it has no received key, whatever value the key would
        // have, while the store marks the same state with received = 0. The plain size of the list
        // would not do: of two entries, one with the key, only one is counted.
        std::size_t waiting = 0;
        for (const auto& m : box->list(MailBtnsName::AWARD)) waiting += m.contains("received") ? 0 : 1;
        EXPECT_EQ(static_cast<long long>(waiting),
                  stored("SELECT COUNT(*) FROM mails WHERE player_id = ? AND kind = 2 AND received = 0"));
    }
    WindowManager& windows() { return driver->context().windowManager(); }
    // Opens the award tab of the box and takes its first mail from the mail window.
    void takeFirstAwardMail() {
        // A failed ASSERT ends only this helper, so the caller has to check HasFatalFailure()
        // before it goes on. The award tab has to be chosen before mail_row_1 is tapped, as the
        // row belongs to the tab being shown. The award window is left open above the box for the
        // caller to read and close.
        ASSERT_TRUE(openBox());
        ASSERT_TRUE(driver->tap("mail_box/award_btn_no"));
        ASSERT_TRUE(driver->frames(10));
        ASSERT_TRUE(driver->tap("mail_row_1/back"));
        ASSERT_TRUE(driver->waitForWindow("mail_award"));
        ASSERT_TRUE(driver->waitForNetwork());
        ASSERT_TRUE(driver->tap("mail_award/get_award_btn"));
        ASSERT_TRUE(driver->waitForWindow("award"));
        ASSERT_TRUE(driver->waitForNetwork());
    }

    Mailbox* box = nullptr;
};

TEST_F(MailWindowsTest, WithoutMessageMailsTheBoxOpensOnTheAwardTab) {
    // In the store kind 1 is the message tab and kind 2 the award tab. The rows go before the box
    // is opened, so that its first load already finds no messages.
    auto del = store().prepare("DELETE FROM mails WHERE player_id = ? AND kind = 1");
    del.bind(1, playerId);
    del.run();
    auto shown = openBox();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->selectIndex(), MailBtnsName::AWARD);
    // The tip belongs to the empty message tab, so it has to stay hidden on the award tab although
    // the message list is empty at this moment.
    EXPECT_FALSE(driver->findNode("mail_box/no_msg_tip")->isVisible());
    EXPECT_TRUE(driver->findNode("mail_box/btns_2")->isVisible());
    EXPECT_FALSE(driver->findNode("mail_box/btns_1")->isVisible());
    // The message tab's tap shows the tip and its own button; a second tap keeps them.
    for (int k = 0; k < 2; ++k) {
        // The second round taps the same node while its tab is already chosen. A handler that
        // toggled instead of setting the state would hide the tip and the button again.
        ASSERT_TRUE(driver->tap("mail_box/mail_btn_no"));
        ASSERT_TRUE(driver->frames(5));
        EXPECT_TRUE(driver->findNode("mail_box/no_msg_tip")->isVisible());
        EXPECT_TRUE(driver->findNode("mail_box/btns_1")->isVisible());
        EXPECT_TRUE(driver->findNode("mail_box/msg_btn_clicked")->isVisible());
    }
}

TEST_F(MailWindowsTest, OneKeyDeleteAsksAboutTheReadMessagesAndDeletesOnlyThem) {
    auto del = store().prepare("DELETE FROM mails WHERE player_id = ? AND kind = 1");
    del.bind(1, playerId);
    del.run();
    // Five messages, of which k = 0, 1 and 2 are marked as read straight in the store: the alert
    // then has to name 3, and 2 have to be left. The messages there before were deleted first, or
    // neither number would be known.
    for (int k = 0; k < 5; ++k) {
        const long long id = post({{"title", "m" + std::to_string(k)}});
        if (k < 3) {
            auto read = store().prepare("UPDATE mails SET is_show = 1 WHERE mail_id = ?");
            read.bind(1, id);
            read.run();
        }
    }
    ASSERT_TRUE(openBox());
    ASSERT_TRUE(driver->tap("mail_box/onekey_delete"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    auto alert = windows().getWindow("alert");
    // Only the digit is looked for, not the sentence around it, so the wording of the message can
    // change without breaking the test.
    EXPECT_NE(test::textBelow(alert).find("3"), std::string::npos) << test::textBelow(alert);
    ASSERT_TRUE(driver->tap("alert/yes"));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM mails WHERE player_id = ? AND kind = 1"), 2);
    EXPECT_EQ(box->list(MailBtnsName::MSG).size(), 2u);
    // Nothing read is left: a toast and no request.
    const int sent = server.server().received(mid::SET_MAIL_READ);
    ASSERT_TRUE(driver->tap("mail_box/onekey_delete"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(toastText(), tr("NO_READ_MAILS"));
    EXPECT_EQ(server.server().received(mid::SET_MAIL_READ), sent);
}

TEST_F(MailWindowsTest, OneKeyReceiveShowsWhatWasBookedOnceAndTheToastWhenNothingWaits) {
    auto shownBox = openBox();
    ASSERT_TRUE(shownBox);
    ASSERT_TRUE(driver->tap("mail_box/award_btn_no"));
    ASSERT_TRUE(driver->frames(5));
    // Taken after the box has loaded and the tab has changed. Both later checks expect sent + 1:
    // the two calls below make one request between them, and the tap at the end adds none.
    const int sent = server.server().received(mid::SET_MAIL_READ);
    // Two taps before the answer: the second sends nothing.
    shownBox->onekeyReceive();
    // The method is called directly, with no frame and no network pump between the two calls, so
    // the second is sure to come before the answer to the first has been handled.
    shownBox->onekeyReceive();
    ASSERT_TRUE(driver->waitForWindow("award"));
    ASSERT_TRUE(driver->waitForNetwork());
    EXPECT_EQ(server.server().received(mid::SET_MAIL_READ), sent + 1);
    // The seeded mails book 150 crystals, 5000 mana and two of 50001013: the crystal entry first.
    const nlohmann::json shown = windows().getWindow("award")->openParams()["awards"];
    // The size is asserted before the entries are read, because operator[] on a const
    // nlohmann::json array does not check its index.
    ASSERT_EQ(shown.size(), 3u) << shown.dump();
    // value() gives 0 when the key is missing, so entries in the wrong order fail as a plain
    // mismatch instead of an exception.
    EXPECT_EQ(shown[0].value("crystal", 0), 150);
    EXPECT_EQ(shown[1].value("mana", 0), 5000);
    EXPECT_EQ(shown[2]["table_id"], 50001013);
    expectInStepWithStore();
    closeAll({"award"});
    ASSERT_TRUE(driver->tap("mail_box/onekey_receive"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(toastText(), tr("NO_MAIL_AWARD"));
    EXPECT_EQ(server.server().received(mid::SET_MAIL_READ), sent + 1);
}

TEST_F(MailWindowsTest, AfterAMailTakenAloneOneKeyShowsOnlyWhatItBookedAndTheBoxKeepsNeitherMail) {
    post({{"title", "補給"},
          {"content", "c"},
          {"attach", {{{"item", "crystal"}, {"num", 30}}, {{"item", 50001013}, {"num", 1}}}}});
    // The box shows the operator's mail, the newest, first.
    const long long first = stored("SELECT MAX(mail_id) FROM mails WHERE player_id = ? AND kind = 2");
    takeFirstAwardMail();
    if (HasFatalFailure()) return;
    // MAX runs over both kinds of mail here, but only over kind 2 for first above. Both name the
    // same mail as long as no message is posted after the award mail.
    EXPECT_EQ(stored("SELECT received FROM mails WHERE mail_id = (SELECT MAX(mail_id) FROM mails WHERE "
                     "player_id = ?)"),
              1);
    closeAll({"award"});
    // What the mails still waiting hold, by what the award window names them.
    std::map<std::string, long long> waiting;
    auto st = store().prepare("SELECT attach FROM mails WHERE player_id = ? AND kind = 2 AND received = 0");
    st.bind(1, playerId);
    int mails = 0;
    while (st.step()) {
        ++mails;
        for (const nlohmann::json& a : nlohmann::json::parse(st.text(0))) {
            // An attachment names its item by a string such as "crystal" or by a number. dump()
            // turns the number 50001013 into the text "50001013", so both forms become keys that
            // can be compared with those built from the award window.
            const std::string key = a["item"].is_string() ? a["item"].get<std::string>() : a["item"].dump();
            waiting[key] += a["num"].get<long long>();
        }
    }
    // Checks that there is something left to receive. With no mail waiting, both maps could be
    // empty and the comparison below would prove nothing.
    ASSERT_EQ(mails, 2);
    ASSERT_TRUE(driver->tap("mail_box/onekey_receive"));
    ASSERT_TRUE(driver->waitForWindow("award"));
    ASSERT_TRUE(driver->waitForNetwork());
    std::map<std::string, long long> shown;
    for (const nlohmann::json& e : windows().getWindow("award")->openParams()["awards"]) {
        const long long id = e["table_id"];
        std::string key = std::to_string(id);
        // A table_id of -1 marks an amount that is not an item, and its name is the one key
        // besides table_id and item_num. The entry {"table_id": -1, "item_num": 50, "crystal": 50}
        // is thus added as 50 under "crystal", while an item keeps its id as key.
        if (id == -1)
            for (const auto& [k, v] : e.items())
                if (k != "table_id" && k != "item_num") key = k;
        shown[key] += e["item_num"].get<long long>();
    }
    EXPECT_EQ(shown, waiting);
    // The mail taken alone does not come back, and the ones just taken are gone too.
    for (const nlohmann::json& m : box->list(MailBtnsName::AWARD)) {
        // An empty list passes as well. What remains may hold neither the mail taken alone, known
        // by its id, nor an entry that already carries the received key.
        EXPECT_NE(m.value("id", 0LL), first);
        EXPECT_FALSE(m.contains("received")) << m.dump();
    }
    expectInStepWithStore();
}

TEST_F(MailWindowsTest, AMailWithoutASenderIsSignedAsTheSystem) {
    for (const auto& [view, name] : {std::pair{nlohmann::json{{"sender", "阿福"}}, "阿福"},
                                     std::pair{nlohmann::json::object(), "系統"}}) {
        nlohmann::json params = {{"title", "t"}, {"content", "c"}, {"isMsg", true}, {"mail", {{"id", 1}}}};
        // The view is laid over the common parameters. In the second round it is empty, so no
        // sender key exists at all and the window has to supply the system's name itself.
        params.update(view);
        windows().openWindow("mail_award", params);
        ASSERT_TRUE(driver->waitForWindow("mail_award"));
        ASSERT_TRUE(driver->frames(5));
        EXPECT_EQ(test::textBelow(driver->findNode("mail_award/sender_name")), name);
        // Closed before the next round, whose waitForWindow and findNode go by the same window
        // name and could otherwise meet this window.
        closeAll({"mail_award"});
    }
}

TEST_F(MailWindowsTest, TheMailWindowShowsLinksAsBlocksAndAFewAttachmentsStandStill) {
    windows().openWindow("mail_award", {{"title", "t"},
                                        {"content", "before<u>https://example.com/a</u>after"},
                                        {"isMsg", true},
                                        {"createTime", 0},
                                        {"mail", {{"id", 1}}}});
    ASSERT_TRUE(driver->waitForWindow("mail_award"));
    ASSERT_TRUE(driver->frames(10));
    auto mail = std::dynamic_pointer_cast<MailAwardWindow>(windows().getWindow("mail_award"));
    ASSERT_TRUE(mail);
    // One link in the middle of the text gives three blocks: "before", the address without its u
    // tags, and "after".
    ASSERT_EQ(mail->textBlocks().size(), 3u);
    // y has to fall from block to block, so the blocks stand below one another in the order of the
    // text and no two share a line.
    EXPECT_GT(mail->textBlocks()[0]->getPosition().y, mail->textBlocks()[1]->getPosition().y);
    EXPECT_GT(mail->textBlocks()[1]->getPosition().y, mail->textBlocks()[2]->getPosition().y);
    EXPECT_EQ(test::textBelow(mail->textBlocks()[1]), "https://example.com/a");
    EXPECT_FALSE(driver->findNode("mail_award/get_award_btn")->isVisible());
    // Emptied first, so that the comparison with a vector of one address also proves that the tap
    // opened it only once.
    engine::clearOpenedURLs();
    // The block nodes are counted from 1, so mail_block_2 is textBlocks()[1], the link.
    ASSERT_TRUE(driver->tap("mail_block_2"));
    ASSERT_TRUE(driver->frames(3));
    EXPECT_EQ(engine::openedURLs(), std::vector<std::string>{"https://example.com/a"});
    closeAll({"mail_award"});
    // Five and six lie on either side of the limit: with 5 attachments the row stands still and
    // half_bg is hidden, with 6 both change. The entries are all the same mana, so they must not
    // be merged into one, or six would never pass the limit.
    for (std::size_t n : {5u, 6u}) {
        nlohmann::json attach = nlohmann::json::array();
        for (std::size_t k = 0; k < n; ++k) attach.push_back({{"item", "mana"}, {"num", 10}});
        windows().openWindow("mail_award",
                             {{"title", "t"}, {"content", ""}, {"attach", attach}, {"mail", {{"id", 1}}}});
        ASSERT_TRUE(driver->waitForWindow("mail_award"));
        ASSERT_TRUE(driver->frames(10));
        // Fetched again in each round, since the pointer kept from before still holds the window
        // that was closed.
        mail = std::dynamic_pointer_cast<MailAwardWindow>(windows().getWindow("mail_award"));
        EXPECT_EQ(mail->rowScrolls(), n > 5) << n;
        EXPECT_EQ(driver->findNode("mail_award/half_bg")->isVisible(), n > 5) << n;
        EXPECT_TRUE(mail->textBlocks().empty());
        closeAll({"mail_award"});
    }
}

TEST_F(MailWindowsTest, AnOperatorsMailReachesTheBoxAndItsAwardIsReceivedFromItsWindow) {
    post({{"title", "補給"},
          {"content", "c"},
          {"attach", {{{"item", "crystal"}, {"num", 30}}, {{"item", 50001013}, {"num", 1}}}}});
    ASSERT_TRUE(openBox());
    ASSERT_TRUE(driver->tap("mail_box/award_btn_no"));
    ASSERT_TRUE(driver->frames(10));
    // Read once the posted mail is in the list, so before counts it and taking it has to leave
    // before - 1.
    const std::size_t before = box->list(MailBtnsName::AWARD).size();
    ASSERT_TRUE(driver->tap("mail_row_1/back"));
    ASSERT_TRUE(driver->waitForWindow("mail_award"));
    ASSERT_TRUE(driver->waitForNetwork());
    // Read only after the mail window has opened and its traffic has ended, so a request made by
    // opening the mail is not counted and the + 1 belongs to the award button alone.
    const int sent = server.server().received(mid::SET_MAIL_READ);
    ASSERT_TRUE(driver->tap("mail_award/get_award_btn"));
    ASSERT_TRUE(driver->waitForWindow("award"));
    ASSERT_TRUE(driver->waitForNetwork());
    EXPECT_EQ(server.server().received(mid::SET_MAIL_READ), sent + 1);
    EXPECT_FALSE(windows().isWindowOpen("mail_award"));
    EXPECT_EQ(box->list(MailBtnsName::AWARD).size(), before - 1);
    expectInStepWithStore();
}

// Takes over the login, the store helpers and closeAll; the mailbox also has to load, or SetUp
// fails. GoogleTest does not run the parent fixture's tests again for this class.
class InviteWindowsTest : public MailWindowsTest {
protected:
    // Opens the window by its name, not by a button of the city, and waits for the traffic, so
    // that the code and the missions can be read when it returns. As with openBox, a null result
    // is the caller's to check.
    std::shared_ptr<InviteWindow> openInvite() {
        windows().openWindow("invite");
        EXPECT_TRUE(driver->waitForWindow("invite"));
        EXPECT_TRUE(driver->waitForNetwork());
        EXPECT_TRUE(driver->frames(10));
        return std::dynamic_pointer_cast<InviteWindow>(windows().getWindow("invite"));
    }
};

TEST_F(InviteWindowsTest, TheCodeEntryOpensBelowLevelFiftyAndARefusedCodeSetsNoInvitor) {
    struct Case {
        long long lev;
        bool opens;
    };
    for (const Case& c : {Case{49, true}, Case{50, false}}) {
        // Only the client's model is changed; the store keeps its own level. The value is set
        // before the window opens, so the window meets it from the start.
        self->lev = c.lev;
        ASSERT_TRUE(openInvite());
        ASSERT_TRUE(driver->tap("invite/input_btn"));
        ASSERT_TRUE(driver->frames(5));
        EXPECT_EQ(windows().isWindowOpen("input_invite_code"), c.opens) << c.lev;
        EXPECT_EQ(
            driver->findNode("invite/input_btn") &&
                std::dynamic_pointer_cast<engine::Button>(driver->findNode("invite/input_btn"))->isBright(),
            c.opens);
        if (!c.opens) {
            EXPECT_EQ(toastText(), tr("HAS_BEEN_INVITED_OR_BEYOND_LEVEL_LIMIT"));
        }
        if (c.opens) {
            auto* invite = driver->context().models().load<InviteFriends>(ModelType::INVITE_FRIENDS_INFOS);
            // With an empty code the second round would type nothing and say nothing about the
            // player's own code.
            ASSERT_FALSE(invite->getInviteCode().empty());
            // A code nobody holds and the player's own: the window's word is the last one seen.
            for (const std::string& code : {std::string("NOSUCHCD"), invite->getInviteCode()}) {
                // Typing adds to what the label holds: start each code from an empty label.
                auto label = std::dynamic_pointer_cast<engine::Label>(
                    driver->findNode("input_invite_code/input_text"));
                ASSERT_TRUE(label);
                label->setString("");
                ASSERT_TRUE(driver->type("input_invite_code/invite_input", code));
                const int sent = server.server().received(mid::SEND_INVITE_CODE);
                ASSERT_TRUE(driver->tap("input_invite_code/confirm"));
                ASSERT_TRUE(driver->waitForNetwork());
                ASSERT_TRUE(driver->frames(5));
                // Both codes have to reach the server: the client does not hold back even the
                // player's own code, and the refusal comes with the answer.
                EXPECT_EQ(server.server().received(mid::SEND_INVITE_CODE), sent + 1);
                EXPECT_EQ(toastText(), tr("INVITE_CODE_ERROR")) << code;
                EXPECT_TRUE(windows().isWindowOpen("input_invite_code"));
                EXPECT_EQ(invite->getInvitorID(), 0);
                // Both codes lead to the same text, so a toast left over from the first could pass
                // for that of the second.
                closeAll({"toast"});
            }
        }
        closeAll({"toast", "input_invite_code", "invite"});
    }
}

TEST_F(InviteWindowsTest, ClaimableMissionsComeFirstAndTheLastClaimClearsTheCitysPoint) {
    // An invited player at level 10 completes the first count mission and the level-10 one.
    auto guest = server.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "guest"}, {"region", 1}});
    const std::string code =
        openInvite()
            ? driver->context().models().load<InviteFriends>(ModelType::INVITE_FRIENDS_INFOS)->getInviteCode()
            : "";
    closeAll({"invite"});
    // The guest's level is written to the store before the code is sent, so the level-10 mission
    // is already met when the invitation is made.
    auto p = dev::DevPlayer::load(store(), guest.body.value("player_id", 0LL));
    p->set("lev", 10);
    p->save(store());
    // The server handles the guest's request directly, with the guest's token, so no second client
    // is needed. An answer without error_code counts as 0, a success.
    ASSERT_EQ(
        server.server()
            .handle({{"mid", mid::SEND_INVITE_CODE}, {"token", guest.body["token"]}, {"invite_code", code}})
            .body.value("error_code", 0LL),
        0);
    auto invite = openInvite();
    ASSERT_TRUE(invite);
    const nlohmann::json& shown = invite->shownMissions();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0]["can_award"], true);
    EXPECT_EQ(shown[1]["can_award"], true);
    EXPECT_EQ(shown[2]["can_award"], false);
    EXPECT_EQ(self->isInviteAward, 1);
    // A tap on a mission not complete only says so.
    for (int k = 0; k < 2; ++k) {
        const int sent = server.server().received(mid::GET_INVITE_AWARD);
        // Both rounds tap the first row, because the second claimable mission has moved up once
        // the first is claimed. After two claims the row holds a mission that is not complete,
        // which is why the same tap further down only brings the toast.
        ASSERT_TRUE(driver->tap("mission_1/container"));
        ASSERT_TRUE(driver->waitForWindow("award"));
        ASSERT_TRUE(driver->waitForNetwork());
        EXPECT_EQ(server.server().received(mid::GET_INVITE_AWARD), sent + 1);
        EXPECT_EQ(self->crystal, dev::DevPlayer::load(store(), playerId)->get("crystal"));
        closeAll({"award"});
    }
    EXPECT_EQ(self->isInviteAward, 0);
    // The point's node need not exist; a missing one counts as hidden.
    EXPECT_FALSE(driver->findNode("main_building_main/invite_btn/red_point") &&
                 driver->findNode("main_building_main/invite_btn/red_point")->isVisible());
    ASSERT_TRUE(driver->tap("mission_1/container"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(toastText(), tr("MISSION_NOT_COMPLETE"));
    // The invited player's row.
    closeAll({"toast"});
    ASSERT_TRUE(driver->tap("invite/invited_list_btn"));
    ASSERT_TRUE(driver->waitForWindow("invited_list"));
    // An open window does not yet prove that its rows are there, so the row's label is waited for
    // separately.
    ASSERT_TRUE(driver->waitForNode("invited_1/level", 90));
    auto list = std::dynamic_pointer_cast<InvitedListWindow>(windows().getWindow("invited_list"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rowCount(), 1u);
    EXPECT_TRUE(driver->findNode("invited_1/level"));
    // This is the level written to the guest's row above, come back through the server into the
    // list.
    EXPECT_EQ(driver->labelText("invited_1/level"), "10");
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

TEST_F(MailWindowsTest, TheGainedItemsWindowNamesEachEntryAndClosesOnlyByItsButton) {
    windows().openWindow(
        "gain_award", {{"attach", {{{"item", "crystal"}, {"num", 50}}, {{"item", "50001013"}, {"num", 2}}}}});
    ASSERT_TRUE(driver->waitForWindow("gain_award"));
    ASSERT_TRUE(driver->waitForNode("gain_row_2/text", 60));
    EXPECT_EQ(driver->labelText("gain_row_1/text"), tr("CRYSTAL") + "x50");
    // The item's id was given as text in the attachment, while the table is asked by number; both
    // have to lead to the same name.
    EXPECT_EQ(driver->labelText("gain_row_2/text"), driver->context().tables().item->name(50001013) + "x2");
    // Taps a bare point of the screen and not a named node: the window has to survive it.
    ASSERT_TRUE(driver->tap(Target::at({20, 20})));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_TRUE(windows().isWindowOpen("gain_award"));
    ASSERT_TRUE(driver->tap("gain_award/confirm"));
    // The button closes the window in the ordinary way, not with skipAnimation as closeAll does,
    // so it gets more frames before the check.
    ASSERT_TRUE(driver->frames(15));
    EXPECT_FALSE(windows().isWindowOpen("gain_award"));
}

}  // namespace
}  // namespace ozu
