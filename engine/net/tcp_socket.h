#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A message socket to a chat server, non-blocking and advanced by poll on the frame loop. A frame
// on the wire is a 4-byte big-endian length of the JSON text, a 4-byte big-endian message id, then
// the UTF-8 JSON text of one object.
class TcpSocket : public std::enable_shared_from_this<TcpSocket> {
public:
    // A peer announcing a larger frame is cut off: the stream cannot be trusted after it.
    static constexpr std::uint32_t MAX_FRAME_BYTES = 1024 * 1024;

    using Ptr = std::shared_ptr<TcpSocket>;
    using ConnectHandler = std::function<void(const Ptr&)>;
    using DisconnectHandler = std::function<void(const Ptr&)>;
    using MessageHandler = std::function<void(const Ptr&, int mid, const nlohmann::json& record)>;

    // `fallbackHost` stands in for an empty host; `framing` is the framing version (only 1 exists).
    static Ptr create(const std::string& host, int port, const std::string& fallbackHost, int framing);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    void setConnectHandler(ConnectHandler h) { onConnect_ = std::move(h); }
    void setDisconnectHandler(DisconnectHandler h) { onDisconnect_ = std::move(h); }
    void setMessageHandler(MessageHandler h) { onMessage_ = std::move(h); }

    // Starts connecting. Success and failure are both reported from a later poll.
    void connect();
    // Closes at once; the disconnect handler runs before this returns (once per socket).
    void close();
    // Queues one message; false when the socket is not connected.
    bool sendMessage(int mid, const nlohmann::json& record);

    // Reports connection, messages and disconnection through the handlers.
    void poll();
    // Waits at most `ms` real milliseconds for activity (tests only).
    void waitForActivity(int ms);

    bool isConnected() const { return state_ == State::CONNECTED; }
    bool isClosed() const { return state_ == State::CLOSED; }
    int nativeHandle() const { return fd_; }
    // What a wait on the socket listens for: input, and writability only while connecting or with
    // output queued (an idle connected socket is always writable, so a wait on that returns at once).
    short pollEvents() const;
    const std::string& host() const { return host_; }
    int port() const { return port_; }

private:
    enum class State { IDLE, CONNECTING, CONNECTED, CLOSED };
    TcpSocket(std::string host, int port);
    void fail(const std::string& why);
    bool flush();
    bool readFrames();

    std::string host_;
    int port_;
    int fd_ = -1;
    State state_ = State::IDLE;
    bool failPending_ = false;
    std::string in_;
    std::string out_;
    ConnectHandler onConnect_;
    DisconnectHandler onDisconnect_;
    MessageHandler onMessage_;
};

}  // namespace engine
