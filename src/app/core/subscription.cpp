/*
 * Ties one listener's registration to an object's life: construction adds it, moving hands it
 * over, and reset() removes it unless the dispatcher has gone.
 */
#include "app/core/subscription.h"

#include <utility>

namespace ozu {

Subscription::Subscription(EventDispatcher& bus, std::string_view eventName, EventListener listener,
                           std::string tag)
    : bus_(&bus),
      alive_(bus.lifetime()),
      handle_(bus.addEventListener(eventName, std::move(listener), std::move(tag))) {}

// Nulling the source's bus_ keeps its destructor from removing the listener now held here.
Subscription::Subscription(Subscription&& other) noexcept
    : bus_(std::exchange(other.bus_, nullptr)),
      alive_(std::move(other.alive_)),
      handle_(std::move(other.handle_)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Removes this object's own listener first; its handle would otherwise be lost.
        reset();
        bus_ = std::exchange(other.bus_, nullptr);
        alive_ = std::move(other.alive_);
        handle_ = std::move(other.handle_);
    }
    return *this;
}

void Subscription::reset() {
    EventDispatcher* bus = std::exchange(bus_, nullptr);
    // An expired token means the dispatcher is gone, and its listeners with it.
    if (bus && !alive_.expired()) bus->removeEventListener(handle_);
    alive_.reset();
    handle_.clear();
}

}  // namespace ozu
