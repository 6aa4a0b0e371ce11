#include "lib/battle/entity/input_check.h"

#include <cmath>
#include <limits>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/enums.h"

namespace battle {

namespace {

using nlohmann::json;

constexpr int64_t int_min = std::numeric_limits<int>::min();
constexpr int64_t int_max = std::numeric_limits<int>::max();

[[noreturn]] void refuse(const std::string& what, const std::string& rule) {
    throw battle_error(what + " " + rule);
}

std::string range(int64_t lo, int64_t hi) {
    return "from " + std::to_string(lo) + " to " + std::to_string(hi);
}

// A field's name, put together only when the field is refused: a request names a few
// dozen fields, and nearly every request is good.
struct field {
    const std::string& base;
    const char* key = nullptr;  // ".key" after the base
    long index = -1;            // "[index]" after that
    std::string str() const {
        std::string s = base;
        if (key) {
            s += '.';
            s += key;
        }
        if (index >= 0) s += "[" + std::to_string(index) + "]";
        return s;
    }
};

const std::string& name_of(const std::string& what) {
    return what;
}
std::string name_of(const char* what) {
    return what;
}
std::string name_of(const field& what) {
    return what.str();
}

template <class Name>
int64_t whole_of(const json& v, const Name& what, int64_t lo, int64_t hi) {
    std::optional<int64_t> n;
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        n = v.get<int64_t>();
    } else if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) n = static_cast<int64_t>(u);
    } else if (v.is_number_float()) {
        n = whole_in(v.get<double>(), std::numeric_limits<int64_t>::min(),
                     std::numeric_limits<int64_t>::max());
    }
    if (!n || *n < lo || *n > hi) refuse(name_of(what), "must be a whole number " + range(lo, hi));
    return *n;
}

template <class Name>
double number_of(const json& v, const Name& what, double lo, double hi) {
    if (!v.is_number()) refuse(name_of(what), "must be a number");
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi)) refuse(name_of(what), "is out of range");
    return d;
}

const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <class Name>
const json& list_field(const json& v, const Name& what, size_t most) {
    if (!v.is_array()) refuse(name_of(what), "must be a list");
    if (v.size() > most)
        refuse(name_of(what),
               "holds " + std::to_string(v.size()) + " entries, at most " + std::to_string(most));
    return v;
}

void optional_whole(const json& object, const char* key, const std::string& what, int64_t lo, int64_t hi) {
    if (const json* v = member(object, key)) whole_of(*v, field{what, key}, lo, hi);
}

void optional_number(const json& object, const char* key, const std::string& what, double lo, double hi) {
    if (const json* v = member(object, key)) number_of(*v, field{what, key}, lo, hi);
}

void optional_list(const json& object, const char* key, const std::string& what, size_t most, int64_t lo,
                   int64_t hi) {
    const json* v = member(object, key);
    if (!v) return;
    const json& list = list_field(*v, field{what, key}, most);
    for (size_t i = 0; i < list.size(); ++i)
        whole_of(list[i], field{what, key, static_cast<long>(i)}, lo, hi);
}

void check_boss_entry(const json& e, const std::string& what) {
    if (!e.is_object()) refuse(what, "must be a record");
    const json* id = member(e, "id");
    if (!id) refuse(what + ".id", "is missing");
    whole_field(*id, what + ".id", 1, int_max);
    optional_number(e, "hp", what, 0, std::numeric_limits<double>::max());
    optional_number(e, "mp", what, 0, std::numeric_limits<double>::max());
}

}  // namespace

int64_t whole_field(const json& v, const std::string& what, int64_t lo, int64_t hi) {
    return whole_of(v, what, lo, hi);
}

double number_field(const json& v, const std::string& what, double lo, double hi) {
    return number_of(v, what, lo, hi);
}

