// The chat rooms: where their sockets are, who may enter which, the lines said in them and the
// last lines each keeps for the history.
//
// Tables:
//   chat_lines  the lines said in each room (`kind` 0 region, 2 guild, 4 cross-server, with the
//               room's id), each with its speaker, the speaker's record as sent (`np_info`), the
//               text and the time; only the newest CHAT_ROOM_HISTORY lines of a room are kept.
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_chat.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS chat_lines(seq INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL,
    room_id INTEGER NOT NULL, player_id INTEGER NOT NULL, player_type INTEGER NOT NULL DEFAULT 0,
    np_info TEXT NOT NULL, message TEXT NOT NULL, type INTEGER NOT NULL DEFAULT 0, time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chat_lines_by_room ON chat_lines(kind, room_id, seq);
)sql";

constexpr long long CHAT_ROOM_HISTORY = 50;
// What the client's input lets through: whole characters in fewer than 512 bytes.
constexpr std::size_t MAX_CHAT_LINE_BYTES = 511;
// Below this level a player reads the region and cross-server rooms but does not speak in them.
constexpr long long CHAT_SPEAK_LEVEL = 8;

std::optional<long long> chatGuildOf(DevCall& call) {
    auto st = call.store().prepare("SELECT guild_id FROM guild_members WHERE player_id = ?");
    st.bind(1, call.player().id());
    if (!st.step()) return std::nullopt;
    return st.integer(0);
}

// The speaker as every line and history entry of his carries him.
nlohmann::json chatSenderRecord(const DevPlayer& p) {
    return {{"player_id", p.id()},
            {"player_name", p.text("player_name")},
            {"player_type", p.get("player_type")},
            {"avatar_id", p.get("avatar_id")},
            {"avatar_frame_id", p.get("avatar_frame_id")},
            {"lev", p.get("lev", 1)}};
}

void dropLine(DevCall& call, const std::string& why) {
    call.server().log("devserver: chat line of player " + std::to_string(call.player().id()) +
                      " dropped: " + why);
}

void keepChatLine(DevCall& call, const RoomEntry& entry, const nlohmann::json& record,
                  const std::string& message) {
    DevStore& store = call.store();
    auto add = store.prepare(
        "INSERT INTO chat_lines(kind, room_id, player_id, player_type, np_info, message, type, time) "
        "VALUES(?, ?, ?, ?, ?, ?, 0, ?)");
    add.bind(1, static_cast<long long>(entry.kind))
        .bind(2, entry.room)
        .bind(3, call.player().id())
        .bind(4, record.value("player_type", 0LL))
        .bind(5, record.dump())
        .bind(6, message)
        .bind(7, call.now());
    add.run();
    auto trim = store.prepare(
        "DELETE FROM chat_lines WHERE kind = ? AND room_id = ? AND seq NOT IN (SELECT seq FROM chat_lines "
        "WHERE kind = ? AND room_id = ? ORDER BY seq DESC LIMIT ?)");
    trim.bind(1, static_cast<long long>(entry.kind))
        .bind(2, entry.room)
        .bind(3, static_cast<long long>(entry.kind))
        .bind(4, entry.room)
        .bind(5, CHAT_ROOM_HISTORY);
    trim.run();
}

// The room's kept lines, newest first, each the speaker's record with the text and time beside it.
nlohmann::json chatRoomLog(DevCall& call, const RoomEntry& entry) {
    auto st = call.store().prepare(
        "SELECT np_info, message, time FROM chat_lines WHERE kind = ? AND room_id = ? ORDER BY seq DESC");
    st.bind(1, static_cast<long long>(entry.kind)).bind(2, entry.room);
    nlohmann::json list = nlohmann::json::array();
    while (st.step()) {
        nlohmann::json line = nlohmann::json::parse(st.text(0), nullptr, false);
        if (!line.is_object()) line = nlohmann::json::object();
        line["message"] = st.text(1);
        line["time"] = st.integer(2);
        list.push_back(std::move(line));
    }
    return list;
}

nlohmann::json loadChatRoomInfo(DevCall& call) {
    const long long room = call.whole("room_id", range::ID);
    if (!admitToRoom(call, room)) call.refuse(code::BAD_REQUEST);
    return nlohmann::json{{"host", "127.0.0.1"}, {"port", call.server().roomPort()}, {"room_id", room}};
}

nlohmann::json getChatLog(DevCall& call) {
    const nlohmann::json& ids = call.list("room_ids", 3);
    nlohmann::json logs = nlohmann::json::object();
    for (const nlohmann::json& id : ids) {
        const long long room = call.wholeOf(id, range::ID);
        // Another room's lines are not the player's to read.
        if (const std::optional<RoomEntry> entry = admitToRoom(call, room))
            logs[std::to_string(room)] = {{"log_list", chatRoomLog(call, *entry)}};
    }
    return {{"log_list", std::move(logs)}};
}

}  // namespace

std::optional<RoomEntry> admitToRoom(DevCall& call, long long roomId) {
    DevPlayer& p = call.player();
    if (roomId == p.get("region")) return RoomEntry{p.id(), room_kind::REGION, roomId};
    if (roomId == SERVICE_ROOM_ID) return RoomEntry{p.id(), room_kind::SERVICE, roomId};
    if (chatGuildOf(call) == roomId) return RoomEntry{p.id(), room_kind::GUILD, roomId};
    return std::nullopt;
}

void onRoomMessage(DevCall& call, const RoomEntry& entry) {
    if (call.mid() != mid::CHAT_TO_PLAYER) {
        call.server().log("devserver: chat-room message " + std::to_string(call.mid()) + " ignored");
        return;
    }
    // A line goes to the room its socket stands in, and only while the player belongs there.
    if (call.whole("channel", range::INDEX) != entry.kind) return dropLine(call, "another room's channel");
    if (const std::optional<long long> room = call.optionalWhole("room_id", range::ID);
        room && *room != entry.room)
        return dropLine(call, "another room's id");
    if (!admitToRoom(call, entry.room)) return dropLine(call, "no longer the player's room");
    const std::string message = call.text("message");
    if (message.empty() || message.size() > MAX_CHAT_LINE_BYTES || !isSentText(message, false))
        return dropLine(call, "empty, over " + std::to_string(MAX_CHAT_LINE_BYTES) +
                                  " bytes, not UTF-8 or with a control character");
    const DevPlayer& p = call.player();
    if (entry.kind != room_kind::GUILD && p.get("lev", 1) < CHAT_SPEAK_LEVEL)
        return dropLine(call, "below level " + std::to_string(CHAT_SPEAK_LEVEL));
    const nlohmann::json record = chatSenderRecord(p);
    keepChatLine(call, entry, record, message);
    call.pushRoom(entry.kind, entry.room, mid::CHAT_MESSAGE,
                  {{"player_id", p.id()},
                   {"player_type", record["player_type"]},
                   {"np_info", record.dump()},
                   {"message", message},
                   {"type", 0}});
}

void registerRoomHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_CHAT_ROOM_INFO, loadChatRoomInfo);
    r.handle(mid::GET_CHAT_LOG, getChatLog);
}

}  // namespace ozu::dev
