#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace ozu {

class AssetLoader;
class WindowManager;

// A row of skill icons in white borders, `step` apart from the area's origin. Holding an icon opens
// "skill_detail" for it (one at a time) and letting go closes it.
struct SkillIconRow {
    struct Skill {
        int id = 0;
        std::string picture;
    };
    float step = 95;
    float cell = 84;       // the cell's side
    float icon = 84;       // the icon's drawn side
    float border = 84;     // the border's drawn side
    bool centred = false;  // cells anchored at their centre
    // Whether a touch may open the details now.
    std::function<bool()> active;
};
void laySkillIcons(const engine::NodePtr& area, const std::vector<SkillIconRow::Skill>& skills,
                   const SkillIconRow& row, AssetLoader& assets, WindowManager& windows,
                   std::weak_ptr<bool> alive);

}  // namespace ozu
