// The player's name: the first naming is free, a rename costs crystals; random names come from the
// name table's first and last names and are never names another player holds.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace {

constexpr long long NAME_TAKEN = 20007;
constexpr std::size_t BATCH_SIZE = 5;
// Draws per batch before giving up on free names.
constexpr int DRAW_LIMIT = 200;

bool nameTaken(DevStore& store, long long self, const std::string& name) {
    auto st = store.prepare(
        "SELECT 1 FROM players WHERE player_id != ? AND json_extract(record, '$.player_name') = ?");
    st.bind(1, self).bind(2, name);
    return st.step();
}

nlohmann::json editPlayerName(DevCall& call) {
    const std::string name = call.text("player_name");
    auto points = decodeUtf8(name);
    if (!points) call.refuse(code::NAME_INVALID);
    for (char32_t cp : *points)
        if (isControl(cp)) call.refuse(code::NAME_INVALID);
    const auto least = static_cast<std::size_t>(call.tables().misc("player_name_min_length").value_or(1));
    const auto most = static_cast<std::size_t>(call.tables().misc("player_name_max_length").value_or(8));
    if (points->size() < least || points->size() > most) call.refuse(code::NAME_INVALID);
    DevPlayer& p = call.player();
    if (nameTaken(call.store(), p.id(), name)) call.refuse(NAME_TAKEN);
    // A player who has named before pays for the new name.
    if (p.get("first_edit_name") == 1) {
        const auto price = static_cast<long long>(call.tables().misc("edit_name_cost").value_or(0));
        if (p.get("crystal") < price) call.refuse(code::NOT_ENOUGH_CRYSTAL);
        p.add("crystal", -price);
    }
    p.set("player_name", name);
    p.set("first_edit_name", 1);
    return {{"player_name", name}, {"first_edit_name", 1}};
}

nlohmann::json generatePlayerName(DevCall& call) {
    const DevTable& table = call.tables().table("random_name");
    std::vector<std::string> first, last;
    for (const std::string& id : table.ids()) {
        const std::string text = table.text(id, "text").value_or("");
        if (text.empty()) continue;
        const long long kind = static_cast<long long>(table.number(id, "name_type").value_or(0));
        if (kind == 1) first.push_back(text);
        if (kind == 2) last.push_back(text);
    }
    nlohmann::json list = nlohmann::json::array();
    if (first.empty() || last.empty()) return {{"player_name_list", list}};
    DevPlayer& p = call.player();
    std::mt19937_64 random(static_cast<std::uint64_t>(call.now()) * 1000003u +
                           static_cast<std::uint64_t>(p.id()));
    for (int draw = 0; draw < DRAW_LIMIT && list.size() < BATCH_SIZE; ++draw) {
        std::string name = first[random() % first.size()] + last[random() % last.size()];
        if (std::find(list.begin(), list.end(), name) != list.end()) continue;
        if (nameTaken(call.store(), p.id(), name)) continue;
        list.push_back(std::move(name));
    }
    return {{"player_name_list", list}};
}

// The rename window was offered once; the flag keeps a later login from offering it again.
nlohmann::json showEditNameWindow(DevCall& call) {
    call.player().set("show_edit_name_flag", 1);
    return nlohmann::json::object();
}

}  // namespace

void registerNameHandlers(DevRegistry& r) {
    r.handle(mid::EDIT_PLAYER_NAME, editPlayerName);
    r.handle(mid::GENERATE_PLAYER_NAME, generatePlayerName);
    r.handle(mid::SHOW_EDIT_NAME_WINDOW, showEditNameWindow);
}

}  // namespace ozu::dev
