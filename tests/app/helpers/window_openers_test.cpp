// The scene-change effect and the openers that fetch art first.
#include "app/helpers/window_openers.h"

#include <cmath>
#include "app/tables/campaign_table.h"

#include "engine/nodes/skeleton_node.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_data.h"
#include "shared_fixture.h"

namespace ozu::test {
namespace {

// Records what the openers ask for and answers within the call, or keeps the callback while hold
// is set. Only one callback is kept, so a second held request replaces the first. The using lines
// keep the base's other overloads of these names visible, which the overrides would hide.
struct Downloads : AssetDownload {
    using AssetDownload::downloadRes;
    using AssetDownload::preloadCharacters;
    void downloadRes(const std::vector<std::string>& files, Finished done) override {
        asked.push_back(files);
        if (!hold) {
            if (done) done(true);
        } else {
            held = std::move(done);
        }
    }
    // While held, the files are still coming; finish() delivers them, or the player's cancel.
    void finish(bool ok = true) {
        // The slot is emptied before the callback runs, so a request made inside the callback can
        // be held in turn, and a second finish() calls nothing.
        auto done = std::move(held);
        held = {};
        if (done) done(ok);
    }
    bool hold = false;
    Finished held;
    // Answers at once even while hold is set; hold concerns files only.
    void preloadCharacters(const std::vector<long long>& ids, Finished done) override {
        heroes = ids;
        if (done) done(true);
    }
    std::vector<std::vector<std::string>> asked;
    std::vector<long long> heroes;
};

class WindowOpenersTest : public SharedTest {
protected:
    // Both look the child up by name on each call, so comparing two results shows whether the node
    // was reused or made anew.
    engine::NodePtr block() { return windows().getLayer_(SCENE_EFFECT_LAYER)->getChildByName("block_Layer"); }
    engine::NodePtr effect() {
        return windows().getLayer_(SCENE_EFFECT_LAYER)->getChildByName("scene_effect");
    }
};

TEST_F(WindowOpenersTest, TheEffectBlocksTouchesAndAlwaysGivesThemBack) {
    int called = 0;
    showChangeSceneEffect([&] { ++called; });
    ASSERT_TRUE(block());
    EXPECT_TRUE(block()->isVisible());
    EXPECT_TRUE(windows().getLayer_(SCENE_EFFECT_LAYER)->getParent());
    // The callback comes 0.5 s after the start.
    const int half =
        static_cast<int>(std::lround(0.5 / engine::Director::getInstance().getAnimationInterval()));
    // One frame short of the half second and then one past it, to leave room for rounding. At 60
    // frames a second half is 30: nothing after 29 frames, called by 31.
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
    // The blocker is there in either case, while the effect node may be absent; a second run must
    // add neither again.
    EXPECT_EQ(windows().getLayer_(SCENE_EFFECT_LAYER)->getChildren().size(), firstEffect ? 2u : 1u);
    ASSERT_TRUE(client->frames(half + 1));
    EXPECT_EQ(called, 2);
    // Whether or not the effect has its clip, touches come back.
    ASSERT_TRUE(client->frames(120));
    EXPECT_FALSE(block()->isVisible());
}

TEST_F(WindowOpenersTest, AnEffectWithoutItsClipStillGivesTouchesBack) {
    // The effect node the layer keeps, made from a skeleton that lacks the clip.
    auto data = std::make_shared<engine::SkeletonData>(
        *engine::SkeletonData::parse({{"animations", nlohmann::json::object()}}));
    auto bare = std::make_shared<engine::SkeletonNode>(data);
    // This is the name effect() looks up, so the opener finds this node already in the layer. It
    // has no clip whose end could release the touches, so they must come back some other way.
    bare->setName("scene_effect");
    windows().getLayer_(SCENE_EFFECT_LAYER)->addChild(bare);
    showChangeSceneEffect();
    ASSERT_TRUE(block()->isVisible());
    ASSERT_TRUE(client->frames(120));
    EXPECT_FALSE(block()->isVisible());
}

TEST_F(WindowOpenersTest, TheCampaignMapOpensBehindTheEffectAndFetchesPastChapterOne) {
    standIn({"CampaignMapWindow", "SelectTeamWindow", "SelectTeamMercenaryWindow"});
    auto downloads = std::make_shared<Downloads>();
    setAssetDownload(downloads);
    // Chapter one needs no download, which the empty request list below confirms.
    self().normal_chapter_id = 1;
    int called = 0;
    // The check inside the callback fixes the order: the window is open before the caller hears of
    // it.
    openChapterWindowAsync({{"chapter", 1}}, [&] {
        ++called;
        EXPECT_TRUE(windows().isWindowOpen("campaign_map"));
    });
    EXPECT_TRUE(downloads->asked.empty());
    EXPECT_FALSE(windows().isWindowOpen("campaign_map"));
    // The window opens at the effect's half second, not within the call. At 60 frames a second
    // that is 30 frames, and 31 passes it.
    ASSERT_TRUE(client->frames(31));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(windows().getWindow("campaign_map")->openParams()["chapter"], 1);
    // Shut without animation so that the next isWindowOpen check speaks for the second opening and
    // not for this one.
    windows().closeWindow("campaign_map", {}, {.skipAnimation = true});

    self().normal_chapter_id = 3;
    openChapterWindowAsync({{"chapter", 3}});
    // The atlas files go out in one request. The double answers at once, so the effect's half
    // second is the only wait left.
    ASSERT_EQ(downloads->asked.size(), 1u);
    EXPECT_EQ(downloads->asked[0], chapterAtlasFiles(PlatformId::DESKTOP));
    ASSERT_TRUE(client->frames(31));
    EXPECT_TRUE(windows().isWindowOpen("campaign_map"));
    EXPECT_EQ(chapterAtlasFiles(PlatformId::ANDROID).size(), 3u);

    // The flag picks the mercenary window. No frames run before the check, so this opener works
    // within the call once the heroes are preloaded.
    openSelectTeamWindowAsync({{"stage", 100001}}, true);
    EXPECT_TRUE(windows().isWindowOpen("select_team_mercenary"));
    // One id is preloaded per hero the player holds, and none when there is no hero list.
    EXPECT_EQ(downloads->heroes.size(), self().heros_ ? self().heros_->size() : 0u);
    openSelectTeamWindowAsync({{"stage", 100001}});
    EXPECT_EQ(windows().getWindow("select_team")->openParams()["stage"], 100001);
}

// The march model as the opener sees it: whether its map came, and the request that brings it.
struct MarchModel : MarchMapAccess, MarchInfoLoader {
    bool hasMapInfo() const override { return hasMap; }
    // Answers within the call and leaves hasMap as it was. The opener must therefore go by the
    // answer it gets; asking hasMapInfo() again after a success would still say no.
    void loadMarchInfo(const nlohmann::json& params, std::function<void(error)> callback) override {
        asked.push_back(params);
        callback(answer);
    }
    bool hasMap = false;
    error answer = error::OK;
    std::vector<nlohmann::json> asked;
};

TEST_F(WindowOpenersTest, TheMarchOpensOnceItsArtAndMapAreThere) {
    standIn({"MarchWindow"});
    auto downloads = std::make_shared<Downloads>();
    // Held so that the state between the art request and its arrival can be checked.
    downloads->hold = true;
    setAssetDownload(downloads);
    auto march = std::make_shared<MarchModel>();
    setModelAccess(ModelType::MARCH, march);
    auto closeMarch = [&] { windows().closeWindow("march", {}, {.skipAnimation = true}); };

    // Nothing opens while the art is still coming; the map is asked for once it is there.
    openMarchWindowAsync();
    ASSERT_EQ(downloads->asked.size(), 1u);
    EXPECT_EQ(downloads->asked[0], marchAtlasFiles());
    EXPECT_FALSE(windows().isWindowOpen("march"));
    EXPECT_TRUE(march->asked.empty());
    downloads->finish();
    ASSERT_EQ(march->asked.size(), 1u);
    // The request carries an empty object, which does not compare equal to a JSON null.
    EXPECT_EQ(march->asked[0], nlohmann::json::object());
    EXPECT_TRUE(windows().isWindowOpen("march"));
    // No scene-change effect before the march.
    EXPECT_TRUE(!block() || !block()->isVisible());
    // Closed so that the failed request below can be seen to open nothing.
    closeMarch();

    // A failed map request opens nothing.
    downloads->hold = false;
    // This request is still recorded, as the second one. The count staying at 2 further down shows
    // that a model with its map sends none.
    march->answer = error::ERROR;
    openMarchWindowAsync();
    EXPECT_FALSE(windows().isWindowOpen("march"));

    // A model that holds its map opens the march without a request.
    march->hasMap = true;
    openMarchWindowAsync();
    EXPECT_EQ(march->asked.size(), 2u);
    EXPECT_TRUE(windows().isWindowOpen("march"));
}

TEST_F(WindowOpenersTest, TheScavengerCampArtComesBeforeItsCallback) {
    auto downloads = std::make_shared<Downloads>();
    downloads->hold = true;
    setAssetDownload(downloads);
    int called = 0;
    loadTrasherImageAsync([&] { ++called; });
    ASSERT_EQ(downloads->asked.size(), 1u);
    EXPECT_EQ(downloads->asked[0], trasherAtlasFiles(PlatformId::DESKTOP));
    // The request is out but its files are not, so the callback must wait for finish().
    EXPECT_EQ(called, 0);
    downloads->finish();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(trasherAtlasFiles(PlatformId::ANDROID),
              (std::vector<std::string>{"atlases/trasher_web.png", "atlases/trasher_web.png_alpha",
                                        "atlases/trasher_web.plist"}));
    // Without a callback it only fetches.
    downloads->hold = false;
    // The double answers at once here, so an empty callback must be tolerated. The count of 2
    // shows that an earlier fetch does not stop a new request.
    loadTrasherImageAsync();
    EXPECT_EQ(downloads->asked.size(), 2u);
}

TEST_F(WindowOpenersTest, StageLookUpsForTheLiveGuide) {
    const CampaignTable& campaign = *context().tables().campaign;
    ASSERT_FALSE(campaign.ids().empty());
    // The id comes from the loaded table, so the check does not depend on a particular stage being
    // in it.
    const std::int64_t stage = campaign.ids().front();
    EXPECT_EQ(getFightID(stage), static_cast<std::int64_t>(campaign.fightID(stage)));
    // An unknown stage gives 0 or an empty result and not a failure, and an unknown monster leaves
    // the list untouched.
    EXPECT_EQ(getFightID(987654321), 0);
    EXPECT_TRUE(getMonsterDisplay(987654321).empty());
    std::vector<long long> summons;
    pushSummonMonsterID(summons, 987654);
    EXPECT_TRUE(summons.empty());
    // Appended in order after what the list held.
    summons = {1};
    pushSummonMonsterID(summons, 10001011);
    pushSummonMonsterID(summons, 10001018);
    // The first call adds two ids (95000111 and 95000112), the second adds one, and the 1 stays in
    // front.
    EXPECT_EQ(summons, (std::vector<long long>{1, 95000111, 95000112, 95000181}));
}

}  // namespace
}  // namespace ozu::test
