/*
 * Forwards binding, picture and player hooks to one replaceable bridge and turns its answers into
 * player state. A platform success leads from binding() to onBound(), which asks the server to
 * confirm; on that path only a good answer marks the player as bound, refreshes the city and opens
 * the reward. getBinded() sets the same player fields straight from the platform's answer. The
 * bridge and the in-flight flag are statics shared by these functions.
 */
#include "app/helpers/platform_bridge.h"

#include "app/app_context.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/misc_table.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/native/url_opener.h"

namespace ozu {

namespace {

// Handed out by reference so that setPlatformBridge() can replace it. It must not become null,
// since platformBridge() dereferences it unchecked.
std::shared_ptr<PlatformBridge>& installedBridge() {
    static std::shared_ptr<PlatformBridge> bridge = std::make_shared<PlatformBridge>();
    return bridge;
}

// One binding confirmation at a time: the platform may report success twice.
bool& bindingInFlight() {
    static bool inFlight = false;
    return inFlight;
}

void refreshCityButtons() {
    WindowPtr city = app().windowManager().getWindow("main_building_main");
    // A closed city window gives a null pointer, which dynamic_cast passes through as null, so
    // nothing happens.
    if (auto* host = dynamic_cast<CityHost*>(city.get())) host->checkButtonOpen();
}

void onBound() {
    if (bindingInFlight()) {
        engine::log("binding: a confirmation is already on its way");
        return;
    }
    bindingInFlight() = true;
    app().backend().request(
        mid::BIND_SUCCESS, nlohmann::json::object(),
        [](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // Cleared before the answer is judged, so a failed confirmation does not block the
            // next attempt.
            bindingInFlight() = false;
            if (!succeeded(err, answer)) return;
            if (SelfPlayer* self = selfPlayer()) self->hasBinded = self->bindingKnown = true;
            refreshCityButtons();
            WindowManager& windows = app().windowManager();
            if (windows.isWindowOpen("binding")) windows.closeWindow("binding");
            ToastWindow::open(windows, app().translate("BINDING_OK", false));
            // Without a table value the amount is 0 and the award window still opens.
            const double coin = app().tables().misc->getNumber("binding_reward_coin").value_or(0);
            windows.openWindow(
                "award", {{"awards", nlohmann::json::array(
                                         {{{"table_id", -1}, {"crystal", coin}, {"item_num", coin}}})}});
        },
        {.showLoading = false});
}

}  // namespace

// The reference must not be kept across setPlatformBridge(), which may destroy the bridge behind
// it.
PlatformBridge& platformBridge() {
    return *installedBridge();
}

void setPlatformBridge(std::shared_ptr<PlatformBridge> bridge) {
    installedBridge() = bridge ? std::move(bridge) : std::make_shared<PlatformBridge>();
    // A confirmation still pending from the former bridge would otherwise make onBound() drop the
    // new one's first success.
    bindingInFlight() = false;
}

long long getChannel() {
    return platformBridge().getChannel().value_or(0);
}

void binding(bool socialNetwork) {
    platformBridge().binding(
        socialNetwork, [] { onBound(); },
        [](const std::string& message) {
            if (!message.empty()) ToastWindow::open(app().windowManager(), message);
        });
}

void getBinded() {
    platformBridge().getBinded([](const std::string& answer) {
        if (SelfPlayer* self = selfPlayer()) {
            // Any answer other than exactly "1" is recorded as known and not bound.
            self->hasBinded = answer == "1";
            self->bindingKnown = true;
        }
        refreshCityButtons();
    });
}

void sdkPickupGallery(std::function<void(const std::string&)> callback) {
    platformBridge().pickupGallery(1, std::move(callback));
}

void sdkTakePhoto(std::function<void(const std::string&)> callback) {
    platformBridge().takePhoto(1, std::move(callback));
}

void FBDianZan() {
    const std::string* link = app().tables().misc->getText("fb_link");
    if (link) engine::openURL(*link);
}

void sdkCreatePlayer(long long serverID, long long playerID, const std::string& playerName) {
    platformBridge().createPlayer(serverID, playerID, playerName);
}

void checkPing(const std::string&, bool) {}

}  // namespace ozu
