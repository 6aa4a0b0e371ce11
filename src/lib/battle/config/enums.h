/*
 * Gives names to the numeric codes of the battle and holds the lookup tables indexed by them.
 * Codes kept as plain int constants in a namespace can index a table directly, while enum class
 * codes must first go through num(). Tables whose codes begin at 1 have a filler in slot 0. The
 * compiler does not tie a table to its codes, so a new code needs its table entry added in the
 * same position.
 */
#pragma once

#include <array>
#include <string_view>

// The battle vocabulary. The numbers are the values stored in data tables, columns,
// view commands and reports, so they never change.
namespace battle::enums {

// No member is 0, so a zero-initialised value is not a valid state; ATTACK_TYPE below does have a
// NONE at 0.
enum class ANIM_STATE : int { WAITING = 1, WALKING = 2, STIFF = 3, SKILLING = 4 };

enum class ATTACK_TYPE : int { NONE = 0, AD = 1, AP = 2, CURE = 3 };

// Member numbers are positions in float_text_file, so CRIT = 2 finds "crit.png". A tenth member
// would need a longer array as well.
enum class FLOAT_TEXT : int {
    HEAD_SHOT = 1,
    CRIT = 2,
    DODGE = 3,
    MISS = 4,
    KILL_BONUS = 5,
    AP_IMMORTAL = 6,
    AD_IMMORTAL = 7,
    BREAK_ANIM = 8,
    IMMORTAL = 9,
};

// Picture file of each FLOAT_TEXT member (index = member).
inline constexpr std::array<std::string_view, 10> float_text_file = {
    "",          "head_shot.png",  "crit.png",        "dodge.png",
    "miss.png",  "kill_bonus.png", "ap_immortal.png", "ad_immortal.png",
    "break.png", "immortal.png"};

enum class FLOAT_TEXT_VIEW : int { NONE = 0, RED = 1, GREEN = 2, RED_L = 3 };

// Animation keys; anim_name[key] is the skeleton animation.
namespace anim_key {
// Keys and animation names differ in places: walk and run both play "run", idle plays "wait3" and
// die plays "dead".
inline constexpr int walk = 1;
inline constexpr int run = 2;
inline constexpr int idle = 3;
inline constexpr int hurt = 4;
inline constexpr int die = 5;
inline constexpr int wait = 6;
inline constexpr int stand = 7;
inline constexpr int lie = 8;
inline constexpr int win = 9;
inline constexpr int wait1 = 10;
inline constexpr int change = 11;
}  // namespace anim_key
inline constexpr std::array<std::string_view, 12> anim_name = {
    "", "run", "run", "wait3", "hurt", "dead", "wait", "stand", "lie", "win", "wait1", "change"};

// View command codes.
enum class state_modify : int {
    // Codes run from 1 to 38 without a gap. Add new ones at the end and raise state_modify_count
    // with them.
    pos = 1,
    unit_hit = 2,
    dir_x = 3,
    text_float = 4,
    anim = 5,
    hp = 6,
    unit_create = 7,
    unit_pos = 8,
    unit_arrive = 9,
    mp_effect = 10,
    die = 11,
    mp = 12,
    skill_effect = 13,
    join_pawn = 14,
    load_anim = 15,
    target_grid = 16,
    buff_create = 17,
    buff_remove = 18,
    switch_loop = 19,
    push_skill = 20,
    shield = 21,
    effect_movement = 22,
    pawn_scale = 23,
    unit_ground = 24,
    unit_ground_explode = 25,
    unit_ground_pause = 26,
    unit_ground_resume = 27,
    line_unit_create = 28,
    line_unit_delete = 29,
    screen_unit_create = 30,
    skin = 31,
    cast_light = 32,
    modify_model = 33,
    view_visible = 34,
    anim_invisible_model = 35,
    model_color = 36,
    change_model_json = 37,
    anim_speed = 38,
};
inline constexpr int state_modify_count = 38;

// Quality colours; also the hero-row columns listing that colour's six items.
namespace equip_color {
// The order matters: a higher number is a better colour, and color_level compares against these
// numbers. Each value is also the position of its column name in equip_color_column, so blue = 4
// finds "blue".
inline constexpr int white = 1;
inline constexpr int green = 2;
inline constexpr int green1 = 3;
inline constexpr int blue = 4;
inline constexpr int blue1 = 5;
inline constexpr int blue2 = 6;
inline constexpr int purple = 7;
inline constexpr int purple1 = 8;
inline constexpr int purple2 = 9;
inline constexpr int purple3 = 10;
inline constexpr int purple4 = 11;
}  // namespace equip_color
inline constexpr std::array<std::string_view, 12> equip_color_column = {
    "",      "white",  "green",   "green1",  "blue",    "blue1",
    "blue2", "purple", "purple1", "purple2", "purple3", "purple4"};

// Level offsets of skill slots 2, 3 and 4.
namespace skill_attach {
// By color_level below, slots 1 to 4 open at white, green, blue and purple. The offset for blue is
// 20 and for purple 40, while white and green add nothing.
inline constexpr int white = 0;
inline constexpr int green = 0;
inline constexpr int blue = 20;
inline constexpr int purple = 40;
}  // namespace skill_attach

// Lowest colour at which skill slots 1 to 4 open (index = slot).
inline constexpr std::array<int, 5> color_level = {0, 1, 2, 4, 7};

namespace target_filter {
inline constexpr int NONE = 0;
inline constexpr int TEAMATE = 1;
inline constexpr int ENEMY = 2;
inline constexpr int MAN = 3;
inline constexpr int WOMEN = 4;
inline constexpr int MONSTER = 5;
}  // namespace target_filter

// Attribute ids, 1 to TOTAL_ATTR_NUM.
namespace attr {
// These ids are positions in attr_array and attr_params, so renumbering one moves both its stored
// value and its weight.
inline constexpr int STRENGTH = 1;
inline constexpr int INTELLECT = 2;
inline constexpr int AGILE = 3;
inline constexpr int HP = 4;
inline constexpr int AD = 5;
inline constexpr int AP = 6;
inline constexpr int HUJIA = 7;
inline constexpr int MOKANG = 8;
inline constexpr int AD_BAOJI = 9;
inline constexpr int AP_BAOJI = 10;
inline constexpr int REHP = 11;
inline constexpr int REMP = 12;
inline constexpr int SHANBI = 13;
inline constexpr int D_HUJIA = 14;
inline constexpr int D_MOKANG = 15;
inline constexpr int XIXUE = 16;
inline constexpr int MINGZHONG = 17;
inline constexpr int D_MP = 18;
inline constexpr int ADD_CURE = 19;
inline constexpr int ADD_SKILL = 20;
inline constexpr int D_CHENGMO = 21;
inline constexpr int D_KONGZHI = 22;
// A count, not an attribute: it marks the end of the first 22 ids and shares its value with
// D_KONGZHI. Beyond it, only ids 37 and 38 have a weight other than zero in attr_params.
inline constexpr int SHOW_NUM = 22;
inline constexpr int AD_BAOJIHARM = 23;
inline constexpr int AP_BAOJIHARM = 24;
inline constexpr int SPEED = 25;
inline constexpr int GETMP = 26;
inline constexpr int ACK_SPEED = 27;
inline constexpr int CURE = 28;
inline constexpr int AD_JIANSHANG = 29;
inline constexpr int AP_JIANSHANG = 30;
inline constexpr int AD_HIT_RATE = 31;
inline constexpr int KILLING_MP = 32;
inline constexpr int COUNT_REMP = 33;
inline constexpr int EXTRA_XIXUE = 34;
inline constexpr int AD_BAOJI_JIANSHANG = 35;
inline constexpr int AP_BAOJI_JIANSHANG = 36;
inline constexpr int DIKANG_YINGZHI = 37;
inline constexpr int HALF_MP = 38;
inline constexpr int D_CURE = 39;
inline constexpr int BUFF_HARM_RATE = 40;
inline constexpr int SKILL_DODGE = 41;
inline constexpr int HEAL_CRIT = 42;
inline constexpr int HEAL_CRIT_PERCENT = 43;
inline constexpr int SKILL_MP_PERCENT = 44;
inline constexpr int DAMAGE_PERCENT = 45;
// Sizes attr_array at one more than this, for the unused slot 0. The 46 in attr_params is written
// by hand and must be raised too; an entry left out there silently becomes weight 0.
inline constexpr int TOTAL_ATTR_NUM = 45;
}  // namespace attr

// Power-score weight of each attribute (index = attribute id).
inline constexpr std::array<double, 46> attr_params = {
    0,   0.915, 0.915, 0.915, 0.04, 0.6, 0.3, 2, 2, 1.25, 1.25, 0.06, 0.15, 1, 4, 4,
    0.6, 1,     1.2,   3,     20,   0.8, 0.8, 0, 0, 0,    0,    0,    0,    0, 0, 0,
    0,   0,     0,     0,     0,    2.4, 2,   0, 0, 0,    0,    0,    0,    0};

enum class pawn_type : int { partner = 1, monster = 2, summon = 3, boss = 4 };

// Indices of a pawn's buff-state counters (1 to 10; 10 is unnamed).
namespace buff_state {
// ctrl_state marks 1, 2, 3, 8 and 9 as control: the disabling states and charm. The immortal
// states and can_be_select are not.
inline constexpr int disable_movement = 1;
inline constexpr int disable_ad = 2;
inline constexpr int disable_ap = 3;
inline constexpr int ad_immortal = 4;
inline constexpr int ap_immortal = 5;
inline constexpr int can_be_select = 6;
inline constexpr int ctrl_immortal = 7;
inline constexpr int charm = 8;
inline constexpr int disable_skill = 9;
// Sizes buff_state_array at 11. ctrl_state ends at index 9, so state 10 must not be looked up in
// it.
inline constexpr int count = 10;
}  // namespace buff_state

// 1 where buff state n counts as control (index = state).
inline constexpr std::array<int, 10> ctrl_state = {0, 1, 1, 1, 0, 0, 0, 0, 1, 1};

namespace buff_component {
inline constexpr int attr = 1;
inline constexpr int state = 2;
inline constexpr int hp_mp = 3;
inline constexpr int shield = 4;
}  // namespace buff_component

enum class loop_func : int { run = 1, mp_loop = 2 };

// Skill-state behaviours and conditions that have names.
namespace behavior {
// Zero is a real behaviour here, so it cannot stand for "none". Numbers 3 and 4 have no name.
inline constexpr int apply_buff_skill = 0;
inline constexpr int apply_hp_incr__enermy_die = 1;
inline constexpr int apply_hp_incr__self_die = 2;
inline constexpr int apply_skill_dodge = 5;
}  // namespace behavior
namespace condition {
inline constexpr int lib__modifyPawnDeath = 1;
inline constexpr int pawn__die = 2;
inline constexpr int model_admin__loop = 3;
inline constexpr int pawn__hit_callback = 4;
inline constexpr int distance_in = 5;
// Behaviour 5 and condition 6 both concern skill dodge. Both are plain ints, so the compiler will
// not notice if they are swapped.
inline constexpr int skill_dodge = 6;
inline constexpr int damage__harm = 7;
inline constexpr int damage__harm_duration = 8;
}  // namespace condition

// Entries of a pawn's shield record (1 to 4).
namespace shield {
inline constexpr int only_ad = 1;
inline constexpr int only_ap = 2;
inline constexpr int both_ad_ap = 3;
// The fourth entry of the record, not the number of shield kinds, which is three.
inline constexpr int total = 4;
}  // namespace shield

enum class creating_unit : int { none = 0, skill = 1, mp_skill = 2 };

// Channels run from 0 to 255. Entry 0 of blend_color has alpha 0, which makes it fully
// transparent.
struct rgba {
    int r, g, b, a;
};
// Tint colours by number (index = colour type).
inline constexpr std::array<rgba, 3> blend_color = {rgba{0, 0, 0, 0}, rgba{255, 80, 80, 255},
                                                    rgba{126, 192, 238, 255}};

// An enum class does not convert to int by itself, so this is needed for indexing and storing:
// num(FLOAT_TEXT::MISS) is 4.
template <class E>
constexpr int num(E e) {
    return static_cast<int>(e);
}

}  // namespace battle::enums
