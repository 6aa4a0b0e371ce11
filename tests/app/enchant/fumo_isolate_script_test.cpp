// The shipped enchanting and quarantine script (scripts/steps/fumo_isolate_dev.json) against a
// development server whose store holds what docs/SCRIPTS.md plants: one piece enchanted to its
// first star, then the room cured three times from the chat bar and the hero released.
#include <gtest/gtest.h>

#include "app/heroes/hero_store.h"
#include "app/team/team_driver.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/render/texture.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

constexpr long long SCRIPT_ENCHANTED = 10001001;
constexpr long long SCRIPT_INFECTED = 10001006;

TEST(FumoIsolateScript, EnchantsAPieceAndCuresAndReleasesTheRoomsHero) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    auto st = server.server().store().prepare(
        "UPDATE heroes SET record = json_set(record, '$.color', 4, '$.equips', json('[1,0,0,0,0,0]')) "
        "WHERE player_id = ? AND table_id = ?");
    st.bind(1, dev).bind(2, SCRIPT_ENCHANTED);
    st.run();
    for (long long item : {50001031, 50001032, 50001033}) hero_test::plantItem(server, dev, item, 1);
    hero_test::plantItem(server, dev, 40001017, 5);
    auto p = dev::DevPlayer::load(server.server().store(), dev);
    ASSERT_TRUE(p);
    // The room runs since the account's first login: nothing of it is planted.
    p->set("mana", 1'000'000);
    p->save(server.server().store());

    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    const auto pictures = team_test::runScript(driver, "fumo_isolate_dev.json");
    ASSERT_EQ(pictures.size(), 7u);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    const nlohmann::json hero = hero_test::storedHero(server, dev, SCRIPT_ENCHANTED);
    EXPECT_EQ(hero["fumos"][0], 150);
    EXPECT_EQ(hero["fumo_levels"][0], 1);
    EXPECT_TRUE(hero_test::storedHero(server, dev, SCRIPT_INFECTED).is_object());
    auto after = dev::DevPlayer::load(server.server().store(), dev);
    EXPECT_EQ(after->get("_isolate_stage"), 3);
    EXPECT_EQ(after->get("_isolate_released"), 1);
}

}  // namespace
}  // namespace ozu
