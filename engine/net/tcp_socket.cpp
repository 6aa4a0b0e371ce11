/*
 * Carries JSON messages over a non-blocking TCP connection, driven by poll. connect starts the
 * attempt and poll finds its outcome, flushes out_ and lets readFrames cut in_ into messages for
 * the handler. sendMessage appends a frame to out_ and tries to write it at once. Errors go
 * through fail to close, which ends the socket for good and tells the owner. Handlers may close
 * the socket while they run, so state_ is checked again after them.
 */
#include "engine/net/tcp_socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"
#include "engine/io/json_helpers.h"

namespace engine {

namespace {

// Shifts make the byte order independent of the machine: 258 is written as 00 00 01 02.
void putBigEndian(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 24) & 0xff);
    out += static_cast<char>((v >> 16) & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
    out += static_cast<char>(v & 0xff);
}

// Needs at + 4 bytes in the buffer. The cast through unsigned char stops a byte such as 0xFF from
// being sign-extended over the higher bytes.
std::uint32_t getBigEndian(const std::string& in, std::size_t at) {
    auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i]));
    };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

}  // namespace

TcpSocket::Ptr TcpSocket::create(const std::string& host, int port, const std::string& fallbackHost,
                                 int framing) {
    // The constructor is private, so make_shared cannot be used here.
    auto s = Ptr(new TcpSocket(host.empty() ? fallbackHost : host, port));
    // An unsupported framing still yields a socket; after connect, the next poll reports it as a
    // failed connection.
    if (framing != 1) s->failPending_ = true;
    return s;
}

TcpSocket::TcpSocket(std::string host, int port) : host_(std::move(host)), port_(port) {}

TcpSocket::~TcpSocket() {
    if (fd_ >= 0) ::close(fd_);
}

void TcpSocket::connect() {
    // A socket connects once; after close it cannot be started again.
    if (state_ != State::IDLE) return;
    // Set before the checks, so that even a bad host or port counts as started: poll then reports
    // the failure and close runs the disconnect handler.
    state_ = State::CONNECTING;
    if (failPending_ || host_.empty() || port_ <= 0 || port_ > 65535) {
        failPending_ = true;
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &found) != 0 || !found) {
        failPending_ = true;
        return;
    }
    fd_ = ::socket(found->ai_family, SOCK_STREAM, 0);
    if (fd_ >= 0) {
        // Must precede ::connect, which then returns with EINPROGRESS instead of waiting for the
        // peer.
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
        int one = 1;
        // Turns off Nagle's delay so that small messages leave at once.
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd_, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS)
            failPending_ = true;
    } else {
        failPending_ = true;
    }
    freeaddrinfo(found);
}

void TcpSocket::close() {
    if (state_ == State::CLOSED) return;
    // The handler may drop the owner's last reference to us.
    auto self = shared_from_this();
    // A socket closed before connect was called ends without a disconnect report.
    bool wasStarted = state_ != State::IDLE;
    // Set before the handler runs, so a close from inside it returns at the top and the report is
    // not repeated.
    state_ = State::CLOSED;
    if (fd_ >= 0) {
        ::close(fd_);
        // Keeps the destructor from closing a descriptor number the system may have given to
        // something else.
        fd_ = -1;
    }
    in_.clear();
    out_.clear();
    if (wasStarted && onDisconnect_) onDisconnect_(self);
}

void TcpSocket::fail(const std::string& why) {
    log("socket " + host_ + ":" + std::to_string(port_) + " closed: " + why);
    close();
}

// The text "{}" with mid 5 becomes 00 00 00 02, 00 00 00 05 and the two characters, 10 bytes. True
// means queued, not delivered: what the kernel does not take now stays in out_ for poll. A write
// error closes the socket, so the disconnect handler can run inside this call.
bool TcpSocket::sendMessage(int mid, const nlohmann::json& record) {
    if (state_ != State::CONNECTED) return false;
    std::string text = jsonEncode(record);
    putBigEndian(out_, static_cast<std::uint32_t>(text.size()));
    putBigEndian(out_, static_cast<std::uint32_t>(mid));
    out_ += text;
    if (!flush()) {
        fail(std::strerror(errno));
        return false;
    }
    return true;
}

// True also when the kernel's buffer is full, with the rest kept in out_. On false, errno still
// holds send's error for the caller's message.
bool TcpSocket::flush() {
    while (!out_.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process.
        ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        out_.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

// Empties the kernel's buffer into in_ first, then handles each complete frame. False means the
// socket is no longer connected.
bool TcpSocket::readFrames() {
    char buf[16384];
    for (;;) {
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n > 0) {
            in_.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) {
            fail("closed by peer");
            return false;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
        fail(std::strerror(errno));
        return false;
    }
    auto self = shared_from_this();
    std::size_t at = 0;
    // state_ comes first for a reason: a handler that closes the socket clears in_, and in_.size()
    // - at would then wrap around.
    while (state_ == State::CONNECTED && in_.size() - at >= 8) {
        std::uint32_t length = getBigEndian(in_, at);
        // Checked before the length is used, which also keeps 8 + length from overflowing.
        if (length > MAX_FRAME_BYTES) {
            fail("frame of " + std::to_string(length) + " bytes");
            return false;
        }
        // The frame is incomplete; its bytes stay in in_ until a later read. A length of 100 needs
        // 108 bytes from at.
        if (in_.size() - at < 8 + length) break;
        int mid = static_cast<int>(getBigEndian(in_, at + 4));
        auto record = jsonDecode(std::string_view(in_).substr(at + 8, length));
        at += 8 + length;
        // The framing stays intact, so one bad message costs only itself.
        if (!record || !record->is_object()) {
            log("socket message " + std::to_string(mid) + " dropped: not a JSON object");
            continue;
        }
        if (onMessage_) onMessage_(self, mid, *record);
    }
    // Removes the handled frames in one go and keeps a partial one at the front.
    if (state_ == State::CONNECTED) in_.erase(0, at);
    return state_ == State::CONNECTED;
}

void TcpSocket::poll() {
    if (state_ == State::IDLE || state_ == State::CLOSED) return;
    auto self = shared_from_this();
    if (failPending_) {
        failPending_ = false;
        // Failures noted by connect are reported here, so the handler never runs inside connect.
        fail("cannot connect");
        return;
    }
    pollfd p{fd_, pollEvents(), 0};
    if (::poll(&p, 1, 0) < 0) return;
    if (state_ == State::CONNECTING) {
        // A non-blocking connect has ended once the socket is writable or in error; SO_ERROR below
        // tells which.
        if (!(p.revents & (POLLOUT | POLLERR | POLLHUP))) return;
        int err = 0;
        socklen_t len = sizeof err;
        getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) {
            fail(std::strerror(err));
            return;
        }
        state_ = State::CONNECTED;
        if (onConnect_) onConnect_(self);
        // The connect handler may have closed the socket.
        if (state_ != State::CONNECTED) return;
    }
    // Also sends what the connect handler left queued.
    if (!out_.empty() && !flush()) {
        fail(std::strerror(errno));
        return;
    }
    // Hang-up and error lead to a read too, because recv is what reports the end or the error.
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) readFrames();
}

short TcpSocket::pollEvents() const {
    return static_cast<short>(POLLIN | (state_ == State::CONNECTING || !out_.empty() ? POLLOUT : 0));
}

void TcpSocket::waitForActivity(int ms) {
    if (fd_ < 0) return;
    pollfd p{fd_, pollEvents(), 0};
    ::poll(&p, 1, ms);
}

}  // namespace engine
