/*
 * Builds label nodes from the marked-up texts that the markup functions take apart. The brace
 * functions make one label per piece and place them from left to right with a running x. The
 * marker and piece-list functions make a single label and tint its letters by position. Links are
 * a label with a line drawn under it and, when there is something to call, a touch listener on the
 * node.
 */
#include "app/pictures/rich_text.h"

#include "app/core/text_helpers.h"
#include "engine/base/log.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/native/url_opener.h"
#include "engine/nodes/draw_node.h"
#include "engine/scene/director.h"
#include "framework/node_text.h"

namespace ozu {
namespace {

// The anchor is the lower left corner, so callers can place a label by its left edge alone.
engine::LabelPtr plainLabel(AssetLoader& assets, const std::string& text, engine::Color4B color, float size) {
    LabelOptions o;
    o.text = text;
    o.size = size;
    o.color = color;
    o.font = std::string(AssetLoader::FONT_NAME);
    engine::LabelPtr label = assets.loadLabel(o);
    label->setAnchorPoint({0, 0});
    return label;
}

engine::Color4B withAlpha(engine::Color3B c, std::uint8_t a = 255) {
    return {c.r, c.g, c.b, a};
}

// Entry i belongs to letter i of the label's string, so the string must be set before this is
// called. Empty entries leave the letter in the label's own colour.
void tint(engine::Label& label, const std::vector<std::optional<engine::Color3B>>& colors) {
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i]) label.setLetterColor(i, *colors[i]);
}

}  // namespace

engine::NodePtr createMultiColorTxt(AssetLoader& assets, const std::string& str, engine::Color4B baseColor,
                                    float size, bool isOutLine) {
    auto node = engine::Node::create();
    float x = 0;
    float height = 0;
    bool any = false;
    // Markup that starts with a brace gives an empty first piece. It still gets a label and moves
    // x on by the gap.
    for (const std::string& raw : splitBraces(str)) {
        const BracePiece piece = readBracePiece(raw, false);
        engine::Color4B color = baseColor;
        // A wrong colour turns the piece opaque white instead of baseColor. piece.color is empty
        // in that case, so the next step doesn't replace the white.
        if (piece.wrongColor) {
            engine::log("Wrong color params.");
            color = {255, 255, 255, 255};
        }
        // Markup colours carry no alpha, so the base colour's alpha is kept and a faded text fades
        // as a whole.
        if (piece.color) color = withAlpha(*piece.color, baseColor.a);
        engine::LabelPtr label = plainLabel(assets, piece.text, color, size);
        if (isOutLine) setLineString(*label, piece.text);
        label->setPosition(x, 0);
        node->addChild(label);
        // The gap is added after the last label too: widths 30 and 50 are placed at 0 and 32, and
        // the row ends up 84 wide.
        x += label->getContentSize().width + 2;
        height = label->getContentSize().height;
        any = true;
    }
    node->setContentSize(any ? engine::Size{x, height + 1} : engine::Size{});
    return node;
}

engine::NodePtr createUrlAndColorTxt(AssetLoader& assets, const std::string& str, engine::Color4B baseColor,
                                     float size, float width) {
    auto node = engine::Node::create();
    float x = 0;
    float height = 0;
    for (const std::string& raw : splitBraces(str)) {
        const BracePiece piece = readBracePiece(raw, true);
        // Only logged here: the piece is still shown, in baseColor, where createMultiColorTxt
        // turns to white.
        if (piece.wrongColor) engine::log("Wrong color params.");
        engine::NodePtr shown;
        if (piece.kind == BracePiece::Kind::LINK) {
            shown = createBrowserLink(assets, piece.text, size);
        } else if (piece.kind == BracePiece::Kind::WRAPPED) {
            LabelOptions o;
            o.text = piece.text;
            o.size = size;
            o.color = baseColor;
            // Only the width is given; it applies to this piece alone and doesn't limit the row as
            // a whole.
            o.dimensions = engine::Size{width, 0};
            engine::LabelPtr label = assets.loadLabel(o);
            label->setAnchorPoint({0, 0});
            shown = label;
        } else {
            // A coloured piece is opaque here whatever the alpha of baseColor, unlike in
            // createMultiColorTxt.
            shown = plainLabel(assets, piece.text, piece.color ? withAlpha(*piece.color) : baseColor, size);
        }
        shown->setAnchorPoint({0, 0});
        shown->setPosition(x, 0);
        node->addChild(shown);
        // Pieces touch each other; no gap is added in board text.
        x += shown->getContentSize().width;
        height = shown->getContentSize().height;
    }
    node->setContentSize({x, height});
    return node;
}

