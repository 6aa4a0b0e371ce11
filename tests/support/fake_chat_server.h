#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::test {

// A chat server on 127.0.0.1 with an ephemeral port, speaking the client's framing: a 4-byte
// big-endian length of the JSON text, a 4-byte big-endian message id, the JSON text.
class FakeChatServer {
public:
    struct Frame {
        int connection;
        int mid;
        nlohmann::json record;
    };

    FakeChatServer();
    ~FakeChatServer();
    FakeChatServer(const FakeChatServer&) = delete;
    FakeChatServer& operator=(const FakeChatServer&) = delete;

    int port() const { return port_; }
    // Connections accepted so far, numbered from 0 in order of arrival.
    int connections() const;
    bool isOpen(int connection) const;
    std::vector<Frame> frames() const;
    std::vector<Frame> framesWith(int mid) const;

    void send(int connection, int mid, const nlohmann::json& record);
    void sendRaw(int connection, const std::string& bytes);
    void drop(int connection);

    static std::string frame(int mid, const std::string& jsonText);

private:
    void run();

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    struct Connection {
        int fd;
        std::string in;
        bool open = true;
    };
    std::vector<Connection> connections_;
    std::vector<Frame> frames_;
};

}  // namespace ozu::test
