#pragma once

#include <memory>

#include "engine/nodes/sprite.h"

namespace engine {

class ProgressTimer;
using ProgressTimerPtr = std::shared_ptr<ProgressTimer>;

// Shows part of a sprite by a percentage. The bar grows from the midpoint
// along the change rate: midpoint (0, y) with rate (1, 0) fills from the left.
class ProgressTimer : public Node {
public:
    enum class Type { BAR };

    static ProgressTimerPtr create(const SpritePtr& sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint, refresh(); }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { rate_ = rate, refresh(); }
    Vec2 getBarChangeRate() const { return rate_; }
    // 0 to 100; values outside are clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse, refresh(); }

    void setSprite(const SpritePtr& sprite);
    const SpritePtr& getSprite() const { return sprite_; }

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void refresh();

    SpritePtr sprite_;
    Type type_ = Type::BAR;
    Vec2 midpoint_{0, 0};
    Vec2 rate_{1, 0};
    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace engine
