#pragma once

#include <nlohmann/json.hpp>

namespace ozu {

// What the models and the chat cells ask of the open chat window ("chat_window").
class ChatWindowHost {
public:
    virtual ~ChatWindowHost() = default;
    // Refreshes the private and game-master red points and tells the chat strip.
    virtual void setMarkPoint() = 0;
    // Loads the game-master conversation again.
    virtual void switchToGMChannel() = 0;
    // The message list was dragged since the touch began: a release there is no tap.
    virtual bool scrollViewMoved() const = 0;
    // A friend's private message, stored and counted: shown when its conversation is open.
    virtual void receiveMsg(const nlohmann::json& record) = 0;
    // Shows the private channel with that friend's conversation.
    virtual void chatToFriendByID(long long playerID) = 0;
};

// What the chat model asks of the chat strip on the main screen ("chat_out_window").
class ChatStripHost {
public:
    virtual ~ChatStripHost() = default;
    virtual void changeChannel(int channel) = 0;
    virtual void scrollToEnd() = 0;
};

}  // namespace ozu
