/*
 * Turns finger points into drags, pinches and glides of one map node. attachMapTouch numbers the
 * fingers and calls began, added, moved and ended; moved works from where the gesture started
 * instead of adding up small steps. nowScale_ is the scale before the current pinch and takes the
 * new one only in ended. updatePosition, which has to be called every DEL_T seconds, samples the
 * map's position so that ended can judge the speed and start a glide, which later ticks carry out.
 */
#include "framework/map_touch.h"

#include <algorithm>
#include <cmath>

#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {
namespace {

float length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The larger of the two screen-to-map ratios; a side of no length is left out, so a picture
// without a size never makes the scale infinite.
float coveringScale(engine::Size screen, engine::Size map) {
    float scale = 0;
    if (map.width > 0) scale = std::max(scale, screen.width / map.width);
    if (map.height > 0) scale = std::max(scale, screen.height / map.height);
    return scale > 0 ? scale : 1;
}

}  // namespace

MapTouch::MapTouch(engine::NodePtr map, Config config) : map_(std::move(map)), config_(config) {
    size_ = map_->getContentSize();
    lowestScale_ = coveringScale({config_.stageWidth, config_.stageHeight}, size_);
    refreshGlideBounds();
}

void MapTouch::reset(engine::Vec2 position) {
    map_->setPosition(position);
    nowScale_ = 1;
    map_->setScale(1);
    changeScale_.reset();
    refreshGlideBounds();
}

// For a map anchored at its middle these equal the bounds of limitXY: 2000 wide at scale 1 on a
// 1280 screen may move 360 either way. They depend on the scale, so a change of scale must refresh
// them.
void MapTouch::refreshGlideBounds() {
    const float scale = map_->getScale();
    dxVal_ = (size_.width * scale - config_.stageWidth) / 2;
    dyVal_ = (size_.height * scale - config_.stageHeight) / 2;
}

engine::Vec2 MapTouch::limitXY(engine::Vec2 p, float scale) const {
    const engine::Vec2 a = map_->getAnchorPoint();
    // The map's left edge, p.x - a.x * width * scale, may not pass -stageWidth / 2, and the other
    // edges are held likewise. Width 2000 at scale 1 on 1280 gives -360 to 360 with the anchor at
    // 0.5, and -1360 to -640 with it at 0.
    const float maxX = a.x * size_.width * scale - config_.stageWidth / 2;
    const float minX = (a.x - 1) * size_.width * scale + config_.stageWidth / 2;
    const float maxY = a.y * size_.height * scale - config_.stageHeight / 2;
    const float minY = (a.y - 1) * size_.height * scale + config_.stageHeight / 2;
    // Lowered first, then raised: on a map narrower than the screen the least bound wins.
    p.x = std::max(std::min(p.x, maxX), minX);
    p.y = std::max(std::min(p.y, maxY), minY);
    return p;
}

// For each side, the screen distance from the point to the edge is divided by the same distance on
// the map. With screen x 640 of 1280 over map x 800 of 2000, the left needs 640 / 800 = 0.8 and
// the right 640 / 1200 = 0.53, so 0.8 counts.
float MapTouch::getMinScale(engine::Vec2 p) const {
    const engine::Vec2 c = map_->convertToNodeSpace(p);
    const float sides[4][2] = {{p.x, c.x},
                               {config_.stageWidth - p.x, size_.width - c.x},
                               {p.y, c.y},
                               {config_.stageHeight - p.y, size_.height - c.y}};
    float scale = 0;
    for (const auto& [screen, map] : sides) {
        // A point on the map's very edge leaves a side of no length; 0 / 0 would poison the max.
        if (map > 0) scale = std::max(scale, screen / map);
    }
    return scale;
}

// Needs exactly two fingers, the same two in both maps; a third makes it give up. Starts 100 apart
// and now 150 apart give ratio 1.5. The centre comes from the starts, so it stays put on the
// screen while the fingers move.
std::optional<MapTouch::Pinch> MapTouch::checkGestures() const {
    if (startPoints_.size() != 2 || movedPoints_.size() != 2) return std::nullopt;
    engine::Vec2 starts[2], ends[2];
    int i = 0;
    for (const auto& [id, start] : startPoints_) {
        auto found = movedPoints_.find(id);
        if (found == movedPoints_.end()) return std::nullopt;
        starts[i] = start;
        ends[i] = found->second;
        ++i;
    }
    const float startDistance = length(starts[1] - starts[0]);
    if (!(startDistance > 0)) return std::nullopt;
    return Pinch{length(ends[1] - ends[0]) / startDistance,
                 {(starts[0].x + starts[1].x) / 2, (starts[0].y + starts[1].y) / 2}};
}

