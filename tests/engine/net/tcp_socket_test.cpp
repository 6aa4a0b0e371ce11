/*
 * Drives engine::TcpSocket over a real loopback connection whose other end is plain socket calls,
 * so the actual bytes on the wire are checked. The handlers set in open() count connects and
 * disconnects and collect messages, and pumpUntil() polls the socket until they have run. The
 * frame() helpers build what a peer would send. The cases cover framing, bad input, and when and
 * how often a disconnect is reported.
 */
#include "engine/net/tcp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::TcpSocket;

// Builds a header of two big-endian 32-bit words, the length and then mid, followed by the text:
// frame(5, "{}") gives 00 00 00 02 00 00 00 05 7b 7d. The length is a separate argument so that a
// test can announce a size the text does not have.
std::string frame(std::uint32_t mid, const std::string& text, std::uint32_t length) {
    std::string out;
    for (std::uint32_t v : {length, mid})
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    return out + text;
}
std::string frame(std::uint32_t mid, const std::string& text) {
    return frame(mid, text, static_cast<std::uint32_t>(text.size()));
}

// A listening socket on 127.0.0.1; the test plays the peer by hand.
class TcpSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is still zero here, so the kernel picks a free port; getsockname() below reads
        // back which one.
        ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(listen(listener, 4), 0);
        socklen_t len = sizeof addr;
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    void TearDown() override {
        if (peer >= 0) ::close(peer);
        ::close(listener);
    }

    TcpSocket::Ptr open() {
        auto s = TcpSocket::create("127.0.0.1", port, "", 1);
        s->setConnectHandler([this](const TcpSocket::Ptr&) { ++connects; });
        s->setDisconnectHandler([this](const TcpSocket::Ptr&) { ++disconnects; });
        s->setMessageHandler([this](const TcpSocket::Ptr&, int mid, const nlohmann::json& r) {
            messages.emplace_back(mid, r);
        });
        s->connect();
        pollfd p{listener, POLLIN, 0};
        ::poll(&p, 1, 2000);
        peer = accept(listener, nullptr, nullptr);
        pumpUntil(s, [&] { return connects > 0; });
        return s;
    }
    // Gives up after 3 seconds without failing the test, so callers check the expected state
    // afterwards.
    void pumpUntil(const TcpSocket::Ptr& s, const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < until) {
            s->waitForActivity(10);
            s->poll();
        }
    }
    std::string readPeer(std::size_t bytes) {
        std::string got;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (got.size() < bytes && std::chrono::steady_clock::now() < until) {
            // The short wait keeps the loop coming back to its deadline, so missing bytes give a
            // short string and not a hang.
            pollfd p{peer, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            char buf[256];
            ssize_t n = ::recv(peer, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    void write(const std::string& bytes) { ::send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    int listener = -1;
    int peer = -1;
    int port = 0;
    int connects = 0;
    int disconnects = 0;
    std::vector<std::pair<int, nlohmann::json>> messages;
};

TEST_F(TcpSocketTest, SendsOneFramePerMessage) {
    auto s = open();
    ASSERT_TRUE(s->isConnected());
    ASSERT_TRUE(s->sendMessage(0x8001, {{"room_id", 7}}));
    std::string text = R"({"room_id":7})";
    EXPECT_EQ(readPeer(8 + text.size()), frame(0x8001, text));
}

TEST_F(TcpSocketTest, ReassemblesFramesWhateverTheSegmentation) {
    auto s = open();
    // The character 名 takes three bytes in UTF-8, so the single-byte writes below split a
    // character as well as the headers.
    std::string two = frame(5, R"({"a":"名"})") + frame(6, "{}");
    // Byte by byte, with polls between, and then two frames in one write.
    for (char c : two) {
        write(std::string(1, c));
        s->waitForActivity(5);
        s->poll();
    }
    write(two);
    pumpUntil(s, [&] { return messages.size() >= 4; });
    // Two frames arrive in pieces and the same two again in one write, so index 3 is the second
    // copy of mid 6.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].first, 5);
    EXPECT_EQ(messages[0].second["a"], "名");
    EXPECT_EQ(messages[1].first, 6);
    EXPECT_EQ(messages[3].first, 6);
    EXPECT_EQ(disconnects, 0);
}

TEST_F(TcpSocketTest, BadJsonCostsOnlyItsFrame) {
    auto s = open();
    // The second frame is valid JSON but an array; like the unparseable first one, it reaches no
    // handler.
    write(frame(1, "{not json") + frame(2, "[1,2]") + frame(3, R"({"ok":true})"));
    pumpUntil(s, [&] { return !messages.empty(); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, 3);
    EXPECT_TRUE(s->isConnected());
}

TEST_F(TcpSocketTest, OversizedFrameCutsTheConnection) {
    auto s = open();
    // The header claims MAX_FRAME_BYTES + 1 but two bytes of body follow, so the cut has to come
    // from the announced length without waiting for the rest.
    write(frame(1, "{}", TcpSocket::MAX_FRAME_BYTES + 1));
    pumpUntil(s, [&] { return disconnects > 0; });
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(s->isClosed());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(s->sendMessage(1, {}));
}

TEST_F(TcpSocketTest, PeerCloseIsReportedOnce) {
    auto s = open();
    ::close(peer);
    // TearDown() closes peer unless it is negative, so this keeps it from closing the same
    // descriptor number twice.
    peer = -1;
    pumpUntil(s, [&] { return disconnects > 0; });
    s->poll();
    EXPECT_EQ(disconnects, 1);
}

TEST_F(TcpSocketTest, RefusedConnectionReportsFromPollNotConnect) {
    ::close(listener);
    listener = ::socket(AF_INET, SOCK_STREAM, 0);  // the port is free again, nobody listens
    for (auto [host, p] :
         std::vector<std::pair<std::string, int>>{{"127.0.0.1", port}, {"", port}, {"127.0.0.1", 0}}) {
        disconnects = 0;
        auto s = TcpSocket::create(host, p, "", 1);
        s->setDisconnectHandler([this](const TcpSocket::Ptr&) { ++disconnects; });
        s->connect();
        // Even an empty host or port 0 must not report from inside connect(); the report waits for
        // poll().
        EXPECT_EQ(disconnects, 0);
        pumpUntil(s, [&] { return disconnects > 0; });
        EXPECT_EQ(disconnects, 1) << host << ":" << p;
    }
}

TEST_F(TcpSocketTest, OwnCloseReportsBeforeReturningEvenWhenTheHandlerDropsTheSocket) {
    TcpSocket::Ptr holder = open();
    std::weak_ptr<TcpSocket> weak = holder;
    std::vector<std::string> order;
    // The handler runs inside close() and drops the reference the test holds. The socket has to
    // outlive the handler, since which->close() still uses it, yet be gone once the outer close()
    // has returned.
    holder->setDisconnectHandler([&](const TcpSocket::Ptr& which) {
        order.push_back("disconnect");
        holder.reset();  // the owner lets go of its only reference inside the report
        which->close();  // and a second close changes nothing
    });
    holder->close();
    order.push_back("returned");
    EXPECT_EQ(order, (std::vector<std::string>{"disconnect", "returned"}));
    EXPECT_TRUE(weak.expired());
}

}  // namespace
