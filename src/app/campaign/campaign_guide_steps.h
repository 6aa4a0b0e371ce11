#pragma once

#include <optional>
#include <span>

#include "app/core/enums/guide_id.h"
#include "app/core/enums/guide_version_b.h"
#include "app/helpers/guide_functions.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace ozu {

// One step of the forced guide that a campaign screen places: the hand over a point, and whether
// the guide moves on to the next step first.
// A step is found by its id in either guide version; a step one version lacks has no id there.
struct CampaignGuideStep {
    std::optional<GuideID> first;
    std::optional<GuideVersionB> id;
    bool advances;
    engine::Vec2 at;
    GuideHand hand;
    std::optional<engine::Size> hole = std::nullopt;
    bool bubble = true;
};

// Places the first step that is the guide's current one, over the node when one is given; true
// when one was placed.
bool placeCampaignGuideStep(std::span<const CampaignGuideStep> steps,
                            const std::function<engine::NodePtr(const CampaignGuideStep&)>& nodeOf = {});

}  // namespace ozu
