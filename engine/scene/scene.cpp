/*
 * Sizes a scene to the director's visible area as it is constructed.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::getInstance().getVisibleSize());
}

ScenePtr Scene::create() {
    return std::make_shared<Scene>();
}

}  // namespace engine
