#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/march/models/march_status.h"
#include "app/model/base_model.h"
#include "app/model/march_marks_access.h"
#include "app/model/model_access.h"
#include "app/model/self_player.h"

namespace ozu {

// MARCH: the client's copy of the march the server keeps: the map record, the carried-over
// statuses of the own heroes and of the hired hero, and the fifteen stage teams. It is filled
// from answers only and raises no events of its own.
class March : public BaseModel,
              public MarchMapAccess,
              public MarchResetsAccess,
              public MarchLoadAccess,
              public MarchInfoLoader,
              public DailyResettable {
public:
    static constexpr int STAGE_COUNT = 15;

    explicit March(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    // Asks only while the march function is open; otherwise answers ERROR at once.
    void loadMarchInfo(const nlohmann::json& params, std::function<void(error)> callback) override;
    void loadMarch() override;
    bool hasMapInfo() const override { return mapInfo_.is_object(); }
    void onDailyReset() override { mapInfo_ = nullptr; }

    void onLoadMarch_(Event& event);
    void onUpdateMarch_(Event& event);
    void sweepMarch_(Event& event);

    // passed_stage + 1: 1 before any load, 16 once every box is open.
    int getCurrentStage() const;
    // The stage team record (1 to 15), null when none is held.
    const nlohmann::json& getEnemy(int stage) const;
    const nlohmann::json& getSelfStatus() const { return selfStatus_; }
    const nlohmann::json& getRentStatus() const { return rentStatus_; }
    const nlohmann::json& getHeroStatus() const { return heroStatus_; }
    const nlohmann::json& getMapInfo() const { return mapInfo_; }
    // The answers carry no reward of the current stage to keep: always nothing.
    nlohmann::json getCurrentReward() const { return nullptr; }
    const nlohmann::json& enemies() const { return enemies_; }
    bool stageDone() const { return stageDone_; }
    // restarts left today, 0 when missing or below 1; has_fight above 0.
    long long resetsLeft() const override;
    bool hasFight() const;
    // The own hero's status; a hero without an entry is unhurt.
    MarchHeroStatus selfStatusOf(long long heroId) const;

    // The hero of a stage team under the key the fight reports it by: a list's position from 1,
    // or a map's key.
    static nlohmann::json* teamHero(nlohmann::json& heroes, const std::string& key);

private:
    void takeStatuses();

    nlohmann::json mapInfo_;
    nlohmann::json heroStatus_ = nlohmann::json::object();
    nlohmann::json selfStatus_ = nlohmann::json::object();
    nlohmann::json rentStatus_ = nlohmann::json::object();
    nlohmann::json enemies_ = nlohmann::json::array();
    bool stageDone_ = false;
};

}  // namespace ozu
