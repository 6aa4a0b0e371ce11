// The main scene's first entry against the development server: when the sign-in is offered.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu::test {
namespace {

class MainSceneTest : public testing::Test {
protected:
    // Logged in as the seeded veteran, standing in the city with its start-up requests answered.
    std::unique_ptr<ClientDriver> cityClient() {
        ClientDriver::Options options;
        options.serverUrl = host.url();
        options.loginAccount = "dev";
        auto driver = std::make_unique<ClientDriver>(options);
        EXPECT_TRUE(driver->start());
        EXPECT_TRUE(driver->waitForWindow("main_bottom_main", 1800));
        EXPECT_TRUE(driver->waitForNetwork(600));
        EXPECT_TRUE(driver->frames(5));
        return driver;
    }
    void setRecord(long long playerId, const char* key, long long value) {
        auto p = dev::DevPlayer::load(host.server().store(), playerId);
        ASSERT_TRUE(p);
        p->set(key, value);
        p->save(host.server().store());
    }

    DevServerHost host;
};

TEST_F(MainSceneTest, TheSignInIsOfferedFromLevelSixUntilSignedAndNeverDuringTheForcedGuide) {
    long long player = 0;
    {
        auto c = cityClient();
        player = c->context().models().load<SelfPlayer>(ModelType::SELF_PLAYER)->playerID.value_or(0);
        ASSERT_TRUE(c->waitForWindow("sign_in", 1)) << "level 30, not signed today";
        // The player closes it with its close button.
        ASSERT_TRUE(c->tap("sign_in/close"));
        ASSERT_TRUE(c->waitFor(!Condition::window("sign_in"), 30));
    }

    struct Case {
        const char* what;
        long long lev;
        long long guide;  // 0: the guide as seeded (done)
        bool offered;
    };
    // The level goes down with its experience, or the record's catch-up would raise it again.
    const Case cases[] = {
        {"level 6", 6, 0, true},
        {"level 5", 5, 0, false},
        {"during the forced guide", 30, 300120, false},
    };
    long long seededGuide = 0;
    {
        auto p = dev::DevPlayer::load(host.server().store(), player);
        ASSERT_TRUE(p);
        seededGuide = p->get("guide_id");
    }
    for (const Case& c : cases) {
        setRecord(player, "lev", c.lev);
        setRecord(player, "exp", 0);
        setRecord(player, "guide_id", c.guide ? c.guide : seededGuide);
        auto client = cityClient();
        EXPECT_EQ(client->context().windowManager().isWindowOpen("sign_in"), c.offered) << c.what;
    }

    // Signed today: not offered again.
    setRecord(player, "lev", 30);
    setRecord(player, "guide_id", seededGuide);
    {
        auto c = cityClient();
        if (c->context().windowManager().isWindowOpen("sign_in")) {
            ASSERT_TRUE(c->tap("sign_in/close"));
        }
        std::optional<long long> signedNow;
        c->context().backend().request(mid::SIGN, nlohmann::json::object(),
                                       [&](error, const nlohmann::json& a, const nlohmann::json&) {
                                           signedNow = a.value("is_signed", 0LL);
                                       });
        ASSERT_TRUE(c->waitForNetwork(300));
        ASSERT_EQ(signedNow, 1);
    }
    auto c = cityClient();
    EXPECT_FALSE(c->context().windowManager().isWindowOpen("sign_in")) << "signed today";
}

}  // namespace
}  // namespace ozu::test
