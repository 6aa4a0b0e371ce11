#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/affine_transform.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer_fwd.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/scheduler.h"

namespace engine {

class Action;
class Node;
using NodePtr = std::shared_ptr<Node>;
using NodeHandle = std::weak_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// ENTER_TRANSITION_FINISH follows ENTER once the node is fully on stage (no transitions here,
// so at once).
enum class NodeEvent { ENTER, ENTER_TRANSITION_FINISH, EXIT, CLEANUP };

// A node of the scene tree. Nodes live in shared_ptrs (make them with create() or
// std::make_shared); a parent owns its children, a child knows its parent by a plain pointer
// that the parent clears when it lets the child go.
class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static NodePtr create();

    // Tree
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZOrder);
    void addChild(const NodePtr& child, int localZOrder, int tag);
    void addChild(const NodePtr& child, int localZOrder, const std::string& name);
    // Cleanup stops the child's actions and timers; leave it false to re-add the child elsewhere.
    void removeChild(const NodePtr& child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    // Children in drawing order: local z-order, then order of arrival.
    const std::vector<NodePtr>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    NodePtr getChildByName(const std::string& name) const;
    NodePtr getChildByTag(int tag) const;
    NodeHandle handle() { return weak_from_this(); }

    // Identity
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Z-order; setting it again (even to the same value) moves the node behind its equals.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // Geometry
    virtual void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) is the bottom-left corner of the content, (1, 1) the top-right.
    virtual void setAnchorPoint(Vec2 a) { anchorPoint_ = a; }
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }

    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }
    // The x scale; callers that scale unevenly ask for x and y separately.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Opacity 0..255. With cascade on, children show their own opacity times this node's shown one.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Transforms and conversion
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;

    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;
    // The same, grown to hold every visible descendant's content.
    Rect getBoundingBoxWithChildren() const;
    // The box around the node and all its visible descendants, in world coordinates.
    Rect getCascadeBoundingBox() const;

    // Life cycle: onEnter when the node joins the running scene, onExit when it leaves it,
    // cleanup when it is removed for good. Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // For code that reacts to the life cycle without subclassing.
    void addNodeEventHandler(std::function<void(NodeEvent)> handler);

    // Drawing: the renderer walks the tree in drawing order (walkDrawOrder) and calls draw on each
    // visible node with its world transform and shown opacity. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const DrawState& state);

    // Per-frame update and named timers, paused while the node is not running.
    virtual void update(float dt);
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    void schedule(Scheduler::Callback callback, float interval, const std::string& key);
    void schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Actions
    ActionPtr runAction(const ActionPtr& action);
    void stopAction(const ActionPtr& action);
    void stopActionByTag(int tag);
    void stopAllActions();
    ActionPtr getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    // Calls back once after `delay` seconds, as an action of this node: it waits while the node
    // is off stage and stops with the node's actions.
    ActionPtr performWithDelay(std::function<void()> callback, float delay);

    void pause();
    void resume();

    // This node or one of its parents up to the root.
    bool isSelfOrAncestor(const Node* node) const;

private:
    // Logs and refuses a child that already has a parent or would close a cycle.
    bool canAdopt(const NodePtr& child) const;
    void insertChild(const NodePtr& child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void fire(NodeEvent event);

    std::string name_;
    int tag_ = INVALID_TAG;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool cascadeColor_ = false;

    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    std::vector<std::function<void(NodeEvent)>> eventHandlers_;
};

}  // namespace engine
