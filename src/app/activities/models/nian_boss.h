#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"

namespace ozu {

class HeroAnimation;
struct PictureSources;

// The new-year boss: challenges and sweeps against a boss whose look the boss table gives.
class NianBoss : public FestivalModel {
public:
    // A boss's strength as shown never passes this.
    static constexpr long long MAX_BRAVE = 1000000;

    using FestivalModel::FestivalModel;
    void onRegister() override;

    // The callback hears the result once the boss answer has filled the fields.
    void loadNianBoss(std::function<void(error)> callback);
    void buyTimes(std::function<void(error)> callback);
    // Only an answer that did what was asked is applied and called back.
    void doSweep(const nlohmann::json& fields, Callback callback);
    void getThiefRank(Callback callback);

    // The boss at its table scale in its idle pose; none before a boss is known or for one the
    // table or the installed models lack.
    std::shared_ptr<HeroAnimation> getNianModel(const PictureSources& sources) const;

    const std::optional<long long>& totalDamage() const { return totalDamage_; }
    const nlohmann::json& totalRank() const { return totalRank_; }
    const std::optional<long long>& challengeTimes() const { return challengeTimes_; }
    const std::optional<long long>& bossBrave() const { return bossBrave_; }
    const std::optional<long long>& bossId() const { return bossId_; }
    const nlohmann::json& canSweep() const { return canSweep_; }
    const std::optional<long long>& modelId() const { return modelId_; }
    const std::optional<long long>& monsterId() const { return monsterId_; }
    const std::optional<long long>& buyBossTimes() const { return buyBossTimes_; }
    const nlohmann::json& fireNum() const { return fireNum_; }
    const nlohmann::json& period() const { return period_; }
    const nlohmann::json& topInfo() const { return topInfo_; }
    const std::optional<long long>& theDamage() const { return theDamage_; }
    const nlohmann::json& perpose() const { return perpose_; }

private:
    void onNianBoss(Event& event);
    void take(const nlohmann::json& answer);

    std::optional<long long> totalDamage_, challengeTimes_, bossBrave_, bossId_, modelId_, monsterId_,
        buyBossTimes_, theDamage_;
    nlohmann::json totalRank_, canSweep_, fireNum_, period_, topInfo_, perpose_;
};

}  // namespace ozu
