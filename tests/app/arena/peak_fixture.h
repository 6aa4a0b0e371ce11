// The seeded player "dev" at the peak arena's opening level in its city, with the peak arena's
// store record at hand.
#pragma once

#include <gtest/gtest.h>

#include "app/arena/models/peak_arena.h"
#include "arena_fixture.h"

namespace ozu::test {

class PeakFixture : public ArenaFixture {
protected:
    static constexpr long long OPENING_LEVEL = 55;

    void SetUp() override {
        ArenaFixture::SetUp();
        if (HasFatalFailure()) return;
        setPlayer("lev", OPENING_LEVEL);
        reload();
    }
    PeakArena& peak() { return *context().models().load<PeakArena>(ModelType::PEAK_ARENA); }
    nlohmann::json storedPeak() {
        auto st = store().prepare("SELECT record FROM peak_players WHERE player_id = ?");
        st.bind(1, playerId);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
    }
    void editPeak(const nlohmann::json& fields) {
        ASSERT_TRUE(driver->waitForNetwork(300));
        nlohmann::json record = storedPeak();
        ASSERT_TRUE(record.is_object());
        for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
        auto st = store().prepare("UPDATE peak_players SET record = ? WHERE player_id = ?");
        st.bind(1, record.dump()).bind(2, playerId);
        st.run();
    }
    // The model loaded as the building loads it.
    void loadPeak() {
        std::optional<error> done;
        peak().loadPeakArena([&](error e, const nlohmann::json&) { done = e; });
        ASSERT_TRUE(driver->waitForNetwork(300));
        ASSERT_EQ(done, error::OK);
    }
};

}  // namespace ozu::test
