// The shipped economy, progression and display tables keep the rules of economy_rules.h, and
// they are what their generator writes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "economy_rules.h"

namespace ozu::economy_data {
namespace {

TEST(ShippedEconomyTables, KeepEveryRule) {
    const LoadedTables& data = LoadedTables::shipped();
    for (auto rule : {checkKeys, checkNumbering, checkGeneratedTexts, checkPlayerLevels, checkAvatarsAndCamp,
                      checkGifts, checkPools, checkShops, checkProducts}) {
        CheckReport report;
        rule(data, report);
        EXPECT_TRUE(report.ok()) << report.text();
    }
}

TEST(ShippedEconomyTables, AreTheGeneratorsOutput) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const char* root = std::getenv("OZU_SOURCE_DIR");
    const std::string cmd =
        std::string("python3 \"") + (root ? root : ".") + "/tools/gen/game_tables.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen/game_tables.py and commit its output";
}

}  // namespace
}  // namespace ozu::economy_data
