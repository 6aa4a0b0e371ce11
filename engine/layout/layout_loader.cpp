/*
 * Builds a tree of nodes from a JSON layout. load reads and parses the file, build loads the
 * shared atlases and picks the root, and buildNode makes one node, applies the properties common
 * to the types, and calls itself for the children. makeOfType chooses the maker for the
 * type-specific part. The small readers at the top return a fallback or nothing for a missing or
 * wrongly typed key, so a bad property does not stop the build.
 */
#include "engine/layout/layout_loader.h"

#include "engine/base/log.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/list_view.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/nine_slice_sprite.h"
#include "engine/nodes/panel.h"
#include "engine/nodes/scroll_view.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/text_field.h"
#include "engine/render/asset_paths.h"
#include "engine/render/sprite_frame_cache.h"

namespace engine {
namespace {

using nlohmann::json;

// Only a real JSON number counts; the text "12" gives the fallback. Callers that need an integer
// cast the float, which drops the fraction.
float num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string str(const json& j, const char* key, const std::string& fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool flag(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// [x, y] pairs; a lone number stands for both.
std::optional<Vec2> pair(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (it->is_number()) return Vec2{it->get<float>(), it->get<float>()};
    // Further elements are ignored, so [10, 20, 30] gives 10 and 20, while ["10", 20] gives
    // nothing.
    if (it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    return std::nullopt;
}

// Needs at least three elements; alpha defaults to 255. Values are clamped: [300, -5, 10] becomes
// 255, 0, 10, 255. An element that is not a number also counts as 255.
std::optional<Color4B> color(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return std::nullopt;
    auto c = [&](std::size_t i, int fallback) {
        return static_cast<std::uint8_t>(
            std::clamp(i < it->size() && (*it)[i].is_number() ? (*it)[i].get<int>() : fallback, 0, 255));
    };
    return Color4B{c(0, 255), c(1, 255), c(2, 255), c(3, 255)};
}

// One element that is not a number, even past the fourth, makes the whole rectangle zero, as does
// a short array.
Rect rect(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 4) return {};
    for (const auto& v : *it)
        if (!v.is_number()) return {};
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// An absent or unknown word means left.
TextHAlign hAlign(const std::string& s) {
    return s == "center" ? TextHAlign::CENTER : s == "right" ? TextHAlign::RIGHT : TextHAlign::LEFT;
}

// An absent or unknown word means top.
TextVAlign vAlign(const std::string& s) {
    return s == "center" ? TextVAlign::CENTER : s == "bottom" ? TextVAlign::BOTTOM : TextVAlign::TOP;
}

// Makers call this first, because the frame names they look up next may come from this atlas.
void loadAtlas(const json& j) {
    const std::string atlas = str(j, "atlas");
    if (!atlas.empty()) SpriteFrameCache::instance().addSpriteFramesWithFile(atlas);
}

// An image is a file ("image") or an atlas frame ("frame").
struct ImageRef {
    std::string name;
    bool frame = false;
};

// A frame wins when both keys are given. With neither, the name is empty and counts as a file,
// which setupPanel takes to mean no image.
ImageRef imageOf(const json& j, const char* fileKey, const char* frameKey) {
    const std::string frame = str(j, frameKey);
    if (!frame.empty()) return {frame, true};
    return {str(j, fileKey), false};
}

void applyTextStyle(Label& label, const json& j) {
    if (auto c = color(j, "color")) label.setTextColor(*c);
    if (auto it = j.find("outline"); it != j.end() && it->is_object()) {
        // An empty object is enough to switch the outline on: black and 1 wide.
        label.enableOutline(color(*it, "color").value_or(Color4B{0, 0, 0, 255}),
                            static_cast<int>(num(*it, "width", 1)));
    }
    if (auto it = j.find("shadow"); it != j.end()) {
        // The shadow may be true, for the label's own defaults, or an object that sets colour and
        // offset. false does nothing.
        if (it->is_boolean() && it->get<bool>()) label.enableShadow();
        if (it->is_object()) {
            label.enableShadow(color(*it, "color").value_or(Color4B{0, 0, 0, 128}),
                               pair(*it, "offset").value_or(Vec2{2, -2}));
        }
    }
}

// Serves both Sprite and ImageView. The difference is in how "size" is used: an image view is
// stretched to it, while a sprite keeps its own size unless it is a placeholder.
NodePtr makeSprite(const json& j, bool imageView) {
    loadAtlas(j);
    const ImageRef img = imageOf(j, "image", "frame");
    const auto size = pair(j, "size");
    // The presence of the key decides, not its value: a malformed capInsets still gives a
    // nine-slice sprite, with zero insets.
    if (imageView && j.contains("capInsets")) {
        const Rect insets = rect(j, "capInsets");
        auto s = img.frame ? NineSliceSprite::createWithSpriteFrameName(img.name, insets)
                           : NineSliceSprite::create(img.name, insets);
        if (size) s->setContentSize({size->x, size->y});
        return s;
    }
    auto s = img.frame ? Sprite::createWithSpriteFrameName(img.name) : Sprite::create(img.name);
    s->setFlippedX(flag(j, "flipX", false));
    s->setFlippedY(flag(j, "flipY", false));
    // A placeholder takes the size from the layout, so a sprite whose picture is not there still
    // fills its intended area.
    if (size && (imageView || s->isPlaceholder())) {
        s->setContentSize({size->x, size->y});
        s->setStretchToContentSize(true);
    }
    return s;
}

NodePtr makeText(const json& j) {
    const auto dims = pair(j, "dimensions");
    // Without "dimensions" the label gets a zero Size, and the font size falls back to 24.
    auto l = Label::createWithTTF(str(j, "text"), str(j, "font"), num(j, "fontSize", 24),
                                  dims ? Size{dims->x, dims->y} : Size{}, hAlign(str(j, "hAlign")),
                                  vAlign(str(j, "vAlign")));
    applyTextStyle(*l, j);
    return l;
}

NodePtr makeBitmapText(const json& j) {
    auto l = Label::createWithBMFont(str(j, "font"), str(j, "text"), hAlign(str(j, "hAlign")));
    if (auto c = color(j, "color")) l->setTextColor(*c);
    return l;
}

NodePtr makeButton(const json& j) {
    loadAtlas(j);
    // One flag covers all three pictures, so a button cannot mix atlas frames with files.
    const bool frames = flag(j, "frames", false);
    auto b = std::make_shared<Button>();
    b->setCapInsets(rect(j, "capInsets"));
    b->loadTextures(str(j, "normal"), str(j, "pressed"), str(j, "disabled"),
                    frames ? Button::TextureType::PLIST : Button::TextureType::LOCAL);
    if (auto size = pair(j, "size")) b->setContentSize({size->x, size->y});
    if (auto it = j.find("title"); it != j.end() && it->is_object()) {
        const auto& t = *it;
        // The font is set before the text and the style, all on the label that the button owns.
        // Without a "title" object none of this is touched.
        b->getTitleRenderer()->setTTFFont(str(t, "font"), num(t, "fontSize", 24));
        b->setTitleText(str(t, "text"));
        applyTextStyle(*b->getTitleRenderer(), t);
    }
    b->setEnabled(flag(j, "enabled", true));
    b->setBright(flag(j, "bright", true));
    return b;
}

// Shared by Panel, ScrollView and ListView. Colour and picture are independent, and each is left
// alone when its key is absent.
void setupPanel(Panel& p, const json& j) {
    loadAtlas(j);
    if (auto c = color(j, "backgroundColor")) p.setBackGroundColor(*c);
    const ImageRef img = imageOf(j, "backgroundImage", "backgroundFrame");
    if (!img.name.empty()) p.setBackGroundImage(img.name, img.frame, rect(j, "capInsets"));
    p.setClippingEnabled(flag(j, "clipping", false));
}

// An absent or unknown word means vertical.
ScrollView::Direction direction(const std::string& s) {
    return s == "horizontal" ? ScrollView::Direction::HORIZONTAL
           : s == "both"     ? ScrollView::Direction::BOTH
           : s == "none"     ? ScrollView::Direction::NONE
                             : ScrollView::Direction::VERTICAL;
}

NodePtr makeLoadingBar(const json& j) {
    loadAtlas(j);
    const ImageRef img = imageOf(j, "image", "frame");
    auto b = LoadingBar::create();
    if (auto size = pair(j, "size")) b->setContentSize({size->x, size->y});
    // The texture type has to match where the name came from, since the name alone does not tell a
    // frame from a file.
    b->loadTexture(img.name, img.frame ? LoadingBar::TextureType::PLIST : LoadingBar::TextureType::LOCAL);
    b->setDirection(str(j, "direction") == "right" ? LoadingBar::Direction::RIGHT
                                                   : LoadingBar::Direction::LEFT);
    b->setPercent(num(j, "percent", 0));
    return b;
}

NodePtr makeTextField(const json& j) {
    auto f = TextField::create(str(j, "placeholder"), str(j, "font"), num(j, "fontSize", 24));
    if (auto c = color(j, "color")) f->setTextColor(*c);
    if (auto c = color(j, "placeholderColor")) f->setPlaceHolderColor(*c);
    // Absent, zero or negative means no limit is switched on.
    if (auto n = num(j, "maxLength", 0); n > 0) {
        f->setMaxLengthEnabled(true);
        f->setMaxLength(static_cast<std::size_t>(n));
    }
    f->setPasswordEnabled(flag(j, "password", false));
    // The text is set last, once the length limit and password mode are in place.
    f->setString(str(j, "text"));
    return f;
}

// buildNode uses the result without a null test, so every branch has to return a node. An unknown
// type gives a plain one, which keeps its children and position in the tree.
NodePtr makeOfType(const std::string& type, const json& j) {
    if (type == "Node") return Node::create();
    if (type == "Sprite") return makeSprite(j, false);
    if (type == "ImageView") return makeSprite(j, true);
    if (type == "Text") return makeText(j);
    if (type == "BitmapText") return makeBitmapText(j);
    if (type == "Button") return makeButton(j);
    if (type == "Panel") {
        auto p = Panel::create();
        setupPanel(*p, j);
        return p;
    }
    if (type == "ScrollView" || type == "ListView") {
        ScrollViewPtr v = type == "ListView" ? ListView::create() : ScrollView::create();
        setupPanel(*v, j);
        // setupPanel has just applied clipping with a default of false. This second call changes
        // the default to true for scrolling types; an explicit false in the layout still holds.
        v->setClippingEnabled(flag(j, "clipping", true));
        v->setDirection(direction(str(j, "direction")));
        // Only a list has a margin between items; for a plain scroll view the cast gives null.
        if (auto lv = std::dynamic_pointer_cast<ListView>(v)) lv->setItemsMargin(num(j, "itemsMargin", 0));
        return v;
    }
    if (type == "LoadingBar") return makeLoadingBar(j);
    if (type == "TextField") return makeTextField(j);
    if (type == "ColorLayer") {
        auto size = pair(j, "size").value_or(Vec2{});
        return LayerColor::create(color(j, "color").value_or(Color4B{0, 0, 0, 255}), size.x, size.y);
    }
    // The key contains the type, so each unknown type gets a message of its own.
    logOnce("layout-type:" + type, "layout: unknown node type \"" + type + "\", made a plain node");
    return Node::create();
}

}  // namespace

// Returns null only when j is not an object. Common properties come after makeOfType and so
// override what a maker set, such as the content size. Children come after that, each complete
// with its own subtree before it is attached.
NodePtr LayoutLoader::buildNode(const json& j) {
    if (!j.is_object()) return nullptr;
    const std::string type = str(j, "type", "Node");
    NodePtr node = makeOfType(type, j);
    node->setName(str(j, "name"));
    // Set only when given, so each type keeps its own default anchor.
    if (auto a = pair(j, "anchor")) node->setAnchorPoint(*a);
    // A layer colour takes its opacity from its colour, other nodes from "opacity".
    if (type != "ColorLayer" || j.contains("opacity"))
        node->setOpacity(static_cast<std::uint8_t>(std::clamp(num(j, "opacity", 255), 0.0f, 255.0f)));
    // These three types are left out because their makers settle the size: Text uses "dimensions",
    // BitmapText takes none, and Sprite uses "size" only for a placeholder.
    if (auto size = pair(j, "size"); size && type != "Text" && type != "BitmapText" && type != "Sprite")
        node->setContentSize({size->x, size->y});
    if (auto p = pair(j, "position")) node->setPosition(*p);
    // A lone number scales both axes: 2 gives 2 and 2, while [2, 1] stretches only the width.
    if (auto s = pair(j, "scale")) {
        node->setScaleX(s->x);
        node->setScaleY(s->y);
    }
    node->setRotation(num(j, "rotation", 0));
    node->setVisible(flag(j, "visible", true));
    // The tag passes through a float, so whole numbers are exact up to 16777216.
    node->setTag(static_cast<int>(num(j, "tag", Node::INVALID_TAG)));
    // The tint's alpha is dropped; opacity has its own key.
    if (auto c = color(j, "tint")) node->setColor({c->r, c->g, c->b});
    node->setCascadeOpacityEnabled(flag(j, "cascadeOpacity", true));
    // Stored on the node itself, from where the parent's loop below reads it back when attaching
    // the child.
    const int z = static_cast<int>(num(j, "zOrder", 0));
    if (z != 0) node->setLocalZOrder(z);

    // Both are null for other types. A ListView is also a ScrollView and sets both, so list has to
    // be tested first.
    auto container = std::dynamic_pointer_cast<ScrollView>(node);
    auto list = std::dynamic_pointer_cast<ListView>(node);
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
        for (const auto& c : *it) {
            NodePtr child = buildNode(c);
            // An element that is not an object is skipped, and its siblings are still built.
            if (!child) continue;
            const int cz = child->getLocalZOrder();
            if (list) {
                // Items follow the order of the array; the child's z-order is not passed on.
                list->pushBackCustomItem(child);
            } else if (container) {
                // Children belong to the inner container, which is the part that scrolls, and not
                // to the view itself.
                container->getInnerContainer()->addChild(child, cz);
            } else {
                node->addChild(child, cz);
            }
        }
    }
    if (container && !list) {
        // Applies to plain scroll views only; "innerSize" on a ListView is ignored.
        if (auto inner = pair(j, "innerSize")) container->setInnerContainerSize({inner->x, inner->y});
    }
    return node;
}

// Accepts either a wrapper with "root" and optional "atlases", or a bare node. A "root" key always
// marks a wrapper, so if its value is not an object the result is null.
NodePtr LayoutLoader::build(const json& layout) {
    if (!layout.is_object()) return nullptr;
    if (auto it = layout.find("atlases"); it != layout.end() && it->is_array()) {
        // Loaded before any node is built, so that frames can be found by name throughout the
        // tree. Elements that are not strings are skipped.
        for (const auto& a : *it)
            if (a.is_string()) SpriteFrameCache::instance().addSpriteFramesWithFile(a.get<std::string>());
    }
    if (auto it = layout.find("root"); it != layout.end()) return buildNode(*it);
    return buildNode(layout);
}

// Returns null both for a file that cannot be read and for one that is not a layout; the log tells
// the two apart, with a separate key for each path.
NodePtr LayoutLoader::load(const std::string& path) {
    const auto text = readAsset(path);
    if (!text) {
        logOnce("missing-layout:" + path, "missing layout " + path);
        return nullptr;
    }
    const json j = json::parse(*text, nullptr, false);
    // A failed parse gives a discarded value rather than an exception. It shares the message below
    // with valid JSON that is not an object.
    NodePtr root = j.is_discarded() ? nullptr : build(j);
    if (!root) logOnce("bad-layout:" + path, "layout " + path + " is not a layout");
    return root;
}

// Searches depth first, a node before its children, and the first match wins. If the first child
// contains an "x" and the second child is itself named "x", the deeper one under the first child
// is returned. buildNode gives unnamed nodes an empty name, so searching for "" finds the first of
// those.
NodePtr findNodeByName(const NodePtr& root, std::string_view name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& c : root->getChildren()) {
        if (auto found = findNodeByName(c, name)) return found;
    }
    return nullptr;
}

}  // namespace engine
