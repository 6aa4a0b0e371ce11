#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace ozu {

// The touch handling of a map larger than the screen (the city, the campaign map): one finger
// drags it once it has moved past a threshold, two fingers scale it about the midpoint of where
// they came down, and the map never uncovers a screen edge nor grows past its largest scale. The
// map's parent puts the origin at the screen centre, so its position is the offset of its anchor
// from there. With the glide on (the city) a flick lets the map slide on and slow down.
class MapTouch {
public:
    struct Config {
        float stageWidth = 1280;
        float stageHeight = 720;
        float maxScale = 2;
        bool glide = false;
    };
    static constexpr float MIN_MOVE_DIS = 10;
    static constexpr float CLICK_DISTANCE = 20;
    static constexpr float DEFAULT_MAX_SPEED = 1000;
    static constexpr float DEFAULT_SLIDE_TIME = 1;
    static constexpr float DEL_T = 0.02f;

    struct Pinch {
        float ratio = 1;
        engine::Vec2 centre;
    };
    using Points = std::map<int, engine::Vec2>;

    MapTouch(engine::NodePtr map, Config config);

    // Places the map at a position and scale 1.
    void reset(engine::Vec2 position);

    // The gesture's events with every finger's point, keyed by the finger's number within the
    // gesture (the first finger is 0): the first finger down, a further finger down, a move, and
    // the last finger up.
    void began(const Points& points);
    void added(const Points& points);
    void moved(const Points& points);
    void ended();

    // Whether the touch that just ended is a tap: no move recorded, or one finger that stayed
    // within CLICK_DISTANCE of where it came down.
    bool canClickBuilding() const;

    std::optional<Pinch> checkGestures() const;
    engine::Vec2 limitXY(engine::Vec2 position, float scale) const;
    // The smallest scale at which the map, scaled about a screen point, still covers the screen.
    float getMinScale(engine::Vec2 screenPoint) const;
    float lowestScale() const { return lowestScale_; }
    float nowScale() const { return nowScale_; }
    bool isMoving() const { return isMoving_; }

    // The recorder and glide tick, every DEL_T seconds.
    void updatePosition();
    void stopUpdatePosition();
    bool sliding() const { return sliding_; }

private:
    engine::Vec2 screenToParent(engine::Vec2 screen) const;
    void setAnchorKeepingPlace(engine::Vec2 anchor);
    void refreshGlideBounds();

    engine::NodePtr map_;
    Config config_;
    engine::Size size_;
    float lowestScale_ = 1;
    float nowScale_ = 1;
    std::optional<float> changeScale_;
    Points startPoints_, movedPoints_;
    engine::Vec2 mapBegin_;
    bool isMoving_ = false;
    bool twoPoints_ = false;
    bool startRecording_ = false, recordLastPos_ = false;
    std::optional<engine::Vec2> lastPos_, nowPos_;
    std::optional<float> delteTime_;
    bool sliding_ = false;
    float disX_ = 0, disY_ = 0, accX_ = 0, accY_ = 0;
    float dxVal_ = 0, dyVal_ = 0;
};

// Feeds the touches that come down on `node` into `touch`, numbering the fingers of a gesture
// from 0 in the order they came down; each move reports every finger's latest point. Touches come
// down only while `gate` holds, and the nodes below hear them as well.
std::shared_ptr<engine::TouchListener> attachMapTouch(const engine::NodePtr& node,
                                                      std::shared_ptr<MapTouch> touch,
                                                      std::function<bool()> gate);

}  // namespace ozu
