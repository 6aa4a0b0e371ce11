/*
 * Presents the software renderer's surface through SDL: open builds the window, its renderer and a
 * streaming texture, and endFrame copies the finished surface through that texture to the screen.
 * pumpEvents drains the event queue, steering typing to TextInput. endFrame uses the SDL objects
 * unchecked, which holds because open returns an object only when all three exist.
 */
#include "engine/render/window_renderer.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/text_input.h"

namespace engine {

WindowRenderer::WindowRenderer(int designWidth, int designHeight, float pixelScale)
    : SoftwareRenderer(designWidth, designHeight, pixelScale) {}

std::unique_ptr<WindowRenderer> WindowRenderer::open(const std::string& title, int designWidth,
                                                     int designHeight, float pixelScale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log(std::string("renderer: no display: ") + SDL_GetError());
        return nullptr;
    }
    // Owned from here on, so each early return below lets the destructor free whatever was already
    // created.
    std::unique_ptr<WindowRenderer> r(new WindowRenderer(designWidth, designHeight, pixelScale));
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  r->pixelWidth(), r->pixelHeight(), SDL_WINDOW_SHOWN);
    if (!r->window_) {
        log(std::string("renderer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    r->sdlRenderer_ = SDL_CreateRenderer(r->window_, -1, 0);
    if (r->sdlRenderer_) {
        r->frame_ = SDL_CreateTexture(r->sdlRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                      r->pixelWidth(), r->pixelHeight());
    }
    // Catches both failures: without an SDL renderer the texture was never attempted and frame_ is
    // still null.
    if (!r->frame_) {
        log(std::string("renderer: cannot present frames: ") + SDL_GetError());
        return nullptr;
    }
    return r;
}

WindowRenderer::~WindowRenderer() {
    // Reverse order of creation, since the texture belongs to the renderer and the renderer to the
    // window.
    if (frame_) SDL_DestroyTexture(frame_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void WindowRenderer::endFrame() {
    SDL_Surface* s = surface();
    // The surface's pitch is passed because its rows may be wider in memory than their visible
    // pixels.
    SDL_UpdateTexture(frame_, nullptr, s->pixels, s->pitch);
    SDL_RenderClear(sdlRenderer_);
    SDL_RenderCopy(sdlRenderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
}

bool WindowRenderer::pumpEvents(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The loop still drains the queue after a quit, and open_ is not set back, so later calls
        // return false too.
        if (e.type == SDL_QUIT) open_ = false;
        if (e.type == SDL_TEXTINPUT) {
            TextInput::instance().insertText(e.text.text);
        } else if (e.type == SDL_KEYDOWN && TextInput::instance().focused()) {
            // Backspace and Enter are taken from key events, as SDL's text events carry only typed
            // characters. Enter ends the editing.
            if (e.key.keysym.sym == SDLK_BACKSPACE) TextInput::instance().deleteBackward();
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                TextInput::instance().detach();
        }
        if (handler) handler(e);
    }
    return open_;
}

}  // namespace engine
