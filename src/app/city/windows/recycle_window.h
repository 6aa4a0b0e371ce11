#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "app/city/building_window_rules.h"
#include "app/city/windows/normal_building_window.h"

namespace engine {
class Button;
}

namespace ozu {

// The recycle building's screen: an item of the bag that the building's level can break down, a
// count, the fire energy it costs and the kinds of magic resource it yields. The fire energy
// regenerates every interval up to its cap.
class RecycleWindow : public NormalBuildingWindow {
public:
    static constexpr std::array<std::string_view, 33> REQUIRED_NODES{
        "top_text",     "top_bar",       "speed_up_btn",   "speed_up_txt", "cancel_btn", "cancel_txt",
        "ok_btn",       "ok_txt",        "building_words", "bar_bg",       "bar",        "bar_text",
        "button_pos_1", "button_pos_2",  "detail_btn",     "close",        "title",      "item_list",
        "select_label", "consume_label", "obtain_label",   "fire_label",   "cost_text",  "name_text",
        "yield_node",   "count_text",    "slider",         "slider_knob",  "empty_dis",  "empty_plus",
        "bottom",       "energy_bar",    "energy_text"};
    static constexpr int ITEMS_PER_ROW = 5;
    // Seconds per fire point when the misc table names no interval.
    static constexpr long long DEFAULT_INTERVAL = 360;

    RecycleWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);

    const std::vector<long long>& recyclable() const { return items_; }
    std::optional<long long> chosen() const { return chosen_; }
    long long count() const { return count_; }
    long long shownEnergy() const { return shown_; }
    long long cost() const;
    const FireEnergy& energyState() const { return energy_; }

    void choose(long long itemID);
    void step(long long by);
    void recycle();

protected:
    void layout() override;

private:
    void prepareEnergy();
    void buildRecyclable();
    void fillGrid();
    void refresh();
    void refreshEnergy();
    void refreshCost();
    void refreshYield();
    void refreshCount();
    void attachStepper(const std::shared_ptr<engine::Button>& button, int direction);
    void sendRecycle();
    long long level() const;
    long long interval() const;

    FireEnergy energy_;
    std::vector<long long> items_;
    std::optional<long long> chosen_;
    long long count_ = 1;
    long long now_ = 0;
    long long shown_ = 0;
    bool dragging_ = false;
    int ticks_ = 0;
    bool stepped_ = false;
};

// The factory building's screen: the recycle window under a second class name.
class FactoryWindow : public RecycleWindow {
public:
    using RecycleWindow::RecycleWindow;
};

}  // namespace ozu
