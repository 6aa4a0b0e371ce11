#pragma once

namespace ozu {

// What a window that leads into a campaign stage asks of the campaign map, which lives with its
// feature: go to the stage (closing the window that led there).
class CampaignStageHost {
public:
    virtual ~CampaignStageHost() = default;
    virtual void goToCampaign(long long stageId, bool fromOtherWindow) = 0;
};

// What the bottom bar asks of the campaign map: whether it shows a chapter.
class CampaignChapterState {
public:
    virtual ~CampaignChapterState() = default;
    virtual bool isInChapter() const = 0;
};

// What the guild stage detail asks of the campaign map under it: its top controls and kind
// buttons hidden while a detail is open, shown again when it closes.
class CampaignTopHost {
public:
    virtual ~CampaignTopHost() = default;
    virtual void hideTopSprite(bool isHide) = 0;
    virtual void hideTypeChangeBtn(bool isHide) = 0;
};

}  // namespace ozu
