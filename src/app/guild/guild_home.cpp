/*
 * Opens the guild screens behind a fresh load of the own guild: by the time the callback runs, the
 * answer has set the guild id, and inGuild() picks between home and creation.
 */
#include "app/guild/guild_home.h"

#include "app/app_context.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/ui/window_manager.h"

namespace ozu {

void openGuildWindow(WindowManager& windows, std::function<void(GuildHome&)> atHome, bool createWhenNone) {
    auto* guild = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    if (!guild) return;
    guild->loadTeam([&windows, guild, atHome = std::move(atHome), createWhenNone](
                        error err, const nlohmann::json& answer) {
        if (!succeeded(err, answer)) return;
        if (!guild->inGuild()) {
            if (createWhenNone) windows.openWindow("guild_create");
            return;
        }
        WindowPtr home = windows.openWindow("guild_main");
        // The cast gives null for a window that is no GuildHome, and atHome is then skipped.
        if (auto* shown = dynamic_cast<GuildHome*>(home.get()); shown && atHome) atHome(*shown);
    });
}

}  // namespace ozu
