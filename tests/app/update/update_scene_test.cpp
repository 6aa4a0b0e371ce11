/*
 * Steps the update scene frame by frame and plays the server by hand. The scene gets a post
 * function that stores its requests in a list; a test answers them in order, advances the
 * director, presses alert buttons and then looks at the next request, the alert or the count of
 * game starts. The update switches are shared state outside the fixture, so a test sets them
 * before it makes the scene and the destructor resets them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/update/update_scene.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "support/startup_fixture.h"

namespace ozu {
namespace {

// A scene whose web requests are held here, to be answered by the test.
class UpdateSceneTest : public testing::Test {
protected:
    // Without the reset, a centre address or WINDOWS_UPDATE set by one test would still apply in
    // the next one.
    ~UpdateSceneTest() override { updateSwitches() = {}; }

    // The callbacks given to the scene capture the fixture, so they must not run after it is
    // destroyed. The package version is always 1.0.0 here, and the package infos default to an
    // empty object rather than to null.
    std::shared_ptr<UpdateScene> makeScene(Platform platform,
                                           nlohmann::json infos = nlohmann::json::object()) {
        UpdateSceneSetup setup;
        setup.packageInfos = std::move(infos);
        setup.platform = platform;
        setup.updatePath = (box.dir() / "update").string() + "/";
        setup.packageVersion = "1.0.0";
        setup.scriptRoots = {test::shippedScripts().string() + "/"};
        setup.startGame = [this] { ++gamesStarted; };
        setup.post = [this](const std::string& url, const nlohmann::json& params,
                            std::function<void(const nlohmann::json&, bool)> done) {
            posted.push_back({url, params, std::move(done)});
        };
        auto scene = UpdateScene::create(std::move(setup));
        scene->run();
        // The scene enters in the first frame and starts asking in the second.
        frames(scene, 2);
        return scene;
    }

    void frames(const std::shared_ptr<UpdateScene>& scene, int n) {
        (void)scene;
        // The director is stepped, not the scene passed in. A step is 1/60 second, so 30 frames
        // are half a second of scene time.
        for (int i = 0; i < n; ++i) engine::Director::getInstance().step(1.0f / 60);
    }

    // Answers the oldest request still held.
    void answer(const nlohmann::json& body, bool ok) {
        ASSERT_LT(answered, posted.size());
        // The callback is copied out and the index moved on before the call, because the callback
        // may post the next request. That appends to the vector and can move its elements, so a
        // reference into it would dangle.
        auto done = posted[answered++].done;
        done(body, ok);
    }

    static void press(const engine::NodePtr& button) {
        // A missing node or one that is no button gives null here and stops the press. The tap
        // lands on the button's own origin in world space, and the end of the touch is sent only
        // if its start was accepted.
        auto* b = dynamic_cast<engine::Button*>(button.get());
        ASSERT_NE(b, nullptr);
        const engine::Vec2 at = b->convertToWorldSpaceAR({0, 0});
        ASSERT_TRUE(b->touchBegan(at));
        b->touchEnded(at);
    }

    // Walks down from update_view one name at a time and gives null as soon as a name is missing.
    // An empty second name stops at the first level; "update_alert" with "yes" ends at the alert's
    // yes button.
    static engine::NodePtr find(const std::shared_ptr<UpdateScene>& scene, const std::string& a,
                                const std::string& b = "") {
        engine::NodePtr node = scene->getChildByName("update_view");
        if (node) node = node->getChildByName(a);
        if (node && !b.empty()) node = node->getChildByName(b);
        return node;
    }

    struct Posted {
        std::string url;
        nlohmann::json params;
        std::function<void(const nlohmann::json&, bool)> done;
    };
    test::StartupSandbox box;
    std::vector<Posted> posted;
    // Index of the oldest unanswered request. Entries are never removed from the list, so its size
    // is the number of requests sent since the test began.
    std::size_t answered = 0;
    int gamesStarted = 0;
};

TEST_F(UpdateSceneTest, StartingTheGameDropsThePicturesNothingUses) {
    auto scene = makeScene(Platform{PlatformId::DESKTOP, false});
    ASSERT_EQ(posted.size(), 1u);
    // A picture the scene no longer holds, kept only by the cache.
    ASSERT_TRUE(engine::TextureCache::instance().addImage("button/update_alert_bg.png"));
    ASSERT_TRUE(engine::TextureCache::instance().textureForKey("button/update_alert_bg.png"));
    answer({{"url", "http://game.example/api"}}, true);
    frames(scene, 12);
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_FALSE(engine::TextureCache::instance().textureForKey("button/update_alert_bg.png"));
}

// Three requests are traced: the address from the switches fails, the built-in one fails, and
// after the player presses yes the third goes to the address from the switches again.
TEST_F(UpdateSceneTest, TheCentreFallsBackOnceToTheBuiltInAddress) {
    updateSwitches().centerUrl = "http://127.0.0.1:1/center/v1";
    auto scene = makeScene({PlatformId::DESKTOP, true});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].url, "http://127.0.0.1:1/center/v1");
    EXPECT_EQ(posted[0].params["mid"], CENTER_MID);
    answer({}, false);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].url, BUILT_IN_CENTER_URL);
    EXPECT_FALSE(scene->alertOpen());
    // The built-in address failing too asks the player; no third request is sent on its own.
    answer({}, false);
    EXPECT_TRUE(scene->alertOpen());
    // Half a second passes with the alert open, long enough for an unwanted retry to show up in
    // the count below.
    frames(scene, 30);
    EXPECT_EQ(posted.size(), 2u);
    press(find(scene, "update_alert", "yes"));
    frames(scene, 30);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[2].url, "http://127.0.0.1:1/center/v1");
    // Without --update the desktop build starts the game after the centre's answer.
    answer({{"url", "http://game"}}, true);
    frames(scene, 10);
    EXPECT_EQ(gamesStarted, 1);
}

// A centre answer without `url` sends the version request to the default address, and a version
// answer without `curr_version` starts the game at once.
TEST_F(UpdateSceneTest, WithoutAServerUrlTheVersionCheckGoesToTheDefault) {
    // With this switch the desktop scene goes on to the version check after the centre's answer
    // instead of starting the game.
    updateSwitches().WINDOWS_UPDATE = true;
    // No centre address is set in the switches, so center_url from the package infos is asked
    // first. Their url is the default used when the centre's answer names none.
    auto scene = makeScene({PlatformId::DESKTOP, true},
                           {{"center_url", "http://centre/center/v1"}, {"url", "http://infos/version"}});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].url, "http://centre/center/v1");
    answer({{"server_id", 1}}, true);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].url, "http://infos/version");
    EXPECT_EQ(posted[1].params, (nlohmann::json{{"mid", VERSION_MID}}));
    // The minimum of 9.9.9 is far above the package's 1.0.0, yet the game starts: without
    // curr_version the minimum does not hold the player back.
    answer({{"min_hot_version", "9.9.9"}}, true);
    frames(scene, 10);
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(UpdateSceneTest, OneRequestAtATime) {
    auto scene = makeScene({PlatformId::ANDROID, true});
    ASSERT_EQ(posted.size(), 1u);
    int calls = 0;
    // The first request is still held, so this one is dropped: it is neither posted nor queued,
    // and its callback is not run with a failure either.
    scene->webRequest_("http://other", {}, [&](const nlohmann::json&, bool) { ++calls; });
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(calls, 0);
    // A phone starts at the built-in address, so its failure goes straight to the alert.
    answer({}, false);
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_TRUE(scene->alertOpen());
}

TEST_F(UpdateSceneTest, OneAlertAtATime) {
    auto scene = makeScene({PlatformId::ANDROID, true});
    answer({}, false);
    ASSERT_TRUE(scene->alertOpen());
    int second = 0;
    // The connection alert is already open, so this call must change neither its text nor its
    // callback.
    scene->alert_("FAILED_DOWNLOAD", [&](bool) { ++second; });
    auto text = std::dynamic_pointer_cast<engine::Label>(find(scene, "update_alert", "update_alert_text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), scene->tr_("FAILED_CONNECT_SERVER"));
    // A key without a text is returned as it is, so the comparison above would also pass with the
    // translation missing. This line rules that out.
    EXPECT_NE(text->getString(), "FAILED_CONNECT_SERVER");
    frames(scene, 30);
    press(find(scene, "update_alert", "yes"));
    frames(scene, 30);
    // The yes press belonged to the first alert; the callback of the refused one must stay silent
    // even after the alert has closed.
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(scene->alertOpen());
}

TEST_F(UpdateSceneTest, AnAlertThatStaysRunsItsCallbackOnEveryPress) {
    auto scene = makeScene({PlatformId::ANDROID, true});
    int presses = 0;
    AlertOptions stays;
    // Keeps the alert open after a press, so the same button can be pressed again.
    stays.skipClose = true;
    scene->alert_(
        "APP_STORE_UPDATE_PROMPT", [&](bool yes) { presses += yes ? 1 : 100; }, stays);
    frames(scene, 30);
    for (int i = 0; i < 3; ++i) {
        press(find(scene, "update_alert", "yes"));
        frames(scene, 30);
    }
    EXPECT_EQ(presses, 3);
    EXPECT_TRUE(scene->alertOpen());
    EXPECT_EQ(scene->tr_("NO_SUCH_UPDATE_KEY"), "NO_SUCH_UPDATE_KEY");
}

}  // namespace
}  // namespace ozu
