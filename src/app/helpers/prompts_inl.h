/*
 * Wraps a callback so that it is dropped, with a log line, once its view is gone; the view is held
 * weakly, and a null view counts as gone.
 */
#pragma once

#include <memory>

#include "engine/base/log.h"

namespace ozu {

template <typename... Args>
std::function<void(Args...)> backendCallbackWrapper(const engine::NodePtr& view,
                                                    std::function<void(Args...)> callback) {
    std::weak_ptr<engine::Node> handle = view;
    // Copied now, since an expired view cannot give its name.
    const std::string shown = view ? view->getName() : std::string();
    return [handle, shown, callback = std::move(callback)](Args... args) {
        engine::log("enter backendCallbackWrapper");
        if (handle.expired()) {
            engine::log("view has been autoreleased:" + shown);
            return;
        }
        if (callback) callback(args...);
    };
}

}  // namespace ozu
