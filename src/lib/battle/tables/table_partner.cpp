/*
 * Builds the pawn rows of heroes and monsters and answers questions about them by id. Heroes come
 * from two tables read side by side and joined by id; monsters are read in runs, and table_hero
 * then merges them into the heroes' map. Readers that work apart return their error together with
 * the rows read before it, so the constructors can raise the error that reading in file order
 * would meet first. Lookups go through index_, which each constructor builds last, once its map is
 * complete.
 */
#include "lib/battle/tables/table_partner.h"

#include <cmath>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/enums.h"
#include "lib/battle/tables/row_reading.h"
#include "lib/battle/tables/threads_apart.h"

namespace battle {

namespace {

// An id has no fallback: a cell that is not a number stops the reading with an error naming the
// table and the column.
int require_id(const table_row& r, std::string_view key, std::string_view table) {
    auto n = to_number(r[key]);
    if (!n) throw battle_error(std::string(table) + ": " + std::string(key) + " is not a number");
    return to_int(*n);
}

std::string id_text(int id) {
    return std::to_string(id);
}

// Fields a hero row and a monster row read alike.
void read_common(pawn_row& p, const table_row& r, int id, std::string_view table) {
    p.name = cell_string(r["name"]);
    p.class_name = cell_string(r["class_name"]);
    p.attr_type = cell_number(r["attr_type"]);
    p.distance = cell_number(r["distance"], 0);
    p.model_ids = int_list(r["model_ids"]);
    p.distance_type = cell_number(r["distance_type"]);
    p.init_mp = cell_number(r["init_mp"], 0);
    p.state = int_list(r["state"]);
    p.state_skill = int_list(r["state_skill"]);
    p.summon = int_list(r["summon"]);
    p.cycle = int_list(r["cycle"]);
    p.start_circle = int_list(r["start_circle"]);
    p.circle = int_list(r["circle"]);
    p.cd_time = cell_number(r["cd_time"], 90);
    p.ex_params = cell_numbers(r["ex_params"]);
    p.buff = int_list(r["buff"]);
    static constexpr std::string_view skill_columns[] = {"skill0", "skill1", "skill2", "skill3", "skill4"};
    static constexpr std::string_view interval_columns[] = {"interval0", "interval1", "interval2",
                                                            "interval3", "interval4"};
    // All five skill cells must hold a number, so an unused slot needs an explicit 0; an interval
    // may be empty and becomes 0.
    for (int s = 0; s <= 4; ++s) {
        const std::string_view col = skill_columns[s];
        auto n = to_number(r[col]);
        if (!n)
            throw battle_error(std::string(table) + " " + id_text(id) + ": " + std::string(col) +
                               " is not a number");
        // Skills 7, 8, 0, 0, 0 give skill2color 7 to 0, 8 to 1 and 0 to 4, because later slots
        // overwrite earlier ones.
        p.skills[s] = to_int(*n);
        // Monster rows fill empty slots with 0; the highest slot naming an id wins.
        p.skill2color[p.skills[s]] = s;
        p.intervals[s] = cell_number(r[interval_columns[s]], 0);
    }
    using namespace enums;
    // A cell without a number adds no entry to the map. getInitialAttr() still answers 0 for it,
    // but code walking over attributes will not see it.
    auto put = [&](int attr_id, std::string_view col) {
        if (auto v = to_number(r[col])) p.attributes[attr_id] = *v;
    };
    put(attr::STRENGTH, "strength");
    put(attr::INTELLECT, "intellect");
    put(attr::AGILE, "agile");
    put(attr::HP, "hp");
    put(attr::AD, "ad");
    put(attr::AP, "ap");
    put(attr::GETMP, "get_mp");
    put(attr::SPEED, "mv_speed");
    p.attributes[attr::ACK_SPEED] = cell_number(r["ack_speed"], 0);
    // These come from no column: hero and monster rows alike get the same starting values.
    p.attributes[attr::AD_BAOJIHARM] = 2;
    p.attributes[attr::AP_BAOJIHARM] = 2;
    p.attributes[attr::CURE] = 1;
    p.attributes[attr::AD_HIT_RATE] = 1;
    p.attributes[attr::AD_JIANSHANG] = 1;
    p.attributes[attr::AP_JIANSHANG] = 1;
}

// The partner_attr rows in file order, read apart from the heroes they belong to; an error
// stops the reading, after the rows read before it.
struct colour_rows {
    // Each entry holds the hero id and its lists indexed by colour from 1, with slot 0 left empty.
    std::vector<std::pair<int, std::array<std::vector<double>, 11>>> rows;
    std::exception_ptr error;
};

colour_rows read_colour_rows(const table_source& src) {
    colour_rows out;
    try {
        src.parseRow("partner_attr", [&](const table_row& r) {
            const int id = require_id(r, "id", "partner_attr");
            static const auto colors = numbered_columns<consts::max_color>("attr_color_");
            std::array<std::vector<double>, 11> by_color{};
            for (int c = 1; c <= consts::max_color; ++c) by_color[c] = cell_numbers(r[colors[c]]);
            out.rows.emplace_back(id, std::move(by_color));
        });
    } catch (...) {
        // Kept instead of thrown: an exception leaving this function would lose the rows already
        // read, and the constructor must match those first.
        out.error = std::current_exception();
    }
    return out;
}

}  // namespace

table_partner::table_partner(const table_source& src) {
    // The colour rows are read beside the hero rows and matched to them after, row by row, so
    // the first error is the one reading both tables in order meets.
    threads_apart apart;
    // The task holds src by reference while this thread reads another table from it, so src has to
    // support both reads at once.
    auto colours = apart.start([&src] { return read_colour_rows(src); });
    // An error in the hero rows leaves the constructor here, before any colour error is looked at.
    parseBattlePartner(src);
    colour_rows attr = colours.get();
    // A colour row whose id has no hero is an error. If an id repeats, the later row replaces the
    // earlier lists.
    for (auto& [id, by_color] : attr.rows) {
        auto it = pawns_.find(id);
        if (it == pawns_.end()) throw battle_error("parse hero error with table id " + id_text(id));
        it->second.attr_by_color = std::move(by_color);
    }
    // Raised after the matching, so an unmatched id in an earlier row is reported ahead of the
    // error that stopped the reading.
    if (attr.error) std::rethrow_exception(attr.error);
    // Must follow the last change to pawns_, because row() searches the index and not the map.
    index_.build(pawns_);
}

void table_partner::parseBattlePartner(const table_source& src) {
    src.parseRow("battle_partner", [&](const table_row& r) {
        const int id = require_id(r, "id", "battle_partner");
        // Tested before the other cells are read, so a repeated id is reported even when that row
        // also has a bad cell.
        if (pawns_.count(id)) throw battle_error("duplicated hero table id " + id_text(id));
        pawn_row p;
        read_common(p, r, id, "battle_partner");
        p.star = cell_number(r["star"], 0);
        p.skill_attr_id = int_list(r["skill_attr_id"]);
        p.skill_attr_step = cell_numbers(r["skill_attr_step"]);
        p.attr_skill = int_list(r["attr_skill"]);
        p.auro_id = int_list(r["auro_id"]);
        p.auro_skill = int_list(r["auro_skill"]);
        // battle_partner has no kill bonus column: every hero holds the constant.
        p.kill_mp_bonus = cell_number(r["kill_mp_bonus"], consts::kill_mp_bonus);
        p.skill_power = cell_numbers(r["skill_power"]);
        p.dazhao_limit = cell_number(r["dazhao_limit"], 0);
        // Grades count from 1 to 11, the range equipList() accepts.
        for (int g = 1; g <= 11; ++g) p.equip_list[g] = int_list(r[enums::equip_color_column[g]]);
        static const auto strength = numbered_columns<consts::hero_star_num>("strength_star");
        static const auto intellect = numbered_columns<consts::hero_star_num>("intellect_star");
        static const auto agile = numbered_columns<consts::hero_star_num>("agile_star");
        // The second index is 1 for strength, 2 for intellect and 3 for agile, as
        // getHeroAttrGrow() expects.
        for (int star = 1; star <= consts::hero_star_num; ++star) {
            p.attr_grow[star][1] = cell_number(r[strength[star]], 0);
            p.attr_grow[star][2] = cell_number(r[intellect[star]], 0);
            p.attr_grow[star][3] = cell_number(r[agile[star]], 0);
        }
        pawns_.emplace(id, std::move(p));
    });
}

const pawn_row& table_partner::row(int id) const {
    const pawn_row* r = index_.find(id);
    if (!r) throw battle_error("hero doesn't exist, table id: " + id_text(id));
    return *r;
}

// The slot is checked before the id, so a slot outside 0..4 gives an empty result even for an
// unknown id, which otherwise throws.
std::optional<int> table_partner::getSkill(int id, int slot) const {
    if (slot < 0 || slot > 4) return std::nullopt;
    return row(id).skills[slot];
}

// Returns the slot 0..4 holding the skill, or -1 if the pawn lacks it. Asking for skill 0 finds
// the highest empty slot, if there is one.
int table_partner::skill2color(int id, int skill_id) const {
    const auto& m = row(id).skill2color;
    auto it = m.find(skill_id);
    return it == m.end() ? -1 : it->second;
}

std::optional<double> table_partner::getInterval(int id, int slot) const {
    if (slot < 0 || slot > 4) return std::nullopt;
    return row(id).intervals[slot];
}

double table_partner::getInitialAttr(int id, int attr) const {
    const auto& m = row(id).attributes;
    auto it = m.find(attr);
    return it == m.end() ? 0 : it->second;
}

// Out-of-range arguments give 0 without looking the id up.
double table_partner::getHeroAttrGrow(int id, int attr, int star) const {
    if (attr < 1 || attr > 3 || star < 1 || star > consts::hero_star_num) return 0;
    return row(id).attr_grow[star][attr];
}

// Only the share gained by level: growth 2.5 at level 30 gives 75, with the initial attribute left
// out. A missing attr counts as no main attribute and gives 0.
double table_partner::getHeroMainAttr(int id, std::optional<int> attr, int star, double level) const {
    if (!attr || *attr > 3 || *attr < 1) return 0;
    return level * getHeroAttrGrow(id, *attr, star);
}

// The pointer refers to the list inside the table and is null for a grade outside 1..11.
const std::vector<int>* table_partner::equipList(int id, int grade) const {
    if (grade < 1 || grade > 11) return nullptr;
    return &row(id).equip_list[grade];
}

bool table_partner::hasColorAttr(int id) const {
    return row(id).attr_by_color.has_value();
}

// A hero without colour rows gets 10 whatever attr and colour are, since that test comes first.
// Otherwise attr counts from 1: attr 2 reads list[1], and attr 3 of a two-entry list gives an
// empty result.
std::optional<double> table_partner::getColorAttr(int id, int attr, int colour) const {
    const auto& p = row(id);
    if (!p.attr_by_color) return 10;
    if (colour < 1 || colour > consts::max_color) return std::nullopt;
    const auto& list = (*p.attr_by_color)[colour];
    if (attr < 1 || static_cast<size_t>(attr) > list.size()) return std::nullopt;
    return list[attr - 1];
}

// Slots count from 1 here, unlike getSkill() and getInterval(), which count from 0.
std::optional<double> table_partner::skillPower(int id, int slot) const {
    const auto& list = row(id).skill_power;
    if (slot < 1 || static_cast<size_t>(slot) > list.size()) return std::nullopt;
    return list[slot - 1];
}

namespace {

// Reads one run of monster rows in order and catches whatever stops it. The result holds the
// finished rows, the error and, if the id of the failing row was readable, that id.
monster_rows read_monster_run(table_run& run) {
    monster_rows out;
    std::map<int, pawn_row> made;  // each row passes through on its way into a node
    try {
        run.parse([&](const table_row& r) {
            const int id = require_id(r, "id", "monster");
            // Set as soon as the id is known and cleared once the row is stored, so after an error
            // it names the row being read. It stays empty when the id itself could not be read.
            out.failed_id = id;
            pawn_row p;
            p.is_monster = true;
            read_common(p, r, id, "monster");
            p.star = cell_number(r["star"], 1);
            p.level = cell_number(r["level"], 1);
            p.color = cell_number(r["color"], 1);
            p.pa_time = cell_number(r["pa_time"], 0);
            p.kill_mp_bonus = cell_number(r["kill_mp_bonus"], consts::kill_mp_bonus);
            p.hero_des = cell_string(r["hero_des"]);
            p.is_boss = cell_number(r["if_boss"], 0);
            p.ignore_grid = cell_number(r["ignore_grid"], 0);
            using namespace enums;
            p.attributes[attr::HUJIA] = cell_number(r["armor"], 0);
            p.attributes[attr::MOKANG] = cell_number(r["resist_mp"], 0);
            p.attributes[attr::AD_BAOJI] = cell_number(r["ad_crit"], 0);
            p.attributes[attr::AP_BAOJI] = cell_number(r["ap_crit"], 0);
            const double s = cell_number(r["strength_star"], 0);
            const double i = cell_number(r["intellect_star"], 0);
            const double a = cell_number(r["agile_star"], 0);
            // Monsters have one growth value per attribute, so it is repeated for every star. The
            // leading 0 fills the unused index 0.
            for (int star = 1; star <= consts::hero_star_num; ++star) p.attr_grow[star] = {0, s, i, a};
            // Extracting the node empties made again, so repeated ids pass unnoticed here and are
            // left for table_hero to refuse. The node can later enter another map without copying
            // the row.
            out.rows.push_back(made.extract(made.emplace(id, std::move(p)).first));
            out.failed_id.reset();
        });
    } catch (...) {
        out.error = std::current_exception();
    }
    return out;
}

}  // namespace

monster_rows read_monster_rows(const table_source& src, size_t runs) {
    std::vector<monster_rows> parts;
    try {
        // A failure of the splitting itself is returned as an error with no rows, so callers
        // handle it in the same way as a bad row.
        parts = read_in_runs<monster_rows>(src, "monster", runs, read_monster_run);
    } catch (...) {
        monster_rows missing;
        missing.error = std::current_exception();
        return missing;
    }
    // Only the last run read may have stopped at an error.
    monster_rows out = std::move(parts.front());
    // Appending the runs in sequence keeps file order, which the search for repeated ids relies
    // on.
    for (size_t k = 1; k < parts.size(); ++k) {
        for (auto& node : parts[k].rows) out.rows.push_back(std::move(node));
        out.error = parts[k].error;
        out.failed_id = parts[k].failed_id;
    }
    return out;
}

// The two arguments may be evaluated in either order. Monster reading errors are carried in the
// result and raised later, so a hero error still comes first.
table_hero::table_hero(const table_source& src)
    : table_hero(table_partner(src).rows(), read_monster_rows(src)) {}

table_hero::table_hero(std::map<int, pawn_row> heroes, monster_rows monsters) {
    pawns_ = std::move(heroes);
    // A repeated id is found where reading the rows in order would find it: before a
    // later row's error, and before an error in the repeated row itself.
    auto refuse_repeat = [&](int id) {
        if (pawns_.count(id)) throw battle_error("duplicated hero table id " + id_text(id));
    };
    for (auto& node : monsters.rows) {
        // Needed before the insert, which would not place a node whose key is already present and
        // would raise no error.
        refuse_repeat(node.key());
        pawns_.insert(std::move(node));
    }
    // Covers the row that failed after its id was read: if that id is a repeat, the repeat is
    // reported instead of the cell error.
    if (monsters.failed_id) refuse_repeat(*monsters.failed_id);
    if (monsters.error) std::rethrow_exception(monsters.error);
    // The merged map belongs to this object, so it needs an index of its own after the last
    // insert.
    index_.build(pawns_);
}

// Empty for a hero, since only monster rows read this column; the same holds for the three
// accessors below. An unknown id throws from row().
std::optional<double> table_hero::color(int id) const {
    const auto& p = row(id);
    return p.is_monster ? std::optional<double>(p.color) : std::nullopt;
}
std::optional<double> table_hero::level(int id) const {
    const auto& p = row(id);
    return p.is_monster ? std::optional<double>(p.level) : std::nullopt;
}
std::optional<double> table_hero::paTime(int id) const {
    const auto& p = row(id);
    return p.is_monster ? std::optional<double>(p.pa_time) : std::nullopt;
}
std::optional<double> table_hero::ignoreGrid(int id) const {
    const auto& p = row(id);
    return p.is_monster ? std::optional<double>(p.ignore_grid) : std::nullopt;
}

}  // namespace battle
