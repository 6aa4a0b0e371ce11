#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/core/event_dispatcher.h"
#include "engine/scene/node.h"

namespace ozu {

// Subscriptions held on behalf of a node that end whenever the node leaves the scene, so a closed
// window is never called back. Subscriptions made after the node comes back are tracked the same
// way. Destroying the proxy ends them too.
class EventProxy {
public:
    EventProxy(EventDispatcher& dispatcher, const engine::NodePtr& node);
    ~EventProxy();
    EventProxy(const EventProxy&) = delete;
    EventProxy& operator=(const EventProxy&) = delete;

    void addEventListener(std::string_view eventName, EventListener listener, std::string tag = {});
    void removeAllEventListeners();

private:
    struct State;
    // The node's exit handler outlives the proxy, so it reaches the proxy only through this.
    std::shared_ptr<State> state_;
};

}  // namespace ozu
