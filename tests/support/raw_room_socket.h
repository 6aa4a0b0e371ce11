// A bare socket speaking the chat rooms' framing, for tests that log in or speak as a client would
// not.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "devserver/dev_rooms.h"

namespace ozu::test {

// A bare socket speaking the rooms' framing.
class RawSocket {
public:
    // `receiveBuffer` shrinks what the system takes in for the socket: a reader that never reads
    // then holds the sender's frames back sooner.
    explicit RawSocket(int port, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawSocket() { ::close(fd_); }
    bool connected() const { return connected_; }
    void send(int mid, const nlohmann::json& record) {
        std::string bytes = dev::DevRooms::frame(mid, record.dump());
        ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void sendBytes(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Bytes until the peer closes or `ms` pass; nullopt while still open.
    std::optional<std::string> readUntilClosed(int ms) {
        std::string in;
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, ms) > 0) {
            char buf[4096];
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return in;
            in.append(buf, static_cast<std::size_t>(n));
        }
        return std::nullopt;
    }
    // The next frame's message id and record; nullopt when none is whole within `ms` or the
    // peer closed.
    std::optional<std::pair<int, nlohmann::json>> readFrame(int ms) {
        pollfd p{fd_, POLLIN, 0};
        while (in_.size() < 8 || in_.size() < 8 + dev::DevRooms::word(in_, 0)) {
            char buf[16384];
            ssize_t n = ::poll(&p, 1, ms) > 0 ? ::recv(fd_, buf, sizeof buf, 0) : 0;
            if (n <= 0) return std::nullopt;
            in_.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t length = dev::DevRooms::word(in_, 0);
        const int mid = static_cast<int>(dev::DevRooms::word(in_, 4));
        nlohmann::json record = nlohmann::json::parse(in_.substr(8, length), nullptr, false);
        in_.erase(0, 8 + length);
        return std::pair{mid, std::move(record)};
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string in_;
};

}  // namespace ozu::test
