#pragma once

#include <array>
#include <set>
#include <string_view>
#include <vector>

#include "app/model/hero.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;
class Treasure;

// "trasher_hero": the heroes who may scavenge at a location, owned ones first by level, the picks
// up to the team size, their summed skills and gold estimate. The picks live here, never on the
// player's hero records, and only a confirm keeps them.
class TrasherHeroWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 13> REQUIRED_NODES{
        "title", "confirm_btn", "confirm_text", "income_label", "estimate",   "bonus_label", "bonus_text",
        "count", "hero_list",   "hero_name",    "hero_desc",    "skill_text", "hero_card"};
    // A touch that moved this far up or down scrolled the list.
    static constexpr float ENTRY_DRAG = 20;

    struct Entry {
        long long tableId = 0;
        // Null for a hero the player does not own.
        HeroPtr hero;
    };

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;

    void tapEntry(std::size_t index);
    void confirm();

    const std::vector<Entry>& entries() const { return entries_; }
    const std::set<long long>& selected() const { return selected_; }
    long long focused() const { return focused_; }
    // The sums of skills 1 to 4 over the picks; skill 1 stops at 10.
    std::array<double, 4> skillSums() const;

private:
    void drawList();
    void drawSummary();
    void drawPanel();
    std::vector<HeroPtr> picked() const;
    std::string tr(std::string_view key, bool colon = false) const;

    Treasure* camp_ = nullptr;
    SelfPlayer* self_ = nullptr;
    long long place_ = 0;
    long long most_ = 0;
    std::vector<Entry> entries_;
    std::set<long long> selected_;
    long long focused_ = 0;
};

}  // namespace ozu
