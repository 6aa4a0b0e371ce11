/*
 * Fills the shared registries of Features with everything the activities feature offers: windows
 * by name, pages by activity id, and models by model type. The lambdas given to the model registry
 * do the building, so no model is made by the registration itself. The activities model is tied to
 * the page registry through a probe, which builds a page for an activity just to ask whether it
 * wants showing. The page registry has to exist in Features before registerActivities() runs,
 * because it is dereferenced there.
 */
#include "app/activities/models/kite.h"
#include "app/activities/models/lucky_packet.h"
#include "app/activities/models/sakura.h"
#include "app/activities/models/dragon_boat.h"
#include "app/activities/models/lvbu_festival.h"
#include "app/activities/models/nian_boss.h"
#include "app/activities/models/small_festivals.h"
#include "app/activities/pages/activity_normal.h"
#include "app/activities/pages/activity_page_registry.h"
#include "app/activities/pages/charge_pages.h"
#include "app/activities/pages/login_level_pages.h"
#include "app/activities/windows/activities_window.h"
#include "app/activities/windows/chrismas_activity_window.h"
#include "app/activities/windows/normal_click_tips_window.h"
#include "app/activities/windows/sign_in_window.h"
#include "app/core/enums/activities.h"
#include "app/features.h"
#include "app/model/activities.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

constexpr long long id(Activities a) {
    return static_cast<long long>(a);
}

// The information page (doubled drops and the like) is the standard page as it stands.
constexpr long long PLAIN_PAGE = 1005;

// Festival models have no screen here, so the log is where one shows it was made.
template <typename T>
void addFestival(Features& f, ModelType type, const char* name) {
    // The name is captured as a bare pointer and read when the model is made, so it has to outlive
    // this call. The string literals passed below do, whereas the c_str() of a local string would
    // not.
    f.models.add(type, [name](ModelContext& c) {
        auto model = std::make_unique<T>(c);
        engine::log(std::string("ozu: festival ") + name + " made");
        return model;
    });
}

}  // namespace

void registerActivities(Features& f) {
    f.windows.add<ActivitiesWindow>("ActivitiesWindow");
    f.windows.add<SignInWindow>("SignInWindow");
    f.windows.add<ChrismasActivityWindow>("ChrismasActivityWindow");
    f.windows.add<NormalClickTipsWindow>("NormalClickTipsWindow");

    ActivityPageRegistry& pages = *f.activityPages;
    pages.add<Activity1002>(id(Activities::SevenLogin));
    pages.add<Activity1003>(id(Activities::SevenPurpose));
    pages.add<Activity1004>(id(Activities::GROW_UP));
    pages.add<ActivityNormal>(PLAIN_PAGE);
    pages.add<Activity1008>(id(Activities::FB));
    pages.add<Activity1010>(id(Activities::GrowthFund));
    pages.add<Activity1011>(id(Activities::SpringDial));
    pages.add<Activity1012>(id(Activities::Charge));
    pages.add<Activity1022>(id(Activities::ChristmasLogin));
    pages.add<Activity1024>(id(Activities::Consume));
    pages.add<Activity1032>(id(Activities::ServerCharge));
    pages.add<Activity1033>(id(Activities::DailyChargeNew));

    addFestival<Firework>(f, ModelType::FIREWORK, "Firework");
    addFestival<ScratchCard>(f, ModelType::SCRATCH_CARD, "ScratchCard");
    addFestival<BeachActivity>(f, ModelType::BEACH_ACTIVITY, "BeachActivity");
    addFestival<StarTreasure>(f, ModelType::STAR_TREASURE, "StarTreasure");
    addFestival<Kite>(f, ModelType::KITE, "Kite");
    addFestival<SakuraLuckyPacket>(f, ModelType::LUCKY_PACKET, "SakuraLuckyPacket");
    addFestival<Sakura>(f, ModelType::SAKURA, "Sakura");
    addFestival<DragonBoat>(f, ModelType::DRAGON_BOAT, "DragonBoat");
    addFestival<LvbuFestival>(f, ModelType::LVBU_FESTIVAL, "LvbuFestival");
    addFestival<NianBoss>(f, ModelType::NIAN_BOSS, "NianBoss");

    // The model asks the pages whether they want showing; later features' pages count as they add them.
    f.models.add(ModelType::ACTIVITIES, [registry = f.activityPages](ModelContext& context) {
        auto model = std::make_unique<ActivitiesModel>(context);
        // Returning the unique_ptr moves ownership but not the object, so this pointer stays good
        // inside the probe for as long as the model lives.
        ActivitiesModel* self = model.get();
        // The probe has three answers: no value when no page can be made for the id, false when
        // the page exists but does not want showing, and true when it does.
        model->setPageProbe([registry, self](long long activityId, int index) -> std::optional<bool> {
            // The parent node is null because this page is only questioned, never shown.
            std::shared_ptr<BaseActivity> page =
                registry->create(activityId, *self, {index, activityId, nullptr});
            if (!page) return std::nullopt;
            return page->isShow();
        });
        return model;
    });
}

}  // namespace ozu
