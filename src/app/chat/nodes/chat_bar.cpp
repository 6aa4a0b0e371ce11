/*
 * Shows the newest chat line beside the icon for a few seconds, and holds it back while the chat
 * window is open. registerListeners lets the events drive showMessage, which borrows the model's
 * node, puts it in the clip and starts the timer that ends in removeMessage. handle_, self_ and
 * the attached background go together: set while a line shows, undone by removeMessage.
 */
#include "app/chat/nodes/chat_bar.h"

#include "app/chat/models/message_manager.h"
#include "app/core/event_names.h"
#include "app/ui/base_window.h"
#include "app/ui/window_manager.h"
#include "engine/scene/director.h"

namespace ozu {

std::shared_ptr<ChatBar> ChatBar::create(WindowManager& windows, MessageManager* chat, Params params) {
    auto bar = std::make_shared<ChatBar>(windows, chat);
    bar->build(std::move(params));
    return bar;
}

// The background, with the clip inside it, is not attached here but in showMessage, so an idle bar
// is just the icon. setWidth comes last because it uses both nodes and the clip.
void ChatBar::build(Params params) {
    background = params.background
                     ? params.background
                     : windows_.assets().loadSprite(std::string(BACKGROUND), engine::Rect{20, 19, 1, 1});
    chatIcon_ = params.chatIcon ? params.chatIcon : windows_.assets().loadSprite(std::string(ICON));
    background->setAnchorPoint({0, 0});
    clip = engine::ClippingNode::create();
    background->addChild(clip);
    chatIcon_->setAnchorPoint({0, 0.5f});
    addChild(chatIcon_, 1);
    WindowManager* windows = &windows_;
    onRelease(chatIcon_, [windows] { windows->openWindow(CHAT_WINDOW); });
    setWidth(background->getContentSize().width);
}

// The box starts under the icon's middle: with width 400 and an icon 60 wide, the background is
// 370 wide at x 30, and the clip covers just that.
void ChatBar::setWidth(float width) {
    const float icon = chatIcon_->getContentSize().width;
    const float height = background->getContentSize().height;
    setContentSize({width, height});
    background->setContentSize({width - icon / 2, height});
    background->setPosition(icon / 2, 0);
    chatIcon_->setPosition(0, height / 2);
    clip->setClippingRegion(engine::Rect{0, 0, width - icon / 2, height});
}

void ChatBar::registerListeners() {
    proxy_ = std::make_unique<EventProxy>(windows_.dispatcher(), shared_from_this());
    proxy_->addEventListener(event::WINDOW_DID_OPEN, [this](Event& e) {
        if (e.windowName == CHAT_WINDOW) chatWindowOpen_ = true;
    });
    // However many lines came in while the window was open, closing it shows one, the latest.
    proxy_->addEventListener(event::WINDOW_DID_CLOSE, [this](Event& e) {
        if (e.windowName != CHAT_WINDOW) return;
        chatWindowOpen_ = false;
        if (!hasNewMessage_) return;
        hasNewMessage_ = false;
        showMessage();
    });
    proxy_->addEventListener(event::CHAT_UPDATE, [this](Event&) {
        if (chatWindowOpen_) {
            hasNewMessage_ = true;
            return;
        }
        hasNewMessage_ = false;
        showMessage();
    });
}

// Another parent may have taken the node since, so the bar must not detach it without this check.
engine::NodePtr ChatBar::shownMessage() const {
    engine::NodePtr shown = shown_.lock();
    return shown && shown->getParent() == clip.get() ? shown : nullptr;
}

void ChatBar::showMessage() {
    engine::NodePtr message = chat_ ? chat_->getLatestMessage() : nullptr;
    if (!message) return;
    engine::Scheduler& clock = engine::Director::getInstance().getScheduler();
    // A line still showing gives way and its timer is dropped, so the new one gets its full time;
    // self_ is then already held.
    if (handle_) {
        if (engine::NodePtr shown = shownMessage()) shown->removeFromParent(false);
        clock.unscheduleGlobal(*handle_);
    } else {
        self_ = std::static_pointer_cast<ChatBar>(shared_from_this());
    }
    // The chat model keeps the node; a list that showed it lets it go, the bar only borrows it.
    if (message->getParent()) message->removeFromParent(false);
    shown_ = message;
    message->setAnchorPoint({0, 1});
    // With an icon 60 wide, x 30 in the clip is x 60 in the bar, the icon's right edge.
    message->setPosition(chatIcon_->getContentSize().width / 2, background->getContentSize().height);
    clip->addChild(message);
    if (!background->getParent()) addChild(background);
    std::weak_ptr<engine::Node> alive = self_;
    handle_ = clock.scheduleGlobalOnce(
        [alive](float) {
            if (auto bar = std::static_pointer_cast<ChatBar>(alive.lock())) {
                // Cleared first, so that removeMessage does not unschedule the timer that is just
                // firing.
                bar->handle_.reset();
                bar->removeMessage();
            }
        },
        DISPLAY_TIME);
}

void ChatBar::removeMessage() {
    if (engine::NodePtr shown = shownMessage()) shown->removeFromParent(false);
    if (background->getParent()) background->removeFromParent(false);
    if (handle_) {
        engine::Director::getInstance().getScheduler().unscheduleGlobal(*handle_);
        handle_.reset();
    }
    // Last: this may let the bar go.
    std::shared_ptr<ChatBar> keep = std::move(self_);
}

}  // namespace ozu
