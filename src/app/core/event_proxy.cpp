/*
 * Ties a group of subscriptions to the life of a node. The proxy and the node's exit handler work
 * on one shared State, which the proxy owns and the handler only observes. Leaving the scene, an
 * explicit call and the proxy's destruction all end the subscriptions through State::removeAll.
 */
#include "app/core/event_proxy.h"

#include <vector>

#include "app/core/subscription.h"

namespace ozu {

struct EventProxy::State {
    // Not owned; the dispatcher has to be alive whenever a listener is added.
    EventDispatcher* dispatcher;
    std::vector<Subscription> subscriptions;

    void removeAll() {
        // Taken out first: ending a subscription may run listener destructors that touch the proxy.
        std::vector<Subscription> gone;
        // After the swap the member list is empty and valid, and the old subscriptions end when
        // gone is destroyed at the end of the function. A second call made meanwhile finds nothing
        // left to end.
        gone.swap(subscriptions);
    }
};

EventProxy::EventProxy(EventDispatcher& dispatcher, const engine::NodePtr& node)
    : state_(std::make_shared<State>(State{&dispatcher, {}})) {
    // Without a node no exit handler exists, and the subscriptions last until they are removed by
    // call or the proxy is destroyed.
    if (!node) return;
    // A shared pointer in the handler would keep State, and with it the subscriptions' storage,
    // alive as long as the node holds the handler. With the weak one, an exit after the proxy is
    // gone does nothing.
    std::weak_ptr<State> weak = state_;
    node->addNodeEventHandler([weak](engine::NodeEvent event) {
        if (event != engine::NodeEvent::EXIT) return;
        if (auto state = weak.lock()) state->removeAll();
    });
}

EventProxy::~EventProxy() {
    // Done explicitly because releasing state_ may not be enough: an exit handler that is running
    // at this moment holds its own reference to the State.
    state_->removeAll();
}

// The handle is kept inside the Subscription and not returned, so listeners added here are ended
// together, not singly.
void EventProxy::addEventListener(std::string_view eventName, EventListener listener, std::string tag) {
    state_->subscriptions.emplace_back(*state_->dispatcher, eventName, std::move(listener), std::move(tag));
}

void EventProxy::removeAllEventListeners() {
    state_->removeAll();
}

}  // namespace ozu
