/*
 * Builds the boss picture in one pass and gives up with a null pointer when the app, the hero
 * table, the model or the animation is absent, so a caller has to check the result.
 */
#include "app/practice/boss_figure.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/helpers/installed_pictures.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/model_table.h"
#include "app/ui/hero_animation.h"

namespace ozu {

engine::NodePtr makeBossFigure(long long monsterId, float height) {
    if (!hasApp() || !app().tables().hero) return nullptr;
    const AppTables& tables = app().tables();
    const std::optional<int> model = tables.hero->modelID(static_cast<int>(monsterId));
    if (!model) return nullptr;
    auto figure = HeroAnimation::create(static_cast<int>(monsterId), *model, 1, installedPictureSources());
    if (!figure) return nullptr;
    const float head = figure->getHeadPoint().y;
    // Scaling by the head point rather than the full bounds: a head at 250 with height 100 gives
    // 0.4. A head at 0 or below keeps the scale unchanged and avoids a division by zero.
    if (head > 0) figure->setScale(height / head);
    if (tables.model && tables.model->hasID(*model) && !tables.model->skin(*model).empty())
        figure->skeleton()->setSkin("skin1");
    figure->flipX(true);
    figure->playAnimation_("wait3", true);
    figure->setName("model");
    return figure;
}

}  // namespace ozu
