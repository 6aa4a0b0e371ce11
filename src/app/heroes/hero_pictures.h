#pragma once

#include <string>

#include "engine/nodes/sprite.h"

namespace ozu {

// Pictures the hero screens share.
inline const std::string PLUS_GREEN = "images/common/plus_green.png";
inline const std::string PLUS_GREY = "images/common/plus_grey.png";

// The class icon of a hero table type: 1 strength, 2 intellect, 3 agility; strength otherwise.
std::string heroKindIcon(double heroType);
// The name plate of a colour's band.
std::string heroNamePlate(double color);
// Puts the picture into a sprite of the layout.
void setSpritePicture(const engine::SpritePtr& sprite, const std::string& path);

}  // namespace ozu
