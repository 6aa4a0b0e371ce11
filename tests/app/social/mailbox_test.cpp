// The mailbox and the invitations against a scripted server: what each answer leaves in the
// models, that a refusal changes nothing, and what reaches the city's points.
#include <gtest/gtest.h>

#include <vector>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/invite_friends.h"
#include "app/social/models/mailbox.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Feeds the mailbox and invitation models with answers chosen by each test and then looks at their
// lists, counters and flags and at the player's bag. Some answers travel through a fake server:
// the test scripts one for a message id, calls the model and pumps the client until no request is
// live. Others are handed over directly as events. The states announced for the city's mail point
// are collected in order, so a test reads the last one, or clears them before the part it checks.
nlohmann::json mail(long long id, int read, bool received = false) {
    nlohmann::json m = {{"id", id}, {"title", "m"}, {"is_show", read}, {"create_time", 100 + id}};
    // The key is left out for a mail not yet taken, not set to 0.
    if (received) m["received"] = 1;
    return m;
}

class MailboxTest : public testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        // No login takes place here, so the events that would bring the player and the bag are
        // sent by hand. SelfPlayer has to be loaded before them, and the assertion below makes
        // sure there is a bag to receive items.
        services->dispatcher.dispatchEvent(Event(event::PLAYER_INFO, {{"player_id", 7}, {"lev", 20}}));
        services->dispatcher.dispatchEvent(Event(event::LOAD_BACKPACK, {{"list", nlohmann::json::array()}}));
        ASSERT_TRUE(self->getBackpack());
        // Registered before the mailbox is loaded, so that no state it announces is missed.
        // Notices for other buildings are passed over, and a notice without isShow counts as a
        // dark point.
        services->dispatcher.addEventListener(event::MAIN_SCENE_BUILDING_NOTIFY, [this](Event& e) {
            if (e.params.value("index", "") == "mail") points.push_back(e.params.value("isShow", false));
        });
        box = services->models->load<Mailbox>(ModelType::MAILBOX);
        ASSERT_TRUE(box);
    }
    void answer(int mid, nlohmann::json body) {
        // The body is captured by value because the handler outlives this call. A later answer for
        // the same message id takes the place of the earlier one.
        fake.on(mid, [body](const auto&) { return FakeGameServer::json(body); });
    }
    void settle() {
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    void loadLists(nlohmann::json msgs, nlohmann::json awards) {
        answer(mid::LOAD_MAIL_LIST, {{"mail_list", {{"1", msgs}, {"2", awards}}}, {"new_mail_total", 2}});
        box->loadMailList({}, {});
        settle();
    }
    std::size_t awardCount() const { return box->list(MailBtnsName::AWARD).size(); }

    // Declared before services and so destroyed after it: the client goes first, while its server
    // still stands.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    SelfPlayer* self = nullptr;
    Mailbox* box = nullptr;
    std::vector<bool> points;
};

TEST_F(MailboxTest, ListsFollowTheAnswersAndThePointFollowsUnreadMails) {
    EXPECT_FALSE(box->hasNewMail());
    loadLists({mail(1, 1)}, {mail(2, 1)});
    // The answer speaks of two new mails, but both listed ones have is_show 1. The count follows
    // the answer and the point follows the lists.
    EXPECT_EQ(points, std::vector<bool>{false});
    EXPECT_EQ(box->newMailTotal, 2);
    // A notice raises the count, but only a listed unread mail lights the point.
    box->onNewMailNotice();
    EXPECT_EQ(box->newMailTotal, 3);
    EXPECT_EQ(points, (std::vector<bool>{false, false}));
    // A list with only "1" empties the awards; an answer without lists and a refusal keep them.
    answer(mid::LOAD_MAIL_LIST, {{"mail_list", {{"1", {mail(3, 0)}}}}});
    box->loadMailList({}, {});
    settle();
    EXPECT_EQ(awardCount(), 0u);
    EXPECT_EQ(points.back(), true);
    // The first answer has no mail_list at all. The second carries an empty list "1" that would
    // clear the message if its error_code were not looked at first.
    for (const nlohmann::json& kept :
         {nlohmann::json::object(),
          nlohmann::json{{"error_code", 20002}, {"mail_list", {{"1", nlohmann::json::array()}}}}}) {
        answer(mid::LOAD_MAIL_LIST, kept);
        box->loadMailList({}, {});
        settle();
        EXPECT_EQ(box->list(MailBtnsName::MSG).size(), 1u) << kept.dump();
    }
    // Any answer that carries the flag lights the point by itself.
    points.clear();
    answer(mid::READ_MAIL, {{"new_mail_flag_", 1}});
    box->onlyReadMail({3});
    settle();
    ASSERT_FALSE(points.empty());
    // The first state is checked and not the last, as the model may announce the point again from
    // its own lists.
    EXPECT_EQ(points.front(), true);
}

