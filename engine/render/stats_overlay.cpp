/*
 * Keeps one label for the overlay's lifetime, refills it from the statistics at each draw and
 * paints it over a translucent box.
 */
#include "engine/render/stats_overlay.h"

#include "engine/nodes/label.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_stats.h"

namespace engine {

namespace {
constexpr float MARGIN = 4;
constexpr float FONT_SIZE = 16;
}  // namespace

StatsOverlay::StatsOverlay() : label_(Label::createWithTTF("", "", FONT_SIZE)) {
    label_->setAnchorPoint({0, 0});
    label_->setPosition({MARGIN, MARGIN});
    label_->setTextColor({255, 255, 255, 255});
}

StatsOverlay::~StatsOverlay() = default;

void StatsOverlay::draw(Renderer& renderer, const FrameStats& stats) {
    label_->setString(stats.text());
    // Measured after setString so the box fits this text: a 100 by 20 label gets a 108 by 28 box.
    Size size = label_->getContentSize();
    // A dark backing keeps the figures readable over any scene.
    renderer.fillRect({0, 0, size.width + 2 * MARGIN, size.height + 2 * MARGIN}, Rgba{0, 0, 0, 160});
    drawTree(renderer, *label_, AffineTransform::identity());
}

std::size_t StatsOverlay::countDrawnNodes(const Node& root) {
    // A hidden node takes its whole subtree out of the count, however many visible children it
    // has.
    if (!root.isVisible()) return 0;
    std::size_t count = 1;
    for (const auto& child : root.getChildren()) count += countDrawnNodes(*child);
    return count;
}

}  // namespace engine
