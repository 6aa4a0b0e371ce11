#pragma once

#include <functional>

#include "app/model/base_model.h"

namespace ozu {

// The illusion: the boss in play along its chain, the challenges left and bought, the damage dealt
// and the player's rank.
class Illusion : public BaseModel {
public:
    using Callback = std::function<void(error)>;

    explicit Illusion(ModelContext& context);

    void loadIllusionInfos(Callback callback = {});
    void buyTimes(Callback callback = {});

    long long id = 0;
    bool isOpen = false;
    long long times = 0;
    long long buyPre = 0;
    long long damage = 0;
    long long rank = 0;
};

}  // namespace ozu
