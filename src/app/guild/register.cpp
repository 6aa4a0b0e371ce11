/*
 * Adds the guild's model and windows to the registries in Features: the model under an enum key
 * with a factory, the windows under string names with their class as template argument. It creates
 * no model or window itself.
 */
#include "app/features.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/all_server_damage_window.h"
#include "app/guild/windows/choose_heros_window.h"
#include "app/guild/windows/damage_rank_window.h"
#include "app/guild/windows/guild_campaign_detail_window.h"
#include "app/guild/windows/guild_campaign_list_window.h"
#include "app/guild/windows/guild_create_icon_window.h"
#include "app/guild/windows/guild_create_window.h"
#include "app/guild/windows/guild_join_window.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/guild/windows/guild_manage_menu_window.h"
#include "app/guild/windows/guild_member_manage_menu_window.h"
#include "app/guild/windows/guild_member_manage_window.h"
#include "app/guild/windows/guild_message_window.h"
#include "app/guild/windows/guild_setting_data_window.h"
#include "app/guild/windows/guild_setting_window.h"
#include "app/guild/windows/hire_hero_award_window.h"
#include "app/guild/windows/huoyue_tip_window.h"
#include "app/guild/windows/multi_btn_window.h"
#include "app/guild/windows/set_mercenary_window.h"

namespace ozu {

void registerGuild(Features& f) {
    // The lambda runs only when the registry calls it, with the context given then, and hands over
    // ownership through the unique_ptr. AllServerDamageWindow loads the model by this same key and
    // as SelfGuild, so the key and the class have to change together.
    f.models.add(ModelType::SELF_GUILD, [](ModelContext& c) { return std::make_unique<SelfGuild>(c); });
    // In each of these calls the string repeats the class name. The compiler checks the class but
    // not the string, so renaming a class leaves its registered name as it was, and code that
    // looks a window up by name depends on the string.
    f.windows.add<GuildCreateWindow>("GuildCreateWindow");
    f.windows.add<GuildCreateIconWindow>("GuildCreateIconWindow");
    f.windows.add<GuildMainWindow>("GuildMainWindow");
    f.windows.add<HuoyueTipWindow>("HuoyueTipWindow");
    f.windows.add<GuildCampaignListWindow>("GuildCampaignListWindow");
    f.windows.add<MultiBtnWindow>("MultiBtnWindow");
    f.windows.add<GuildCampaignDetailWindow>("GuildCampaignDetailWindow");
    f.windows.add<DamageRankWindow>("DamageRankWindow");
    f.windows.add<AllServerDamageWindow>("AllServerDamageWindow");
    f.windows.add<SetMercenaryWindow>("SetMercenaryWindow");
    f.windows.add<ChooseHerosWindow>("ChooseHerosWindow");
    f.windows.add<HireHeroAwardWindow>("HireHeroAwardWindow");
    f.windows.add<GuildManageMenuWindow>("GuildManageMenuWindow");
    f.windows.add<GuildMemberManageWindow>("GuildMemberManageWindow");
    f.windows.add<GuildMemberManageMenuWindow>("GuildMemberManageMenuWindow");
    f.windows.add<GuildJoinWindow>("GuildJoinWindow");
    f.windows.add<GuildSettingWindow>("GuildSettingWindow");
    f.windows.add<GuildSettingDataWindow>("GuildSettingDataWindow");
    f.windows.add<GuildMessageWindow>("GuildMessageWindow");
}

}  // namespace ozu
