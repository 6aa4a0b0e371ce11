/*
 * Runs HttpClient against a local httplib server and checks form and multipart encoding, gzip,
 * error statuses, timeouts, cancelling, redirects and the size cap. The server works on its own
 * threads, while callbacks are delivered as the test polls the client. Tests therefore send
 * requests, call drain until none is pending, and only then look at the captured response or the
 * last request the server saw.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

using engine::HttpClient;
using engine::HttpPart;
using engine::HttpRequest;
using engine::HttpResponse;

std::string gzipText(const std::string& text) {
    z_stream z{};
    // Window bits of 31 mean the largest window, 15, plus 16 to ask for a gzip wrapper in place of
    // the zlib one.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized for the worst case, so one deflate call with Z_FINISH can complete the
    // stream. It is cut to the bytes written afterwards.
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A real server on 127.0.0.1 that keeps the last request it saw.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on server threads, so the copy is made under the mutex. Tests read it
            // only after drain has returned.
            std::lock_guard lock(mutex);
            last = req;
            res.set_content("{\"ok\":1}", "application/json");
        });
        server.Post("/gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(gzipText("{\"zipped\":true}"), "application/json");
        });
        server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"error\":\"x\"}", "application/json");
        });
        // Gives no answer until TearDown sets release, so a request here stays open for the whole
        // test.
        server.Post("/hold", [this](const httplib::Request&, httplib::Response&) {
            std::unique_lock lock(mutex);
            released.wait(lock, [this] { return release; });
        });
        server.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3000, 'p'), "image/png");
        });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/picture"); });
        // The client keeps connections open; the server must not wait on them when it stops.
        server.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known here, with the system picking a
        // free one.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Stopping a server that has not started its loop yet would not stop it.
        while (!server.is_running()) std::this_thread::yield();
    }
    void TearDown() override {
        {
            // Waiting handlers must be let go before the server stops, or a thread blocked in
            // /hold would keep the join from returning. The flag changes under the mutex so the
            // wake-up cannot be missed.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Polls with no frame time until every request has reported (bounded real wait).
    void drain() {
        // If the five seconds run out, drain simply returns, and the caller's own checks show the
        // missing answer. Polling with 0 keeps this real waiting out of the requests' timeouts.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (client.pending() > 0 && std::chrono::steady_clock::now() < until) {
            client.waitForActivity(10);
            client.poll(0);
        }
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    httplib::Request last;
    HttpClient client;
};

TEST_F(HttpClientTest, FormValueSurvivesStandardDecoding) {
    // The text holds characters that form encoding treats specially: an unescaped & would end the
    // value, and + or %20 would arrive as a space.
    const std::string text = R"({"a":"x&y=z+w%20","b":"名字 ~*'"})";
    HttpRequest req;
    req.url = url("/echo");
    req.formValues = {{"payload", text}};
    int calls = 0;
    HttpResponse got;
    client.send(req, [&](const HttpResponse& r) {
        ++calls;
        got = r;
    });
    drain();
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(got.completed);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "{\"ok\":1}");
    EXPECT_EQ(last.get_param_value("payload"), text);
    EXPECT_NE(last.get_header_value("Accept-Encoding").find("gzip"), std::string::npos);
}

TEST_F(HttpClientTest, MultipartCarriesTextDataAndFileParts) {
    std::string path = ::testing::TempDir() + "http_part.bin";
    // The explicit length keeps the zero byte in the middle, and with it the four bytes that
    // follow.
    std::ofstream(path, std::ios::binary) << std::string("pic\0ture", 8);
    HttpRequest req;
    req.url = url("/echo");
    // Text and data parts carry their content directly, while a file part carries a path whose
    // contents are sent. Only the last component of that path goes out as the file name.
    req.parts = {{HttpPart::Kind::TEXT, "name", "value", {}},
                 {HttpPart::Kind::DATA, "payload", std::string("\x78\x9c\0\x01", 4), {}},
                 {HttpPart::Kind::FILE, "avatar", path, "multipart/form-data"}};
    client.send(req, [](const HttpResponse&) {});
    drain();
    ASSERT_TRUE(last.has_file("name"));
    EXPECT_EQ(last.get_file_value("name").content, "value");
    EXPECT_EQ(last.get_file_value("payload").content, std::string("\x78\x9c\0\x01", 4));
    auto file = last.get_file_value("avatar");
    EXPECT_EQ(file.content, std::string("pic\0ture", 8));
    EXPECT_EQ(file.filename, "http_part.bin");
    EXPECT_EQ(file.content_type, "multipart/form-data");
}

TEST_F(HttpClientTest, GzipAnswerArrivesUnzippedAndErrorStatusKeepsBody) {
    HttpResponse zipped, failed;
    client.send({url("/gzip"), {}, {}, true, 10}, [&](const HttpResponse& r) { zipped = r; });
    client.send({url("/fail"), {}, {}, true, 10}, [&](const HttpResponse& r) { failed = r; });
    drain();
    EXPECT_EQ(zipped.body, "{\"zipped\":true}");
    // completed says that an answer arrived, not that it was a success, so a 500 still counts and
    // its body is kept.
    EXPECT_TRUE(failed.completed);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body, "{\"error\":\"x\"}");
}

TEST_F(HttpClientTest, TimeOutCountsFrameTimeOnly) {
    int calls = 0;
    HttpResponse got;
    client.send({url("/hold"), {}, {}, true, 10}, [&](const HttpResponse& r) {
        ++calls;
        got = r;
    });
    // The limit is 10 seconds of polled time. These 99 polls add up to 9.9, and the next 0.11
    // takes the sum to 10.01, past the limit even with rounding in the additions. Hardly any real
    // time passes.
    for (int i = 0; i < 99; ++i) client.poll(0.1);
    EXPECT_EQ(calls, 0);
    client.poll(0.11);
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(got.completed);
    EXPECT_EQ(client.pending(), 0u);
    // More time after the timeout must not report the request a second time.
    client.poll(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, RefusedConnectionFailsOnceAndCancelNeverCallsBack) {
    // A port that was just free: nobody listens on it.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The address has port 0, which asks the system to choose one; getsockname then reads the
    // choice back. Closing the socket leaves the port with no listener, so connecting is refused.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int freePort = ntohs(addr.sin_port);
    ::close(fd);
    int refused = 0, cancelled = 0;
    HttpResponse got;
    client.send({"http://127.0.0.1:" + std::to_string(freePort) + "/x", {}, {}, true, 10},
                [&](const HttpResponse& r) {
                    ++refused;
                    got = r;
                });
    int id = client.send({url("/echo"), {}, {}, true, 10}, [&](const HttpResponse&) { ++cancelled; });
    // Cancelled before the first poll, the request must drop out of the pending count without a
    // callback. The refused one still reports once, as not completed.
    client.cancel(id);
    drain();
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(got.completed);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(HttpClientTest, OnlyWebSchemesAreFetched) {
    std::string path = ::testing::TempDir() + "local_secret.txt";
    std::ofstream(path) << "secret";
    HttpResponse got;
    // Starts as true so that the check below fails if the callback is never called. A refused
    // scheme has to report back, not vanish silently.
    got.completed = true;
    client.send({"file://" + path, {}, {}, true, 10}, [&](const HttpResponse& r) { got = r; });
    drain();
    EXPECT_FALSE(got.completed);
    EXPECT_EQ(got.body, "");
}

TEST_F(HttpClientTest, GetFollowsRedirectsAndDropsAnswersOverTheCap) {
    HttpRequest get;
    get.url = url("/moved");
    get.method = HttpRequest::Method::GET;
    HttpResponse whole;
    client.send(get, [&](const HttpResponse& r) { whole = r; });
    // The same request object is changed while the first request is still pending, so send must
    // not depend on it after returning.
    get.url = url("/picture");
    get.maxBodyBytes = 1000;
    HttpResponse capped;
    client.send(get, [&](const HttpResponse& r) { capped = r; });
    drain();
    EXPECT_TRUE(whole.completed);
    EXPECT_EQ(whole.status, 200);
    // The redirect was followed: the status is the final 200, and the body is the whole 3000-byte
    // picture from the second address.
    EXPECT_EQ(whole.body.size(), 3000u);
    EXPECT_FALSE(capped.completed);
    EXPECT_EQ(capped.error, "answer too large");
    // At 3000 bytes against a cap of 1000 the answer fails as a whole; no shortened body is handed
    // over.
    EXPECT_TRUE(capped.body.empty());
}

}  // namespace
