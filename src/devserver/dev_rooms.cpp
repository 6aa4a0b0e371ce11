#include "devserver/dev_rooms.h"

#include <tuple>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "app/net/message_ids.h"

namespace ozu::dev {

namespace {

void put(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

}  // namespace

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
    std::tie(listenFd_, port_) = listenOnLoopback();
    if (listenFd_ < 0 || ::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        throw std::runtime_error("devserver: cannot open the chat-room port");
    }
    stop_ = false;
    thread_ = std::thread([this] { run(); });
    return port_;
}

void DevRooms::stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    char c = 0;
    (void)!::write(wakeFds_[1], &c, 1);
    thread_.join();
    std::lock_guard lock(mutex_);
    for (Connection& c2 : connections_) ::close(c2.fd);
    connections_.clear();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
    listenFd_ = wakeFds_[0] = wakeFds_[1] = -1;
    port_ = 0;
}

bool DevRooms::takeFrames(Connection& c, int fd, std::vector<Arrival>& out) {
    while (c.in.size() >= 8) {
        std::uint32_t length = word(c.in, 0);
        if (length > MAX_FRAME_BYTES) return false;
        if (c.in.size() < 8 + static_cast<std::size_t>(length)) break;
        int mid = static_cast<int>(word(c.in, 4));
        nlohmann::json record = nlohmann::json::parse(c.in.substr(8, length), nullptr, false);
        c.in.erase(0, 8 + static_cast<std::size_t>(length));
        // A frame that is not an object is dropped; the stream itself is still sound.
        if (record.is_object()) out.push_back({fd, mid, std::move(record)});
    }
    return true;
}

void DevRooms::run() {
    while (!stop_) {
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        {
            std::lock_guard lock(mutex_);
            for (const Connection& c : connections_) fds.push_back({c.fd, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 1000) <= 0) continue;
        if (fds[1].revents & POLLIN) {
            char drain[16];
            while (::read(wakeFds_[0], drain, sizeof drain) > 0) {
            }
        }
        std::vector<Arrival> arrivals;
        {
            std::lock_guard lock(mutex_);
            if (fds[0].revents & POLLIN) {
                int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    // A client that stops reading must not hold a push (and the server) for long.
                    timeval limit{2, 0};
                    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
                    connections_.push_back({fd, {}, std::nullopt, 0});
                }
            }
            for (std::size_t i = 2; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                auto it = std::find_if(connections_.begin(), connections_.end(),
                                       [&](const Connection& c) { return c.fd == fds[i].fd; });
                if (it == connections_.end()) continue;
                char buf[4096];
                ssize_t n = ::recv(it->fd, buf, sizeof buf, 0);
                if (n <= 0 ||
                    (it->in.append(buf, static_cast<std::size_t>(n)), !takeFrames(*it, it->fd, arrivals)))
                    closeLocked(it->fd);
            }
        }
        // The session check takes the server's lock: never while holding this one.
        for (const Arrival& a : arrivals) onArrival(a);
    }
}

void DevRooms::onArrival(const Arrival& a) {
    if (a.mid == mid::TCP_LOGIN) {
        const nlohmann::json& token = a.record.contains("token") ? a.record["token"] : nlohmann::json();
        const nlohmann::json room = a.record.value("room_id", nlohmann::json());
        std::optional<RoomEntry> entry =
            token.is_string() && enter_ ? enter_(token.get<std::string>(), room) : std::nullopt;
        std::lock_guard lock(mutex_);
        auto it = std::find_if(connections_.begin(), connections_.end(),
                               [&](const Connection& c) { return c.fd == a.fd; });
        if (it == connections_.end()) return;
        // No entry and no pushes without a live session and a room of the player's.
        if (!entry || it->entry) {
            if (log_) log_("devserver: chat-room login refused");
            closeLocked(a.fd);
            return;
        }
        it->entry = entry;
        it->order = ++entries_;
        nlohmann::json entered = {{"room_id", entry->room}};
        sendLocked(*it, frame(mid::CHAT_ROOM_ENTERED, entered.dump()));
        return;
    }
    std::optional<RoomEntry> entry;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(connections_.begin(), connections_.end(),
                               [&](const Connection& c) { return c.fd == a.fd; });
        if (it == connections_.end()) return;
        // Anything but the login before the login ends the socket.
        if (!it->entry) {
            closeLocked(a.fd);
            return;
        }
        entry = it->entry;
    }
    if (a.mid == mid::SOCKET_HEARTBEAT) return;
    // The server's handling takes its own lock: never while holding this one.
    if (message_) message_(*entry, a.mid, a.record);
}

