#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// "energy_tips": the card shown while a finger holds the energy bar: the server time, today's
// purchases and the recovery times. Its opener closes it when the finger lifts.
class EnergyTipsWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 4> REQUIRED_NODES{"background", "time_text", "times_text",
                                                                    "recover_text"};
    // Room the background keeps around the recovery text.
    static constexpr float BACKGROUND_EXTRA = 95;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // The server time as a time of day of the device's own zone, hours to seconds.
    static std::string timeOfDay(long long serverTime);

private:
    void writeTime();
    void writeRecovery();
    void layOut();

    SelfPlayer* selfPlayer_ = nullptr;
};

}  // namespace ozu
