// Ground units going off: the countdown, the chain through neighbours and the damage factors.
#include <gtest/gtest.h>

#include <map>

#include "battle_fixture.h"
#include "lib/battle/component/unit.h"
#include "lib/battle/system/systems.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using enums::state_modify;

struct timeline {
    int explode = 0;  // frame of its unit_ground_explode
    int hit = 0;      // frame of its unit_hit
    double harm = 0;  // what the hit queued
};

// Pawn 1 lays ground units (magic, 100 harm) that all hit pawn 2. Skill 300 is a mine,
// 301 a bomb; both reach 50 around their point.
class GroundUnits : public ::testing::Test {
protected:
    void SetUp() override {
        b.skill(1, {{"attack_type", "0"}});
        for (auto [id, ex] : {std::pair{300, "19"}, std::pair{301, "21"}})
            b.skill(id, {{"ex_type", ex},
                         {"ex_param", "99"},
                         {"scope", "50"},
                         {"attack_type", "2"},
                         {"init", "100"}});
        b.fighter(101, {{"skill0", "1"}});
        b.fighter(201, {{"skill0", "1"}, {"hp", "100000"}});
        w = &b.start({101}, {201});
        b.draws->fallback = 0.5;
    }

    // A unit of pawn 1 lying at (x, y) that goes off after `countdown` frames.
    int lay(int skill_id, double x, double y, double countdown) {
        const int uid = static_cast<int>(std::max<size_t>(1, w->c.unit_entity.size()));
        w->grow_unit_columns(uid);
        auto u = std::make_shared<unit>(*w, uid, nullptr, skill_id, 1, 2, 0, 0);
        u->t_pos_x = x;
        u->t_pos_y = y;
        w->c.unit_entity[uid] = u;
        w->c.unit_pos_x[uid] = x;
        w->c.unit_pos_y[uid] = y;
        w->q.ground_unit_queue.push_back(uid);
        w->c.ground_unit[1]->push_back({uid, countdown});
        return uid;
    }

    // Runs the ground-unit steps of `frames` frames and says what each unit did when.
    std::map<int, timeline> run(int frames) {
        std::map<int, timeline> out;
        for (int f = 0; f < frames; ++f) {
            w->count += 1;
            w->q.view_command_queue.clear();
            w->q.modify_hp_queue.clear();
            w->performTimerCommand();
            system::updateGroundUnit(*w);
            for (const auto& c : w->q.view_command_queue) {
                if (c.code == state_modify::unit_ground_explode)
                    out[static_cast<int>(c.number(0))].explode = w->count;
                if (c.code == state_modify::unit_hit) {
                    auto& t = out[static_cast<int>(c.number(2))];
                    t.hit = w->count;
                    t.harm = -w->q.modify_hp_queue.back().hp_delta;
                }
            }
        }
        return out;
    }

    battle_fixture b;
    model_admin* w = nullptr;
};

TEST_F(GroundUnits, AChainGoesOffTenFramesApartAndEveryUnitHitsWithTheChainsSize) {
    const int first = lay(300, 400, 300, 1);
    const int far = lay(300, 540, 300, 99);  // reached only through the next one
    const int next = lay(300, 460, 300, 99);
    const int alone = lay(300, 900, 300, 99);
    auto t = run(60);
    // The first goes off in frame 1 and hits 20 frames later; the k-th to join goes off
    // 10 x k frames after it and hits 30 frames after that.
    EXPECT_EQ(t[first].explode, 1);
    EXPECT_EQ(t[first].hit, 21);
    EXPECT_EQ(t[next].explode, 11);
    EXPECT_EQ(t[next].hit, 41);
    EXPECT_EQ(t[far].explode, 21);
    EXPECT_EQ(t[far].hit, 51);
    for (int u : {first, next, far}) EXPECT_DOUBLE_EQ(t[u].harm, 300) << "unit " << u;
    EXPECT_EQ(t.count(alone), 0u);
    EXPECT_EQ(w->q.ground_unit_queue, (id_list{alone}));
    ASSERT_EQ(w->c.ground_unit[1]->size(), 1u);
    EXPECT_EQ(w->c.ground_unit[1]->front().unit_id, alone);
}

TEST_F(GroundUnits, ABombHitsTheNextFrameAtFullStrengthWhatItSetsOffHitsByTheCount) {
    const int lone = lay(301, 100, 300, 1);
    auto t = run(3);
    EXPECT_EQ(t[lone].explode, 1);
    EXPECT_EQ(t[lone].hit, 2);
    EXPECT_DOUBLE_EQ(t[lone].harm, 100);

    const int bomb = lay(301, 400, 300, 1);
    const int a = lay(300, 440, 300, 99);
    const int c = lay(300, 360, 300, 99);
    t = run(60);
    EXPECT_EQ(t[bomb].hit, 5);
    EXPECT_DOUBLE_EQ(t[bomb].harm, 100);
    for (int u : {a, c}) EXPECT_DOUBLE_EQ(t[u].harm, 300) << "unit " << u;
}

}  // namespace
