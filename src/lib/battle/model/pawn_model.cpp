/*
 * Builds the fixed description of a fighter, from a record for heroes, from a table row for
 * monsters, and from a row with a few overrides for summons. Construction runs in one order:
 * identify the row, load star, level, colour and slots, derive skill levels, then add up
 * attributes. The attribute pass fills one array per source, sums them into attr and applies the
 * derived rules last. Subclasses replace the loading and summing steps but share the level pass,
 * the colour gate and the rules. The getters at the end mostly read the table row or the current
 * model's entry.
 */
#include "lib/battle/model/pawn_model.h"

#include <cmath>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/config/enums.h"

namespace battle {

namespace {

// An absent key, a null, a string, a boolean and a params value that is not an object all give
// nullopt, so callers handle one "missing" case.
std::optional<double> json_number(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return std::nullopt;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<int> json_int(const nlohmann::json& j, const char* key) {
    auto v = json_number(j, key);
    if (!v) return std::nullopt;
    return to_int(*v);
}

// A per-slot list of six numbers; slots the list lacks stay 0.
std::array<double, 7> six(const nlohmann::json& j, const char* key) {
    // The list counts from 0 and the slots from 1: entry 0 lands in slot 1, entry 5 in slot 6, and
    // index 0 stays 0. Entries past the sixth are ignored, and one that is not a number leaves its
    // slot at 0.
    std::array<double, 7> out{};
    if (!j.is_object()) return out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (size_t i = 0; i < it->size() && i < 6; ++i)
        if ((*it)[i].is_number()) out[i + 1] = (*it)[i].get<double>();
    return out;
}

const std::string component_prefix = "lib.battle.component.";

}  // namespace

// The model keeps a pointer to the tables and a view of the row's model list, so the tables must
// outlive it.
pawn_model::pawn_model(const battle_tables& tables, const nlohmann::json& params) : tables_(&tables) {
    auto id = json_int(params, "table_id");
    if (!id) throw battle_error("hero params without table_id");
    table_id = *id;
    // Checked before any table is read by this id; a failure here throws, so no half-built hero
    // exists.
    require_row();
    partner_id = json_int(params, "partner_id");
    player_id = json_int(params, "player_id");
    rent_id = json_int(params, "rent_id");
    // Without a rent_id the partner_id stands in, and both stay empty if the record has neither.
    if (!rent_id) rent_id = partner_id;
    model_ids = tables.hero.modelIDs(table_id);
    current_model = 1;
    loadModel(params);
    // Must be set before setAttr, because the AD rule reads attr_type.
    if (auto t = tables.hero.attrType(table_id)) attr_type = to_int(*t);
    setAttr();
    standUp = 0;
    paTime = 0;
}

void pawn_model::require_row() const {
    if (!tables_->hero.hasID(table_id))
        throw battle_error("hero doesn't exist, table id: " + std::to_string(table_id));
}

void pawn_model::loadModel(const nlohmann::json& params) {
    auto s = json_number(params, "star");
    auto c = json_number(params, "color");
    // Both are required: the attributes cannot be built without them.
    if (!s) throw battle_error("hero params without star, table id: " + std::to_string(table_id));
    if (!c) throw battle_error("hero params without color, table id: " + std::to_string(table_id));
    star = *s;
    // Unlike star and color, a missing level is accepted and becomes 1.
    level = json_number(params, "lev").value_or(1);
    color = *c;
    equip = six(params, "equips");
    moneng = six(params, "fumos");
    fumo = six(params, "fumo_levels");
    loadSkill();
    // These defaults hold only when the record has no skills list at all. A list that is present
    // but short fills up with 0: [3, 5] gives 3, 5, 0, 0, while no list gives 10, 10, 10, 10.
    std::array<double, 4> skills{10, 10, 10, 10};
    if (params.is_object() && params.contains("skills") && params["skills"].is_array()) {
        const auto& list = params["skills"];
        for (size_t i = 0; i < 4; ++i)
            skills[i] = i < list.size() && list[i].is_number() ? list[i].get<double>() : 0;
    }
    // Comes after level and color are set: slot 0 copies the level, and the colour decides which
    // other slots stay open.
    updateSkills(skills);
}

void pawn_model::loadSkill() {
    std::array<int, 5> ids{};
    for (int slot = 0; slot <= 4; ++slot) ids[slot] = tables_->hero.getSkill(table_id, slot).value_or(0);
    // Swaps are applied slot by slot on the current map; a swapped-in skill is not revisited.
    for (int slot = 0; slot <= 4; ++slot) {
        // The swap may rewrite later slots before the loop reaches them. If slot 1 swaps 20 for 21
        // and slot 3 holds 20, then slot 3 is tested as 21.
        if (tables_->skill.exType(ids[slot]) == 8) ids = ex_type_8(ids[slot], ids);
    }
    skill_ids = ids;
}

// The parameters are read as pairs, from and to, and each pair rewrites every slot holding its
// first id. Works on a copy of the map and returns it, leaving the model untouched.
std::array<int, 5> pawn_model::ex_type_8(int skill_id, std::array<int, 5> slots) const {
    const auto& params = tables_->skill.exParam(skill_id);
    if (params.size() < 2) return slots;
    auto as_id = [](const num_or_str& v) -> std::optional<int> {
        if (const double* d = std::get_if<double>(&v)) return to_int(*d);
        return std::nullopt;
    };
    // Pairs apply in turn, so they can chain: 5, 6, 6, 7 turns a slot holding 5 into 6 and then 7.
    // An odd last parameter has no partner and is ignored.
    for (size_t k = 0; k + 1 < params.size(); k += 2) {
        auto from = as_id(params[k]);
        auto to = as_id(params[k + 1]);
        // A pair with a string in either half is skipped whole; the remaining pairs still apply.
        if (!from || !to) continue;
        for (int& s : slots)
            if (s == *from) s = *to;
    }
    return slots;
}

// Zeroes slots 1 to 4 whose required colour is above the pawn's; a colour equal to the requirement
// keeps the slot open. Slot 0 has no requirement and is left alone.
void pawn_model::close_slots_by_colour() {
    for (int i = 1; i <= 4; ++i)
        if (color < enums::color_level[i]) skill_level[i] = 0;
}

// Turns the four recorded skill levels into slots 1 to 4, adding the fixed offsets of slots 2 to
// 4. Attributes and the cached score are not rebuilt here: they follow the new levels only after
// setAttr and then setAttrScore run.
void pawn_model::updateSkills(const std::array<double, 4>& skills) {
    skill_level[0] = level;
    skill_level[1] = skills[0];
    skill_level[2] = skills[1] + enums::skill_attach::green;
    skill_level[3] = skills[2] + enums::skill_attach::blue;
    skill_level[4] = skills[3] + enums::skill_attach::purple;
    // Has to be last, or the offsets would give a closed slot a level again.
    close_slots_by_colour();
}

model_params pawn_model::params() const {
    model_params p;
    p.table_id = table_id;
    p.player_id = player_id;
    p.partner_id = partner_id;
    p.star = star;
    p.color = color;
    p.lev = level;
    // Shifts slots 1 to 6 back to list entries 0 to 5, the reverse of six.
    for (size_t i = 0; i < 6; ++i) {
        p.equips[i] = equip[i + 1];
        p.fumo[i] = moneng[i + 1];
        p.fumo_levels[i] = fumo[i + 1];
    }
    // Undoes the offsets of updateSkills, indexed by slot; the two must change together or a saved
    // level drifts on each round trip.
    const std::array<double, 5> offsets{0, 0, enums::skill_attach::green, enums::skill_attach::blue,
                                        enums::skill_attach::purple};
    // A closed slot holds 0, so taking its offset away would record a wrong level; it is written
    // as 0 instead. The level the slot had before closing is therefore not kept.
    for (int i = 1; i <= 4; ++i)
        p.skills[static_cast<size_t>(i - 1)] =
            color < enums::color_level[i] ? 0.0 : skill_level[i] - offsets[i];
    return p;
}

nlohmann::json pawn_model::toParams() const {
    const model_params m = params();
    nlohmann::json p = nlohmann::json::object();
    p["table_id"] = m.table_id;
    // An id the model lacks is left out of the record rather than written as null.
    if (m.player_id) p["player_id"] = *m.player_id;
    if (m.partner_id) p["partner_id"] = *m.partner_id;
    p["star"] = m.star;
    p["color"] = m.color;
    p["lev"] = m.lev;
    p["equips"] = m.equips;
    p["fumo"] = m.fumo;
    p["fumo_levels"] = m.fumo_levels;
    p["skills"] = m.skills;
    return p;
}

// Rebuilds every source array and then the totals, so it can be called again after star, level,
// colour, slots or skill levels change. It does not clear attr_score.
void pawn_model::setAttr() {
    attr = init_attr();
    setAttrByLevel();
    setAttrByColor();
    setAttrByEquip();
    setAttrByFumo();
    setAttrBySkill();
    for (int i = 1; i <= enums::attr::TOTAL_ATTR_NUM; ++i)
        attr[i] = attr_color[i] + attr_equip[i] + attr_fumo[i] + attr_skill[i];
    // The level pass covers only attributes 1 to 3, so it is added apart from the full-length
    // arrays.
    for (int a = 1; a <= 3; ++a) attr[a] = attr[a] + attr_level[a];
    // The rules read the summed attributes, so they need the totals to be complete.
    apply_attr_funcs(attr);
}

void pawn_model::setAttrByLevel() {
    for (int a = 1; a <= 3; ++a)
        attr_level[a] = tables_->hero.getHeroMainAttr(table_id, a, to_int(star), level);
}

// A row without colour attributes is not an error: a note is kept for the log and absent values
// count as 0. Each further setAttr adds the note again.
void pawn_model::setAttrByColor() {
    if (!tables_->hero.hasColorAttr(table_id))
        notes.push_back("attr_by_color absence id " + std::to_string(table_id));
    for (int i = 1; i <= enums::attr::TOTAL_ATTR_NUM; ++i)
        attr_color[i] = tables_->hero.getColorAttr(table_id, i, to_int(color)).value_or(0);
}

void pawn_model::setAttrByEquip() {
    // Cleared before the early return, so a colour without an item list leaves zeros and not the
    // previous colour's values.
    attr_equip = init_attr();
    const auto* items = tables_->hero.equipList(table_id, to_int(color));
    if (!items) return;
    for (int slot = 1; slot <= 6; ++slot) {
        // The slot's number serves only as a worn flag; the item itself comes from the row's list
        // for this colour. With 1 in slot 2 and a list of 501, 502, item 502 is counted.
        if (equip[slot] <= 0 || static_cast<size_t>(slot) > items->size()) continue;
        const int item = (*items)[slot - 1];
        const auto& ids = tables_->item.attrIds(item);
        const auto& values = tables_->item.attrValues(item);
        // Ids and values are paired up to the shorter list, and the range test keeps a table id
        // from indexing outside the array. Values add up because several items may raise the same
        // attribute.
        for (size_t k = 0; k < ids.size() && k < values.size(); ++k)
            if (ids[k] >= 1 && ids[k] <= enums::attr::TOTAL_ATTR_NUM) attr_equip[ids[k]] += values[k];
    }
}

// Same walk as setAttrByEquip, but the slot's level in fumo picks which values of the item are
// added. The equip slot is not consulted.
void pawn_model::setAttrByFumo() {
    attr_fumo = init_attr();
    const auto* items = tables_->hero.equipList(table_id, to_int(color));
    if (!items) return;
    for (int slot = 1; slot <= 6; ++slot) {
        const int f = to_int(fumo[slot]);
        if (f <= 0 || static_cast<size_t>(slot) > items->size()) continue;
        const int item = (*items)[slot - 1];
        const auto& ids = tables_->item.attrIds(item);
        const auto& values = tables_->item.fumoValues(item, f);
        for (size_t k = 0; k < ids.size() && k < values.size(); ++k)
            if (ids[k] >= 1 && ids[k] <= enums::attr::TOTAL_ATTR_NUM) attr_fumo[ids[k]] += values[k];
    }
}

void pawn_model::setAttrBySkill() {
    attr_skill = init_attr();
    const auto& ids = tables_->hero.skillAttrID(table_id);
    const auto& steps = tables_->hero.skillAttrStep(table_id);
    const auto& slots = tables_->hero.attrSkill(table_id);
    for (size_t k = 0; k < ids.size() && k < steps.size() && k < slots.size(); ++k) {
        if (ids[k] < 1 || ids[k] > enums::attr::TOTAL_ATTR_NUM || slots[k] < 0 || slots[k] > 4) continue;
        // Growth is step times slot level: a step of 2.5 at level 12 gives 30, and a closed slot
        // gives 0. This assigns rather than adds, so an attribute listed twice keeps its last
        // entry.
        attr_skill[ids[k]] = steps[k] * skill_level[slots[k]];
    }
}

// Adds a derived share onto the attribute in place, so running a rule twice on one array counts
// the share twice; start from freshly summed values. A rule without a case changes nothing.
void pawn_model::attr_func(int rule, attr_array& a) const {
    using namespace enums;
    switch (rule) {
        case attr::HP:
            a[attr::HP] += consts::strength_hp * a[attr::STRENGTH];
            break;
        case attr::AD:
            a[attr::AD] += consts::agile_ad * a[attr::AGILE];
            // The main attribute gives AD on top of the agility share; a missing or out-of-range
            // type gives no such bonus and never indexes the array.
            if (attr_type && *attr_type >= 1 && *attr_type <= 3)
                a[attr::AD] += consts::main_ad * a[*attr_type];
            break;
        case attr::AP:
            a[attr::AP] += consts::intellect_ap * a[attr::INTELLECT];
            break;
        case attr::HUJIA:
            a[attr::HUJIA] += consts::streng_armor * a[attr::STRENGTH] + consts::agile_armor * a[attr::AGILE];
            break;
        case attr::MOKANG:
            a[attr::MOKANG] += consts::intellect_resist_mp * a[attr::INTELLECT];
            break;
        case attr::AD_BAOJI:
            a[attr::AD_BAOJI] += consts::agile_ad_crit * a[attr::AGILE];
            break;
        default:
            break;
    }
}

void pawn_model::apply_attr_funcs(attr_array& a) const {
    for (int rule = 4; rule <= 9; ++rule) attr_func(rule, a);
}

// Computes once and then returns the stored value, even if levels or attributes have changed
// since; setAttrScore forces a new sum.
long long pawn_model::getAttrScore() {
    if (attr_score) return *attr_score;
    double score = 0;
    // Skills count through their own power per level, and attr_skill is left out of the sums
    // below. Slot 0 does not count.
    for (int i = 1; i <= 4; ++i) score += skill_level[i] * tables_->hero.skillPower(table_id, i).value_or(0);
    for (int a = 1; a <= 3; ++a) score += attr_level[a] * enums::attr_params[a];
    for (int i = 1; i <= enums::attr::TOTAL_ATTR_NUM; ++i)
        score += (attr_color[i] + attr_equip[i] + attr_fumo[i]) * enums::attr_params[i];
    // Floored before conversion, so 1234.9 scores 1234 and a sum of -0.5 would score -1.
    attr_score = to_int64(std::floor(score));
    return *attr_score;
}

long long pawn_model::setAttrScore() {
    attr_score.reset();
    return getAttrScore();
}

// current_model counts from 1. A row with an empty model list can still be built, but this call
// throws, as do the getters below that look up the current model.
int pawn_model::getModelID() const {
    if (current_model < 1 || static_cast<size_t>(current_model) > model_ids.size())
        throw battle_error("pawn without model, table id: " + std::to_string(table_id));
    return model_ids[current_model - 1];
}

// Heroes answer from their swapped map, where a slot outside 0 to 4 gives 0. Models that never ran
// loadSkill have no map and read the row directly, so no swap applies to them.
int pawn_model::getSkillID(int slot) const {
    if (skill_ids) return slot >= 0 && slot <= 4 ? (*skill_ids)[slot] : 0;
    return tables_->hero.getSkill(table_id, slot).value_or(0);
}

int pawn_model::getSkillColorByID(int skill_id) const {
    // The colour is looked up under the skill's father id, not under the id passed in.
    const int root = tables_->skill.father(skill_id);
    return tables_->hero.skill2color(table_id, root);
}

double pawn_model::getInterval(int slot) const {
    return tables_->hero.getInterval(table_id, slot).value_or(0);
}
std::string pawn_model::getSkillClass(int skill_id) const {
    return component_prefix + tables_->skill.skillComponent(skill_id);
}
std::string pawn_model::getUnitClass(int skill_id) const {
    return component_prefix + tables_->skill.unitComponent(skill_id);
}
// The returned reference points into the table row, as with the list getters below, so it is valid
// only while the tables live.
const std::string& pawn_model::getClass() const {
    return row().class_name;
}
double pawn_model::initMP() const {
    return row().init_mp;
}
const std::vector<int>& pawn_model::getSkillCycle() const {
    return row().cycle;
}
const std::vector<int>& pawn_model::getCircle() const {
    return row().circle;
}
const std::vector<int>& pawn_model::getStartCircle() const {
    return row().start_circle;
}
double pawn_model::getCDTime() const {
    return row().cd_time;
}
double pawn_model::skillDistance() const {
    return row().distance;
}
const std::vector<int>& pawn_model::auroID() const {
    return row().auro_id;
}
const std::vector<int>& pawn_model::auroSkill() const {
    return row().auro_skill;
}
const std::vector<int>& pawn_model::state() const {
    return row().state;
}
const std::vector<int>& pawn_model::stateSkill() const {
    return row().state_skill;
}
const std::vector<int>& pawn_model::buff() const {
    return row().buff;
}
double pawn_model::killMPBonus() const {
    return row().kill_mp_bonus;
}
std::optional<double> pawn_model::dazhaoLimit() const {
    const auto& r = row();
    // Monsters report no limit at all, which callers can tell apart from a limit of 0.
    return r.is_monster ? std::nullopt : std::optional<double>(r.dazhao_limit);
}
const std::vector<double>& pawn_model::exParams() const {
    return row().ex_params;
}
std::optional<double> pawn_model::ignoreGrid() const {
    return tables_->hero.ignoreGrid(table_id);
}
double pawn_model::hitStiffTime() const {
    return tables_->model.hitStiffTime(getModelID());
}
double pawn_model::changeStiffTime() const {
    return tables_->model.changeStiffTime(getModelID());
}
double pawn_model::modelScale() const {
    return tables_->model.modelScale(getModelID());
}
const std::pair<double, double>& pawn_model::hitPoint() const {
    return tables_->model.hitPoint(getModelID());
}
double pawn_model::getSex() const {
    return tables_->model.getSex(getModelID());
}
const std::string& pawn_model::avatar() const {
    return tables_->model.avatars(getModelID());
}
void pawn_model::fixed_walk_tb(std::pmr::vector<double>& out) const {
    tables_->model.fixed_walk_tb(getModelID(), out);
}
void pawn_model::fixed_run_tb(std::pmr::vector<double>& out) const {
    tables_->model.fixed_run_tb(getModelID(), out);
}
resource_pair_t pawn_model::mpEffect() const {
    return tables_->model.mpEffect(getModelID());
}
resource_pair_t pawn_model::mpEffectBG() const {
    return tables_->model.mpEffectBG(getModelID());
}
resource_pair_t pawn_model::deathEffect() const {
    return tables_->model.deathEffect(getModelID());
}

// Monsters.

monster_model::monster_model(const battle_tables& tables, int id, std::optional<int> hero_id)
    : pawn_model(tables) {
    // The base constructor used here only stores the tables. Virtual calls made inside a base
    // constructor would run the base versions, so the build steps are repeated here, where
    // loadModel and setAttr resolve to the monster's own.
    table_id = id;
    require_row();
    partner_id = hero_id.value_or(-1);
    model_ids = tables.hero.modelIDs(table_id);
    current_model = 1;
    // The argument is ignored; everything comes from the row.
    loadModel(nlohmann::json());
    if (auto t = tables.hero.attrType(table_id)) attr_type = to_int(*t);
    setAttr();
    // Reads the first model directly, since getModelID would throw for a row without models; such
    // a monster gets 0.
    standUp = model_ids.empty() ? 0 : tables.model.standUpStiffTime(model_ids[0]);
    paTime = tables.hero.paTime(table_id).value_or(0);
}

// Level and colour fall back to 1 when the row lacks them. skill_ids stays empty, which sends
// getSkillID to the table.
void monster_model::loadModel(const nlohmann::json&) {
    star = tables_->hero.star(table_id);
    level = tables_->hero.level(table_id).value_or(1);
    color = tables_->hero.color(table_id).value_or(1);
    equip = {};
    moneng = {};
    fumo = {};
    updateMonsterSkills();
}

// The levels passed in are ignored: a monster's skills follow its own level.
void monster_model::updateSkills(const std::array<double, 4>&) {
    updateMonsterSkills();
}

void monster_model::updateMonsterSkills() {
    // All five slots take the pawn's level without the hero offsets, then the colour gate applies.
    // At level 30, with slots 3 and 4 closed, the result is 30, 30, 30, 0, 0.
    skill_level.fill(level);
    close_slots_by_colour();
}

void monster_model::setAttr() {
    attr = init_attr();
    setAttrByConfig();
    setAttrByLevel();
    // attr_color carries the row's initial attributes here, so the hero sum over equipment, fumo
    // and skills is not needed.
    for (int i = 1; i <= enums::attr::TOTAL_ATTR_NUM; ++i) attr[i] = attr_color[i];
    for (int a = 1; a <= 3; ++a) attr[a] = attr[a] + attr_level[a];
    apply_attr_funcs(attr);
}

void monster_model::setAttrByConfig() {
    for (int i = 1; i <= enums::attr::TOTAL_ATTR_NUM; ++i)
        attr_color[i] = tables_->hero.getInitialAttr(table_id, i);
}

const std::vector<std::string>& monster_model::skin() const {
    return tables_->model.skin(getModelID());
}

// Summons.

summon_params summon_params::from_json(const nlohmann::json& params) {
    // Filled by position, so the order must match the struct's: star, lev, color.
    return {json_number(params, "star"), json_number(params, "lev"), json_number(params, "color")};
}

summon_model::summon_model(const battle_tables& tables, int id, const summon_params& params)
    : monster_model(tables) {
    table_id = id;
    require_row();
    partner_id = -1;
    model_ids = tables.hero.modelIDs(table_id);
    current_model = 1;
    // Calls load with the parsed record directly, before setAttr, which needs its star and level.
    load(params);
    if (auto t = tables.hero.attrType(table_id)) attr_type = to_int(*t);
    setAttr();
    standUp = model_ids.empty() ? 0 : tables.model.standUpStiffTime(model_ids[0]);
    paTime = 0;
}

// Each value falls back on its own: a record with only lev 40 keeps the row's star and colour. A
// recorded 0 counts as present and is kept.
void summon_model::load(const summon_params& params) {
    star = params.star.value_or(tables_->hero.star(table_id));
    level = params.lev.value_or(tables_->hero.level(table_id).value_or(1));
    color = params.color.value_or(tables_->hero.color(table_id).value_or(1));
    equip = {};
    moneng = {};
    fumo = {};
    // Reads the level and colour set above, so it stays after them.
    updateMonsterSkills();
}

}  // namespace battle