void check_pawn_params(const json& p, const std::string& what, bool summon) {
    if (!p.is_object()) refuse(what, "must be a record");
    const json* id = member(p, "table_id");
    if (!id) refuse(what + ".table_id", "is missing");
    whole_of(*id, field{what, "table_id"}, 1, int_max);
    for (const char* key : {"star", "color"})
        if (!summon && !member(p, key)) refuse(what + "." + key, "is missing");
    optional_whole(p, "star", what, 1, consts::hero_star_num);
    optional_whole(p, "color", what, 1, enums::equip_color::purple4);
    optional_whole(p, "lev", what, 1, limits::max_level);
    optional_list(p, "equips", what, 6, 0, 1);
    optional_list(p, "fumo_levels", what, 6, 0, limits::max_enchant_level);
    // A summon's entry writes its levels less the slot's bonus (up to 40), so they may be negative;
    // the replay reads a summon's levels from its table, not from here.
    optional_list(p, "skills", what, 4, summon ? -enums::skill_attach::purple : 0, limits::max_skill_level);
    if (const json* v = member(p, "fumos")) {
        const json& list = list_field(*v, field{what, "fumos"}, 6);
        for (size_t i = 0; i < list.size(); ++i)
            number_of(list[i], field{what, "fumos", static_cast<long>(i)}, 0,
                      std::numeric_limits<double>::max());
    }
    for (const char* key : {"player_id", "partner_id", "rent_id"})
        optional_whole(p, key, what, int_min, int_max);
}

void check_team(const json& team, const char* name, int battle_type) {
    const bool first = std::string_view(name) == "team_1";
    const json& list = list_field(team, name, first ? limits::team_1 : limits::team_2);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string what = std::string(name) + "[" + std::to_string(i) + "]";
        if (!first && battle_type == 2)
            check_boss_entry(list[i], what);
        else
            check_pawn_params(list[i], what);
    }
}

fight_request read_fight_request(const json& request) {
    if (!request.is_object()) throw battle_error("the fight request is not a JSON object");
    fight_request out;
    const json* type = member(request, "battle_type");
    if (!type) throw battle_error("the fight request has no battle_type");
    out.battle_type = static_cast<int>(whole_field(*type, "battle_type", 1, 3));
    if (const json* seed = member(request, "seed"))
        out.seed = whole_field(*seed, "seed", std::numeric_limits<int64_t>::min(),
                               std::numeric_limits<int64_t>::max());
    out.team_1 = member(request, "team_1");
    out.team_2 = member(request, "team_2");
    if (!out.team_1) throw battle_error("the fight request has no team_1");
    if (!out.team_2) throw battle_error("the fight request has no team_2");
    return out;
}

void check_report_entry(const json& e, int pawn_id) {
    const std::string what = "battle report model[" + std::to_string(pawn_id - 1) + "]";
    if (!e.is_object()) refuse(what, "must be a record");
    int64_t type = 1;
    if (const json* t = member(e, "pawn_type")) type = whole_field(*t, what + ".pawn_type", 1, 4);
    optional_whole(e, "team_type", what, 1, 2);
    if (type == 1 || type == 3) {
        check_pawn_params(e, what, type == 3);
    } else {
        const json* id = member(e, "table_id");
        if (!id) refuse(what + ".table_id", "is missing");
        whole_field(*id, what + ".table_id", 1, int_max);
    }
    const json* state = member(e, "state");
    if (state && !state->is_object()) refuse(what + ".state", "must be a record");
    const std::string s = what + ".state";
    if (state) {
        optional_number(*state, "hp", s, 0, std::numeric_limits<double>::max());
        optional_number(*state, "mp", s, 0, std::numeric_limits<double>::max());
        optional_whole(*state, "is_reborn", s, 0, 1);
        optional_number(*state, "attr_rate", s, 0, 1000);
    }
    // A summon's master is a pawn made before it: the summon reads its master's model.
    const json* master = state ? member(*state, "master_id") : nullptr;
    if (type == 3 && !master) refuse(s + ".master_id", "is missing");
    if (master) whole_field(*master, s + ".master_id", type == 3 ? 1 : 0, pawn_id - 1);
    if (const json* out = member(e, "output")) {
        const std::string o = what + ".output";
        const json& list = list_field(*out, o, 4);
        if (list.size() != 4) refuse(o, "must hold hp, mp, harm and kills");
        number_field(list[0], o + "[0]", 0, std::numeric_limits<double>::max());
        number_field(list[1], o + "[1]", -std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::max());
        number_field(list[2], o + "[2]", 0, std::numeric_limits<double>::max());
        whole_field(list[3], o + "[3]", 0, int_max);
    }
}

std::optional<int> report_frame(std::string_view key) {
    if (key.empty() || key.size() > 4 || key[0] == '0') return std::nullopt;
    int n = 0;
    for (char ch : key) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    if (n > limits::replay_frames) return std::nullopt;
    return n;
}

std::string shown(std::string_view text) {
    std::string out;
    for (char ch : text.substr(0, 40)) out += ch >= 0x20 && ch < 0x7f ? ch : '?';
    if (text.size() > 40) out += "...";
    return out;
}

}  // namespace battle
