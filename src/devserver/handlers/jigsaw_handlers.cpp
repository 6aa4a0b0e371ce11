// The jigsaw board: twenty tiles (activity_jigsaw.json: the kind whose count each follows and the
// count it needs), each put once its kind's count has reached its amount; awards at 5, 10 and 20
// tiles put, each claimed once; finishing the board is broadcast to everyone online.
//
// The kinds' counts are the game services' (they send JIGSAW_CHANGE); here the operator's
// /player_notice of that type sets them, so the store and the client's board agree.
#include <string>

#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_activities.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_mode_records.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS jigsaw_players(player_id INTEGER PRIMARY KEY, record TEXT NOT NULL);
)sql";
const char* JIGSAW_TABLE = "jigsaw_players";

constexpr long long JIGSAW_CRYSTAL = -1;
constexpr long long JIGSAW_STEPS[] = {5, 10, 20};
constexpr long long JIGSAW_CRYSTALS[] = {50, 100, 300};
constexpr std::size_t JIGSAW_AWARDS = std::size(JIGSAW_STEPS);

nlohmann::json jigsawState(DevCall& call) {
    nlohmann::json state = loadModeRecord(call.store(), JIGSAW_TABLE, call.player().id())
                               .value_or(nlohmann::json{{"counts", nlohmann::json::object()},
                                                        {"put", nlohmann::json::array()},
                                                        {"claimed", nlohmann::json::array()}});
    return state;
}

const DevTable& jigsawTable(DevCall& call) {
    return call.tables().table("activity_jigsaw");
}

long long jigsawCell(DevCall& call, const std::string& id, const char* column) {
    return static_cast<long long>(jigsawTable(call).number(id, column).value_or(0));
}

bool jigsawPut(const nlohmann::json& state, long long id) {
    for (const nlohmann::json& v : state["put"])
        if (v == id) return true;
    return false;
}

long long jigsawPutCount(const nlohmann::json& state) {
    return static_cast<long long>(state["put"].size());
}

bool jigsawClaimed(const nlohmann::json& state, std::size_t award) {
    for (const nlohmann::json& v : state["claimed"])
        if (v == award) return true;
    return false;
}

long long jigsawCount(const nlohmann::json& state, long long type) {
    return state["counts"].value(std::to_string(type), 0LL);
}

nlohmann::json jigsawDetails(DevCall& call, const nlohmann::json& state) {
    nlohmann::json infos = nlohmann::json::array();
    for (const std::string& id : jigsawTable(call).ids())
        infos.push_back({{"jigsaw_id", std::stoll(id)},
                         {"count", jigsawCount(state, jigsawCell(call, id, "type"))},
                         {"is_put", jigsawPut(state, std::stoll(id)) ? 1 : 0}});
    nlohmann::json can = nlohmann::json::array(), done = nlohmann::json::array();
    for (std::size_t i = 0; i < JIGSAW_AWARDS; ++i) {
        can.push_back(jigsawPutCount(state) >= JIGSAW_STEPS[i] ? 1 : 0);
        done.push_back(jigsawClaimed(state, i) ? 1 : 0);
    }
    return {{"jig_infos", infos}, {"can_award", can}, {"is_awards", done}};
}

nlohmann::json loadJigsaw(DevCall& call) {
    return {{"details", jigsawDetails(call, jigsawState(call))}};
}

// {jigsaw_id}: a tile whose kind's count has reached its amount goes on the board; {award_index}
// (from 0): an award reached is claimed.
nlohmann::json putJigsaw(DevCall& call) {
    nlohmann::json state = jigsawState(call);
    const std::optional<long long> tile = call.optionalWhole("jigsaw_id", range::ID);
    const std::optional<long long> award =
        call.optionalWhole("award_index", {0, static_cast<long long>(JIGSAW_AWARDS) - 1});
    if (tile.has_value() == award.has_value()) refuseUnruled(call, "a put names one tile or one award");
    nlohmann::json awards = nlohmann::json::array();
    if (award) {
        const auto i = static_cast<std::size_t>(*award);
        if (jigsawPutCount(state) < JIGSAW_STEPS[i]) call.refuse(code::NOT_REACHED);
        if (jigsawClaimed(state, i)) call.refuse(code::ALREADY_CLAIMED);
        awards.push_back({{"table_id", JIGSAW_CRYSTAL}, {"item_num", JIGSAW_CRYSTALS[i]}});
        grantAwards(call, awards);
        state["claimed"].push_back(i);
    } else {
        const std::string id = std::to_string(*tile);
        if (!jigsawTable(call).has(id)) refuseUnruled(call, "no such tile");
        if (jigsawPut(state, *tile)) call.refuse(code::ALREADY_CLAIMED);
        if (jigsawCount(state, jigsawCell(call, id, "type")) < jigsawCell(call, id, "amount"))
            call.refuse(code::NOT_REACHED);
        state["put"].push_back(*tile);
        if (jigsawPutCount(state) == static_cast<long long>(jigsawTable(call).ids().size())) {
            const nlohmann::json message = {
                {"msg", {{"content", call.player().text("player_name")}, {"player_id", call.player().id()}}}};
            auto st = call.store().prepare("SELECT player_id FROM players");
            while (st.step()) call.push(st.integer(0), mid::BROCAST_FINISH_JIGSAW, message);
        }
    }
    saveModeRecord(call.store(), JIGSAW_TABLE, call.player().id(), state);
    nlohmann::json answer = {{"details", jigsawDetails(call, state)}};
    answer["awards"] = awards;
    return answer;
}

}  // namespace

// The count of one kind, as a JIGSAW_CHANGE notice tells it.
void setJigsawCount(DevCall& call, long long type, long long count) {
    nlohmann::json state = jigsawState(call);
    state["counts"][std::to_string(type)] = count;
    saveModeRecord(call.store(), JIGSAW_TABLE, call.player().id(), state);
}

void registerJigsawHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::Load_Jigsaw_Info, loadJigsaw);
    r.handle(mid::Put_Jigsaw, putJigsaw);
}

}  // namespace ozu::dev
