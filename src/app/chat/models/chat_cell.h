#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/node.h"

namespace ozu {

// A chat message as the chat window's lists show it: the display node and what its taps need.
// Built once when the message arrives; the lists only move it between holders.
class ChatCell : public engine::Node {
public:
    static std::shared_ptr<ChatCell> create() { return std::make_shared<ChatCell>(); }

    // The player popup's record of the sender: player_id, player_name, player_level, avatar_id,
    // avatar_frame_id.
    nlohmann::json info = nlohmann::json::object();
    bool isSelf = false;
    bool isGM = false;
    // 90 plus the height of the text block.
    float itemHeight = 0;
    // The sender record's params where the intake keeps them; a guild-founding notice has type 1.
    nlohmann::json extraParams;
    bool hasTime = false;
    // The avatar picture that opens the player card.
    engine::NodeHandle clickAvatar;
    // The guild name of a guild-founding notice.
    engine::NodeHandle guildName;

    // What the cell shows, as received.
    std::string name;
    std::string text;
};

// One line of the chat strip on the main screen: the channel, the sender and the start of the text.
class ChatOutEntry : public engine::Node {
public:
    static std::shared_ptr<ChatOutEntry> create() { return std::make_shared<ChatOutEntry>(); }

    float itemHeight = 30;
    std::string channelName;
    std::string speaker;
    // The text as the strip shows it: cut and without line breaks.
    std::string text;
};

// A template broadcast's line in the region channel: the pieces side by side, and their text.
class ChatBroadcastLine : public engine::Node {
public:
    static std::shared_ptr<ChatBroadcastLine> create() { return std::make_shared<ChatBroadcastLine>(); }

    std::string text;
};

}  // namespace ozu
