#pragma once

namespace engine {

class Renderer;
class Scene;

// What the director needs of a renderer: once a frame it hands over the running scene.
// The render backends (engine::Renderer) implement it.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void renderScene(Scene& scene) = 0;
};

}  // namespace engine
