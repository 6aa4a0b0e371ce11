/*
 * Routes each touch from its beginning to its end. touchBegan walks the scene in drawing order,
 * asks the listeners from the top down and stores those that accept as the owners of that touch
 * id. Moves, ends and cancels then go to these owners alone, after ancestors had their say through
 * captureAllows for moves and ends. Records are shared and carry a removed flag, so a listener
 * taken out during a touch falls silent even where an owner list still holds it. The back key has
 * its own list of handlers.
 */
#include "engine/input/touch_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/callback_guard.h"

namespace engine {

namespace {

bool live(const std::shared_ptr<TouchListener>& l, bool removed) {
    return l && !removed && l->enabled;
}

// Drawing order as the renderer walks it; the children of a clipping node are skipped where the
// touch falls outside its clip, since nothing of them shows there.
class TouchOrder : public DrawOrderVisitor {
public:
    TouchOrder(Vec2 location, std::function<void(Node&)> onNode)
        : location_(location), onNode_(std::move(onNode)) {}
    void visit(Node& node, const DrawState&) override { onNode_(node); }
    bool beginChildren(ChildrenDrawHook& hook, const DrawState& state) override {
        const std::optional<Rect> clip = hook.childrenClipBox(state);
        // Without a clip box the children are walked wherever the touch is.
        return !clip || clip->containsPoint(location_);
    }

private:
    Vec2 location_;
    std::function<void(Node&)> onNode_;
};

}  // namespace

void TouchDispatcher::addListener(const NodePtr& node, const std::shared_ptr<TouchListener>& listener) {
    if (!node || !listener) return;
    auto r = std::make_shared<Record>();
    r->node = node;
    r->listener = listener;
    records_.push_back(std::move(r));
}

void TouchDispatcher::removeListener(const std::shared_ptr<TouchListener>& listener) {
    // A listener added to several nodes loses all its records here. The flag comes before the
    // erase because owner lists may keep a record alive; such an owner hears nothing more, not
    // even a cancel.
    for (auto& r : records_)
        if (r->listener == listener) r->removed = true;
    std::erase_if(records_, [](const auto& r) { return r->removed; });
}

void TouchDispatcher::removeListenersForNode(const Node* node) {
    for (auto& r : records_)
        if (r->node.lock().get() == node) r->removed = true;
    std::erase_if(records_, [](const auto& r) { return r->removed; });
}

void TouchDispatcher::removeAll() {
    // The flag reaches records held by a dispatch in progress, which clearing the vector would
    // not. No cancel callbacks are sent.
    for (auto& r : records_) r->removed = true;
    records_.clear();
    active_.clear();
    backKeys_.clear();
}

// Asks the ancestors from the parent upwards and stops at the first refusal. The walk starts above
// the node, so its own capture callback does not filter its own touches.
bool TouchDispatcher::captureAllows(const Node& node, TouchPhase phase, const Touch& touch) const {
    for (const Node* p = node.getParent(); p; p = p->getParent()) {
        for (const auto& r : records_) {
            if (!live(r->listener, r->removed) || !r->listener->onCapture) continue;
            if (r->node.lock().get() != p) continue;
            // Starts out false, so a capture callback that throws blocks the touch.
            bool allow = false;
            runGuarded([&] { allow = r->listener->onCapture(phase, touch); });
            if (!allow) return false;
        }
    }
    return true;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    // An id that begins again without having ended first cancels its old touch, so the earlier
    // owners are released.
    if (active_.count(id)) touchCancelled(id);
    std::erase_if(records_, [](const auto& r) { return r->removed || r->node.expired(); });
    if (!scene_) return;

    // Groups the records by node in the order they were added. The shared pointers keep them valid
    // while callbacks change records_.
    std::unordered_map<const Node*, std::vector<std::shared_ptr<Record>>> byNode;
    for (const auto& r : records_)
        if (NodePtr n = r->node.lock()) byNode[n.get()].push_back(r);

    // Top first: the reverse of drawing order, among nodes that are on stage and shown.
    std::vector<Node*> order;
    TouchOrder walker(location, [&](Node& n) {
        if (n.isRunning() && byNode.count(&n)) order.push_back(&n);
    });
    walkDrawOrder(*scene_, AffineTransform::identity(), walker);

    Active active;
    active.touch = {id, location, location, location};
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* node = *it;
        // Holds the node while its listeners run, since a callback may drop the last other
        // reference to it.
        NodePtr keep = node->shared_from_this();
        bool swallowed = false;
        for (const auto& r : byNode[node]) {
            if (!live(r->listener, r->removed) || !r->listener->onBegan) continue;
            if (r->listener->hitTestBounds && !node->getCascadeBoundingBox().containsPoint(location))
                continue;
            if (!captureAllows(*node, TouchPhase::BEGAN, active.touch)) continue;
            // A throwing onBegan leaves this false and so counts as a refusal.
            bool taken = false;
            runGuarded([&] { taken = r->listener->onBegan(active.touch); });
            if (!taken) continue;
            active.owners.push_back(r);
            // Swallowing takes effect only once the listener has accepted, and it also stops later
            // listeners of the same node. If A on top accepts without swallowing and B beneath
            // accepts with it, the owners are A and B, and C below B is never asked.
            if (r->listener->swallowTouches) {
                swallowed = true;
                break;
            }
        }
        if (swallowed) break;
    }
    // A touch nobody took is not stored, so its later moves and end return early.
    if (!active.owners.empty()) active_[id] = std::move(active);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Touch& touch = it->second.touch;
    touch.previousLocation = touch.location;
    touch.location = location;
    // Copies, because a callback may end this touch and erase the map entry that touch and it
    // refer to.
    Touch snapshot = touch;
    auto owners = it->second.owners;
    for (const auto& r : owners) {
        NodePtr node = r->node.lock();
        if (!node || !live(r->listener, r->removed)) continue;
        if (!captureAllows(*node, TouchPhase::MOVED, snapshot)) {
            // Taken away mid-touch: tell the owner so it does not stay pressed.
            auto a = active_.find(id);
            // The entry is looked up afresh since an earlier callback may have erased it. Once
            // removed from the owners, this listener gets neither further moves nor the end; the
            // others carry on.
            if (a != active_.end()) std::erase(a->second.owners, r);
            if (r->listener->onCancelled) runGuarded([&] { r->listener->onCancelled(snapshot); });
            continue;
        }
        if (r->listener->onMoved) runGuarded([&] { r->listener->onMoved(snapshot); });
    }
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    finish(id, TouchPhase::ENDED, location);
}

