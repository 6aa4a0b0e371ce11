#pragma once

namespace ozu {

class BaseWindow;

// The chat bar's quarantine button and its bubble with the time left: shown while the room runs
// (neither dead nor released) and no forced guide is on; both open the room.
class ChatIsolateButton {
public:
    static constexpr const char* TIMER = "isolate_bubble_count_down";

    explicit ChatIsolateButton(BaseWindow& bar) : bar_(bar) {}
    // Binds the taps and shows or hides the pair.
    void init();
    void show();

private:
    void tick();

    BaseWindow& bar_;
};

}  // namespace ozu
