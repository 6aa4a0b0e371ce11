#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class WindowRenderer;

// The drawing and sound side of one run: a window (SDL2 renderer, mixer
// audio, mouse as touches, keyboard text) or, headless or without a display,
// the software surface and the recording audio.
class Display {
public:
    // Falls back to headless when no window can be opened.
    static std::unique_ptr<Display> open(bool headless, const std::string& title, int width, int height);
    ~Display();

    Renderer& renderer() { return *renderer_; }
    bool isWindow() const { return window_ != nullptr; }
    // Hands window input to the director: the left mouse button is touch 0,
    // Escape the back key, closing the window ends the director.
    void pumpEvents();

private:
    Display() = default;
    std::unique_ptr<Renderer> renderer_;
    WindowRenderer* window_ = nullptr;
    bool mouseDown_ = false;
};

}  // namespace engine
