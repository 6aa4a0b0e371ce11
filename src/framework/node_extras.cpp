/*
 * Keeps a side table of extra state for engine nodes, looked up by node address and checked
 * through a weak handle. A lookup counts only while the handle is alive, so state left by a
 * destroyed node is not handed to a new one. Dead entries stay until overwritten or swept.
 */
#include "framework/node_extras.h"

#include <map>

namespace ozu {
namespace {

struct Slot {
    engine::NodeHandle node;
    NodeExtras extras;
};

// Keyed by address; the handle tells a new node at a reused address from the old one.
std::map<const engine::Node*, Slot>& slots() {
    static std::map<const engine::Node*, Slot> table;
    return table;
}

void pruneGone() {
    auto& table = slots();
    for (auto it = table.begin(); it != table.end();) it = it->second.node.expired() ? table.erase(it) : ++it;
}

}  // namespace

NodeExtras& extrasOf(engine::Node& node) {
    auto& table = slots();
    auto it = table.find(&node);
    if (it != table.end() && !it->second.node.expired()) return it->second.extras;
    static size_t inserts = 0;
    // The sweep runs on every 256th insertion, before the new slot is taken.
    if (++inserts % 256 == 0) pruneGone();
    Slot& slot = table[&node];
    slot = Slot{node.weak_from_this(), NodeExtras{}};
    return slot.extras;
}

NodeExtras* findExtras(const engine::Node& node) {
    auto& table = slots();
    auto it = table.find(&node);
    if (it == table.end() || it->second.node.expired()) return nullptr;
    return &it->second.extras;
}

bool isCleanedUp(engine::Node& node) {
    NodeExtras& extras = extrasOf(node);
    // The flag keeps repeated calls from adding a second handler.
    if (!extras.watchingCleanup) {
        extras.watchingCleanup = true;
        engine::Node* self = &node;
        node.addNodeEventHandler([self](engine::NodeEvent event) {
            if (event == engine::NodeEvent::CLEANUP) extrasOf(*self).cleanedUp = true;
        });
    }
    return extras.cleanedUp;
}

}  // namespace ozu
