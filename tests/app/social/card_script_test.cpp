// The player-card runs (scripts/steps/card_dev.json, card_dev_popup.json) as "dev": the own card's
// music switch ends in the settings record and the account switch at the login; dev2, a
// models-only client in the same rooms, writes the World line whose avatar opens the popup, and
// the details show dev2's card as the store has it.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/chat/models/message_manager.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/social/models/person_display.h"
#include "app/social/windows/person_display_window.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_store.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

constexpr const char* DEV2_LINE = "西橋有補給車，誰來接應";

class CardScript : public testing::Test {
protected:
    void SetUp() override {
        region = host.makeVeterans();
        ASSERT_NE(region, 0);
        options.serverUrl = host.url();
        options.loginAccount = "dev";
    }

    test::DevServerHost host;
    test::ClientDriver::Options options;
    long long region = 0;
};

TEST_F(CardScript, TheOwnCardsMusicSwitchIsKeptAndTheAccountSwitchEndsAtTheLogin) {
    test::ClientDriver driver(options);
    ASSERT_TRUE(test::runShippedSteps(driver, "card_dev.json"));
    EXPECT_EQ(driver.context().windowManager().isWindowOpen("login"), true);
    Settings& settings = *driver.context().db().settings();
    // What the next start reads.
    settings.reset();
    EXPECT_EQ(settings.getBackgroudMusicOn(), 0);
    EXPECT_EQ(settings.getSoundEffect(), 1);
}

TEST_F(CardScript, Dev2sWorldLineOpensThePopupAndItsDetailsShowDev2sCardAsStored) {
    test::ClientServices dev2(host.url());
    dev2.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
    ASSERT_TRUE(dev2.login("dev2", region).is_object());
    auto* dev2Chat = dev2.models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
    ASSERT_TRUE(dev2Chat);
    const long long dev2Id = host.playerId("dev2", region);
    ASSERT_TRUE(dev2.pumpUntil([&] { return host.server().roomSockets(dev2Id) >= 2; }));
    // The room's login answer can still be on its way, and a line sent before it is dropped: send
    // again until the line comes back.
    bool echoed = false;
    for (int attempt = 0; attempt < 5 && !echoed; ++attempt) {
        dev2Chat->chatToRoom(DEV2_LINE, MessageManager::SERVICE_CHANNEL, 99999);
        echoed = dev2.pumpUntil([&] { return !dev2Chat->messages(MessageManager::SERVICE_CHANNEL).empty(); },
                                3000);
    }
    ASSERT_TRUE(echoed);

    test::ClientDriver driver(options);
    ASSERT_TRUE(test::runShippedSteps(driver, "card_dev_popup.json"));
    WindowManager& windows = driver.context().windowManager();
    EXPECT_TRUE(windows.isWindowOpen("player_info"));
    auto card = std::dynamic_pointer_cast<PersonDisplayWindow>(windows.getWindow("person_display"));
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->isOwnCard());
    auto* cards = dynamic_cast<PersonDisplay*>(driver.context().models().existing(ModelType::PERSON_DISPLAY));
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->getPlayerID(), dev2Id);
    auto stored = dev::DevPlayer::load(host.server().store(), dev2Id);
    ASSERT_TRUE(stored);
    const nlohmann::json& shown = cards->getBasicInfo()["player_info"];
    EXPECT_EQ(shown.value("player_name", ""), stored->text("player_name"));
    EXPECT_EQ(shown.value("lev", 0LL), stored->get("lev"));
    EXPECT_EQ(driver.labelText("person_display/player_id").value_or(""), std::to_string(dev2Id));
}

}  // namespace
}  // namespace ozu
