#pragma once

namespace ozu {

// What the peak arena model and team selection ask of the open peak arena screen ("sin_city"):
// the challenge controls again when the cool-down has run out, and everything a challenge changed.
class PeakScreenHost {
public:
    virtual ~PeakScreenHost() = default;
    virtual void updateChallengeBtnTxt() = 0;
    virtual void refreshData() = 0;
};

}  // namespace ozu
