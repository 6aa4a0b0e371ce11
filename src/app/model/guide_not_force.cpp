/*
 * Keeps the running hint steps in memory and moves them along by the guide table. addGuide lists a
 * step and sends it to the server, while finishStep swaps a step for its successor without a
 * request. Neither touches the story record: loadGuideList replaces the list from it and
 * saveGuideList hands the list back, so a load has to come before the first save.
 */
#include "app/model/guide_not_force.h"

#include <algorithm>

#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/guide_not_force_table.h"

namespace ozu {

const GuideNotForceTable* GuideNotForce::table() const {
    return context().tables().guideNotForceTable.get();
}

// Without a table every id has kind 0, so hasKind then matches as soon as the list holds anything.
long long GuideNotForce::kindOf(long long id) const {
    const GuideNotForceTable* t = table();
    return t ? static_cast<long long>(t->kind(id)) : 0;
}

std::optional<long long> GuideNotForce::nextStep(long long id) const {
    const GuideNotForceTable* t = table();
    if (!t) return std::nullopt;
    const int count = t->stepsCount(id);
    // For a kind of three steps, 2001 leads to 2002 and 2003 ends it.
    if (count == 0 || static_cast<int>(t->step(id)) >= count) return std::nullopt;
    return id + 1;
}

void GuideNotForce::finishStep(long long id) {
    guideList_.erase(std::remove(guideList_.begin(), guideList_.end(), id), guideList_.end());
    if (std::optional<long long> next = nextStep(id)) guideList_.push_back(*next);
}

bool GuideNotForce::hasKind(long long id) const {
    const long long kind = kindOf(id);
    return std::any_of(guideList_.begin(), guideList_.end(), [&](long long g) { return kindOf(g) == kind; });
}

void GuideNotForce::addGuide(long long id) {
    if (hasKind(id)) return;
    guideList_.push_back(id);
    finishGuide(id);
}

// Notes the step in nfGuideInfo only once the server has accepted it; a failed request leaves
// guideList_ as it is.
void GuideNotForce::finishGuide(long long id) {
    const long long kind = kindOf(id);
    std::weak_ptr<bool> alive = lifetime();
    request(mid::NFGUIDE_SET, {{"id", id}, {"type", kind}},
            [this, alive, id, kind](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (alive.expired() || !succeeded(err, answer)) return;
                if (auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
                    self->nfGuideInfo[static_cast<int>(kind)] = id;
            });
}

void GuideNotForce::loadGuideList() {
    if (auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
        guideList_ = self->storyData().getGnfGuideIDs();
}

void GuideNotForce::saveGuideList() {
    if (auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
        self->storyData().setGnfGuideIDs(guideList_);
}

}  // namespace ozu
