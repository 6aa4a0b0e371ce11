/*
 * Builds the pet data from one JSON document and answers lookups by pet, skill, buff or level. The
 * constructor does all the parsing: its helpers turn many missing or wrongly typed fields into
 * defaults, while a document that is not an object, a row without an id or a repeated id throws.
 * Per-pet getters go through row() and pick their own fallback for an unknown id. References and
 * pointers they return lead into the table's own containers or to shared fallbacks, so callers
 * must not keep them longer than the table.
 */
#include "app/tables/pet_table.h"

#include <algorithm>
#include <stdexcept>

namespace ozu {

namespace {

// Shared fallbacks, so that getters returning a reference have something to refer to when there is
// no row.
const std::string PET_NO_TEXT;
const std::vector<int> PET_NO_IDS;

// A value of the wrong type, such as a number written as text, counts as missing and gives the
// fallback.
double petNumber(const nlohmann::json& j, const char* key, double fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string petText(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Entries that are not numbers are dropped and later ones move up: [1, null, 3] gives {1, 3}.
std::vector<int> petIdList(const nlohmann::json& j, const char* key) {
    std::vector<int> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_number()) out.push_back(v.get<int>());
    return out;
}

std::vector<double> petNumbers(const nlohmann::json& j, const char* key) {
    std::vector<double> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_number()) out.push_back(v.get<double>());
    return out;
}

// Maps keyed by a number written as text, as JSON objects must be.
template <typename F>
void petEachKeyed(const nlohmann::json& j, const char* key, F&& f) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    // std::stoi throws on a key that does not start with a number, which aborts the whole load; a
    // missing section merely makes no calls.
    for (const auto& [k, v] : it->items()) f(std::stoi(k), v);
}

}  // namespace

PetTable::PetTable(const nlohmann::json& table) {
    if (!table.is_object()) throw std::invalid_argument("pet table: not an object");
    for (const auto& r : table.value("pets", nlohmann::json::array())) {
        if (!r.is_object() || !r.contains("id"))
            throw std::invalid_argument("pet table: a row without an id");
        const int id = r["id"].get<int>();
        // Checked by hand because emplace below would quietly keep the first row while ids_ listed
        // the id twice.
        if (rows_.count(id)) throw std::invalid_argument("pet table: id " + std::to_string(id) + " twice");
        Row row;
        row.name = petText(r, "name");
        row.className = petText(r, "class_name");
        row.des = petText(r, "des");
        row.talk = petText(r, "talk");
        row.modelIDs = petIdList(r, "model_ids");
        petEachKeyed(r, "grow", [&](int star, const nlohmann::json& v) {
            std::array<double, 3> g{};
            // g starts at zero, so a short list leaves the rest at 0: [2, 3] is stored as {2, 3,
            // 0}. A value that is not a list gives three zeros.
            for (std::size_t i = 0; i < 3 && v.is_array() && i < v.size(); ++i) g[i] = v[i].get<double>();
            row.grow[star] = g;
        });
        petEachKeyed(r, "initial",
                     [&](int type, const nlohmann::json& v) { row.initial[type] = v.get<double>(); });
        petEachKeyed(r, "equips", [&](int color, const nlohmann::json& v) {
            // Creates the entry even when v is empty, so equipList later answers an empty list for
            // this color rather than null.
            std::vector<int>& list = row.equips[color];
            for (const auto& e : v) list.push_back(e.get<int>());
        });
        const std::vector<int> skills = petIdList(r, "skills");
        // The number of slots is fixed: surplus skills are ignored, and slots beyond a short list
        // keep their initial value.
        for (std::size_t i = 0; i < row.skills.size() && i < skills.size(); ++i) row.skills[i] = skills[i];
        row.circle = petIdList(r, "circle");
        row.startCircle = petIdList(r, "start_circle");
        row.buffSkill = petIdList(r, "buff_skill");
        const std::vector<double> rates = petNumbers(r, "attr_rates");
        for (std::size_t i = 0; i < row.attrRates.size() && i < rates.size(); ++i)
            row.attrRates[i] = rates[i];
        row.stoneID = petNumber(r, "stone_id");
        // Unlike the other numbers of a row, the initial star and the show flag default to 1, so a
        // pet without these fields has one star and is shown.
        row.initialStar = petNumber(r, "initial_star", 1);
        row.isShow = petNumber(r, "is_show", 1);
        row.egg = petNumber(r, "egg");
        row.hatchTime = petNumber(r, "hatch_time");
        row.beforeAwaken = petNumber(r, "before_awaken");
        row.afterAwaken = petNumber(r, "after_awaken");
        row.awakenID = petNumber(r, "awaken_id");
        row.canAwaken = petNumber(r, "can_awaken");
        for (const auto& p : r.value("practices", nlohmann::json::array()))
            row.practices.push_back(
                {petNumber(p, "need"), static_cast<int>(petNumber(p, "type")), petNumber(p, "value")});
        row.pugong = static_cast<int>(petNumber(r, "pugong"));
        row.enterSkill = static_cast<int>(petNumber(r, "enter_skill"));
        // row is moved from here and must not be read afterwards; ids_ keeps the pets in document
        // order.
        rows_.emplace(id, std::move(row));
        ids_.push_back(id);
    }
    // From here on the sections belong to the whole document and are shared by all pets, keyed by
    // skill, buff or level.
    petEachKeyed(table, "skills", [&](int id, const nlohmann::json& v) {
        Skill s;
        s.initPower = petNumber(v, "init_power");
        s.stepPower = petNumber(v, "step_power");
        s.skillType = static_cast<int>(petNumber(v, "skill_type"));
        s.petStarType = static_cast<int>(petNumber(v, "pet_star_type"));
        s.desc4NumStep = petNumbers(v, "desc4_num_step");
        s.buffs = petIdList(v, "buffs");
        skills_[id] = std::move(s);
    });
    petEachKeyed(table, "buffs", [&](int id, const nlohmann::json& v) {
        // value() is stricter than petNumber: it throws if the entry is not an object or percent
        // is not a boolean.
        buffs_[id] = {static_cast<int>(petNumber(v, "attr")), petNumber(v, "change"),
                      v.value("percent", false)};
    });
    for (int id : petIdList(table, "awaken_items")) awakenItems_.push_back(id);
    petEachKeyed(table, "exp", [&](int level, const nlohmann::json& v) {
        // The total goes first and the level's own amount second; totalExp and exp read the pair
        // in that order.
        exp_[level] = {petNumber(v, "total"), petNumber(v, "exp")};
    });
    // A book count that is not a number throws here instead of becoming 0.
    petEachKeyed(table, "skill_books",
                 [&](int level, const nlohmann::json& v) { books_[level] = v.get<double>(); });
    maxPetColor_ = petNumber(table, "max_pet_color", 10);
    skillBookItem_ = static_cast<long long>(petNumber(table, "skill_book_item"));
}

