// The bottom bar's start check of the hint guides: at most one kind starts per check, the first
// that applies of missions, summoning from fragments, skills and advancing.
#include "app/app_context.h"
#include "app/city/models/player_readiness_source.h"
#include "app/city/windows/main_bottom_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/guide_nf.h"
#include "app/core/enums/mission_type.h"
#include "app/helpers/guide_functions.h"
#include "app/model/guide_not_force.h"
#include "app/model/mission.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"

namespace ozu {

namespace {

// A hint guide's id is its kind times 1000 plus a step, so whole division leaves the kind: 3001
// and 3002 would both give 3. startNfguide does the reverse.
constexpr long long NF_MISSION_KIND = wire(GuideNF::MISSION) / 1000;
constexpr long long NF_SKILL_KIND = wire(GuideNF::SKILL) / 1000;
constexpr long long NF_SUMMON_KIND = wire(GuideNF::SUMMON) / 1000;
constexpr long long NF_JINJIE_KIND = wire(GuideNF::JINJIE) / 1000;

// Gives 0 for a kind without an entry, so the callers read 0 as "not begun" and anything else as
// "has already run".
long long nfReportedStep(const SelfPlayer& self, long long kind) {
    const auto it = self.nfGuideInfo.find(static_cast<int>(kind));
    return it == self.nfGuideInfo.end() ? 0 : it->second;
}

}  // namespace

// Missions come first and need a server answer. The other kinds are judged from local data, either
// at once when the mission hint has already run or from the callback below.
void MainBottomWindow::checkNfguide() {
    if (!hasApp()) return;
    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self || self->nfGuideAllOver) return;
    if (nfReportedStep(*self, NF_MISSION_KIND) != 0) {
        checkNfguideFromSummon();
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    app().models().load<Mission>(ModelType::MISSION)->loadMissionInfo([this, alive](error err) {
        // A failed load ends the whole check and does not fall through to the next kinds, so
        // nothing starts until the next check.
        if (alive.expired() || err != error::OK || !hasApp()) return;
        if (app().models().load<Mission>(ModelType::MISSION)->canAward(MissionType::MAIN))
            startNfguide(NF_MISSION_KIND);
        else
            checkNfguideFromSummon();
    });
}

void MainBottomWindow::checkNfguideFromSummon() {
    if (!hasApp()) return;
    SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self) return;
    const PlayerReadinessSource source(*self, app().tables());
    const HeroReadiness readiness(source);
    // Worked out once because both branches need it: it starts the hint when none has run, and
    // blocks the later kinds when one has.
    const bool canSummon = readiness.canSummonFromFragments();
    if (nfReportedStep(*self, NF_SUMMON_KIND) == 0) {
        if (canSummon) {
            startNfguide(NF_SUMMON_KIND);
            return;
        }
    } else if (canSummon) {
        // The summoning hint ran already and its cause is still there: nothing else starts.
        return;
    }
    // This kind asks for no ready hero, just an open function. It therefore comes before advancing
    // whenever it has not run yet.
    if (nfReportedStep(*self, NF_SKILL_KIND) == 0 &&
        isFunctionOpen(static_cast<std::int64_t>(FunctionID::ID_SKILL_UP))) {
        startNfguide(NF_SKILL_KIND);
        return;
    }
    if (nfReportedStep(*self, NF_JINJIE_KIND) != 0) return;
    // One ready hero is enough, and the loop stops there so that the guide is started once.
    for (const ReadinessHero& hero : source.heroes()) {
        if (readiness.CheckOneClickJinjie(hero)) {
            startNfguide(NF_JINJIE_KIND);
            return;
        }
    }
}

// Kind 4 would give the first id 4001. The guide is added only if its kind is not yet held, so a
// repeated check adds no second copy, but showGnfGuide runs in both cases to put the hint on this
// window.
void MainBottomWindow::startNfguide(long long kind) {
    auto* guide = app().models().load<GuideNotForce>(ModelType::GNF_GUIDE);
    const long long first = kind * 1000 + 1;
    if (guide && !guide->hasKind(first)) guide->addGuide(first);
    showGnfGuide(*this);
}

}  // namespace ozu
