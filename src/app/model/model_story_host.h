#pragma once

#include "app/model/story_data.h"

namespace ozu {

class ModelContext;

// The guide progress of the player model, on the model's services.
class ModelStoryHost : public StoryHost {
public:
    explicit ModelStoryHost(ModelContext& context) : context_(context) {}

    const NewGuideTable* newGuideTable() const override;
    bool guideWindowsOff() const override;
    StoryGuideData* storyRecord() const override;
    void sendStory(const nlohmann::json& params) override;
    void closeGuideWindow() override;
    void hideGuideShelter() override;
    void dispatchGuideOver() override;

private:
    ModelContext& context_;
};

}  // namespace ozu
