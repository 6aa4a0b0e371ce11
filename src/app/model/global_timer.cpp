/*
 * Runs a one-second scheduler tick that ends itself. checkIsMakingChild starts it, onTimer
 * compares the collected pets' hatch ends with the server time, and announce marks a hatched pet
 * as shown, reports it and offers to open the pet window. When no pet is left waiting, or the
 * server time is unknown, the tick is cancelled, so checkIsMakingChild has to be called again for
 * a later pet. Callbacks check a lifetime token before they touch the model.
 */
#include "app/model/global_timer.h"

#include "app/core/enums/alert_type.h"
#include "app/core/event_names.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/model/model_manager.h"
#include "app/model/pet.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"

namespace ozu {

// Cancels the global schedule, which is not owned by this model and would otherwise go on ticking.
GlobalTimer::~GlobalTimer() {
    stop();
}

void GlobalTimer::checkIsMakingChild() {
    if (handle_) return;
    std::weak_ptr<bool> alive = lifetime();
    handle_ = context().backend().scheduler().scheduleGlobal(
        [this, alive](float) {
            if (!alive.expired()) onTimer();
        },
        1.0f);
}

void GlobalTimer::stop() {
    if (!handle_) return;
    context().backend().scheduler().unscheduleGlobal(*handle_);
    // Cleared so that checkIsMakingChild can schedule again.
    handle_.reset();
}

void GlobalTimer::onTimer() {
    ServerTime* clock = context().serverTime();
    const std::optional<long long> now = clock ? clock->getServerTime() : std::nullopt;
    if (!now) {
        stop();
        return;
    }
    auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
    WindowManager* windows = context().windows();
    auto isOpen = [windows](const char* name) { return windows && windows->isWindowOpen(name); };
    std::weak_ptr<bool> alive = lifetime();
    // Counts the pets still hatching and the hatched ones that can't be announced yet; either kind
    // keeps the tick running.
    int pending = 0;
    // A copy: an announcement may reach code that changes the list.
    std::vector<std::shared_ptr<Pet>> pets = self ? self->collectedPets : std::vector<std::shared_ptr<Pet>>{};
    for (const std::shared_ptr<Pet>& pet : pets) {
        if (pet->isShowFlag() != 0) continue;
        const long long end = pet->birthday() + static_cast<long long>(pet->hatchTime());
        if (*now < end) {
            // The first tick seeds the countdown from the clock and takes one second off at once:
            // with 10 seconds left it stores 9. Later ticks only subtract, while the end itself is
            // still judged by the clock.
            if (!pet->hatchLeft()) pet->setHatchLeft(end - *now);
            pet->setHatchLeft(*pet->hatchLeft() - 1);
            ++pending;
            continue;
        }
        if (isOpen("pet_collect")) {
            context().dispatcher().dispatchEvent(Event(event::PETS_UPDATE));
            // A listener may have destroyed this model, so the token is checked before a member is
            // used again.
            if (alive.expired()) return;
        }
        // The city's bottom bar: the one this client's city opens.
        if (isOpen("main_bottom_main") && !isOpen("guide") && !isOpen("battle_select_team")) {
            announce(*pet);
            if (alive.expired()) return;
        } else {
            ++pending;
        }
    }
    if (isOpen("pet_collect")) {
        context().dispatcher().dispatchEvent(Event(event::PET_UPDATE_HATCH));
        if (alive.expired()) return;
    }
    if (pending == 0) stop();
}

void GlobalTimer::announce(Pet& pet) {
    // Marked and reported before the window check, so both happen even when no alert can be
    // opened.
    pet.markShown();
    engine::log("pet " + std::to_string(pet.getPetID()) + " (" + std::to_string(pet.getTableID()) +
                ") hatched");
    pet.setShow([](error, const nlohmann::json&) {}, pet.getPetID());
    WindowManager* windows = context().windows();
    const TranslationTable* tr = context().tables().translation.get();
    if (!windows || !tr) return;
    const long long tableID = pet.getTableID();
    std::weak_ptr<bool> alive = lifetime();
    AlertWindow::open(
        *windows, AlertType::YES_NO, {formatText(tr->translation("PET_HAS_MADE_ALERT"), pet.getName())},
        [this, alive, tableID](std::optional<bool> yes) {
            if (alive.expired() || !yes.value_or(false)) return;
            auto* self = dynamic_cast<SelfPlayer*>(context().models().existing(ModelType::SELF_PLAYER));
            WindowManager* w = context().windows();
            if (!self || !w) return;
            nlohmann::json heros = nlohmann::json::array();
            int current = 0;
            for (std::size_t i = 0; i < self->collectedPets.size(); ++i) {
                heros.push_back(self->collectedPets[i]->toParams());
                // A 1-based position, 0 for no match: if the third pet is the first with this
                // table id, current is 3.
                if (current == 0 && self->collectedPets[i]->getTableID() == tableID)
                    current = static_cast<int>(i) + 1;
            }
            w->openWindow("pet_main", {{"heros", heros}, {"current", current}});
        });
}

}  // namespace ozu
