#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace ozu {

// Holds several layers and shows one of them (position 1 at first).
class LayerMultiplex : public engine::Node {
public:
    static std::shared_ptr<LayerMultiplex> create(std::vector<engine::NodePtr> layers = {});

    void addLayer(const engine::NodePtr& layer);
    // Position from 1; out of range is a script error and the shown layer stays.
    void switchTo(std::size_t position);
    std::size_t shownPosition() const { return shown_; }
    std::size_t layerCount() const { return layers_.size(); }
    const engine::NodePtr& shownLayer() const;

    void cleanup() override;

private:
    std::vector<engine::NodePtr> layers_;
    std::size_t shown_ = 1;
};

}  // namespace ozu