TEST_F(MailboxTest, ATakeOfSeveralReplacesTheAwardListAndOfOneDoesNot) {
    loadLists({}, {mail(1, 0), mail(2, 0), mail(3, 0)});
    // Both takes get this same answer, so only the number of ids asked for makes the difference:
    // one id leaves the three mails, two ids put mail 9 in their place. The list lies two levels
    // deep here, under mail_list within mail_list.
    answer(mid::SET_MAIL_READ,
           {{"awards", nlohmann::json::object()}, {"mail_list", {{"mail_list", {{"2", {mail(9, 0)}}}}}}});
    box->readMail({1});
    settle();
    EXPECT_EQ(awardCount(), 3u);
    box->readMail({1, 2});
    settle();
    ASSERT_EQ(awardCount(), 1u);
    EXPECT_EQ(box->list(MailBtnsName::AWARD)[0]["id"], 9);
}

TEST_F(MailboxTest, TakenItemsReachTheBagButNamedAmountsDoNot) {
    loadLists({}, {mail(1, 0)});
    // Here awards is an object from id to number. Only 50001013 may enter the bag: "mana" is a
    // name and not an item id, and 0 is no item.
    answer(mid::SET_MAIL_READ, {{"awards", {{"50001013", 3}, {"mana", 100}, {"0", 5}}}});
    bool called = false;
    box->readMail({1}, [&](error, const nlohmann::json&) { called = true; });
    settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(50001013), 3);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(0), 0);
}

TEST_F(MailboxTest, AOneKeyAnswerBooksItsItemsKeepsItsMailsAndCountsDown) {
    const nlohmann::json answer1 = {
        {"awards",
         {{{"table_id", 50001013}, {"item_num", 2}}, {{"table_id", -1}, {"item_num", 50}, {"crystal", 50}}}},
        {"mail_list", {{"mail_list", {mail(4, 0), mail(5, 1)}}, {"total", 7}, {"new_mail_total", 3}}}};
    answer(mid::MAIL_ONEKEY, answer1);
    nlohmann::json got;
    box->onekey({{"tags", {1}}}, [&](error, const nlohmann::json& a) { got = a; });
    settle();
    EXPECT_EQ(got, answer1);
    // The request alone changes nothing: the answer is taken in by its event.
    EXPECT_EQ(self->getBackpack()->getItemNumByID(50001013), 0);
    // This call books the two items. If the request's return booked them as well, the bag would
    // hold 4.
    box->onekeyEvent(Event(event::MAIL_ONEKEY, got));
    EXPECT_EQ(self->getBackpack()->getItemNumByID(50001013), 2);
    EXPECT_EQ(box->getMailsNum(), 2u);
    EXPECT_EQ(box->getMails()[1]["id"], 5);
    // The total comes from the answer and is not the size of the list, which holds two mails.
    EXPECT_EQ(box->getTotal(), 7);
    EXPECT_EQ(box->newMailTotal, 3);
    // Mail 4 is unread, yet the point stays dark: this test has loaded no lists by tab, and the
    // point goes by those.
    EXPECT_EQ(points.back(), false);
    box->decrNewMail();
    EXPECT_EQ(box->newMailTotal, 2);
    // A refusal changes nothing.
    box->onekeyEvent(Event(event::MAIL_ONEKEY, {{"error_code", 20002}, {"mail_list", {{"total", 0}}}}));
    EXPECT_EQ(box->getTotal(), 7);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(50001013), 2);
}

