#include "app/scenes/stand_in_windows.h"

#include "app/app_context.h"
#include "app/common/event_names.h"
#include "app/common/json_number.h"
#include "app/common/text_format.h"
#include "app/common/ui/window_manager.h"
#include "app/model/model_manager.h"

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

void ChatOutWindow::init() {
    BaseWindow::init();
    require<engine::Label>("chat_txt")->setString(tr(*this, "CHAT_TITLE"));
}

void PlayerLevupWindow::init() {
    BaseWindow::init();
    const nlohmann::json vals = openParams().value("vals", nlohmann::json::object());
    require<engine::Label>("old_lev")->setString(
        formatText(tr(*this, "REGION_LEV"), wholeNumber(vals.value("oldLev", nlohmann::json())).value_or(0)));
    require<engine::Label>("new_lev")->setString(
        formatText(tr(*this, "REGION_LEV"), wholeNumber(vals.value("newLev", nlohmann::json())).value_or(0)));
}

void PlayerLevupWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

void PlayerLevupWindow::didClose(const nlohmann::json& params) {
    if (SelfPlayer* self = selfPlayer()) self->levupWinSaveDatas.reset();
    BaseWindow::didClose(params);
}

}  // namespace ozu
