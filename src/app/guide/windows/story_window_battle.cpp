// The story window's parts for a story told across a battle, and the name it may ask for first.
// No opener of this client calls them.
#include "app/app_context.h"
#include "app/core/event_names.h"
#include "app/guide/windows/story_window.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/ui/window_manager.h"

namespace ozu {

void StoryWindow::editPlayerName() {
    SelfPlayer* self = hasApp() ? app().models().load<SelfPlayer>(ModelType::SELF_PLAYER) : nullptr;
    if (self && !self->playerName.empty()) return;
    // The line on screen shows the new name once it is set.
    eventProxy().addEventListener(event::EDIT_NAME_FINISHED, [this](Event&) {
        if (ended_ || !script_ || !script_->hasStoryID(playIndex_ - 1)) return;
        --playIndex_;
        updateNew();
        ++playIndex_;
    });
    manager().openWindow("edit_player_name", {{"notClose", true}});
}

void StoryWindow::enterStoryPoint() {
    ++storyPoint_;
    events().dispatchEvent(Event(event::STORY_COMPLETE, {{"count", storyPoint_}}));
    setVisible(false);
    tapsAllowed_ = false;
}

void StoryWindow::resumeBattleStory() {
    setVisible(true);
    tapsAllowed_ = true;
}

void StoryWindow::endBattleStory() {
    battleStoryEnded_ = true;
}

}  // namespace ozu
