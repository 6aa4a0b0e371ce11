// The shipped hero growth script (scripts/steps/hero_growth_dev.json): potions on a hero, a compose
// chain worn in an empty slot, an advance through its preview and effect, and a part's source
// followed to its stage and back, against a development server whose store holds what
// docs/SCRIPTS.md plants.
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

constexpr long long GROWN = 10001002;

TEST(HeroGrowthScript, LevelsComposesWearsAdvancesAHeroAndFollowsASourceBack) {
    test::DevServerHost server;
    const long long dev = team_test::playerOf(server, "dev");
    auto plant = [&](long long item, long long num) { hero_test::plantItem(server, dev, item, num); };
    // The first piece's chain: its own part, and the parts of the part it lacks.
    plant(30001049, 1);
    plant(30001031, 1);
    plant(30001013, 1);
    for (long long piece : {20001050, 20001051, 20001052, 20001053, 20001054}) plant(piece, 1);
    auto st = server.server().store().prepare(
        "UPDATE heroes SET record = json_set(record, '$.lev', 10, '$.exp', 490) WHERE player_id = ? AND "
        "table_id = ?");
    st.bind(1, dev).bind(2, GROWN);
    st.run();
    auto p = dev::DevPlayer::load(server.server().store(), dev);
    ASSERT_TRUE(p);
    p->set("mana", 2'000'000);
    // The third chapter is open, so the part's first source can be followed.
    p->set("normal_chapter_id", 3);
    p->set("normal_campaign_id", 300016);
    p->save(server.server().store());

    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    test::ClientDriver driver(options);
    ASSERT_TRUE(driver.start());
    const auto pictures = team_test::runScript(driver, "hero_growth_dev.json");
    ASSERT_EQ(pictures.size(), 12u);
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;

    const nlohmann::json hero = hero_test::storedHero(server, dev, GROWN);
    EXPECT_GT(hero.value("lev", 0), 10);
    EXPECT_EQ(hero.value("color", 0), 4);
}

}  // namespace
}  // namespace ozu
