#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/core/event.h"

namespace ozu {

using EventListener = std::function<void(Event&)>;

// The client's one event bus. Names match without regard to letter case. A listener handle is
// the decimal text of a counter that is never reset, so a stale handle can never remove a
// listener added later.
class EventDispatcher {
public:
    EventDispatcher() = default;
    // Subscriptions hold its address.
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Throws ScriptError for an empty name (a programming error). Returns the new handle.
    std::string addEventListener(std::string_view eventName, EventListener listener, std::string tag = {});

    // Calls the name's listeners in the order they were added, until one stops the event.
    // Listeners added during the dispatch wait for the next one; listeners removed during it are
    // skipped. A listener that throws is reported through the callback guard's handler and the
    // dispatch goes on, so no sender is cut off half-way by someone else's listener.
    void dispatchEvent(Event& event);
    void dispatchEvent(Event&& event) { dispatchEvent(event); }

    // Unknown handles are ignored.
    void removeEventListener(std::string_view handle);
    // Every listener added with this tag ends (an account's models on an account switch), the
    // others stay. An empty tag removes nothing.
    void removeEventListenersByTag(std::string_view tag);
    void removeAllEventListeners();

    // Expires with the dispatcher, so a subscription that outlives it removes nothing.
    std::weak_ptr<const void> lifetime() const { return alive_; }

private:
    struct Entry {
        // Shared so a listener that removes itself is not destroyed while it runs.
        std::shared_ptr<EventListener> listener;
        std::string tag;
    };

    // Upper-case name -> listeners in the order added.
    std::map<std::string, std::map<uint64_t, Entry>, std::less<>> byName_;
    std::unordered_map<uint64_t, std::string> nameOf_;
    uint64_t lastHandle_ = 0;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The upper-case form under which events are stored and matched.
std::string eventKey(std::string_view name);

}  // namespace ozu
