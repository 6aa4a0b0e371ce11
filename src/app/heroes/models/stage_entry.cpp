#include "app/heroes/models/stage_entry.h"

#include "app/core/json_number.h"
#include "app/tables/campaign_table.h"

namespace ozu {

namespace {

constexpr long long DAILY_TRIES = 3;

}  // namespace

StageProgress StageProgress::of(const SelfPlayer& self) {
    StageProgress p;
    p.normalChapter = wholeNumber(self.normal_chapter_id).value_or(0);
    p.normalStage = wholeNumber(self.normal_campaign_id).value_or(0);
    p.superChapter = wholeNumber(self.super_chapter_id).value_or(0);
    p.superStage = wholeNumber(self.super_campaign_id).value_or(0);
    if (self.worldMaps_) p.records = *self.worldMaps_;
    return p;
}

long long StageProgress::dailyLeft(long long stage) const {
    const auto it = records.find(stage);
    return it != records.end() && it->second.dailyLimit ? *it->second.dailyLimit : DAILY_TRIES;
}

std::optional<std::string> stageEntryRefusal(long long stage, const StageProgress& p,
                                             const CampaignTable& campaigns) {
    const auto chapter = static_cast<long long>(campaigns.chapter(stage));
    const auto type = static_cast<long long>(campaigns.campaignType(stage));
    if (type == 1 || type == 2) {
        if (chapter > p.normalChapter || stage > p.normalStage) return "CAMPAIGN_LOCKED";
        return std::nullopt;
    }
    if (chapter > p.superChapter || stage > p.superStage) return "CAMPAIGN_LOCKED";
    const auto related = static_cast<long long>(campaigns.relateCampaign(stage));
    const auto it = p.records.find(related);
    const long long stars = it != p.records.end() ? it->second.star.value_or(0) : 0;
    if (chapter > p.normalChapter || (related == p.normalStage && stars <= 0) || related > p.normalStage)
        return "NOT_PASS_NORMAL_CAMPAIGN";
    return std::nullopt;
}

}  // namespace ozu
