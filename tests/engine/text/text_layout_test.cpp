/*
 * Checks text layout against a font of fixed measures, then UTF-8 conversion and the two real font
 * kinds. lay() decodes the text and passes it with a FixedFont to layoutText, whose result holds
 * the line widths, the total size and a position for each placed character. Heights grow upwards
 * from the bottom of the block, so the first line has the largest lineTop.
 */
#include "engine/text/text_layout.h"
#include "engine/checkout_assets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/asset_paths.h"
#include "engine/text/bitmap_font.h"
#include "engine/text/ttf_font.h"
#include "engine/text/utf8.h"

namespace {

using engine::TextBox;
using engine::TextHAlign;
using engine::TextVAlign;

// Every glyph 10 wide and lines 20 high, so expectations are plain arithmetic.
class FixedFont : public engine::GlyphFont {
public:
    float lineHeight() const override { return 20; }
    float advance(char32_t) const override { return 10; }
    // No glyph is ever supplied, so layout has to work from line height and advances alone.
    bool glyph(char32_t, engine::Glyph&) override { return false; }
    bool outlineGlyph(char32_t, int, engine::Glyph&) override { return false; }
};

engine::TextLayout lay(const std::string& text, TextBox box) {
    // One font serves all calls; it has no state that could leak between tests.
    static FixedFont font;
    return engine::layoutText(engine::utf8ToUtf32(text), font, box);
}

TEST(TextLayout, WrapsAnywhereAtTheBoxWidth) {
    // No word boundaries are needed: a long word breaks mid-way.
    const auto l = lay("abcdefg", {35, 0});
    // Three glyphs take 30 of the 35 and a fourth would need 40, so seven split into 3, 3 and 1.
    // The box height of 0 lets the block grow to 3 * 20 = 60, while the width reported is the
    // box's own 35.
    ASSERT_EQ(l.lineWidths.size(), 3u);
    EXPECT_EQ(l.lineWidths[0], 30);
    EXPECT_EQ(l.lineWidths[2], 10);
    EXPECT_EQ(l.height, 60);
    EXPECT_EQ(l.width, 35);
    EXPECT_EQ(l.chars[3].penX, 0);  // "d" starts the second line
    EXPECT_EQ(l.chars[3].lineTop, 40);
}

TEST(TextLayout, AGivenLineHeightSpacesWrappedLinesAndCentresTheFontsLineInEach) {
    TextBox box{35, 0};
    box.lineHeight = 30;
    const auto l = lay("abcdefg", box);
    ASSERT_EQ(l.lineWidths.size(), 3u);
    EXPECT_EQ(l.lineHeight, 30);
    EXPECT_EQ(l.height, 90);
    // The 20-high font line sits 5 below each line's top.
    EXPECT_EQ(l.chars[0].lineTop, 85);
    EXPECT_EQ(l.chars[3].lineTop, 55);
    EXPECT_EQ(l.chars[6].lineTop, 25);
}

TEST(TextLayout, LineBreaksAndNoBox) {
    const auto l = lay("ab\ncde", {});
    ASSERT_EQ(l.lineWidths.size(), 2u);
    EXPECT_EQ(l.width, 30);
    EXPECT_EQ(l.height, 40);
    // Positions count characters of the text, line breaks included.
    EXPECT_EQ(l.chars[2].index, 3u);
    EXPECT_EQ(l.chars[2].lineTop, 20);
}

TEST(TextLayout, AlignsInsideTheBox) {
    struct Case {
        TextHAlign h;
        TextVAlign v;
        float firstPen, firstTop;
    };
    // The text is 30 wide and 20 high in a box of 100 by 100: centred, the pen starts at (100 -
    // 30) / 2 = 35 and the line's top is at (100 + 20) / 2 = 60.
    const Case cases[] = {
        {TextHAlign::LEFT, TextVAlign::TOP, 0, 100},
        {TextHAlign::CENTER, TextVAlign::CENTER, 35, 60},
        {TextHAlign::RIGHT, TextVAlign::BOTTOM, 70, 20},
    };
    for (const Case& c : cases) {
        const auto l = lay("abc", {100, 100, c.h, c.v});
        EXPECT_EQ(l.chars[0].penX, c.firstPen);
        EXPECT_EQ(l.chars[0].lineTop, c.firstTop);
        EXPECT_EQ(l.width, 100);
        EXPECT_EQ(l.height, 100);
    }
}

TEST(TextLayout, EmptyTextHasOneEmptyLine) {
    const auto l = lay("", {});
    EXPECT_EQ(l.width, 0);
    EXPECT_EQ(l.height, 20);
    EXPECT_TRUE(l.chars.empty());
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(engine::utf8ToUtf32("a\xE5\x9F\x8E"), U"a城");
    // A character cut short gives one replacement for each of its bytes, and after a bad byte
    // decoding goes on with the next one.
    EXPECT_EQ(engine::utf8ToUtf32("\xE5\x9F"), U"\uFFFD\uFFFD");
    EXPECT_EQ(engine::utf8ToUtf32("\xFFz"), U"\uFFFDz");
    EXPECT_EQ(engine::utf32ToUtf8(U"倖存者 ok"), "倖存者 ok");
}

TEST(TtfFont, MetricsDependOnlyOnFontSizeAndText) {
    auto font = engine::TtfFont::get({}, 24);
    ASSERT_TRUE(font->usable()) << "the CJK font must be installed";
    // Ideographs are one em wide; the same text always measures the same.
    const auto a = engine::layoutText(U"倖存者之城", *font, {});
    // A font file that is not there falls back to the same measures as the empty path.
    const auto b = engine::layoutText(U"倖存者之城", *engine::TtfFont::get("no/such/font.ttf", 24), {});
    EXPECT_EQ(a.width, 120);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_GT(a.lineHeight, 24);
    // Traditional characters have glyphs to draw; a space has none.
    engine::Glyph g;
    EXPECT_TRUE(font->glyph(U'體', g));
    EXPECT_GT(g.width, 0);
    EXPECT_FALSE(font->glyph(U' ', g));
    // An outlined glyph is grown by the outline on every side.
    engine::Glyph o;
    ASSERT_TRUE(font->glyph(U'城', g));
    ASSERT_TRUE(font->outlineGlyph(U'城', 3, o));
    // An outline of 3 adds 3 on the left and 3 on the right, hence 6 in width.
    EXPECT_EQ(o.width, g.width + 6);
    EXPECT_EQ(o.x, -3);
}

TEST(BitmapFont, ReadsGlyphBoxesAndPages) {
    // Must come before the first get(), as font names are looked up through the asset paths.
    engine::test::useCheckoutAssets();
    auto font = engine::BitmapFont::get("fonts/sample_digits.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight(), 28);
    EXPECT_EQ(font->advance(U'7'), 18);
    engine::Glyph g;
    ASSERT_TRUE(font->glyph(U'1', g));
    ASSERT_TRUE(g.texture);
    EXPECT_EQ(g.width, 16);
    EXPECT_EQ(g.top, 2);
    // Texture coordinates are fractions of the page: this box starts 16 pixels from its left edge.
    EXPECT_FLOAT_EQ(g.u0, 16.0f / g.texture->width());
    EXPECT_FALSE(font->glyph(U'x', g));
    // A character the font lacks takes no room, and a font file that is absent gives a null
    // result.
    EXPECT_EQ(font->advance(U'x'), 0);
    EXPECT_FALSE(engine::BitmapFont::get("fonts/none.fnt"));
}

}  // namespace
