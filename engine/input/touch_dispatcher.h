#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace engine {

// Delivers touches to the listeners of nodes in the running scene, top node first: the order
// is the reverse of drawing order, so what is drawn over something also takes its touches.
// Nodes off stage or hidden (themselves or through an ancestor) get no new touches.
class TouchDispatcher {
public:
    // A node may carry several listeners; they are asked in the order they were added.
    void addListener(const NodePtr& node, const std::shared_ptr<TouchListener>& listener);
    void removeListener(const std::shared_ptr<TouchListener>& listener);
    void removeListenersForNode(const Node* node);
    void removeAll();

    // The input side: the window feeds these, tests call them directly.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    // Cancels every touch in progress (the app going to the background).
    void cancelAll();

    // The back key: handlers are asked newest first until one answers true. A handler tied to a
    // node is asked only while that node is running.
    int addBackKeyHandler(const NodePtr& node, std::function<bool()> handler);
    void removeBackKeyHandler(int id);
    bool backKeyPressed();

    void setScene(Node* scene) { scene_ = scene; }

private:
    struct Record {
        NodeHandle node;
        std::shared_ptr<TouchListener> listener;
        bool removed = false;
    };
    struct Active {
        Touch touch;
        std::vector<std::shared_ptr<Record>> owners;
    };
    struct BackKey {
        int id = 0;
        bool tied = false;
        NodeHandle node;
        std::function<bool()> handler;
    };

    bool captureAllows(const Node& node, TouchPhase phase, const Touch& touch) const;
    std::shared_ptr<Record> recordOf(const Node* node) const;
    void finish(int id, TouchPhase phase, Vec2 location);

    Node* scene_ = nullptr;
    std::vector<std::shared_ptr<Record>> records_;
    std::map<int, Active> active_;
    std::vector<BackKey> backKeys_;
    int nextBackKeyId_ = 1;
};

}  // namespace engine