bool DevRooms::sendLocked(Connection& c, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(c.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            closeLocked(c.fd);
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void DevRooms::closeLocked(int fd) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const Connection& c) { return c.fd == fd; });
    if (it == connections_.end()) return;
    ::close(it->fd);
    connections_.erase(it);
    // The poll set still names the closed socket: wake the loop to build a new one.
    char c = 0;
    (void)!::write(wakeFds_[1], &c, 1);
}

bool DevRooms::push(long long playerId, int mid, const nlohmann::json& message) {
    // The client hears these only on its region socket.
    const bool regionOnly =
        mid == mid::CHAT_FROM_PLAYER || mid == mid::CHAT_FROM_FRIEND || mid == mid::FORCE_RELOAD;
    std::lock_guard lock(mutex_);
    Connection* first = nullptr;
    for (Connection& c : connections_) {
        if (!c.entry || c.entry->player != playerId) continue;
        if (regionOnly && c.entry->kind != room_kind::REGION) continue;
        if (!first || c.order < first->order) first = &c;
    }
    if (!first) return false;
    return sendLocked(*first, frame(mid, message.dump()));
}

int DevRooms::pushRoom(int kind, long long room, int mid, const nlohmann::json& message) {
    std::lock_guard lock(mutex_);
    std::vector<int> fds;
    for (const Connection& c : connections_)
        if (c.entry && c.entry->kind == kind && c.entry->room == room) fds.push_back(c.fd);
    const std::string bytes = frame(mid, message.dump());
    int reached = 0;
    // Descriptors, not connections: a failed send closes its socket and moves the others.
    for (int fd : fds) {
        auto it = std::find_if(connections_.begin(), connections_.end(),
                               [fd](const Connection& c) { return c.fd == fd; });
        if (it != connections_.end() && sendLocked(*it, bytes)) ++reached;
    }
    return reached;
}

int DevRooms::pushAll(int mid, const nlohmann::json& message) {
    std::lock_guard lock(mutex_);
    // Descriptors, not connections: a failed send closes its socket and moves the others.
    std::map<long long, std::pair<std::uint64_t, int>> first;
    for (const Connection& c : connections_) {
        if (!c.entry) continue;
        auto [it, added] = first.try_emplace(c.entry->player, c.order, c.fd);
        if (!added && c.order < it->second.first) it->second = {c.order, c.fd};
    }
    const std::string bytes = frame(mid, message.dump());
    int reached = 0;
    for (const auto& [player, entry] : first) {
        auto it = std::find_if(connections_.begin(), connections_.end(),
                               [fd = entry.second](const Connection& c) { return c.fd == fd; });
        if (it != connections_.end() && sendLocked(*it, bytes)) ++reached;
    }
    return reached;
}

int DevRooms::closeRoomsOf(long long playerId, int kind, int mid, const nlohmann::json& message) {
    std::lock_guard lock(mutex_);
    std::vector<int> fds;
    for (const Connection& c : connections_)
        if (c.entry && c.entry->player == playerId && c.entry->kind == kind) fds.push_back(c.fd);
    const std::string bytes = frame(mid, message.dump());
    for (int fd : fds) {
        auto it = std::find_if(connections_.begin(), connections_.end(),
                               [fd](const Connection& c) { return c.fd == fd; });
        if (it != connections_.end() && sendLocked(*it, bytes)) closeLocked(fd);
    }
    return static_cast<int>(fds.size());
}

int DevRooms::socketsOf(long long playerId) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(connections_.begin(), connections_.end(), [&](const Connection& c) {
        return c.entry && c.entry->player == playerId;
    }));
}

}  // namespace ozu::dev
