#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/core/error_code.h"
#include "app/model/base_model.h"

namespace ozu {

// The quarantine room's record as the server keeps it: when the 72 hours began, how many cure
// stages are done and whether the hero was released; and the three requests that move it.
class IsolateRoom : public BaseModel {
public:
    static constexpr long long ROOM_SECONDS = 259200;
    static constexpr int MAX_CURE = 3;
    using Callback = std::function<void(error)>;
    // The result, the answer, and whether every award was a hero (no item among them).
    using ReleaseCallback = std::function<void(error, const nlohmann::json&, bool allHeroes)>;

    using BaseModel::BaseModel;

    // Calls back at once when loaded; otherwise asks the server. An answer that carries an error
    // code is not taken in and calls back with ERROR.
    void loadInfo(Callback callback);
    // The record itself, or one wrapped as `params`.
    void populateInfo(const nlohmann::json& response);
    // The next stage, paid with one `itemID`; the state moves only on an accepted answer.
    void useItemCure(long long itemID, Callback callback);
    void releaseHero(ReleaseCallback callback);

    long long getStartTime() const { return startTime_; }
    long long getEndTime() const { return startTime_ + ROOM_SECONDS; }
    int getCureProgress() const { return stage_; }
    bool isRelease() const { return released_ != 0; }
    bool isLoaded() const { return loaded_; }
    // The time is over (released or not); never before the server's time is known.
    bool isDead() const;
    // Seconds to the end, at least 0; 0 without a server time.
    long long secondsLeft() const;

private:
    long long startTime_ = 0;
    int stage_ = 0;
    long long released_ = 0;
    bool loaded_ = false;
    bool releasing_ = false;
};

}  // namespace ozu
