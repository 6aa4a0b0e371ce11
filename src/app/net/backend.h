#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"
#include "app/core/event_dispatcher.h"
#include "app/net/backend_ui.h"
#include "engine/net/http_client.h"
#include "engine/net/tcp_socket.h"
#include "engine/scene/scheduler.h"

namespace ozu {

// What the connection needs from the rest of the client. An empty hook gives the neutral answer
// noted beside it.
struct BackendHooks {
    std::function<std::string(std::string_view)> translate;   // the key itself
    std::function<std::string(std::int64_t)> messageContent;  // the empty text
    std::function<void(double)> resetServerTime;
    std::function<void(const nlohmann::json&)> onMissionEvent;
    std::function<void(const nlohmann::json&)> onNewFuncOpen;
    // True when the main city window is open with its one-shot delay flag set; clears the flag.
    std::function<bool()> takeMainCityDelay;  // false
    std::function<void(const std::string&)> openUrl;
    std::function<void()> restartGame;
    std::function<std::string()> resourceVersion;   // empty
    std::function<std::string()> appVersion;        // empty
    std::function<std::string()> versionUpdateUrl;  // empty
    std::function<std::string()> backDomain;        // empty
    // Asked once, on the first web request.
    std::function<std::string()> webApiUrl;     // DEFAULT_WEB_API_URL
    std::function<void(std::string_view)> log;  // engine::log
    // Told the game-master address after each of its answers; nothing by default.
    std::function<void(const std::string&)> checkPing;
    // Game-master operations exist only in debug builds.
    std::optional<bool> allowGameMaster;  // the build's debug flag
};

// How a web request is sent: the user data handed back with its answer, whether a transport
// failure completes at once with ERROR instead of prompting for a retry, and whether the loading
// overlay shows meanwhile.
struct RequestOptions {
    nlohmann::json userdata = nullptr;
    bool skipRetryPromptOnFailure = false;
    bool showLoading = true;
};

// The client's one connection to the game server: numbered web requests with their side blocks
// and events, the three chat-room sockets, the game-master and log endpoints.
class Backend {
public:
    using Callback =
        std::function<void(error err, const nlohmann::json& response, const nlohmann::json& userdata)>;

    static constexpr double NETWORK_LOADING_DELAY = 1.5;
    static constexpr double WEB_TIMEOUT = 10;
    static constexpr double LONG_WEB_TIMEOUT = 30;
    static constexpr double SOCKET_CONNECT_TIMEOUT = 10;
    static constexpr double SOCKET_RECONNECT_INTERVAL = 5;
    static constexpr double SOCKET_HEARTBEAT_TIME = 600;
    static constexpr std::size_t SENT_LOG_BYTES = 8192;
    static constexpr std::size_t RECEIVED_LOG_BYTES = 3000;
    // Far above the largest answer (a login with its start-up data, a report); a longer one is
    // dropped as it arrives and counts as no answer.
    static constexpr std::size_t MAX_ANSWER_BYTES = 64u << 20;
    static constexpr int SERVICE_ROOM_ID = 99999;
    static constexpr std::string_view DEFAULT_WEB_API_URL = "http://127.0.0.1:8000/api";
    static constexpr std::string_view MASK = "******";

    Backend(EventDispatcher& dispatcher, engine::Scheduler& scheduler, BackendUi& ui,
            BackendHooks hooks = {});
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The one door to the server: the id decides whether the message goes to a chat-room
    // socket, to the game-master address or to the web interface.
    void request(int mid, nlohmann::json params = nlohmann::json::object(), Callback callback = {},
                 RequestOptions options = {});

    // Log endpoint: type 0 sends a text of error rows, type 1 one dump file ({filename, path}).
    // The callback is called exactly once: true when the endpoint accepted the upload.
    void log(int logType, const nlohmann::json& info, std::function<void(bool)> callback);

    void enterChatRoom(std::optional<long long> roomID = std::nullopt);
    void enterLeagueRoom(std::optional<long long> roomID = std::nullopt);
    void enterServiceChatRoom(std::optional<long long> roomID = std::nullopt);
    void closeChatRoom();
    void closeLeagueRoom();
    void closeServiceRoom();
    void sendChatMessage(const std::string& message);

