/*
 * Drives a skeleton node frame by frame and checks when its clips complete, loop, queue and fire
 * events, and how bone points respond to scale and flip. The fixture writes hero.json to a
 * temporary folder, make() adds a node at scale 2 whose listener records into completions_, and
 * step() advances the director while counting in frame_. Tests save frame_ as they start a clip
 * and compare later stamps with it, so expected times are whole frames: seconds times 30. The
 * tests at the end use SkeletonData and SkeletonAnimation directly, without a scene.
 */
#include "engine/nodes/skeleton_node.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/asset_paths.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kFrame = 1.0f / 30;

// A skeleton descriptor on disk and a running scene that steps at 30 frames a second.
class SkeletonTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the folder name, so tests of this fixture running side by
        // side do not overwrite or delete each other's descriptor.
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("ozu_skel_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a node reads it.
        std::ofstream(dir_ / "hero.json") << R"({
          "animations": {
            "attack": {"duration": 0.5, "events": [{"name": "hit", "time": 0.2}]},
            "wait3": {"duration": 1.0, "loop": true},
            "win": {"duration": 0.4}
          },
          "bones": {"Phead": [0, 150], "Pleft": [-30, 0], "Pright": {"x": 40, "y": 0}},
          "skins": ["default", "skin1"],
          "attackPoints": [[50, 80], [60, 90]]
        })";
        // Names resolve to themselves, so the full paths the tests build reach the disk unchanged.
        engine::setAssetResolver([](std::string_view name) { return std::string(name); });
        engine::Director::getInstance().reset();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        // This makes frame_ 1 before a test body starts, which is why tests measure from a saved
        // start and not from zero.
        step(1);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        std::filesystem::remove_all(dir_);
    }
    engine::SkeletonNodePtr make(const std::string& file) {
        auto node = engine::SkeletonNode::create(file, {}, 2);
        scene_->addChild(node);
        // The listener captures the fixture and must not fire once that is gone. A test that sets
        // its own complete listener replaces this one.
        node->setCompleteListener([this](int, const std::string& name, int loops) {
            completions_.push_back({name, loops, frame_});
        });
        return node;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a listener called inside it stamps the frame in
            // progress: a 15-frame clip started at frame_ 1 is stamped 16.
            ++frame_;
            engine::Director::getInstance().step(kFrame);
        }
    }
    struct Completion {
        std::string name;
        int loops;
        int frame;
        bool operator==(const Completion&) const = default;
    };

    std::filesystem::path dir_;
    engine::ScenePtr scene_;
    std::vector<Completion> completions_;
    int frame_ = 0;
};

TEST_F(SkeletonTest, CompletionFiresOnTheFrameTheDurationEnds) {
    auto node = make((dir_ / "hero.json").string());
    ASSERT_TRUE(node->setAnimation(0, "attack", false));
    const int start = frame_;
    // 14 frames come to about 0.467 s, short of the 0.5 s of "attack". Fifteen float additions of
    // 1/30 need not give exactly 0.5, so the node must absorb that rounding and not finish a frame
    // late.
    step(14);
    EXPECT_TRUE(completions_.empty());
    step(1);  // 15 frames = 0.5 s
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_EQ(completions_[0], (Completion{"attack", 1, start + 15}));
    // A one-shot clip completes once and stays current until replaced.
    step(30);
    EXPECT_EQ(completions_.size(), 1u);
    EXPECT_EQ(node->getCurrentAnimation(), "attack");
}

TEST_F(SkeletonTest, LoopsCompleteEveryRoundAndTimeScaleSpeedsThemUp) {
    auto node = make((dir_ / "hero.json").string());
    node->setAnimation(0, "wait3", true);
    const int start = frame_;
    // "wait3" lasts 30 frames, so its second round ends on the sixtieth. The loop number passed to
    // the listener counts up with each round.
    step(60);
    ASSERT_EQ(completions_.size(), 2u);
    EXPECT_EQ(completions_[0].frame, start + 30);
    EXPECT_EQ(completions_[1], (Completion{"wait3", 2, start + 60}));

    completions_.clear();
    node->setTimeScale(2);
    // Setting the clip again starts it from zero. At time scale 2 its 1.0 s passes in 0.5 s, or 15
    // frames.
    node->setAnimation(0, "wait3", true);
    const int again = frame_;
    step(15);
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_EQ(completions_[0].frame, again + 15);
}

TEST_F(SkeletonTest, PausedNodeHoldsItsClip) {
    auto node = make((dir_ / "hero.json").string());
    node->setAnimation(0, "attack", false);
    step(5);
    node->pause();
    step(30);
    EXPECT_TRUE(completions_.empty());
    node->resume();
    // 5 frames before the pause and 10 after it make up the 15 of "attack"; the 30 in between do
    // not count.
    step(10);
    EXPECT_EQ(completions_.size(), 1u);
}

TEST_F(SkeletonTest, QueuedClipFollowsAndEventsFire) {
    auto node = make((dir_ / "hero.json").string());
    std::vector<std::pair<std::string, int>> events;
    node->setEventListener([&](int, const std::string& anim, const std::string& ev) {
        events.push_back({anim + ":" + ev, frame_});
    });
    node->setAnimation(0, "attack", false);
    node->addAnimation(0, "win", false);
    const int start = frame_;
    step(6);  // 0.2 s
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<std::string, int>{"attack:hit", start + 6}));
    // 6 + 9 frames bring "attack" to its end, and the queued clip is already current on that same
    // frame.
    step(9);
    EXPECT_EQ(node->getCurrentAnimation(), "win");
    step(12);  // win lasts 0.4 s from frame 15
    ASSERT_EQ(completions_.size(), 2u);
    EXPECT_EQ(completions_[1], (Completion{"win", 1, start + 27}));
}

