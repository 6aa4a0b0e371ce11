#pragma once

#include <exception>
#include <functional>

namespace engine {

// Every callback the frame loop makes (timers, actions, touch and key handlers, life-cycle and
// engine notices) runs inside this guard: an exception it throws is handed to the error handler
// and the frame goes on with the next callback. Without a handler the error is logged.
using CallbackErrorHandler = std::function<void(const std::exception& error)>;

void setCallbackErrorHandler(CallbackErrorHandler handler);

// Runs fn; true when it returned normally.
bool runGuarded(const std::function<void()>& fn);

}  // namespace engine
