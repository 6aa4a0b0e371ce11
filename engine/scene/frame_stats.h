#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The frame statistics the director keeps while their display is on: frames per second and
// seconds per frame, averaged over a short window so the figures stay readable, and the nodes
// drawn in the last frame.
class FrameStats {
public:
    // Figures are refreshed after this much frame time.
    static constexpr double UPDATE_INTERVAL = 0.5;

    void reset();
    void addFrame(double dt);
    void setNodesDrawn(std::size_t count) { nodesDrawn_ = count; }

    double framesPerSecond() const { return fps_; }
    double secondsPerFrame() const { return spf_; }
    std::size_t nodesDrawn() const { return nodesDrawn_; }
    // What the overlay shows, one figure a line.
    std::string text() const;

private:
    double elapsed_ = 0;
    int frames_ = 0;
    double fps_ = 0;
    double spf_ = 0;
    std::size_t nodesDrawn_ = 0;
};

}  // namespace engine
