// The name card during the forced guide against a development server: the guide's shelter, which
// the closing story put back, must not swallow the taps on the card.
#include <gtest/gtest.h>

#include "app/helpers/shared_fixture.h"
#include "app/model/self_player.h"
#include "app/ui/base_scene.h"
#include "devserver/dev_player.h"
#include "engine/scene/director.h"

namespace ozu::test {
namespace {

class NameDuringGuideTest : public SharedTest {};

TEST_F(NameDuringGuideTest, TheCardTakesTapsAndCannotBeClosedWhileTheGuideRuns) {
    auto player = dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0));
    player->set("guide_id", 300107);
    player->save(host.server().store());
    self().storyData().onDataFromBackend({{"guide_id", 300107}});
    auto* scene = dynamic_cast<BaseScene*>(engine::Director::getInstance().getRunningScene().get());
    ASSERT_TRUE(scene);
    scene->showGuildShelterLayerIfNeccesary();
    ASSERT_TRUE(scene->isShelterShown()) << "the shelter the guide keeps between its steps";

    windows().openWindow("edit_player_name");
    ASSERT_TRUE(client->waitForWindow("edit_player_name", 60));
    ASSERT_TRUE(client->frames(10));
    EXPECT_FALSE(scene->isShelterShown());
    EXPECT_FALSE(windows().getWindow("edit_player_name")->nodeByName("close_btn")->isVisible());
    // The offered name goes to the server (the veteran named before: the rename is confirmed).
    ASSERT_TRUE(client->tap("edit_player_name/ok_btn"));
    ASSERT_TRUE(client->frames(5));
    if (windows().isWindowOpen("alert")) {
        ASSERT_TRUE(answerAlert(true));
    }
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("edit_player_name"));
    // Named, and the city at once on past the naming's end to its story.
    EXPECT_EQ(dev::DevPlayer::load(host.server().store(), self().playerID.value_or(0))->get("guide_id"),
              300109);
    EXPECT_TRUE(windows().isWindowOpen("story"));
}

}  // namespace
}  // namespace ozu::test
