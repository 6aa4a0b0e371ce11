/*
 * Judges whether the player may enter a campaign stage and carries an entry from the tap to the
 * stage detail. StageProgress is a snapshot of the player's record, and checkStageEntry compares
 * it with the campaign table. StageEntry loads the world map first if no progress is known, then
 * checks the stage, loads the map, opens it and goes to the stage. Every asynchronous stretch
 * takes a new serial, and a callback holding an older one does nothing, so an entry that timed out
 * cannot disturb the one that followed it.
 */
#include "app/heroes/models/item_sources.h"

#include "app/core/enums/campaign_type.h"
#include "app/core/json_number.h"
#include "app/tables/campaign_table.h"

namespace ozu {

namespace {

constexpr long long DAILY_TRIES = 3;
// Types 1 and 2 are judged by normal progress alone; any other type is treated as a super stage
// and needs both kinds of progress.
constexpr long long ORDINARY = 1;
constexpr long long BOSS = 2;

}  // namespace

// Only the normal chapter id decides `known`; the other ids fall back to 0, which locks stages
// with positive ids. The stage records are copied, so later changes to the player show only after
// a new snapshot.
StageProgress StageProgress::of(const SelfPlayer& self) {
    StageProgress p;
    const auto normal = wholeNumber(self.normal_chapter_id);
    p.known = normal.has_value();
    p.normalChapter = normal.value_or(0);
    p.normalCampaign = wholeNumber(self.normal_campaign_id).value_or(0);
    p.superChapter = wholeNumber(self.super_chapter_id).value_or(0);
    p.superCampaign = wholeNumber(self.super_campaign_id).value_or(0);
    if (self.worldMaps_) p.stages = *self.worldMaps_;
    return p;
}

long long StageProgress::stars(long long stage) const {
    const auto it = stages.find(stage);
    return it == stages.end() ? 0 : it->second.star.value_or(0);
}

long long StageProgress::dailyLeft(long long stage) const {
    const auto it = stages.find(stage);
    return it == stages.end() ? DAILY_TRIES : it->second.dailyLimit.value_or(DAILY_TRIES);
}

StageEntryCheck checkStageEntry(long long stage, const StageProgress& p, const CampaignTable& stages,
                                bool forceGo) {
    const auto chapter = static_cast<long long>(stages.chapter(stage));
    // Tested before forceGo, so even a forced entry is refused for a stage without a chapter.
    if (chapter <= 0) return StageEntryCheck::NONE;
    if (forceGo) return StageEntryCheck::OPEN;
    const auto type = static_cast<long long>(stages.campaignType(stage));
    if (type == ORDINARY || type == BOSS) {
        // Both ids are compared by size: with chapter 3 and campaign 305 reached, stage 305 is
        // open and 306 is locked.
        if (chapter > p.normalChapter || stage > p.normalCampaign) return StageEntryCheck::LOCKED;
        return StageEntryCheck::OPEN;
    }
    if (chapter > p.superChapter || stage > p.superCampaign) return StageEntryCheck::LOCKED;
    const auto related = static_cast<long long>(stages.relateCampaign(stage));
    // The related normal stage must lie behind the player, or be the current one with at least one
    // star. With normal campaign 305, a related stage 304 passes, 305 needs a star and 306 fails.
    if (chapter > p.normalChapter || (related == p.normalCampaign && p.stars(related) <= 0) ||
        related > p.normalCampaign)
        return StageEntryCheck::NOT_PASS_NORMAL;
    return StageEntryCheck::OPEN;
}

std::string_view stageEntryToast(StageEntryCheck check) {
    switch (check) {
        case StageEntryCheck::LOCKED:
            return "CAMPAIGN_LOCKED";
        case StageEntryCheck::NOT_PASS_NORMAL:
            return "NOT_PASS_NORMAL_CAMPAIGN";
        default:
            return {};
    }
}

// Without a clock an entry never times out. With one, an entry begun at second 100 still blocks at
// 107.9 and no longer at 108; the mark itself is cleared by the next enter().
bool StageEntry::underWay() const {
    if (!underWay_) return false;
    // The map's pictures may never arrive; a stuck entry must not block every later tap.
    return !hooks_.now || hooks_.now() - since_ < ENTRY_TIMEOUT;
}

void StageEntry::enter(long long stage) {
    if (underWay()) return;
    underWay_ = false;
    if (stages_.chapter(stage) <= 0) return;
    if (!progress_.known) {
        const long long serial = ++serial_;
        // Set before the load starts, because a hook that calls back at once would otherwise clear
        // the mark too early and leave it set for good.
        underWay_ = true;
        since_ = hooks_.now ? hooks_.now() : 0;
        // The callback holds `this`, so the StageEntry must outlive the load. This hook and
        // openMap are called without a test and must be set; the others may be empty.
        hooks_.loadWorldMap([this, stage, serial](bool ok) {
            if (serial != serial_) return;
            // Cleared before go(), which sets it again only if the stage is open; a refused stage
            // thus leaves no entry under way.
            underWay_ = false;
            if (!ok) return;
            takeProgress();
            go(stage);
        });
        return;
    }
    go(stage);
}

void StageEntry::go(long long stage) {
    const StageEntryCheck check = checkStageEntry(stage, progress_, stages_, forceGo_);
    if (check == StageEntryCheck::NONE) return;
    if (check != StageEntryCheck::OPEN) {
        if (hooks_.toast) hooks_.toast(stageEntryToast(check));
        return;
    }
    const auto type = static_cast<long long>(stages_.campaignType(stage));
    const int kind =
        static_cast<int>(type == ORDINARY || type == BOSS ? CampaignType::NORMAL : CampaignType::SUPER);
    // A fresh serial covers both the map load and the opening of the map, so one number identifies
    // the entry to its end.
    const long long serial = ++serial_;
    underWay_ = true;
    since_ = hooks_.now ? hooks_.now() : 0;
    hooks_.loadWorldMap([this, stage, kind, serial](bool ok) {
        if (serial != serial_) return;
        if (!ok) {
            underWay_ = false;
            return;
        }
        hooks_.openMap(kind, [this, stage, serial] {
            if (serial != serial_) return;
            // The entry ends before the stage detail is asked for, so goToStage may itself begin
            // another one.
            underWay_ = false;
            if (hooks_.goToStage) hooks_.goToStage(stage);
        });
    });
}

}  // namespace ozu
