#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/summon/models/summon_rules.h"
#include "app/ui/base_window.h"

namespace ozu {

// "summon_award": the cards of one pull, turned face up one by one; each hero card waits for the
// reveal window. Then the pull can be repeated or the window left.
class SummonAwardWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 11> REQUIRED_NODES{
        "title",   "single",      "ten_area", "stone_area", "resummon", "resummon_txt",
        "confirm", "confirm_txt", "price",    "price_icon", "stone_fx"};
    static constexpr float REVEAL_EVERY = 0.3f;
    static constexpr const char* REVEAL_TIMER = "summon_reveal";
    static constexpr float CARD_SIZE = 100;

    struct Slot {
        engine::NodePtr node;
        bool hero = false;
        bool fragments = false;
        int heroID = 0;
    };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // Goes on revealing; with `guide` the confirm hand is placed when the guide asks for it.
    void start(bool guide);
    void reveal();
    void resummon();
    void confirm();

    const std::vector<Slot>& slots() const { return slots_; }
    std::size_t revealed() const { return next_; }
    int heroesRevealed() const { return heroes_; }
    bool revealing() const { return running_; }
    const SummonRepeat& repeat() const { return repeat_; }

private:
    void placeCards(const nlohmann::json& reward);
    Slot makeCard(const nlohmann::json& entry);
    void showButtons();
    void pointAtConfirm();
    void startTimer();
    void stopTimer();

    SummonRepeat repeat_;
    std::vector<Slot> slots_;
    std::size_t next_ = 0;
    int heroes_ = 0;
    bool fake_ = false;
    bool running_ = false;
};

}  // namespace ozu
