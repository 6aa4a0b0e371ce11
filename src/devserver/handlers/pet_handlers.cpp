// The player's pets and hero affinity as the store keeps them. No pet table ships, so nothing
// makes, feeds or grows a pet here: those requests get the server's answer for a message it does
// not serve. The records come from a test or a script that plants them. A hatched pet is marked
// shown, so the client announces it once.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS pets(player_id INTEGER NOT NULL, pet_id INTEGER NOT NULL, table_id INTEGER NOT NULL,
    star INTEGER NOT NULL DEFAULT 1, lev INTEGER NOT NULL DEFAULT 1, exp INTEGER NOT NULL DEFAULT 0,
    color INTEGER NOT NULL DEFAULT 1, birthday INTEGER NOT NULL DEFAULT 0, is_born INTEGER NOT NULL DEFAULT 0,
    is_show INTEGER NOT NULL DEFAULT 0, lists TEXT NOT NULL DEFAULT '{}', PRIMARY KEY(player_id, pet_id));
CREATE TABLE IF NOT EXISTS library_infos(player_id INTEGER NOT NULL, partner_id INTEGER NOT NULL,
    info TEXT NOT NULL, PRIMARY KEY(player_id, partner_id));
CREATE TABLE IF NOT EXISTS library_talks(player_id INTEGER NOT NULL, talk_id INTEGER NOT NULL,
    state INTEGER NOT NULL, PRIMARY KEY(player_id, talk_id));
)sql";

// A stored JSON text; an object when it is none (a planted row that is not JSON reads as empty).
nlohmann::json stored(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

nlohmann::json pets(DevCall& call) {
    const long long player = call.player().id();
    auto st = call.store().prepare(
        "SELECT pet_id, table_id, star, lev, exp, color, birthday, is_born, is_show, lists FROM pets "
        "WHERE player_id = ? ORDER BY pet_id");
    st.bind(1, player);
    nlohmann::json list = nlohmann::json::array();
    while (st.step()) {
        nlohmann::json pet = {{"player_id", player},       {"pet_id", st.integer(0)},
                              {"table_id", st.integer(1)}, {"star", st.integer(2)},
                              {"lev", st.integer(3)},      {"exp", st.integer(4)},
                              {"color", st.integer(5)},    {"birthday", st.integer(6)},
                              {"is_born", st.integer(7)},  {"is_show", st.integer(8)}};
        // Only the list fields a record carries: skills, equips, fumos, practice_attr.
        const nlohmann::json lists = stored(st.text(9));
        for (const char* key : {"skills", "equips", "fumos", "practice_attr"})
            if (lists.contains(key) && lists[key].is_array()) pet[key] = lists[key];
        list.push_back(std::move(pet));
    }
    return {{"pets", list}};
}

// Without a pet table a pet hatches no longer than to its birthday; it is shown from then on.
nlohmann::json setShow(DevCall& call) {
    const long long petID = call.whole("pet_id", range::ID);
    auto st = call.store().prepare("SELECT birthday FROM pets WHERE player_id = ? AND pet_id = ?");
    st.bind(1, call.player().id()).bind(2, petID);
    if (!st.step()) call.refuse(code::BAD_REQUEST);
    if (call.now() < st.integer(0)) call.refuse(code::NOT_REACHED);
    auto show = call.store().prepare("UPDATE pets SET is_show = 1 WHERE player_id = ? AND pet_id = ?");
    show.bind(1, call.player().id()).bind(2, petID);
    show.run();
    return {{"pet_id", petID}, {"is_show", 1}};
}

nlohmann::json libraryInfos(DevCall& call) {
    const long long player = call.player().id();
    nlohmann::json infos = nlohmann::json::object();
    auto st = call.store().prepare(
        "SELECT partner_id, info FROM library_infos WHERE player_id = ? ORDER BY partner_id");
    st.bind(1, player);
    while (st.step()) infos[std::to_string(st.integer(0))] = stored(st.text(1));
    nlohmann::json talks = nlohmann::json::object();
    auto t =
        call.store().prepare("SELECT talk_id, state FROM library_talks WHERE player_id = ? ORDER BY talk_id");
    t.bind(1, player);
    while (t.step()) talks[std::to_string(t.integer(0))] = t.integer(1);
    return {{"library_infos", infos}, {"library_talk_infos", talks}};
}

}  // namespace

void registerPetHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::PETS_GET, pets);
    r.startUp(mid::PETS_GET);
    r.handle(mid::PET_SET_SHOW, setShow);
    // Only the login answer carries the affinity block; no request asks for it.
    r.startUp(mid::GET_LIBRARY_INFOS, libraryInfos);
}

}  // namespace ozu::dev
