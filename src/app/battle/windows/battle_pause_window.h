#pragma once

#include <array>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "battle_pause": the pause menu of a running battle. Switches for the music, the sound effects and
// the big-skill cut-in; continue resumes the battle, exit leaves it without a result.
class BattlePauseWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 16> REQUIRED_NODES{
        "music_on",   "music_off", "music_text",   "music_btn",    "voice_on",    "voice_off",
        "sound_text", "sound_btn", "effect_on",    "effect_off",   "effect_text", "effect_btn",
        "exit_btn",   "exit_text", "continue_btn", "continue_text"};
    using BaseWindow::BaseWindow;
    void didOpen(const nlohmann::json& params) override;

    void setMusic(bool isOn);
    void setSound(bool isOn);
    void setEffect(bool isOn);
    int music() const { return music_; }
    int sound() const { return sound_; }
    int effect() const { return effect_; }

private:
    void paint(std::string_view on, std::string_view off, std::string_view text, std::string_view key,
               bool isOn);
    void setBtn();

    int music_ = 1, sound_ = 1, effect_ = 1;
};

}  // namespace ozu