TEST_F(MailboxTest, ARefusedReadOrTakeChangesNothing) {
    loadLists({mail(1, 0)}, {mail(2, 0), mail(3, 0)});
    // Each extra field would leave a trace if the refusal were overlooked: awards would put 3
    // items in the bag, changed would bring a reload and the empty "2" would clear the award list.
    const nlohmann::json refused = {{"error_code", 20031},
                                    {"error_msg", ""},
                                    {"awards", {{"50001013", 3}}},
                                    {"changed", true},
                                    {"mail_list", {{"mail_list", {{"2", nlohmann::json::array()}}}}}};
    answer(mid::SET_MAIL_READ, refused);
    answer(mid::READ_MAIL, refused);
    bool called = false;
    box->readMail({2, 3}, [&](error, const nlohmann::json&) { called = true; });
    box->onlyReadMail({1}, [&](error) { called = true; });
    settle();
    // Neither callback runs on a refusal, so a caller cannot count on it to end a wait.
    EXPECT_FALSE(called);
    EXPECT_EQ(awardCount(), 2u);
    EXPECT_EQ(box->list(MailBtnsName::MSG)[0]["is_show"], 0);
    EXPECT_EQ(self->getBackpack()->getItemNumByID(50001013), 0);
    // The one request is that of loadLists.
    EXPECT_TRUE(fake.requestsFor(mid::LOAD_MAIL_LIST).size() == 1u);
}

TEST_F(MailboxTest, AChangedTakeReloadsOnceWithTheLoadSize) {
    loadLists({mail(1, 1)}, {mail(2, 0)});
    answer(mid::SET_MAIL_READ, {{"awards", nlohmann::json::object()}, {"changed", true}});
    answer(mid::LOAD_MAIL_LIST, {{"mail_list", {{"1", nlohmann::json::array()}, {"2", {mail(2, 1, true)}}}}});
    points.clear();
    box->readMail({1, 2});
    settle();
    // The reload is sent only when the take's answer is handled, so the first settle may end
    // between the two requests; the second waits for the reload.
    settle();
    const auto loads = fake.requestsFor(mid::LOAD_MAIL_LIST);
    ASSERT_EQ(loads.size(), 2u);
    // The reload has to ask for 20 mails by itself, as readMail was given only ids.
    EXPECT_EQ(loads.back().payload.value("load_num", 0), 20);
    EXPECT_TRUE(box->list(MailBtnsName::MSG).empty());
    // After the take and after the reload.
    EXPECT_GE(points.size(), 2u);
    EXPECT_EQ(points.back(), false);
}

TEST_F(MailboxTest, InviteMissionsSetTheAwardFlagAndSortClaimableFirst) {
    auto* invite = services->models->load<InviteFriends>(ModelType::INVITE_FRIENDS_INFOS);
    ASSERT_TRUE(invite);
    const nlohmann::json missions = {{{"mission_id", 1}, {"can_award", false}},
                                     {{"mission_id", 2}, {"can_award", true}},
                                     {{"mission_id", 3}, {"can_award", false}},
                                     {{"mission_id", 4}, {"can_award", true}}};
    services->dispatcher.dispatchEvent(
        Event(event::LOAD_INVITE_INFOS, {{"missions", missions}, {"invite_code", "ABC"}, {"invitor_id", 5}}));
    EXPECT_EQ(self->isInviteAward, 1);
    EXPECT_EQ(invite->getInviteCode(), "ABC");
    EXPECT_EQ(invite->getInvitorID(), 5);
    std::vector<long long> order;
    for (const auto& m : InviteFriends::sortedMissions(invite->getInviteMissions()))
        order.push_back(m["mission_id"]);
    // Claimable missions move to the front, but within each group the server's order stays: 2
    // before 4, then 1 before 3. A sort that is not stable could swap them.
    EXPECT_EQ(order, (std::vector<long long>{2, 4, 1, 3}));
    // A refused claim keeps the missions; the last claimable one taken clears the flag.
    services->dispatcher.dispatchEvent(
        Event(event::GET_MISSION_REWARD,
              {{"error_code", 20032}, {"new_infos", {{"missions", nlohmann::json::array()}}}}));
    EXPECT_EQ(invite->getInviteMissions().size(), 4u);
    // The new list holds a single mission that cannot be claimed, so both the player's flag and
    // the model's mark have to fall.
    services->dispatcher.dispatchEvent(
        Event(event::GET_MISSION_REWARD,
              {{"new_infos", {{"missions", {{{"mission_id", 1}, {"can_award", false}}}}}}}));
    EXPECT_EQ(self->isInviteAward, 0);
    EXPECT_FALSE(invite->isInviteRedMarkShow());
}

}  // namespace
}  // namespace ozu::test
