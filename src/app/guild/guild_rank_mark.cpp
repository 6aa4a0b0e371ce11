/*
 * Draws a rank into two holder nodes of a row: each is emptied first, then at most one gets a
 * child, a picture for the top three or a number beyond them. A rank of 0 or less leaves both
 * empty, and a null holder is skipped.
 */
#include "app/guild/guild_rank_mark.h"

#include <string>

#include "app/ui/asset_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

void showRankMark(AssetLoader& assets, const engine::NodePtr& picture, const engine::NodePtr& number,
                  long long rank) {
    if (picture) {
        // Without this, a row shown again would stack its new mark on the old one.
        picture->removeAllChildren();
        if (rank >= 1 && rank <= 3) {
            engine::SpritePtr mark =
                assets.loadSprite("images/picture_text/guild/" + std::to_string(rank) + ".png");
            const engine::Size box = picture->getContentSize();
            mark->setAnchorPoint({0.5f, 0.5f});
            mark->setPosition({box.width / 2, box.height / 2});
            picture->addChild(mark);
        }
    }
    if (number) {
        // Emptied for low ranks too, so a row going from rank 5 to 2 loses its number.
        number->removeAllChildren();
        if (rank > 3) {
            LabelOptions options;
            options.text = std::to_string(rank);
            options.size = RANK_NUMBER_SIZE;
            options.color = engine::Color4B{255, 225, 119, 255};
            engine::LabelPtr label = assets.loadLabel(options);
            const engine::Size box = number->getContentSize();
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition({box.width / 2, box.height / 2});
            number->addChild(label);
        }
    }
}

}  // namespace ozu