// The one lookup behind the per-pet getters; null stands for an unknown id.
const PetTable::Row* PetTable::row(int id) const {
    auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
}

const std::string& PetTable::name(int id) const {
    const Row* r = row(id);
    return r ? r->name : PET_NO_TEXT;
}
const std::string& PetTable::className(int id) const {
    const Row* r = row(id);
    return r ? r->className : PET_NO_TEXT;
}
const std::string& PetTable::getDes(int id) const {
    const Row* r = row(id);
    return r ? r->des : PET_NO_TEXT;
}
const std::string& PetTable::getTalkText(int id) const {
    const Row* r = row(id);
    return r ? r->talk : PET_NO_TEXT;
}

std::optional<int> PetTable::modelID(int id) const {
    const Row* r = row(id);
    // Covers both an unknown pet and one without models, so front() never meets an empty list.
    if (!r || r->modelIDs.empty()) return std::nullopt;
    return r->modelIDs.front();
}
const std::vector<int>& PetTable::modelIDs(int id) const {
    const Row* r = row(id);
    return r ? r->modelIDs : PET_NO_IDS;
}

double PetTable::getHeroAttrGrow(int id, int type, int star) const {
    const Row* r = row(id);
    // type counts from 1 and is turned into an index below, so the range has to be checked first.
    // With [4, 5, 6] stored for star 3, type 2 at star 3 gives 5.
    if (!r || type < 1 || type > 3) return 0;
    auto it = r->grow.find(star);
    return it == r->grow.end() ? 0 : it->second[static_cast<std::size_t>(type - 1)];
}

double PetTable::getHeroMainAttr(int id, int type, int star, double level) const {
    // Growth times level only; the value of getInitialAttr is not included. A growth of 5 at level
    // 10 gives 50.
    return level * getHeroAttrGrow(id, type, star);
}

