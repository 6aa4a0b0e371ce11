/*
 * Keeps the badge's texts, VIP number and avatar in step with the self player. updatePlayerInfo
 * redraws them on opening, on return to view and on four player events, while an economy event
 * rewrites just the level. A tap on the VIP badge or the avatar records the click and leads to a
 * screen, the avatar's only once the card model has answered. Opening also applies the stored
 * battle sound settings to the engine, and closing sets the effects volume from the general sound
 * setting.
 */
#include "app/city/windows/main_top_left_window.h"

#include "app/app_context.h"
#include "app/helpers/first_charge_opener.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/activities.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/storage/database.h"
#include "app/storage/settings.h"
#include "app/ui/stage_size.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/skeleton_node.h"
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
        // An event without data changes nothing. One with data serves only as a signal: the level
        // is read from the self player, not from the event.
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

// Replaces the effects volume that applyAudioSwitches may have set from the battle setting. The
// stored value is used directly as the volume. The music volume is left as it is, and without the
// app or its settings nothing changes.
void MainTopLeftWindow::willClose(const nlohmann::json& params) {
    if (hasApp())
        if (Settings* s = app().db().settings())
            engine::audio().setEffectsVolume(static_cast<float>(s->getSoundEffect()));
    BaseWindow::willClose(params);
}

// Each volume is touched only while its general switch is 1. With background music at 1, battle
// music at 1 gives volume 1.0 and any other value 0.0; with background music off, the music volume
// stays what it was.
void MainTopLeftWindow::applyAudioSwitches() {
    if (!hasApp()) return;
    Settings* s = app().db().settings();
    if (!s) return;
    // The engine has no pause: a paused track is a silent one.
    if (s->getBackgroudMusicOn() == 1)
        engine::audio().setMusicVolume(s->getBattleMusicOn() == 1 ? 1.0f : 0.0f);
    // The battle value itself becomes the volume, so 1 is full and 0 is silent. The check on the
    // general switch keeps the battle setting from turning effects on for a player who has them
    // off.
    if (s->getSoundEffect() == 1) engine::audio().setEffectsVolume(static_cast<float>(s->getBattleSoundOn()));
}

void MainTopLeftWindow::updatePlayerInfo() {
    SelfPlayer* self = selfPlayer();
    if (!self) return;
    setStringByType(*require<engine::Label>("name_text"), self->playerName, wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("level_txt"), levelText(self->lev), wire(fontType::YELLOW_LIGHT));
    // Built on the first call and kept; later calls only change its text, so repeated events don't
    // stack labels on the badge.
    if (!vipNumber_) {
        vipNumber_ = manager().assets().loadLabel({}, std::string("vip"));
        vipNumber_->setName("vip_number");
        // Centred on its point; our "vip" digits are drawn 44 high for a badge 32 high.
        vipNumber_->setAnchorPoint({0.5f, 0.5f});
        vipNumber_->setScale(VIP_NUMBER_SCALE);
        const float height = engine::Director::getInstance().getVisibleSize().height;
        // The number rises by 1 for each 60 of view height above STAGE_HEIGHT: an equal height
        // gives y 16, one 120 taller gives 18. It is worked out only when the label is built.
        vipNumber_->setPosition({16, 16 + (height - STAGE_HEIGHT) / 60});
        require("vip_num")->addChild(vipNumber_);
    }
    vipNumber_->setString(std::to_string(self->vip));
    engine::NodePtr holder = require("avatar");
    // Emptied before each rebuild, which also drops the previous picture and its tap handler. That
    // is why the handler is attached again below on every refresh.
    holder->removeAllChildren();
    engine::NodePtr avatar =
        setPlayerAvatar(self->avatarId, self->avatarFrame, 1.0f, holder, installedPictureSources());
    if (!avatar) return;
    avatar->setName("avatar_picture");
    // The tap belongs on the node named "avatar" inside the new picture, or on the whole picture
    // if it has none. The search starts at the picture because the window's holder has the same
    // name.
    engine::NodePtr inner = engine::findNodeByName(avatar, "avatar");
    onRelease(inner ? inner : avatar, [this] { openOwnCard(); });
}

void MainTopLeftWindow::openOwnCard() {
    manager().hooks().playButtonSound();
    SelfPlayer* self = selfPlayer();
    if (self) self->saveClickButtonInfo(wire(ButtonFunctionId::PERSON_DISPLAY));
    auto* cards = modelAccess<PlayerCardAccess>(ModelType::PERSON_DISPLAY);
    if (!cards) return;
    // The answer can arrive after this window is gone, so the callback tests the weak reference
    // before it uses the window. A failed answer neither updates the touch count nor opens the
    // card.
    std::weak_ptr<engine::Node> alive = shared_from_this();
    cards->getPlayerInfo(nlohmann::json::object(), true,
                         [this, alive, cards](error err, const nlohmann::json& answer) {
                             if (alive.expired() || err != error::OK) return;
                             cards->updateTouchCount(true);
                             manager().openWindow("person_display", answer);
                         });
}

// Asks for the first-charge activity and shows or hides the badge when the answer comes. The close
// flag doesn't skip the request; it only makes a successful answer hide the badge. A failed answer
// leaves the badge as it stands.
void MainTopLeftWindow::showFirstCharge(bool close) {
    auto* model = hasApp() ? app().models().load<ActivitiesModel>(ModelType::ACTIVITIES) : nullptr;
    if (!model) return;
    std::weak_ptr<bool> alive = alive_;
    model->loadSingleActivity(
        {{"activity_id", static_cast<long long>(Activities::FirstStoreAward)}},
        [this, alive, close](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            const nlohmann::json details = answer.value("details", nlohmann::json());
            // A missing is_awarded reads as 0, so details without that field still show the badge.
            // Details that are missing or no object hide it, as an award already taken does.
            const bool awarded =
                details.is_object() && readWholeField(details, "is_awarded").value_or(0) == 1;
            if (!details.is_object() || awarded || close) {
                engine::NodePtr container = require("avatar_container");
                container->setContentSize({300, container->getContentSize().height});
                if (firstChargeEffect_) firstChargeEffect_->setVisible(false);
                return;
            }
            // Created the first time it has to be shown. Hiding only switches its visibility, so a
            // later answer reuses the same node and tap area.
            if (!firstChargeEffect_) {
                auto effect = engine::SkeletonNode::create(std::string(FIRST_CHARGE_EFFECT) + ".json",
                                                           std::string(FIRST_CHARGE_EFFECT) + ".atlas", 1.1f);
                effect->setName("first_charge_effect");
                effect->setPosition({380, 630});
                effect->setAnimation(0, "texiao01", true);
                // The touch area stands 80 above the effect's centre.
                auto area = engine::Node::create();
                area->setName("first_charge_area");
                area->setContentSize({100, 200});
                // Half the size added to the corner gives the middle: -50 + 50 = 0 across and -20
                // + 100 = 80 up.
                area->setPosition({-50, 80 - 100});
                effect->addChild(area);
                std::weak_ptr<bool> held = alive_;
                onRelease(area, [this, held] { openFirstChargeOffer(manager(), held); });
                addChild(effect);
                firstChargeEffect_ = effect;
            }
            firstChargeEffect_->setVisible(true);
        });
}

}  // namespace ozu
