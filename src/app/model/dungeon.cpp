/*
 * Holds the dungeon maps the server lists and moves their progress on locally when a battle is
 * won. load fills dungeonItems_ and sets loaded_, after which further loads answer from memory;
 * the reload event only drops the flag, so the old items stay readable until the next load. Each
 * item mixes what the server sent with lookups in the shared tables, and does without a table that
 * is absent. The lookups by item hand out pointers into dungeonItems_, which a forced load or a
 * new answer makes invalid.
 */
#include "app/model/dungeon.h"

#include "app/core/enums/instance_type.h"
#include "app/core/enums/stage_level.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/side_mode_model_tables.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

long long dungeonField(const nlohmann::json& record, const char* key) {
    return readWholeField(record, key).value_or(0);
}

constexpr int DUNGEON_NORMAL_LEVEL = static_cast<int>(StageLevel::NORMAL);

}  // namespace

DungeonStage::DungeonStage(const nlohmann::json& entry)
    : stageID_(dungeonField(entry, "table_id")),
      playerID_(dungeonField(entry, "player_id")),
      startTime_(dungeonField(entry, "start_time")),
      endTime_(dungeonField(entry, "end_time")) {
    if (entry.is_object() && entry.contains("player_name")) {
        const nlohmann::json& name = entry["player_name"];
        // A name that isn't text is kept as its JSON form, so the number 42 becomes "42".
        playerName_ = name.is_string() ? name.get<std::string>() : name.dump();
    }
}

// Keeps plain pointers to the tables and the clock, so both must outlive the item. The clock may
// be null.
DungeonItem::DungeonItem(const nlohmann::json& entry, const AppTables& tables, ServerTime* clock)
    : isOpen_(dungeonField(entry, "is_open")),
      mapID_(dungeonField(entry, "table_id")),
      passedStageID_(dungeonField(entry, "passed_stage_id")),
      currentStageID_(dungeonField(entry, "current_stage_id")),
      startTime_(dungeonField(entry, "start_time")),
      endTime_(dungeonField(entry, "end_time")),
      tables_(&tables),
      clock_(clock) {
    if (entry.is_object() && entry.contains("stages") && entry["stages"].is_array()) {
        // Set even when the listed array is empty: getStages then returns no stages instead of
        // turning to the stage table.
        stages_.emplace();
        for (const nlohmann::json& s : entry["stages"]) stages_->emplace_back(s);
    }
}

// Adding 86399 rounds up: 1 second left gives 1 day, 86400 still gives 1, and 86401 gives 2.
// Without a server time now is 0, so the start time itself is counted.
long long DungeonItem::getNextOpenDay() const {
    const long long now = clock_ ? clock_->getServerTime().value_or(0) : 0;
    const long long left = startTime_ - now;
    return left > 0 ? (left + 86399) / 86400 : 0;
}

long long DungeonItem::getDungeonType() const {
    return tables_->map ? tables_->map->dungeonType(mapID_) : 0;
}

// Returns a reference, so the empty fallback is static and stays valid after the call.
const std::vector<double>& DungeonItem::getDropInfo() const {
    static const std::vector<double> none;
    return tables_->map ? tables_->map->dropInfo(mapID_) : none;
}

std::vector<long long> DungeonItem::getStages() const {
    if (stages_) {
        std::vector<long long> ids;
        for (const DungeonStage& s : *stages_) ids.push_back(s.stageID_);
        return ids;
    }
    return tables_->stage ? tables_->stage->stages(mapID_, DUNGEON_NORMAL_LEVEL) : std::vector<long long>{};
}

long long DungeonItem::getStageIdx(long long stageID) const {
    // The entry's own stage list holds records, not ids, so only the table's list is searched.
    if (stages_ || !tables_->stage) return -1;
    const std::vector<long long> ids = tables_->stage->stages(mapID_, DUNGEON_NORMAL_LEVEL);
    long long found = -1;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == stageID) found = static_cast<long long>(i) + 1;
    return found;
}

