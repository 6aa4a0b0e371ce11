#pragma once

namespace ozu {

// Floor state of the pet campaign, as the server sends it.
enum class PetCampaignFloorType : int {
    NORMAL = 1,
    SUPER = 2,
};

}  // namespace ozu
