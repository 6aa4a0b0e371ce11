#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/core/event_dispatcher.h"

namespace ozu {

// One listener on the event bus that is removed when the subscription goes, so a model or window
// that subscribes as a member can never be called after it is destroyed. Movable, not copyable.
// A subscription that outlives its dispatcher ends without touching it.
class Subscription {
public:
    Subscription() = default;
    Subscription(EventDispatcher& bus, std::string_view eventName, EventListener listener,
                 std::string tag = {});
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the listener now; afterwards the subscription is empty.
    void reset();
    bool active() const { return bus_ != nullptr && !alive_.expired(); }

private:
    EventDispatcher* bus_ = nullptr;
    std::weak_ptr<const void> alive_;
    std::string handle_;
};

}  // namespace ozu
