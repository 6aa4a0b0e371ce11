/*
 * Checks JSON decoding and encoding, and the reading of XML property lists into JSON objects.
 * Decoding reports bad text through an empty optional, while the property list reader falls back
 * to an empty object. The property list test finds its files by bare name through the search paths
 * of the shared FileUtils, which it resets at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/file_utils.h"
#include "engine/io/json_helpers.h"
#include "engine/io/value_map_file.h"
#include "temp_dir.h"

namespace {

TEST(JsonHelpers, BadTextDecodesToNothing) {
    // A valid object followed by a stray character is refused too, so the decoder has to account
    // for the whole text and not just its first value.
    for (const char* bad : {"", "{", "{\"a\":1}x", "nul", "[1,]", "{'a':1}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::jsonDecode(bad).has_value());
    }
    auto ok = engine::jsonDecode(" {\"a\": [1, 2.5, \"x\"]} ");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)["a"][1], 2.5);
}

TEST(JsonHelpers, NumbersPrintWithFourteenSignificantDigits) {
    nlohmann::json v = {{"f", 0.1},
                        {"third", 1.0 / 3},
                        {"big", 123456789012345678.0},
                        {"i", 9007199254740993LL},
                        {"nan", std::nan("")},
                        {"inf", std::numeric_limits<double>::infinity()},
                        {"s", "a\"b"}};
    // Keys come out sorted, and NaN and infinity become null. Doubles are rounded to 14
    // significant digits, so 1/3 prints fourteen threes. The integer is 2^53 + 1, which a double
    // cannot hold; its exact digits show that integers do not pass through floating point.
    EXPECT_EQ(engine::jsonEncode(v),
              R"({"big":1.2345678901235e+17,"f":0.1,"i":9007199254740993,"inf":null,"nan":null,)"
              R"("s":"a\"b","third":0.33333333333333})");
    EXPECT_EQ(engine::numberToText(2.0), "2");
    EXPECT_EQ(engine::numberToText(-0.000012345678901234567), "-1.2345678901235e-05");
}

TEST(ValueMapFile, ReadsAPropertyListDictionary) {
    TempDir tmp;
    auto& fu = engine::FileUtils::getInstance();
    fu.reset();
    fu.setNotifyMissingFile(false);
    fu.setSearchPaths({tmp.path() + "res"});
    tmp.write("res/.infos", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>lang</key><string>zh_CN</string>
  <key>mode</key><integer>-2</integer>
  <key>ratio</key><real>1.5</real>
  <key>debug</key><true/>
  <key>urls</key><array><string>a</string><string>b</string></array>
</dict></plist>)");
    nlohmann::json infos = engine::readValueMapFile(".infos");
    EXPECT_EQ(infos["lang"], "zh_CN");
    EXPECT_EQ(infos["mode"], -2);
    EXPECT_EQ(infos["ratio"], 1.5);
    EXPECT_EQ(infos["debug"], true);
    // Two plain strings in braces build a JSON array here; an object would need each element to be
    // a pair itself.
    EXPECT_EQ(infos["urls"], (nlohmann::json{"a", "b"}));

    // A missing file, truncated XML and a list at the top level all give the same empty object, so
    // a caller cannot tell them apart by the result.
    EXPECT_EQ(engine::readValueMapFile("absent.plist"), nlohmann::json::object());
    tmp.write("res/broken.plist", "<plist><dict><key>x</key>");
    EXPECT_EQ(engine::readValueMapFile("broken.plist"), nlohmann::json::object());
    tmp.write("res/list.plist", "<plist version=\"1.0\"><array><string>a</string></array></plist>");
    EXPECT_EQ(engine::readValueMapFile("list.plist"), nlohmann::json::object());
    fu.reset();
}

}  // namespace
