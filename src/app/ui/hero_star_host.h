#pragma once

namespace ozu {

// What the player model asks of the open hero window when the fragments a star-up counts changed.
class HeroStarHost {
public:
    virtual ~HeroStarHost() = default;
    virtual void updateHeroStar() = 0;
};

}  // namespace ozu
