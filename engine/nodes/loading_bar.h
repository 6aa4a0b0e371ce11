#pragma once

#include <memory>
#include <string>

#include "engine/nodes/sprite.h"

namespace engine {

class LoadingBar;
using LoadingBarPtr = std::shared_ptr<LoadingBar>;

// A bar image shown up to a percentage, from the left or from the right.
// With a content size set, the image is stretched to it.
class LoadingBar : public Node {
public:
    enum class Direction { LEFT, RIGHT };
    enum class TextureType { LOCAL, PLIST };

    static LoadingBarPtr create(const std::string& texture = {}, TextureType type = TextureType::LOCAL,
                                float percent = 0);

    void loadTexture(const std::string& texture, TextureType type = TextureType::LOCAL);
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setContentSize(Size size) override;

    const SpritePtr& getBarSprite() const { return bar_; }
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void refresh();

    SpritePtr bar_ = Sprite::create();
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine
