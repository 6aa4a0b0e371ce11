/*
 * Holds a local copy of the march that a full load fills and partial answers then patch.
 * onLoadMarch_ replaces the map, the statuses and the enemy teams, while onUpdateMarch_ and
 * sweepMarch_ merge into what is there and do nothing unless a map is held. The own and hired
 * status lists are copies cut out of heroStatus_, so takeStatuses has to follow each change to it.
 * mapInfo_ being an object is the sign that the march is loaded.
 */
#include "app/march/models/march.h"

#include <algorithm>
#include <string_view>

#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/number_helpers.h"
#include "app/model/backpack.h"
#include "app/model/hero.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"

namespace ozu {

MarchHeroStatus MarchHeroStatus::of(const nlohmann::json& record) {
    MarchHeroStatus s;
    // Anything but an object keeps the struct's own defaults, while an object lacking a field
    // reads 0 there: {"hp": 40} gives hp 40 and mp 0.
    if (!record.is_object()) return s;
    s.health = readWholeField(record, "health").value_or(0);
    s.hp = readNumberField(record, "hp").value_or(0);
    s.mp = readNumberField(record, "mp").value_or(0);
    s.isReborn = readWholeField(record, "is_reborn").value_or(0);
    return s;
}

void March::onRegister() {
    registerEvent(event::LOAD_MARCH, &March::onLoadMarch_);
    registerEvent(event::MARCH_UPDATE, &March::onUpdateMarch_);
    registerEvent(event::MARCH_ADVANCE, &March::sweepMarch_);
    registerEvent(event::UPDATE_MARCH_ONTIME, [this](Event&) { loadMarch(); });
}

void March::loadMarchInfo(const nlohmann::json&, std::function<void(error)> callback) {
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self || !self->isFuncOpen(wire(FunctionID::ID_MARCH))) {
        // The callback may be empty, and on this path it runs before loadMarchInfo returns.
        if (callback) callback(error::ERROR);
        return;
    }
    request(mid::LOAD_MARCH, nlohmann::json::object(),
            [callback](error err, const nlohmann::json&, const nlohmann::json&) {
                if (callback) callback(err);
            });
}

void March::loadMarch() {
    // The callback does nothing because onLoadMarch_ is what fills the state.
    request(mid::LOAD_MARCH, nlohmann::json::object(),
            [](error, const nlohmann::json&, const nlohmann::json&) {});
}

void March::takeStatuses() {
    const nlohmann::json& self = jsonField(heroStatus_, "self_list");
    // A list that is missing or written as [] becomes an empty object, so a lookup by hero id
    // simply finds nothing.
    selfStatus_ = self.is_object() ? self : nlohmann::json::object();
    const nlohmann::json& rent = jsonField(heroStatus_, "rent_list");
    rentStatus_ = rent.is_object() ? rent : nlohmann::json::object();
}

namespace {

// An empty part of an update (the server writes an empty list as [] too) changes nothing.
nlohmann::json withoutEmptyParts(const nlohmann::json& part) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = part.begin(); it != part.end(); ++it) {
        // {"a": {}, "b": {"c": [], "d": 2}} becomes {"b": {"d": 2}}. The test looks at the value
        // before filtering, so {"a": {"b": []}} still leaves {"a": {}}. Arrays with content are
        // copied whole.
        if ((it->is_object() || it->is_array()) && it->empty()) continue;
        out[it.key()] = it->is_object() ? withoutEmptyParts(*it) : *it;
    }
    return out;
}

void mergePart(nlohmann::json& into, const nlohmann::json& answer, std::string_view key) {
    const nlohmann::json& part = jsonField(answer, key);
    if (!part.is_object()) return;
    // The merge needs an object on both sides, so a target of another type starts again as an
    // empty one.
    if (!into.is_object()) into = nlohmann::json::object();
    tableMerge(into, withoutEmptyParts(part));
}

}  // namespace

void March::onLoadMarch_(Event& event) {
    const nlohmann::json& answer = event.params;
    const nlohmann::json& map = jsonField(answer, "map_info");
    // Without a map the answer is dropped before any member changes, so the earlier state stays
    // whole.
    if (!map.is_object()) return;
    mapInfo_ = map;
    const nlohmann::json& status = jsonField(answer, "hero_status");
    heroStatus_ = status.is_object() ? status : nlohmann::json::object();
    takeStatuses();
    const nlohmann::json& teams = jsonField(answer, "enemies");
    enemies_ = teams.is_array() || teams.is_object() ? teams : nlohmann::json::array();
    // A load sets the flag outright: a missing stage_done gives false.
    stageDone_ = readWholeField(mapInfo_, "stage_done") == 1;
}

nlohmann::json* March::teamHero(nlohmann::json& heroes, const std::string& key) {
    if (heroes.is_object()) {
        auto it = heroes.find(key);
        return it == heroes.end() ? nullptr : &*it;
    }
    if (!heroes.is_array()) return nullptr;
    // List keys count from 1: in a list of five, "3" gives the element at index 2, while "0", "6"
    // or a key that is not a whole number gives null. The pointer leads into the caller's json and
    // lasts only while that list is not resized.
    const std::optional<long long> at = wholeNumber(nlohmann::json(key));
    if (!at || *at < 1 || *at > static_cast<long long>(heroes.size())) return nullptr;
    return &heroes[static_cast<std::size_t>(*at - 1)];
}

