/*
 * Joins the display columns of the `partner` table to the battle rows held by the base class. Both
 * constructors end in readPartners, which checks ids against `pawns_` and so needs the base built
 * first. That one pass also fills the list of shown heroes, the heroes by treasure location and
 * the reverse awakening index. Position, specialty and character are translated during the load,
 * names and hero descriptions at each call. Getters for partner columns go through partner() and
 * turn its null into a default.
 */
#include "app/tables/hero_table.h"

#include <algorithm>

#include "app/core/enums/attribute_type.h"
#include "app/core/script_error.h"
#include "lib/battle/tables/cells.h"

namespace ozu {

namespace {
// Text getters return references, so their empty answer has to be an object that outlives the
// call.
const std::string EMPTY;
}  // namespace

HeroTable::HeroTable(const battle::table_source& battleTables, const TranslationTable& translation)
    : battle::table_hero(battleTables), translation_(translation) {
    readPartners(battleTables);
}

HeroTable::HeroTable(battle::table_hero rows, const battle::table_source& battleTables,
                     const TranslationTable& translation)
    : battle::table_hero(std::move(rows)), translation_(translation) {
    readPartners(battleTables);
}

void HeroTable::readPartners(const battle::table_source& battleTables) {
    battleTables.parseRow("partner", [&](const battle::table_row& r) {
        std::optional<double> key = battle::to_number(r["id"]);
        // The 0 is only a placeholder, since a key that is no number throws below before the id is
        // used.
        const int id = key ? static_cast<int>(*key) : 0;
        if (!key || !pawns_.count(id)) {
            throw ScriptError("absence of partner table id " + battle::cell_string(r["id"]));
        }
        Partner& p = partners_[id];
        // A repeated id starts from a blank record; otherwise the practices and essences pushed
        // below would pile up on those of the earlier row.
        p = Partner{};
        p.name = battle::cell_string(r["name"]);
        p.heroDes = battle::cell_string(r["hero_des"]);
        p.position = translation_.translation(battle::cell_string(r["position"]));
        p.specialty = translation_.translation(battle::cell_string(r["specialty"]));
        p.character = translation_.translation(battle::cell_string(r["character"]));
        p.treasureDesc = battle::cell_string(r["treasure_desc"]);
        p.gender = battle::cell_number(r["gender"]);
        p.isCall = battle::cell_number(r["is_call"]);
        p.isShow = battle::cell_number(r["is_show"]);
        p.heroType = battle::cell_number(r["type"]);
        p.treasureSkill = battle::cell_number(r["treasure_skill"]);
        p.stoneId = battle::cell_number(r["honor_id"], 0);
        p.star = battle::cell_number(r["star"], 1);
        p.afterAwaken = battle::cell_number(r["after_awaken"]);
        p.beforeAwaken = battle::cell_number(r["before_awaken"]);
        // Indexes the awakening backwards for beforeAwaken: hero 5 with after_awaken 105 stores
        // 105 -> 5. If two heroes name the same form, the later row wins.
        if (p.afterAwaken && *p.afterAwaken > 0) awakenedFrom_[static_cast<int>(*p.afterAwaken)] = id;
        // An entry "100:3:25" has its colons at 3 and 5 and gives need 100, type 3, value 25.
        // Entries with fewer than two colons or a part that is no number are skipped without an
        // error.
        for (const std::string& entry : battle::cell_strings(r["practice"])) {
            const std::size_t a = entry.find(':');
            // Without a first colon the second search is skipped, as npos + 1 would wrap round to
            // 0.
            const std::size_t b = a == std::string::npos ? a : entry.find(':', a + 1);
            if (b == std::string::npos) continue;
            const auto need = battle::to_number(entry.substr(0, a));
            const auto type = battle::to_number(entry.substr(a + 1, b - a - 1));
            const auto value = battle::to_number(entry.substr(b + 1));
            if (need && type && value) p.practices.push_back({*need, static_cast<int>(*type), *value});
        }
        // "31:20" gives essence 31, amount 20. An entry without a colon has no amount and is
        // dropped.
        for (const std::string& entry : battle::cell_strings(r["essences"])) {
            const std::size_t colon = entry.find(':');
            const auto essence = battle::to_number(entry.substr(0, colon));
            const auto num =
                colon == std::string::npos ? std::nullopt : battle::to_number(entry.substr(colon + 1));
            if (essence && num)
                p.essences.emplace_back(static_cast<long long>(*essence), static_cast<long long>(*num));
        }
        // Columns attr1 to attr6 land at indexes 0 to 5; attrRate undoes the same shift.
        for (int axis = 1; axis <= 6; ++axis) {
            p.attrRates[axis - 1] = battle::cell_number(r["attr" + std::to_string(axis)], 0);
        }
        // A location of 0 counts as none, so such heroes appear in no location's list.
        if (auto location = battle::cell_number(r["treasure_location"]); location && *location != 0) {
            treasureLocations_[static_cast<int>(*location)].push_back(id);
        }
        // An empty optional never equals 1.0, so a row without a usable is_show stays hidden.
        if (p.isShow == 1.0) shown_.push_back(id);
    });
}

// Null for an id without a partner row, which includes monsters that exist only in the battle
// rows.
const HeroTable::Partner* HeroTable::partner(int id) const {
    auto it = partners_.find(id);
    return it == partners_.end() ? nullptr : &it->second;
}

// Tests the shown list, not the existence of a row: a partner whose is_show is not 1 is no hero
// here.
bool HeroTable::isHero(int id) const {
    return std::find(shown_.begin(), shown_.end(), id) != shown_.end();
}

std::optional<double> HeroTable::heroType(int id) const {
    const Partner* p = partner(id);
    return p ? p->heroType : std::nullopt;
}

std::optional<double> HeroTable::gender(int id) const {
    const Partner* p = partner(id);
    return p ? p->gender : std::nullopt;
}

// The partner row's key replaces the battle row's name; a monster without one keeps its own key,
// and a hero without one has no name.
const std::string& HeroTable::name(int id) const {
    if (const Partner* p = partner(id)) return translation_.translation(p->name);
    // hasID is asked first so that row() is reached only for an id the battle rows hold.
    if (!hasID(id) || !row(id).is_monster) return EMPTY;
    return translation_.translation(row(id).name);
}

// Unlike name(), this falls back to the battle row for heroes as well as monsters.
const std::string& HeroTable::heroDes(int id) const {
    if (const Partner* p = partner(id)) return translation_.translation(p->heroDes);
    if (!hasID(id)) return EMPTY;
    return translation_.translation(row(id).hero_des);
}

const std::string& HeroTable::position(int id) const {
    const Partner* p = partner(id);
    return p ? p->position : EMPTY;
}

const std::string& HeroTable::specialty(int id) const {
    const Partner* p = partner(id);
    return p ? p->specialty : EMPTY;
}

const std::string& HeroTable::character(int id) const {
    const Partner* p = partner(id);
    return p ? p->character : EMPTY;
}

std::optional<int> HeroTable::modelID(int id) const {
    if (!hasID(id) || row(id).model_ids.empty()) return std::nullopt;
    return row(id).model_ids.front();
}

double HeroTable::baseStar(int id) const {
    const Partner* p = partner(id);
    return p ? p->star : 1;
}

double HeroTable::stoneID(int id) const {
    const Partner* p = partner(id);
    return p ? p->stoneId : 0;
}

bool HeroTable::isCall(int id) const {
    const Partner* p = partner(id);
    return p && p->isCall == 1.0;
}

std::optional<double> HeroTable::isShow(int id) const {
    const Partner* p = partner(id);
    return p ? p->isShow : std::nullopt;
}

const std::string& HeroTable::treasureDesc(int id) const {
    const Partner* p = partner(id);
    return p ? p->treasureDesc : EMPTY;
}

const std::vector<int>& HeroTable::getTreasureHeros(int location) const {
    static const std::vector<int> none;
    auto it = treasureLocations_.find(location);
    return it == treasureLocations_.end() ? none : it->second;
}

double HeroTable::treasureSkill(int id) const {
    const Partner* p = partner(id);
    return p && p->treasureSkill ? *p->treasureSkill : 0;
}

// The range test guards the array index: axis 1 reads element 0, axis 6 element 5, and a value
// outside 1 to 6 gives 0.
double HeroTable::attrRate(int id, AttrRateIndex axis) const {
    const int n = static_cast<int>(axis);
    return n >= 1 && n <= 6 ? attrRates(id)[n - 1] : 0;
}

const std::array<double, 6>& HeroTable::attrRates(int id) const {
    static const std::array<double, 6> none{};
    const Partner* p = partner(id);
    return p ? p->attrRates : none;
}

// Comes from the battle row's attribute map, not the partner columns; an unknown id and a row
// without an HP entry both give 0.
double HeroTable::initHp(int id) const {
    if (!hasID(id)) return 0;
    const auto& attrs = row(id).attributes;
    auto it = attrs.find(static_cast<int>(AttributeType::HP));
    return it == attrs.end() ? 0 : it->second;
}

}  // namespace ozu

