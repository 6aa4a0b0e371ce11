// The shipped mail and invitation runs against a development server: "dev" reads and receives its
// mails after an operator's mail, that one alone and the others by one key (scripts/steps/mail_dev.json); a
// new account past the opening enters dev's code (invite_new.json) and dev claims the mission it completed
// (invite_claim_dev.json). After every settled step the client's bag, crystals, mana and award
// mails equal the store's.
#include <gtest/gtest.h>

#include <fstream>

#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/social/models/invite_friends.h"
#include "app/social/models/mailbox.h"
#include "app/team/team_driver.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

long long storedCount(test::DevServerHost& host, const char* sql, long long player) {
    auto st = host.server().store().prepare(sql);
    st.bind(1, player);
    st.step();
    return st.integer(0);
}

// The client against the store once the player model has come; 1 when it compared.
int compareMail(test::ClientDriver& driver, test::DevServerHost& host, long long player) {
    AppContext& c = driver.context();
    auto* self = dynamic_cast<SelfPlayer*>(c.models().existing(ModelType::SELF_PLAYER));
    if (!self || !self->playerID || !self->getBackpack()) return 0;
    auto p = dev::DevPlayer::load(host.server().store(), player);
    EXPECT_EQ(self->crystal, p->get("crystal"));
    EXPECT_EQ(self->mana, p->get("mana"));
    EXPECT_EQ(self->getBackpack()->getItemNumByID(50001013),
              storedCount(
                  host, "SELECT COALESCE(SUM(num), 0) FROM items WHERE player_id = ? AND item_id = 50001013",
                  player));
    if (auto* box = dynamic_cast<Mailbox*>(c.models().existing(ModelType::MAILBOX));
        box && c.windowManager().isWindowOpen("mail_box")) {
        long long waiting = 0;
        for (const auto& m : box->list(MailBtnsName::AWARD)) waiting += m.contains("received") ? 0 : 1;
        EXPECT_EQ(
            waiting,
            storedCount(host, "SELECT COUNT(*) FROM mails WHERE player_id = ? AND kind = 2 AND received = 0",
                        player));
    }
    return 1;
}

TEST(MailScript, DevReadsAndReceivesItsMailsAfterAnOperatorsMail) {
    test::DevServerHost host;
    const long long dev = team_test::playerOf(host, "dev");
    ASSERT_GT(dev, 0);
    host.server().postMail(
        dev, {{"title", "指揮部補給"},
              {"content", "感謝你守住營地。"},
              {"from", "營地指揮部"},
              {"attach", {{{"item", "crystal"}, {"num", 60}}, {{"item", 50001013}, {"num", 2}}}}});
    const long long crystal = dev::DevPlayer::load(host.server().store(), dev)->get("crystal");
    test::ClientDriver::Options options;
    options.serverUrl = host.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    int compared = 0;
    test::ShippedStepHooks hooks;
    hooks.settled = [&](std::size_t, const nlohmann::json&) { compared += compareMail(driver, host, dev); };
    ASSERT_TRUE(test::runShippedSteps(driver, "mail_dev.json", hooks));
    EXPECT_GT(compared, 20);
    // The operator's 60, then by one key the seeded 50 and 100; every award mail received once.
    EXPECT_EQ(dev::DevPlayer::load(host.server().store(), dev)->get("crystal"), crystal + 210);
    EXPECT_EQ(storedCount(host, "SELECT COUNT(*) FROM mails WHERE player_id = ? AND is_show = 1", dev), 4);
    EXPECT_EQ(storedCount(
                  host, "SELECT COUNT(*) FROM mails WHERE player_id = ? AND kind = 2 AND received = 0", dev),
              0);
}

TEST(MailScript, ANewAccountEntersDevsCodeAndDevClaimsTheMission) {
    test::DevServerHost host;
    const long long dev = team_test::playerOf(host, "dev");
    ASSERT_GT(dev, 0);
    // The script types the code the store keeps for dev.
    auto code = host.server().store().prepare("SELECT code FROM invite_codes WHERE player_id = ?");
    code.bind(1, dev);
    ASSERT_TRUE(code.step());
    std::string typed;
    for (const auto& step : nlohmann::json::parse(std::ifstream(team_test::kSteps / "invite_new.json")))
        if (step.contains("type")) typed = step.value("text", "");
    ASSERT_EQ(typed, code.text(0));

    test::ClientDriver::Options options = team_test::newAccountPastTheGuide(host, "first_day");
    if (testing::Test::HasFailure()) return;
    const long long guest = team_test::playerOf(host, "first_day");
    {
        test::ClientDriver driver(options);
        ASSERT_TRUE(test::runShippedSteps(driver, "invite_new.json"));
        auto* invite =
            dynamic_cast<InviteFriends*>(driver.context().models().existing(ModelType::INVITE_FRIENDS_INFOS));
        ASSERT_TRUE(invite);
        EXPECT_EQ(invite->getInvitorID(), dev);
    }
    EXPECT_EQ(storedCount(host, "SELECT invitor_id FROM invitations WHERE player_id = ?", guest), dev);
    EXPECT_EQ(
        storedCount(host, "SELECT COUNT(*) FROM mails WHERE player_id = ? AND display_id = 5001", guest), 1);

    const long long crystal = dev::DevPlayer::load(host.server().store(), dev)->get("crystal");
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    int compared = 0;
    test::ShippedStepHooks hooks;
    hooks.settled = [&](std::size_t, const nlohmann::json&) { compared += compareMail(driver, host, dev); };
    ASSERT_TRUE(test::runShippedSteps(driver, "invite_claim_dev.json", hooks));
    EXPECT_GT(compared, 10);
    EXPECT_EQ(dev::DevPlayer::load(host.server().store(), dev)->get("crystal"), crystal + 20);
    EXPECT_EQ(storedCount(host, "SELECT COUNT(*) FROM invite_claims WHERE player_id = ?", dev), 1);
}

}  // namespace
}  // namespace ozu
