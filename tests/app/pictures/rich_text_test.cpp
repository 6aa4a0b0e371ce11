/*
 * Checks the rich-text markup in two stages. The plain tests feed strings to the splitting and
 * colour-reading functions and compare the pieces they return; these need no scene. The fixture
 * tests then build rows, tinted labels and links from the same markup, reading back child
 * positions, letter colours and opened addresses. Touches are sent straight to the director's
 * dispatcher, so a link must be in the scene before it is touched.
 */
#include "app/pictures/rich_text.h"

#include <gtest/gtest.h>

#include "engine/input/touch_dispatcher.h"
#include "engine/native/url_opener.h"
#include "pictures_fixture.h"

namespace ozu {
namespace {

TEST(RichTextMarkup, BracePieces) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    // Either brace ends the piece before it, even an empty one, and what follows the last brace is
    // kept only if it has text. So "x{" gives one piece, "{}" gives two empty ones, and "}}}"
    // gives three.
    for (const Case& c : {Case{"abc", {"abc"}}, Case{"", {}}, Case{"x{", {"x"}},
                          Case{"Guild {#ff0000#100} points", {"Guild ", "#ff0000#100", " points"}},
                          Case{"{#00ff00#a}{#0000ff#b}", {"", "#00ff00#a", "", "#0000ff#b"}},
                          Case{"{}", {"", ""}}, Case{"}}}", {"", "", ""}}}) {
        EXPECT_EQ(splitBraces(c.text), c.pieces) << c.text;
    }
}

TEST(RichTextMarkup, PieceColours) {
    // The second argument decides whether "#u#" and "#t#" are read as link and wrap marks. With
    // false, the same "#u#" counts as a colour of the wrong length.
    const BracePiece red = readBracePiece("#FF0000#100", false);
    EXPECT_EQ(red.kind, BracePiece::Kind::COLOURED);
    EXPECT_EQ(red.text, "100");
    EXPECT_EQ(red.color, (engine::Color3B{255, 0, 0}));
    // A colour of the wrong length is flagged in wrongColor, but its prefix is still cut from the
    // text. Six characters that are not hex take the other path below: no flag and no colour.
    const BracePiece shortColour = readBracePiece("#abc#text", false);
    EXPECT_TRUE(shortColour.wrongColor);
    EXPECT_EQ(shortColour.text, "text");
    // Six characters that are no colour, and a "#" without its second one: plain, base colour.
    const BracePiece notHex = readBracePiece("#zz00gg#text", false);
    EXPECT_EQ(notHex.kind, BracePiece::Kind::PLAIN);
    EXPECT_FALSE(notHex.color);
    EXPECT_EQ(notHex.text, "text");
    EXPECT_EQ(readBracePiece("#only", false).text, "#only");
    EXPECT_EQ(readBracePiece("#u#https://a.b", true).kind, BracePiece::Kind::LINK);
    EXPECT_EQ(readBracePiece("#t#long", true).kind, BracePiece::Kind::WRAPPED);
    EXPECT_TRUE(readBracePiece("#u#https://a.b", false).wrongColor);
}

TEST(RichTextMarkup, PairTags) {
    using P = std::vector<TagPiece>;
    const auto T = [](const char* s) { return TagPiece{s, ParseStrType::TEXT}; };
    const auto M = [](const char* s) { return TagPiece{s, ParseStrType::MARK}; };
    struct Case {
        std::string text, open, close;
        std::optional<P> want;
    };
    // An opening tag with no closing one leaves the text whole, while a closing tag ahead of the
    // opening one, or empty text, gives no result at all. Empty pieces are left out, so "<u></u>x"
    // yields just "x".
    for (const Case& c :
         {Case{"a<u>b</u>c", "<u>", "</u>", P{T("a"), M("b"), T("c")}},
          Case{"<u>b</u>", "<u>", "</u>", P{M("b")}}, Case{"a<u>b", "<u>", "</u>", P{T("a<u>b")}},
          Case{"a</u>b<u>c", "<u>", "</u>", std::nullopt}, Case{"<u></u>x", "<u>", "</u>", P{T("x")}},
          Case{"", "<u>", "</u>", std::nullopt},
          // Empty tags mark nothing and end at once.
          Case{"a<u>b</u>", "", "", P{T("a<u>b</u>")}}, Case{"a<u>b</u>", "<u>", "", P{T("a<u>b</u>")}}}) {
        EXPECT_EQ(splitStrByPairTag(c.text, c.open, c.close), c.want) << c.text << " " << c.open << c.close;
    }
}

TEST(RichTextMarkup, CharacterColoursStopWhereTheColoursDo) {
    const engine::Color3B a{1, 2, 3}, b{4, 5, 6};
    // Each character takes the colour of the part it stands in: two from "18" and three from "/25"
    // make five entries.
    const auto colours = characterColors({"18", "/25"}, {a, b});
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[1], a);
    EXPECT_EQ(colours[2], b);
    // Counting goes by character, not by UTF-8 byte: the two Chinese characters fill two entries,
    // and the three after them have no colour left.
    const auto shorter = characterColors({"中文", "x", "yz"}, {a});
    EXPECT_EQ(shorter,
              (std::vector<std::optional<engine::Color3B>>{a, a, std::nullopt, std::nullopt, std::nullopt}));
    // Text ahead of the first marker is dropped, so "lost" appears in no piece.
    const auto markers = splitColorMarkers("lost#ff0000#red#00FF00#green");
    ASSERT_TRUE(markers);
    ASSERT_EQ(markers->size(), 2u);
    EXPECT_EQ((*markers)[0].text, "red");
    EXPECT_EQ((*markers)[1].color, (engine::Color3B{0, 255, 0}));
    EXPECT_FALSE(splitColorMarkers("no markers # here"));
}