void TouchDispatcher::touchCancelled(int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // A cancel has no position of its own, so the last known one is used.
    finish(id, TouchPhase::CANCELLED, it->second.touch.location);
}

void TouchDispatcher::finish(int id, TouchPhase phase, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // The entry leaves the map before any callback runs. A callback that cancels the same id then
    // finds nothing, and one that begins a new touch with that id does not collide.
    Active done = std::move(it->second);
    active_.erase(it);
    done.touch.previousLocation = done.touch.location;
    done.touch.location = location;
    for (const auto& r : done.owners) {
        NodePtr node = r->node.lock();
        if (!node || !live(r->listener, r->removed)) continue;
        // An ancestor's refusal turns the end into a cancel, so the owner still learns that the
        // touch is over. Real cancels skip the capture question.
        bool ended = phase == TouchPhase::ENDED && captureAllows(*node, TouchPhase::ENDED, done.touch);
        if (ended) {
            if (r->listener->onEnded) runGuarded([&] { r->listener->onEnded(done.touch); });
        } else if (r->listener->onCancelled) {
            runGuarded([&] { r->listener->onCancelled(done.touch); });
        }
    }
}

void TouchDispatcher::cancelAll() {
    // The ids are collected first, as each cancel erases from the map being walked.
    std::vector<int> ids;
    for (const auto& [id, a] : active_) ids.push_back(id);
    for (int id : ids) touchCancelled(id);
}

int TouchDispatcher::addBackKeyHandler(const NodePtr& node, std::function<bool()> handler) {
    BackKey k;
    k.id = nextBackKeyId_++;
    // Remembers that a node was given, since an expired handle alone cannot be told from one never
    // set.
    k.tied = node != nullptr;
    k.node = node;
    k.handler = std::move(handler);
    backKeys_.push_back(std::move(k));
    return backKeys_.back().id;
}

void TouchDispatcher::removeBackKeyHandler(int id) {
    std::erase_if(backKeys_, [&](const BackKey& k) { return k.id == id; });
}

bool TouchDispatcher::backKeyPressed() {
    std::erase_if(backKeys_, [](const BackKey& k) { return k.tied && k.node.expired(); });
    // Works on a copy so that handlers may add or remove handlers while they run.
    auto keys = backKeys_;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        if (!it->handler) continue;
        if (it->tied) {
            NodePtr n = it->node.lock();
            // Skipped but kept, so the handler works again once its node is back on stage.
            if (!n || !n->isRunning()) continue;
        }
        // A handler that throws counts as not having handled the key, and the next older one is
        // asked.
        bool handled = false;
        runGuarded([&] { handled = it->handler(); });
        if (handled) return true;
    }
    return false;
}

}  // namespace engine
