#include "app/city/windows/main_top_left_window.h"

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/pictures/hero_cards.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/director.h"

namespace ozu {

std::string MainTopLeftWindow::levelText(long long lev) const {
    return manager().hooks().translate("LV") + std::to_string(lev);
}

void MainTopLeftWindow::onSetEventProxy() {
    for (std::string_view name :
         {event::PLAYER_LEVEL_UP, event::EDIT_NAME_FINISHED, event::VIP_LEVEL_CHANGE, event::REFRESH_AVATAR})
        eventProxy().addEventListener(name, [this](Event&) { updatePlayerInfo(); });
    eventProxy().addEventListener(event::ECONOMY, [this](Event& e) {
        if (e.params.is_null() || e.params.empty()) return;
        if (SelfPlayer* self = selfPlayer())
            setStringByType(*require<engine::Label>("level_txt"), levelText(self->lev),
                            wire(fontType::YELLOW_LIGHT));
    });
}

void MainTopLeftWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    onRelease(require("vip_bg"), [this] {
        manager().hooks().playButtonSound();
        if (SelfPlayer* self = selfPlayer()) self->saveClickButtonInfo(wire(ButtonFunctionId::VIP_LABEL));
        manager().openWindow("vip", {{"windowState", false}});
    });
    applyAudioSwitches();
    updatePlayerInfo();
}

void MainTopLeftWindow::onRestorShow() {
    BaseWindow::onRestorShow();
    updatePlayerInfo();
}

void MainTopLeftWindow::willClose(const nlohmann::json& params) {
    if (hasApp())
        if (Settings* s = app().db().settings())
            engine::audio().setEffectsVolume(static_cast<float>(s->getSoundEffect()));
    BaseWindow::willClose(params);
}

void MainTopLeftWindow::applyAudioSwitches() {
    if (!hasApp()) return;
    Settings* s = app().db().settings();
    if (!s) return;
    // The engine has no pause: a paused track is a silent one.
    if (s->getBackgroudMusicOn() == 1)
        engine::audio().setMusicVolume(s->getBattleMusicOn() == 1 ? 1.0f : 0.0f);
    if (s->getSoundEffect() == 1) engine::audio().setEffectsVolume(static_cast<float>(s->getBattleSoundOn()));
}

void MainTopLeftWindow::updatePlayerInfo() {
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    setStringByType(*require<engine::Label>("name_text"), self->playerName, wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("level_txt"), levelText(self->lev), wire(fontType::YELLOW_LIGHT));
    if (!vipNumber_) {
        vipNumber_ = manager().assets().loadLabel({}, std::string("vip"));
        vipNumber_->setName("vip_number");
        // Centred on its point; our "vip" digits are drawn 44 high for a badge 32 high.
        vipNumber_->setAnchorPoint({0.5f, 0.5f});
        vipNumber_->setScale(VIP_NUMBER_SCALE);
        const float height = engine::Director::getInstance().getVisibleSize().height;
        vipNumber_->setPosition({16, 16 + (height - STAGE_HEIGHT) / 60});
        require("vip_num")->addChild(vipNumber_);
    }
    vipNumber_->setString(std::to_string(self->vip));
    engine::NodePtr holder = require("avatar");
    holder->removeAllChildren();
    engine::NodePtr avatar =
        setPlayerAvatar(self->avatarId, self->avatarFrame, 1.0f, holder, installedPictureSources());
    if (!avatar) return;
    avatar->setName("avatar_picture");
    engine::NodePtr inner = engine::findNodeByName(avatar, "avatar");
    onRelease(inner ? inner : avatar, [this] { openOwnCard(); });
}

void MainTopLeftWindow::openOwnCard() {
    manager().hooks().playButtonSound();
    SelfPlayer* self = selfPlayer();
    if (self) self->saveClickButtonInfo(wire(ButtonFunctionId::PERSON_DISPLAY));
    auto* cards = modelAccess<PlayerCardAccess>(ModelType::PERSON_DISPLAY);
    if (!cards) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    cards->getPlayerInfo(nlohmann::json::object(), true,
                         [this, alive, cards](error err, const nlohmann::json& answer) {
                             if (alive.expired() || err != error::OK) return;
                             cards->updateTouchCount(true);
                             manager().openWindow("person_display", answer);
                         });
}

}  // namespace ozu
