#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;
class WorldBossAwardTable;

// "world_boss": one of the day's two bosses. Its figure while it is out (else its shadow and when
// it comes), its hit points, the killed or ended mark, the player's damage, place, reward and
// challenges; it starts a challenge through team selection, buys challenges, and leads to the
// damage board, the rules and the boss shop. The boss records are the player model's.
class WorldBossWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 38> REQUIRED_NODES{
        "title",       "main_view",        "detail_view",      "shadow",
        "boss_node",   "boss_touch",       "killed_mark",      "ended_mark",
        "arrival_bg",  "arrival_text",     "after_open_label", "countdown",
        "boss_name",   "hp_bar",           "hp_percent",       "rule_btn",
        "rank_btn",    "shop_btn",         "rule_text",        "rank_text",
        "shop_text",   "detail_boss_node", "introduce_title",  "boss_desc",
        "skill_title", "skill_node",       "harm_label",       "harm_num",
        "rank_label",  "rank_num",         "challenge_label",  "challenge_num",
        "buy_btn",     "start_btn",        "desc_1",           "reward_label",
        "start_text",  "reward_area"};
    static constexpr const char* AWARD_ITEM = "windows/main_margin/world_boss/award_item.json";
    static constexpr float MAIN_HEAD = 260;
    static constexpr float DETAIL_HEAD = 282;
    static constexpr float SKILL_STEP = 95;
    static constexpr float SKILL_SIZE = 84;
    static constexpr float ICON_SHARE = 0.86f;
    static constexpr float AWARD_STEP = 100;
    static constexpr float DESC_WIDTH = 390;
    static constexpr float DESC_SIZE = 20;
    static constexpr int TIMER_INTERVAL = 1;

    enum class State { NOT_BEGIN = 1, ON = 2, END = 3 };
    enum class View { MAIN = 1, DETAIL = 2 };

    // What the clock shows at a second of the day (UTC+8) for an open period.
    struct Clock {
        State state = State::ON;
        bool out = false;       // the real figure; else the shadow and the arrival notice
        std::string countdown;  // empty once the period has begun
        bool stop = false;      // past the end: the timer stops
    };
    static Clock clockAt(long long now, long long start, long long end);
    // ceil(hp / total x 100); 0 without a full strength.
    static long long hpPercent(const nlohmann::json& record);
    // The award row of a place: the first whose range is at least the place.
    static std::optional<int64_t> awardRowOf(const WorldBossAwardTable& table, long long place);

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void onRestorShow() override;

    // The taps a player makes, reachable without a touch.
    void tapStart();
    void tapBoss();
    void tapBuy();
    void tapRank();
    void tapShop();
    void tapRules();
    void tapClose();

    State state() const { return state_; }
    View view() const { return view_; }
    bool killed() const { return killed_; }
    long long bossIndex() const { return bossIndex_; }
    bool timerRunning() const { return timerRunning_; }
    void changeState(View view);

private:
    void onTimer();
    void refreshHp();
    void refreshFigures();
    void showReward(long long place);
    void buildFigures();
    void buildSkills();
    const nlohmann::json& record() const;
    SelfPlayer* player() const;
    void toastKey(const char* key);

    long long index_ = 1;
    long long bossIndex_ = 1;
    long long row_ = 0;
    long long start_ = 0;
    long long end_ = 0;
    State state_ = State::ON;
    View view_ = View::MAIN;
    bool killed_ = false;
    bool timerRunning_ = false;
    engine::NodePtr detailFigure_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
