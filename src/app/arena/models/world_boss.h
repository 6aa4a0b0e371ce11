#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

// WORLD_BOSS: the one-boss summary of the WORLD_BOSS answer and of a sweep. The world boss screen
// reads the player model's boss records instead; this keeps what the login hands over.
class WorldBoss : public BaseModel, public WorldBossStartUpAccess {
public:
    using ResultCallback = std::function<void(error)>;

    explicit WorldBoss(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    void onWorldBoss_(Event& event) override;
    void loadWorldBoss(ResultCallback callback = {}, bool showLoading = true);
    void buyTimes(ResultCallback callback = {});
    // On success: one challenge fewer, the new totals and the sweep's damage, then the callback.
    void doSweep(nlohmann::json params, std::function<void()> callback = {});

    long long totalDamage = 0;
    long long totalRank = 0;
    long long challengeTimes = 0;
    long long bossBrave = 0;
    long long bossId = 0;
    long long canSweep = 0;
    long long buyTimesCount = 0;
    long long sweepDamage = 0;
    nlohmann::json preInfo;
};

}  // namespace ozu
