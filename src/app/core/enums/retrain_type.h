#pragma once

namespace ozu {

// Retraining state of a hero.
enum class RetrainType : int {
    NONE = 0,
    RETRAIN = 1,
    RETRAINED = 2,
};

}  // namespace ozu
