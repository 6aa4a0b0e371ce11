/*
 * Hands a factory table one maker per model type, pairing each type value with the class built
 * under it. The table passes a maker the context when it calls it, so registering constructs no
 * model here. Apart from the pet record, the entries go through one template, which keeps the list
 * to a class and its key.
 */
#include "app/model/register.h"

#include "app/model/achievement.h"
#include "app/model/activities.h"
#include "app/model/conquer_school.h"
#include "app/model/dungeon.h"
#include "app/model/event_centre.h"
#include "app/model/global_timer.h"
#include "app/model/guide_not_force.h"
#include "app/model/illusion.h"
#include "app/model/incubus.h"
#include "app/model/isolate_room.h"
#include "app/model/mission.h"
#include "app/model/pet.h"
#include "app/model/pet_campaign.h"
#include "app/model/self_player.h"
#include "app/model/stand_in_models.h"
#include "app/model/treasure.h"

namespace ozu {

namespace {

// T must be constructible from a ModelContext& and its unique_ptr must convert to what the factory
// table stores; a class that breaks either rule fails to compile at its own line below.
template <typename T>
void add(ModelFactories& f, ModelType type) {
    // Captures nothing, so the maker holds no reference to this call's locals and can outlive it.
    f.add(type, [](ModelContext& c) { return std::make_unique<T>(c); });
}

}  // namespace

void registerModels(ModelFactories& f) {
    add<SelfPlayer>(f, ModelType::SELF_PLAYER);
    // The pet record is no model: it is made without the context.
    f.add(ModelType::PET, [](ModelContext&) { return std::make_unique<Pet>(); });

    add<Mission>(f, ModelType::MISSION);
    add<XianGong>(f, ModelType::XIANGONG);
    add<Dungeon>(f, ModelType::DUNGEON);
    add<ActivitiesModel>(f, ModelType::ACTIVITIES);
    add<Treasure>(f, ModelType::TREASURE);
    add<RedEnvelope>(f, ModelType::RED_ENVELOPE);
    add<GlobalTimer>(f, ModelType::GLOBAL_TIMER);
    add<PetCampaign>(f, ModelType::PET_COMPAIGN);
    add<EventCentre>(f, ModelType::EVENTCENTRE);
    add<Jigsaw>(f, ModelType::JIGSAW);
    add<Incubus>(f, ModelType::INCUBUS);
    add<Achievement>(f, ModelType::ACHIEVEMENT);
    add<Illusion>(f, ModelType::ILLUSION);
    add<SingleDay>(f, ModelType::SINGLE_DAY);
    add<ConquerSchool>(f, ModelType::CONQUER_SCHOOL);
    add<GuideNotForce>(f, ModelType::GNF_GUIDE);
    add<IsolateRoom>(f, ModelType::ISOLATE_ROOM);
}

}  // namespace ozu
