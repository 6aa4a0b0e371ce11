#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/ui/base_window.h"

namespace ozu {

// "pet_main": one of the player's pets at a time ({heros: the pet records, current: the position
// of the one to show first, from 1; 0 or out of range shows the first}), with its portrait,
// stars, name, level and experience; the arrows step through the list.
class PetMainWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 9> REQUIRED_NODES{"title",     "close",     "pet_avatar",
                                                                    "pet_name",  "pet_level", "pet_exp",
                                                                    "pet_index", "prev_btn",  "next_btn"};

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;

    // Shows the pet at that position (from 1), kept within the list.
    void show(int position);
    int current() const { return current_; }
    const nlohmann::json& pets() const { return pets_; }

    // The name a pet record shows: the pet table's, else the hero table's, else the page's title.
    static std::string petName(long long tableId);

private:
    nlohmann::json pets_ = nlohmann::json::array();
    int current_ = 0;
};

}  // namespace ozu
