/*
 * Keeps the quarantine button and bubble in step with the room model. init() binds both nodes and
 * calls show(), which decides visibility and starts a one-second timer; tick() redraws the time
 * left and takes the pair down at zero. The model is looked up afresh on each pass, so no pointer
 * to it is held between ticks.
 */
#include "app/scenes/chat_isolate_button.h"

#include "app/app_context.h"
#include "app/enchant/models/enchant_rules.h"
#include "app/model/isolate_room.h"
#include "app/model/model_manager.h"
#include "app/ui/base_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

namespace {

IsolateRoom* quarantineRoom() {
    return hasApp() ? app().models().load<IsolateRoom>(ModelType::ISOLATE_ROOM) : nullptr;
}

}  // namespace

void ChatIsolateButton::init() {
    for (const char* node : {"isolate_btn", "isolate_bubble"}) {
        onRelease(bar_.require(node), [this] {
            bar_.manager().hooks().playButtonSound();
            bar_.manager().openWindow("isolate_room", nlohmann::json::object());
        });
    }
    bar_.require<engine::Label>("isolate_desc")
        ->setString(bar_.manager().hooks().translate("ISOLATE_ROOM_DESC18"));
    show();
}

void ChatIsolateButton::show() {
    // Dropping the old timer first lets show() run repeatedly and leaves none behind when the pair
    // ends up hidden.
    bar_.unschedule(TIMER);
    const IsolateRoom* room = quarantineRoom();
    const bool running = room && room->isLoaded() && !room->isDead() && !room->isRelease() &&
                         room->secondsLeft() > 0 && !bar_.manager().hooks().forcedGuideActive();
    bar_.require("isolate_btn")->setVisible(running);
    bar_.require("isolate_bubble")->setVisible(running);
    if (!running) return;
    tick();
    bar_.createScheduler(TIMER, 1, [this](BaseWindow&) { tick(); });
}

void ChatIsolateButton::tick() {
    const IsolateRoom* room = quarantineRoom();
    // A missing room counts as zero seconds, which ends the countdown.
    const long long left = room ? room->secondsLeft() : 0;
    bar_.require<engine::Label>("isolate_time")
        ->setString(isolateCountDown(left, bar_.manager().hooks().translate("UNIT_DAY")));
    if (left > 0) return;
    bar_.unschedule(TIMER);
    bar_.require("isolate_btn")->setVisible(false);
    bar_.require("isolate_bubble")->setVisible(false);
}

}  // namespace ozu