    const nlohmann::json& token() const { return token_; }
    const nlohmann::json& region() const { return region_; }
    const std::string& logURL() const { return logURL_; }
    const std::string& GMURL() const { return GMURL_; }
    bool needsRestart() const { return needsRestart_; }
    // What went wrong with the last web request that failed ("HTTP 500", "not JSON", "time-out",
    // "refused with code N", ...), its message named; empty while none has.
    const std::string& lastFailure() const { return lastFailure_; }
    std::size_t pendingRetries() const { return pendingRequests_.size(); }
    std::size_t liveRequests() const { return requests_.size(); }
    const BackendHooks& hooks() const { return hooks_; }

    // The frame loop's scheduler the connection runs on (models time their work on it).
    engine::Scheduler& scheduler() const { return scheduler_; }
    // One frame of network work; the constructor schedules it on the scheduler.
    void update(float dt);
    // Waits at most `ms` real milliseconds for network activity (tests).
    void waitForActivity(int ms);

    // The log line form of a text: every token value masked.
    std::string maskSecrets(std::string_view text) const;

private:
    struct WebRequest;
    struct Room;
    enum class RoomKind { CHAT = 0, LEAGUE = 1, SERVICE = 2 };

    // Web path.
    void sendWeb(const std::shared_ptr<WebRequest>& r, bool resend);
    void onWebReport(const std::shared_ptr<WebRequest>& r, const engine::HttpResponse& response);
    void complete(const std::shared_ptr<WebRequest>& r, error err, const nlohmann::json& answer);
    void retry(const std::shared_ptr<WebRequest>& r);
    void noteFailure(const std::shared_ptr<WebRequest>& r, const std::string& what);
    void showRetryPrompt();
    void answerRetryPrompt(bool yes);

    // Reply side blocks and errors.
    void extraWebResponseCheck_(const nlohmann::json& answer);
    void presentError(const nlohmann::json& answer);

    // Game-master path.
    void requestGM(int mid, nlohmann::json params, Callback callback);

    // Chat rooms.
    Room& room(RoomKind kind);
    Room* roomOf(const engine::TcpSocket::Ptr& socket);
    RoomKind kindOf(const Room* r) const;
    void enterRoom(RoomKind kind, std::optional<long long> roomID);
    void closeRoom(RoomKind kind);
    void scheduleReentry(RoomKind kind);
    void onRoomInfo(RoomKind kind, unsigned attempt, error err, const nlohmann::json& answer);
    void onSocketConnect(const engine::TcpSocket::Ptr& socket);
    void onSocketDisconnect(const engine::TcpSocket::Ptr& socket);
    void onSocketMessage(const engine::TcpSocket::Ptr& socket, int mid, const nlohmann::json& record);
    void sendOnChannel(int mid, nlohmann::json params);
    void cancelTimer(int& handle);

    int newHandle() { return ++requestHandleSeed_; }
    void print(const std::string& line) const;
    std::string translate(std::string_view key) const;
    std::string resourceVersion() const;
    const std::string& webAPIURL();
    void dispatch(std::string_view name, const nlohmann::json& params,
                  const nlohmann::json& userdata = nullptr);

    EventDispatcher& dispatcher_;
    engine::Scheduler& scheduler_;
    BackendUi& ui_;
    BackendHooks hooks_;
    engine::HttpClient http_;
    int updateEntry_ = 0;

    nlohmann::json token_;
    nlohmann::json region_;
    std::string logURL_;
    std::string GMURL_;
    std::string lastFailure_;
    bool needsRestart_ = false;
    std::optional<std::string> webAPIURL_;
    std::map<int, std::string_view> mid2EventNames_;
    // Shared by web, game-master and log requests; the first handle is 2.
    int requestHandleSeed_ = 1;
    std::map<int, int> requests_;  // handle -> transfer

    std::deque<std::shared_ptr<WebRequest>> pendingRequests_;
    unsigned retryPrompt_ = 0;

    std::unique_ptr<Room> rooms_[3];
    bool isCloseChat = false;
    // Lets a deferred event notice that the connection has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
