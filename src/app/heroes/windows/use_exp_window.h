#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/model/hero.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;

// "use_exp": every hero of the player as a card; a tap feeds one piece of the chosen experience
// item to that hero, a hold feeds faster and faster. The hero grows at once and the server hears
// of the pieces when the press ends.
class UseExpWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 2> REQUIRED_NODES{"title", "hero_list"};
    static constexpr const char* CARD_LAYOUT = "windows/heros/use_exp/use_exp_card.csb";
    static constexpr float TICK = 0.05f;
    static constexpr const char* TIMER = "levup";
    static constexpr float DRAG_DISTANCE = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;

    // The touch of a card by its place in the sorted list: begin, end, and the list turning
    // the press into a drag.
    void pressCard(int index);
    void releaseCard();
    void dragged();

    const std::vector<HeroPtr>& heroes() const { return heroes_; }
    long long counted() const { return count_; }
    long long heldCount() const { return held_; }
    bool isFull(const Hero& hero) const;
    engine::NodePtr card(int index) const;

private:
    struct Snapshot {
        int lev = 1;
        long long exp = 0;
    };
    void tick();
    // One piece on the pressed hero; true when the hero was full and the count went out with it.
    bool applyOne();
    void send(long long pieces);
    void drawCard(int index);
    void buildList();
    void attachCardTouch(const engine::NodePtr& node, int index);
    long long available() const { return held_ - inFlight_; }

    SelfPlayer* self_ = nullptr;
    long long itemID_ = 0;
    int itemIndex_ = 0;
    long long pieceExp_ = 0;
    long long held_ = 0;
    long long inFlight_ = 0;
    int cap_ = 0;
    std::vector<HeroPtr> heroes_;
    std::vector<engine::NodePtr> cards_;
    int pressed_ = -1;
    long long count_ = 0;
    int ticks_ = 0;
    bool repeated_ = false;
    bool drag_ = false;
    Snapshot before_;
    engine::Vec2 touchStart_;
};

}  // namespace ozu
