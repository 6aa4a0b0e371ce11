/*
 * Ties dispatcher listeners to an owner: each handle returned on registration is also recorded in
 * a shared state, and the recorded handles are removed on request, when the node sends EXIT, or
 * when the proxy is destroyed. The dispatcher is held by raw pointer, so it must outlive the
 * proxy.
 */
#include "app/common/event_proxy.h"

#include <vector>

namespace ozu {

struct EventProxy::State {
    EventDispatcher* dispatcher;
    std::vector<std::string> handles;

    void removeAll() {
        // Take the list first: removing may run listener destructors that touch the proxy.
        std::vector<std::string> gone;
        // Leaves the list empty, so a later pass (EXIT, then the destructor) finds nothing to
        // remove twice.
        gone.swap(handles);
        for (const auto& handle : gone) dispatcher->removeEventListener(handle);
    }
};

EventProxy::EventProxy(EventDispatcher& dispatcher, const engine::NodePtr& node)
    : state_(std::make_shared<State>(State{&dispatcher, {}})) {
    // With a null node, only an explicit call or the destructor removes the listeners.
    if (!node) return;
    // The node may keep its handler longer than the proxy lives. A weak pointer lets the state die
    // with the proxy, after which lock() yields null and EXIT does nothing.
    std::weak_ptr<State> weak = state_;
    node->addNodeEventHandler([weak](engine::NodeEvent event) {
        if (event != engine::NodeEvent::EXIT) return;
        // The locked pointer keeps the state alive until removeAll returns, even if a listener's
        // destructor destroys the proxy meanwhile.
        if (auto state = weak.lock()) state->removeAll();
    });
}

EventProxy::~EventProxy() {
    state_->removeAll();
}

std::string EventProxy::addEventListener(std::string_view eventName, EventListener listener,
                                         std::string tag) {
    std::string handle = state_->dispatcher->addEventListener(eventName, std::move(listener), std::move(tag));
    state_->handles.push_back(handle);
    return handle;
}

void EventProxy::removeAllEventListeners() {
    state_->removeAll();
}

}  // namespace ozu
