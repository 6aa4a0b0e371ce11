#pragma once

namespace ozu {

// Chat channels, counted from 0; Total is their number. Stored in the chat records.
enum class ChannelType : int {
    Region = 0,
    Private = 1,
    Camp = 2,
    GameManager = 3,
    World = 4,
    Total = 5,
};

}  // namespace ozu
