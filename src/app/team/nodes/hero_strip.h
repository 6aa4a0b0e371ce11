#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/model/hero.h"
#include "engine/scene/node.h"

namespace ozu {

class AssetLoader;

// One card of the hero strip: the hero it shows, its slot, the team spot of its hero and whether
// it waits for its hero's figure to arrive.
class HeroStripCard : public engine::Node {
public:
    static std::shared_ptr<HeroStripCard> create() { return std::make_shared<HeroStripCard>(); }
    HeroPtr data;
    int nodeIndex = 0;
    std::optional<int> teamNo_;
    bool isAnimated_ = false;
    // The shown parts of the card layout.
    engine::NodePtr mask, textChose;
};
using HeroStripCardPtr = std::shared_ptr<HeroStripCard>;

// The strip's list: heroes, ended by a placeholder that gives an empty, invisible card.
using StripEntry = HeroPtr;  // null is the placeholder

// Twelve fixed slots over the anchors "node_1" to "node_12" of the container; slot s shows entry
// s + startIndex. The strip scrolls one slot at a time under the finger and glides after release;
// a tap on slots 3 to 10 goes to `onTap`.
class HeroStrip {
public:
    static constexpr int TOTAL_CARD = 12;
    static constexpr int HIDE_CARD = 2;
    static constexpr float CARD_DIS = 125;
    static constexpr float MOVE_LIMIT = 20;
    static constexpr float SCROLL_SPEED = 3;

    struct Hooks {
        // A new card for the hero; the strip names and places it.
        std::function<HeroStripCardPtr(const HeroPtr&)> makeCard;
        std::function<void(const HeroStripCardPtr&)> onTap;
        std::function<void()> playCardSound;
        // Runs the glide every 0.01 s; stop ends it.
        std::function<void(std::function<void()>)> startTimer;
        std::function<void()> stopTimer;
        std::function<bool()> frozen = [] { return false; };
    };

    HeroStrip(engine::NodePtr list, Hooks hooks);

    // Shows the list from its first position.
    void refresh(std::vector<StripEntry> entries);
    HeroStripCardPtr cardAt(int slot) const;
    // The card showing a hero of this table id, when one is on the strip.
    HeroStripCardPtr cardOfTable(long long tableId) const;
    int startIndex() const { return startIndex_; }
    std::size_t size() const { return entries_.size(); }

    void moveList(float distance, int slot, float startX, bool gliding);
    void slowDownList(float distance, int slot, float startX, float speed);

private:
    void initCardCell(int slot);
    void resetNode(const HeroStripCardPtr& card, int slot);
    void addCellEvent(const HeroStripCardPtr& card);
    float anchorX(int slot) const;
    static int drawOrder(int slot);
    void stopGlide();

    engine::NodePtr list_;
    Hooks hooks_;
    std::array<engine::NodePtr, TOTAL_CARD + 1> anchors_{};
    std::array<HeroStripCardPtr, TOTAL_CARD + 1> cards_{};
    std::vector<StripEntry> entries_;
    int startIndex_ = -2;
    // Drag state of the touch in progress.
    float beganTouchX_ = 0, beganCardX_ = 0;
    std::optional<float> lastX_, finalX_;
    int moveIndex_ = 0;
    float glideStartX_ = 0;
    bool gliding_ = false;
};

}  // namespace ozu
