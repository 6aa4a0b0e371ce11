/*
 * Registers the campaign's three window classes with the shared window registry, each under a
 * string name equal to its class name.
 */
#include "app/campaign/windows/buy_sweep_item_window.h"
#include "app/campaign/windows/campaign_map_window.h"
#include "app/campaign/windows/map_detail_window.h"
#include "app/features.h"

namespace ozu {

void registerCampaign(Features& f) {
    f.windows.add<CampaignMapWindow>("CampaignMapWindow");
    f.windows.add<MapDetailWindow>("MapDetailWindow");
    f.windows.add<BuySweepItemWindow>("BuySweepItemWindow");
}

}  // namespace ozu
