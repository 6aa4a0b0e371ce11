#pragma once

#include <array>
#include <string_view>

namespace ozu {

class BaseWindow;

// The VIP level and the progress toward the next level, over both VIP windows.
struct VipHeader {
    static constexpr std::array<std::string_view, 9> NODES{"vip_num_1",     "vip_num_2", "vip_num_words_2",
                                                           "top_des_text",  "need_coin", "coin_img",
                                                           "top_des_text2", "bar",       "bar_text"};
    // The label drawn in each level placeholder.
    static constexpr std::string_view LEVEL_LABEL = "num";
    static constexpr float SMALL_LEVEL_SCALE = 0.45f;

    static void fill(BaseWindow& window, long long level, long long charge);
    // Draws the level afresh in the VIP font into its placeholder node.
    static void drawLevel(BaseWindow& window, std::string_view node, long long level, float scale);
};

}  // namespace ozu
