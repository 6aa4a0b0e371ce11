#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/dev_numbers.h"
#include "devserver/dev_player.h"

namespace ozu::dev {

class DevStore;
class DevTables;
class DevRules;
class DevServer;

// A request the server cannot honour: nothing it did is kept, and the client is told the code of
// the message table that it shows. `status` other than 200 marks a refused login.
struct DevRefusal : std::runtime_error {
    DevRefusal(long long c, std::string msg = {}, int s = 200)
        : std::runtime_error("refused " + std::to_string(c)), code(c), message(std::move(msg)), status(s) {}
    // A refusal that tells the client more than its code (the seconds of a wait).
    DevRefusal(long long c, nlohmann::json more)
        : std::runtime_error("refused " + std::to_string(c)), code(c), status(200), fields(std::move(more)) {}
    long long code;
    // Empty: the client shows the code's own text as a toast.
    std::string message;
    int status;
    // Fields beside the code and the message in a refusal of status 200; they never replace
    // `error_code` or `error_msg`.
    nlohmann::json fields = nlohmann::json::object();

    // The answer as the client receives it.
    nlohmann::json body() const;
};

// Message codes the development server refuses with (rows of the message table).
namespace code {
inline constexpr long long BAD_REQUEST = 20002;
inline constexpr long long SESSION_EXPIRED = 20003;
inline constexpr long long NO_ACCOUNT = 20004;
inline constexpr long long NAME_INVALID = 20008;
inline constexpr long long NOT_ENOUGH_ENERGY = 20013;
inline constexpr long long NOT_ENOUGH_CRYSTAL = 20014;
inline constexpr long long NOT_ENOUGH_MANA = 20015;
inline constexpr long long NOT_ENOUGH_ITEMS = 20016;
inline constexpr long long BAG_FULL = 20030;
inline constexpr long long LEVEL_TOO_LOW = 20028;
inline constexpr long long NO_USES_LEFT = 20029;
inline constexpr long long ALREADY_CLAIMED = 20031;
inline constexpr long long NOT_REACHED = 20032;
// A sent text that is not well-formed or holds a control character (dev_text.h).
inline constexpr long long TEXT_INVALID = 38506;
inline constexpr long long VIP_TOO_LOW = 20034;
inline constexpr long long NO_SUCH_HERO = 30010;
inline constexpr long long HERO_LEVEL_CAP = 30011;
inline constexpr long long NOT_BUILT_YET = 35200;
inline constexpr long long ACTIVITY_CLOSED = 40002;
inline constexpr long long OFFER_GONE = 40004;
inline constexpr long long UNKNOWN = 90001;
}  // namespace code

// One request as a handler sees it: what was sent, the store inside the request's transaction,
// the tables, the time, and the player of the session.
class DevCall {
public:
    DevCall(DevServer& server, int mid, const nlohmann::json& params, long long now)
        : server_(server), mid_(mid), params_(params), now_(now) {}

    int mid() const { return mid_; }
    const nlohmann::json& params() const { return params_; }
    long long now() const { return now_; }
    DevServer& server() const { return server_; }
    DevStore& store() const;
    const DevTables& tables() const;
    const DevRules& rules() const;

    // The session's player; a refusal when the request carries no live session.
    DevPlayer& player();
    bool hasPlayer() const { return player_.has_value(); }
    void setPlayer(DevPlayer player) {
        startCrystal_ = player.get("crystal");
        player_ = std::move(player);
    }
    // The player's crystals when the request began.
    long long startCrystal() const { return startCrystal_; }

    // Every count, id and amount of a request is read here, never from params() directly: a whole
    // number (dev_numbers.h) within the range the message allows, else the request is refused
    // (BAD_REQUEST) before anything changed. optionalWhole gives nothing only for a missing field.
    long long whole(std::string_view key, Range range) const;
    std::optional<long long> optionalWhole(std::string_view key, Range range) const;
    // The same for a value inside the request: an entry of a list, a field of an entry.
    long long wholeOf(const nlohmann::json& value, Range range) const;
    // A list field of at most `most` entries; refused when missing, no list, or longer.
    const nlohmann::json& list(std::string_view key, std::size_t most = MOST_ENTRIES) const;
    // The ids of a field joined by "|" ("3|7|9|"; one id may come as a bare number), empty pieces
    // skipped; refused when a piece is no id or there are more than `most`.
    std::vector<long long> idList(std::string_view key, std::size_t most) const;
    std::string text(std::string_view key) const;
    // a * b and a + b for amounts a request asks for; refused when they would leave 64 bits.
    long long times(long long a, long long b) const;
    long long plus(long long a, long long b) const;

    [[noreturn]] void refuse(long long code) const { throw DevRefusal(code); }
    // With fields the client reads beside the code (an object).
    [[noreturn]] void refuse(long long code, nlohmann::json fields) const {
        throw DevRefusal(code, std::move(fields));
    }

    // Mission records the request moved; they ride along in the answer as its `mission_` block.
    void addMissionRecord(nlohmann::json record) { missionBlock_.push_back(std::move(record)); }
    const nlohmann::json& missionBlock() const { return missionBlock_; }

    // A side block of the answer (`new_mail_flag_`, say), beside the message's own fields.
    void addSideBlock(const std::string& key, nlohmann::json value) { sideBlocks_[key] = std::move(value); }
    const nlohmann::json& sideBlocks() const { return sideBlocks_; }

    // A message for a player's chat-room socket, sent once the request's changes are kept.
    struct Push {
        long long player;
        int mid;
        nlohmann::json message;
    };
    void push(long long playerId, int mid, nlohmann::json message) {
        pushes_.push_back({playerId, mid, std::move(message)});
    }
    const std::vector<Push>& pushes() const { return pushes_; }
    // A message for every socket in a chat room (its kind and id), sent the same way.
    struct RoomPush {
        int kind;
        long long room;
        int mid;
        nlohmann::json message;
    };
    void pushRoom(int kind, long long room, int mid, nlohmann::json message) {
        roomPushes_.push_back({kind, room, mid, std::move(message)});
    }
    const std::vector<RoomPush>& roomPushes() const { return roomPushes_; }
    // The player's guild-room sockets hear that the room is closed and are closed, once the
    // request's changes are kept.
    void closeGuildRoom(long long playerId) { closedGuildRooms_.push_back(playerId); }
    const std::vector<long long>& closedGuildRooms() const { return closedGuildRooms_; }
    // A message for every logged-in player, each on the socket that takes his pushes.
    struct EveryonePush {
        int mid;
        nlohmann::json message;
    };
    void pushEveryone(int mid, nlohmann::json message) {
        everyonePushes_.push_back({mid, std::move(message)});
    }
    const std::vector<EveryonePush>& everyonePushes() const { return everyonePushes_; }

private:
    DevServer& server_;
    int mid_;
    const nlohmann::json& params_;
    long long now_;
    std::optional<DevPlayer> player_;
    long long startCrystal_ = 0;
    nlohmann::json missionBlock_ = nlohmann::json::array();
    nlohmann::json sideBlocks_ = nlohmann::json::object();
    std::vector<Push> pushes_;
    std::vector<RoomPush> roomPushes_;
    std::vector<long long> closedGuildRooms_;
    std::vector<EveryonePush> everyonePushes_;
};

}  // namespace ozu::dev
