#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/formation_type.h"
#include "app/core/error_code.h"
#include "app/model/base_model.h"
#include "app/model/hero.h"

namespace ozu {

// One player as the client knows them: identity, level, heroes and battle formations, loaded on
// demand. The base of the logged-in player's model and of the records of other players.
class Player : public BaseModel {
public:
    using ResultCallback = std::function<void(error)>;
    using AnswerCallback = std::function<void(error, const nlohmann::json&)>;

    explicit Player(ModelContext& context) : BaseModel(context) {}

    void onRegister() override;

    // A player record: player_id, player_name and lev (numbers may come as text).
    virtual void populate(const nlohmann::json& record);

    void load(AnswerCallback callback, long long playerID);
    // Sends nothing once the heroes are loaded.
    void loadHeros(nlohmann::json params, ResultCallback callback = {});
    void loadBattleFormation(FormationType type, int num, ResultCallback callback,
                             std::optional<long long> playerID = std::nullopt);
    void saveFormation(nlohmann::json params, FormationType type, int num, ResultCallback callback = {});

    HeroPtr getHeroByID(long long heroID) const;
    // Position by position; an id the player does not own leaves its place empty.
    std::vector<HeroPtr> getHerosByIDs(const std::vector<long long>& heroIDs) const;
    bool isDefenceHero(long long heroID) const;
    const nlohmann::json& getRepHero() const { return repHero_; }

    // The cached formation of a kind: the defence formation of a player, or the own list of
    // another kind (-1 marks an empty place). Null when nothing is cached.
    const std::vector<long long>* battleFormation(FormationType type,
                                                  std::optional<long long> playerID = std::nullopt) const;
    void setBattleFormation(FormationType type, std::vector<long long> heroIDs);

    std::optional<long long> playerID;
    std::string playerName;
    long long lev = 1;
    // Absent until the heroes are loaded.
    std::optional<std::vector<HeroPtr>> heros_;
    int sortType = 0;
    bool herosLoaded_ = false;

    virtual void herosEvent_(Event& event);
    virtual void onPlayerInfo_(Event& event);
    void onLoadBattleFormation_(Event& event);

protected:
    long long ownID() const { return playerID.value_or(0); }

    // The defence formations by player id, and the own lists of the other kinds.
    std::map<long long, std::vector<long long>> defenseFormations_;
    std::map<FormationType, std::vector<long long>> battleFormation_;
    nlohmann::json repHero_;
};

// A list of hero ids from an answer, the ones that are no number left out.
std::vector<long long> heroIDList(const nlohmann::json& list);

}  // namespace ozu
