#include "devserver/dev_rooms.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

#include <asio.hpp>

#include "app/net/message_ids.h"

namespace ozu::dev {

namespace {

void put(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

}  // namespace

// The socket and its queue belong to the rooms' thread; entry and order are read by pushes from
// any thread, under the rooms' lock.
struct DevRooms::Connection {
    explicit Connection(asio::ip::tcp::socket s) : socket(std::move(s)) {}
    asio::ip::tcp::socket socket;
    std::string in;
    char buffer[16 * 1024];
    std::deque<Frame> queue;
    // The frames of the write under way.
    std::vector<Frame> sending;
    std::size_t waiting = 0;
    bool open = true;
    // Closed once what waits has gone out (a member leaving his guild's room).
    bool closing = false;
    std::optional<RoomEntry> entry;
    std::uint64_t order = 0;
};

struct DevRooms::Loop {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
};

std::uint32_t DevRooms::word(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(in[at + i]);
    return v;
}

std::string DevRooms::frame(int mid, const std::string& jsonText) {
    std::string out;
    put(out, static_cast<std::uint32_t>(jsonText.size()));
    put(out, static_cast<std::uint32_t>(mid));
    return out + jsonText;
}

DevRooms::DevRooms(Enter enter, Message message, Log log)
    : enter_(std::move(enter)), message_(std::move(message)), log_(std::move(log)) {}

DevRooms::~DevRooms() {
    stop();
}

std::pair<int, int> DevRooms::listenOnLoopback() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {-1, -1};
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return {-1, -1};
    }
    return {fd, ntohs(addr.sin_port)};
}

int DevRooms::listen() {
    stop();
    auto loop = std::make_unique<Loop>();
    auto [fd, port] = listenOnLoopback();
    asio::error_code ec;
    if (fd >= 0) loop->acceptor.assign(asio::ip::tcp::v4(), fd, ec);
    if (fd < 0 || ec) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("devserver: cannot open the chat-room port");
    }
    {
        std::lock_guard lock(mutex_);
        loop_ = std::move(loop);
        open_ = true;
    }
    port_ = port;
    accept();
    thread_ = std::thread([this] {
        // The loop ends when stop() has closed every socket and the acceptor.
        loop_->io.run();
    });
    return port_;
}

void DevRooms::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        open_ = false;
        asio::post(loop_->io, [this] { closeAll(); });
    }
    thread_.join();
    std::lock_guard lock(mutex_);
    connections_.clear();
    loop_.reset();
    port_ = 0;
}

void DevRooms::closeAll() {
    asio::error_code ec;
    loop_->acceptor.close(ec);
    std::vector<std::shared_ptr<Connection>> all;
    {
        std::lock_guard lock(mutex_);
        all.swap(connections_);
    }
    for (const auto& c : all) {
        c->open = false;
        c->socket.close(ec);
    }
}

void DevRooms::accept() {
    loop_->acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !loop_->acceptor.is_open()) return;
        if (!ec) {
            asio::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            socket.set_option(asio::socket_base::send_buffer_size(SEND_BUFFER_BYTES), ignored);
            auto c = std::make_shared<Connection>(std::move(socket));
            {
                std::lock_guard lock(mutex_);
                connections_.push_back(c);
            }
            read(c);
        }
        accept();
    });
}

bool DevRooms::takeFrames(std::string& in, std::vector<Arrival>& out) {
    while (in.size() >= 8) {
        std::uint32_t length = word(in, 0);
        if (length > MAX_FRAME_BYTES) return false;
        if (in.size() < 8 + static_cast<std::size_t>(length)) break;
        int mid = static_cast<int>(word(in, 4));
        nlohmann::json record = nlohmann::json::parse(in.substr(8, length), nullptr, false);
        in.erase(0, 8 + static_cast<std::size_t>(length));
        // A frame that is not an object is dropped; the stream itself is still sound.
        if (record.is_object()) out.push_back({mid, std::move(record)});
    }
    return true;
}

void DevRooms::read(const std::shared_ptr<Connection>& c) {
    c->socket.async_read_some(asio::buffer(c->buffer), [this, c](const asio::error_code& ec, std::size_t n) {
        if (!c->open) return;
        if (ec) return drop(c, {});
        c->in.append(c->buffer, n);
        std::vector<Arrival> arrivals;
        if (!takeFrames(c->in, arrivals)) return drop(c, "devserver: chat-room frame over the limit");
        for (const Arrival& a : arrivals) {
            if (!c->open) return;
            try {
                onArrival(c, a);
            } catch (const std::exception& e) {
                // One bad message costs its own line, not the room's thread.
                if (log_) log_(std::string("devserver: chat-room message dropped: ") + e.what());
            }
        }
        if (c->open) read(c);
    });
}

void DevRooms::onArrival(const std::shared_ptr<Connection>& c, const Arrival& a) {
    if (a.mid == mid::TCP_LOGIN) {
        const nlohmann::json& token = a.record.contains("token") ? a.record["token"] : nlohmann::json();
        const nlohmann::json room = a.record.value("room_id", nlohmann::json());
        // The session check takes the server's lock: never while holding this one.
        std::optional<RoomEntry> entry =
            token.is_string() && enter_ ? enter_(token.get<std::string>(), room) : std::nullopt;
        bool admitted = false;
        {
            std::lock_guard lock(mutex_);
            // No entry and no pushes without a live session and a room of the player's.
            admitted = entry && !c->entry;
            if (admitted) {
                c->entry = entry;
                c->order = ++entries_;
            }
        }
        if (!admitted) {
            if (log_) log_("devserver: chat-room login refused");
            return drop(c, {});
        }
        // Queued at once, ahead of any push the entry has just let in: those were posted.
        enqueue(c, std::make_shared<const std::string>(
                       frame(mid::CHAT_ROOM_ENTERED, nlohmann::json{{"room_id", entry->room}}.dump())));
        return;
    }
    std::optional<RoomEntry> entry;
    {
        std::lock_guard lock(mutex_);
        entry = c->entry;
    }
    // Anything but the login before the login ends the socket.
    if (!entry) return drop(c, {});
    if (a.mid == mid::SOCKET_HEARTBEAT) return;
    // The server's handling takes its own lock: never while holding this one.
    if (message_) message_(*entry, a.mid, a.record);
}

