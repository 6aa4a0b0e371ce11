#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

// The chat rooms a socket can stand in, by the channel a line of the room carries.
namespace room_kind {
inline constexpr int REGION = 0;
inline constexpr int GUILD = 2;
inline constexpr int SERVICE = 4;
}  // namespace room_kind

// A logged-in socket's place: its player and the room it entered.
struct RoomEntry {
    long long player = 0;
    int kind = room_kind::REGION;
    long long room = 0;
};

// The chat-room sockets on 127.0.0.1: a client logs a socket into one room with the token its
// login gave; lines go to every socket of a room, and the server pushes its notices to the player
// on one logged-in socket. Frames as the client reads them: the JSON text's length and the
// message id, each 4 bytes big-endian, then the text.
class DevRooms {
public:
    // The entry of a login (token and the room_id it asks for); nothing for a token no session
    // holds or a room the player may not enter.
    using Enter =
        std::function<std::optional<RoomEntry>(const std::string& token, const nlohmann::json& roomId)>;
    // A message of a logged-in socket other than its heartbeat.
    using Message = std::function<void(const RoomEntry& entry, int mid, const nlohmann::json& record)>;
    using Log = std::function<void(const std::string&)>;

    static constexpr std::uint32_t MAX_FRAME_BYTES = 1024 * 1024;

    DevRooms(Enter enter, Message message, Log log);
    ~DevRooms();
    DevRooms(const DevRooms&) = delete;
    DevRooms& operator=(const DevRooms&) = delete;

    // Binds 127.0.0.1 on a free port and serves on a thread of its own; the bound port.
    int listen();
    void stop();
    int port() const { return port_; }

    // Sends one message to the player on the socket that entered first (the messages the client
    // reads only on the region socket go there); false when the player has no such socket.
    bool push(long long playerId, int mid, const nlohmann::json& message);
    // Sends one message to every socket in the room; the number of sockets reached.
    int pushRoom(int kind, long long room, int mid, const nlohmann::json& message);
    // Sends one message to every logged-in player, each on the socket that entered first; the
    // number of players reached.
    int pushAll(int mid, const nlohmann::json& message);
    // Sends one message to each of the player's sockets in rooms of that kind and closes them (a
    // member who left his guild); the number closed.
    int closeRoomsOf(long long playerId, int kind, int mid, const nlohmann::json& message);
    // Logged-in sockets of the player.
    int socketsOf(long long playerId) const;

    static std::string frame(int mid, const std::string& jsonText);
    // A listening socket on a free loopback port: its descriptor and port, or -1 for both.
    static std::pair<int, int> listenOnLoopback();
    // The big-endian word at `at` of a frame's bytes (the length at 0, the message id at 4).
    static std::uint32_t word(const std::string& in, std::size_t at);

private:
    struct Connection {
        int fd = -1;
        std::string in;
        std::optional<RoomEntry> entry;
        std::uint64_t order = 0;
    };
    struct Arrival {
        int fd;
        int mid;
        nlohmann::json record;
    };

    void run();
    // Takes the complete frames off a connection's input; false when the stream is broken.
    static bool takeFrames(Connection& c, int fd, std::vector<Arrival>& out);
    void onArrival(const Arrival& a);
    bool sendLocked(Connection& c, const std::string& bytes);
    void closeLocked(int fd);

    Enter enter_;
    Message message_;
    Log log_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Connection> connections_;
    std::uint64_t entries_ = 0;
};

}  // namespace ozu::dev
