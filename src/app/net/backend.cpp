/*
 * Carries the client's requests to the server and brings the answers back, all driven by update(),
 * which the scheduler calls. A request goes through request() and sendWeb(), and its report comes
 * back in onWebReport(), which ends in complete() or, when no answer came, usually in retry().
 * Retried requests wait in one queue until the player answers the prompt, then are sent again or
 * completed as errors. The token and region from a login answer are kept here and added to later
 * requests. Once needsRestart_ is set, web answers are dropped and only the loading overlay is
 * reset.
 */
#include "app/net/backend.h"

#include <poll.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <vector>

#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/net/backend_internal.h"
#include "app/net/message_ids.h"
#include "app/net/mid_events.h"
#include "app/net/succeeded.h"
#include "engine/base/callback_guard.h"
#include "engine/base/log.h"
#include "engine/io/json_helpers.h"
#include "engine/native/platform_info.h"
#include "engine/net/zlib_stream.h"

namespace ozu {

namespace {

// These messages go out as a zlib-packed multipart part under the long timeout, where ordinary
// ones are a form value.
const std::set<int> DEFLATED_RESULTS = {mid::ARENA_FIGHT_RESULT,          mid::PEAK_FIGHT_RESULT,
                                        mid::TREASURE_SAVE_BATTLE_RESULT, mid::REARENA_END_FIGHT,
                                        mid::REGION_FIGHT_RESULT,         mid::CONQUER_SCHOOL_FIGHT_RESULT};

// Messages whose whole answer may be a list; every other caller reads a record.
const std::set<int> LIST_ANSWERS = {
    mid::LOAD_ALL_TEAMS,    mid::PLAYER_LOAD_APPLY_LIST_TEAM, mid::LOAD_APPLY_LIST_TEAM,
    mid::ACCEPT_APPLY_TEAM, mid::REFUSE_APPLY_TEAM,           mid::KICK_TEAM,
    mid::APPOINT_JOB_TEAM,  mid::LOAD_GUILD_CAMPAIGN_LIST,    mid::LOAD_SENT_HEROS,
    mid::LOAD_RENT_PET,     mid::CHANGE_PEAK_ENEMIES,         mid::PEAK_RECORDS};

// Pads to at least four hex digits, so 26 reads 0x001a.
std::string hexId(int mid) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", static_cast<unsigned>(mid));
    return buf;
}

// A failure line names the message; an id without a name by its number.
std::string messageName(int mid) {
    for (const auto& n : mid::ALL)
        if (n.id == mid) return std::string(n.name);
    return hexId(mid);
}

// Why no answer came, as the failure line says it.
std::string transportFailure(const engine::HttpResponse& response, double timeout) {
    // The error texts are matched word for word, so they must stay equal to those the HTTP client
    // sets; another text falls through to the general line.
    if (response.error == "timed out") return "time-out after " + std::to_string(std::lround(timeout)) + " s";
    if (response.error == "answer too large")
        return "answer over " + std::to_string(Backend::MAX_ANSWER_BYTES) + " bytes, dropped";
    return "no answer (" + response.error + ")";
}

// A string goes out bare, since encoding it as JSON would put quotes into the form field.
std::string partValue(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : engine::jsonEncode(v);
}

}  // namespace

Backend::Backend(EventDispatcher& dispatcher, engine::Scheduler& scheduler, BackendUi& ui, BackendHooks hooks)
    : dispatcher_(dispatcher),
      scheduler_(scheduler),
      ui_(ui),
      hooks_(std::move(hooks)),
      mid2EventNames_(buildMid2EventNames()) {
    // The rooms are made before their event names are filled in, and the tick is scheduled last,
    // when the members update() reads are in place.
    for (auto& r : rooms_) r = std::make_unique<Room>();
    room(RoomKind::CHAT).openedEvent = event::CHAT_SESSION_OPENED;
    room(RoomKind::CHAT).closedEvent = event::CHAT_SESSION_CLOSED;
    room(RoomKind::LEAGUE).openedEvent = event::LEAGUE_CHAT_SESSION_OPENED;
    room(RoomKind::LEAGUE).closedEvent = event::LEAGUE_CHAT_SESSION_CLOSED;
    room(RoomKind::SERVICE).openedEvent = event::SERVICE_CHAT_SESSION_OPENED;
    room(RoomKind::SERVICE).closedEvent = event::SERVICE_CHAT_SESSION_CLOSED;
    updateEntry_ = scheduler_.scheduleGlobal([this](float dt) { update(dt); }, 0);
}