class RichText : public test::PictureTest {};

TEST_F(RichText, MultiColourRowsKeepTheirGaps) {
    engine::NodePtr empty = createMultiColorTxt(*assets_, "", {255, 255, 255, 255}, 24);
    EXPECT_EQ(empty->getContentSize(), (engine::Size{0, 0}));
    engine::NodePtr two = createMultiColorTxt(*assets_, "{#00ff00#a}{#0000ff#b}", {255, 255, 255, 255}, 24);
    // Empty pieces get a child too, so the visible "a" and "b" are children 1 and 3.
    ASSERT_EQ(two->getChildren().size(), 4u);
    const auto& c = two->getChildren();
    // The two empty pieces add a gap of 2 each.
    EXPECT_FLOAT_EQ(c[1]->getPositionX(), 2);
    // Adds up as the first gap, the width of "a", the gap after it, and the gap of the second
    // empty piece.
    EXPECT_FLOAT_EQ(c[3]->getPositionX(), 2 + c[1]->getContentSize().width + 2 + 2);
    EXPECT_EQ(std::static_pointer_cast<engine::Label>(c[3])->getTextColor(),
              (engine::Color4B{0, 0, 255, 255}));
    // A wrong colour is drawn white rather than in the base colour 10, 20, 30.
    engine::NodePtr wrong = createMultiColorTxt(*assets_, "{#abc#x}", {10, 20, 30, 255}, 24);
    EXPECT_EQ(std::static_pointer_cast<engine::Label>(wrong->getChildren()[1])->getTextColor(),
              (engine::Color4B{255, 255, 255, 255}));
}

TEST_F(RichText, ColourLabelsTintOnlyWhatTheyHaveColoursFor) {
    LabelOptions o;
    o.color = engine::Color4B{200, 200, 200, 255};
    // Two colours for three parts: letters 0 and 1 are red, 2 to 4 green, and from 5 on the
    // letters have no colour of their own.
    engine::LabelPtr label =
        createColorLabel(*assets_, o, {"18", "/25", " more"}, {{{255, 0, 0}, {0, 255, 0}}});
    EXPECT_EQ(label->getString(), "18/25 more");
    const engine::Color3B red{255, 0, 0}, green{0, 255, 0};
    const std::vector<std::optional<engine::Color3B>> want{red,   red,          green,        green,
                                                           green, std::nullopt, std::nullopt, std::nullopt};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(label->getLetterColor(i), want[i]) << i;
    engine::LabelPtr plain = createColorLabel(*assets_, o, {"a", "b"}, std::nullopt);
    EXPECT_EQ(plain->getString(), "ab");
}

TEST_F(RichText, LinksOpenOnlyWebAddresses) {
    // The record of opened addresses outlives a single test, so it is emptied before counting.
    engine::clearOpenedURLs();
    for (const char* address : {"https://news.example/1", "javascript:alert(1)", "file:///etc/passwd"}) {
        engine::NodePtr link = createBrowserLink(*assets_, address, 24);
        link->setPosition(100, 100);
        scene_->addChild(link);
        auto& touches = engine::Director::getInstance().getTouchDispatcher();
        touches.touchBegan(1, {105, 105});
        touches.touchEnded(1, {105, 105});
        // Each link is removed before the next is placed on the same spot, so a touch can meet
        // only its own link.
        link->removeFromParent();
    }
    EXPECT_EQ(engine::openedURLs(), std::vector<std::string>{"https://news.example/1"});
    // A link without a click function takes no touch.
    engine::NodePtr quiet = createLinkLabel(*assets_, "x", 24, {0, 0, 0, 255}, {0, 0, 0, 255}, 3);
    quiet->setPosition(100, 100);
    scene_->addChild(quiet);
    auto heard = std::make_shared<int>(0);
    auto behind = engine::Node::create();
    behind->setContentSize({400, 400});
    scene_->addChild(behind, -1);
    auto l = std::make_shared<engine::TouchListener>();
    // Counts the touch and then returns true to claim it. The node lies below the quiet link, so a
    // count of 1 means the link let the touch through.
    l->onBegan = [heard](const engine::Touch&) { return ++*heard, true; };
    engine::Director::getInstance().getTouchDispatcher().addListener(behind, l);
    engine::Director::getInstance().getTouchDispatcher().touchBegan(2, {105, 105});
    EXPECT_EQ(*heard, 1);
}

}  // namespace
}  // namespace ozu
