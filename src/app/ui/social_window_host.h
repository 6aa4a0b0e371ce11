#pragma once

namespace ozu {

// What the friends model asks of its open windows ("social_system", "teacher").
class SocialWindowHost {
public:
    virtual ~SocialWindowHost() = default;
    // The model reloaded a list: read the lists again and redraw them.
    virtual void reloadEvent() = 0;
    // The model's social mark changed.
    virtual void refreshRedMark() = 0;
};

}  // namespace ozu
