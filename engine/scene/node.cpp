/*
 * Keeps the scene tree: parents own children through shared_ptrs in a list held sorted by z-order
 * and arrival, and children point back with a raw parent_ that must be cleared whenever the link
 * ends. Life-cycle calls spread from a node to its children, and running_ decides whether new
 * timers and actions start paused. Timers and actions themselves live in the director's scheduler
 * and action manager, keyed by the node's address. Handlers may change the tree while it is being
 * walked, so the life-cycle methods loop over copies and check each child's state again.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/callback_guard.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

// Strictly rising across all nodes, so two siblings of equal z never tie and drawsBefore gives a
// total order.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

bool drawsBefore(const NodePtr& x, const NodePtr& y) {
    if (x->getLocalZOrder() != y->getLocalZOrder()) return x->getLocalZOrder() < y->getLocalZOrder();
    return x->getOrderOfArrival() < y->getOrderOfArrival();
}

Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
ActionManager& actions() {
    return Director::getInstance().getActionManager();
}

}  // namespace

Node::Node() : orderOfArrival_(nextArrival()) {}

Node::~Node() {
    // A child may outlive its parent through another shared_ptr, and its raw pointer would then
    // dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

NodePtr Node::create() {
    return std::make_shared<Node>();
}

void Node::addChild(const NodePtr& child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

bool Node::isSelfOrAncestor(const Node* node) const {
    for (const Node* p = this; p; p = p->parent_)
        if (p == node) return true;
    return false;
}

bool Node::canAdopt(const NodePtr& child) const {
    if (!child) return false;
    // The tree would become a cycle that leaks and never ends a walk.
    if (isSelfOrAncestor(child.get())) {
        log("addChild: node '" + child->name_ + "' is '" + name_ + "' or one of its ancestors");
        return false;
    }
    // A node has one parent; adding it again is a mistake in the caller, not a move.
    if (child->parent_) {
        log("addChild: node '" + child->name_ + "' already has a parent");
        return false;
    }
    return true;
}

void Node::addChild(const NodePtr& child, int localZOrder) {
    if (!canAdopt(child)) return;
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
        // The child's own enter handlers may have taken it off stage again, so running_ is checked
        // before the second event.
        if (child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
    // Checked before the tag is set, so a refused child keeps its old tag.
    if (!canAdopt(child)) return;
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(const NodePtr& child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextArrival();
    child->parent_ = this;
    // The fresh arrival number places the child after its equals: adding z 0 to siblings with z 0,
    // 0, 1 inserts it at index 2.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    orderOfArrival_ = nextArrival();
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Found by address, since the new z and arrival number no longer match the node's place in the
    // sorted list.
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const NodePtr& n) { return n.get() == this; });
    if (it == siblings.end()) return;
    // Holds a reference while the node is out of the list, as the list may have had the only one.
    NodePtr self = *it;
    siblings.erase(it);
    siblings.insert(std::upper_bound(siblings.begin(), siblings.end(), self, drawsBefore), self);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // This copy keeps the child alive through its handlers and the erase, so parent_ can still be
    // cleared at the end.
    NodePtr child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit handlers may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChild(const NodePtr& child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (NodePtr c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (NodePtr c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (!parent_) return;
    // Keep ourselves alive: the parent may hold the last reference.
    NodePtr self = shared_from_this();
    parent_->removeChild(self, cleanup);
}

// The first match in drawing order wins, and removeChildByName removes just that one.
NodePtr Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Untagged children all carry INVALID_TAG, so looking up -1 returns the first of them.
NodePtr Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

std::uint8_t Node::getDisplayedOpacity() const {
    // Climbs for as long as each parent cascades, rounding down at every level: 128 under a parent
    // shown at 128 gives 128 * 128 / 255 = 64.
    if (parent_ && parent_->cascadeOpacity_)
        return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {static_cast<std::uint8_t>(color_.r * p.r / 255), static_cast<std::uint8_t>(color_.g * p.g / 255),
            static_cast<std::uint8_t>(color_.b * p.b / 255)};
}

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    // Applied right to left: the anchor moves to the origin, then scale, rotation and position
    // follow. For 100 x 50 content anchored at (0.5, 0.5), the local point (50, 25) lands exactly
    // on position_, so the node turns and scales about its anchor.
    return AffineTransform::translation(position_.x, position_.y) * AffineTransform::rotation(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent multiplies on the left, because its transform applies after the child's.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getBoundingBoxWithChildren() const {
    // Gathered in our own coordinates, then mapped to the parent's once.
    bool any = contentSize_.width != 0 || contentSize_.height != 0;
    Rect box{0, 0, contentSize_.width, contentSize_.height};
    for (const auto& c : children_) {
        if (!c->visible_) continue;
        Rect cb = c->getBoundingBoxWithChildren();
        // A node without size adds no box of its own. If its only visible child covers (100, 100)
        // to (120, 120), the result is that box rather than one stretched to (0, 0).
        box = any ? box.unionWithRect(cb) : cb;
        any = true;
    }
    return getNodeToParentTransform().apply(box);
}

Rect Node::getCascadeBoundingBox() const {
    Rect box = getBoundingBoxWithChildren();
    // The box is already in the parent's coordinates, so the parent's world transform finishes the
    // job; using this node's own would apply its transform twice.
    return parent_ ? parent_->getNodeToWorldTransform().apply(box) : box;
}

void Node::addNodeEventHandler(std::function<void(NodeEvent)> handler) {
    if (handler) eventHandlers_.push_back(std::move(handler));
}

void Node::fire(NodeEvent event) {
    // A handler may add another while this runs, which could reallocate the list. The copy keeps
    // the loop valid, and the newcomer first hears the next event.
    auto handlers = eventHandlers_;
    for (auto& h : handlers) runGuarded([&] { h(event); });
}

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their handlers enters at once
    // through addChild, and timers started on this node are not paused.
    running_ = true;
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this && !c->running_) c->onEnter();
    resume();
    fire(NodeEvent::ENTER);
}

void Node::onEnterTransitionDidFinish() {
    auto children = children_;
    for (auto& c : children)
        if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
    fire(NodeEvent::ENTER_TRANSITION_FINISH);
}

void Node::onExit() {
    // Handlers run while the node still counts as running and before its children leave, the
    // reverse of onEnter, where the children go first.
    fire(NodeEvent::EXIT);
    pause();
    running_ = false;
    auto children = children_;
    for (auto& c : children)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    fire(NodeEvent::CLEANUP);
    // Reaches the whole subtree whether or not it is running, so timers of nodes that never
    // entered are dropped too.
    auto children = children_;
    for (auto& c : children) c->cleanup();
}

void Node::draw(Renderer&, const DrawState&) {}

void Node::update(float) {}

void Node::scheduleUpdate(int priority) {
    // Registered paused while the node is off stage; resume() in onEnter starts it.
    // weak_from_this() is empty until a shared_ptr owns the node, so a call from a constructor
    // passes an empty handle.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, weak_from_this(), priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(callback), weak_from_this(), interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), weak_from_this(), 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

ActionPtr Node::runAction(const ActionPtr& action) {
    // Like timers, an action given to a node off stage waits paused until onEnter.
    actions().addAction(action, this, weak_from_this(), !running_);
    return action;
}

void Node::stopAction(const ActionPtr& action) {
    actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

ActionPtr Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

ActionPtr Node::performWithDelay(std::function<void()> callback, float delay) {
    // The returned sequence can be passed to stopAction to cancel the call before the delay is
    // over.
    return runAction(Sequence::create({DelayTime::create(delay), CallFunc::create(std::move(callback))}));
}

void Node::pause() {
    // Timers and actions are paused together and cover this node alone; children are reached
    // through their own onExit.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

}  // namespace engine
