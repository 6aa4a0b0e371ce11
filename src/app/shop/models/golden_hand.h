#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"
#include "app/model/base_model.h"

namespace ozu {

// The golden hand's requests and what the last use gave, as the server reported it.
class GoldenHand : public BaseModel {
public:
    using Callback = std::function<void(error)>;

    explicit GoldenHand(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    // One use; the callback hears OK only when the server took it.
    void useGoldenHand(Callback callback = {});
    // The ten-fold use of the daily purchases; nothing in the client offers it yet.
    void useTenfoldGoldenHand(Callback callback = {});
    // The day's ten-fold uses; the callback runs only when the answer came.
    void checkTenfoldUseTimes(std::function<void(const nlohmann::json&)> callback);

    // Mana, crit multiplier (1 or less: none), crystals and the day's use count of the last use.
    long long coinNum = 0;
    double crit = 0;
    long long diamond = 0;
    long long buyManaTimes = 0;

private:
    void onUseGoldenHand_(Event& e);
    void onUseTenfoldGoldenHand_(Event& e);
};

}  // namespace ozu
