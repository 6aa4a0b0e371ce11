/*
 * Checks how hit_queue turns a skill row and its children into a timed list of hits. The queue
 * reads rows through a lookup function and extra hits through a draw function, so the tests supply
 * both from memory. update() advances time by the attack speed and returns at most one due hit per
 * call, which is why hits due together come out on successive frames.
 */
#include "lib/battle/component/hit_queue.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using battle::hit_queue;
using battle::hit_timing;

// A row as the table holds it; the queue's timing only looks at its children.
struct Row {
    std::vector<int> children;
    double pretime = 0;
    int collision_num = 1;
    double interval = 0;
    int ex_type = 0;
    std::vector<double> weights;
};

struct Rows {
    std::map<int, Row> rows;
    hit_queue::row_lookup lookup() const {
        // Captures `this`, so the Rows object must outlive the lookup, and rows added later are
        // visible to it. An unknown id throws from at().
        return [this](int id) {
            const Row& r = rows.at(id);
            return hit_timing{r.children, r.pretime, r.collision_num, r.interval, r.ex_type, r.weights};
        };
    }
};

// For queues that must not use randomness. ADD_FAILURE does not stop the test, so a value still
// has to be returned.
hit_queue::range_draw noDraw() {
    return [](int64_t, int64_t) -> int64_t {
        ADD_FAILURE() << "unexpected draw";
        return 0;
    };
}

// Frames (1-based updates) at which hits fall due, with their ids.
std::vector<std::pair<int, int>> run(hit_queue& q, double speed, int frames) {
    std::vector<std::pair<int, int>> out;
    for (int f = 1; f <= frames; ++f) {
        if (auto id = q.update(speed)) out.push_back({f, *id});
    }
    return out;
}

TEST(HitQueue, RootHitsFallDueOnePerFrameByAttackSpeed) {
    Rows r;
    // All three hits are due at time 12 because the interval is 0, and they leave at frames 12, 13
    // and 14. At speed 2 the first comes at 12 / 2 = 6.
    r.rows[1] = Row{{}, 12, 3, 0, 0, {}};
    hit_queue slow(1, r.lookup(), noDraw());
    EXPECT_EQ(run(slow, 1, 20), (std::vector<std::pair<int, int>>{{12, 1}, {13, 1}, {14, 1}}));
    hit_queue fast(1, r.lookup(), noDraw());
    EXPECT_EQ(run(fast, 2, 20).front().first, 6);

    r.rows[2] = Row{{}, 0, 1, 0, 0, {}};
    hit_queue now(2, r.lookup(), noDraw());
    EXPECT_EQ(now.update(1), 2);
    EXPECT_TRUE(now.empty());
}

TEST(HitQueue, ChildrenInterleaveByTimeAndRootCountIsIgnored) {
    Rows r;
    // Because it has children, the root's own count of 5, interval and weights must add nothing;
    // noDraw proves the weights are not rolled. Child 12 falls due at 10 and 10 + 15 = 25, child
    // 11 at 20.
    r.rows[10] = Row{{11, 12}, 0, 5, 3, 5, {1, 1}};
    r.rows[11] = Row{{}, 20, 1, 0, 0, {}};
    r.rows[12] = Row{{}, 10, 2, 15, 0, {}};
    hit_queue q(10, r.lookup(), noDraw());
    EXPECT_EQ(run(q, 1, 40), (std::vector<std::pair<int, int>>{{10, 12}, {20, 11}, {25, 12}}));

    // Equal times keep the order of the child list, whichever order they were made in.
    r.rows[20] = Row{{21, 22, 23}, 0, 1, 0, 0, {}};
    r.rows[21] = Row{{}, 5, 1, 0, 0, {}};
    r.rows[22] = Row{{}, 1, 2, 4, 0, {}};
    r.rows[23] = Row{{}, 5, 1, 0, 0, {}};
    hit_queue ties(20, r.lookup(), noDraw());
    // Child 22 falls due at 1 and again at 1 + 4 = 5, level with 21 and 23. The three then leave
    // in list order at frames 5, 6 and 7.
    EXPECT_EQ(run(ties, 1, 10), (std::vector<std::pair<int, int>>{{1, 22}, {5, 21}, {6, 22}, {7, 23}}));

    r.rows[13] = Row{{}, 1, 0, 0, 0, {}};
    r.rows[14] = Row{{13}, 0, 1, 0, 0, {}};
    EXPECT_TRUE(hit_queue(14, r.lookup(), noDraw()).empty());
}

TEST(HitQueue, PretimeCountsDownToZeroAndStays) {
    Rows r;
    r.rows[1] = Row{{}, 3, 2, 30, 0, {}};
    hit_queue q(1, r.lookup(), noDraw());
    // The first hit leaves at frame 3 and the second waits for 33, so five updates end between the
    // two.
    for (int f = 0; f < 5; ++f) q.update(1);
    EXPECT_EQ(q.inPretime(), 0);
    EXPECT_FALSE(q.empty());
}

TEST(HitQueue, WeightedExtraHits) {
    struct Case {
        std::vector<double> weights;
        int64_t draw;
        int extra;
    };
    // The draw runs from 0 to the sum of the weights, both ends included, and picks the first
    // entry whose running total reaches it. With totals 50, 80 and 100, a draw of 50 gives 0 extra
    // hits, 51 gives 1 and 100 gives 2.
    const Case cases[] = {
        {{1, 1}, 0, 0},        {{1, 1}, 1, 0},        {{1, 1}, 2, 1},
        {{50, 30, 20}, 50, 0}, {{50, 30, 20}, 51, 1}, {{50, 30, 20}, 100, 2},
    };
    for (const auto& c : cases) {
        int64_t hi_seen = -1;
        auto draw = [&](int64_t lo, int64_t hi) {
            EXPECT_EQ(lo, 0);
            hi_seen = hi;
            return c.draw;
        };
        EXPECT_EQ(hit_queue::extraHits(c.weights, draw), c.extra) << c.draw;
        EXPECT_EQ(hi_seen, c.weights.size() == 2 ? 2 : 100);
    }
    // Weights that sum to zero must give no extra hit and ask for no draw.
    EXPECT_EQ(hit_queue::extraHits(std::vector<double>{0, 0}, noDraw()), 0);

    Rows r;
    r.rows[1] = Row{{}, 0, 2, 1, 5, {1, 1}};
    hit_queue q(1, r.lookup(), [](int64_t, int64_t) -> int64_t { return 2; });
    // Two hits from the row plus the one extra hit chosen by a draw of 2.
    EXPECT_EQ(q.ids().size(), 3u);
}

TEST(HitQueue, FrontTimeCanBeSetAndPopped) {
    Rows r;
    r.rows[1] = Row{{}, 40, 2, 10, 0, {}};
    hit_queue q(1, r.lookup(), noDraw());
    q.setFrontTime(1);
    EXPECT_EQ(q.update(1), 1);
    q.pop();
    EXPECT_TRUE(q.empty());
    // Popping an empty queue must do nothing, and front() then has no value.
    q.pop();
    EXPECT_FALSE(q.front().has_value());
}

}  // namespace
