/*
 * Keeps two guide positions for the player: the current step, which may drop back to a step's
 * origin point, and the highest step known to be on the server. A player record sets both, the
 * local record is then merged in, and the step methods move the current one while the forced guide
 * runs. A step is sent to the server only when it passes the server's own, so replayed steps cost
 * no request. Table, local record, sending and overlay are all reached through the host, and
 * without one the guide does not move.
 */
#include "app/model/story_data.h"

#include <algorithm>

#include "app/core/enum_value.h"
#include "app/core/enums/guide_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/core/enums/new_guide_version.h"
#include "app/core/json_number.h"
#include "app/model/guide_checks.h"
#include "app/storage/story_guide_data.h"
#include "app/tables/new_guide_table.h"

namespace ozu {

namespace {

// Steps of the first guide version that have a step of the same place in the one in force.
constexpr long long VERSION_A_BASE = wire(newGuideBaseID::A);
constexpr long long VERSION_A_LAST_SHIFTED = wire(GuideID::CLICK_SIX_CAMPAIGN);
// Adding this moves the step at base A plus 3 to base B plus 3.
constexpr long long VERSION_SHIFT = wire(newGuideBaseID::B) - wire(newGuideBaseID::A);

constexpr long long FIRST_HERO_OF_THE_SUMMON_STEP = 10001004;

// The stored ids are std::int64_t, which on some platforms is a different type from long long, so
// the vector is rebuilt rather than assigned.
std::vector<long long> idsOf(const std::vector<std::int64_t>& ids) {
    return {ids.begin(), ids.end()};
}

}  // namespace

void StoryData::onDataFromBackend(const nlohmann::json& record) {
    if (auto v = readWholeField(record, "story_id")) storyID_ = *v;
    if (auto v = readWholeField(record, "story_state")) storyState_ = *v;
    auto g = readWholeField(record, "guide_id");
    // A record without a guide id leaves both guide positions untouched.
    if (!g) return;
    long long id = *g;
    // The end of the first version is not shifted: a player who finished it stays finished.
    if (id > VERSION_A_BASE && id <= VERSION_A_LAST_SHIFTED) id += VERSION_SHIFT;
    backendGuideID_ = id;
    const NewGuideTable* table = host_ ? host_->newGuideTable() : nullptr;
    const std::optional<double> origin = table ? table->getOriginPoint(id) : std::nullopt;
    // The two positions may part here: with server step 30 and origin point 25, the player resumes
    // at 25 while backendGuideID_ stays 30.
    guideID_ = origin ? static_cast<long long>(*origin) : id;
}

// True implies that host_ is set, so callers that checked it use host_ without a test of their
// own.
bool StoryData::running() const {
    if (!host_) return false;
    return GuideChecks(*this, host_->newGuideTable(), host_->guideWindowsOff()).isDuringForceGuide();
}

StoryGuideData* StoryData::record() const {
    return host_ ? host_->storyRecord() : nullptr;
}

// The server's id and the record's id are set first because persist() sends the one and writes the
// other.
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
    // The end is announced before guideID_ moves, so code run from within this dispatch still
    // reads the old step.
    if (next == table->getLastID()) {
        host_->hideGuideShelter();
        setIsolateDialogShow(1);
        host_->dispatchGuideOver();
    }
    // If the table gives no higher step nothing moves, yet the result is still true: it says that
    // the guide runs, not that it advanced.
    if (next > current) {
        guideID_ = next;
        // The overlay's close callback already sees the new step.
        host_->closeGuideWindow();
        // With the server at 30 and a resume at 25, steps 26 to 30 change only memory and 31 is
        // the first one saved.
        if (next > backendGuideID_) save(next);
    }
    return true;
}

bool StoryData::setGuideID_(long long id) {
    if (!running()) return false;
    // A step already reached counts as success, and the overlay is left open.
    if (id <= getGuideID()) return true;
    // Here the overlay's close callback still sees the old step.
    host_->closeGuideWindow();
    guideID_ = id;
    if (id > backendGuideID_) save(id);
    return true;
}

bool StoryData::returnToGuideID(long long id) {
    if (!running() || id >= getGuideID()) return false;
    host_->closeGuideWindow();
    guideID_ = id;
    return true;
}

void StoryData::setGuideOver() {
    const NewGuideTable* table = host_ ? host_->newGuideTable() : nullptr;
    const std::optional<long long> last = table ? table->getLastID() : std::nullopt;
    // Without a host there is no table and so no last step, which makes host_ valid below. A
    // second call also ends here, so the end is not announced twice.
    if (!last || getGuideID() >= *last) return;
    guideID_ = *last;
    isIsolateDiaglogShow_ = 1;
    // Set before save(), whose persist() writes the flag and the step together.
    if (StoryGuideData* r = record()) r->isolateShowID = 1;
    save(*last);
    host_->dispatchGuideOver();
    // Nothing guides the player any more: a shelter that a dialog's closing showed again meanwhile
    // (the skip's own question does) would leave every window dead.
    host_->hideGuideShelter();
}

