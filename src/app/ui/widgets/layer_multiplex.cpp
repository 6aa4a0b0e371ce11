/*
 * Owns a list of layers and attaches just the shown one as a child. The shown position counts from
 * 1 and may point past the end while the list is short; the layer that later fills that position
 * is attached as it arrives. Switching swaps the attached child.
 */
#include "app/ui/widgets/layer_multiplex.h"

#include <sstream>

#include "app/core/script_error.h"
#include "engine/base/log.h"

namespace ozu {
namespace {

void logHold(const char* what, const engine::Node* layer) {
    std::ostringstream line;
    line << "LayerMultiplex " << what << " " << layer;
    engine::log(line.str());
}

}  // namespace

std::shared_ptr<LayerMultiplex> LayerMultiplex::create(std::vector<engine::NodePtr> layers) {
    auto multiplex = std::make_shared<LayerMultiplex>();
    for (const auto& layer : layers) multiplex->addLayer(layer);
    return multiplex;
}

const engine::NodePtr& LayerMultiplex::shownLayer() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const engine::NodePtr none;
    return shown_ >= 1 && shown_ <= layers_.size() ? layers_[shown_ - 1] : none;
}

void LayerMultiplex::addLayer(const engine::NodePtr& layer) {
    if (!layer) return;
    logHold("retain", layer.get());
    layers_.push_back(layer);
    // At the starting position 1, the first layer is attached and a second is only stored.
    if (layers_.size() == shown_) addChild(layer);
    setContentSize(getBoundingBoxWithChildren().size);
}

void LayerMultiplex::switchTo(std::size_t position) {
    if (position < 1 || position > layers_.size())
        throw ScriptError("LayerMultiplex: no layer " + std::to_string(position) + " of " +
                          std::to_string(layers_.size()));
    if (position == shown_) return;
    // The old layer stays in layers_, so a later switch can attach it again.
    if (const engine::NodePtr& old = shownLayer()) old->removeFromParent(false);
    shown_ = position;
    addChild(layers_[shown_ - 1]);
}

void LayerMultiplex::cleanup() {
    engine::Node::cleanup();
    for (const auto& layer : layers_) logHold("release", layer.get());
    layers_.clear();
}

}  // namespace ozu
