/*
 * Serves HTTP on a background thread: a POST to one of three paths is decoded, recorded, matched
 * with a handler and answered. The test thread registers handlers and reads the records while
 * requests come in, so the handler maps, the records and the release flag share one mutex. An
 * answer marked as held parks its request on a condition variable until the flag is set, which the
 * destructor does before it stops the server.
 */
#include "fake_game_server.h"

#include <zlib.h>

#include <httplib.h>

#include "app/net/message_ids.h"
#include "devserver/request_payload.h"
#include "engine/io/json_helpers.h"

namespace ozu::test {

namespace {

std::string gzipText(const std::string& text) {
    z_stream z{};
    // The 31 is zlib's largest window, 15 bits, plus 16, which selects a gzip header and trailer
    // instead of the zlib ones.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case, so that the single Z_FINISH call below can write the whole stream;
    // the excess is cut off afterwards.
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

}  // namespace

// Gives the first part of that name, or null. The pointer leads into this request's own vector, so
// it must not outlive the request.
const FakeGameServer::Part* FakeGameServer::Request::part(std::string_view name) const {
    for (const auto& p : parts) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::size_t FakeGameServer::Request::partCount(std::string_view name) const {
    std::size_t n = 0;
    for (const auto& p : parts) n += p.name == name;
    return n;
}

FakeGameServer::FakeGameServer() : server_(std::make_unique<httplib::Server>()) {
    for (const char* path : {"/api", "/gm", "/log"}) {
        std::string p = path;
        server_->Post(
            p, [this, p](const httplib::Request& req, httplib::Response& res) { handle(p, &req, &res); });
    }
    // Binding apart from listening makes the port known before the thread starts, so url() works
    // as soon as the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stopping a server that has not started its loop yet would not stop it.
    while (!server_->is_running()) std::this_thread::yield();
}

FakeGameServer::~FakeGameServer() {
    // Held requests go first: one still waiting would keep its handler from returning, and the
    // join below would wait for it.
    releaseHeld();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string FakeGameServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void FakeGameServer::on(std::string_view messageName, Handler handler) {
    for (const auto& n : mid::ALL) {
        if (n.name == messageName) return on(n.id, std::move(handler));
    }
    throw std::invalid_argument("unknown message " + std::string(messageName));
}

void FakeGameServer::on(int mid, Handler handler) {
    std::lock_guard lock(mutex_);
    byMid_[mid] = std::move(handler);
}

void FakeGameServer::onPath(std::string path, Handler handler) {
    std::lock_guard lock(mutex_);
    byPath_[std::move(path)] = std::move(handler);
}

FakeGameServer::Answer FakeGameServer::json(const nlohmann::json& body, int status) {
    Answer a;
    a.status = status;
    a.body = engine::jsonEncode(body);
    return a;
}

std::vector<FakeGameServer::Request> FakeGameServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<FakeGameServer::Request> FakeGameServer::requestsFor(int mid) const {
    std::vector<Request> out;
    // requests() takes the mutex and returns a copy, so this method must not hold the
    // non-recursive mutex itself.
    for (auto& r : requests()) {
        if (r.mid == mid) out.push_back(r);
    }
    return out;
}

void FakeGameServer::releaseHeld() {
    std::lock_guard lock(mutex_);
    // The flag stays set, so a later answer marked as held returns at once instead of waiting.
    releasing_ = true;
    released_.notify_all();
}

void FakeGameServer::handle(const std::string& path, const void* rawReq, void* rawRes) {
    const auto& req = *static_cast<const httplib::Request*>(rawReq);
    auto& res = *static_cast<httplib::Response*>(rawRes);
    Request r;
    r.path = path;
    r.contentType = req.get_header_value("Content-Type");
    r.acceptEncoding = req.get_header_value("Accept-Encoding");
    for (const auto& [k, v] : req.params) r.form.emplace(k, v);
    for (const auto& [k, f] : req.files) r.parts.push_back({f.name, f.content, f.filename, f.content_type});
    // Decoded as the development server decodes it.
    dev::DecodedPayload decoded = dev::decodePayload(req);
    r.payload = std::move(decoded.payload);
    r.payloadDeflated = decoded.deflated;
    r.mid = decoded.mid;

    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is chosen, so a test can see a request that is still being
        // held.
        requests_.push_back(r);
        // A path handler wins over a message handler. The choice is copied out and called after
        // the lock is released, so a handler may itself call on() or requests() without deadlock.
        if (auto it = byPath_.find(path); it != byPath_.end())
            handler = it->second;
        else if (auto m = byMid_.find(r.mid); m != byMid_.end())
            handler = m->second;
    }
    Answer a = handler ? handler(r) : Answer{};
    if (a.hold) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return releasing_; });
        return;
    }
    res.status = a.status;
    if (a.gzip) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(gzipText(a.body), "application/json");
    } else {
        res.set_content(a.body, "application/json");
    }
}

}  // namespace ozu::test
