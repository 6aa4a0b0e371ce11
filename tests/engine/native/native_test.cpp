/*
 * Checks the native services: package facts, exit and restart requests, queued engine
 * notifications, crash dumps, local notifications and image alpha. Several of them work through
 * shared singletons, so the fixture resets these around each test. Notifications are posted to a
 * centre and reach its handler only when the director steps a frame, which is why tests step
 * before looking at results. The PNG helpers at the top build a small image byte by byte, so its
 * alpha values are known exactly.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <regex>

#include "engine/io/file_utils.h"
#include "engine/io/temp_dir.h"
#include "engine/native/crash_handler.h"
#include "engine/native/engine_notification_center.h"
#include "engine/native/image_data.h"
#include "engine/native/local_notifications.h"
#include "engine/native/platform_info.h"
#include "engine/scene/director.h"

namespace {

using namespace engine;

// Computes the CRC-32 that PNG chunks carry, one bit at a time with the lowest bit first. The
// register starts as all ones and is inverted at the end.
std::uint32_t crc32(const std::string& data) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : data) {
        c ^= b;
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in only when the bit shifted out is 1.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores numbers with the highest byte first: 13 becomes the bytes 0, 0, 0, 13.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The length counts the body alone, while the checksum covers the type and the body.
std::string chunk(const std::string& type, const std::string& body) {
    return be32(static_cast<std::uint32_t>(body.size())) + type + body + be32(crc32(type + body));
}

// A tiny RGBA PNG, its pixel rows top first, stored without compression.
std::string rgbaPng(int w, int h, const std::vector<std::uint8_t>& alphaTopFirst) {
    // Each row is one filter byte followed by four bytes per pixel, so a 3 x 2 image gives 2 * (1
    // + 12) = 26 bytes.
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x)
            raw += std::string{'\x80', '\x80', '\x80', static_cast<char>(alphaTopFirst[y * w + x])};
    }
    // Adler-32 over the uncompressed bytes, which ends a zlib stream. Both sums are taken modulo
    // 65521, and b goes into the upper half.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    std::string z = "\x78\x01";
    z += '\x01';  // one final stored block
    // A stored block gives its length in 16 bits, low byte first, followed by the complement: 26
    // is written as 1a 00 e5 ff. The raw data must therefore stay below 65536 bytes.
    auto n = static_cast<std::uint16_t>(raw.size());
    z += {static_cast<char>(n & 0xff), static_cast<char>(n >> 8), static_cast<char>(~n & 0xff),
          static_cast<char>((~n >> 8) & 0xff)};
    z += raw + be32((b << 16) | a);
    // Eight bits per channel and colour type 6, which is RGBA. The explicit length 5 is needed
    // because the literal holds zero bytes, at which a plain conversion would stop.
    std::string ihdr = be32(static_cast<std::uint32_t>(w)) + be32(static_cast<std::uint32_t>(h)) +
                       std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

class NativeTest : public testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        EngineNotificationCenter::get().reset();
        FileUtils::getInstance().reset();
        FileUtils::getInstance().setNotifyMissingFile(false);
    }
    void TearDown() override {
        Director::getInstance().reset();
        EngineNotificationCenter::get().reset();
        FileUtils::getInstance().reset();
        clearLocalNotifications();
    }
    // Constructed before SetUp and destroyed after TearDown, so both resets of FileUtils happen
    // while the data directory setting is in force.
    TempDir tmp;
};

TEST_F(NativeTest, PackageFacts) {
    EXPECT_TRUE(std::regex_match(getVersionName(), std::regex(R"(\d+\.\d+\.\d+)")));
    EXPECT_FALSE(getPackageName().empty());
#ifdef OZU_DEBUG
    EXPECT_TRUE(isDebug());
#else
    EXPECT_FALSE(isDebug());
#endif
    EXPECT_TRUE(addSkipBackupAttributeToItemAtPath(FileUtils::getInstance().getSupportPath()));
}

TEST_F(NativeTest, RestartAndExitEndTheLoop) {
    Director& d = Director::getInstance();
    exitProgram();
    EXPECT_TRUE(d.isEndRequested());
    EXPECT_FALSE(d.isRestartRequested());
    // Clears the first request, so the end flag seen below has to come from restart_game. A
    // restart sets both flags, an exit only the end flag.
    d.reset();
    restart_game();
    EXPECT_TRUE(d.isEndRequested());
    EXPECT_TRUE(d.isRestartRequested());
}

TEST_F(NativeTest, NotificationsArriveOnTheNextFrame) {
    std::vector<std::pair<EngineNotificationType, nlohmann::json>> seen;
    auto& center = EngineNotificationCenter::get();
    center.post(EngineNotificationType::LOW_MEMORY);  // before any handler: kept for it
    center.setHandler([&](EngineNotificationType t, const nlohmann::json& p) {
        seen.emplace_back(t, p);
        if (t == EngineNotificationType::LOW_MEMORY)
            center.post(EngineNotificationType::ERROR_REPORT, {{"traceback", "x"}});
    });
    // Setting a handler does not deliver the waiting notification at once. The first step delivers
    // it, and what the handler posts meanwhile waits for the second step, so the count goes 0, 1,
    // 2.
    EXPECT_TRUE(seen.empty());
    Director::getInstance().step(0.1f);
    ASSERT_EQ(seen.size(), 1u);
    Director::getInstance().step(0.1f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, EngineNotificationType::ERROR_REPORT);
    EXPECT_EQ(seen[1].second["traceback"], "x");
}

TEST_F(NativeTest, FatalSignalLeavesADumpThatIsReportedOnce) {
    std::string support = FileUtils::getInstance().getSupportPath();
    // GoogleTest runs this block in a child process, so the signal ends the child only. The dump
    // it writes stays on disk, where the parent can look at it.
    EXPECT_EXIT(
        {
            installCrashHandler();
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");
    auto files = listFiles(support);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find(".dmp"), std::string::npos);
    EXPECT_EQ(files[0].rfind(support + "crash-", 0), 0u);
    // The dump's first line carries the signal number, 11 for SIGSEGV.
    EXPECT_EQ(FileUtils::getInstance().readFile(files[0]).value_or("").rfind("fatal signal 11\n", 0), 0u);

    std::vector<nlohmann::json> crashes;
    EngineNotificationCenter::get().setHandler([&](EngineNotificationType t, const nlohmann::json& p) {
        if (t == EngineNotificationType::CRASH) crashes.push_back(p);
    });
    reportEarlierCrashes();
    // The second call must add nothing, although the dump file is still there: one step later
    // exactly one crash has arrived.
    reportEarlierCrashes();
    Director::getInstance().step(0.1f);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0]["dump_file"], files[0]);
    EXPECT_NE(crashes[0]["traceback"].get<std::string>().find("fatal signal 11"), std::string::npos);
    // The dump itself stays for the uploader, still the only ".dmp" there.
    EXPECT_EQ(listFiles(support).front(), files[0]);
}

// Entries are matched by package and id together. Scheduling pkg/1 again replaces the first entry,
// and removing pkg/2 leaves other/2 alone, so two of the four scheduled remain.
TEST_F(NativeTest, LocalNotificationsAreRecordedAndReplacedById) {
    scheduleLocalNotification("pkg", 1, "Energy", "full", 3600);
    scheduleLocalNotification("pkg", 2, "Arena", "open", 60);
    scheduleLocalNotification("pkg", 1, "Energy", "full again", 1800);
    scheduleLocalNotification("other", 2, "x", "y", 1);
    unscheduleLocalNotification("pkg", 2);
    const auto& list = scheduledLocalNotifications();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].text, "full again");
    EXPECT_EQ(list[0].delaySeconds, 1800);
    EXPECT_EQ(list[1].packageName, "other");
}

TEST_F(NativeTest, ImageAlphaByColumnFromOneAndRowFromTheTop) {
    // 3 x 2: the top row transparent but for its last pixel, the bottom row opaque.
    std::string path = tmp.write("shape.png", rgbaPng(3, 2, {0, 0, 1, 255, 255, 255}));

    ImageData img(path);
    EXPECT_EQ(img.getWidth(), 3);
    EXPECT_EQ(img.getHeight(), 2);
    // Columns run from 1 to the width and rows from 0 to the height less one, so (3, 0) is the
    // last pixel of the top row. Its alpha of 1 must come back exactly, not rounded to 0.
    EXPECT_EQ(img.getAlpha(1, 0), 0);
    EXPECT_EQ(img.getAlpha(3, 0), 1);
    EXPECT_EQ(img.getAlpha(1, 1), 255);
    EXPECT_EQ(img.getAlpha(0, 0), 0);  // outside
    EXPECT_EQ(img.getAlpha(4, 1), 0);

    ImageData missing(tmp.path() + "none.png");
    // An image that cannot be loaded has size zero, so each coordinate is outside it and reads as
    // alpha 0.
    EXPECT_EQ(missing.getWidth(), 0);
    EXPECT_EQ(missing.getAlpha(1, 0), 0);
}

}  // namespace
