/*
 * Holds the fixed numbers and asset paths of the battle as compile-time constants, with no logic
 * or state. Quantities that enter real arithmetic are mostly double, while counts, levels and
 * frame numbers are int, so dividing two of the latter drops the fraction. Several values depend
 * on each other without the compiler checking it, so look for a related constant before changing
 * one.
 */
#pragma once

#include <string_view>

// The battle constants. Frames are logic frames (30 per second).
namespace battle::consts {

// Attribute formulas and combat.
inline constexpr double strength_hp = 18;
// The factors here differ by attribute: one point of agility weighs half as much as strength for
// armor, 0.07 against 0.14.
inline constexpr double agile_ad = 0.4;
inline constexpr double main_ad = 1;
inline constexpr double intellect_ap = 2.4;
inline constexpr double streng_armor = 0.14;
inline constexpr double agile_armor = 0.07;
inline constexpr double intellect_resist_mp = 0.1;
inline constexpr double agile_ad_crit = 0.4;
inline constexpr double armor_resist_crit_1 = 8;
inline constexpr double armor_resist_crit_2 = 100;
inline constexpr double mp_resist_crit_1 = 2;
inline constexpr double mp_resist_crit_2 = 100;
inline constexpr double buff_hit_param_1 = 0.118846;
inline constexpr double buff_hit_param_2 = 0.956423;
// Equal to check_max_hp below but a separate constant; changing one leaves the other as it was.
inline constexpr double boss_hit_damage = 100000;
inline constexpr double boss_damage_rate = 1.1;
inline constexpr double check_max_hp = 100000;
// The one negative value in this group; keep the sign when tuning it.
inline constexpr double hit_stiff = -0.08;
inline constexpr double kill_mp_bonus = 300;
inline constexpr double mp_limit = 1000;
inline constexpr int hero_star_num = 5;
inline constexpr int max_color = 10;
inline constexpr double powerup_attr = 2;

// Frames and timing.
inline constexpr int game_loops = 2700;
// At 30 frames per second this is two thirds of a second. The 2700 frames of game_loops above make
// 90 seconds, and model_color_duration below is a tenth of a second.
inline constexpr int ground_unit_delay = 20;
inline constexpr int ground_unit_explode_delay = 10;
inline constexpr int delay_buff_tiger = 35;
inline constexpr int model_color_duration = 3;

// Grid and stage.
inline constexpr double grid_width = 80;
// With grid_width, this makes a cell 80 by 40. Sixteen cells across fill the 1280 of state_width
// exactly, and six rows are 240 high, so a new cell size also affects how the grid fits the stage.
inline constexpr double grid_height = 40;
inline constexpr int grid_row_num = 6;
inline constexpr double state_width = 1280;
// unit_flight.cpp keeps its own copies of this and state_width, which do not follow a change made
// here.
inline constexpr double pos_middle_line = 290;

// Player-level gates of the battle screen.
inline constexpr int auto_open_level = 6;
inline constexpr int speed_open_level = 10;
inline constexpr int arena_pause_open_level = 50;

// Effects and lines.
inline constexpr std::string_view add_crystal_json = "skeletons/common/fx_ui_jinbi.json";
// Each skeleton .json is paired with the .atlas of the same base name, which maps its images.
// Change or rename both together, or the skeleton is matched with the wrong regions. The views
// point at string literals, so they stay valid for the whole run.
inline constexpr std::string_view add_crystal_atlas = "skeletons/common/fx_ui_jinbi.atlas";
inline constexpr std::string_view add_mana_json = "skeletons/common/fx_ui_danyao.json";
inline constexpr std::string_view add_mana_atlas = "skeletons/common/fx_ui_danyao.atlas";
inline constexpr std::string_view zombie_halo_json = "skeletons/effect/fx_sangshi_jiaodi.json";
inline constexpr std::string_view zombie_halo_atlas = "skeletons/effect/fx_sangshi_jiaodi.atlas";
inline constexpr std::string_view circle_cast_json = "skeletons/common/fx_ui_cglow001.json";
inline constexpr std::string_view circle_cast_atlas = "skeletons/common/fx_ui_cglow001.atlas";
inline constexpr std::string_view circle_line_json = "skeletons/common/fx_ui_cglow002.json";
inline constexpr std::string_view circle_line_atlas = "skeletons/common/fx_ui_cglow002.atlas";
inline constexpr std::string_view circle_select_json = "skeletons/effect/fx_ui_pointer001.json";
inline constexpr std::string_view circle_select_atlas = "skeletons/effect/fx_ui_pointer001.atlas";
inline constexpr std::string_view circle_target_json = "skeletons/effect/fx_ui_sight003.json";
inline constexpr std::string_view circle_target_atlas = "skeletons/effect/fx_ui_sight003.atlas";
inline constexpr std::string_view common_cast_json_bottom = "skeletons/effect/fx_ui_fighting001.json";
inline constexpr std::string_view common_cast_atlas_bottom = "skeletons/effect/fx_ui_fighting001.atlas";
inline constexpr std::string_view common_cast_json_center = "skeletons/effect/fx_ui_fighting002.json";
inline constexpr std::string_view common_cast_atlas_center = "skeletons/effect/fx_ui_fighting002.atlas";
inline constexpr std::string_view yiwan_step_1_json = "skeletons/effect/fx_ui_sight_002.json";
inline constexpr std::string_view yiwan_step_1_atlas = "skeletons/effect/fx_ui_sight_002.atlas";
inline constexpr std::string_view yiwan_step_2_json = "skeletons/effect/fx_ui_sight_001.json";
inline constexpr std::string_view yiwan_step_2_atlas = "skeletons/effect/fx_ui_sight_001.atlas";
inline constexpr std::string_view yiwan_step_3_json = "skeletons/effect/fx_hit_glass001.json";
inline constexpr std::string_view yiwan_step_3_atlas = "skeletons/effect/fx_hit_glass001.atlas";
inline constexpr std::string_view texiao = "texiao01";
inline constexpr double line_length = 600;
inline constexpr double circle_line_length = 120;
inline constexpr double circel_size = 128;

// HP bar animation and item drops.
inline constexpr double hp_move_base = 0.3;
inline constexpr double hp_move_step = 0.01;
inline constexpr double hp_brake_percent = 0.8;
inline constexpr double hp_brake_base = 0.1;
inline constexpr double monster_drop_mana = 20;
inline constexpr double item_drop_pos = 92;
// Three stages of ranges follow, each smaller than the one before: the sideways shift goes from
// 90-135 to 15-25 to 7-12, and the height from 170-250 to 25-30 to 7-10. Keep each min at or below
// its max.
inline constexpr double item_drop_shiftx1_min = 90;
inline constexpr double item_drop_shiftx1_max = 135;
inline constexpr double item_drop_offy1_min = 170;
inline constexpr double item_drop_offy1_max = 250;
inline constexpr double item_drop_shiftx2_min = 15;
inline constexpr double item_drop_shiftx2_max = 25;
inline constexpr double item_drop_offy2_min = 25;
inline constexpr double item_drop_offy2_max = 30;
inline constexpr double item_drop_shiftx3_min = 7;
inline constexpr double item_drop_shiftx3_max = 12;
inline constexpr double item_drop_offy3_min = 7;
inline constexpr double item_drop_offy3_max = 10;

// Kept for completeness; nothing reads these.
inline constexpr int awaken_grid = 24;
inline constexpr double default_distance = 8;
inline constexpr int grid_col_num = 16;
// Half of grid_width, as grid_h_2 is half of grid_height; both are typed in by hand and do not
// follow a change there.
inline constexpr double grid_w_2 = 40;
inline constexpr double grid_h_2 = 20;
inline constexpr int max_ground_time = 300;
// Not the same line as pos_middle_line, which is 290.
inline constexpr double mid_line = 240;
inline constexpr double parabola_gravity = 15;
inline constexpr double state_height = 720;

}  // namespace battle::consts
