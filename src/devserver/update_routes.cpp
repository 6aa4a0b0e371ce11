/*
 * Serves the update store's files over HTTP, with switches that spoil the answers on purpose. A
 * request passes the path check, then the file is opened, the range is checked, and a content
 * provider is registered; the library calls that provider for the body after the handler has
 * returned. Each provider call reads one chunk through Source, which applies the changed byte, and
 * sends it through writePaced, which applies the throttle. Returning false from a provider is how
 * an answer is broken off. The one piece of state that requests share is the flag that spends the
 * single cut.
 */
#include "devserver/update_routes.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace ozu::dev {

namespace {

namespace fs = std::filesystem;

// The cap on one provider call, so a large file goes out piece by piece and is not held in memory
// whole.
constexpr std::size_t CHUNK = 16 * 1024;

// Relative, "/"-separated, no empty, "." or ".." part: it stays inside the store.
bool safePath(std::string_view p) {
    // A leading "/" must go because joining an absolute path to the store would replace the store.
    // A backslash separates folders on some platforms, and a NUL would end the name early in C
    // file calls.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Walks the parts between slashes. "a/b" passes; "a//b" and "a/" both fail on an empty part,
    // the latter because the last part starts at the very end of the string.
    for (;;) {
        std::size_t end = p.find('/', start);
        std::string_view part =
            p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

// Pattern "a.bin" matches "a.bin" and "a.bin.12ab" but not "a.binary", as the dot is part of the
// prefix. An empty pattern, the switch's off state, matches nothing; without that test it would
// match names starting with a dot.
bool namesFile(const std::string& pattern, const std::string& name) {
    return !pattern.empty() && (name == pattern || name.rfind(pattern + ".", 0) == 0);
}

// Reads from the file with the one changed byte applied.
struct Source {
    std::ifstream in;
    std::uint64_t size = 0;
    // Position in the whole file of the byte to change, -1 for none. Being absolute, it hits the
    // same byte however ranges and chunks divide the file.
    std::int64_t flipAt = -1;
    bool read(std::uint64_t offset, std::size_t length, std::string& out) {
        out.resize(length);
        // A read that ran into the end of the file leaves the stream failed, and seekg would then
        // do nothing; clearing first keeps the source usable for the next call.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(out.data(), static_cast<std::streamsize>(length));
        // Shrunk to what was really read, so the test below cannot touch a byte past the data, and
        // an empty result means end of file or failure.
        out.resize(static_cast<std::size_t>(in.gcount()));
        if (flipAt >= 0 && static_cast<std::uint64_t>(flipAt) >= offset &&
            static_cast<std::uint64_t>(flipAt) < offset + out.size())
            out[static_cast<std::size_t>(flipAt - static_cast<std::int64_t>(offset))] ^= 0x5a;
        return !out.empty();
    }
};

// Writes a chunk at the throttle's pace, a tenth of a second's bytes at a time: a slow answer
// trickles as a poor network does, rather than falling silent and then bursting.
bool writePaced(const UpdateStoreOptions& o, httplib::DataSink& sink, const std::string& chunk) {
    if (o.throttle <= 0) return sink.write(chunk.data(), chunk.size());
    // At 50000 bytes a second a slice is 5000 bytes and sleeps 100000 microseconds. Under 10 a
    // second the division gives 0, so the minimum of 1 keeps the loop moving. A short last slice
    // sleeps in proportion to its size.
    const auto slice = static_cast<std::size_t>(std::max<std::int64_t>(1, o.throttle / 10));
    for (std::size_t at = 0; at < chunk.size(); at += slice) {
        const std::size_t n = std::min(slice, chunk.size() - at);
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<std::int64_t>(n) * 1000000 / o.throttle));
        if (!sink.write(chunk.data() + at, n)) return false;
    }
    return true;
}

}  // namespace

