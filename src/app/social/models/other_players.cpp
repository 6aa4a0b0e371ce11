/*
 * Keeps four lists of other players (friends, requests received, requests sent, recommendations)
 * on a shared base that owns the entries and finds or removes them by id. A load asks the server,
 * rebuilds the list from the answer and announces it with the list's own update event; once
 * loaded, further calls are answered at once with an empty object. Events and the answers to other
 * requests then change the list in place. Friends and received requests track loading in loaded_,
 * which a RELOAD event can reset; the other two treat an engaged players_ as loaded.
 */
#include "app/social/models/other_players.h"

#include <algorithm>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"

namespace ozu {

namespace other_players {

// Entries that are not numbers are skipped, and anything but an array gives an empty vector.
// Fractions are cut towards zero, so 3.9 becomes 3.
std::vector<long long> numbersOf(const nlohmann::json& v) {
    std::vector<long long> out;
    if (v.is_array())
        for (const nlohmann::json& e : v)
            if (const std::optional<double> n = parseNumber(e)) out.push_back(static_cast<long long>(*n));
    return out;
}

}  // namespace other_players

using namespace other_players;

// A time that is missing or unreadable becomes 0.
void FriendPlayer::populate(const nlohmann::json& record) {
    Player::populate(record);
    lastTime_ = readWholeField(record, "last_time").value_or(0);
    socialTime_ = readWholeField(record, "social_time").value_or(0);
}

void NonFriendPlayer::populate(const nlohmann::json& record) {
    Player::populate(record);
    lastTime_ = readWholeField(record, "last_time").value_or(0);
    requestTime_ = readWholeField(record, "request_time").value_or(0);
}

// Overrides have to call this, or hero list answers no longer reach their entries.
void OtherPlayers::onRegister() {
    BaseModel::onRegister();
    registerEvent(event::HEROS, &OtherPlayers::herosEvent_);
}

// The base has no message of its own and reports success at once; the derived lists override it.
void OtherPlayers::load(LoadCallback callback) {
    if (callback) callback(error::OK, nlohmann::json::object());
}

// The list keeps ownership: the pointer dies when the entry is deleted or the list is filled
// again, so it should not be stored. Null means an unloaded list or an unknown id.
Player* OtherPlayers::getPlayerByID(long long id) const {
    if (!players_) return nullptr;
    for (const auto& p : *players_)
        if (p->playerID == id) return p.get();
    return nullptr;
}

// Destroys the first entry with this id and does nothing if there is none. It sends no update
// event; that is left to the callers, so removing several players needs just one.
void OtherPlayers::deletePlayer(long long id) {
    if (!players_) return;
    auto it =
        std::find_if(players_->begin(), players_->end(), [id](const auto& p) { return p->playerID == id; });
    if (it != players_->end()) players_->erase(it);
}

void OtherPlayers::removeIds(const std::vector<long long>& ids) {
    for (long long id : ids) deletePlayer(id);
}

// The player id comes from the event's userdata, not its params. Since the derived lists all
// register this handler, an answer for a player who is not in this list is simply ignored.
void OtherPlayers::herosEvent_(Event& event) {
    const std::optional<long long> id = readWholeField(event.userdata, "player_id");
    if (Player* p = id ? getPlayerByID(*id) : nullptr) p->herosEvent_(event);
}

void OtherPlayers::notify(std::string_view eventName) {
    context().dispatcher().dispatchEvent(Event(eventName));
}

void Friends::onRegister() {
    OtherPlayers::onRegister();
    registerEvent(event::ACCEPT_FRIEND_REQUEST, [this](Event& e) {
        // The list may not be loaded yet, and an empty optional can't take an entry. loaded_ stays
        // as it is, so if it is false the next load still asks the server and its answer replaces
        // this short list.
        if (!players_) players_.emplace();
        players_->push_back(make<FriendPlayer>(e.params));
        notify(event::FRIENDS_UPDATE);
    });
    registerEvent(event::RELOAD, [this](Event& e) {
        // Drops the flag only; the old entries stay until the next load succeeds. An absent field
        // compares unequal to 1.
        if (readWholeField(e.params, "friend_list") == 1) loaded_ = false;
    });
}

// The callback runs for a held list, a success and a failure alike. loaded_ is set on success
// only, so a failed load can be repeated.
void Friends::load(LoadCallback callback) {
    if (loaded_) {
        if (callback) callback(error::OK, nlohmann::json::object());
        return;
    }
    request(mid::LOAD_FRIENDS, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json& u) {
                if (succeeded(err, answer)) {
                    fill<FriendPlayer>(answer);
                    maxFriendNumLimit_ = readWholeField(answer, "count");
                    loaded_ = true;
                    // Sent after the list, limit and flag are set, so that listeners read the new
                    // state.
                    notify(event::FRIENDS_UPDATE);
                }
                (void)u;
                if (callback) callback(err, answer);
            });
}

// A refusal changes nothing and the callback is not called. The player is looked up by the id in
// the captured params, not by anything in the answer.
void Friends::sendSocial(const nlohmann::json& params, LoadCallback callback) {
    request(mid::SEND_SOCIAL, params.is_object() ? params : nlohmann::json::object(),
            [this, params, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                           const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                const std::optional<long long> id = readWholeField(params, "player_id");
                // The list stores Player pointers, but socialTime_ belongs to FriendPlayer. A null
                // from a missing id or player stays null through the cast.
                if (auto* p = dynamic_cast<FriendPlayer*>(id ? getPlayerByID(*id) : nullptr)) {
                    const ServerTime* clock = context().serverTime();
                    p->socialTime_ = clock ? clock->getServerTime().value_or(0) : 0;
                }
                notify(event::FRIENDS_UPDATE);
                if (callback) callback(err, answer);
            });
}