void DevRooms::sendLocked(const std::shared_ptr<Connection>& c, Frame bytes) {
    // Posted, so a push from a request's thread and one from the rooms' own keep their order.
    asio::post(loop_->io, [this, c, bytes = std::move(bytes)]() mutable { enqueue(c, std::move(bytes)); });
}

void DevRooms::enqueue(const std::shared_ptr<Connection>& c, Frame bytes) {
    if (!c->open) return;
    // Only frames behind others count against the bound: one large notice to a socket that keeps
    // up is no sign of a reader gone.
    if (c->waiting > 0 && c->waiting + bytes->size() > MAX_QUEUED_BYTES) {
        std::optional<RoomEntry> entry;
        {
            std::lock_guard lock(mutex_);
            entry = c->entry;
        }
        return drop(c, "devserver: chat-room socket of player " + std::to_string(entry ? entry->player : 0) +
                           " dropped: it reads nothing and " + std::to_string(c->waiting) +
                           " bytes wait for it");
    }
    c->waiting += bytes->size();
    c->queue.push_back(std::move(bytes));
    if (c->sending.empty()) write(c);
}

void DevRooms::write(const std::shared_ptr<Connection>& c) {
    // Everything waiting goes out in one write: fewer calls, and no small frame held back behind
    // another's acknowledgement.
    std::vector<asio::const_buffer> buffers;
    while (!c->queue.empty()) {
        buffers.push_back(asio::buffer(*c->queue.front()));
        c->sending.push_back(std::move(c->queue.front()));
        c->queue.pop_front();
    }
    asio::async_write(c->socket, buffers, [this, c](const asio::error_code& ec, std::size_t n) {
        if (!c->open) return;
        if (ec) return drop(c, {});
        c->waiting -= n;
        c->sending.clear();
        if (!c->queue.empty())
            write(c);
        else if (c->closing)
            drop(c, {});
    });
}

void DevRooms::drop(const std::shared_ptr<Connection>& c, const std::string& why) {
    if (!c->open) return;
    c->open = false;
    asio::error_code ec;
    c->socket.close(ec);
    c->queue.clear();
    {
        std::lock_guard lock(mutex_);
        connections_.erase(std::remove(connections_.begin(), connections_.end(), c), connections_.end());
    }
    if (!why.empty() && log_) log_(why);
}

bool DevRooms::push(long long playerId, int mid, const nlohmann::json& message) {
    // The client hears these only on its region socket.
    const bool regionOnly =
        mid == mid::CHAT_FROM_PLAYER || mid == mid::CHAT_FROM_FRIEND || mid == mid::FORCE_RELOAD;
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    std::shared_ptr<Connection> first;
    for (const auto& c : connections_) {
        if (!c->entry || c->entry->player != playerId) continue;
        if (regionOnly && c->entry->kind != room_kind::REGION) continue;
        if (!first || c->order < first->order) first = c;
    }
    if (!first) return false;
    sendLocked(first, std::make_shared<const std::string>(frame(mid, message.dump())));
    return true;
}

int DevRooms::pushRoom(int kind, long long room, int mid, const nlohmann::json& message) {
    const Frame bytes = std::make_shared<const std::string>(frame(mid, message.dump()));
    std::lock_guard lock(mutex_);
    if (!open_) return 0;
    int reached = 0;
    for (const auto& c : connections_) {
        if (!c->entry || c->entry->kind != kind || c->entry->room != room) continue;
        sendLocked(c, bytes);
        ++reached;
    }
    return reached;
}

int DevRooms::pushAll(int mid, const nlohmann::json& message) {
    const Frame bytes = std::make_shared<const std::string>(frame(mid, message.dump()));
    std::lock_guard lock(mutex_);
    if (!open_) return 0;
    std::map<long long, std::shared_ptr<Connection>> first;
    for (const auto& c : connections_) {
        if (!c->entry) continue;
        auto [it, added] = first.try_emplace(c->entry->player, c);
        if (!added && c->order < it->second->order) it->second = c;
    }
    for (const auto& [player, c] : first) sendLocked(c, bytes);
    return static_cast<int>(first.size());
}

int DevRooms::closeRoomsOf(long long playerId, int kind, int mid, const nlohmann::json& message) {
    const Frame bytes = std::make_shared<const std::string>(frame(mid, message.dump()));
    std::lock_guard lock(mutex_);
    if (!open_) return 0;
    int closed = 0;
    for (const auto& c : connections_) {
        if (!c->entry || c->entry->player != playerId || c->entry->kind != kind) continue;
        sendLocked(c, bytes);
        // Out of the room at once: no line pushed after this one reaches the socket.
        c->entry.reset();
        asio::post(loop_->io, [this, c] { closeWhenSent(c); });
        ++closed;
    }
    return closed;
}

void DevRooms::closeWhenSent(const std::shared_ptr<Connection>& c) {
    if (!c->open) return;
    c->closing = true;
    if (c->sending.empty() && c->queue.empty()) drop(c, {});
}

int DevRooms::socketsOf(long long playerId) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(connections_.begin(), connections_.end(), [&](const auto& c) {
        return c->entry && c->entry->player == playerId;
    }));
}

}  // namespace ozu::dev
