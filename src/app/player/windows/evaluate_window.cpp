#include "app/player/windows/evaluate_window.h"

#include "app/app_context.h"
#include "app/chat/models/message_manager.h"
#include "app/core/enum_value.h"
#include "app/core/font_type.h"
#include "app/core/text_format.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

void EvaluateWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    setStringByType(*require<engine::Label>("title"), tr("EVALUATE_TITLE"), wire(fontType::YELLOW_LIGHT));
    // The layout's label marks the place; the text is a label of its own that wraps.
    engine::LabelPtr marker = require<engine::Label>("desc");
    marker->setVisible(false);
    auto desc = engine::Label::createWithTTF(formatText(tr("EVALUATE_DESC")), {}, DESC_FONT, {DESC_WIDTH, 0});
    desc->setName("desc_text");
    desc->setAnchorPoint({0, 1});
    desc->setPosition(
        marker->getPosition().x - marker->getContentSize().width * marker->getAnchorPoint().x,
        marker->getPosition().y + marker->getContentSize().height * (1 - marker->getAnchorPoint().y));
    if (marker->getParent()) marker->getParent()->addChild(desc);
    require<engine::Label>("complain_text")->setString(tr("EVALUATE_BUTTON1"));
    require<engine::Label>("cancel_text")->setString(tr("EVALUATE_BUTTON2"));
    require<engine::Label>("good_text")->setString(tr("EVALUATE_BUTTON3"));
    onRelease(require("good_btn"), [this] {
        manager().hooks().playButtonSound();
        answer(GOOD);
    });
    onRelease(require("complain_btn"), [this] {
        manager().hooks().playButtonSound();
        answer(COMPLAINT);
    });
}

void EvaluateWindow::answer(int commentType) {
    if (requesting_ || !hasApp()) return;
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!self) return;
    // Held through the thanks' pause too, so the second tap waits for the first answer.
    requesting_ = true;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    self->getCommontAward(
        {{"comment_type", commentType}},
        [this, alive, commentType] {
            if (alive.expired()) return;
            requesting_ = false;
            answered(commentType);
        },
        // A refused answer leaves both buttons working.
        [this, alive] {
            if (!alive.expired()) requesting_ = false;
        });
}

void EvaluateWindow::answered(int commentType) {
    // A complaint goes to the game master: the chat opens on that channel.
    if (commentType == COMPLAINT) {
        if (auto* chat = app().models().load<MessageManager>(ModelType::MESSAGE_MANAGER))
            chat->setChannel(MessageManager::GM_CHANNEL);
        manager().openWindow("chat_window");
    }
    manager().closeWindow(this);
}

void EvaluateWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Laid once the window stands in its place, so it covers the whole stage.
    addBlockLayerWithNoTouchEvent();
}

}  // namespace ozu
