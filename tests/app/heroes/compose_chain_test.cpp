// Making an item from the bag one request at a time, down the compose tree and back up.
#include <gtest/gtest.h>

#include <map>

#include "app/heroes/models/compose_chain.h"

namespace ozu {
namespace {

constexpr long long TARGET = 1, PART_A = 2, PART_B = 3, PART_C = 4, PART_D = 5;

// A small tree and a bag that composing changes as the server would.
class ComposeChainTest : public testing::Test {
protected:
    // PART_B and PART_D have no recipe and end the tree. Making one target from nothing uses two
    // of PART_B, one for the target and one for PART_A, and two of PART_D.
    std::map<long long, Recipe> recipes{
        {TARGET, {{PART_A, 1}, {PART_B, 1}}},
        {PART_A, {{PART_B, 1}, {PART_C, 1}}},
        {PART_C, {{PART_D, 2}}},
    };
    std::map<long long, long long> bag;
    std::vector<long long> sent;
    // No item has the id 0, so by default nothing is refused.
    long long refuse = 0;  // the item whose compose is refused
    // Lives in the fixture and not in the chain, so a test can read where the chain stopped.
    ComposeStack stack{TARGET};

    ComposeChain chain() {
        // An item without a recipe gives an empty one; count() comes first so that the lookup adds
        // no entry to the map.
        return ComposeChain([this](long long id) { return recipes.count(id) ? recipes[id] : Recipe{}; },
                            [this](long long id) { return bag[id]; },
                            [this](long long id, std::function<void(bool)> done) {
                                // Logged before the refusal, so a refused item also appears in
                                // sent. done runs within the call, so start() returns only when
                                // the whole chain has ended.
                                sent.push_back(id);
                                if (id == refuse) return done(false);
                                for (const auto& [part, num] : recipes[id]) bag[part] -= num;
                                ++bag[id];
                                done(true);
                            },
                            stack);
    }
};

TEST_F(ComposeChainTest, ATwoDeepChainMakesTheDeepestShortPartFirst) {
    // Exactly enough: PART_C uses both PART_D, PART_A uses one PART_B and the PART_C, and the
    // target uses the other PART_B and the PART_A.
    bag = {{PART_B, 2}, {PART_D, 2}};
    ComposeChain c = chain();
    std::optional<bool> ended;
    std::vector<std::size_t> depths;
    c.onStep = [&] { depths.push_back(stack.items().size()); };
    c.onEnd = [&](bool made) { ended = made; };
    c.start();
    EXPECT_EQ(sent, (std::vector<long long>{PART_C, PART_A, TARGET}));
    EXPECT_EQ(ended, true);
    EXPECT_FALSE(c.running());
    EXPECT_EQ(stack.items(), (std::vector<long long>{TARGET})) << "back at the target";
    EXPECT_EQ(depths, (std::vector<std::size_t>{2, 3, 2, 1})) << "down to C and up again";
    EXPECT_EQ(bag[TARGET], 1);
}

TEST_F(ComposeChainTest, ARefusedMiddleComposeEndsTheChain) {
    bag = {{PART_B, 2}, {PART_D, 2}};
    // PART_C is made by then; the refusal comes on the way back up.
    refuse = PART_A;
    ComposeChain c = chain();
    std::optional<bool> ended;
    c.onEnd = [&](bool made) { ended = made; };
    c.start();
    EXPECT_EQ(sent, (std::vector<long long>{PART_C, PART_A})) << "nothing after the refusal";
    EXPECT_EQ(ended, false);
    EXPECT_FALSE(c.running()) << "a new chain may start";
    EXPECT_EQ(stack.current(), PART_A) << "the stack stays where the chain stopped";
}

TEST_F(ComposeChainTest, AShortLeafEndsTheChainWithoutARequest) {
    // PART_C needs two of PART_D, and the one held cannot be added to because PART_D has no
    // recipe. The chain gives up before it spends anything.
    bag = {{PART_B, 2}, {PART_D, 1}};
    ComposeChain c = chain();
    std::optional<bool> ended;
    c.onEnd = [&](bool made) { ended = made; };
    c.start();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ended, false);
}

TEST_F(ComposeChainTest, APartNamedTwiceMustBeHeldInTheSumOfBothCounts) {
    const Recipe twice{{PART_B, 1}, {PART_B, 1}};
    auto held = [&](long long id) { return bag[id]; };
    bag = {{PART_B, 1}};
    EXPECT_FALSE(partsHeld(twice, held));
    EXPECT_EQ(shortPart(twice, held), PART_B);
    // The first slot shows the 1 held and leaves 1 - 1 = 0 for the second. Once the sum is
    // covered, as below, both slots show the full count of 2.
    EXPECT_EQ(slotCounts(twice, held), (std::vector<long long>{1, 0})) << "the second slot shows none";
    bag = {{PART_B, 2}};
    EXPECT_TRUE(partsHeld(twice, held));
    EXPECT_EQ(slotCounts(twice, held), (std::vector<long long>{2, 2}));
    EXPECT_FALSE(partsHeld({}, held)) << "no recipe, nothing to make";

    // The chain makes the missing unit of the doubled part first.
    recipes[TARGET] = twice;
    recipes[PART_B] = {{PART_D, 1}};
    // One of the two needed is held and PART_D makes the other, so PART_B is sent once before the
    // target.
    bag = {{PART_B, 1}, {PART_D, 1}};
    ComposeChain c = chain();
    c.start();
    EXPECT_EQ(sent, (std::vector<long long>{PART_B, TARGET}));
    EXPECT_EQ(bag[TARGET], 1);
}

TEST_F(ComposeChainTest, ARecipeLoopStopsAtTheDepthCap) {
    // Each item needs the other and the bag is empty, so the chain can only go down. The cap is
    // what lets start() return, with nothing sent.
    recipes = {{TARGET, {{PART_A, 1}}}, {PART_A, {{TARGET, 1}}}};
    ComposeChain c = chain();
    std::optional<bool> ended;
    c.onEnd = [&](bool made) { ended = made; };
    c.start();
    EXPECT_EQ(ended, false);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace ozu
