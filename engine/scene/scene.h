#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace engine {

class Scene;
using ScenePtr = std::shared_ptr<Scene>;

// The root of what the director shows; it covers the visible area.
class Scene : public Node {
public:
    Scene();
    static ScenePtr create();
};

}  // namespace engine
