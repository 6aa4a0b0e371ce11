/*
 * Fills and wires up the member rows of the guild lists: one function puts the avatar into a row,
 * the other adds a tap with a scale change while pressed.
 */
#include "app/guild/member_rows.h"

#include "app/app_context.h"
#include "app/guild/guild_fields.h"
#include "app/helpers/installed_pictures.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/widgets/scroll_lists.h"
#include "engine/layout/layout_loader.h"

namespace ozu {

void showMemberAvatar(const engine::NodePtr& row, const nlohmann::json& member) {
    engine::NodePtr avatar = engine::findNodeByName(row, "avatar");
    if (!avatar || !hasApp()) return;
    // Clears what an earlier call put there, so avatars do not pile up.
    avatar->removeAllChildren();
    setPlayerAvatar(guild_fields::whole(member, "avatar_id"), guild_fields::whole(member, "avatar_frame_id"),
                    0.8f, avatar, installedPictureSources());
}

void addPressedRowTap(const engine::NodePtr& row, float distance, float pressedScale,
                      std::function<void()> tapped) {
    // A weak handle, so the press callback does not keep the row alive; lock() gives null once the
    // row is gone. Releasing sets the scale to 1, whatever it was before.
    engine::NodeHandle held = row;
    addListTapWithin(row, distance, std::move(tapped), [held, pressedScale](bool down) {
        if (auto r = held.lock()) r->setScale(down ? pressedScale : 1.0f);
    });
}

}  // namespace ozu