Backend::~Backend() {
    *alive_ = false;
    // The tick's lambda holds `this`, so it has to be unscheduled before the members go.
    scheduler_.unscheduleGlobal(updateEntry_);
    for (auto& r : rooms_) {
        cancelTimer(r->timeoutHandle);
        cancelTimer(r->heartBeatHandle);
        cancelTimer(r->reentryHandle);
        // Closed without reports: nobody is left to hear them.
        if (auto s = std::move(r->socket)) {
            // The handler is emptied before close(), so that closing cannot call back into an
            // object that is being destroyed.
            s->setDisconnectHandler({});
            s->close();
        }
    }
}

void Backend::update(float dt) {
    http_.poll(dt);
    for (auto& r : rooms_) {
        // The local copy keeps hold of the socket should a handler run by poll() clear the room's
        // own pointer.
        if (auto s = r->socket) s->poll();
    }
    // A retry prompt that another alert replaced comes back once no alert is open.
    if (!pendingRequests_.empty() && !needsRestart_ && !ui_.isAlertOpen()) showRetryPrompt();
}

// Sleeps until there is traffic or the time is up; reading it is left to update(). The HTTP client
// and the sockets are waited on in turn, so when both are active each gets half: 10 ms becomes 5
// and 5.
void Backend::waitForActivity(int ms) {
    std::vector<pollfd> fds;
    for (auto& r : rooms_) {
        if (r->socket && r->socket->nativeHandle() >= 0)
            fds.push_back({r->socket->nativeHandle(), r->socket->pollEvents(), 0});
    }
    if (http_.pending() > 0) {
        http_.waitForActivity(fds.empty() ? ms : ms / 2);
        ms /= 2;
    }
    if (!fds.empty()) ::poll(fds.data(), fds.size(), ms);
}

void Backend::print(const std::string& line) const {
    if (hooks_.log)
        hooks_.log(line);
    else
        engine::log(line);
}

std::string Backend::translate(std::string_view key) const {
    return hooks_.translate ? hooks_.translate(key) : std::string(key);
}

std::string Backend::resourceVersion() const {
    return hooks_.resourceVersion ? hooks_.resourceVersion() : "";
}

const std::string& Backend::webAPIURL() {
    // The hook is asked once and its answer kept, so a setting that changes after the first
    // request has no effect on this connection.
    if (!webAPIURL_) {
        std::string url = hooks_.webApiUrl ? hooks_.webApiUrl() : "";
        webAPIURL_ = url.empty() ? std::string(DEFAULT_WEB_API_URL) : url;
    }
    return *webAPIURL_;
}

void Backend::dispatch(std::string_view name, const nlohmann::json& params, const nlohmann::json& userdata) {
    Event e(name, params);
    e.userdata = userdata;
    dispatcher_.dispatchEvent(e);
}

// Works in two passes: first the values behind the known key names, found by scanning because log
// text may be cut off mid-JSON, then the current token wherever else it appears.
std::string Backend::maskSecrets(std::string_view text) const {
    std::string out(text);
    // Values of secret keys, in whole JSON and in a cut or broken text alike.
    for (std::string_view key : {"\"token\"", "\"token_\"", "\"login_token\"", "\"sid\""}) {
        std::size_t at = 0;
        while ((at = out.find(key, at)) != std::string::npos) {
            std::size_t p = at + key.size();
            while (p < out.size() && (out[p] == ' ' || out[p] == ':')) ++p;
            at = p;
            if (p >= out.size()) break;
            std::size_t end = p;
            if (out[p] == '"') {
                // A backslash skips two characters, so an escaped quote does not end the value
                // early.
                end = p + 1;
                while (end < out.size() && out[end] != '"') end += out[end] == '\\' ? 2 : 1;
                // Steps past the closing quote; a value cut off before its quote is masked up to
                // the end of the text.
                end = std::min(end + 1, out.size());
            } else {
                while (end < out.size() && out[end] != ',' && out[end] != '}' && out[end] != ']') ++end;
            }
            // With no value there is nothing to replace, and `at` already stands behind the key,
            // so the search moves on.
            if (end == p) continue;
            out.replace(p, end - p, "\"" + std::string(MASK) + "\"");
            at = p + MASK.size() + 2;
        }
    }
    // An empty token has to be skipped: find() would match it at every position and the loop would
    // never end.
    if (token_.is_string() && !token_.get_ref<const std::string&>().empty()) {
        const auto& t = token_.get_ref<const std::string&>();
        std::size_t at = 0;
        while ((at = out.find(t, at)) != std::string::npos) {
            out.replace(at, t.size(), MASK);
            at += MASK.size();
        }
    }
    return out;
}

