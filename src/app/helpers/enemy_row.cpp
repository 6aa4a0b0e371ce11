/*
 * Rebuilds a row of enemy avatars from left to right, treating the last entry as the boss.
 */
#include "app/helpers/enemy_row.h"

#include <string>

#include "app/helpers/installed_pictures.h"
#include "engine/nodes/sprite.h"

namespace ozu {

void showEnemyRow(const engine::NodePtr& contain, std::vector<AvatarBorderParams> enemies) {
    contain->removeAllChildren();
    const PictureSources sources = installedPictureSources();
    float x = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // A single enemy is therefore the boss.
        const bool boss = i + 1 == enemies.size();
        const float size = boss ? BOSS_CELL : ENEMY_CELL;
        auto holder = engine::Node::create();
        holder->setName("enemy" + std::to_string(i + 1));
        holder->setContentSize({size, size});
        // Centres smaller cells on the boss cell's height: (120 - 100) / 2 = 10.
        holder->setPosition({x, (BOSS_CELL - size) / 2});
        contain->addChild(holder);
        // Must be set before the border is drawn; the vector is a copy, so the caller's entries
        // stay unchanged.
        enemies[i].container = holder;
        setAvatarBorderWithTips(enemies[i], sources);
        if (boss) {
            auto tag = engine::Sprite::create("windows/main_building/campaign_map/leader_tag.png");
            tag->setName("leader_tag");
            tag->setPosition({size / 2, size});
            holder->addChild(tag, 100);
        }
        // Three enemies start at 0, 110 and 220.
        x += size + ENEMY_CELL_GAP;
    }
}

}  // namespace ozu
