#include "app/scenes/stand_in_windows.h"

#include "app/app_context.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/helpers/prompts.h"
#include "app/model/mission.h"
#include "app/model/model_manager.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

std::string tr(const BaseWindow& window, std::string_view key) {
    return window.manager().hooks().translate(key);
}

// Null outside a running client (the layout checks build windows on their own).
SelfPlayer* selfPlayer() {
    return hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
}

}  // namespace

void AnnounceWindow::init() {
    BaseWindow::init();
    require<engine::Label>("title")->setString(tr(*this, "ANNOUNCEMENT"));
    const nlohmann::json& contents = openParams().value("contents", nlohmann::json());
    const nlohmann::json first = contents.is_array() && !contents.empty() ? contents[0] : nlohmann::json();
    std::string text;
    if (first.is_object()) {
        for (const char* key : {"title", "content"}) {
            if (first.value(key, nlohmann::json()).is_string())
                text += (text.empty() ? "" : "\n") + first[key].get<std::string>();
        }
    } else if (first.is_string()) {
        text = first.get<std::string>();
    }
    require<engine::Label>("content")->setString(text);
}

void AnnounceWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayerWithNoTouchEvent();
}

void MainTopLeftWindow::init() {
    BaseWindow::init();
    refresh();
}

void MainTopLeftWindow::onSetEventProxy() {
    for (std::string_view name : {event::REFRESH_AVATAR, event::PLAYER_LEVEL_UP, event::ECONOMY_AFTER})
        eventProxy().addEventListener(name, [this](Event&) { refresh(); });
}

void MainTopLeftWindow::refresh() {
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    require<engine::Label>("player_name")->setString(self->playerName);
    require<engine::Label>("player_lev")->setString(formatText(tr(*this, "REGION_LEV"), self->lev));
    require<engine::Label>("vip_lev")->setString("VIP " + std::to_string(self->vip));
}

void MainTopRightWindow::init() {
    BaseWindow::init();
    refresh();
    // The tips card stays while the finger holds the energy.
    auto hold = std::make_shared<engine::TouchListener>();
    hold->onBegan = [this](const engine::Touch&) {
        manager().openWindow("energy_tips");
        return true;
    };
    hold->onEnded = [this](const engine::Touch&) { manager().closeWindow("energy_tips"); };
    hold->onCancelled = hold->onEnded;
    engine::Director::getInstance().getTouchDispatcher().addListener(require("energy_touch"), hold);
    onRelease(require("energy_add"), [this] {
        manager().hooks().playButtonSound();
        buyEnergyCheck();
    });
    // The counters grow back between answers: read them again every two seconds.
    createScheduler("counters", 2, [](BaseWindow& w) { static_cast<MainTopRightWindow&>(w).refresh(); });
}

void MainTopRightWindow::onSetEventProxy() {
    eventProxy().addEventListener(event::ECONOMY_AFTER, [this](Event&) { refresh(); });
}

void MainTopRightWindow::refresh() {
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    require<engine::Label>("energy_txt")
        ->setString(tr(*this, "ENERGY") + " " + std::to_string(self->getEnergy()) + "/" +
                    std::to_string(self->getEnergyLimit()));
    require<engine::Label>("mana_txt")->setString(std::to_string(self->mana));
    require<engine::Label>("crystal_txt")->setString(std::to_string(self->crystal));
}

void MainBottomWindow::init() {
    BaseWindow::init();
    onRelease(require("task_btn"), [this] {
        manager().hooks().playButtonSound();
        if (!hasApp()) return;
        std::weak_ptr<engine::Node> alive = shared_from_this();
        app().models().load<Mission>(ModelType::MISSION)->loadMissionInfo([this, alive](error err) {
            if (!alive.expired() && err == error::OK)
                manager().openWindow("mission_window", nlohmann::json::object());
        });
    });
    onRelease(require("hero_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("hero_collect", nlohmann::json::object());
    });
    onRelease(require("bag_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("backpack", nlohmann::json::object());
    });
}

void SignInWindow::init() {
    BaseWindow::init();
    require<engine::Label>("title")->setString(tr(*this, "SIGN_IN_TITLE"));
}

void ChatOutWindow::init() {
    BaseWindow::init();
    require<engine::Label>("chat_txt")->setString(tr(*this, "CHAT_TITLE"));
}

}  // namespace ozu
