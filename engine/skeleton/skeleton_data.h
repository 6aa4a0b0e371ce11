#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What we know of a skeleton without its art: a JSON descriptor next to the
// game's skeleton file (the file itself), or a generic one when that file is
// missing or is no descriptor. Format: docs/LAYOUT_FORMAT.md.
struct SkeletonData {
    struct Animation {
        float duration = 0;
        bool loop = false;
        struct Event {
            std::string name;
            float time = 0;
        };
        std::vector<Event> events;  // ordered by time
        // Where the figure's picture stands over the clip, linearly between keys; none: at rest.
        struct Pose {
            float time = 0;
            float dx = 0, dy = 0;  // offset in skeleton units
            float rotation = 0;    // degrees, clockwise
            float sx = 1, sy = 1;  // scale
            float alpha = 1;
        };
        std::vector<Pose> poses;  // ordered by time
        Pose poseAt(float time) const;
    };
    // One picture drawn for the whole skeleton, moved by each clip's poses.
    struct Figure {
        std::string image;
        float width = 0, height = 0;
        float anchorX = 0, anchorY = 0;  // the skeleton's origin, in pixels from the picture's bottom left
    };
    struct Point {
        float x = 0, y = 0;
    };

    std::map<std::string, Animation> animations;
    std::map<std::string, Point> bones;
    std::vector<std::string> skins;
    std::vector<Point> attackPoints;
    std::optional<Figure> figure;
    bool generic = false;

    // Reads (and keeps) the descriptor of a skeleton file; the generic one when there is none.
    static std::shared_ptr<const SkeletonData> load(const std::string& skeletonFile);
    // Nothing when the JSON is no descriptor (no "animations" object).
    static std::optional<SkeletonData> parse(const nlohmann::json& json);
    static std::shared_ptr<const SkeletonData> genericData();

    const Animation* findAnimation(const std::string& name) const;
    bool hasSkin(const std::string& name) const;
};

}  // namespace engine
