#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/model_access.h"
#include "app/model/player.h"

namespace ozu {

// An entry of the friends list: the player fields, when last seen and last sent a social.
class FriendPlayer : public Player {
public:
    using Player::Player;
    void populate(const nlohmann::json& record) override;
    long long lastTime_ = 0;
    long long socialTime_ = 0;
};

// An entry of the request and recommendation lists.
class NonFriendPlayer : public Player {
public:
    using Player::Player;
    void populate(const nlohmann::json& record) override;
    long long lastTime_ = 0;
    long long requestTime_ = 0;
};

// OTHER_PLAYERS: a list of other players loaded once from its own message, kept by player id; a
// hero list answer goes to the entry it names.
class OtherPlayers : public BaseModel, public virtual PlayerListAccess {
public:
    explicit OtherPlayers(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    Player* getPlayerByID(long long id) const;
    void deletePlayer(long long id);
    void herosEvent_(Event& event);

    void loadList(LoadCallback callback) override { load(std::move(callback)); }
    std::size_t playerCount() const override { return players_ ? players_->size() : 0; }
    bool hasPlayer(long long id) const override { return getPlayerByID(id) != nullptr; }

    virtual void load(LoadCallback callback);
    std::optional<std::vector<std::unique_ptr<Player>>> players_;

protected:
    // The list rebuilt from an answer's `list`.
    template <typename Entry>
    void fill(const nlohmann::json& answer) {
        players_.emplace();
        const nlohmann::json& list = answer.is_object() && answer.contains("list") ? answer["list"] : answer;
        if (!list.is_array()) return;
        for (const nlohmann::json& r : list) players_->push_back(make<Entry>(r));
    }
    template <typename Entry>
    std::unique_ptr<Player> make(const nlohmann::json& record) {
        auto p = std::make_unique<Entry>(context());
        p->populate(record);
        return p;
    }
    void removeIds(const std::vector<long long>& ids);
    void notify(std::string_view eventName);
};

// FRIENDS: the friends, with the friend number limit of the load answer.
class Friends : public OtherPlayers {
public:
    using OtherPlayers::OtherPlayers;
    void onRegister() override;
    void load(LoadCallback callback) override;
    std::optional<long long> limit() const override { return maxFriendNumLimit_; }
    void sendSocial(const nlohmann::json& params, LoadCallback callback);
    void deleteFriend(const nlohmann::json& params, LoadCallback callback);
    std::optional<long long> maxFriendNumLimit_;
    bool loaded_ = false;
};

// GET_REQUEST_PLAYERS: the requests received.
class GetRequestPlayers : public OtherPlayers {
public:
    using OtherPlayers::OtherPlayers;
    void onRegister() override;
    void load(LoadCallback callback) override;
    void acceptFriendRequest(const nlohmann::json& params);
    void denyFriendRequest(const nlohmann::json& params);
    bool loaded_ = false;
};

// SEND_REQUEST_PLAYERS: the requests sent; it also sends new ones.
class SendRequestPlayers : public OtherPlayers, public FriendRequestAccess {
public:
    using OtherPlayers::OtherPlayers;
    void onRegister() override;
    void load(LoadCallback callback) override;
    void requestFriend(const nlohmann::json& params, LoadCallback callback) override;
    void cancelFriendRequest(const nlohmann::json& params, LoadCallback callback);
};

// RECOMMEND_FRIENDS: recommended players.
class RecommendFriends : public OtherPlayers {
public:
    using OtherPlayers::OtherPlayers;
    void onRegister() override;
    void load(LoadCallback callback) override;
};

}  // namespace ozu
