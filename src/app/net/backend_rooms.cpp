#include "app/core/event_names.h"
#include "app/net/backend.h"
#include "app/net/backend_internal.h"
#include "app/net/message_ids.h"
#include "engine/io/json_helpers.h"

namespace ozu {

Backend::Room& Backend::room(RoomKind kind) {
    return *rooms_[static_cast<int>(kind)];
}

Backend::Room* Backend::roomOf(const engine::TcpSocket::Ptr& socket) {
    if (!socket) return nullptr;
    for (auto& r : rooms_) {
        if (r->socket == socket) return r.get();
    }
    return nullptr;
}

Backend::RoomKind Backend::kindOf(const Room* r) const {
    for (int i = 0; i < 3; ++i) {
        if (rooms_[i].get() == r) return static_cast<RoomKind>(i);
    }
    return RoomKind::CHAT;
}

void Backend::enterChatRoom(std::optional<long long> roomID) {
    enterRoom(RoomKind::CHAT, roomID);
}
void Backend::enterLeagueRoom(std::optional<long long> roomID) {
    enterRoom(RoomKind::LEAGUE, roomID);
}
void Backend::enterServiceChatRoom(std::optional<long long> roomID) {
    enterRoom(RoomKind::SERVICE, roomID);
}
void Backend::closeChatRoom() {
    closeRoom(RoomKind::CHAT);
}
void Backend::closeLeagueRoom() {
    closeRoom(RoomKind::LEAGUE);
}
void Backend::closeServiceRoom() {
    closeRoom(RoomKind::SERVICE);
}

void Backend::enterRoom(RoomKind kind, std::optional<long long> roomID) {
    Room& r = room(kind);
    bool sameRoom = !roomID || roomID == r.id;
    if (roomID) {
        r.id = roomID;
        if (kind == RoomKind::CHAT) isCloseChat = false;
    }
    if (!r.id || (kind == RoomKind::CHAT && isCloseChat)) return;
    if (auto s = r.socket) {
        // The disconnect report forgets the socket and enters again after the usual wait.
        s->close();
        if (r.socket == s) r.socket.reset();
        return;
    }
    // Already asking for this room: a second socket would only race the first.
    if (r.requesting && sameRoom) return;
    cancelTimer(r.reentryHandle);
    unsigned attempt = ++r.attempt;
    r.requesting = true;
    request(mid::LOAD_CHAT_ROOM_INFO, {{"room_id", *r.id}},
            [this, kind, attempt](error err, const nlohmann::json& answer, const nlohmann::json&) {
                onRoomInfo(kind, attempt, err, answer);
            },
            {.skipRetryPromptOnFailure = true, .showLoading = false});
}

void Backend::onRoomInfo(RoomKind kind, unsigned attempt, error err, const nlohmann::json& answer) {
    Room& r = room(kind);
    // The answer of an attempt that a newer one replaced.
    if (attempt != r.attempt || !r.requesting) return;
    r.requesting = false;
    if (err != error::OK || !answer.is_object() || r.socket) {
        if (!r.socket) scheduleReentry(kind);
        return;
    }
    if (auto id = wholeNumber(answer.value("room_id", nlohmann::json()))) r.id = id;
    std::string host =
        answer.value("host", nlohmann::json()).is_string() ? answer["host"].get<std::string>() : "";
    int port = static_cast<int>(wholeNumber(answer.value("port", nlohmann::json())).value_or(0));
    auto socket = engine::TcpSocket::create(host, port, hooks_.backDomain ? hooks_.backDomain() : "", 1);
    socket->setConnectHandler([this](const engine::TcpSocket::Ptr& s) { onSocketConnect(s); });
    socket->setDisconnectHandler([this](const engine::TcpSocket::Ptr& s) { onSocketDisconnect(s); });
    socket->setMessageHandler([this](const engine::TcpSocket::Ptr& s, int mid, const nlohmann::json& record) {
        onSocketMessage(s, mid, record);
    });
    r.socket = socket;
    socket->connect();
}

void Backend::scheduleReentry(RoomKind kind) {
    Room& r = room(kind);
    cancelTimer(r.reentryHandle);
    r.reentryHandle = scheduler_.scheduleGlobalOnce(
        [this, kind](float) {
            room(kind).reentryHandle = 0;
            enterRoom(kind, std::nullopt);
        },
        static_cast<float>(SOCKET_RECONNECT_INTERVAL));
}

void Backend::onSocketConnect(const engine::TcpSocket::Ptr& socket) {
    Room* r = roomOf(socket);
    if (!r) return;
    nlohmann::json login = {{"token", token_},
                            {"region", region_},
                            {"room_id", r->id ? nlohmann::json(*r->id) : nlohmann::json()}};
    cancelTimer(r->timeoutHandle);
    std::weak_ptr<engine::TcpSocket> weak = socket;
    r->timeoutHandle = scheduler_.scheduleGlobalOnce(
        [this, r, weak](float) {
            r->timeoutHandle = 0;
            auto s = weak.lock();
            if (s && r->socket == s) s->close();
        },
        static_cast<float>(SOCKET_CONNECT_TIMEOUT));
    socket->sendMessage(mid::TCP_LOGIN, login);
}

void Backend::onSocketDisconnect(const engine::TcpSocket::Ptr& socket) {
    Room* r = roomOf(socket);
    if (!r) return;
    cancelTimer(r->timeoutHandle);
    cancelTimer(r->heartBeatHandle);
    r->socket.reset();
    RoomKind kind = kindOf(r);
    dispatch(r->closedEvent, nullptr);
    scheduleReentry(kind);
}

void Backend::onSocketMessage(const engine::TcpSocket::Ptr& socket, int mid, const nlohmann::json& record) {
    Room* r = roomOf(socket);
    if (!r) return;
    print("mid:" + std::to_string(mid));
    print("message:" + maskSecrets(engine::jsonEncode(record)));
    RoomKind kind = kindOf(r);

    if (mid == mid::CHAT_ROOM_ENTERED) {
        dispatch(r->openedEvent, record);
        if (r->socket != socket) return;
        cancelTimer(r->heartBeatHandle);
        std::weak_ptr<engine::TcpSocket> weak = socket;
        r->heartBeatHandle = scheduler_.scheduleGlobal(
            [weak](float) {
                if (auto s = weak.lock()) s->sendMessage(mid::SOCKET_HEARTBEAT, nlohmann::json::object());
            },
            static_cast<float>(SOCKET_HEARTBEAT_TIME));
        cancelTimer(r->timeoutHandle);
        return;
    }
    std::string_view name;
    bool withParams = true;
    if (kind == RoomKind::CHAT) {
        if (mid == mid::CHAT_MESSAGE)
            name = event::CHAT_ROOM_MESSAGE;
        else if (mid == mid::CHAT_FROM_PLAYER)
            name = event::PERSONAL_CHAT_MESSAGE;
        else if (mid == mid::FORCE_RELOAD)
            name = event::RELOAD;
        else if (mid == mid::CHAT_FROM_FRIEND)
            name = event::FRIEND_CHAT_MESSAGE;
    } else if (kind == RoomKind::LEAGUE) {
        if (mid == mid::CHAT_MESSAGE)
            name = event::LEAGUE_CHAT_ROOM_MESSAGE;
        else if (mid == mid::GUILD_BROADCAST)
            name = event::LEAGUE_CHAT_ROOM_BROADCAST;
        else if (mid == mid::CLOSE_GUILD_CHAT) {
            name = event::CLOSE_GUILD_CHAT;
            withParams = false;
        } else if (mid == mid::GUILD_ALLY)
            name = event::LEAGUE_ALLY_MESSAGE;
    } else if (mid == mid::CHAT_MESSAGE) {
        name = event::SERVICE_CHAT_ROOM_MESSAGE;
    }
    if (name.empty()) {
        auto it = mid2EventNames_.find(mid);
        if (it == mid2EventNames_.end()) return;
        name = it->second;
    }
    dispatch(name, withParams ? record : nlohmann::json());
}

void Backend::closeRoom(RoomKind kind) {
    Room& r = room(kind);
    auto s = r.socket;
    if (!s) return;
    r.id.reset();
    if (kind == RoomKind::CHAT) isCloseChat = true;
    s->close();
    if (r.socket == s) r.socket.reset();
}

void Backend::sendOnChannel(int mid, nlohmann::json params) {
    auto channel = wholeNumber(params.value("channel", nlohmann::json()));
    Room* r = nullptr;
    if (channel == 0)
        r = &room(RoomKind::CHAT);
    else if (channel == 2)
        r = &room(RoomKind::LEAGUE);
    else if (channel == 4)
        r = &room(RoomKind::SERVICE);
    if (!r || !r->socket || !r->socket->isConnected()) {
        print("mid:" + std::to_string(mid) + " not sent: its room is not open");
        return;
    }
    params["token"] = token_;
    params["region"] = region_;
    r->socket->sendMessage(mid, params);
}

void Backend::sendChatMessage(const std::string& message) {
    auto s = room(RoomKind::CHAT).socket;
    if (s && s->isConnected()) s->sendMessage(mid::SEND_CHAT_MESSAGE, {{"message", message}});
}

}  // namespace ozu
