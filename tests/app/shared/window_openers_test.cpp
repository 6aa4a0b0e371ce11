// The scene-change effect and the openers that fetch art first.
#include "app/common/shared/window_openers.h"

#include <cmath>
#include "app/common/tables/campaign_table.h"

#include "engine/nodes/skeleton_node.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_data.h"
#include "shared_fixture.h"

namespace ozu::test {
namespace {

// Drives the scene-change effect and the window openers in a running client, counting frames to
// check when callbacks run and when touches return. Art fetching goes to this recorder, which
// notes what was asked for and finishes inside the call, so any delay left belongs to the effect.
// The callback may be empty and is then skipped.
struct Downloads : AssetDownload {
    void downloadRes(const std::vector<std::string>& files, std::function<void()> done) override {
        asked.push_back(files);
        if (done) done();
    }
    void preloadCharacters(const std::vector<long long>& ids, std::function<void()> done) override {
        heroes = ids;
        if (done) done();
    }
    std::vector<std::vector<std::string>> asked;
    std::vector<long long> heroes;
};

class WindowOpenersTest : public SharedTest {
protected:
    // Both nodes are looked up by name on each call, so the tests see what the layer holds now.
    // The result is null until the node has been added.
    engine::NodePtr block() { return windows().getLayer_(SCENE_EFFECT_LAYER)->getChildByName("block_Layer"); }
    engine::NodePtr effect() {
        return windows().getLayer_(SCENE_EFFECT_LAYER)->getChildByName("scene_effect");
    }
};

// Covers one full run and a second one on the same layer.
TEST_F(WindowOpenersTest, TheEffectBlocksTouchesAndAlwaysGivesThemBack) {
    int called = 0;
    showChangeSceneEffect([&] { ++called; });
    ASSERT_TRUE(block());
    EXPECT_TRUE(block()->isVisible());
    EXPECT_TRUE(windows().getLayer_(SCENE_EFFECT_LAYER)->getParent());
    // The callback comes 0.5 s after the start.
    const int half =
        static_cast<int>(std::lround(0.5 / engine::Director::getInstance().getAnimationInterval()));
    ASSERT_TRUE(client->frames(half - 1));
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(client->frames(2));
    EXPECT_EQ(called, 1);
    // A second effect reuses the layer's children and runs its own callback.
    const engine::NodePtr firstBlock = block();
    const engine::NodePtr firstEffect = effect();
    showChangeSceneEffect([&] { ++called; });
    EXPECT_EQ(block(), firstBlock);
    EXPECT_EQ(effect(), firstEffect);
    // The effect node may be missing, and then the block is the only child.
    EXPECT_EQ(windows().getLayer_(SCENE_EFFECT_LAYER)->getChildren().size(), firstEffect ? 2u : 1u);
    ASSERT_TRUE(client->frames(half + 1));
    EXPECT_EQ(called, 2);
    // Whether or not the effect has its clip, touches come back.
    ASSERT_TRUE(client->frames(120));
    EXPECT_FALSE(block()->isVisible());
}

// With no clip to play, no end of a clip can lift the block, so the release must not depend on
// one.
TEST_F(WindowOpenersTest, AnEffectWithoutItsClipStillGivesTouchesBack) {
    // The effect node the layer keeps, made from a skeleton that lacks the clip.
    auto data = std::make_shared<engine::SkeletonData>(
        *engine::SkeletonData::parse({{"animations", nlohmann::json::object()}}));
    auto bare = std::make_shared<engine::SkeletonNode>(data);
    // The name is what makes showChangeSceneEffect() pick up this node instead of making its own.
    bare->setName("scene_effect");
    windows().getLayer_(SCENE_EFFECT_LAYER)->addChild(bare);
    showChangeSceneEffect();
    ASSERT_TRUE(block()->isVisible());
    ASSERT_TRUE(client->frames(120));
    EXPECT_FALSE(block()->isVisible());
}

// Goes from chapter 1, which fetches nothing, to chapter 3, which fetches the atlases, and then to
// the team windows.
TEST_F(WindowOpenersTest, TheCampaignMapOpensBehindTheEffectAndFetchesPastChapterOne) {
    standIn({"CampaignMapWindow", "SelectTeamWindow", "SelectTeamMercenaryWindow"});
    auto downloads = std::make_shared<Downloads>();
    setAssetDownload(downloads);
    self().normal_chapter_id = 1;
    int called = 0;
    openChapterWindowAsync({{"chapter", 1}}, [&] {
        ++called;
        // The window has to be open before the callback runs, so callers can use it there.
        EXPECT_TRUE(windows().isWindowOpen("campaign_map"));
    });
    EXPECT_TRUE(downloads->asked.empty());
    // The call only starts the effect; the window follows about half a second later, within 31
    // frames at 60 a second.
    EXPECT_FALSE(windows().isWindowOpen("campaign_map"));
    ASSERT_TRUE(client->frames(31));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(windows().getWindow("campaign_map")->openParams()["chapter"], 1);
    // Closed so that the check after the second opening cannot pass on this window.
    windows().closeWindow("campaign_map", {}, {.skipAnimation = true});

    self().normal_chapter_id = 3;
    openChapterWindowAsync({{"chapter", 3}});
    // The download is asked for during the call, before a frame has run.
    ASSERT_EQ(downloads->asked.size(), 1u);
    EXPECT_EQ(downloads->asked[0], chapterAtlasFiles(PlatformId::DESKTOP));
    ASSERT_TRUE(client->frames(31));
    EXPECT_TRUE(windows().isWindowOpen("campaign_map"));
    EXPECT_EQ(chapterAtlasFiles(PlatformId::ANDROID).size(), 3u);

    // The flag chooses the mercenary window. No frames are needed here, because the recorder
    // reports the characters as loaded at once.
    openSelectTeamWindowAsync({{"stage", 100001}}, true);
    EXPECT_TRUE(windows().isWindowOpen("select_team_mercenary"));
    // One id is handed over per hero the player owns; a player whose hero list is not loaded
    // counts as none.
    EXPECT_EQ(downloads->heroes.size(), self().heros_ ? self().heros_->size() : 0u);
    openSelectTeamWindowAsync({{"stage", 100001}});
    EXPECT_EQ(windows().getWindow("select_team")->openParams()["stage"], 100001);
}

TEST_F(WindowOpenersTest, StageLookUpsForTheLiveGuide) {
    const CampaignTable& campaign = *context().tables().campaign;
    // front() on an empty list would be undefined, so the test stops here if the table has no
    // rows.
    ASSERT_FALSE(campaign.ids().empty());
    const std::int64_t stage = campaign.ids().front();
    EXPECT_EQ(getFightID(stage), static_cast<std::int64_t>(campaign.fightID(stage)));
    // Unknown ids are answered with 0 or an empty result, and the summon list is left as it was.
    EXPECT_EQ(getFightID(987654321), 0);
    EXPECT_TRUE(getMonsterDisplay(987654321).empty());
    std::vector<long long> summons;
    pushSummonMonsterID(summons, 987654);
    EXPECT_TRUE(summons.empty());
}

}  // namespace
}  // namespace ozu::test
