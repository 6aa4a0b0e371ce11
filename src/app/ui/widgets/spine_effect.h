#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/skeleton_node.h"

namespace ozu {

class AssetLoader;

// A skeleton effect that always plays its clip "texiao01".
class SpineEffect : public engine::Node {
public:
    static constexpr const char* CLIP = "texiao01";
    using Callback = std::function<void()>;

    static std::shared_ptr<SpineEffect> create(const AssetLoader& assets, const std::string& skeletonFile,
                                               const std::string& atlasFile, float scale = 1);

    // The callback runs once: when a one-shot effect ends, or after a looping one's first round.
    // An effect without the clip plays nothing and never calls back.
    void play(Callback callback = {}, bool repeat = false, std::optional<float> timeScale = std::nullopt);
    void stop();
    float getSizeX() const { return right_ - left_; }
    const engine::SkeletonNodePtr& skeleton() const { return skeleton_; }

private:
    engine::SkeletonNodePtr skeleton_;
    float left_ = 0;
    float right_ = 0;
};

}  // namespace ozu
