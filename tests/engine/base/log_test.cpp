/*
 * Captures stdout to check that logOnce() remembers each key: three calls with two keys print two
 * lines.
 */
#include "engine/base/log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, OnceKeyPrintsOnlyFirstTime) {
    testing::internal::CaptureStdout();
    engine::logOnce("missing:a.png", "missing a.png");
    engine::logOnce("missing:a.png", "missing a.png");
    engine::logOnce("missing:b.png", "missing b.png");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "missing a.png\nmissing b.png\n");
}

}  // namespace
