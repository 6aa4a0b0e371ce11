#include <gtest/gtest.h>

#include "lib/battle/config/diagnostics.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/support/battle_fixture.h"

namespace {

using namespace battle;
using battle::test::battle_fixture;
using nlohmann::json;

// The runner's log line reaches the sink the host set on the world, at the info level,
// so a host that keeps only errors keeps none of it.
TEST(Diagnostics, TheRunnerLogsThroughTheWorldsSink) {
    battle_fixture fx;
    const json t1 = json::array({battle_fixture::hero(1001), battle_fixture::hero(1002)});
    const json t2 = json::array({battle_fixture::hero(1003)});
    for (auto [least, want] :
         {std::pair{severity::info, "|1001|1002|1003\n"}, std::pair{severity::error, ""}}) {
        admin_server s(fx.tables(), 1, t1, t2, 1);
        collected_diagnostics log(least);
        s.world().set_diagnostics(&log);
        ASSERT_TRUE(s.run());
        EXPECT_EQ(log.text, want);
    }
}

}  // namespace
