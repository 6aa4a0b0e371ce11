#pragma once

#include <optional>

#include "app/model/base_model.h"

namespace ozu {

class Pet;

// Counts down the hatching of the player's pets that are not shown yet, once a second, and
// announces each one whose time is up while the city's bottom bar is open.
class GlobalTimer : public BaseModel {
public:
    using BaseModel::BaseModel;
    ~GlobalTimer() override;

    // Starts the one-second tick unless it runs.
    void checkIsMakingChild();
    bool isRunning() const { return handle_.has_value(); }
    // One tick.
    void onTimer();

private:
    void stop();
    void announce(Pet& pet);

    std::optional<int> handle_;
};

}  // namespace ozu
