#include "lib/battle/component/hit_queue.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using battle::hit_queue;
using battle::hit_timing;

struct Rows {
    std::map<int, hit_timing> rows;
    hit_queue::row_lookup lookup() const {
        return [this](int id) { return rows.at(id); };
    }
};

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
    r.rows[1] = hit_timing{{}, 12, 3, 0, 0, {}};
    hit_queue slow(1, r.lookup(), noDraw());
    EXPECT_EQ(run(slow, 1, 20), (std::vector<std::pair<int, int>>{{12, 1}, {13, 1}, {14, 1}}));
    hit_queue fast(1, r.lookup(), noDraw());
    EXPECT_EQ(run(fast, 2, 20).front().first, 6);

    r.rows[2] = hit_timing{{}, 0, 1, 0, 0, {}};
    hit_queue now(2, r.lookup(), noDraw());
    EXPECT_EQ(now.update(1), 2);
    EXPECT_TRUE(now.empty());
}

TEST(HitQueue, ChildrenInterleaveByTimeAndRootCountIsIgnored) {
    Rows r;
    r.rows[10] = hit_timing{{11, 12}, 0, 5, 3, 5, {1, 1}};
    r.rows[11] = hit_timing{{}, 20, 1, 0, 0, {}};
    r.rows[12] = hit_timing{{}, 10, 2, 15, 0, {}};
    hit_queue q(10, r.lookup(), noDraw());
    EXPECT_EQ(run(q, 1, 40), (std::vector<std::pair<int, int>>{{10, 12}, {20, 11}, {25, 12}}));

    r.rows[13] = hit_timing{{}, 1, 0, 0, 0, {}};
    r.rows[14] = hit_timing{{13}, 0, 1, 0, 0, {}};
    EXPECT_TRUE(hit_queue(14, r.lookup(), noDraw()).empty());
}

TEST(HitQueue, PretimeCountsDownToZeroAndStays) {
    Rows r;
    r.rows[1] = hit_timing{{}, 3, 2, 30, 0, {}};
    hit_queue q(1, r.lookup(), noDraw());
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
    EXPECT_EQ(hit_queue::extraHits({0, 0}, noDraw()), 0);

    Rows r;
    r.rows[1] = hit_timing{{}, 0, 2, 1, 5, {1, 1}};
    hit_queue q(1, r.lookup(), [](int64_t, int64_t) -> int64_t { return 2; });
    EXPECT_EQ(q.ids().size(), 3u);
}

TEST(HitQueue, FrontTimeCanBeSetAndPopped) {
    Rows r;
    r.rows[1] = hit_timing{{}, 40, 2, 10, 0, {}};
    hit_queue q(1, r.lookup(), noDraw());
    q.setFrontTime(1);
    EXPECT_EQ(q.update(1), 1);
    q.pop();
    EXPECT_TRUE(q.empty());
    q.pop();
    EXPECT_FALSE(q.front().has_value());
}

}  // namespace
