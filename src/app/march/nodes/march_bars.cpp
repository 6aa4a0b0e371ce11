/*
 * Builds the bars and the dead mark that are laid over hero cells. marchPercent turns a value and
 * its full amount into the percent that makeMarchBar takes, and both makers stack their pictures
 * in a new node without a parent, which the caller places and adds.
 */
#include "app/march/nodes/march_bars.h"

#include <algorithm>

#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/nodes/label.h"
#include "engine/nodes/loading_bar.h"
#include "engine/nodes/sprite.h"

namespace ozu {

double marchPercent(double value, double full) {
    // Avoids a division by zero; otherwise 30 of 120 gives 25, and 150 of 120 is cut to 100.
    if (full <= 0) return 0;
    return std::clamp(value / full * 100, 0.0, 100.0);
}

engine::NodePtr makeMarchBar(const std::string& fill, float width, float height, double percent) {
    auto node = engine::Node::create();
    node->setContentSize({width, height});
    auto bg = engine::LoadingBar::create(MARCH_BAR_BG, engine::LoadingBar::TextureType::LOCAL, 100);
    bg->setName("bar_bg");
    bg->setContentSize({width, height});
    bg->setAnchorPoint({0, 0});
    node->addChild(bg);
    auto bar = engine::LoadingBar::create(fill, engine::LoadingBar::TextureType::LOCAL,
                                          static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    bar->setName("bar");
    bar->setContentSize({width, height});
    bar->setAnchorPoint({0, 0});
    node->addChild(bar, 1);
    return node;
}

engine::NodePtr makeMarchDeadMark(float size, const std::string& text) {
    auto node = engine::Node::create();
    node->setName("dead_mark");
    node->setContentSize({size, size});
    auto mask = engine::Sprite::create("images/icon_mask/avatar_square.png");
    const engine::Size own = mask->getContentSize();
    // Width and height are scaled apart so the mask fills the square: a picture 150 wide gets 0.5
    // for a cell of 75. One without a size stays unscaled, as dividing by it would fail.
    if (own.width > 0 && own.height > 0) {
        mask->setScaleX(size / own.width);
        mask->setScaleY(size / own.height);
    }
    mask->setPosition({size / 2, size / 2});
    mask->setOpacity(128);
    node->addChild(mask);
    auto label = engine::Label::createWithTTF("", "", 18);
    label->setName("dead_text");
    setStringByType(*label, text, wire(fontType::RED));
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({size / 2, size / 2});
    node->addChild(label, 1);
    return node;
}

}  // namespace ozu