void StoryData::updateDataFromStorage(const StoryFixFacts& facts) {
    if (StoryGuideData* r = record()) {
        isIsolateDiaglogShow_ = r->isolateShowID;
        if (r->storyID > storyID_.value_or(0)) storyID_ = r->storyID;
        if (!r->funcIDs.empty()) funcIDs_ = idsOf(r->funcIDs);
        if (!r->buildIDs.empty()) buildIDs_ = idsOf(r->buildIDs);
        if (!r->gnfGuideIDs.empty()) gnfGuideIDs_ = idsOf(r->gnfGuideIDs);
    }
    // Runs even when there is no local record, since the facts come from the caller.
    fixGuideIDIfNessary(facts);
}

void StoryData::fixGuideIDIfNessary(const StoryFixFacts& facts) {
    if (!running()) return;
    struct Rule {
        GuideVersionB step;
        long long stage;
    };
    static constexpr Rule STAGE_RULES[] = {
        {GuideVersionB::FIRST_CAMPAIGN_END, 100001}, {GuideVersionB::SECOND_CAMPAIGN_END, 100002},
        {GuideVersionB::THIRD_CAMPAIGN_END, 100003}, {GuideVersionB::FORTH_CAMPAIGN_END, 100004},
        {GuideVersionB::FIVE_CAMPAIGN_END, 100005},
    };
    const NewGuideTable* table = host_->newGuideTable();
    auto moveTo = [&](GuideVersionB step) {
        const std::optional<double> origin = table ? table->getOriginPoint(wire(step)) : std::nullopt;
        guideID_ = origin ? static_cast<long long>(*origin) : wire(step);
    };
    const long long current = getGuideID();
    // The first rule in table order whose step is still ahead and whose stage is won decides, and
    // the rest are not looked at. The callbacks are tested first because calling an empty
    // std::function throws.
    for (const Rule& rule : STAGE_RULES) {
        if (current < wire(rule.step) && facts.stagePassed && facts.stagePassed(rule.stage)) {
            moveTo(rule.step);
            return;
        }
    }
    // Reached only when no stage rule applied.
    if (current < wire(GuideVersionB::GET_YALUN) && facts.ownsHero &&
        facts.ownsHero(FIRST_HERO_OF_THE_SUMMON_STEP))
        moveTo(GuideVersionB::GET_YALUN);
}

void StoryData::setStoryID(long long id, long long state, bool force) {
    // With story 5 in state 2 stored, 5 in state 3 and 6 in any state are taken; 5 in state 1
    // needs force.
    const bool take =
        !storyID_ || id > *storyID_ || (id == *storyID_ && state > storyState_.value_or(0)) || force;
    if (!take) return;
    storyID_ = id;
    storyState_ = state;
    if (StoryGuideData* r = record()) r->storyID = id;
}

void StoryData::reset() {
    storyID_.reset();
    storyState_.reset();
    guideID_.reset();
    backendGuideID_ = 0;
    isIsolateDiaglogShow_ = 0;
    stageID_ = 0;
    funcIDs_.clear();
    buildIDs_.clear();
    gnfGuideIDs_.clear();
}

void StoryData::persist() {
    if (!host_) return;
    // After a login the current id may be the origin point below the server's step; the server
    // refuses a step going back, so the higher of the two goes out.
    host_->sendStory({{"story_id", storyID_.value_or(0)},
                      {"story_state", storyState_.value_or(0)},
                      {"guide_id", std::max(getGuideID(), backendGuideID_)}});
    if (StoryGuideData* r = record()) r->persist();
}

void StoryData::setIsolateDialogShow(long long show) {
    isIsolateDiaglogShow_ = show;
    if (StoryGuideData* r = record()) {
        r->isolateShowID = show;
        r->persist();
    }
}

void StoryData::setFuncIDs(const std::vector<long long>& ids, StoryGuideData* record) {
    funcIDs_ = ids;
    if (!record) return;
    record->funcIDs.assign(ids.begin(), ids.end());
}

void StoryData::removeFuncID(long long id) {
    // Removes the first occurrence only, unlike removeBuildID, and writes the record only if
    // something was removed.
    auto it = std::find(funcIDs_.begin(), funcIDs_.end(), id);
    if (it == funcIDs_.end()) return;
    funcIDs_.erase(it);
    if (StoryGuideData* r = record()) {
        r->funcIDs.assign(funcIDs_.begin(), funcIDs_.end());
        r->persist();
    }
}

void StoryData::setBuildIDs(const std::vector<long long>& ids) {
    buildIDs_ = ids;
    if (StoryGuideData* r = record()) r->buildIDs.assign(ids.begin(), ids.end());
}

bool StoryData::removeBuildID(long long id) {
    if (std::erase(buildIDs_, id) == 0) return false;
    if (StoryGuideData* r = record()) {
        r->buildIDs.assign(buildIDs_.begin(), buildIDs_.end());
        r->persist();
    }
    return true;
}

void StoryData::setGnfGuideIDs(const std::vector<long long>& ids) {
    gnfGuideIDs_ = ids;
    if (StoryGuideData* r = record()) {
        r->gnfGuideIDs.assign(ids.begin(), ids.end());
        r->persist();
    }
}

}  // namespace ozu
