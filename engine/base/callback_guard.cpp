/*
 * Runs callbacks behind a catch-all and routes what they throw to one process-wide handler, or to
 * the log when none is set.
 */
#include "engine/base/callback_guard.h"

#include <stdexcept>
#include <string>

#include "engine/base/log.h"

namespace engine {

namespace {

// A function-local static exists from its first use, so a handler can be set even during static
// initialization.
CallbackErrorHandler& handler() {
    static CallbackErrorHandler h;
    return h;
}

void report(const std::exception& e) {
    // A handler that throws must not take the loop down either.
    try {
        if (handler()) {
            handler()(e);
            return;
        }
    } catch (const std::exception& inner) {
        log(std::string("error in the error handler: ") + inner.what());
    } catch (...) {
        log("unknown error in the error handler");
    }
    // Also reached after the handler itself threw, so the original error is still logged.
    log(std::string("callback error: ") + e.what());
}

}  // namespace

void setCallbackErrorHandler(CallbackErrorHandler h) {
    handler() = std::move(h);
}

// An empty fn throws std::bad_function_call, which is reported like any other error.
bool runGuarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(std::runtime_error("unknown exception"));
    }
    return false;
}

}  // namespace engine
