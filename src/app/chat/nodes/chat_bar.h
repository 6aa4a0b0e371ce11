#pragma once

#include <memory>
#include <optional>

#include "app/core/event_proxy.h"
#include "engine/nodes/clipping_node.h"
#include "engine/scene/node.h"

namespace ozu {

class MessageManager;
class WindowManager;

// A chat icon that opens the chat window, and beside it a box that shows the newest chat message
// for 3 seconds whenever one arrives while the chat window is closed. No screen of the client
// places one; a screen that does calls registerListeners once.
class ChatBar : public engine::Node {
public:
    static constexpr float DISPLAY_TIME = 3;
    static constexpr const char* CHAT_WINDOW = "chat_window";
    static constexpr const char* BACKGROUND = "images/chat_message_background.png";
    static constexpr const char* ICON = "images/chat_icon.png";

    struct Params {
        engine::NodePtr background;
        engine::NodePtr chatIcon;
    };
    static std::shared_ptr<ChatBar> create(WindowManager& windows, MessageManager* chat, Params params = {});

    ChatBar(WindowManager& windows, MessageManager* chat) : windows_(windows), chat_(chat) {}
    void registerListeners();
    void setWidth(float width);
    void showMessage();
    void removeMessage();

    bool showing() const { return handle_.has_value(); }
    engine::NodePtr shownMessage() const;
    const engine::NodePtr& chatIcon() const { return chatIcon_; }

private:
    void build(Params params);

    WindowManager& windows_;
    MessageManager* chat_;
    engine::NodePtr background;
    engine::NodePtr chatIcon_;
    engine::ClippingNodePtr clip;
    // The message shown: the chat model's node, borrowed.
    engine::NodeHandle shown_;
    bool chatWindowOpen_ = false;
    bool hasNewMessage_ = false;
    std::optional<int> handle_;
    // Held while a message shows, so the timer never outlives the bar.
    std::shared_ptr<ChatBar> self_;
    std::unique_ptr<EventProxy> proxy_;
};

}  // namespace ozu
