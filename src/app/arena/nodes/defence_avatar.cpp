/*
 * Builds a named square node and has setAvatarBorder fill it from the hero's JSON.
 */
#include "app/arena/nodes/defence_avatar.h"

#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/borders.h"

namespace ozu {

engine::NodePtr defenceAvatar(const nlohmann::json& hero, float size, const std::string& name) {
    auto cell = engine::Node::create();
    cell->setName(name);
    cell->setContentSize({size, size});
    AvatarBorderParams look;
    look.container = cell;
    look.hero = static_cast<int>(readWholeField(hero, "table_id").value_or(0));
    look.color = readNumberField(hero, "color");
    // Star and level are set only when they can be read; otherwise the defaults of
    // AvatarBorderParams stand. A missing table_id becomes hero 0.
    if (auto star = readWholeField(hero, "star")) look.star = static_cast<int>(*star);
    if (auto level = readWholeField(hero, "level")) look.level = static_cast<int>(*level);
    setAvatarBorder(look, installedPictureSources());
    return cell;
}

}  // namespace ozu
