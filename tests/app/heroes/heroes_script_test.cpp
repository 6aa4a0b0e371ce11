// The shipped hero script (scripts/steps/heroes_dev.json): from the city's hero button into the
// roster, a summon from fragments, the detail window, a star-up and a one-key advance, against a
// development server whose store holds what docs/SCRIPTS.md plants.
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

constexpr long long SUMMONED = 10001010;
constexpr long long PAGED = 10001002;

TEST(HeroesScript, SummonsOpensAPagedHeroRaisesItsStarAndAdvancesIt) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    auto plant = [&](long long item, long long num) { hero_test::plantItem(server, dev, item, num); };
    plant(60001010, 10);
    plant(60001002, 100);
    for (long long piece : {20001049, 20001050, 20001051, 20001052, 20001053, 20001054}) plant(piece, 1);
    auto p = dev::DevPlayer::load(server.server().store(), dev);
    ASSERT_TRUE(p);
    p->set("mana", 2'000'000);
    p->save(server.server().store());

    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    const auto pictures = team_test::runScript(driver, "heroes_dev.json");
    ASSERT_EQ(pictures.size(), 8u);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    EXPECT_TRUE(hero_test::storedHero(server, dev, SUMMONED).is_object());
    const nlohmann::json paged = hero_test::storedHero(server, dev, PAGED);
    EXPECT_EQ(paged.value("star", 0), 4);
    EXPECT_EQ(paged.value("color", 0), 4);
}

}  // namespace
}  // namespace ozu
