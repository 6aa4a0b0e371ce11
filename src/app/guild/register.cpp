#include "app/features.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/guild_create_icon_window.h"
#include "app/guild/windows/guild_create_window.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/guild/windows/huoyue_tip_window.h"

namespace ozu {

void registerGuild(Features& f) {
    f.models.add(ModelType::SELF_GUILD, [](ModelContext& c) { return std::make_unique<SelfGuild>(c); });
    f.windows.add<GuildCreateWindow>("GuildCreateWindow");
    f.windows.add<GuildCreateIconWindow>("GuildCreateIconWindow");
    f.windows.add<GuildMainWindow>("GuildMainWindow");
    f.windows.add<HuoyueTipWindow>("HuoyueTipWindow");
}

}  // namespace ozu
