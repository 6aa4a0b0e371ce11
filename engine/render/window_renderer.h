#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/software_renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

// The window backend: draws like the headless one, then shows the frame in
// an SDL2 window, so both backends give the same picture.
class WindowRenderer : public SoftwareRenderer {
public:
    // Nothing when no window can be opened (no display); callers then fall back to headless.
    static std::unique_ptr<WindowRenderer> open(const std::string& title, int designWidth, int designHeight,
                                                float pixelScale = 1.0f);
    ~WindowRenderer() override;

    void endFrame() override;

    // Hands every pending window event to the handler; text input goes to the
    // focused text field on its own. False once the window was asked to close.
    bool pumpEvents(const std::function<void(const SDL_Event&)>& handler);

private:
    WindowRenderer(int designWidth, int designHeight, float pixelScale);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    bool open_ = true;
};

}  // namespace engine
