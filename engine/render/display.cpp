/*
 * Chooses the renderer and the audio for a run and feeds window events to the director. A window
 * gets mixer audio if that opens, and recording audio otherwise; without a window, both drawing
 * and sound use the in-memory kinds. Window input is converted to design coordinates before it
 * reaches the touch dispatcher.
 */
#include "engine/render/display.h"

#include <SDL.h>

#include "engine/audio/audio_engine.h"
#include "engine/audio/mixer_audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/render/software_renderer.h"
#include "engine/render/window_renderer.h"
#include "engine/scene/director.h"

namespace engine {

std::unique_ptr<Display> Display::open(bool headless, const std::string& title, int width, int height) {
    std::unique_ptr<Display> d(new Display());
    if (!headless) {
        if (auto w = WindowRenderer::open(title, width, height)) {
            // Taken before the move below empties w. renderer_ owns the window; window_ only
            // points at the same object.
            d->window_ = w.get();
            d->renderer_ = std::move(w);
            auto mixer = MixerAudio::open();
            if (mixer) {
                setAudio(std::move(mixer));
            } else {
                setAudio(std::make_unique<RecordingAudio>());
            }
            return d;
        }
    }
    d->renderer_ = std::make_unique<SoftwareRenderer>(width, height);
    setAudio(std::make_unique<RecordingAudio>());
    return d;
}

// The body runs before the members are destroyed, so the audio is released while renderer_ still
// exists.
Display::~Display() {
    // The mixer must close before SDL's audio goes away.
    setAudio(nullptr);
}

void Display::pumpEvents() {
    if (!window_) return;
    Director& director = Director::getInstance();
    TouchDispatcher& touches = director.getTouchDispatcher();
    const float sx = static_cast<float>(window_->width()) / window_->pixelWidth();
    const float sy = static_cast<float>(window_->height()) / window_->pixelHeight();
    // Scales window pixels to design units and turns y upwards. With a 960 by 640 design in a 1920
    // by 1280 window, a click at (400, 200) becomes (200, 540).
    auto toDesign = [&](int x, int y) { return Vec2{x * sx, window_->height() - y * sy}; };
    const bool open = window_->pumpEvents([&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    touches.touchBegan(0, toDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_) touches.touchMoved(0, toDesign(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so touch 0 never ends without
                // having begun.
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    touches.touchEnded(0, toDesign(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE) touches.backKeyPressed();
                break;
            default:
                break;
        }
    });
    if (!open) director.end();
}

}  // namespace engine
