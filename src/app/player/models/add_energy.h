#pragma once

#include <functional>
#include <optional>

#include "app/core/error_code.h"
#include "app/model/base_model.h"

namespace ozu {

// One energy purchase with crystals, and the day's purchase count its answer reports.
class AddEnergy : public BaseModel {
public:
    explicit AddEnergy(ModelContext& context) : BaseModel(context) {}
    void onRegister() override;

    // Sends the purchase; the callback hears the result code (OK only when the server agreed).
    void addEnergy(std::function<void(error)> callback = {});

    // The purchases made today as the last answer gave them; nothing before the first.
    std::optional<long long> buyEnergyTimes;

private:
    void onAddEnergy_(Event& e);
};

}  // namespace ozu