namespace ozu {

// Zero and negative cells mean no awakened form, the same test that decides what enters
// `awakenedFrom_`.
std::optional<int> HeroTable::afterAwaken(int id) const {
    const Partner* p = partner(id);
    if (!p || !p->afterAwaken || *p->afterAwaken <= 0) return std::nullopt;
    return static_cast<int>(*p->afterAwaken);
}

// The row's own column wins over the reverse index. The index is keyed by the awakened id, so it
// can answer even when that id has no partner row.
std::optional<int> HeroTable::beforeAwaken(int id) const {
    if (const Partner* p = partner(id); p && p->beforeAwaken && *p->beforeAwaken > 0)
        return static_cast<int>(*p->beforeAwaken);
    auto it = awakenedFrom_.find(id);
    if (it == awakenedFrom_.end()) return std::nullopt;
    return it->second;
}

const std::vector<HeroPracticeRule>& HeroTable::practices(int id) const {
    static const std::vector<HeroPracticeRule> none;
    const Partner* p = partner(id);
    return p ? p->practices : none;
}

const std::vector<std::pair<long long, long long>>& HeroTable::essences(int id) const {
    static const std::vector<std::pair<long long, long long>> none;
    const Partner* p = partner(id);
    return p ? p->essences : none;
}

}  // namespace ozu
