// The shipped battle, campaign and side-mode tables keep the rules of campaign_rules.h.
#include <gtest/gtest.h>

#include "campaign_rules.h"

namespace ozu::campaign_data {
namespace {

TEST(ShippedCampaignTables, KeepEveryRule) {
    const LoadedTables& data = LoadedTables::shipped();
    for (auto rule : {checkKeysAndTexts, checkBattles, checkPrologue, checkStages, checkSideModes}) {
        CheckReport report;
        rule(data, report);
        EXPECT_TRUE(report.ok()) << report.text();
    }
}

}  // namespace
}  // namespace ozu::campaign_data
