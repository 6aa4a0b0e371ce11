// The guide predicates over the player's progress, including progress not known yet.
#include "app/model/guide_checks.h"

#include <gtest/gtest.h>

#include "app/helpers/guide_functions.h"
#include "app/model/story_data.h"
#include "app/tables/function_open_table.h"
#include "app/tables/new_guide_table.h"
#include "support/dev_client.h"

namespace ozu {
namespace {

// Turns a plain guide number, story number and off switch into a StoryData and a GuideChecks, then
// compares the predicates with tables of expected answers. The guide steps come from the shipped
// guide table, so the tests follow its data. The free functions are tested beside them: the split
// and the function-open check on plain values, and the removal of old markers on a bare node tree.
// Nothing but the shipped tables is shared between the tests.
std::int64_t lastStep() {
    return *test::shippedAppTables().newGuide->getLastID();
}

// Without a guide number nothing is fed in, so the data stays in its unknown state and the story
// number is dropped too. A guide of 0 is known progress and is fed in like any other.
StoryData progress(std::optional<long long> guide, long long story = 0) {
    StoryData data;
    if (guide) data.onDataFromBackend({{"guide_id", *guide}, {"story_id", story}});
    return data;
}

TEST(GuideChecks, PredicatesOverTheProgress) {
    const NewGuideTable* table = test::shippedAppTables().newGuide.get();
    const std::int64_t last = lastStep();
    // Must stay below the last step, or the rows that expect a running guide at mid would test its
    // end.
    const std::int64_t mid = guide::NEW_GUIDE_BASE_ID + 5;
    ASSERT_LT(mid, last);
    struct Case {
        const char* what;
        std::optional<long long> guide;
        bool off;
        bool during;
        std::int64_t probe;
        bool lower;
        bool equal;
    };
    // Once the guide is over, neither comparison answers true: with last stored and last probed,
    // equal is still false. The off switch silences a running guide the same way: mid probed with
    // mid is equal with off false and not equal with off true.
    const Case cases[] = {
        {"unknown progress", std::nullopt, false, false, 1, false, false},
        {"not past the first step", 0, false, true, 1, true, false},
        {"a step of the guide", mid, false, true, mid, false, true},
        {"below a later step", mid, false, true, mid + 1, true, false},
        {"the last step is over", last, false, false, last, false, false},
        {"beyond the last step", last + 1, false, false, last + 5, false, false},
        {"at the base", guide::NEW_GUIDE_BASE_ID, false, false, last, false, false},
        {"a step of the earlier guide, taken as this one's", guide::GUIDE_ID_START + 4, false, true, last,
         true, false},
        {"the earlier guide's end", guide::GUIDE_ID_START + 72, false, false, last, false, false},
        {"guide windows off", 0, true, false, 1, false, false},
        {"guide windows off mid-guide", mid, true, false, mid, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StoryData story = progress(c.guide);
        GuideChecks checks(story, table, c.off);
        EXPECT_EQ(checks.isDuringForceGuide(), c.during);
        EXPECT_EQ(checks.nowGuideLowerThan(c.probe), c.lower);
        EXPECT_EQ(checks.nowGuideEqualTo(c.probe), c.equal);
        // False in every row, even where nowGuideLowerThan is true; the two names are close but
        // their answers are not.
        EXPECT_FALSE(checks.nowGuideIdLowerThen(c.probe));
    }
}

TEST(GuideChecks, StoryListsAreNotHeldByTheGuideSwitches) {
    const NewGuideTable* table = test::shippedAppTables().newGuide.get();
    struct Case {
        std::vector<std::int64_t> list;
        long long story;
        bool lower;
    };
    // Entries of 0 and below do not count: story -5 is under both 0 and -1, yet the answer is
    // false. One greater entry is enough, as 9 is for story 5 in {3, 9}, and the comparison is
    // strict, so {5} against 5 is false.
    const Case cases[] = {
        {{}, 5, false},        {{0, -1}, 0, false}, {{0, -1}, -5, false},
        {{0, -1, 6}, 5, true}, {{5}, 5, false},     {{3, 9}, 5, true},
    };
    for (bool off : {false, true}) {
        for (const Case& c : cases) {
            const StoryData story = progress(0, c.story);
            EXPECT_EQ(GuideChecks(story, table, off).storyIDLowerThen(c.list), c.lower)
                << "story " << c.story << " first entry " << (c.list.empty() ? 0 : c.list[0]) << " off "
                << off;
        }
    }
}

TEST(GuideChecks, TheSplitAndTheFunctionOpenTest) {
    EXPECT_TRUE(ABTest(100002));
    EXPECT_FALSE(ABTest(100001));
    EXPECT_FALSE(ABTest(std::nullopt));

    const FunctionOpenTable& table = *test::shippedAppTables().functionOpen;
    // A row that sets a level only, and one that sets a stage.
    std::optional<std::int64_t> byLevel, byStage;
    // Takes the first row of each kind. A level above 1 keeps level - 1 at 1 or more, and a stage
    // above 0 keeps stage - 1 from going negative.
    for (std::int64_t id : table.ids()) {
        if (!byLevel && table.level(id) > 1 && table.stage(id) == 0) byLevel = id;
        if (!byStage && table.stage(id) > 0) byStage = id;
    }
    ASSERT_TRUE(byLevel && byStage);
    const long long level = static_cast<long long>(table.level(*byLevel));
    EXPECT_TRUE(isFunctionOpen(table, *byLevel, level, 0));
    // A very high stage does not make up for a level one short.
    EXPECT_FALSE(isFunctionOpen(table, *byLevel, level - 1, 999999));
    const long long stage = static_cast<long long>(table.stage(*byStage));
    const long long need = static_cast<long long>(table.level(*byStage));
    EXPECT_TRUE(isFunctionOpen(table, *byStage, need, stage));
    EXPECT_FALSE(isFunctionOpen(table, *byStage, 99, stage - 1));
}

// A window that once drew not-forced guide markers.
struct MarkedWindow : engine::Node, GnfGuideHost {};

TEST(GuideChecks, OldGuideMarkersAreOnlyTakenAway) {
    auto window = std::make_shared<MarkedWindow>();
    auto mark = [&](const std::string& name) {
        auto node = engine::Node::create();
        node->setName(name);
        window->addChild(node);
    };
    // A whole first set, a second one without its dialog, and a node that is no marker.
    for (const char* name : {"circle_1", "hand_1", "dialog_1", "circle_2", "hand_2", "button"}) mark(name);
    // With the new guide in force nothing is drawn, not even again for a window that drew once.
    window->gnfBtn = true;
    gnfWindowNext(*window);
    showGnfGuide(*window);
    EXPECT_EQ(window->getChildren().size(), 6u);

    finishNFGuide(*window);
    EXPECT_FALSE(window->getChildByName("circle_1"));
    EXPECT_FALSE(window->getChildByName("hand_1"));
    EXPECT_FALSE(window->getChildByName("dialog_1"));
    EXPECT_TRUE(window->getChildByName("circle_2"));
    EXPECT_TRUE(window->getChildByName("button"));
    // Without a first circle, a stray hand stays.
    mark("hand_1");
    finishNFGuide(*window);
    EXPECT_TRUE(window->getChildByName("hand_1"));
}

}  // namespace
}  // namespace ozu
