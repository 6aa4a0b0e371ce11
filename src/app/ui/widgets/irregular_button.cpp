/*
 * Makes buttons whose touch area follows the visible shape of their picture. On first need a
 * button decodes its normal picture into a mask with one flag per pixel; a touch must then fall
 * inside the box and on a pixel that is not fully transparent. The manager builds one button per
 * listed picture, holds them until release(), and hands them out by name.
 */
#include "app/ui/widgets/irregular_button.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/ui/asset_loader.h"
#include "engine/base/log.h"
#include "engine/native/image_data.h"

namespace ozu {

IrregularButtonPtr IrregularButton::create(const Images& images, const Options& options) {
    auto button = std::make_shared<IrregularButton>();
    button->init(images, options);
    return button;
}

IrregularButtonPtr IrregularButton::create(const std::string& image, const Options& options) {
    // One picture serves all three states.
    return create(Images{image, image, image}, options);
}

void IrregularButton::loadNormalTransparentInfo() {
    // Set before the early return, so a button without a picture file is not examined again at
    // every touch.
    loaded_ = true;
    const std::string& path = getImage(State::NORMAL);
    // Atlas frames have no file of their own to decode: such a button keeps the box test.
    if (path.empty() || path[0] == '#') return;
    engine::ImageData image(path);
    normalImageWidth_ = image.getWidth();
    normalImageHeight_ = image.getHeight();
    const int w = normalImageWidth_;
    const int h = normalImageHeight_;
    normalTransparent_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    // Mask row r reads picture row h - r, which turns the rows over: with h = 10, row 1 reads 9
    // and row 10 reads 0. Only an alpha of exactly 0 counts as transparent, so a faint edge still
    // takes touches.
    for (int r = 1; r <= h; ++r)
        for (int c = 1; c <= w; ++c)
            normalTransparent_[static_cast<std::size_t>(r - 1) * w + (c - 1)] = image.getAlpha(c, h - r) == 0;
}

bool IrregularButton::getIsTransparentAtPoint(float x, float y) {
    if (!loaded_) loadNormalTransparentInfo();
    const int w = normalImageWidth_;
    const int h = normalImageHeight_;
    // A picture that could not be decoded has no transparent pixel: the box test alone decides.
    if (w <= 0 || h <= 0) return false;
    // The sprite may be shown at another size than its picture has.
    if (const engine::SpritePtr& sprite = getImageSprite()) {
        const engine::Size s = sprite->getContentSize();
        // Scales from the shown size to the picture's: with a picture 200 wide shown at 100, x =
        // 30 becomes 60.
        if (s.width > 0 && s.width != static_cast<float>(w)) x = x * static_cast<float>(w) / s.width;
        if (s.height > 0 && s.height != static_cast<float>(h)) y = y * static_cast<float>(h) / s.height;
    }
    // Rows and columns count from 1. A point on the edge can round to 0 or lie past the end, and
    // the clamp keeps the index inside the mask.
    const int col = std::clamp(static_cast<int>(std::lround(x)), 1, w);
    const int row = std::clamp(static_cast<int>(std::lround(y)), 1, h);
    return normalTransparent_[static_cast<std::size_t>(row - 1) * w + (col - 1)];
}

bool IrregularButton::checkTouchInSprite_(engine::Vec2 world) {
    if (!loaded_) loadNormalTransparentInfo();
    const engine::SpritePtr& sprite = getImageSprite();
    if (!sprite) return false;
    // The box is either the sprite's alone or the whole button's. In the second case a point
    // beside the sprite is judged by the nearest edge pixel, because of the clamp.
    const engine::Rect box = isTouchInSprite() ? sprite->getCascadeBoundingBox() : getCascadeBoundingBox();
    if (!box.containsPoint(world)) return false;
    // The mask is laid out in the sprite's own space, so the world point is converted first.
    const engine::Vec2 p = sprite->convertToNodeSpace(world);
    return !getIsTransparentAtPoint(p.x, p.y);
}

const std::vector<std::string>& IrregularButtonManager::imageNames() {
    static const std::vector<std::string> names{
        "images/map_1", "images/map_2", "images/map_3", "images/map_4", "images/map_5",
        "images/map_6", "images/map_7", "images/map_8", "images/map_9", "images/dungeon"};
    return names;
}

IrregularButtonManager& IrregularButtonManager::get(AssetLoader& assets) {
    // Built by the first call, with that call's loader; the argument of later calls is not used.
    static IrregularButtonManager manager(assets);
    return manager;
}

IrregularButtonManager::IrregularButtonManager(AssetLoader& assets) {
    for (const std::string& name : imageNames()) {
        const ButtonImages images = assets.resolveButtonImages(name);
        auto button = IrregularButton::create({images.normal, images.pressed, images.disabled});
        std::ostringstream line;
        line << "IrregularButtonManage retain " << button.get();
        engine::log(line.str());
        // This list owns the button, while the map below refers to it weakly, so clearing the list
        // is enough to let go.
        held_.push_back(button);
        buttons_[name] = button;
    }
}

// Null for an unlisted name, and for a button that has been released and is held by nobody else.
IrregularButtonPtr IrregularButtonManager::button(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second.lock();
}

void IrregularButtonManager::release() {
    for (const auto& button : held_) {
        std::ostringstream line;
        line << "IrregularButtonManage release " << button.get();
        engine::log(line.str());
    }
    // A button still held elsewhere lives on and can still be found by name.
    held_.clear();
}

}  // namespace ozu
