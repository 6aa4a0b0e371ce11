/*
 * Loads two activity records in turn and picks the window from the first: the second request goes
 * out only when the first activity is open and not yet awarded. Both callbacks may run after the
 * caller has moved on, so each tests `alive` before it uses the captured window manager.
 */
#include "app/helpers/first_charge_opener.h"

#include "app/app_context.h"
#include "app/core/enums/activities.h"
#include "app/core/json_number.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/ui/window_manager.h"

namespace ozu {

nlohmann::json firstChargeParams(const nlohmann::json& storeAward, const nlohmann::json& firstCharge) {
    nlohmann::json params = storeAward;
    const nlohmann::json d = firstCharge.value("details", nlohmann::json::object());
    // Details of another kind, null included, give null for both flags, because value() throws on
    // anything but an object.
    params["firstIsAward"] = d.is_object() ? d.value("is_awarded", nlohmann::json()) : nlohmann::json();
    params["firstCanAward"] = d.is_object() ? d.value("can_award", nlohmann::json()) : nlohmann::json();
    params["firstTableId"] = firstCharge.value("table_id", nlohmann::json());
    return params;
}

void openFirstChargeOffer(WindowManager& windows, std::weak_ptr<bool> alive) {
    auto* model = hasApp() ? modelAccess<ActivityAccess>(ModelType::ACTIVITIES) : nullptr;
    if (!model) return;
    // Capturing the reference itself with [=] would copy the manager, so the lambdas carry a
    // pointer.
    WindowManager* shown = &windows;
    model->loadSingleActivity(
        {{"activity_id", static_cast<long long>(Activities::FirstStoreAward)}},
        [=](error err, const nlohmann::json& first) {
            if (alive.expired() || !succeeded(err, first) || !first.is_object() ||
                !first.contains("details") || !first.contains("is_open"))
                return;
            const nlohmann::json& details = first["details"];
            // Details that are not an object count as awarded and lead to "vip"; an unreadable
            // is_awarded counts as 0, not awarded.
            const bool awarded =
                !details.is_object() || readWholeField(details, "is_awarded").value_or(0) != 0;
            if (readWholeField(first, "is_open").value_or(0) != 1 || awarded) {
                shown->openWindow("vip");
                return;
            }
            // Looked up anew, so the callback does not depend on the pointer taken before the
            // request.
            auto* again = modelAccess<ActivityAccess>(ModelType::ACTIVITIES);
            if (!again) return;
            again->loadSingleActivity({{"activity_id", static_cast<long long>(Activities::FirstCharge)}},
                                      [=](error err2, const nlohmann::json& second) {
                                          if (alive.expired() || !succeeded(err2, second)) return;
                                          shown->openWindow("first_charge", firstChargeParams(first, second));
                                      });
        });
}

}  // namespace ozu