void MapTouch::began(const Points& points) {
    startRecording_ = config_.glide;
    if (delteTime_) stopUpdatePosition();
    startPoints_.clear();
    movedPoints_.clear();
    for (const auto& [id, p] : points) startPoints_[id] = p;
    mapBegin_ = map_->getPosition();
}

void MapTouch::added(const Points& points) {
    startRecording_ = config_.glide;
    twoPoints_ = true;
    if (delteTime_) stopUpdatePosition();
    for (const auto& [id, p] : points) {
        if (!startPoints_.count(id)) startPoints_[id] = p;
    }
    mapBegin_ = map_->getPosition();
}

engine::Vec2 MapTouch::screenToParent(engine::Vec2 screen) const {
    const engine::Node* parent = map_->getParent();
    return parent ? parent->convertToNodeSpace(screen) : screen;
}

void MapTouch::setAnchorKeepingPlace(engine::Vec2 anchor) {
    const engine::Vec2 old = map_->getAnchorPoint();
    const float scale = map_->getScale();
    engine::Vec2 p = map_->getPosition();
    // The position follows the anchor: from 0.5 to 0.75 on a width of 2000 at scale 1 it goes up
    // by 500, and the picture stays where it was unless limitXY steps in.
    p.x += (anchor.x - old.x) * size_.width * scale;
    p.y += (anchor.y - old.y) * size_.height * scale;
    map_->setAnchorPoint(anchor);
    map_->setPosition(limitXY(p, scale));
}

void MapTouch::moved(const Points& points) {
    if (points.size() == 1) {
        movedPoints_.clear();
        // A lone finger is filed under 0 whatever its number. Once a second finger has come down
        // startPoints_ holds two, so the one that stays after a pinch does not drag the map.
        movedPoints_[0] = points.begin()->second;
    } else {
        for (const auto& [id, p] : points) movedPoints_[id] = p;
    }
    if (startPoints_.size() == 1 && movedPoints_.size() == 1 && startPoints_.count(0) &&
        movedPoints_.count(0)) {
        const engine::Vec2 d = movedPoints_[0] - startPoints_[0];
        // After the threshold has been passed once, isMoving_ keeps the map following even when
        // the finger comes back near its start.
        if (std::abs(d.x) > MIN_MOVE_DIS || std::abs(d.y) > MIN_MOVE_DIS || isMoving_) {
            isMoving_ = true;
            map_->setPosition(limitXY(mapBegin_ + d, nowScale_));
        }
        return;
    }
    const std::optional<Pinch> pinch = checkGestures();
    changeScale_.reset();
    if (!pinch) return;
    // The ratio covers the whole pinch and nowScale_ stays as it was before it, so repeated moves
    // do not compound: 1 times 1.5 is 1.5 on every call.
    float scale = nowScale_ * pinch->ratio;
    if (!(scale > lowestScale_)) scale = lowestScale_;
    const engine::Vec2 old = map_->getAnchorPoint();
    const engine::Vec2 c = map_->convertToNodeSpace(pinch->centre);
    // Scaling runs about the anchor, so the anchor is put under the pinch centre first. It is
    // restored only after setScale, because the shift of the position depends on the scale in
    // force.
    setAnchorKeepingPlace(
        {size_.width > 0 ? c.x / size_.width : old.x, size_.height > 0 ? c.y / size_.height : old.y});
    // The cap wins over the covering scale when the two disagree.
    scale = std::min(std::max(scale, getMinScale(pinch->centre)), config_.maxScale);
    changeScale_ = scale / nowScale_;
    map_->setScale(scale);
    setAnchorKeepingPlace(old);
    refreshGlideBounds();
}

void MapTouch::ended() {
    startRecording_ = false;
    if (config_.glide && lastPos_ && nowPos_) {
        const engine::Vec2 d = *nowPos_ - *lastPos_;
        const float distance = length(d);
        // The two samples are one tick apart, so this asks for more than 1000 * 0.02 = 20 units in
        // a tick. A sample step of (24, 32) is 40 long; it gives a starting step of (18, 24), 30
        // long whatever the flick's speed, and a loss of (0.72, 0.96) per tick.
        if (distance > DEFAULT_MAX_SPEED * DEL_T && !delteTime_ && !twoPoints_) {
            delteTime_ = DEFAULT_SLIDE_TIME;
            accX_ = 1.5f * d.x / DEFAULT_SLIDE_TIME * DEL_T;
            accY_ = 1.5f * d.y / DEFAULT_SLIDE_TIME * DEL_T;
            disX_ = 1.5f * DEFAULT_MAX_SPEED * DEL_T * d.x / distance;
            disY_ = 1.5f * DEFAULT_MAX_SPEED * DEL_T * d.y / distance;
        }
    }
    twoPoints_ = false;
    if (changeScale_) {
        const float scale = nowScale_ * *changeScale_;
        nowScale_ = scale > lowestScale_ ? scale : lowestScale_;
        changeScale_.reset();
    }
    isMoving_ = false;
}

