#include "app/model/story_data.h"

#include "app/core/json_number.h"
#include "app/model/guide_checks.h"
#include "app/storage/story_guide_data.h"
#include "app/tables/new_guide_table.h"

namespace ozu {

namespace {

// Steps of the first guide version that have a step of the same place in the one in force.
constexpr long long VERSION_A_BASE = 200000;
constexpr long long VERSION_A_LAST_SHIFTED = 200172;
constexpr long long VERSION_SHIFT = 100000;

}  // namespace

void StoryData::onDataFromBackend(const nlohmann::json& record) {
    if (auto v = readWholeField(record, "story_id")) storyID_ = *v;
    if (auto v = readWholeField(record, "story_state")) storyState_ = *v;
    auto g = readWholeField(record, "guide_id");
    if (!g) return;
    long long id = *g;
    // The end of the first version is not shifted: a player who finished it stays finished.
    if (id > VERSION_A_BASE && id <= VERSION_A_LAST_SHIFTED) id += VERSION_SHIFT;
    backendGuideID_ = id;
    const NewGuideTable* table = host_ ? host_->newGuideTable() : nullptr;
    const std::optional<double> origin = table ? table->getOriginPoint(id) : std::nullopt;
    guideID_ = origin ? static_cast<long long>(*origin) : id;
}

bool StoryData::running() const {
    if (!host_) return false;
    return GuideChecks(*this, host_->newGuideTable(), host_->guideWindowsOff()).isDuringForceGuide();
}

StoryGuideData* StoryData::record() const {
    return host_ ? host_->storyRecord() : nullptr;
}

void StoryData::save(long long id) {
    backendGuideID_ = id;
    if (StoryGuideData* r = record()) r->guideID = id;
    persist();
}

bool StoryData::setNextGuideID() {
    if (!running()) return false;
    const NewGuideTable* table = host_->newGuideTable();
    if (!table) return false;
    const long long current = getGuideID();
    const long long next = current == 0 ? table->getFirstID() : table->getNextGuideID(current);
    if (next == table->getLastID()) {
        host_->hideGuideShelter();
        setIsolateDialogShow(1);
        host_->dispatchGuideOver();
    }
    if (next > current) {
        guideID_ = next;
        // The overlay's close callback already sees the new step.
        host_->closeGuideWindow();
        if (next > backendGuideID_) save(next);
    }
    return true;
}

bool StoryData::setGuideID_(long long id) {
    if (!running()) return false;
    if (id <= getGuideID()) return true;
    // Here the overlay's close callback still sees the old step.
    host_->closeGuideWindow();
    guideID_ = id;
    if (id > backendGuideID_) save(id);
    return true;
}

void StoryData::setGuideOver() {
    const NewGuideTable* table = host_ ? host_->newGuideTable() : nullptr;
    const std::optional<long long> last = table ? table->getLastID() : std::nullopt;
    if (!last || getGuideID() >= *last) return;
    guideID_ = *last;
    isolateShow_ = 1;
    if (StoryGuideData* r = record()) r->isolateShowID = 1;
    save(*last);
    host_->dispatchGuideOver();
}

void StoryData::persist() {
    if (!host_) return;
    host_->sendStory({{"story_id", storyID_.value_or(0)},
                      {"story_state", storyState_.value_or(0)},
                      {"guide_id", getGuideID()}});
    if (StoryGuideData* r = record()) r->persist();
}

void StoryData::setIsolateDialogShow(long long show) {
    isolateShow_ = show;
    if (StoryGuideData* r = record()) {
        r->isolateShowID = show;
        r->persist();
    }
}

void StoryData::setFuncIDs(const std::vector<long long>& ids, StoryGuideData* record) {
    funcIDs_ = ids;
    if (!record) return;
    record->funcIDs.assign(ids.begin(), ids.end());
    record->persist();
}

}  // namespace ozu
