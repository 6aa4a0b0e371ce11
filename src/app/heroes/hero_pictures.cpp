/*
 * Picks picture paths for the hero screens from a hero's type or colour, and swaps a loaded
 * picture into an existing sprite.
 */
#include "app/heroes/hero_pictures.h"

#include "app/app_context.h"
#include "app/pictures/hero_look.h"
#include "app/ui/asset_loader.h"

namespace ozu {

std::string heroKindIcon(double heroType) {
    if (heroType == 2) return "images/icon/hero_kind/icon_wise.png";
    if (heroType == 3) return "images/icon/hero_kind/icon_defence.png";
    return "images/icon/hero_kind/icon_strength.png";
}

std::string heroNamePlate(double color) {
    return "images/common/hero_name_bg_" + std::string(getBackColor(color)) + ".png";
}

void setSpritePicture(const engine::SpritePtr& sprite, const std::string& path) {
    if (!sprite) return;
    engine::SpritePtr picture = app().assets().loadSprite(path);
    // Just the frame is taken over, so the sprite keeps its node and place; a picture that fails
    // to load leaves the old one showing.
    if (picture) sprite->setSpriteFrame(picture->getSpriteFrame());
}

}  // namespace ozu