void Backend::request(int mid, nlohmann::json params, Callback callback, RequestOptions options) {
    // The fields added in sendWeb need an object; an array or a string would throw on a text key.
    if (!params.is_object()) params = nlohmann::json::object();
    if (isChatRoomMessage(mid)) {
        sendOnChannel(mid, std::move(params));
        return;
    }
    if (isGMOperation(mid)) {
        requestGM(mid, std::move(params), std::move(callback));
        return;
    }
    // Every answer from now on would be dropped: sending would only change server state unseen.
    if (needsRestart_) return;

    if (mid == mid::UPLOAD_SPACE_AVATAR) {
        // sendWeb reads these fields as strings without checking again. An upload that lacks one
        // ends here, before the overlay goes up, and its callback is not run.
        for (const char* key : {"form_name", "file_path", "file_name"}) {
            if (!params.contains(key) || !params[key].is_string()) return;
        }
        const auto& path = params["file_path"].get_ref<const std::string&>();
        if (!std::ifstream(path, std::ios::binary)) {
            print("File path is not exists. filePath = \t" + path);
            return;
        }
    }

    // One shared record follows the request through the HTTP callback, the retry queue and any
    // resend.
    auto r = std::make_shared<WebRequest>();
    r->mid = mid;
    r->params = std::move(params);
    r->callback = std::move(callback);
    r->options = std::move(options);
    sendWeb(r, false);
}

void Backend::sendWeb(const std::shared_ptr<WebRequest>& r, bool resend) {
    if (r->options.showLoading) ui_.addLoading(NETWORK_LOADING_DELAY);
    r->handle = newHandle();

    auto& p = r->params;
    p["mid"] = r->mid;
    // Set anew on each send, so a request retried after a login carries the current token, and
    // none is left over when there is no token.
    if (token_.is_null())
        p.erase("token");
    else
        p["token"] = token_;
    // A resent request keeps the region it was first sent with.
    if (!resend && !p.contains("region") && !region_.is_null()) p["region"] = region_;
    p["v_"] = resourceVersion();
    std::string text = engine::jsonEncode(p);

    engine::HttpRequest http;
    http.url = webAPIURL();
    std::size_t payloadLength = 0;
    if (DEFLATED_RESULTS.count(r->mid)) {
        std::string packed = engine::deflateZlib(text);
        payloadLength = packed.size();
        http.parts.push_back({engine::HttpPart::Kind::DATA, "payload", std::move(packed), {}});
        http.timeout = LONG_WEB_TIMEOUT;
    } else if (r->mid == mid::UPLOAD_SPACE_AVATAR) {
        http.parts.push_back({engine::HttpPart::Kind::FILE,
                              p["form_name"].get<std::string>(),
                              p["file_path"].get<std::string>(),
                              {}});
        // Each field once; the login fields carry the connection's own values.
        nlohmann::json fields = p;
        if (!region_.is_null()) fields["region"] = region_;
        for (auto& [key, value] : fields.items())
            http.parts.push_back({engine::HttpPart::Kind::TEXT, key, partValue(value), {}});
        http.timeout = LONG_WEB_TIMEOUT;
    } else {
        // Encoded only to measure the length for the log line; the form value itself is the plain
        // text.
        payloadLength = engine::HttpClient::urlEncode(text).size();
        http.formValues.emplace_back("payload", text);
        http.timeout = WEB_TIMEOUT;
    }
    http.maxBodyBytes = MAX_ANSWER_BYTES;
    // Kept for the failure line, which names the seconds waited.
    r->timeout = http.timeout;
    print("Sent to web " + hexId(r->mid) + " (payload length: " + std::to_string(payloadLength) + ") -- " +
          maskSecrets(text.substr(0, SENT_LOG_BYTES)));

    int handle = r->handle;
    requests_[handle] = http_.send(
        std::move(http), [this, r](const engine::HttpResponse& response) { onWebReport(r, response); });
}

void Backend::onWebReport(const std::shared_ptr<WebRequest>& r, const engine::HttpResponse& response) {
    requests_.erase(r->handle);
    if (needsRestart_) {
        if (r->options.showLoading) ui_.resetLoading();
        return;
    }
    if (!response.completed) {
        noteFailure(r, transportFailure(response, r->timeout));
        // This message never raises the retry prompt; its caller gets the error at once.
        if (r->mid == mid::LOAD_CHAT_ROOM_INFO)
            complete(r, error::ERROR, nullptr);
        else
            retry(r);
        return;
    }
    print("Received from web code(" + std::to_string(response.status) + ") -- " +
          maskSecrets(std::string_view(response.body).substr(0, RECEIVED_LOG_BYTES)));
    auto answer = engine::jsonDecode(response.body);
    // Tested before the JSON check, so an HTML error page is logged by its status, not as "not
    // JSON". The server did answer, so there is no retry, and the caller gets whatever body could
    // be decoded.
    if (response.status != 200) {
        noteFailure(r, "HTTP " + std::to_string(response.status));
        complete(r, error::ERROR, answer ? *answer : nlohmann::json());
        return;
    }
    const bool listAnswer = answer && answer->is_array() && LIST_ANSWERS.count(r->mid);
    if (!answer || (!answer->is_object() && !listAnswer)) {
        // Everything downstream expects a record.
        noteFailure(r, "HTTP 200, not JSON");
        complete(r, error::ERROR, nullptr);
        return;
    }
    // A refusal is only noted here. It still completes as OK, because the exchange itself worked,
    // and the code travels on inside the answer.
    if (auto code = answer->contains("error_code") ? wholeNumber((*answer)["error_code"]) : std::nullopt;
        code && *code != 0)
        noteFailure(r, "refused with code " + std::to_string(*code));
    complete(r, error::OK, *answer);
}

