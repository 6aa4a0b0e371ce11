#pragma once

#include <string>

namespace ozu {

class BaseWindow;
class MessageManager;

// What the chat window's send does with a developer text: the game-master operation after "@"
// and the test hook after "!". The delayed reloads are bound to the chat window: once it has
// closed they do not run.
void gmOperation(BaseWindow& chatWindow, const MessageManager& chat, const std::string& op);
void exportOperation(const std::string& op);

}  // namespace ozu