engine::LabelPtr createColorLabel(AssetLoader& assets, const LabelOptions& labelParam,
                                  const std::vector<std::string>& texts,
                                  const std::optional<std::vector<engine::Color3B>>& colors) {
    engine::LabelPtr label = assets.loadLabel(labelParam);
    std::string joined;
    for (const auto& t : texts) joined += t;
    setLineString(*label, joined);
    // The colours are counted over the same texts that were joined, which keeps letter and colour
    // in step: texts "ab" and "c" with one colour tint letters 0 and 1 and leave letter 2 alone.
    if (colors) tint(*label, characterColors(texts, *colors));
    return label;
}

engine::NodePtr createLinkLabel(AssetLoader& assets, const std::string& str, float fontSize,
                                engine::Color4B color, engine::Color4B linkColor, float borderWidth,
                                std::function<void(const std::string&)> clickFunc) {
    auto node = engine::Node::create();
    node->setAnchorPoint({0, 0});
    engine::LabelPtr label = plainLabel(assets, str, color, fontSize);
    label->setPosition(0, 0);
    node->addChild(label);
    const engine::Size s = label->getContentSize();
    node->setContentSize(s);
    auto line = engine::DrawNode::create();
    // The line runs along the lower edge of the text for its full width. Half of borderWidth is
    // passed as the segment's radius, so 3 gives 1.5.
    line->drawSegment({0, 0}, {s.width, 0}, borderWidth / 2, linkColor);
    node->addChild(line, 100);
    node->setName(str);
    // Without a callback no listener is registered, so the node doesn't swallow touches meant for
    // something else.
    if (clickFunc) {
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onBegan = [](const engine::Touch&) { return true; };
        // The text and the callback are captured by value, because the listener is used after this
        // call has returned.
        listener->onEnded = [str, clickFunc](const engine::Touch&) { clickFunc(str); };
        engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
    }
    return node;
}

// The address is also the text shown: createLinkLabel hands its own string to the callback, so the
// two can't differ.
engine::NodePtr createBrowserLink(AssetLoader& assets, const std::string& url, float fontSize) {
    return createLinkLabel(assets, url, fontSize, LINK_TEXT_COLOR, LINK_LINE_COLOR, 3,
                           [](const std::string& address) { engine::openURL(address); });
}

engine::LabelPtr getColorlabel(AssetLoader& assets, const LabelOptions& params, const std::string& text,
                               std::optional<float> maxLen) {
    engine::LabelPtr label = assets.loadLabel(params);
    if (maxLen) label->setMaxLineWidth(*maxLen);
    const auto markers = splitColorMarkers(text);
    // Text without markers is shown whole in the label's own colour. With markers, whatever stands
    // before the first one is dropped, so "hi#ff0000#no" shows only "no", in red.
    if (!markers) {
        setLineString(*label, text);
        return label;
    }
    std::vector<std::string> pieces;
    std::vector<engine::Color3B> colors;
    for (const auto& m : *markers) {
        pieces.push_back(m.text);
        colors.push_back(m.color);
    }
    std::string joined;
    for (const auto& p : pieces) joined += p;
    setLineString(*label, joined);
    // Both lists got one entry per marker, so each shown character has a colour.
    tint(*label, characterColors(pieces, colors));
    return label;
}

}  // namespace ozu