void Backend::complete(const std::shared_ptr<WebRequest>& r, error err, const nlohmann::json& answer) {
    // A refused login keeps the token we have; the code 0 is no refusal.
    if (r->mid == mid::RETRIEVE_TOKEN && succeeded(err, answer)) {
        // Stored before the listeners and the callback run, so a request they send already carries
        // the new login.
        token_ = answer.value("token", nlohmann::json());
        region_ = answer.value("region", nlohmann::json());
        auto log = answer.value("log_url", nlohmann::json());
        logURL_ = log.is_string() ? log.get<std::string>() : "";
    }
    if (needsRestart_) {
        if (r->options.showLoading) ui_.resetLoading();
        return;
    }
    if (err == error::OK) {
        // Whatever a listener or hook does, the overlay comes down and the caller hears back.
        engine::runGuarded([&] {
            // This check may set needsRestart_, which is why the flag is read again before the
            // dispatch and once more after the guarded block: a return in the lambda leaves only
            // the lambda.
            extraWebResponseCheck_(answer);
            if (needsRestart_) return;
            auto ev = mid2EventNames_.find(r->mid);
            if (ev != mid2EventNames_.end()) dispatch(ev->second, answer, r->options.userdata);
        });
        if (needsRestart_) {
            if (r->options.showLoading) ui_.resetLoading();
            return;
        }
    }
    // The flag keeps one removal to each addLoading: a request that went through retry() has
    // already taken its overlay down.
    if (r->options.showLoading && !r->loadingRemoved) ui_.removeLoading();
    r->loadingRemoved = true;
    if (r->callback) {
        r->callback(err, answer, r->options.userdata);
        // Shown after the callback has run, and only for an answer that carries an error code; a
        // transport failure has a null answer and shows nothing here.
        if (answer.is_object() && answer.contains("error_code") && !succeeded(err, answer))
            presentError(answer);
    }
}

void Backend::noteFailure(const std::shared_ptr<WebRequest>& r, const std::string& what) {
    lastFailure_ = messageName(r->mid) + ": " + what;
    print("Web request " + lastFailure_);
}

void Backend::retry(const std::shared_ptr<WebRequest>& r) {
    print("Web request failed, mid = " + std::to_string(r->mid) +
          ", params = " + maskSecrets(engine::jsonEncode(r->params)));
    if (r->options.skipRetryPromptOnFailure) {
        complete(r, error::ERROR, nullptr);
        return;
    }
    // The overlay comes down while the prompt waits for the player.
    if (r->options.showLoading && !r->loadingRemoved) ui_.removeLoading();
    r->loadingRemoved = true;
    pendingRequests_.push_back(r);
    showRetryPrompt();
}

// Each prompt takes a new number and its buttons work only while that number is the latest. If two
// requests fail in a row, prompt 1 goes dead and prompt 2 answers for both.
void Backend::showRetryPrompt() {
    // Only the latest prompt answers for the queue.
    unsigned prompt = ++retryPrompt_;
    ui_.showAlert(
        AlertType::YES_NO, {translate("RETRY_PROMPT_ON_REQUEST_FAILURE")},
        [this, prompt] {
            if (prompt == retryPrompt_) answerRetryPrompt(true);
        },
        [this, prompt] {
            if (prompt == retryPrompt_) answerRetryPrompt(false);
        });
}

void Backend::answerRetryPrompt(bool yes) {
    // Raising the number retires the answered prompt, so a second press cannot answer for requests
    // that fail later.
    ++retryPrompt_;
    // The queue is moved out first, because a callback run in the loop may lead to new failures,
    // which must land in a fresh list and not in the one being walked.
    auto queue = std::move(pendingRequests_);
    pendingRequests_.clear();
    for (auto& r : queue) {
        if (yes) {
            // sendWeb puts the overlay up again, so its removal is due once more.
            r->loadingRemoved = false;
            sendWeb(r, true);
        } else {
            complete(r, error::ERROR, nullptr);
        }
    }
}

// 0 stands for no timer, and the caller's handle is reset through the reference, so cancelling
// twice does nothing the second time.
void Backend::cancelTimer(int& handle) {
    if (handle) scheduler_.unscheduleGlobal(handle);
    handle = 0;
}

}  // namespace ozu
