// A new account enters a code nobody holds and then its own (invite_refused_new.json): each is
// refused, the player reads the entry window's own word for it, and no invitor is set.
#include <gtest/gtest.h>

#include <fstream>

#include "app/helpers/shared_fixture.h"
#include "app/model/model_manager.h"
#include "app/social/models/invite_friends.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"
#include "app/team/team_driver.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

// The outcome is read from three places: the toasts on screen, the client's invite model and the
// server's store.
TEST(InviteScript, ANewAccountsWrongAndOwnCodesAreRefusedWithTheWindowsWord) {
    test::DevServerHost host;
    test::ClientDriver::Options options = team_test::newAccountPastTheGuide(host, "first_day");
    // A fatal assertion inside a helper ends only that helper, so the failure has to be looked for
    // here before its options are used.
    if (testing::Test::HasFailure()) return;
    const long long guest = team_test::playerOf(host, "first_day");
    // The script's second code is the one the store keeps for the account.
    std::string own;
    // Without a code row for the account, own stays empty and the comparison with the typed code
    // below decides.
    host.server().inTransaction([&] {
        auto st = host.server().store().prepare("SELECT code FROM invite_codes WHERE player_id = ?");
        st.bind(1, guest);
        if (st.step()) own = st.text(0);
    });
    // Steps are gathered in file order, so typed[0] is the code nobody holds and typed[1] the
    // account's own. The size check comes first because it guards that index.
    std::vector<std::string> typed;
    for (const auto& step :
         nlohmann::json::parse(std::ifstream(team_test::kSteps / "invite_refused_new.json")))
        if (step.contains("type")) typed.push_back(step.value("text", ""));
    ASSERT_EQ(typed.size(), 2u);
    ASSERT_EQ(typed[1], own);

    test::ClientDriver driver(options);
    std::vector<std::string> toasts;
    test::ShippedStepHooks hooks;
    // Only screenshot steps are sampled. A toast that is not open is recorded as an empty string,
    // so a missing refusal fails the comparison instead of being passed over.
    hooks.settled = [&](std::size_t, const nlohmann::json& step) {
        if (!step.contains("screenshot")) return;
        WindowPtr toast = driver.context().windowManager().getWindow("toast");
        toasts.push_back(toast ? test::textBelow(toast) : std::string());
    };
    ASSERT_TRUE(test::runShippedSteps(driver, "invite_refused_new.json", hooks));
    const std::string word = driver.context().tables().translation->translation("INVITE_CODE_ERROR");
    // Comparing the whole list also fixes the count: two screenshot steps, each with the same
    // word.
    EXPECT_EQ(toasts, (std::vector<std::string>{word, word}));
    auto* invite =
        dynamic_cast<InviteFriends*>(driver.context().models().existing(ModelType::INVITE_FRIENDS_INFOS));
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->getInvitorID(), 0);
    host.server().inTransaction([&] {
        auto st = host.server().store().prepare("SELECT COUNT(*) FROM invitations WHERE player_id = ?");
        st.bind(1, guest);
        // COUNT(*) yields one row even when nothing matches, so 0 is read from a real row.
        st.step();
        EXPECT_EQ(st.integer(0), 0);
    });
}

}  // namespace
}  // namespace ozu
