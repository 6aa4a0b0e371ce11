#pragma once

#include <optional>
#include <vector>

#include "app/model/base_model.h"

namespace ozu {

class GuideNotForceTable;

// The hint guides that point at a control without blocking the screen: the running step of each
// kind (a step id is kind × 1000 + step), kept with the story record, and the server told once per
// kind. While the forced guide is on no kind ever starts.
class GuideNotForce : public BaseModel {
public:
    explicit GuideNotForce(ModelContext& context) : BaseModel(context) {}

    // The step after this one of its kind; nothing after the kind's last.
    std::optional<long long> nextStep(long long id) const;
    // Drops the step from the list and lists its kind's next step, when there is one.
    void finishStep(long long id);
    bool hasKind(long long id) const;
    // Lists the step and reports it, unless a step of its kind is listed already.
    void addGuide(long long id);
    void finishGuide(long long id);
    void loadGuideList();
    void saveGuideList();

    const std::vector<long long>& guideList() const { return guideList_; }

private:
    const GuideNotForceTable* table() const;
    long long kindOf(long long id) const;

    std::vector<long long> guideList_;
};

}  // namespace ozu