// The friend is removed once the server has agreed; a refusal keeps the entry and skips the
// callback.
void Friends::deleteFriend(const nlohmann::json& params, LoadCallback callback) {
    request(mid::DELETE_FRIEND, params.is_object() ? params : nlohmann::json::object(),
            [this, params, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                           const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                if (const std::optional<long long> id = readWholeField(params, "player_id"))
                    deletePlayer(*id);
                notify(event::FRIENDS_UPDATE);
                if (callback) callback(err, answer);
            });
}

void GetRequestPlayers::onRegister() {
    OtherPlayers::onRegister();
    registerEvent(event::RELOAD, [this](Event& e) {
        if (readWholeField(e.params, "friend_req") == 1) loaded_ = false;
    });
}

void GetRequestPlayers::load(LoadCallback callback) {
    if (loaded_) {
        if (callback) callback(error::OK, nlohmann::json::object());
        return;
    }
    request(mid::LOAD_GET_REQUEST_PLAYERS, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    fill<NonFriendPlayer>(answer);
                    loaded_ = true;
                    notify(event::GET_REQUEST_PLAYERS_UPDATE);
                }
                if (callback) callback(err, answer);
            });
}

// Takes the player off the received requests only; Friends adds the new friend from the
// ACCEPT_FRIEND_REQUEST event.
void GetRequestPlayers::acceptFriendRequest(const nlohmann::json& params) {
    request(mid::ACCEPT_FRIEND_REQUEST, params.is_object() ? params : nlohmann::json::object(),
            [this, params](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                if (const std::optional<long long> id = readWholeField(params, "player_id"))
                    deletePlayer(*id);
                notify(event::GET_REQUEST_PLAYERS_UPDATE);
            });
}

void GetRequestPlayers::denyFriendRequest(const nlohmann::json& params) {
    request(mid::DENY_FRIEND_REQUEST, params.is_object() ? params : nlohmann::json::object(),
            [this, params](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // One denial can cover several players. json::value throws on anything but an
                // object, hence the check; a missing field gives null, which numbersOf turns into
                // no ids.
                removeIds(numbersOf(params.is_object() ? params.value("player_ids", nlohmann::json())
                                                       : nlohmann::json()));
                notify(event::GET_REQUEST_PLAYERS_UPDATE);
            });
}

void SendRequestPlayers::onRegister() {
    OtherPlayers::onRegister();
    // The event brings a whole list, so fill replaces what was held, whereas requestFriend appends
    // one entry.
    registerEvent(event::SEND_REQUEST_PLAYERS, [this](Event& e) {
        fill<NonFriendPlayer>(e.params);
        notify(event::SEND_REQUEST_PLAYERS_UPDATE);
    });
}

// An engaged players_, even an empty one, counts as loaded, and no request goes out.
void SendRequestPlayers::load(LoadCallback callback) {
    if (players_) {
        if (callback) callback(error::OK, nlohmann::json::object());
        return;
    }
    request(mid::LOAD_SEND_REQUEST_PLAYERS, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                // An event that filled the list meanwhile wins.
                if (succeeded(err, answer) && !players_) {
                    fill<NonFriendPlayer>(answer);
                    notify(event::SEND_REQUEST_PLAYERS_UPDATE);
                }
                if (callback) callback(err, answer);
            });
}

void SendRequestPlayers::requestFriend(const nlohmann::json& params, LoadCallback callback) {
    request(mid::REQUEST_FRIEND, params.is_object() ? params : nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    if (!players_) players_.emplace();
                    // The entry is built from the answer, not from the params that were sent.
                    players_->push_back(make<NonFriendPlayer>(answer));
                    notify(event::SEND_REQUEST_PLAYERS_UPDATE);
                }
                if (callback) callback(err, answer);
            });
}

// Unlike deleteFriend this calls back on failure too, but the list changes on success only.
void SendRequestPlayers::cancelFriendRequest(const nlohmann::json& params, LoadCallback callback) {
    request(mid::CANCEL_REQUEST_FRIEND, params.is_object() ? params : nlohmann::json::object(),
            [this, params, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                           const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    if (const std::optional<long long> id = readWholeField(params, "player_id"))
                        deletePlayer(*id);
                    notify(event::SEND_REQUEST_PLAYERS_UPDATE);
                }
                if (callback) callback(err, answer);
            });
}

void RecommendFriends::onRegister() {
    OtherPlayers::onRegister();
    registerEvent(event::RECOMMEND_FRIENDS, [this](Event& e) {
        fill<NonFriendPlayer>(e.params);
        notify(event::RECOMMEND_FRIENDS_UPDATE);
    });
    // A player who has been sent a request leaves the recommendations. The update event goes out
    // even if the id is missing or not listed.
    registerEvent(event::REQUEST_FRIEND, [this](Event& e) {
        if (const std::optional<long long> id = readWholeField(e.params, "player_id")) deletePlayer(*id);
        notify(event::RECOMMEND_FRIENDS_UPDATE);
    });
}

void RecommendFriends::load(LoadCallback callback) {
    if (players_) {
        if (callback) callback(error::OK, nlohmann::json::object());
        return;
    }
    request(mid::LOAD_RECOMMEND_FRIENDS, nlohmann::json::object(),
            [this, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                   const nlohmann::json&) {
                // players_ is checked again because a RECOMMEND_FRIENDS event may have filled it
                // while the request was under way; the event's list then stays.
                if (succeeded(err, answer) && !players_) {
                    fill<NonFriendPlayer>(answer);
                    notify(event::RECOMMEND_FRIENDS_UPDATE);
                }
                if (callback) callback(err, answer);
            });
}

}  // namespace ozu