TEST_F(SkeletonTest, ReplacingAClipDropsItsCompletionAndUnknownClipsChangeNothing) {
    auto node = make((dir_ / "hero.json").string());
    node->setAnimation(0, "attack", false);
    step(10);
    EXPECT_FALSE(node->setAnimation(0, "fly", false));
    EXPECT_EQ(node->getCurrentAnimation(), "attack");
    node->setAnimation(0, "win", false);
    // "attack" had 5 frames left, which these 12 would cover, so a single completion named "win"
    // shows that a replaced clip stays silent.
    step(12);
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_EQ(completions_[0].name, "win");
    node->clearTracks();
    EXPECT_EQ(node->getCurrentAnimation(), "");
}

TEST_F(SkeletonTest, ListenerMayStartTheNextClip) {
    auto node = make((dir_ / "hero.json").string());
    node->setCompleteListener([&](int, const std::string& name, int) {
        completions_.push_back({name, 0, frame_});
        // The new clip is set while the end of the old one is still being reported. It has to run
        // its full length from that frame: 15 for "attack" plus 12 for "win" gives 27.
        if (name == "attack") node->setAnimation(0, "win", false);
    });
    node->setAnimation(0, "attack", false);
    const int start = frame_;
    step(27);
    ASSERT_EQ(completions_.size(), 2u);
    EXPECT_EQ(completions_[1].frame, start + 27);
}

TEST_F(SkeletonTest, BonesSkinsAndAttackPointsFollowScaleAndFlip) {
    auto node = make((dir_ / "hero.json").string());
    EXPECT_EQ(node->getBonePosition("Phead"), (engine::Vec2{0, 300}));
    EXPECT_EQ(node->getBonePosition("Pright"), (engine::Vec2{80, 0}));
    // An unknown bone gives the origin, not an error, so callers cannot tell it from a bone that
    // lies there.
    EXPECT_EQ(node->getBonePosition("Pnone"), (engine::Vec2{0, 0}));
    node->setFlippedX(true);
    EXPECT_EQ(node->getBonePosition("Pright"), (engine::Vec2{-80, 0}));
    ASSERT_EQ(node->getAttackPoints().size(), 2u);
    // The second point (60, 90) doubles to (120, 180), and the flip negates x only.
    EXPECT_EQ(node->getAttackPoints()[1], (engine::Vec2{-120, 180}));
    EXPECT_TRUE(node->setSkin("skin1"));
    EXPECT_FALSE(node->setSkin("skin9"));
    EXPECT_EQ(node->getAnimation().skin(), "skin1");
}

TEST_F(SkeletonTest, MissingDescriptorGetsTheGenericClips) {
    auto node = make((dir_ / "no_such_hero.json").string());
    EXPECT_TRUE(node->getData().generic);
    for (const char* clip : {"stand",    "run",      "idle", "wait3",  "attack", "skill1",   "skill4",
                             "hurt",     "dead",     "win",  "summon", "change", "texiao01", "texiao03",
                             "texiao04", "texiao06", "wait", "wait1",  "walk",   "lie"})
        EXPECT_TRUE(node->hasAnimation(clip)) << clip;
    EXPECT_FALSE(node->hasAnimation("skill5"));
    node->setAnimation(0, "hurt", false);
    const int start = frame_;
    step(12);  // 0.4 s
    ASSERT_EQ(completions_.size(), 1u);
    EXPECT_EQ(completions_[0].frame, start + 12);
}

TEST(SkeletonData, RejectsWhatIsNoDescriptor) {
    EXPECT_FALSE(engine::SkeletonData::parse(nlohmann::json::parse(R"({"bones": {}})")));
    EXPECT_FALSE(engine::SkeletonData::parse(nlohmann::json::parse("[1, 2]")));
    const auto d = engine::SkeletonData::parse(
        nlohmann::json::parse(R"({"animations": {"a": {"duration": -1}, "b": 7}, "bones": {"P": "x"}})"));
    ASSERT_TRUE(d);
    // A negative duration is raised to 0. A clip or bone whose value has the wrong type is dropped
    // without failing the whole descriptor.
    EXPECT_EQ(d->findAnimation("a")->duration, 0);
    EXPECT_FALSE(d->findAnimation("b"));
    EXPECT_TRUE(d->bones.empty());
    EXPECT_EQ(d->skins, std::vector<std::string>{"default"});
}

}  // namespace

namespace {

TEST(SkeletonAnimation, AHugeStepOverATinyLoopStaysBounded) {
    auto data = engine::SkeletonData::parse(
        nlohmann::json::parse(R"({"animations": {"spin": {"duration": 0.001, "loop": true}}})"));
    ASSERT_TRUE(data);
    engine::SkeletonAnimation anim(std::make_shared<engine::SkeletonData>(*data));
    int calls = 0, last = 0;
    anim.setCompleteListener([&](int, const std::string&, int loops) {
        ++calls;
        last = loops;
    });
    anim.setAnimation(0, "spin", true);
    // A million seconds over a 0.001 s loop is about a billion rounds. The listener may hear of
    // about a hundred at most, yet the last number it gets must still count the skipped ones; the
    // bound below leaves 1000 for rounding.
    anim.update(1e6f);
    EXPECT_LE(calls, 101);
    EXPECT_GE(last, 999999000);
    anim.update(0.001f);
    EXPECT_GE(calls, 2);
}

}  // namespace