void March::onUpdateMarch_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (isRefusal(answer)) return;
    // After the daily refresh dropped the map, the next opening loads the whole march afresh; a
    // part merged into nothing would pass for a map.
    if (!hasMapInfo()) return;
    mergePart(mapInfo_, answer, "map_info");
    mergePart(heroStatus_, answer, "hero_status");
    takeStatuses();
    // Read from the merged map, so an answer without stage_done finds the value held before.
    // Values other than 0 and 1 leave the flag as it is.
    const std::optional<long long> done = readWholeField(mapInfo_, "stage_done");
    if (done == 1) stageDone_ = true;
    if (done == 0) stageDone_ = false;

    const nlohmann::json& enemyStatus = jsonField(answer, "enemy_status");
    if (!enemyStatus.is_object() && !enemyStatus.is_array()) return;
    // The stage comes from the map as just merged: a passed_stage of 4 gives stage 5 and the team
    // at index 4. At 15 the stage is 16, past a list of fifteen teams, and nothing more is
    // applied.
    const int stage = getCurrentStage();
    nlohmann::json* team = nullptr;
    if (enemies_.is_array() && stage >= 1 && stage <= static_cast<int>(enemies_.size()))
        team = &enemies_[static_cast<std::size_t>(stage - 1)];
    if (!team || !team->is_object() || !team->contains("heroes")) return;
    nlohmann::json& heroes = (*team)["heroes"];
    auto apply = [&heroes](const std::string& ownKey, const nlohmann::json& entry) {
        if (!entry.is_object()) return;
        std::string key = ownKey;
        // A hero_id inside the entry takes precedence over the key or position the entry came
        // under.
        if (std::optional<long long> id = readWholeField(entry, "hero_id")) key = std::to_string(*id);
        nlohmann::json* hero = teamHero(heroes, key);
        if (!hero || !hero->is_object()) return;
        // Only these four fields are copied, and only when present; the rest of the hero's record
        // stays.
        for (const char* field : {"health", "hp", "mp", "is_reborn"})
            if (entry.contains(field)) (*hero)[field] = entry[field];
    };
    if (enemyStatus.is_object()) {
        for (auto it = enemyStatus.begin(); it != enemyStatus.end(); ++it) apply(it.key(), it.value());
    } else {
        // Positions are turned into keys from 1, as teamHero expects for a list.
        for (std::size_t k = 0; k < enemyStatus.size(); ++k) apply(std::to_string(k + 1), enemyStatus[k]);
    }
}

void March::sweepMarch_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (isRefusal(answer) || !hasMapInfo()) return;
    mergePart(mapInfo_, answer, "map_info");
    mergePart(heroStatus_, answer, "hero_status");
    takeStatuses();
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self) return;
    // Taken before the loop so that the check after addHero can tell whether this model still
    // exists before going on.
    std::weak_ptr<bool> alive = lifetime();
    for (const nlohmann::json& group : jsonField(answer, "award")) {
        if (!group.is_array()) continue;
        for (const nlohmann::json& record : group) {
            const nlohmann::json& partner = jsonField(record, "is_partner");
            // Compared with real booleans: a record whose is_partner is missing or is the number 1
            // matches neither branch and is skipped.
            if (partner == true) {
                auto hero = std::make_shared<Hero>();
                hero->populate(record);
                self->addHero(hero);
                if (alive.expired()) return;
            } else if (partner == false) {
                auto id = readWholeField(record, "table_id");
                auto num = readWholeField(record, "item_num");
                if (id && num && self->getBackpack()) self->getBackpack()->addItemsByID(*id, *num);
            }
        }
    }
}

int March::getCurrentStage() const {
    const std::optional<long long> passed = readWholeField(mapInfo_, "passed_stage");
    if (!passed) return 1;
    // Clamped before the narrowing cast and the + 1: -2 gives stage 1, 15 gives 16, and so does
    // 40.
    return static_cast<int>(std::clamp<long long>(*passed, 0, STAGE_COUNT)) + 1;
}

const nlohmann::json& March::getEnemy(int stage) const {
    // Static because the function returns a reference, which has to outlive the call.
    static const nlohmann::json none;
    if (!enemies_.is_array() || stage < 1 || stage > static_cast<int>(enemies_.size())) return none;
    return enemies_[static_cast<std::size_t>(stage - 1)];
}

long long March::resetsLeft() const {
    return std::max<long long>(0, readWholeField(mapInfo_, "resets_left").value_or(0));
}

bool March::hasFight() const {
    return readWholeField(mapInfo_, "has_fight").value_or(0) > 0;
}

MarchHeroStatus March::selfStatusOf(long long heroId) const {
    // The status lists are json objects, so the numeric hero id is looked up as text.
    return MarchHeroStatus::of(jsonField(selfStatus_, std::to_string(heroId)));
}

}  // namespace ozu
