#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/pet_campaign_floor_type.h"
#include "app/core/event.h"
#include "app/model/base_model.h"

namespace ozu {

// The pet tower: the server's floor records of the normal and super floors, the floor type in
// play, the floor numbers taken from them, the sweep counters and the test formations.
class PetCampaign : public BaseModel {
public:
    using Callback = std::function<void(error, const nlohmann::json& answer)>;

    struct TestFormation {
        std::vector<long long> heros;
        std::optional<long long> pet;
        bool operator==(const TestFormation&) const = default;
    };

    explicit PetCampaign(ModelContext& context);

    void getCampaignInfo(Callback callback = {});
    // The PET_CAMPAIGN_RED_POINT block of the login answer, in the event's params.
    void onLoadPetCampaignAwards(const Event& event);
    void battleResult(Callback callback, const nlohmann::json& params);
    // Without parameters the sweep runs up to floor 50.
    void awakeSweep(Callback callback, const nlohmann::json& params = nullptr);
    void finishSweep(Callback callback, const nlohmann::json& params);
    void restart(Callback callback);
    void beginSweep(Callback callback = {});
    void sweepSuper(const nlohmann::json& params, Callback callback = {});
    void buySuper(const nlohmann::json& params, Callback callback = {});
    void saveSuperFloor(const nlohmann::json& params);
    void setStateBaseOnCampaignID(long long campaignID);

    // The top floor of a floor type; 0 when the floor table names none.
    long long topFloor(PetCampaignFloorType type) const;

    nlohmann::json normal = nlohmann::json::object();
    nlohmann::json super = nlohmann::json::object();
    std::optional<PetCampaignFloorType> state;
    bool openSuper = false;
    long long now_floor = 0;
    long long real_now_floor = 0;
    long long max_floor = 0;
    long long last_now_floor = 0;
    long long begin_sweep_time = 0;
    long long is_can_sweep = 0;
    long long mission_sweep_times = 0;
    long long can_sweep_times = 0;
    long long challenge_times = 0;
    std::optional<long long> superFloor;
    nlohmann::json superBuyInfo;
    nlohmann::json superSweepInfo;
    long long lastSuperMaxFloor = 0;
    std::map<long long, TestFormation> testFormation;
    nlohmann::json awards = nlohmann::json::array();
    bool has_red = false;

private:
    PetCampaignFloorType inPlay() const { return state.value_or(PetCampaignFloorType::NORMAL); }
    // The floor to fight after a server floor n of the type.
    long long nextFloor(long long n, PetCampaignFloorType type) const;
    // Takes the floors and counters from a record of the floor type in play; none means the kept one.
    void fullUpdate(const nlohmann::json* record);
    void grantOpeningAwards(const nlohmann::json& superRecord);
    void readTestFormations(const nlohmann::json& superRecord);
    void send(int mid, const nlohmann::json& params, std::function<void(const nlohmann::json&)> apply,
              Callback callback, bool callbackOnFailure = true);
};

}  // namespace ozu
