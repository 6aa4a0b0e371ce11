/*
 * Accepts chat connections on a loopback port and records each complete frame it receives. One
 * thread accepts and reads, while the test's calls send, drop and look at the records under the
 * same mutex. A connection's number is its index in order of acceptance; closed entries stay in
 * the list so that the numbers keep their meaning.
 */
#include "fake_chat_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <tuple>

#include "devserver/dev_rooms.h"
#include "engine/io/json_helpers.h"

namespace ozu::test {

std::string FakeChatServer::frame(int mid, const std::string& jsonText) {
    return dev::DevRooms::frame(mid, jsonText);
}

FakeChatServer::FakeChatServer() {
    std::tie(listenFd_, port_) = dev::DevRooms::listenOnLoopback();
    if (listenFd_ < 0) throw std::runtime_error("fake chat server cannot listen");
    // Started last, so a failed listen throws before there is a thread to join.
    thread_ = std::thread([this] { run(); });
}

FakeChatServer::~FakeChatServer() {
    // The thread sees the flag after at most one poll timeout of 10 ms. Once it is joined, the
    // connections need no lock.
    stop_ = true;
    thread_.join();
    for (auto& c : connections_) {
        if (c.open) ::close(c.fd);
    }
    ::close(listenFd_);
}

void FakeChatServer::run() {
    while (!stop_) {
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
        {
            std::lock_guard lock(mutex_);
            // poll skips a negative descriptor, so closed entries keep their place and fds[i]
            // matches connections_[i - 1].
            for (auto& c : connections_) fds.push_back({c.open ? c.fd : -1, POLLIN, 0});
        }
        // Polling happens outside the lock, so the test's calls are not held up by the wait.
        if (::poll(fds.data(), fds.size(), 10) <= 0) continue;
        std::lock_guard lock(mutex_);
        if (fds[0].revents & POLLIN) {
            int fd = accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) connections_.push_back({fd, {}, true});
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            auto& c = connections_[i - 1];
            // Checked again because drop() may have closed the connection during the poll.
            if (!c.open || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
            // Zero is the peer's orderly close and a negative value an error; both end the
            // connection.
            if (n <= 0) {
                ::close(c.fd);
                c.open = false;
                continue;
            }
            c.in.append(buf, static_cast<std::size_t>(n));
            // A frame is a length word, a mid word and the body. With a body of 5 bytes it takes
            // 13, so from 20 buffered bytes one frame is cut and 7 wait for more.
            while (c.in.size() >= 8 && c.in.size() >= 8 + dev::DevRooms::word(c.in, 0)) {
                std::uint32_t length = dev::DevRooms::word(c.in, 0);
                int mid = static_cast<int>(dev::DevRooms::word(c.in, 4));
                auto record = engine::jsonDecode(std::string_view(c.in).substr(8, length));
                // A body that does not decode is still recorded, with a null record.
                frames_.push_back({static_cast<int>(i - 1), mid, record.value_or(nullptr)});
                c.in.erase(0, 8 + length);
            }
        }
    }
}

int FakeChatServer::connections() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(connections_.size());
}

bool FakeChatServer::isOpen(int connection) const {
    std::lock_guard lock(mutex_);
    return connection < static_cast<int>(connections_.size()) && connections_[connection].open;
}

std::vector<FakeChatServer::Frame> FakeChatServer::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<FakeChatServer::Frame> FakeChatServer::framesWith(int mid) const {
    std::vector<Frame> out;
    // frames() locks and returns a copy, so the filter works on a snapshot.
    for (auto& f : frames()) {
        if (f.mid == mid) out.push_back(f);
    }
    return out;
}

void FakeChatServer::send(int connection, int mid, const nlohmann::json& record) {
    sendRaw(connection, frame(mid, engine::jsonEncode(record)));
}

void FakeChatServer::sendRaw(int connection, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    // at() throws for a number not yet accepted, where isOpen answers false.
    auto& c = connections_.at(connection);
    // MSG_NOSIGNAL makes a send to a closed peer fail instead of ending the test program with
    // SIGPIPE.
    if (c.open) ::send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void FakeChatServer::drop(int connection) {
    std::lock_guard lock(mutex_);
    auto& c = connections_.at(connection);
    if (!c.open) return;
    ::close(c.fd);
    c.open = false;
}

}  // namespace ozu::test
