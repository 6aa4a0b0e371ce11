#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class FrameStats;
class Label;
class Node;
class Renderer;

// Draws the director's frame statistics in the bottom-left corner of the visible area, over
// everything else.
class StatsOverlay {
public:
    StatsOverlay();
    ~StatsOverlay();

    void draw(Renderer& renderer, const FrameStats& stats);
    // The nodes a draw of this tree visits: the visible ones under visible parents.
    static std::size_t countDrawnNodes(const Node& root);

private:
    std::shared_ptr<Label> label_;
};

}  // namespace engine
