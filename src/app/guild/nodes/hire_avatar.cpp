/*
 * Redraws the box from scratch: with a hero, setAvatarBorder is handed the box as its container,
 * while without one the border comes back as a sprite to be named, centred and added here. A null
 * box is ignored.
 */
#include "app/guild/nodes/hire_avatar.h"

#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"

namespace ozu {

void showHireAvatar(const engine::NodePtr& box, const Hero* hero) {
    if (!box) return;
    box->removeAllChildren();
    if (hero) {
        AvatarBorderParams look;
        look.container = box;
        look.hero = hero;
        look.color = hero->getColor();
        look.star = hero->getStar();
        look.level = hero->getLevel();
        setAvatarBorder(look, installedPictureSources());
        return;
    }
    engine::SpritePtr empty = getAvatarBorder2(installedPictureSources().assets, std::nullopt);
    empty->setName("empty_avatar");
    // A box of 80 by 100 puts the border at (40, 50).
    empty->setPosition({box->getContentSize().width / 2, box->getContentSize().height / 2});
    box->addChild(empty);
}

}  // namespace ozu
