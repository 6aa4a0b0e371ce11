#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "app/ui/base_scene.h"
#include "app/ui/base_window.h"
#include "app/ui/city_host.h"

namespace ozu {

// "main_top_right": the mana, crystal and energy counters with their buttons, pulsing on every
// economy change; the energy follows its regeneration every two seconds. It also paces the
// broadcast banner.
class MainTopRightWindow : public BaseWindow, public BroadcastHost, public CounterBarHost {
public:
    static constexpr std::array<std::string_view, 16> REQUIRED_NODES{
        "mana_bg",       "mana_text",       "mana_click",       "mana_btn",
        "crystal_bg",    "crystal_text",    "crystal_click",    "crystal_add_btn",
        "power_bg",      "power_text_left", "power_text_right", "power_click",
        "power_add_btn", "food_text",       "wood_text",        "top_right_bg"};
    static constexpr long long GOLD_HAND_LEVEL = 12;
    static constexpr long long LOW_ENERGY = 6;
    static constexpr float ENERGY_TIMER = 2;
    static constexpr float PLUS_PRESSED_SCALE = 0.9f;

    using BaseWindow::BaseWindow;
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;
    void onRestorShow() override;
    void willClose(const nlohmann::json& params) override;

    void layout();
    // The energy counter for a value, the player's energy when none is given.
    void writeEnergy(std::optional<long long> energy = std::nullopt);
    // The font type the energy shows in against the limit.
    static int energyFontType(long long energy, long long limit);
    void showOnlyCrystal() override;
    void restorePositions() override;

    // One broadcast {msg, time, type, params}: dropped while the last one is still in its quiet
    // time (misc "announce_screen_time"), else shown for "announce_last_time" times `time` seconds.
    void showBroadcast(const nlohmann::json& broadcast) override;
    bool broadcastQuiet() const { return marquee_->quiet >= 0; }

private:
    void onEconomy(const nlohmann::json& params);
    void onMana();
    void onCrystal();

    std::optional<engine::Vec2> crystalPlace_;
    // Global timers: they outlive the bar, and then only end themselves.
    struct Marquee {
        int quiet = -1, close = -1;
    };
    std::shared_ptr<Marquee> marquee_ = std::make_shared<Marquee>();
};

}  // namespace ozu
