/*
 * Runs HTTP requests as libcurl easy handles inside one multi handle, without threads of its own.
 * send configures a handle, stores it with its buffers in a Transfer keyed by id, and returns;
 * poll then lets curl move data, which arrives through Transfer::write. poll also takes out
 * finished and timed-out transfers, builds their responses and runs the callbacks last. The
 * Transfer owns memory that curl points into, so it must outlive its easy handle's use, and a
 * handle leaves the multi handle before it is destroyed.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// curl_global_init sets up process-wide state, so call_once runs it a single time however many
// clients are built, even from several threads.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Lives on the heap and never moves: curl keeps raw pointers to this object, to errorText and to
// formBody until the easy handle is cleaned up. Moving the owning unique_ptr leaves those
// addresses valid.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    std::string formBody;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    // Seconds of dt summed by poll, not wall time. With a timeout of 10 and a dt of 0.5, the
    // request fails on the 20th poll.
    double elapsed = 0;
    double timeout = 10;
    std::size_t maxBytes = 0;
    // Tells poll that the write error curl reports came from the size limit.
    bool tooLarge = false;
    Callback callback;

    // Receives the body after curl has unzipped it, so maxBytes limits the unpacked size. With
    // maxBytes 10 and 8 bytes held, a chunk of 2 is kept, while a chunk of 3 would make 11 and
    // ends the transfer.
    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->maxBytes > 0 && t->body.size() + n > t->maxBytes) {
            // Returning less than was handed makes curl stop the transfer.
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, n);
        return n;
    }

    // The easy handle refers to the mime structure through CURLOPT_MIMEPOST, so the handle goes
    // first.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
    }
};

HttpClient::HttpClient() {
    globalInit();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Handles are detached before clear destroys them, and the multi handle goes last. Requests
    // still pending end here without a callback.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string HttpClient::urlEncode(const std::string& text) {
    std::string out;
    // Worst case, in which each byte becomes three characters.
    out.reserve(text.size() * 3);
    static const char* hex = "0123456789ABCDEF";
    // The unsigned type matters: a signed char above 0x7F would be negative and index outside hex.
    // Byte 0xE9 gives 14 and 9, so "%E9"; a space becomes "%20", not "+".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int HttpClient::send(HttpRequest request, Callback callback) {
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    t->timeout = request.timeout;
    t->maxBytes = request.maxBodyBytes;
    t->callback = std::move(callback);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals, which would act on the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Only the web schemes: an address handed out by a server must not reach local files.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    if (request.acceptGzip) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip");

    // A GET sends neither formValues nor parts. Redirects are followed in this branch alone; a
    // POST answered with a redirect completes with that 3xx status.
    if (request.method == HttpRequest::Method::GET) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    } else if (!request.parts.empty()) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        t->mime = curl_mime_init(e);
        for (const auto& p : request.parts) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            curl_mime_name(part, p.name.c_str());
            switch (p.kind) {
                case HttpPart::Kind::TEXT:
                    // curl copies these bytes, which is needed because request is gone when send
                    // returns. The explicit length lets the value contain zero bytes.
                    curl_mime_data(part, p.value.data(), p.value.size());
                    break;
                case HttpPart::Kind::DATA:
                    curl_mime_data(part, p.value.data(), p.value.size());
                    curl_mime_type(part, "application/octet-stream");
                    break;
                case HttpPart::Kind::FILE:
                    // Only the path is handed over; curl reads the file while sending, so the file
                    // must stay in place until the request ends.
                    curl_mime_filedata(part, p.value.c_str());
                    break;
            }
            // Runs after the switch so that a given type replaces the one set for DATA.
            if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    } else {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        for (const auto& [key, value] : request.formValues) {
            if (!t->formBody.empty()) t->formBody += '&';
            t->formBody += urlEncode(key) + "=" + urlEncode(value);
        }
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->formBody.size()));
        // curl does not copy this buffer, which is why the text is built in the Transfer and not
        // in a local. It must not change after this call.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->formBody.c_str());
    }

    int id = nextId_++;
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.emplace(id, std::move(t));
    return id;
}

// An id that is unknown or already finished is ignored.
void HttpClient::cancel(int id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void HttpClient::poll(double dt) {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does what can be done without blocking, then returns; write runs inside this call.
    curl_multi_perform(multi, &running);

    // Collected first and called afterwards: a callback may send or cancel requests.
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
            if (it->second->easy != msg->easy_handle) continue;
            HttpResponse r;
            // Success means an HTTP answer arrived, whatever its status: a 404 is completed too.
            if (msg->data.result == CURLE_OK) {
                r.completed = true;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
                r.body = std::move(it->second->body);
            } else if (it->second->tooLarge) {
                r.error = "answer too large";
            } else {
                r.error =
                    it->second->errorText[0] ? it->second->errorText : curl_easy_strerror(msg->data.result);
            }
            // The message belongs to curl and is invalid once its handle is removed, so result and
            // status are read above.
            curl_multi_remove_handle(multi, it->second->easy);
            done.emplace_back(std::move(it->second), std::move(r));
            transfers_.erase(it);
            break;
        }
    }
    // Runs after the finished transfers were taken out, so an answer that arrives in this poll
    // wins over a time-out due in the same one.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        it->second->elapsed += dt;
        if (it->second->elapsed >= it->second->timeout) {
            HttpResponse r;
            r.error = "timed out";
            curl_multi_remove_handle(multi, it->second->easy);
            done.emplace_back(std::move(it->second), std::move(r));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    // The transfers are owned by the local list now, so a callback can change transfers_ without
    // disturbing this loop.
    for (auto& [t, r] : done) {
        if (t->callback) t->callback(r);
    }
}

void HttpClient::waitForActivity(int ms) {
    int fds = 0;
    // Unlike curl_multi_wait, this also sleeps when curl has no sockets to watch.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &fds);
}

}  // namespace engine