// Reads the points that ended leaves in place until the next began. A finger 15 units away may
// already have dragged the map and still counts as a tap.
bool MapTouch::canClickBuilding() const {
    auto moved = movedPoints_.find(0);
    if (moved == movedPoints_.end()) return true;
    if (startPoints_.size() != 1) return false;
    auto start = startPoints_.find(0);
    return start != startPoints_.end() && length(moved->second - start->second) < CLICK_DISTANCE;
}

void MapTouch::updatePosition() {
    // From a stopped recorder the first tick only arms it, the second fills nowPos_ and the third
    // lastPos_, so a shorter touch cannot start a glide.
    if (recordLastPos_) {
        lastPos_ = nowPos_;
        nowPos_ = map_->getPosition();
    } else if (startRecording_) {
        recordLastPos_ = true;
    }
    if (!delteTime_) return;
    *delteTime_ -= DEL_T;
    if (*delteTime_ < 0) {
        stopUpdatePosition();
        return;
    }
    sliding_ = true;
    const float nextX = disX_ - accX_, nextY = disY_ - accY_;
    // A step that would reach zero or turn round on either axis ends the glide, so it never runs
    // backwards.
    if (disX_ * nextX <= 0 || disY_ * nextY <= 0) {
        stopUpdatePosition();
        return;
    }
    disX_ = nextX;
    disY_ = nextY;
    const engine::Vec2 p = map_->getPosition() + engine::Vec2{disX_, disY_};
    // Checked before the map is placed, so it halts at its last position inside the bounds.
    if (std::abs(p.x) > dxVal_ || std::abs(p.y) > dyVal_) {
        stopUpdatePosition();
        return;
    }
    map_->setPosition(p);
}

void MapTouch::stopUpdatePosition() {
    delteTime_.reset();
    sliding_ = false;
    recordLastPos_ = false;
    nowPos_.reset();
    lastPos_.reset();
    startRecording_ = false;
    disX_ = disY_ = accX_ = accY_ = 0;
}

std::shared_ptr<engine::TouchListener> attachMapTouch(const engine::NodePtr& node,
                                                      std::shared_ptr<MapTouch> touch,
                                                      std::function<bool()> gate) {
    struct Gesture {
        std::map<int, int> fingerOf;  // engine touch id -> finger number
        MapTouch::Points points;
        int next = 0;
    };
    auto gesture = std::make_shared<Gesture>();
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = false;
    // The listener outlives nothing: the map's owner keeps the handler, the listener only a handle.
    std::weak_ptr<MapTouch> handle = touch;
    listener->onBegan = [handle, gesture, gate = std::move(gate)](const engine::Touch& t) {
        std::shared_ptr<MapTouch> touch = handle.lock();
        if (!touch || (gate && !gate())) return false;
        const bool first = gesture->fingerOf.empty();
        if (first) {
            gesture->points.clear();
            gesture->next = 0;
        }
        // Numbers are not reused within a gesture: if finger 1 lifts while finger 0 stays, the
        // next one down is 2.
        const int finger = gesture->next++;
        gesture->fingerOf[t.id] = finger;
        gesture->points[finger] = t.location;
        MapTouch::Points down{{finger, t.location}};
        first ? touch->began(down) : touch->added(down);
        return true;
    };
    listener->onMoved = [handle, gesture](const engine::Touch& t) {
        std::shared_ptr<MapTouch> touch = handle.lock();
        auto found = gesture->fingerOf.find(t.id);
        if (!touch || found == gesture->fingerOf.end()) return;
        gesture->points[found->second] = t.location;
        touch->moved(gesture->points);
    };
    // True only when the last finger leaves, so ended is not called while another finger is still
    // down.
    auto lift = [gesture](const engine::Touch& t) {
        auto found = gesture->fingerOf.find(t.id);
        if (found == gesture->fingerOf.end()) return false;
        gesture->points.erase(found->second);
        gesture->fingerOf.erase(found);
        return gesture->fingerOf.empty();
    };
    listener->onEnded = [handle, lift](const engine::Touch& t) {
        if (!lift(t)) return;
        if (std::shared_ptr<MapTouch> touch = handle.lock()) touch->ended();
    };
    // A cancelled touch only stops being followed.
    listener->onCancelled = [lift](const engine::Touch& t) { lift(t); };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
    return listener;
}

}  // namespace ozu
