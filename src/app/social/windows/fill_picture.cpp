/*
 * Adds a new sprite child stretched to a node's content size; a missing node or sprite leaves the
 * node unchanged.
 */
#include "app/social/windows/fill_picture.h"

#include "engine/nodes/sprite.h"

namespace ozu {

void fillWithPicture(const engine::NodePtr& node, const std::string& image, int z) {
    if (!node) return;
    engine::SpritePtr sprite = engine::Sprite::create(image);
    if (!sprite) return;
    const engine::Size box = node->getContentSize();
    const engine::Size own = sprite->getContentSize();
    // Guards the divisions; a 50x50 picture in a 200x100 box gets scales 4 and 2, losing its
    // proportions.
    if (own.width > 0 && own.height > 0) {
        sprite->setScaleX(box.width / own.width);
        sprite->setScaleY(box.height / own.height);
    }
    sprite->setPosition(box.width / 2, box.height / 2);
    sprite->setLocalZOrder(z);
    node->addChild(sprite);
}

}  // namespace ozu