Dungeon::Dungeon(ModelContext& context) : BaseModel(context) {
    registerEvent(event::RELOAD, &Dungeon::onReload);
    registerEvent(event::BATTLE_ENDED, &Dungeon::onBattleEnded);
}

// A forced load empties the list at once, so the getters find nothing until the answer comes. When
// already loaded, the callback runs before this method returns and gets a null answer. Loads made
// while an answer is still awaited each send their own request.
void Dungeon::load(bool forceReload, Callback callback) {
    if (forceReload) {
        dungeonItems_.clear();
        loaded_ = false;
    }
    if (loaded_) {
        if (callback) callback(error::OK, nullptr);
        return;
    }
    request(
        mid::LOAD_DUNGEON, nlohmann::json::object(),
        [this, callback = std::move(callback)](error err, const nlohmann::json& a, const nlohmann::json&) {
            if (succeeded(err, a)) {
                dungeonItems_.clear();
                if (a.contains("list") && a["list"].is_array())
                    for (const nlohmann::json& entry : a["list"])
                        dungeonItems_.emplace_back(entry, context().tables(), context().serverTime());
            }
            // Set on failure too: the next load answers from what is held until a reload.
            loaded_ = true;
            if (callback) callback(err, a);
        });
}

std::vector<const DungeonItem*> Dungeon::getOpenDungeonItems() const {
    std::vector<const DungeonItem*> out;
    for (const DungeonItem& item : dungeonItems_)
        if (item.isOpen_ == 1) out.push_back(&item);
    return out;
}

DungeonItem* Dungeon::getDungeonItemByID(long long mapID) {
    for (DungeonItem& item : dungeonItems_)
        if (item.mapID_ == mapID) return &item;
    return nullptr;
}

void Dungeon::onReload(Event& event) {
    if (dungeonField(event.params, "secret_open") != 1) return;
    engine::log("reload dungeon");
    loaded_ = false;
}

// Advances a map's progress after a won dungeon battle, and never moves it back. Example with
// stages 11, 12, 13 and 12 passed: winning 12 or 11 changes nothing, while winning 13 makes 13 the
// passed stage. With nothing passed yet, any win on a loaded map is taken.
void Dungeon::onBattleEnded(Event& event) {
    const nlohmann::json& e = event.extra;
    if (dungeonField(e, "instance_type") != static_cast<long long>(InstanceType::DUNGEON)) return;
    const bool won = e.contains("is_win") &&
                     (e["is_win"].is_boolean() ? e["is_win"].get<bool>() : wholeNumber(e["is_win"]) == 1);
    if (!won) return;
    const StageTable* stages = context().tables().stage.get();
    if (!stages) return;
    const long long won_stage = dungeonField(e, "instance_id");
    const long long map = stages->mapID(won_stage);
    DungeonItem* item = getDungeonItemByID(map);
    // A map the player has not loaded has nothing to advance.
    if (!item) return;
    const long long last = stages->lastStageAtLevel(map, DUNGEON_NORMAL_LEVEL);
    const long long passed = item->passedStageID_;
    if (passed > 0) {
        if (passed == won_stage) return;
        // The passed stage lies further on: the win replays an earlier stage.
        long long s = won_stage;
        // Walks forward from the won stage; meeting the passed stage means a replay. The passed
        // check comes before the last-stage check, so a replay is still seen when the passed stage
        // is the last one. The guard ends the walk if the table's links form a circle.
        for (int guard = 0; s != 0 && guard < 10000; ++guard) {
            if (s == passed) return;
            if (s == last) break;
            s = stages->nextStageID(s);
        }
    }
    item->passedStageID_ = won_stage;
    const long long next = stages->nextStageID(won_stage);
    // With no stage to follow, the current stage rests on the map's last normal one.
    item->currentStageID_ = next != 0 ? next : last;
}

}  // namespace ozu
