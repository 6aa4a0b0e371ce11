#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace ozu::test {

// A game server on 127.0.0.1 with an ephemeral port. It records every request and answers by
// message name; a message without a handler gets status 200 and "{}".
class FakeGameServer {
public:
    struct Part {
        std::string name;
        std::string content;
        std::string filename;
        std::string contentType;
    };
    struct Request {
        std::string path;
        std::string contentType;
        std::string acceptEncoding;
        // Form values of a form-encoded body.
        std::map<std::string, std::string> form;
        // Parts of a multipart body (grouped by name).
        std::vector<Part> parts;
        // The JSON of the "payload" value or part (inflated when it came deflated); null otherwise.
        nlohmann::json payload;
        bool payloadDeflated = false;
        int mid = 0;

        const Part* part(std::string_view name) const;
        std::size_t partCount(std::string_view name) const;
    };
    struct Answer {
        int status = 200;
        std::string body = "{}";
        bool gzip = false;
        // Holds the request open until the server stops or `releaseHeld` is called.
        bool hold = false;
    };
    using Handler = std::function<Answer(const Request&)>;

    FakeGameServer();
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Addresses: the web interface "/api", the game-master endpoint "/gm", the log endpoint "/log".
    std::string url(std::string_view path = "/api") const;
    int port() const { return port_; }

    void on(std::string_view messageName, Handler handler);
    void on(int mid, Handler handler);
    // Answers every request to a path (the log endpoint) regardless of message.
    void onPath(std::string path, Handler handler);
    static Answer json(const nlohmann::json& body, int status = 200);

    std::vector<Request> requests() const;
    std::vector<Request> requestsFor(int mid) const;
    void releaseHeld();

private:
    void handle(const std::string& path, const void* req, void* res);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    std::map<int, Handler> byMid_;
    std::map<std::string, Handler> byPath_;
    std::vector<Request> requests_;
};

}  // namespace ozu::test
