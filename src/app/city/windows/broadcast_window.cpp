/*
 * Shows one line of text that scrolls through a strip from right to left without end, restarting
 * from the right edge whenever updateText() brings a new text.
 */
#include "app/city/windows/broadcast_window.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label.h"

namespace ozu {

void BroadCastWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    updateText(params);
}

void BroadCastWindow::updateText(const nlohmann::json& params) {
    auto label = require<engine::Label>("text");
    const nlohmann::json& text = params.is_object() ? params.value("text", nlohmann::json()) : params;
    // The text is set before the width is read, since the width depends on it. Anything but a
    // string shows as empty.
    label->setString(text.is_string() ? text.get<std::string>() : std::string());
    const float stripWidth = require("strip")->getContentSize().width;
    const float y = label->getPositionY();
    const float width = label->getContentSize().width;
    // The old endless scroll has to stop, or two would move the label at once.
    label->stopAllActions();
    label->setPosition({stripWidth, y});
    // From the right edge until the last character has left on the left, then again.
    const float run = (stripWidth + width) / SCROLL_SPEED;
    // With a strip of 400, a text of 200 and a speed of 100, one pass takes 6 seconds.
    label->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(run, {-width, y}),
                                  engine::CallFunc::create([label = label.get(), stripWidth, y] {
                                      label->setPosition({stripWidth, y});
                                  })})));
}

std::string BroadCastWindow::text() const {
    return require<engine::Label>("text")->getString();
}

}  // namespace ozu