double PetTable::getInitialAttr(int id, int type) const {
    const Row* r = row(id);
    if (!r) return 0;
    // Here type is a map key taken from the document, so it is not limited to 1 to 3 as in
    // getHeroAttrGrow.
    auto it = r->initial.find(type);
    return it == r->initial.end() ? 0 : it->second;
}

// Null means an unknown pet or a color without an entry; an empty list means the color is there
// but holds nothing.
const std::vector<int>* PetTable::equipList(int id, int color) const {
    const Row* r = row(id);
    if (!r) return nullptr;
    auto it = r->equips.find(color);
    return it == r->equips.end() ? nullptr : &it->second;
}

int PetTable::getSkill(int id, int slot) const {
    const Row* r = row(id);
    // Slots count from 0, unlike the types of getHeroAttrGrow; a slot outside 0 to 4 gives 0
    // without touching the array.
    return r && slot >= 0 && slot < 5 ? r->skills[static_cast<std::size_t>(slot)] : 0;
}

const std::vector<int>& PetTable::circle(int id) const {
    const Row* r = row(id);
    return r ? r->circle : PET_NO_IDS;
}
const std::vector<int>& PetTable::startCircle(int id) const {
    const Row* r = row(id);
    return r ? r->startCircle : PET_NO_IDS;
}
double PetTable::stoneID(int id) const {
    const Row* r = row(id);
    return r ? r->stoneID : 0;
}
const std::array<double, 6>& PetTable::attrRates(int id) const {
    static const std::array<double, 6> none{};
    const Row* r = row(id);
    return r ? r->attrRates : none;
}
double PetTable::initialStar(int id) const {
    const Row* r = row(id);
    // An unknown pet gets the same 1 as a row that lacks the field.
    return r ? r->initialStar : 1;
}
double PetTable::isShow(int id) const {
    const Row* r = row(id);
    // An unknown pet counts as not shown, whereas a known row without the field counts as shown.
    return r ? r->isShow : 0;
}
double PetTable::getEgg(int id) const {
    const Row* r = row(id);
    return r ? r->egg : 0;
}
double PetTable::getHatchTime(int id) const {
    const Row* r = row(id);
    return r ? r->hatchTime : 0;
}
double PetTable::beforeAwaken(int id) const {
    const Row* r = row(id);
    return r ? r->beforeAwaken : 0;
}
double PetTable::afterAwaken(int id) const {
    const Row* r = row(id);
    return r ? r->afterAwaken : 0;
}
double PetTable::awakenID(int id) const {
    const Row* r = row(id);
    return r ? r->awakenID : 0;
}
double PetTable::isCanAwaken(int id) const {
    const Row* r = row(id);
    return r ? r->canAwaken : 0;
}
const std::vector<PetTable::Practice>& PetTable::practices(int id) const {
    // Its own static list, since PET_NO_IDS holds ints and cannot stand in for practices.
    static const std::vector<Practice> none;
    const Row* r = row(id);
    return r ? r->practices : none;
}
const std::vector<int>& PetTable::buffSkill(int id) const {
    const Row* r = row(id);
    return r ? r->buffSkill : PET_NO_IDS;
}
int PetTable::pugong(int id) const {
    const Row* r = row(id);
    return r ? r->pugong : 0;
}
int PetTable::enterSkill(int id) const {
    const Row* r = row(id);
    return r ? r->enterSkill : 0;
}

// Null for an unknown skill, so callers have to check before reading it.
const PetTable::Skill* PetTable::skill(int skillID) const {
    auto it = skills_.find(skillID);
    return it == skills_.end() ? nullptr : &it->second;
}
const PetTable::Buff* PetTable::buff(int buffID) const {
    auto it = buffs_.find(buffID);
    return it == buffs_.end() ? nullptr : &it->second;
}
bool PetTable::isAwakenItem(long long itemID) const {
    // Scans the whole list when the item is not in it.
    return std::find(awakenItems_.begin(), awakenItems_.end(), itemID) != awakenItems_.end();
}

double PetTable::totalExp(int level) const {
    auto it = exp_.find(level);
    // A level without an entry gives 0, as in exp and getBookNum, so a caller cannot tell it from
    // a stored 0.
    return it == exp_.end() ? 0 : it->second.first;
}
double PetTable::exp(int level) const {
    auto it = exp_.find(level);
    return it == exp_.end() ? 0 : it->second.second;
}
double PetTable::getBookNum(int level) const {
    auto it = books_.find(level);
    return it == books_.end() ? 0 : it->second;
}

}  // namespace ozu
