/*
 * Pins the text helpers to literal strings with known bytes: counting and cutting by character, by
 * display width and by byte limit, then splitting, colours, identifiers and font width. The mixed
 * and emoji strings below feed several cases, so a change in how one kind of character is measured
 * shows in more than one test. Cuts by byte limit are also sent through a UTF-8 round trip, which
 * catches a split character that a plain comparison might miss.
 */
#include "app/core/text_helpers.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/text/utf8.h"

namespace ozu {
namespace {

// Two CJK characters and three letters: 6 + 3 bytes.
const std::string MIXED = "中文abc";
const std::string EMOJI = "a\xF0\x9F\x98\x80z";  // a, U+1F600, z

// The round trip must give back the same bytes. A U+FFFD also counts as damage, so a text that
// holds that character on purpose fails here too.
bool validUtf8(const std::string& s) {
    return engine::utf32ToUtf8(engine::utf8ToUtf32(s)) == s && s.find("\xEF\xBF\xBD") == std::string::npos;
}

TEST(TextHelpers, CountsAndWidthsOfMixedText) {
    EXPECT_EQ(utf8len(MIXED), 5u);
    // A CJK character counts 1 and a letter 0.5: 2 * 1 + 3 * 0.5 = 3.5.
    EXPECT_DOUBLE_EQ(getTextLen(MIXED), 3.5);
    EXPECT_EQ(utf8len(EMOJI), 3u);
    // The four-byte emoji counts half a place, as a letter does: 3 * 0.5 = 1.5.
    EXPECT_DOUBLE_EQ(getTextLen(EMOJI), 1.5);
    EXPECT_EQ(utf8len(""), 0u);
}

TEST(TextHelpers, CutsByCharacters) {
    struct Case {
        std::string text;
        int start, num;
        std::string want;
    };
    // The start counts from 1 and 0 is taken as 1, so the first two cases agree. A count past the
    // end stops at the end, and a start past it gives an empty text.
    for (const Case& c : {Case{MIXED, 0, 2, "中文"}, Case{MIXED, 1, 2, "中文"}, Case{MIXED, 2, 2, "文a"},
                          Case{"ab", 0, 5, "ab"}, Case{MIXED, 4, 9, "bc"}, Case{MIXED, 9, 2, ""},
                          Case{EMOJI, 2, 1, "\xF0\x9F\x98\x80"}}) {
        EXPECT_EQ(utf8str(c.text, c.start, c.num), c.want) << c.text << " " << c.start << " " << c.num;
    }
}

TEST(TextHelpers, CutsByDisplayWidth) {
    // With exactly 0.5 left nothing more is taken: 2.5 - 2 * 1 stops before "a", and below 1.5 - 2
    // * 0.5 stops before "c".
    EXPECT_EQ(getTextstr(MIXED, 0, 2.5), "中文");
    EXPECT_EQ(getTextstr("abc", 0, 1.5), "ab");
    // A wide character is taken with 0.75 left, so the result may be half a place wider.
    EXPECT_EQ(getTextstr("a中b", 0, 1.25), "a中");
    EXPECT_EQ(getTextstr("abc", 2, 9), "bc");
}

TEST(TextHelpers, MaxLengthCutsBeforeTheByteAndKeepsCharactersWhole) {
    struct Case {
        std::string text;
        std::size_t maxLen;
        std::string want;
    };
    // The limit is exclusive: the result has fewer bytes than maxLen. "中文" is 6 bytes, so 6 keeps
    // one character and 7 keeps both.
    for (const Case& c :
         {Case{"abc", 3, "ab"}, Case{"abc", 4, "abc"}, Case{"中文", 6, "中"}, Case{"中文", 7, "中文"},
          Case{"中文", 3, ""}, Case{EMOJI, 5, "a"}, Case{EMOJI, 6, "a\xF0\x9F\x98\x80"}}) {
        const std::string cut = setUtf8MaxLen(c.text, c.maxLen);
        EXPECT_EQ(cut, c.want) << c.text << " " << c.maxLen;
        EXPECT_TRUE(validUtf8(cut));
    }
}

TEST(TextHelpers, TruncatedAndStrayBytesStayInBounds) {
    // A three-byte lead with one continuation left, a stray continuation, a lone lead at the end.
    const std::string broken = std::string("ab\xE4\xB8") + "x\x80" + "c\xE4";
    // The lead asks for three bytes but "x" follows its one continuation, so it is stepped over as
    // a single byte. At the end of the text the size is 0.
    EXPECT_EQ(utf8CharSize(broken, 2), 1u);
    EXPECT_EQ(utf8CharSize(broken, broken.size() - 1), 1u);
    EXPECT_EQ(utf8CharSize(broken, broken.size()), 0u);
    // Each broken byte counts as one character: a, b, E4, B8, x, 80, c, E4.
    EXPECT_EQ(utf8len(broken), 8u);
    EXPECT_EQ(utf8str(broken, 7, 10), "c\xE4");
    EXPECT_EQ(getTextstr(broken, 0, 100), broken);
    // A valid name cut anywhere stays valid.
    const std::string name = "玩家a中文😀b";
    // The loop runs to size() + 1 because the limit is exclusive; only that last value keeps the
    // whole name.
    for (std::size_t n = 0; n <= name.size() + 1; ++n) EXPECT_TRUE(validUtf8(setUtf8MaxLen(name, n))) << n;
}

TEST(TextHelpers, SplitAndJoin) {
    // Empty pieces are kept, even for an empty text or after a trailing separator, which is what
    // lets joinStrings restore the input below.
    EXPECT_EQ(splitByPattern("", '|'), std::vector<std::string>{""});
    EXPECT_EQ(splitByPattern("1|2|", '|'), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(splitByPattern("a@b", '@'), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(joinStrings({"1", "", "3"}, ","), "1,,3");
    EXPECT_EQ(joinStrings(splitByPattern("x|y||z", '|'), "|"), "x|y||z");
}

TEST(TextHelpers, HexColours) {
    struct Case {
        std::string hex;
        bool alpha;
        std::optional<engine::Color4B> want;
    };
    // Digits are read from the right, so "80" fills only blue and "abcdef0102" loses its "ab".
    // Without the alpha flag the alpha is 255.
    for (const Case& c : {Case{"ff000080", true, engine::Color4B{255, 0, 0, 128}},
                          Case{"00ff00", false, engine::Color4B{0, 255, 0, 255}},
                          Case{"1D3A5AFF", true, engine::Color4B{0x1D, 0x3A, 0x5A, 255}},
                          // Higher digits are ignored.
                          Case{"12ff0000", false, engine::Color4B{255, 0, 0, 255}},
                          Case{"abcdef0102", true, engine::Color4B{0xcd, 0xef, 0x01, 0x02}},
                          Case{"80", false, engine::Color4B{0, 0, 0x80, 255}}, Case{"", false, std::nullopt},
                          Case{"zz00ff", false, std::nullopt}, Case{"0x00ff", false, std::nullopt},
                          Case{"ff 00", true, std::nullopt}}) {
        EXPECT_EQ(hex2color4b(c.hex, c.alpha), c.want) << c.hex;
    }
}

TEST(TextHelpers, IdentifiersAreVersionFourAndDistinct) {
    // The fixed 4 is the version digit, and 8, 9, a or b carries the variant bits.
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = generateUUID();
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(TextHelpers, RollingWidthIsMeasuredOncePerFontAndSize) {
    const float w24 = rollingWidthPerWorld("", 24);
    EXPECT_GT(w24, 0);
    EXPECT_FLOAT_EQ(rollingWidthPerWorld("", 24), w24);
    // A width remembered without its size would come back as w24 and fail. The factor 1.5 leaves
    // room for glyph widths that do not double exactly.
    EXPECT_GT(rollingWidthPerWorld("", 48), w24 * 1.5f);
}

}  // namespace
}  // namespace ozu
