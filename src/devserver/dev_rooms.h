#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
//
// A push only queues its frame: the sockets are written by the rooms' own thread, without
// blocking and with no lock held, so a socket that does not read holds up nobody but itself. Its
// queue is bounded: a socket whose waiting frames would pass MAX_QUEUED_BYTES is dropped.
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
    // Bytes a socket may have waiting that the system has not taken yet: some hundreds of chat
    // lines, far more than a reading client ever falls behind.
    static constexpr std::size_t MAX_QUEUED_BYTES = 256 * 1024;
    // What the system itself holds for a socket before frames wait in its queue.
    static constexpr int SEND_BUFFER_BYTES = 64 * 1024;

    DevRooms(Enter enter, Message message, Log log);
    ~DevRooms();
    DevRooms(const DevRooms&) = delete;
    DevRooms& operator=(const DevRooms&) = delete;

    // Binds 127.0.0.1 on a free port and serves on a thread of its own; the bound port.
    int listen();
    void stop();
    int port() const { return port_; }

    // Queues one message for the player on the socket that entered first (the messages the client
    // reads only on the region socket go there); false when the player has no such socket.
    bool push(long long playerId, int mid, const nlohmann::json& message);
    // Queues one message for every socket in the room; the number of sockets it went to.
    int pushRoom(int kind, long long room, int mid, const nlohmann::json& message);
    // Queues one message for every logged-in player, each on the socket that entered first; the
    // number of players it went to.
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
    struct Connection;
    struct Loop;
    using Frame = std::shared_ptr<const std::string>;
    struct Arrival {
        int mid;
        nlohmann::json record;
    };

    // Everything below runs on the rooms' thread but the queueing half of send().
    void accept();
    void read(const std::shared_ptr<Connection>& c);
    // Takes the complete frames off a connection's input; false when the stream is broken.
    static bool takeFrames(std::string& in, std::vector<Arrival>& out);
    void onArrival(const std::shared_ptr<Connection>& c, const Arrival& a);
    // Hands the frame to the rooms' thread for the socket; the caller holds mutex_.
    void sendLocked(const std::shared_ptr<Connection>& c, Frame bytes);
    void enqueue(const std::shared_ptr<Connection>& c, Frame bytes);
    void write(const std::shared_ptr<Connection>& c);
    void drop(const std::shared_ptr<Connection>& c, const std::string& why);
    void closeWhenSent(const std::shared_ptr<Connection>& c);
    void closeAll();

    Enter enter_;
    Message message_;
    Log log_;
    int port_ = 0;
    std::unique_ptr<Loop> loop_;
    std::thread thread_;
    // The logged-in places and the live sockets; never held while a socket is written or the
    // server is called.
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Connection>> connections_;
    bool open_ = false;
    std::uint64_t entries_ = 0;
};

}  // namespace ozu::dev
