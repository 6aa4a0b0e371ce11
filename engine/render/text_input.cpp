/*
 * Passes typed text and backspaces to at most one delegate, held as a plain pointer it does not
 * own, and drops them when there is none.
 */
#include "engine/render/text_input.h"

#include <SDL.h>

namespace engine {

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

void TextInput::attach(TextInputDelegate* delegate) {
    if (delegate_ == delegate) return;
    detach();
    delegate_ = delegate;
    if (delegate_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void TextInput::detach() {
    TextInputDelegate* old = delegate_;
    // Cleared before didDetach runs, so the callback already sees no focus and a nested detach
    // does not notify twice.
    delegate_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    if (old) old->didDetach();
}

void TextInput::forget(TextInputDelegate* delegate) {
    if (delegate_ == delegate) delegate_ = nullptr;
}

void TextInput::insertText(std::string_view utf8) {
    if (delegate_) delegate_->insertText(utf8);
}

void TextInput::deleteBackward() {
    if (delegate_) delegate_->deleteBackward();
}

}  // namespace engine
