// The city's crystal watch over the activity list: it lights the activities button's point.
#include "app/app_context.h"
#include "app/city/windows/city_activity_buttons.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/server_time.h"
#include "app/model/activities.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"

namespace ozu {

namespace {

// Gives 0 when there is no app or the server time has no value.
long long watchNow() {
    return hasApp() ? app().serverTime().getServerTime().value_or(0) : 0;
}

}  // namespace

// The watch starts twice: at once with an empty list, so that there is a crystal count to compare
// with before the list arrives, and again with the loaded list once the answer succeeds. Without
// an app or a model, or after a failed answer, the first start stands.
void CityActivityButtons::startCrystalWatch() {
    crystalWatch_.start(nlohmann::json::array(), watchNow(), self_ ? self_->crystal : 0);
    if (!hasApp()) return;
    auto* model = app().models().load<ActivitiesModel>(ModelType::ACTIVITIES);
    if (!model) return;
    std::weak_ptr<bool> alive = alive_;
    model->loadActivities([this, alive, model](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // Crystal that changed while the list was on its way still counts from the first count.
        const long long crystal = crystalWatch_.oldcrystal();
        crystalWatch_.start(model->listJson(), watchNow(), crystal);
    });
}

void CityActivityButtons::checkCrystalChange(long long crystal) {
    if (!hasApp()) return;
    auto* model = app().models().load<ActivitiesModel>(ModelType::ACTIVITIES);
    if (!model) return;
    // With no table or no such entry the price is 0.
    const long long price =
        app().tables().misc ? static_cast<long long>(
                                  app().tables().misc->getNumber("activity_daily_charge_price").value_or(0))
                            : 0;
    // The watch decides from the new count, the list, the time and the price; when it says no, the
    // point is left as it was, since nothing here turns it off.
    if (!crystalWatch_.checkCrystalChange(crystal, model->listJson(), watchNow(), price)) return;
    auto* city = dynamic_cast<MainBuildingWindow*>(&city_);
    if (city) city->setRedPoint(node("activity_btn"), true);
}

}  // namespace ozu
