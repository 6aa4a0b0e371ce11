/*
 * Checks that the campaign, battle and side-mode tables agree with each other, and writes each
 * broken rule to a CheckReport with its table, row and column where there is one. The constant
 * tables at the top hold the expected shape: columns, id runs, text key prefixes, battle modes and
 * stage counts per chapter. The public checks read these and the loaded tables, keep no state
 * between calls and can run in any order. Most cross-table rules work the same way: rowsById turns
 * an id column into a lookup, a list cell is split at its bars, and each id is looked up and its
 * link back compared. A table that is not there makes the checks that depend on it skip, while the
 * others still run.
 */
#include "campaign_rules.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/cell_functions.h"

namespace ozu::campaign_data {

namespace {

using test::CellForm;

// Columns that requireKeys is given for each table. The names are spelled as the data spells them,
// such as postionX or trail_id, and later checks read cells by the same spelling, so a renamed
// column must change here and at each use.
const std::map<std::string, std::vector<std::string>> KEYS = {
    {"battle",
     {"fight_id", "campaign_type", "map", "bgm", "monster_1", "monster_2", "monster_3", "coordinate1",
      "coordinate2", "coordinate3", "story1_id", "story2_id", "is_npc", "ex_params"}},
    {"prologue_battle", {"id", "monster_id", "time", "postionX", "postionY"}},
    {"campaign",
     {"campaign_id",
      "box_id",
      "campaign_type",
      "challenge_type",
      "campaign_name",
      "campaign_des",
      "chapter",
      "trial_lv",
      "open_lv",
      "energy_cost",
      "defeat_cost",
      "partner_exp",
      "monster_display",
      "monster_display_2",
      "monster_star",
      "monster_quality",
      "monster_level",
      "fight_id",
      "fight_id_2",
      "first_display",
      "first_number",
      "item_display",
      "init_dropbox",
      "dropbox",
      "mana_gain",
      "daily_limit",
      "sweep_reward",
      "sweep_reward_num",
      "last_campaign_id",
      "relate_campaign_id",
      "next_campaign_id",
      "team_relate_id",
      "x",
      "y",
      "icon",
      "campaign_path",
      "combat",
      "line_align",
      "pic_x",
      "pic_y"}},
    {"chapter",
     {"id", "name", "normal", "super", "team", "next_id", "title_X", "title_Y", "center_X", "center_Y",
      "width", "height", "images_width", "images_height", "campaign_X", "campaign_Y", "segmentation",
      "box_coordinate"}},
    {"challenge_config",
     {"challenge_id",
      "challenge_type_name",
      "next_challenge_id",
      "challenge_type_des",
      "hero_recommend",
      "skill_title1",
      "skill_translation1",
      "skill_title2",
      "skill_translation2",
      "daily_limit",
      "item_display",
      "icon",
      "challenges",
      "energy_cost",
      "last_campaign_80",
      "last_campaign_85",
      "last_campaign_90",
      "last_campaign_100",
      "monster_modle",
      "modle_scale",
      "battle_modle_scale",
      "modle_postion",
      "type"}},
    {"campaign_dropbox", {"id", "dropbox_id", "item_id", "increase_rate"}},
    {"campaign_star_bonus",
     {"bonus_id", "next_bonus_id", "bonus_type", "star_num", "award_crystal", "award_mana", "award_id",
      "award_num"}},
    {"march_advance", {"college_level", "rate_fight", "clean_numb"}},
    {"march_recommend_hero",
     {"id", "recommend_hero1", "recommend_hero2", "recommend_hero3", "recommend_hero4", "recommend_hero5",
      "recommend_hero6"}},
    {"team_campaign",
     {"campaign_id",
      "campaign_type",
      "campaign_name",
      "campaign_des",
      "chapter",
      "open_lv",
      "energy_cost",
      "defeat_cost",
      "through_cost",
      "monster_display_1",
      "monster_star_1",
      "monster_quality_1",
      "monster_level_1",
      "monster_display_2",
      "monster_star_2",
      "monster_quality_2",
      "monster_level_2",
      "monster_display_3",
      "monster_star_3",
      "monster_quality_3",
      "monster_level_3",
      "fight_id",
      "item_display",
      "dropbox",
      "team_dropbox",
      "additional_dropbox",
      "boss_fight",
      "last_campaign_id",
      "next_campaign_id",
      "relate_campaign_id",
      "x",
      "y",
      "icon"}},
    {"team_dungeon_select",
     {"id", "head_portrait", "chapter_name", "item_display", "dungeon_open", "addition_reward", "coin_reward",
      "plot_num", "copy_num", "basis_reward", "shop_config_id"}},
    {"team_dropbox", {"id", "team_dropbox_id", "name", "npc_id", "item_id", "increase_rate"}},
    {"team_preset", {"id", "name"}},
    {"world_boss",
     {"order_num", "week", "day_num", "campaign_id", "monster_id", "show_time_start", "show_time_end",
      "open_time_start", "open_time_end", "show_skill", "pic_address"}},
    {"world_boss_award",
     {"id", "range", "daily_diamond", "daily_mana", "daily_coin", "daily_item", "daily_item_num"}},
    {"world_boss_level", {"num", "world_level", "world_boss_id", "world_boss_level", "world_boss_hp"}},
    {"world_level", {"id", "world_level", "hp_down_s"}},
    {"trial_config",
     {"trial_type_id", "trail_type_name", "trial_type_des", "daily_limit", "item_display", "open_date",
      "icon", "text_icon", "card_icon", "name_bg", "trials", "energy_cost", "pos_x", "pos_y",
      "last_campaign_80", "last_campaign_85", "last_campaign_90", "last_campaign_100"}},
    {"trial", {"trail_id",        "trail_type",       "trail_name",
               "trial_des",       "trial_lv",         "open_lv",
               "energy_cost",     "defeat_cost",      "player_exp",
               "fight_id",        "monster_display",  "monster_star",
               "monster_quality", "monster_level",    "item_display",
               "init_dropbox",    "dropbox",          "mana_gain",
               "sweep_reward",    "sweep_reward_num", "icon"}},
    {"trial_drop_array", {"id", "number"}},
};

// One table whose ids form a run. `first` need not be 1: march_advance runs from 65 to 100. An
// empty `last` leaves the end open, so team_dropbox may grow without a change here, while a new
// chapter row needs its bound raised.
struct Numbered {
    const char* table;
    const char* column;
    int64_t first;
    std::optional<int64_t> last;
};
// Band tables whose rows are numbered from 1 and whose `range` rises.
const char* const BAND_TABLES[] = {"world_boss_award", "nianshou_rank_award", "arena_reward", "top_reward"};
const Numbered NUMBERED[] = {
    {"prologue_battle", "id", 1, 92},        {"chapter", "id", 1, 12},
    {"world_boss", "order_num", 1, 14},      {"march_advance", "college_level", 65, 100},
    {"trial_drop_array", "id", 1, 200},      {"team_preset", "id", 1, 4},
    {"world_boss_level", "num", 1, 22},      {"world_level", "id", 1, 11},
    {"team_dropbox", "id", 1, std::nullopt},
};
// These tables are held to unique ids but to no run of numbers. Uniqueness matters to the later
// checks, because rowsById keeps just the first row of a repeated id and the others would go
// unexamined through it.
const std::pair<const char*, const char*> KEYED[] = {
    {"battle", "fight_id"},
    {"campaign", "campaign_id"},
    {"team_campaign", "campaign_id"},
    {"challenge_config", "challenge_id"},
    {"trial_config", "trial_type_id"},
    {"trial", "trail_id"},
    {"team_dungeon_select", "id"},
    {"campaign_dropbox", "id"},
    {"campaign_star_bonus", "bonus_id"},
};

// One text column whose keys are built from a prefix and the row's id column. The prefix differs
// by column as well as by table, so a name and a description of the same row do not share a key.
struct Generated {
    const char* table;
    const char* column;
    const char* prefix;
    const char* idColumn;
};
// chapter and team_dungeon_select share the prefix 120a, so rows with equal ids in the two tables
// use the same chapter name. team_preset is absent because its keys add an offset to the id;
// checkKeysAndTexts builds them by hand.
const Generated GENERATED[] = {
    {"campaign", "campaign_name", "114a", "campaign_id"},
    {"campaign", "campaign_des", "114b", "campaign_id"},
    {"chapter", "name", "120a", "id"},
    {"trial_config", "trail_type_name", "126a", "trial_type_id"},
    {"trial_config", "trial_type_des", "126b", "trial_type_id"},
    {"challenge_config", "challenge_type_name", "139a", "challenge_id"},
    {"challenge_config", "challenge_type_des", "139b", "challenge_id"},
    {"challenge_config", "skill_title1", "139c", "challenge_id"},
    {"challenge_config", "skill_translation1", "139d", "challenge_id"},
    {"challenge_config", "skill_title2", "139e", "challenge_id"},
    {"challenge_config", "skill_translation2", "139f", "challenge_id"},
    {"team_campaign", "campaign_name", "135a", "campaign_id"},
    {"team_campaign", "campaign_des", "135b", "campaign_id"},
    {"team_dungeon_select", "chapter_name", "120a", "id"},
};

// The battle modes of the battle entry, and the five special battles with the modes they carry
// (nothing: the callers pass their own).
const std::set<int> MODES = {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// The ids are also counted as used in checkBattles, since no stage row has to name these battles.
// For 30003 just the row's existence is checked.
const std::map<int64_t, std::optional<int>> SPECIAL = {
    {30001, 3}, {30002, 4}, {30003, std::nullopt}, {30004, -1}, {30005, 5}};
// Modes whose map cell holds one picture per wave, and modes that fight one wave.
const std::set<int> WAVE_MAPS = {1, 2, 7, 8};
// Mode 8 stands in both sets: its battle has a single wave, yet its map cell may hold one to three
// pictures.
const std::set<int> ONE_WAVE = {6, 8, 9};
// Grid cells an enemy may be listed on.
constexpr int MIN_COLUMN = -8, MAX_COLUMN = 56, MIN_ROW = 1, MAX_ROW = 10;
// The healing battle: the HP its friendly boss starts with, and the frames a battle lasts.
constexpr double CURE_BOSS_START_HP = 10000000;
// The limit is exclusive: a summon due at frame 2700 itself is already too late.
constexpr double BATTLE_FRAMES = 2700;

// The battle modes a stage kind fights in.
std::set<int> modesOfKind(int kind) {
    // The kind is a stage's campaign_type and the result holds values of a battle's campaign_type;
    // the two columns share a name but not a numbering. Kind 9 fights in mode 6, for example, and
    // kind 10 in mode 9. An unlisted kind gives an empty set, so checkStages rejects any battle
    // such a stage names. A new stage kind must be added here first.
    if (kind >= 1 && kind <= 3) return {1, 2};
    if (kind >= 11 && kind <= 15) return {2};
    if (kind == 16) return {8};
    if (kind == 9) return {6};
    if (kind == 10) return {9};
    if (kind == 17) return {10};
    return {};
}

// The chapter map as the design fixes it: normal, super and guild stage counts.
struct ChapterShape {
    // `normal` counts the boss stages too, since they sit in the normal list. The three counts
    // also fix the ids, because stages are numbered through the chapter in this order: normal,
    // then super, then guild.
    int normal, super, guild;
};
// Chapter c is at index c - 1, so callers must check that c lies in 1 to 12 before they index. The
// super count must also equal the number of boss stages in the normal list, and a non-zero guild
// count must keep pace with it, because checkStages pairs them by position.
const ChapterShape CHAPTERS[12] = {{18, 6, 0}, {21, 7, 0}, {16, 6, 0}, {19, 7, 0}, {20, 7, 0}, {20, 8, 0},
                                   {20, 7, 7}, {20, 7, 7}, {20, 7, 7}, {20, 7, 7}, {20, 7, 7}, {20, 8, 8}};

// Builds the exact cell text for `count` stages in a row. joinIds(1, 19, 6) gives
// "100019|100020|100021|100022|100023|100024", the super stages of chapter 1 after its 18 normal
// ones.
std::string joinIds(int64_t chapter, int from, int count) {
    std::string out;
    for (int n = from; n < from + count; ++n)
        out += (out.empty() ? "" : "|") + std::to_string(chapter * 100000 + n);
    // The tables write an empty list as "0", so a chapter without guild stages must hold "0" in
    // its team cell and not a blank.
    return out.empty() ? "0" : out;
}

// A blank or unreadable cell becomes 0, the value the tables use for "none", and a fraction is cut
// off. Where blank and 0 must be told apart, as for the battle mode in checkBattles, parseNumber
// is called directly instead.
int64_t num(const LoadedTable& t, size_t r, std::string_view column) {
    return static_cast<int64_t>(parseNumber(t.text(r, column)).value_or(0));
}

// Maps an id to its row index. emplace does not overwrite, so the first row of a repeated id wins,
// and rows with unreadable ids share the key 0. The indices hold just for the table they were
// built from.
std::map<int64_t, size_t> rowsById(const LoadedTable& t, std::string_view column) {
    std::map<int64_t, size_t> out;
    for (size_t r = 0; r < t.rowCount(); ++r) out.emplace(num(t, r, column), r);
    return out;
}

// Decides by exclusion: any class name other than these three counts as a boss, an empty one
// included. A new ordinary class must be added here, or its monsters would pass as bosses in
// checkStages.
bool isBossMonster(const LoadedTable& monster, size_t r) {
    const std::string& cls = monster.text(r, "class_name");
    return cls != "monster" && cls != "summon" && cls != "pawn";
}

}  // namespace

// Runs the checks that look at one table at a time: columns first, then id runs, bands, unique ids
// and text keys. The text part comes last because it returns early when there is no translation
// table, and the other checks must not be lost with it.
void checkKeysAndTexts(const LoadedTables& tables, CheckReport& report) {
    for (const auto& [name, keys] : KEYS) {
        if (const LoadedTable* t = tables.table(name)) test::requireKeys(*t, keys, report);
    }
    for (const Numbered& n : NUMBERED) {
        if (const LoadedTable* t = tables.table(n.table))
            test::requireNumbered(*t, n.column, n.first, report, n.last);
    }
    for (const char* band : BAND_TABLES) {
        if (const LoadedTable* t = tables.table(band)) {
            // Both conditions are needed for bands: the ids tie a row to its place, and the rising
            // range makes that place the order of the bands. Swapped rows would break at least one
            // of them.
            test::requireNumbered(*t, "id", 1, report);
            test::requireRising(*t, "range", report);
        }
    }
    for (const auto& [name, column] : KEYED) {
        if (const LoadedTable* t = tables.table(name)) test::requireUniqueKeys(*t, column, report);
    }
    const LoadedTable* tr = tables.table("translation_zh_tw");
    if (!tr) return;
    // Collected once and shared by all the generated columns below, so the translation table is
    // not walked again for each of them.
    const std::set<std::string> keys = tr->values("name");
    for (const Generated& g : GENERATED) {
        if (const LoadedTable* t = tables.table(g.table))
            test::requireGeneratedKeys(keys, *t, g.column, g.prefix, g.idColumn, report);
    }
    // The presets' keys carry 1000 plus the row id.
    if (const LoadedTable* t = tables.table("team_preset")) {
        // Maps a row's id to its complete key, because prefix plus plain id would be wrong here.
        // The preset with id 3 must use "137a1003", not "137a3".
        std::map<std::string, std::string> keysOfRows;
        for (size_t r = 0; r < t->rowCount(); ++r)
            keysOfRows[t->id(r)] = "137a" + std::to_string(1000 + num(*t, r, "id"));
        test::requireGeneratedKeys(keys, *t, "name", "137a", "id", report, keysOfRows);
    }
}

namespace {

// A healing battle's row: the first monster is the boss the heroes keep alive, the second list the
// raiders, and ex_params the summon interval, the number of summons and a two-number cell.
void checkHealingBattle(const LoadedTable& battle, const LoadedTable& monster, size_t r,
                        CheckReport& report) {
    // Neither an empty list nor a second monster is allowed, as the battle follows exactly one
    // boss.
    const std::vector<std::string> boss = split(battle.text(r, "monster_1"), "|");
    if (boss.size() != 1) report.fail(battle, r, "monster_1", "the healing battle names one friendly boss");
    if (split(battle.text(r, "monster_2"), "|").empty())
        report.fail(battle, r, "monster_2", "the healing battle has no raiders");
    // The boss's start is capped by its HP limit: at or below the start no healing can count.
    if (!boss.empty()) {
        const std::map<int64_t, size_t> monsters = rowsById(monster, "id");
        // A boss id that is not in the monster table is passed over here; checkBattles has already
        // reported it while walking the waves. With HP 10000000 the boss fails, with 10000001 it
        // passes.
        auto it = monsters.find(parseNumber(boss.front()).value_or(0));
        if (it != monsters.end() && num(monster, it->second, "hp") <= CURE_BOSS_START_HP)
            report.fail(battle, r, "monster_1",
                        "the friendly boss's HP does not exceed the 10000000 it starts with");
    }
    const std::vector<double> ex = splitToNumber(battle.text(r, "ex_params"), "|");
    // The size is tested first so that the indexing after it stays in bounds. The four numbers are
    // all parted by bars, the cell's two included, unlike the coordinate lists, where a comma
    // joins column and row.
    if (ex.size() != 4 || ex[0] < 1 || ex[1] < 1) {
        report.fail(battle, r, "ex_params", "needs a summon interval, a count of summons and a cell");
    } else if (ex[0] * ex[1] >= BATTLE_FRAMES) {
        report.fail(battle, r, "ex_params", "the last summon comes after the battle's end");
    }
}

}  // namespace

// Needs both the battle and the monster table and does nothing without them. It checks the special
// battles first, then every battle row on its own, and last that each battle is used somewhere;
// that last part also reads campaign and team_campaign.
void checkBattles(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* battle = tables.table("battle");
    const LoadedTable* monster = tables.table("monster");
    if (!battle || !monster) return;
    // Monster ids are compared as text in the wave loop, so an id must be written just as in the
    // monster table. Fight ids go through numbers instead, because SPECIAL holds numbers.
    const std::set<std::string> monsters = monster->values("id");
    const std::map<int64_t, size_t> rows = rowsById(*battle, "fight_id");
    for (const auto& [id, mode] : SPECIAL) {
        auto it = rows.find(id);
        if (it == rows.end()) {
            // There is no row to point at, so the report names just the table and the id.
            report.fail("battle: no row for the special battle " + std::to_string(id));
        } else if (mode && num(*battle, it->second, "campaign_type") != *mode) {
            report.fail(*battle, it->second, "campaign_type",
                        "the special battle needs mode " + std::to_string(*mode));
        }
    }
    for (size_t r = 0; r < battle->rowCount(); ++r) {
        // Parsed directly and not through num: num would read a blank cell as 0, which is a valid
        // mode, and the gap would go unnoticed.
        const std::optional<double> mode = parseNumber(battle->text(r, "campaign_type"));
        if (!mode || !MODES.count(int(*mode))) {
            report.fail(*battle, r, "campaign_type",
                        "\"" + battle->text(r, "campaign_type") + "\" is no battle mode");
            // The remaining rules for the row depend on its mode, so without a known one they
            // would add misleading failures.
            continue;
        }
        // Decides whether the coordinate cells are checked. They are for rows with is_npc "0", and
        // for mode -1 whatever is_npc says; for other rows the coordinates are left alone.
        const bool listed = battle->text(r, "is_npc") == "0" || *mode == -1;
        // Once set it stays set for the row, so with wave 2 empty a filled wave 3 is reported. The
        // wave numbers must be filled from 1 without a gap.
        bool emptyBefore = false;
        int filled = 0;
        for (int w = 1; w <= 3; ++w) {
            const std::string monsterColumn = "monster_" + std::to_string(w);
            const std::string cellColumn = "coordinate" + std::to_string(w);
            const std::vector<std::string> wave = split(battle->text(r, monsterColumn), "|");
            if (wave.empty()) {
                emptyBefore = true;
                continue;
            }
            // Counts waves with monsters, also those after a gap; the one-wave rule further down
            // reads it.
            ++filled;
            if (emptyBefore)
                report.fail(*battle, r, monsterColumn, "a wave after an empty one is never fought");
            for (const std::string& m : wave) {
                if (!monsters.count(m)) report.fail(*battle, r, monsterColumn, m + " is not a monster");
            }
            if (!listed) continue;
            const std::vector<std::string> cells = split(battle->text(r, cellColumn), "|");
            // Spare cells are allowed and too few are not, since each monster needs a place. The
            // loop below still holds the spare ones to the grid.
            if (cells.size() < wave.size()) {
                report.fail(
                    *battle, r, cellColumn,
                    std::to_string(cells.size()) + " cells for " + std::to_string(wave.size()) + " monsters");
            }
            for (const std::string& cell : cells) {
                // "12,5" splits into column 12 and row 5 and passes, "57,5" is one column too far,
                // and "12" fails the size test before the second number is read. All four limits
                // are inclusive.
                const std::vector<double> xy = splitToNumber(cell, ",");
                if (xy.size() != 2 || xy[0] < MIN_COLUMN || xy[0] > MAX_COLUMN || xy[1] < MIN_ROW ||
                    xy[1] > MAX_ROW) {
                    report.fail(*battle, r, cellColumn, "cell \"" + cell + "\" is not on the grid");
                }
            }
        }
        // Three is the number of wave columns; the count is not compared with the waves this row
        // really fills. Mode -1 is exempt.
        for (const char* stories : {"story1_id", "story2_id"}) {
            if (*mode != -1 && split(battle->text(r, stories), "|").size() > 3) {
                report.fail(*battle, r, stories, "more story ids than waves");
            }
        }
        // Wave-map modes may have one to three pictures, all others exactly one. Two pictures pass
        // in mode 1 and fail in mode 3, and an empty cell fails in both.
        const size_t maps = split(battle->text(r, "map"), "|").size();
        if (WAVE_MAPS.count(int(*mode)) ? (maps < 1 || maps > 3) : maps != 1) {
            report.fail(
                *battle, r, "map",
                "mode " + battle->text(r, "campaign_type") + " with " + std::to_string(maps) + " pictures");
        }
        // Zero filled waves fail here as well as two or three. For the other modes the number of
        // waves is free.
        if (ONE_WAVE.count(int(*mode)) && filled != 1) {
            report.fail(*battle, r, "monster_2",
                        "mode " + battle->text(r, "campaign_type") + " fights one wave");
        }
        if (*mode == 10) checkHealingBattle(*battle, *monster, r, report);
    }
    // Every battle is fought somewhere: by a stage, a guild stage or as a special battle.
    std::set<int64_t> named;
    // Starting with the special battles keeps the last loop from reporting them when no stage
    // names them.
    for (const auto& [id, _] : SPECIAL) named.insert(id);
    if (const LoadedTable* campaign = tables.table("campaign")) {
        for (size_t r = 0; r < campaign->rowCount(); ++r) {
            // Either fight column is enough to count a battle as used. A blank adds 0, which
            // matters just to a battle with fight_id 0.
            named.insert(num(*campaign, r, "fight_id"));
            named.insert(num(*campaign, r, "fight_id_2"));
        }
    }
    if (const LoadedTable* team = tables.table("team_campaign")) {
        // A guild stage counts by its own campaign_id, so the battle it uses carries the same
        // number as the stage.
        for (size_t r = 0; r < team->rowCount(); ++r) named.insert(num(*team, r, "campaign_id"));
    }
    for (size_t r = 0; r < battle->rowCount(); ++r) {
        if (!named.count(num(*battle, r, "fight_id"))) {
            report.fail(*battle, r, "fight_id", "no stage fights this battle");
        }
    }
}

// Checks each entry for a known monster and for time and position limits, then the table as a
// whole for the presence of all six monsters.
void checkPrologue(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* prologue = tables.table("prologue_battle");
    if (!prologue) return;
    const std::set<std::string> kinds = {"20001508", "20001509", "20001510",
                                         "20001511", "20001512", "20001525"};
    std::set<std::string> seen;
    for (size_t r = 0; r < prologue->rowCount(); ++r) {
        const std::string& m = prologue->text(r, "monster_id");
        if (!kinds.count(m))
            report.fail(*prologue, r, "monster_id", m + " is none of the prologue's six monsters");
        seen.insert(m);
        // Both limits are inclusive. num turns a blank cell into 0, which lies below each of the
        // lower limits used here, so blanks are reported as out of range.
        const auto check = [&](const char* column, int lo, int hi) {
            const int64_t v = num(*prologue, r, column);
            if (v < lo || v > hi) {
                report.fail(
                    *prologue, r, column,
                    std::to_string(v) + " lies outside " + std::to_string(lo) + " to " + std::to_string(hi));
            }
        };
        check("time", 85, 2115);
        check("postionX", 20, 30);
        check("postionY", 2, 6);
    }
    // Comparing sizes is enough: an id outside the six has already failed in the loop, and if
    // there was none, `seen` is a subset of `kinds` and equal sizes mean equal sets.
    if (seen.size() != kinds.size()) report.fail("prologue_battle: not every one of its six monsters enters");
}

// Checks campaign rows one by one, then the item table's links back to them, then the chapter
// lists. Just the campaign table is essential; battle, monster, item and guild tables each switch
// off their own checks when absent, and the chapter part ends the function early without its
// table.
void checkStages(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* campaign = tables.table("campaign");
    if (!campaign) return;
    const LoadedTable* battle = tables.table("battle");
    const LoadedTable* monster = tables.table("monster");
    const LoadedTable* item = tables.table("item");
    const std::map<int64_t, size_t> stages = rowsById(*campaign, "campaign_id");
    // An absent table gives an empty map, so each later lookup also tests the table pointer.
    // Without that test every stage would be reported for naming something unknown.
    const std::map<int64_t, size_t> battles =
        battle ? rowsById(*battle, "fight_id") : std::map<int64_t, size_t>{};
    const std::map<int64_t, size_t> monsters =
        monster ? rowsById(*monster, "id") : std::map<int64_t, size_t>{};
    const std::map<int64_t, size_t> items = item ? rowsById(*item, "id") : std::map<int64_t, size_t>{};
    for (const char* list : {"monster_star", "monster_quality", "monster_level"}) {
        // The four lists pair by position: the second star, quality and level belong to the second
        // shown monster.
        test::requireParallel(*campaign, "monster_display", list, report);
    }

    for (size_t r = 0; r < campaign->rowCount(); ++r) {
        const int kind = int(num(*campaign, r, "campaign_type"));
        const int64_t id = num(*campaign, r, "campaign_id");
        // Both fights are required: a blank or 0 in fight_id_2 is looked up like any other id. The
        // battle found must also suit the stage's kind, so a stage of kind 2 naming a mode 8
        // battle fails, as modesOfKind(2) is {1, 2}.
        for (const char* column : {"fight_id", "fight_id_2"}) {
            auto it = battles.find(num(*campaign, r, column));
            if (battle && it == battles.end()) {
                report.fail(*campaign, r, column, campaign->text(r, column) + " is not a battle");
            } else if (battle && !modesOfKind(kind).count(int(num(*battle, it->second, "campaign_type")))) {
                report.fail(*campaign, r, column,
                            "battle " + campaign->text(r, column) + " has mode " +
                                battle->text(it->second, "campaign_type") + ", which a stage of kind " +
                                std::to_string(kind) + " does not fight");
            }
        }
        const bool mapStage = kind >= 1 && kind <= 3;
        // Integer division drops the stage number: 300012 belongs to chapter 3. Stages of other
        // kinds must hold 0 whatever their id.
        if (num(*campaign, r, "chapter") != (mapStage ? id / 100000 : 0)) {
            report.fail(*campaign, r, "chapter", "the chapter must be the stage id / 100000 (0 off the map)");
        }
        // Shown monsters are monsters, the last a boss on boss and super stages.
        const std::vector<std::string> shown = split(campaign->text(r, "monster_display"), "|");
        for (const std::string& m : shown) {
            auto it = monsters.find(int64_t(parseNumber(m).value_or(0)));
            if (monster && it == monsters.end())
                report.fail(*campaign, r, "monster_display", m + " is not a monster");
        }
        // Kinds 2 and 3 are the boss and super stages. The test for an empty list must come before
        // back(), which needs at least one element.
        if (monster && (kind == 2 || kind == 3) && !shown.empty()) {
            auto it = monsters.find(int64_t(parseNumber(shown.back()).value_or(0)));
            // An unknown monster was reported in the loop above, so it is not judged a second time
            // here.
            if (it != monsters.end() && !isBossMonster(*monster, it->second)) {
                report.fail(*campaign, r, "monster_display",
                            "the last shown monster of a boss stage must be a boss");
            }
        }
        // Shown items are items whose drop stages list this stage.
        if (item) {
            for (const std::string& i : split(campaign->text(r, "item_display"), "|")) {
                auto it = items.find(int64_t(parseNumber(i).value_or(0)));
                if (it == items.end()) {
                    report.fail(*campaign, r, "item_display", i + " is not an item");
                    continue;
                }
                // In the item table `map` is a list of stage ids, not a picture as in the battle
                // table. The stage is searched as text, so both tables must write the id alike.
                const std::vector<std::string> map = split(item->text(it->second, "map"), "|");
                if (std::find(map.begin(), map.end(), campaign->text(r, "campaign_id")) == map.end()) {
                    report.fail(*campaign, r, "item_display",
                                "item " + i + " does not list this stage among its drop stages");
                }
            }
        }
    }
    // The other direction: an item's drop stage shows the item.
    if (item) {
        // Together with the loop above this makes the two lists mirror each other: a stage shows
        // an item exactly when the item lists the stage. Checking one direction would miss a drop
        // stage that forgot the item.
        for (size_t r = 0; r < item->rowCount(); ++r) {
            for (const std::string& s : split(item->text(r, "map"), "|")) {
                if (s == "0" || s.empty()) continue;
                auto it = stages.find(int64_t(parseNumber(s).value_or(0)));
                // A stage id that does not exist yields an empty list, so it falls into the same
                // report as a stage that does not show the item.
                const std::vector<std::string> shown =
                    it == stages.end() ? std::vector<std::string>{}
                                       : split(campaign->text(it->second, "item_display"), "|");
                if (std::find(shown.begin(), shown.end(), item->id(r)) == shown.end()) {
                    report.fail(*item, r, "map", "stage " + s + " does not show this item");
                }
            }
        }
    }
    const LoadedTable* chapter = tables.table("chapter");
    if (!chapter) return;
    const LoadedTable* team = tables.table("team_campaign");
    const std::map<int64_t, size_t> guild =
        team ? rowsById(*team, "campaign_id") : std::map<int64_t, size_t>{};
    for (size_t r = 0; r < chapter->rowCount() && r < 12; ++r) {
        const int64_t c = num(*chapter, r, "id");
        // Keeps the index into CHAPTERS in bounds; the run of chapter ids itself is checked in
        // checkKeysAndTexts.
        if (c < 1 || c > 12) continue;
        const ChapterShape& shape = CHAPTERS[c - 1];
        // Each list starts where the one before it ends. Chapter 7 with 20, 7 and 7 stages gets
        // 700001 to 700020, 700021 to 700027 and 700028 to 700034.
        const std::string normal = joinIds(c, 1, shape.normal),
                          super = joinIds(c, shape.normal + 1, shape.super),
                          teams = joinIds(c, shape.normal + shape.super + 1, shape.guild);
        // Compared as whole text, so order counts as well as content. The super and guild lists
        // are paired with the bosses by position below, which a reordered list would upset.
        if (chapter->text(r, "normal") != normal) report.fail(*chapter, r, "normal", "expected " + normal);
        if (chapter->text(r, "super") != super) report.fail(*chapter, r, "super", "expected " + super);
        if (chapter->text(r, "team") != teams) report.fail(*chapter, r, "team", "expected " + teams);
        // Bosses pair with the super stages (and the guild stages) by position, both ways.
        std::vector<int64_t> bosses;
        // Gathers the kind 2 stages in list order; a boss's place in this vector, not its id,
        // decides which super stage is its partner.
        for (const std::string& s : split(chapter->text(r, "normal"), "|")) {
            auto it = stages.find(int64_t(parseNumber(s).value_or(0)));
            if (it != stages.end() && num(*campaign, it->second, "campaign_type") == 2)
                bosses.push_back(it->first);
        }
        const std::vector<std::string> supers = split(chapter->text(r, "super"), "|");
        // A chapter without guild stages holds "0", which would split into one item and demand a
        // partner for the first boss. Hence the explicit empty list.
        const std::vector<std::string> guilds =
            shape.guild ? split(chapter->text(r, "team"), "|") : std::vector<std::string>{};
        if (bosses.size() != supers.size()) {
            report.fail(*chapter, r, "super",
                        std::to_string(bosses.size()) + " boss stages for " + std::to_string(supers.size()) +
                            " super stages");
        }
        // Stops at the shorter list, so a count mismatch, reported just above, cannot lead past
        // the end of either one.
        for (size_t k = 0; k < bosses.size() && k < supers.size(); ++k) {
            // at() finds its key here, because each id in `bosses` was taken from `stages` itself.
            const size_t boss = stages.at(bosses[k]);
            auto sup = stages.find(int64_t(parseNumber(supers[k]).value_or(0)));
            // The boss must name the super stage and, below, the super stage must name the boss.
            // If boss 2 and super 2 did not agree, one link could lead to a stage that leads back
            // elsewhere.
            if (campaign->text(boss, "relate_campaign_id") != supers[k]) {
                report.fail(
                    *campaign, boss, "relate_campaign_id",
                    "boss stage " + std::to_string(k + 1) + " must relate to super stage " + supers[k]);
            }
            if (sup == stages.end() || num(*campaign, sup->second, "relate_campaign_id") != bosses[k]) {
                if (sup != stages.end())
                    report.fail(*campaign, sup->second, "relate_campaign_id",
                                "must name boss stage " + std::to_string(bosses[k]));
            }
            // False for every k in chapters 1 to 6, whose guild list is empty, so team_relate_id
            // is checked just where the chapter has guild stages.
            if (k < guilds.size()) {
                if (campaign->text(boss, "team_relate_id") != guilds[k]) {
                    report.fail(*campaign, boss, "team_relate_id", "must name guild stage " + guilds[k]);
                }
                auto g = guild.find(int64_t(parseNumber(guilds[k]).value_or(0)));
                // The report goes to the guild row when it exists; otherwise the chapter's own
                // list is at fault and is named instead. Without the guild table this link is not
                // checked.
                if (team && (g == guild.end() || num(*team, g->second, "relate_campaign_id") != bosses[k])) {
                    if (g != guild.end())
                        report.fail(*team, g->second, "relate_campaign_id",
                                    "must name boss stage " + std::to_string(bosses[k]));
                    else
                        report.fail(*chapter, r, "team", guilds[k] + " is not a guild stage");
                }
            }
        }
        // Chapter boxes stand on the last stage of each list, and nowhere else.
        for (const std::vector<std::string>& list : {split(chapter->text(r, "normal"), "|"), supers}) {
            // Normal and super lists each end in a box. In chapter 1 that means 100018 and 100024
            // and no other stage. The guild list is left out, as its rows live in team_campaign,
            // which has no box_id column.
            for (size_t k = 0; k < list.size(); ++k) {
                auto it = stages.find(int64_t(parseNumber(list[k]).value_or(0)));
                if (it == stages.end()) continue;
                const bool box = campaign->text(it->second, "box_id") != "0";
                // Compares two truth values, so one test catches both a box in the wrong place and
                // a last stage without one; the message then picks which it was.
                if (box != (k + 1 == list.size())) {
                    report.fail(*campaign, it->second, "box_id",
                                box ? "a box stands only on a list's last stage"
                                    : "the list's last stage holds the chapter box");
                }
            }
        }
    }
}

// Checks that each side mode names stages of its own kind, that side-mode ids stay clear of the
// chapters, and that guild stages, chapters and shops fit together. The guild part comes last
// because it returns early when its tables are absent.
void checkSideModes(const LoadedTables& tables, CheckReport& report) {
    const LoadedTable* campaign = tables.table("campaign");
    if (!campaign) return;
    const std::map<int64_t, size_t> stages = rowsById(*campaign, "campaign_id");
    // Gives no value for an unknown stage, which keeps it apart from a stage whose kind reads as
    // 0.
    auto kindOf = [&](int64_t id) -> std::optional<int64_t> {
        auto it = stages.find(id);
        if (it == stages.end()) return std::nullopt;
        return num(*campaign, it->second, "campaign_type");
    };
    auto expectKind = [&](const LoadedTable& t, size_t r, std::string_view column, int64_t kind) {
        for (const std::string& s : split(t.text(r, column), "|")) {
            // An optional without a value is unequal to any number, so a stage that does not exist
            // is reported by this same comparison. A cell that lists nothing passes.
            if (kindOf(int64_t(parseNumber(s).value_or(0))) != kind) {
                report.fail(t, r, column, "stage " + s + " is not a stage of kind " + std::to_string(kind));
            }
        }
    };
    if (const LoadedTable* trials = tables.table("trial_config")) {
        // A trial type's id is itself the stage kind: the row with trial_type_id 11 may list just
        // stages of kind 11.
        for (size_t r = 0; r < trials->rowCount(); ++r)
            expectKind(*trials, r, "trials", num(*trials, r, "trial_type_id"));
    }
    if (const LoadedTable* challenges = tables.table("challenge_config")) {
        for (size_t r = 0; r < challenges->rowCount(); ++r) {
            expectKind(*challenges, r, "challenges", 16);
            for (const std::string& s : split(challenges->text(r, "challenges"), "|")) {
                auto it = stages.find(int64_t(parseNumber(s).value_or(0)));
                // The link must hold both ways: the challenge lists the stage and the stage names
                // the challenge. Unknown stages are skipped because expectKind has reported them.
                if (it != stages.end() && campaign->text(it->second, "challenge_type") != challenges->id(r)) {
                    report.fail(*campaign, it->second, "challenge_type",
                                "must name challenge " + challenges->id(r));
                }
            }
        }
    }
    if (const LoadedTable* bosses = tables.table("world_boss")) {
        for (size_t r = 0; r < bosses->rowCount(); ++r) expectKind(*bosses, r, "campaign_id", 9);
    }
    if (const LoadedTable* misc = tables.table("misc")) {
        // misc holds settings as key and value pairs, so the rows are found by key. The two bosses
        // need different kinds: through modesOfKind, kind 10 fights in mode 9 and kind 17 in mode
        // 10, the healing battle.
        for (size_t r = 0; r < misc->rowCount(); ++r) {
            if (misc->text(r, "key") == "nianshou_fuben_boss1_campaign") expectKind(*misc, r, "value", 10);
            if (misc->text(r, "key") == "nianshou_fuben_boss2_campaign") expectKind(*misc, r, "value", 17);
        }
    }
    // Side-mode stages keep out of the chapters' id ranges.
    for (size_t r = 0; r < campaign->rowCount(); ++r) {
        const int64_t id = num(*campaign, r, "campaign_id"), kind = num(*campaign, r, "campaign_type");
        // For id 700020 this gives chapter 7 and stage 20, inside its 20 normal stages, so a
        // side-mode stage may not use it. The limits on c are tested before CHAPTERS is indexed,
        // and the order of the conditions must stay so.
        const int64_t c = id / 100000, n = id % 100000;
        if ((kind < 1 || kind > 3) && c >= 1 && c <= 12 && n >= 1 && n <= CHAPTERS[c - 1].normal) {
            report.fail(*campaign, r, "campaign_id",
                        "a side-mode stage inside chapter " + std::to_string(c) + "'s normal stages");
        }
    }
    // Guild stages, guild chapters and guild shops match one to one.
    const LoadedTable* team = tables.table("team_campaign");
    const LoadedTable* select = tables.table("team_dungeon_select");
    const LoadedTable* shops = tables.table("shop_config");
    if (!team || !select) return;
    std::set<int64_t> teamChapters, selectChapters;
    for (size_t r = 0; r < team->rowCount(); ++r) teamChapters.insert(num(*team, r, "chapter"));
    std::map<int64_t, int64_t> shopOfChapter;
    // Shops are optional: without their table the chapter and stage match is still checked, and
    // the shop comparison is skipped.
    if (shops) {
        for (size_t r = 0; r < shops->rowCount(); ++r) {
            if (shops->text(r, "is_team_shop") != "1") continue;
            const int64_t c = num(*shops, r, "team_dungeon_homologous_id");
            // emplace reports whether the chapter was still free. A second shop is reported and
            // dropped, so the comparison below uses the first one.
            if (!shopOfChapter.emplace(c, num(*shops, r, "id")).second) {
                report.fail(*shops, r, "team_dungeon_homologous_id",
                            "chapter " + std::to_string(c) + " has two shops");
            }
        }
    }
    for (size_t r = 0; r < select->rowCount(); ++r) {
        const int64_t c = num(*select, r, "id");
        selectChapters.insert(c);
        if (!teamChapters.count(c)) report.fail(*select, r, "id", "no guild stage belongs to this chapter");
        if (shops) {
            auto it = shopOfChapter.find(c);
            // Fails for a chapter without a guild shop as well as for one that names another
            // shop's id.
            if (it == shopOfChapter.end() || it->second != num(*select, r, "shop_config_id")) {
                report.fail(*select, r, "shop_config_id",
                            "is not the guild shop of chapter " + std::to_string(c));
            }
        }
    }
    // The opposite direction to the loop above: a guild stage whose chapter has no selection row
    // is reported. It has to run after that loop, which fills selectChapters.
    for (size_t r = 0; r < team->rowCount(); ++r) {
        if (!selectChapters.count(num(*team, r, "chapter"))) {
            report.fail(*team, r, "chapter", "no guild chapter row for chapter " + team->text(r, "chapter"));
        }
    }
}

}  // namespace ozu::campaign_data
