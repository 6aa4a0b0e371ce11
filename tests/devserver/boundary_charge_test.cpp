// The lucky rings' draw prices at their exact edge, and the hint guide steps the server keeps: only
// the steps of the guide table, each under its own kind.
#include <gtest/gtest.h>

#include "app/core/enums/activities.h"
#include "devserver/dev_call.h"
#include "support/player_server_test.h"

namespace ozu::test {
namespace {

class ChargeEdgeTest : public PlayerServerTest {
protected:
    void openRings() {
        for (Activities ring : {Activities::LuckyCrystal, Activities::LuckyCrystal2}) {
            auto st = host.server().store().prepare(
                "INSERT OR REPLACE INTO activity_opens(activity_id, is_open, start_time, end_time) "
                "VALUES(?, 1, ?, ?)");
            st.bind(1, static_cast<long long>(ring))
                .bind(2, host.clock().now() - 100)
                .bind(3, host.clock().now() + 86400);
            st.run();
        }
    }
    long long drawsOf(Activities ring) {
        return send(mid::LOAD_SINGLE_ACTIVITY, {{"activity_id", static_cast<long long>(ring)}})["details"]
            .value("summon_times", -1LL);
    }
};

TEST_F(ChargeEdgeTest, ADrawTakesExactlyItsPriceAndOneCrystalShortIsRefused) {
    openRings();
    struct Case {
        int mid;
        Activities ring;
        long long index, price, draws;
    };
    const Case cases[] = {
        {mid::LUCKY_CRYSTAL_DRAW, Activities::LuckyCrystal, 1, 100, 1},
        {mid::LUCKY_CRYSTAL_DRAW, Activities::LuckyCrystal, 2, 450, 5},
        {mid::LUCKY_CRYSTAL_TWO_DRAW, Activities::LuckyCrystal2, 1, 100, 1},
        {mid::LUCKY_CRYSTAL_TWO_DRAW, Activities::LuckyCrystal2, 2, 450, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.mid) + " index " + std::to_string(c.index));
        const long long drawn = drawsOf(c.ring);
        setRecord("crystal", c.price - 1);
        const nlohmann::json refused = send(c.mid, {{"summon_index", c.index}});
        EXPECT_EQ(refused.value("error_code", 0LL), dev::code::NOT_ENOUGH_CRYSTAL) << refused.dump();
        EXPECT_EQ(refused.value("error_msg", "-"), "");
        EXPECT_EQ(record("crystal"), c.price - 1);
        EXPECT_EQ(drawsOf(c.ring), drawn);

        setRecord("crystal", c.price);
        const nlohmann::json taken = send(c.mid, {{"summon_index", c.index}});
        ASSERT_FALSE(taken.contains("error_code")) << taken.dump();
        EXPECT_EQ(taken["awards"].size(), static_cast<std::size_t>(c.draws));
        // What the client is told of its crystals is what the store kept.
        EXPECT_EQ(taken["economy_"].value("crystal", -1LL), record("crystal"));
        EXPECT_EQ(drawsOf(c.ring), drawn + c.draws);
    }
}

TEST_F(ChargeEdgeTest, OnlyAStepOfTheGuideTableIsKeptUnderItsKind) {
    struct Case {
        long long id, kind, code;
    };
    const Case cases[] = {
        {1001, 1, 0},
        {1003, 1, 0},  // a kind's last step
        {1004, 1, dev::code::BAD_REQUEST},
        {1999, 1, dev::code::BAD_REQUEST},
        {4004, 4, 0},
        {4005, 4, dev::code::BAD_REQUEST},
        {2001, 1, dev::code::BAD_REQUEST},  // another kind's step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " as kind " + std::to_string(c.kind));
        const long long kept = record("_nf_guides." + std::to_string(c.kind));
        const nlohmann::json answer = send(mid::NFGUIDE_SET, {{"id", c.id}, {"type", c.kind}});
        EXPECT_EQ(answer.value("error_code", 0LL), c.code) << answer.dump();
        EXPECT_EQ(record("_nf_guides." + std::to_string(c.kind)), c.code == 0 ? c.id : kept);
    }
}

}  // namespace
}  // namespace ozu::test
