#include "app/campaign/campaign_guide_steps.h"

#include "app/core/enum_value.h"
#include "app/model/model_access.h"

namespace ozu {

bool placeCampaignGuideStep(std::span<const CampaignGuideStep> steps,
                            const std::function<engine::NodePtr(const CampaignGuideStep&)>& nodeOf) {
    for (const CampaignGuideStep& step : steps) {
        const bool current = (step.first && nowGuideEqualTo(wire(*step.first))) ||
                             (step.id && nowGuideEqualTo(wire(*step.id)));
        if (!current) continue;
        if (step.advances)
            if (auto* progress = modelAccess<GuideProgressAccess>(ModelType::SELF_PLAYER))
                progress->setNextGuideID();
        GuideWindowOptions options;
        engine::NodePtr node = nodeOf ? nodeOf(step) : nullptr;
        // The hole goes over the node itself, wherever the screen's layout puts it; the fixed
        // point only serves a step without one.
        if (!node) options.point = step.at;
        options.size = step.hole;
        options.hand = step.hand;
        // The value true opens the overlay without its text bubble.
        if (!step.bubble) options.tipType = true;
        showGuideWnd(node, options);
        return true;
    }
    return false;
}

}  // namespace ozu
