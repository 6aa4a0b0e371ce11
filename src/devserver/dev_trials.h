#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// The daily side modes: five trials (kinds 11 to 15, rows of trial_config) and the rotating
// challenge (kinds 16 to 18, rows of challenge_config). Each has a day's attempts shared by its
// stages; the day turn gives them back.
inline constexpr long long FIRST_TRIAL = 11;
inline constexpr long long LAST_TRIAL = 15;
inline constexpr long long FIRST_CHALLENGE = 16;
inline constexpr long long LAST_CHALLENGE = 18;

bool isTrialKind(long long kind);
bool isChallengeKind(long long kind);

// The side mode a stage belongs to (its trial or challenge kind), nothing for a campaign stage.
std::optional<long long> sideModeOf(const DevCall& call, long long stage);

// A trial opens on the weekdays of its open_date (1 Monday to 7 Sunday); one challenge is open per
// game day, in the ring of challenge_config.
bool sideModeOpenToday(const DevCall& call, long long kind);
std::vector<long long> sideModeStages(const DevCall& call, long long kind);
long long sideModeLimit(const DevCall& call, long long kind);
long long sideModeLeft(DevCall& call, long long kind);
void useSideMode(DevCall& call, long long kind, long long n);
void refillSideModes(DevCall& call);

// Why the player may not fight this side-mode stage now (a refusal code), or nothing.
std::optional<long long> sideStageRefusal(DevCall& call, long long kind, long long stage);

// The LOAD_TRIAL_INFOS answer's trial_info and challenge_info.
nlohmann::json trialInfoRecord(DevCall& call);
nlohmann::json challengeInfoRecord(DevCall& call);

}  // namespace ozu::dev
