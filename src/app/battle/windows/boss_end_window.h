#pragma once

#include <string>

#include "app/ui/base_window.h"

namespace ozu {

// What the two boss fight results share: the place as a rank number, the victory effect, the
// player one place ahead, the damage statistics of the running world, and a close that leaves the
// battle.
class BossEndWindow : public BaseWindow {
public:
    static constexpr float AVATAR_SCALE = 0.75f;
    static constexpr int EFFECT_CLIP = 2;

    using BaseWindow::BaseWindow;

    const nlohmann::json& statistics() const { return statistics_; }
    void tapClose();
    void tapData();

protected:
    // A whole number of the record as text, `fallback` when it is missing.
    static std::string wholeText(const nlohmann::json& record, const char* key, long long fallback);
    void setEndText(const std::string& node, const std::string& value, int type);
    void showPlace(long long rank);
    void playVictoryEffect();
    // The target block from `rank_tips` (its place, name, level and avatar), hidden when the record
    // is empty; false then. Its score line is each window's own.
    bool showTarget(const nlohmann::json& target);
    // The statistics, the data button's title, the dimming layer, the music and the two buttons.
    void finishLayout();

private:
    nlohmann::json statistics_ = nlohmann::json::array({nlohmann::json::array(), nlohmann::json::array()});
};

}  // namespace ozu
