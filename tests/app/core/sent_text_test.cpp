// What a sent text may hold: whole UTF-8 characters and no control characters, a line break only
// where the field takes one.
#include <gtest/gtest.h>

#include "app/core/sent_text.h"

namespace ozu {
namespace {

TEST(SentText, OnlyWholeCharactersWithoutControlCharactersPass) {
    struct Case {
        std::string text;
        bool allowed;
    } cases[] = {
        {"倖存者", true},
        {"Ann-Marie 2", true},
        {"\xf0\x9f\x98\x80", true},  // a character beyond the basic plane
        {"ab\tcd", false},
        {"ab\x7f", false},
        {"ab\xc2\x85", false},      // a control character of the C1 range
        {"ab\xe2\x80\xa8", false},  // the line separator
        {"ab\xe4\xb8", false},      // cut off inside a character
        {"\xff", false},
        {"\xc0\xaf", false},          // an overlong slash
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // past the last code point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSentText(c.text), c.allowed) << testing::PrintToString(c.text);
        EXPECT_EQ(isSentText(c.text, true), c.allowed) << testing::PrintToString(c.text);
    }
    // A line break only where the field takes one; no other control character even there.
    EXPECT_FALSE(isSentText("two\nlines"));
    EXPECT_TRUE(isSentText("two\nlines", true));
    EXPECT_FALSE(isSentText("two\r\nlines", true));
}

}  // namespace
}  // namespace ozu
