// The shipped bag script (scripts/steps/bag_dev.json): from the city's bottom bar into the bag,
// a sale from the item's detail and the use-several dialog, against a development server.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/team/team_driver.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

constexpr long long SMALL_EXP = 40001001;  // 20 in the starting bag, 50 mana apiece
constexpr long long ENERGY_120 = 40001013;

long long storedItems(test::DevServerHost& server, long long player, long long item) {
    auto st = server.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
    st.bind(1, player).bind(2, item);
    return st.step() ? st.integer(0) : 0;
}

TEST(BagScript, SellsOneFromTheDetailAndOpensTheUseSeveralDialogForAStack) {
    test::DevServerHost server;
    // The dev player as the login makes it, with three energy drinks of the best quality on top.
    const long long dev = team_test::playerOf(server, "dev");
    auto st = server.server().store().prepare("INSERT INTO items(player_id, item_id, num) VALUES(?, ?, 3)");
    st.bind(1, dev).bind(2, ENERGY_120);
    st.run();

    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    const auto pictures = team_test::runScript(driver, "bag_dev.json");
    ASSERT_EQ(pictures.size(), 6u);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    // One piece sold on the server too, for its price; the drinks only looked at.
    EXPECT_EQ(server.server().received(mid::SELL_ITEM), 1);
    EXPECT_EQ(storedItems(server, dev, SMALL_EXP), 19);
    EXPECT_EQ(storedItems(server, dev, ENERGY_120), 3);
    EXPECT_EQ(server.server().received(mid::USE_ENERGY_ITEM), 0);
}

}  // namespace
}  // namespace ozu