void addUpdateRoutes(httplib::Server& http, const UpdateStoreOptions& options,
                     std::function<void(std::string_view)> log) {
    // Shared by every copy of the handler and atomic, since requests may run on several threads at
    // once.
    auto cut = std::make_shared<std::atomic<bool>>(false);
    http.Get(R"(/res/(.+))", [options, log, cut](const httplib::Request& req, httplib::Response& res) {
        const std::string rel = req.matches[1];
        const std::string rangeText = req.has_header("Range") ? req.get_header_value("Range") : "none";
        auto done = [&](int status) {
            if (log)
                log("devserver: GET /res/" + rel + " range " + rangeText + " -> " + std::to_string(status));
        };
        const fs::path file = options.store / rel;
        std::error_code ec;
        // The path check comes first, so a refused path is never looked up on disk.
        if (!safePath(rel) || !fs::is_regular_file(file, ec)) {
            res.status = 404;
            done(404);
            return;
        }
        // Held by shared_ptr because the provider outlives this call and is stored in a
        // std::function, which needs a copyable callable; a file stream cannot be copied.
        auto src = std::make_shared<Source>();
        src->in.open(file, std::ios::binary);
        src->size = fs::file_size(file, ec);
        if (!src->in || ec) {
            res.status = 500;
            done(500);
            return;
        }
        if (namesFile(options.corrupt, file.filename().string()) && src->size > 0)
            src->flipAt = static_cast<std::int64_t>(src->size / 2);
        std::uint64_t start = 0;
        // With ignoreRanges on, a range is not even checked, so one past the end gets the whole
        // file and not 416.
        const bool ranged = !req.ranges.empty() && !options.ignoreRanges;
        if (ranged) {
            const auto [first, last] = req.ranges.front();
            (void)last;
            if (first < 0 || static_cast<std::uint64_t>(first) >= src->size) {
                res.status = 416;
                res.set_header("Content-Range", "bytes */" + std::to_string(src->size));
                done(416);
                return;
            }
            start = static_cast<std::uint64_t>(first);
        }
        const UpdateStoreOptions o = options;
        if (o.dropAfter > 0) {
            // No length: the cut reads as the end of the answer, once the connection closes.
            if (ranged) {
                res.status = 206;
                res.set_header("Content-Range", "bytes " + std::to_string(start) + "-" +
                                                    std::to_string(src->size - 1) + "/" +
                                                    std::to_string(src->size));
            }
            // Without a length the offset counts the bytes sent so far, from 0, so the range's
            // start is added to find the place in the file. With dropAfter 20000 the calls send
            // 16384 and 3616 bytes, and the third returns false. The offset test must stay ahead
            // of the read, as the unsigned subtraction there would wrap once the limit is passed.
            res.set_content_provider("application/octet-stream", [src, o, start](std::size_t offset,
                                                                                 httplib::DataSink& sink) {
                std::uint64_t at = start + offset;
                std::string chunk;
                if (static_cast<std::int64_t>(offset) >= o.dropAfter ||
                    !src->read(
                        at, std::min<std::uint64_t>(CHUNK, static_cast<std::uint64_t>(o.dropAfter) - offset),
                        chunk)) {
                    // Failing the provider closes the socket at once; done()
                    // would keep it for the keep-alive time.
                    return false;
                }
                return writePaced(o, sink, chunk);
            });
            done(ranged ? 206 : 200);
            return;
        }
        if (options.ignoreRanges && !req.ranges.empty()) {
            // The library would answer the range itself.
            const_cast<httplib::Request&>(req).ranges.clear();
        }
        std::int64_t cutAt = -1;
        // The name is tested before the exchange, so requests for other files do not use up the
        // one cut. The position is absolute: a 1000-byte file asked for from byte 400, with
        // cutOnceAfter 0, is cut at 400 + 300 = 700.
        if (namesFile(options.cutOnce, file.filename().string()) && !cut->exchange(true))
            cutAt = static_cast<std::int64_t>(start) +
                    (options.cutOnceAfter > 0 ? options.cutOnceAfter
                                              : static_cast<std::int64_t>(src->size - start) / 2);
        // Given the full size, the library works out the range itself and passes offsets into the
        // file, so the start is not added here as it is in the provider above.
        res.set_content_provider(
            src->size, "application/octet-stream",
            [src, o, cutAt](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::string chunk;
                std::size_t n = std::min(length, CHUNK);
                if (cutAt >= 0) {
                    if (static_cast<std::int64_t>(offset) >= cutAt) return false;
                    // The chunk is trimmed to end exactly at the cut; the next call then starts
                    // there and fails.
                    n = std::min<std::size_t>(
                        n, static_cast<std::size_t>(cutAt - static_cast<std::int64_t>(offset)));
                }
                if (!src->read(offset, n, chunk)) return false;
                return writePaced(o, sink, chunk);
            });
        // The status is not set on this path: the library picks 206 or 200 from the ranges left in
        // the request. The line is logged before the body is sent, so it says nothing of a later
        // cut.
        done(ranged ? 206 : 200);
    });
}

void addCenterRoute(httplib::Server& http, std::function<std::string()> base,
                    std::function<void(std::string_view)> log) {
    http.Post("/center/v1", [base, log](const httplib::Request&, httplib::Response& res) {
        // Asked for on each request and not at registration, when the port may not be bound yet.
        const std::string at = base();
        const nlohmann::json answer = {
            {"url", at + "/api"}, {"server_id", 1}, {"back_domain", at}, {"res_download_url", at + "/res/"}};
        if (log) log("devserver: POST /center/v1 -> " + answer.dump());
        res.status = 200;
        res.set_content(answer.dump(), "application/json");
    });
}

nlohmann::json versionAnswer(const UpdateStoreOptions& options) {
    if (options.store.empty()) return nlohmann::json::object();
    std::ifstream in(options.store / "current.json", std::ios::binary);
    if (!in) return nlohmann::json::object();
    // Parsing without exceptions turns bad JSON into a discarded value, which is not an object, so
    // a broken file gives {} just as a missing one does.
    nlohmann::json current = nlohmann::json::parse(in, nullptr, false);
    return current.is_object() ? current : nlohmann::json::object();
}

}  // namespace ozu::dev
