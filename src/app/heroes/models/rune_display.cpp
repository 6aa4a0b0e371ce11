// A rune on screen: its attribute labels and its icon on the rarity's background.
#include "app/heroes/models/rune.h"
#include "app/ui/asset_loader.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace ozu {

void RuneAttr::outputToLabel(const RuneTables& tables, engine::Label& attrLabel,
                             engine::Label* valueLabel) const {
    if (valueLabel) {
        attrLabel.setString(tables.getAttrName(id));
        valueLabel->setString(valueText(tables));
    } else {
        attrLabel.setString(labelText(tables));
    }
}

// The picture becomes a child of the background, so the one returned sprite carries both.
engine::SpritePtr Rune::getIcon(AssetLoader& assets, bool circle) const {
    const std::string background =
        circle ? tables_->getCircleBackground(rarity_) : tables_->getSquareBackground(rarity_);
    engine::SpritePtr bg = assets.loadSprite(background);
    if (!bg) return nullptr;
    // A picture that cannot be loaded is left out, and the bare background is still returned.
    if (engine::SpritePtr image = assets.loadSprite(tables_->getRuneImage(tableID_))) {
        const engine::Size size = bg->getContentSize();
        // Half the background's size puts the picture at its middle: 80 by 60 gives the point 40,
        // 30.
        image->setPosition(size.width / 2, size.height / 2);
        bg->addChild(image);
    }
    return bg;
}

}  // namespace ozu
