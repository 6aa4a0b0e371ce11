#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One part of a multipart body.
struct HttpPart {
    enum class Kind { TEXT, DATA, FILE };
    Kind kind = Kind::TEXT;
    std::string name;
    // The text, the bytes, or the path of the file to send.
    std::string value;
    // Empty: the default of the kind.
    std::string contentType;
};

struct HttpRequest {
    enum class Method { POST, GET };
    std::string url;
    // A form-encoded body; ignored when parts are given.
    std::vector<std::pair<std::string, std::string>> formValues;
    // A multipart body when not empty.
    std::vector<HttpPart> parts;
    bool acceptGzip = true;
    // Seconds of frame time (the time handed to poll) before the request fails.
    double timeout = 10;
    // An answer longer than this many bytes is dropped and the request fails; 0 means no limit.
    std::size_t maxBodyBytes = 0;
    Method method = Method::POST;
};

struct HttpResponse {
    // False when no answer came: connection error or time-out.
    bool completed = false;
    long status = 0;
    // The answer text, already unzipped.
    std::string body;
    std::string error;
};

// POST and GET requests on libcurl's multi interface, advanced only by poll on the frame loop, so every
// callback runs there and no thread of our own exists.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; its callback is called once, from a later poll. Returns its id.
    int send(HttpRequest request, Callback callback);
    // Drops the request without calling back.
    void cancel(int id);

    // Moves every request on; `dt` counts against their time-outs.
    void poll(double dt);
    // Waits at most `ms` real milliseconds for socket activity (tests only; the frame loop never waits).
    void waitForActivity(int ms);

    std::size_t pending() const { return transfers_.size(); }

    // Form encoding of a value, so standard form decoding gives the text back.
    static std::string urlEncode(const std::string& text);

private:
    struct Transfer;
    void* multi_ = nullptr;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
    int nextId_ = 1;
};

}  // namespace engine
