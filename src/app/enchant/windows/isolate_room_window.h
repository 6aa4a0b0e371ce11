/*
 * Declares the window together with the nodes its layout must have and the state its drawing rests
 * on. The private steps share state_, room_ and self_, which willOpen and load fill, so they must
 * not run before those two. Other windows reach it through update(), which refreshes counts
 * without asking for the room again.
 */
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/enchant/models/enchant_rules.h"
#include "app/ui/after_battle_host.h"
#include "app/ui/base_window.h"

namespace ozu {

class IsolateRoom;
class SelfPlayer;

// "isolate_room": the infected hero's room: the doctor summoned from fragments, three cures with
// one item each inside 72 hours, then the release.
class IsolateRoomWindow : public BaseWindow, public AfterBattleHost {
public:
    // The size is part of the type: a name added without raising 30 does not compile, and one
    // removed without lowering it leaves an empty name at the end.
    static constexpr std::array<std::string_view, 30> REQUIRED_NODES{
        "title",           "headline",   "heading_1",     "heading_2",       "heading_3",    "time_before",
        "count_down",      "time_after", "cure_bar",      "stage_mark_1",    "stage_mark_2", "infected_name",
        "infected_figure", "dead_bg",    "summon_panel",  "summon_headline", "summon_tip",   "doctor_name",
        "summon_avatar",   "call_part",  "summon_state",  "summon_glow",     "fragment_bar", "fragment_txt",
        "exclamation",     "cure_panel", "cure_headline", "cure_avatar",     "item_area",    "cure_btn"};
    // Full progress: the divisor of the cure bar and the point at which the cure button changes to
    // release.
    static constexpr int MAX_CURE = 3;
    static constexpr const char* ALIVE_FIGURE = "images/sign_hero/isolate_jingjihua.png";
    static constexpr const char* DEAD_FIGURE = "images/sign_hero/isolate_jingjihua_die.png";
    static constexpr const char* DOCTOR_BORDER = "images/quality/hero_border/avatar_border_1.png";

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    // Back from a battle or a compose: the counts again.
    void update();
    // The stage detail closed over it.
    void afterBattleUpdate() override { update(); }

    IsolateState state() const { return state_; }
    bool loadFailed() const { return loadFailed_; }
    void tapSummonPanel();
    void tapCureButton();
    void tapCureItem();

private:
    void load();
    void layOut();
    void workOutState();
    void showState();
    void drawCureBar();
    void drawSummonPanel();
    void drawItemArea();
    void startCountDown();
    void showCountDown();
    void tellChatBar();
    void summonDoctor();
    long long nextItem() const;

    // Null until willOpen has run with an app; the window does not delete either model.
    SelfPlayer* self_ = nullptr;
    IsolateRoom* room_ = nullptr;
    long long doctor_ = 0;
    long long infected_ = 0;
    std::vector<long long> items_;
    // Holds a real result only after the first successful load.
    IsolateState state_ = IsolateState::UNCALL;
    bool loadFailed_ = false;
    // True from sending a cure or release request until its answer arrives.
    bool busy_ = false;
};

}  // namespace ozu
