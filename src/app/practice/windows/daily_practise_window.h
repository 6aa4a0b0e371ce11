#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "app/model/self_player.h"
#include "app/practice/practice_rules.h"
#include "app/ui/base_window.h"

namespace ozu {

// "daily_practise": the map of the five daily trials counting down to the day's end, the world
// boss of the hour and the open challenge's boss.
class DailyPractiseWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 6> REQUIRED_NODES{"map_bg",        "map",  "open_date_btn",
                                                                    "open_date_txt", "boss", "predict_pool"};
    static constexpr int PLACES = 5;
    static constexpr float NAME_PAD = 40;
    static constexpr float NAME_HEIGHT = 42;
    static constexpr float BOSS_HEIGHT = 190;
    static constexpr float PAN_START = 10;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void onRestorShow() override;

    void checkRedPoint();
    // One tick of the clock: the places' count-downs and the world boss cell.
    void updateTime();
    // Seconds of the UTC+8 day and whole server seconds; tests put their own clocks in.
    void setClocks(std::function<long long()> secondsOfDay, std::function<long long()> serverSeconds);

    engine::NodePtr place(int index) const;
    engine::NodePtr bossCell() const { return bossCell_; }
    engine::NodePtr predictCell() const { return predictCell_; }
    const WorldBossCell* worldBoss() const { return worldBoss_ ? &*worldBoss_ : nullptr; }

private:
    void setupPlaces();
    void showBossModel();
    void showPredictBossModel();
    void applyBossView();
    void initTouchMap();
    engine::NodePtr makeBossCell(const std::string& parentName);
    void putBossFigure(const engine::NodePtr& cell, long long monsterId);
    long long secondsOfDay() const;
    long long serverSeconds() const;

    SelfPlayer* selfPlayer_ = nullptr;
    std::map<int, engine::NodePtr> places_;
    std::array<bool, PLACES + 1> openToday_{};
    engine::NodePtr bossCell_;
    engine::NodePtr predictCell_;
    std::optional<WorldBossCell> worldBoss_;
    long long bossRow_ = 0;
    bool bossDriven_ = false;
    std::function<long long()> secondsOfDay_;
    std::function<long long()> serverSeconds_;
    // Map panning.
    std::map<int, engine::Vec2> touchStarts_;  // by touch id
    engine::Vec2 mapStart_;
    int fingersDown_ = 0;
    bool moving_ = false;
};

}  // namespace ozu
