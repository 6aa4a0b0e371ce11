/*
 * Builds the defeat screen and holds the helpers that a result window needs for its buttons. On
 * opening, the harm figures are read from the running world first, then handed to the button
 * wiring, which keeps its own copy for the statistics window. The animation, tip and cards follow,
 * and the battle music gives way to the defeat track. Confirming starts the home music, leaves the
 * running battle if there is one, and closes the window.
 */
#include "app/battle/windows/battle_lose_window.h"

#include "app/battle/harm_result.h"
#include "app/battle/nodes/view_spine.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/helpers/sounds.h"
#include "app/ui/asset_loader.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

// With no battle running the result is still two empty lists, one per side, so code that indexes
// both sides finds them.
nlohmann::json runningHarmResult() {
    WorldAdmin* admin = WorldAdmin::running();
    return admin ? setHarmResult(admin->world())
                 : nlohmann::json::array({nlohmann::json::array(), nlohmann::json::array()});
}

// Changes only the music; the confirm handler ends the battle itself through WorldAdmin::exit.
void exitBattle() {
    playMusic("home_bg_music");
}

void wireResultButtons(BaseWindow& window, const nlohmann::json& harmResult) {
    BaseWindow* self = &window;
    const auto& tr = window.manager().hooks().translate;
    setStringByType(*window.require<engine::Label>("confirm_text"), tr("CONFIRM"),
                    wire(fontType::WHITE_BUTTON));
    setStringByType(*window.require<engine::Label>("data_text"), tr("DATA_TITLE"),
                    wire(fontType::WHITE_BUTTON));
    onRelease(window.require("confirm_btn"), [self] {
        self->manager().hooks().playButtonSound();
        exitBattle();
        WindowManager& windows = self->manager();
        if (WorldAdmin* admin = WorldAdmin::running()) admin->exit();
        windows.closeWindow(self);
    });
    // The figures are captured by value, so this handler depends neither on the caller's json
    // staying alive nor on the world still running.
    onRelease(window.require("data_btn"), [self, harmResult] {
        self->manager().hooks().playButtonSound();
        self->manager().openWindow("battle_result", {{"result", harmResult}});
    });
}

void BattleLoseWindow::didOpen(const nlohmann::json&) {
    harmResult_ = runningHarmResult();
    wireResultButtons(*this, harmResult_);
    auto effect =
        ViewSpine::create("skeletons/common/fx_ui_defeat002.json", "skeletons/common/fx_ui_defeat002.atlas");
    engine::NodePtr at = require("text_node");
    // The position of text_node is relative to its parent, while the effect becomes a child of
    // this window. It therefore goes through world space and is converted back into the window's
    // space on the next step.
    effect->setPosition(at->getParent() ? at->getParent()->convertToWorldSpace(at->getPosition())
                                        : at->getPosition());
    effect->setPosition(convertToNodeSpace(effect->getPosition()));
    addChild(effect, 5, "defeat_effect");
    effect->playOnce({}, 1);
    setStringByType(*require<engine::Label>("tip_txt"), manager().hooks().translate("BATTLE_LOSE_TIPS"),
                    wire(fontType::GRAY_SYSTEM));
    setCards();
    addBlockLayerWithNoTouchEvent();
    engine::audio().stopMusic();
    playSound("battle_bg_music_2");
}

void BattleLoseWindow::setCards() {
    engine::NodePtr container = require("way_container");
    const auto& tr = manager().hooks().translate;
    for (int i = 1; i <= CARDS; ++i) {
        auto card = manager().assets().loadNodeFromJson(CARD_LAYOUT);
        if (!card) continue;
        card->setName("way_card_" + std::to_string(i));
        // Cards stand 227 apart from x = 3, so the four land at 3, 230, 457 and 684. A card whose
        // layout fails to load leaves its slot empty and the others keep their places.
        card->setPosition({static_cast<float>((i - 1) * 227 + 3), 15});
        container->addChild(card);
        const std::string n = std::to_string(i);
        if (auto title = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(card, "title")))
            setStringByType(*title, tr("BATTLE_LOSE_A" + n), wire(fontType::YELLOW_NAME));
        if (auto des = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(card, "des")))
            setStringByType(*des, tr("BATTLE_LOSE_B" + n), wire(fontType::BROWN_DESC));
        if (auto pos = engine::findNodeByName(card, "pic_pos")) {
            auto pic = manager().assets().loadSprite("images/picture_text/battle_lose/pic_" + n + ".png");
            const engine::Size s = pic->getContentSize();
            // Stretches the picture to 206 by 150 whatever its own size: one of 412 by 300 gets a
            // scale of 0.5 on both axes. An empty size skips this, as it would divide by zero.
            if (s.width > 0 && s.height > 0) pic->setScaleX(206 / s.width), pic->setScaleY(150 / s.height);
            pic->setAnchorPoint({0.5f, 0.5f});
            pic->setPosition({pos->getContentSize().width / 2, pos->getContentSize().height / 2});
            pos->addChild(pic, 0, "pic");
        }
        // Of the four cards, the third and fourth carry the recommend mark.
        if (auto mark = engine::findNodeByName(card, "recommend")) mark->setVisible(i >= 3);
    }
}

}  // namespace ozu
