#include "engine/scene/frame_stats.h"

#include <cstdio>

namespace engine {

void FrameStats::reset() {
    *this = FrameStats();
}

void FrameStats::addFrame(double dt) {
    if (dt < 0) dt = 0;
    elapsed_ += dt;
    ++frames_;
    // A little slack: fifteen frames of 1/30 s add up to just under half a second.
    if (elapsed_ < UPDATE_INTERVAL - 1e-9) return;
    fps_ = frames_ / elapsed_;
    spf_ = elapsed_ / frames_;
    elapsed_ = 0;
    frames_ = 0;
}

std::string FrameStats::text() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "NODES %zu\nSPF %.3f\nFPS %.1f", nodesDrawn_, spf_, fps_);
    return buf;
}

}  // namespace engine
