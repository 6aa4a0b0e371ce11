/*
 * Builds and serves the registry of data tables. buildAppTables walks REGISTRY in order and gives
 * each member a closure that constructs its reader; a plain pointer runs it at once, while a
 * holder with its own readWith keeps it for later. The closures work through one heap-allocated
 * Sources object, whose owner pointer moveFrom corrects whenever the registry changes address.
 * Lookups go by registry name through find, or by reader class name through activityTable, which
 * builds the readers that have no registry member on first request and keeps them in builtByName_.
 */
#include "app/tables/app_tables.h"

#include <algorithm>

#include "app/core/enum_value.h"
#include "app/core/enums/new_guide_version.h"
#include "app/core/script_error.h"
#include "app/tables/achievement_level_table.h"
#include "app/tables/achievement_table.h"
#include "app/tables/activities_table.h"
#include "app/tables/activity_level_tables.h"
#include "app/tables/activity_mark_tables.h"
#include "app/tables/activity_page_tables.h"
#include "app/tables/activity_spending_tables.h"
#include "app/tables/activity_table.h"
#include "app/tables/activity_table_factory.h"
#include "app/tables/arena_reward_table.h"
#include "app/tables/atlas_table.h"
#include "app/tables/attr_table.h"
#include "app/tables/avatar_table.h"
#include "app/tables/battle_table.h"
#include "app/tables/bmfont_table.h"
#include "app/tables/build_func_table.h"
#include "app/tables/building_cityhall_table.h"
#include "app/tables/building_farm_table.h"
#include "app/tables/building_name_pos_table.h"
#include "app/tables/building_npc_table.h"
#include "app/tables/campaign_table.h"
#include "app/tables/charge_tables.h"
#include "app/tables/chat_config_table.h"
#include "app/tables/dropbox_table.h"
#include "app/tables/festival_tables.h"
#include "app/tables/function_guide_table.h"
#include "app/tables/function_open_table.h"
#include "app/tables/gift_table.h"
#include "app/tables/guide_assist.h"
#include "app/tables/guide_not_force_table.h"
#include "app/tables/guide_table.h"
#include "app/tables/hero_table.h"
#include "app/tables/invite_mission_table.h"
#include "app/tables/item_table.h"
#include "app/tables/login_days_table.h"
#include "app/tables/lucky_board_tables.h"
#include "app/tables/mail_table.h"
#include "app/tables/map_effect_sound_table.h"
#include "app/tables/march_stage_table.h"
#include "app/tables/message_push_table.h"
#include "app/tables/message_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/mission_reward_table.h"
#include "app/tables/mission_table.h"
#include "app/tables/model_table.h"
#include "app/tables/monster_boss_table.h"
#include "app/tables/new_guide_table.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/tables/nian_boss_table.h"
#include "app/tables/partner_exp_table.h"
#include "app/tables/peak_arena_tables.h"
#include "app/tables/person_display_words_table.h"
#include "app/tables/pet_table.h"
#include "app/tables/player_table.h"
#include "app/tables/rank_table.h"
#include "app/tables/recharge_stalls_table.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/shop_table.h"
#include "app/tables/side_mode_model_tables.h"
#include "app/tables/side_mode_tables.h"
#include "app/tables/skill_price_table.h"
#include "app/tables/skill_table.h"
#include "app/tables/social_tables.h"
#include "app/tables/sound_table.h"
#include "app/tables/star_table.h"
#include "app/tables/summon_table.h"
#include "app/tables/table_parser.h"
#include "app/tables/team_campaign_tables.h"
#include "app/tables/translation_table.h"
#include "app/tables/treasure_tables.h"
#include "app/tables/vip_table.h"
#include "app/tables/window_table.h"
#include "app/tables/world_boss_tables.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu {

// What a reader needs at the moment it is read, which may be long after buildAppTables has
// returned. The parser and the battle source are held by value, so a late read does not depend on
// the references the caller passed in.
struct AppTables::Sources {
    TableParser parser;
    battle::table_source battle;
    std::function<std::optional<battle::table_hero>()> heroRows;
    // The registry the closures write into. It does not own that registry, and it has to name the
    // current address, so each move updates it.
    AppTables* owner;
};

// The constructor and destructor are defined here because Sources and the reader classes are
// complete at this point, which owning pointers need in order to delete what they hold.
AppTables::AppTables() = default;
AppTables::~AppTables() = default;

AppTables::AppTables(AppTables&& other) noexcept {
    moveFrom(other);
}

AppTables& AppTables::operator=(AppTables&& other) noexcept {
    // Without this test a self-assignment would move each member onto itself and could empty the
    // registry.
    if (this != &other) moveFrom(other);
    return *this;
}

namespace {

// The arguments of one build call. It holds references into Sources and lives only for that call,
// so a build function must not keep the struct itself; the objects it refers to last as long as
// the registry's sources_.
struct Inputs {
    const TableParser& parser;
    const battle::table_source& battle;
    const std::function<std::optional<battle::table_hero>()>& heroRows;
};

// Rows supplied by heroRows take precedence. There are two ways to the fallback, no function given
// or a function that returns nothing, and in both the table is built from the battle source alone.
// The function is called when the hero table is read, not when it is passed to buildAppTables.
std::unique_ptr<HeroTable> readHero(const Inputs& in, const TranslationTable& translation) {
    if (in.heroRows) {
        if (std::optional<battle::table_hero> rows = in.heroRows())
            return std::make_unique<HeroTable>(std::move(*rows), in.battle, translation);
    }
    return std::make_unique<HeroTable>(in.battle, translation);
}

// How the registry reaches one of its members.
struct Access {
    // The type is erased so that one array can serve members of different classes. Whoever
    // receives the pointer must cast it back to the member's own reader class; going from void
    // straight to a base such as ActivityTable is not a valid conversion.
    const void* (*get)(const AppTables&);
    // Hands the member the closure that will fill it, to be run now or kept.
    void (*readWith)(AppTables&, std::function<void()>);
    // Asks about the state without calling get, so the question itself does not set off a read.
    bool (*isRead)(const AppTables&);
    // Move-assigns the member, replacing whatever the target held, along with a closure that has
    // not run yet.
    void (*move)(AppTables& to, AppTables& from);
};

// A member held as a plain pointer is read at once.
template <class Reader>
void readWith(Reader& reader, std::function<void()> read) {
    // The choice is made at compile time from the member's type: a type with a readWith method
    // receives the closure, and anything else has it run here. Changing a member in the header
    // from one kind to the other therefore needs no change in REGISTRY, but it does change when
    // the table is parsed and where a parse error surfaces.
    if constexpr (requires { reader.readWith(read); })
        reader.readWith(std::move(read));
    else
        read();
}

template <class Reader>
bool isRead(const Reader& reader) {
    // A plain pointer has no state of its own to ask, so being non-null counts as read.
    if constexpr (requires { reader.isRead(); })
        return reader.isRead();
    else
        return reader != nullptr;
}

// One Access per member pointer, made of four lambdas without captures, which is what lets them
// convert to plain function pointers. For example, get<&AppTables::gift> reaches t.gift in each of
// the four, so an entry names its member once for all these operations.
template <auto Member>
constexpr Access get{[](const AppTables& t) -> const void* { return (t.*Member).get(); },
                     [](AppTables& t, std::function<void()> read) { readWith(t.*Member, std::move(read)); },
                     [](const AppTables& t) { return isRead(t.*Member); },
                     [](AppTables& to, AppTables& from) { to.*Member = std::move(from.*Member); }};

// One line of the registry. The member that build assigns and the one given to get<> must be the
// same, otherwise the closure is installed on one member and fills another. Position matters as
// well: a build function that dereferences another table has to come after that table's entry,
// since a plain pointer is filled on the spot. That is why translation stands first and misc
// stands before mail, which uses both.
struct Entry {
    // The key for has and find. It need not equal the member's name: activityConsume is registered
    // as "ActivityConsumeTable", while activityFund is registered as "activityFund".
    std::string_view name;
    // Stores the new reader in the registry it is given instead of returning it, so the closure
    // has no result to pass on.
    void (*build)(AppTables&, const Inputs&);
    Access member;
};

// The registry in its order of construction; the new guide follows, built from the table of the
// guide version in force.
const Entry REGISTRY[] = {
    {"translation", [](AppTables& t, const Inputs& in) { t.translation = std::make_unique<TranslationTable>(in.parser); }, get<&AppTables::translation>},
    {"atlas", [](AppTables& t, const Inputs& in) { t.atlas = std::make_unique<AtlasTable>(in.parser); }, get<&AppTables::atlas>},
    {"bmfont", [](AppTables& t, const Inputs& in) { t.bmfont = std::make_unique<BMFontTable>(in.parser); }, get<&AppTables::bmfont>},
    {"misc", [](AppTables& t, const Inputs& in) { t.misc = std::make_unique<MiscTable>(in.parser); }, get<&AppTables::misc>},
    {"windows", [](AppTables& t, const Inputs& in) { t.windows = std::make_unique<WindowTable>(in.parser); }, get<&AppTables::windows>},
    {"skill", [](AppTables& t, const Inputs& in) { t.skill = std::make_unique<SkillTable>(in.battle); }, get<&AppTables::skill>},
    {"hero", [](AppTables& t, const Inputs& in) { t.hero = readHero(in, *t.translation); }, get<&AppTables::hero>},
    {"model", [](AppTables& t, const Inputs& in) { t.model = std::make_unique<ModelTable>(in.battle); }, get<&AppTables::model>},
    {"avatar", [](AppTables& t, const Inputs& in) { t.avatar = std::make_unique<AvatarTable>(in.parser, *t.translation); }, get<&AppTables::avatar>},
    {"avatarFrame", [](AppTables& t, const Inputs& in) { t.avatarFrame = std::make_unique<AvatarFrameTable>(in.parser, *t.translation); }, get<&AppTables::avatarFrame>},
    {"player", [](AppTables& t, const Inputs& in) { t.player = std::make_unique<PlayerTable>(in.parser); }, get<&AppTables::player>},
    {"partnerExp", [](AppTables& t, const Inputs& in) { t.partnerExp = std::make_unique<PartnerExpTable>(in.parser); }, get<&AppTables::partnerExp>},
    {"heroExp", [](AppTables& t, const Inputs& in) { t.heroExp = std::make_unique<HeroExpTable>(in.parser); }, get<&AppTables::heroExp>},
    {"attr", [](AppTables& t, const Inputs& in) { t.attr = std::make_unique<AttrTable>(in.parser, *t.translation); }, get<&AppTables::attr>},
    {"item", [](AppTables& t, const Inputs& in) { t.item = std::make_unique<ItemTable>(in.parser, *t.translation); }, get<&AppTables::item>},
    {"sound", [](AppTables& t, const Inputs& in) { t.sound = std::make_unique<SoundTable>(in.parser); }, get<&AppTables::sound>},
    {"rank", [](AppTables& t, const Inputs& in) { t.rank = std::make_unique<RankTable>(in.parser, *t.translation); }, get<&AppTables::rank>},
    {"mission", [](AppTables& t, const Inputs& in) { t.mission = std::make_unique<MissionTable>(in.parser, *t.translation); }, get<&AppTables::mission>},
    {"skillPrice", [](AppTables& t, const Inputs& in) { t.skillPrice = std::make_unique<SkillPriceTable>(in.parser); }, get<&AppTables::skillPrice>},
    {"vip", [](AppTables& t, const Inputs& in) { t.vip = std::make_unique<VipTable>(in.parser, *t.translation); }, get<&AppTables::vip>},
    {"star", [](AppTables& t, const Inputs& in) { t.star = std::make_unique<StarTable>(in.parser); }, get<&AppTables::star>},
    {"personDisplayWords", [](AppTables& t, const Inputs& in) { t.personDisplayWords = std::make_unique<PersonDisplayWordsTable>(in.parser, *t.translation); }, get<&AppTables::personDisplayWords>},
    {"message", [](AppTables& t, const Inputs& in) { t.message = std::make_unique<MessageTable>(in.parser, *t.translation); }, get<&AppTables::message>},
    {"refreshCost", [](AppTables& t, const Inputs& in) { t.refreshCost = std::make_unique<RefreshCostTable>(in.parser); }, get<&AppTables::refreshCost>},
    {"arenaReward", [](AppTables& t, const Inputs& in) { t.arenaReward = std::make_unique<ArenaRewardTable>(ArenaRewardTable::arena(in.parser)); }, get<&AppTables::arenaReward>},
    {"peakPoint", [](AppTables& t, const Inputs& in) { t.peakPoint = std::make_unique<PeakPointTable>(in.parser); }, get<&AppTables::peakPoint>},
    {"peakPoints", [](AppTables& t, const Inputs& in) { t.peakPoints = std::make_unique<PeakPointsTable>(in.parser); }, get<&AppTables::peakPoints>},
    {"mail", [](AppTables& t, const Inputs& in) { t.mail = std::make_unique<MailTable>(in.parser, *t.translation, *t.misc); }, get<&AppTables::mail>},
    {"buildFunc", [](AppTables& t, const Inputs& in) { t.buildFunc = std::make_unique<BuildFuncTable>(in.parser, *t.translation); }, get<&AppTables::buildFunc>},
    {"summon", [](AppTables& t, const Inputs& in) { t.summon = std::make_unique<SummonTable>(in.parser, *t.translation); }, get<&AppTables::summon>},
    {"battle", [](AppTables& t, const Inputs& in) { t.battle = std::make_unique<BattleTable>(in.parser); }, get<&AppTables::battle>},
    {"buildingFarm", [](AppTables& t, const Inputs& in) { t.buildingFarm = std::make_unique<BuildingFarmTable>(in.parser); }, get<&AppTables::buildingFarm>},
    {"buildingCityhall", [](AppTables& t, const Inputs& in) { t.buildingCityhall = std::make_unique<BuildingCityhallTable>(in.parser, *t.translation); }, get<&AppTables::buildingCityhall>},
    {"dailyConsume", [](AppTables& t, const Inputs& in) { t.dailyConsume = std::make_unique<DailyConsumeTable>(in.parser); }, get<&AppTables::dailyConsume>},
    {"treasureLocation", [](AppTables& t, const Inputs& in) { t.treasureLocation = std::make_unique<TreasureLocationTable>(in.parser, *t.translation); }, get<&AppTables::treasureLocation>},
    {"treasureSkill", [](AppTables& t, const Inputs& in) { t.treasureSkill = std::make_unique<TreasureSkillTable>(in.parser, *t.translation); }, get<&AppTables::treasureSkill>},
    {"treasureType", [](AppTables& t, const Inputs& in) { t.treasureType = std::make_unique<TreasureTypeTable>(in.parser, *t.translation); }, get<&AppTables::treasureType>},
    {"gift", [](AppTables& t, const Inputs& in) { t.gift = std::make_unique<GiftTable>(in.parser); }, get<&AppTables::gift>},
    {"charge", [](AppTables& t, const Inputs& in) { t.charge = std::make_unique<ChargeTable>(in.parser); }, get<&AppTables::charge>},
    {"campaign", [](AppTables& t, const Inputs& in) { t.campaign = std::make_unique<CampaignTable>(in.parser, *t.translation); }, get<&AppTables::campaign>},
    {"chapter", [](AppTables& t, const Inputs& in) { t.chapter = std::make_unique<ChapterTable>(in.parser, *t.translation); }, get<&AppTables::chapter>},
    {"giftbag", [](AppTables& t, const Inputs& in) { t.giftbag = std::make_unique<GiftbagTable>(in.parser); }, get<&AppTables::giftbag>},
    {"activities", [](AppTables& t, const Inputs& in) { t.activities = std::make_unique<ActivitiesTable>(in.parser, *t.translation); }, get<&AppTables::activities>},
    {"marchAdvanced", [](AppTables& t, const Inputs& in) { t.marchAdvanced = std::make_unique<MarchAdvancedTable>(in.parser); }, get<&AppTables::marchAdvanced>},
    {"marchStage", [](AppTables& t, const Inputs& in) { t.marchStage = std::make_unique<MarchStageTable>(in.parser); }, get<&AppTables::marchStage>},
    {"messagePush", [](AppTables& t, const Inputs& in) { t.messagePush = std::make_unique<MessagePushTable>(in.parser, *t.translation); }, get<&AppTables::messagePush>},
    {"chatConfig", [](AppTables& t, const Inputs& in) { t.chatConfig = std::make_unique<ChatConfigTable>(in.parser); }, get<&AppTables::chatConfig>},
    {"shop", [](AppTables& t, const Inputs& in) { t.shop = std::make_unique<ShopTable>(in.parser, *t.translation); }, get<&AppTables::shop>},
    {"buildingNamePos", [](AppTables& t, const Inputs& in) { t.buildingNamePos = std::make_unique<BuildingNamePosTable>(in.parser); }, get<&AppTables::buildingNamePos>},
    {"buildingNpc", [](AppTables& t, const Inputs& in) { t.buildingNpc = std::make_unique<BuildingNpcTable>(in.parser); }, get<&AppTables::buildingNpc>},
    {"dropbox", [](AppTables& t, const Inputs& in) { t.dropbox = std::make_unique<DropboxTable>(in.parser); }, get<&AppTables::dropbox>},
    {"guide", [](AppTables& t, const Inputs& in) { t.guide = std::make_unique<GuideTable>(in.parser); }, get<&AppTables::guide>},
    {"guideAssist", [](AppTables& t, const Inputs& in) { t.guideAssist = std::make_unique<GuideAssist>(in.parser); }, get<&AppTables::guideAssist>},
    {"missionReward", [](AppTables& t, const Inputs& in) { t.missionReward = std::make_unique<MissionRewardTable>(in.parser); }, get<&AppTables::missionReward>},
    {"achievementLevel", [](AppTables& t, const Inputs& in) { t.achievementLevel = std::make_unique<AchievementLevelTable>(in.parser); }, get<&AppTables::achievementLevel>},
    {"achievement", [](AppTables& t, const Inputs& in) { t.achievement = std::make_unique<AchievementTable>(in.parser); }, get<&AppTables::achievement>},
    {"trialConfig", [](AppTables& t, const Inputs& in) { t.trialConfig = std::make_unique<TrialConfigTable>(in.parser, *t.translation); }, get<&AppTables::trialConfig>},
    {"functionOpen", [](AppTables& t, const Inputs& in) { t.functionOpen = std::make_unique<FunctionOpenTable>(in.parser, *t.translation); }, get<&AppTables::functionOpen>},
    {"peakArenaReward", [](AppTables& t, const Inputs& in) { t.peakArenaReward = std::make_unique<PeakArenaRewardTable>(PeakArenaRewardTable::peak(in.parser)); }, get<&AppTables::peakArenaReward>},
    {"activityNewLevUp", [](AppTables& t, const Inputs& in) { t.activityNewLevUp = std::make_unique<ActivityNewLevUpTable>(in.parser); }, get<&AppTables::activityNewLevUp>},
    {"ActivityLevelUpTable", [](AppTables& t, const Inputs& in) { t.activityLevelUp = std::make_unique<ActivityLevelUpTable>(in.parser); }, get<&AppTables::activityLevelUp>},
    {"activitySevenLogin", [](AppTables& t, const Inputs& in) { t.activitySevenLogin = std::make_unique<ActivitySevenLoginTable>(in.parser); }, get<&AppTables::activitySevenLogin>},
    {"activityFB", [](AppTables& t, const Inputs& in) { t.activityFB = std::make_unique<ActivityFBTable>(in.parser, *t.translation); }, get<&AppTables::activityFB>},
    {"guideNotForceTable", [](AppTables& t, const Inputs& in) { t.guideNotForceTable = std::make_unique<GuideNotForceTable>(in.parser); }, get<&AppTables::guideNotForceTable>},
    {"activityFund", [](AppTables& t, const Inputs& in) { t.activityFund = std::make_unique<ActivityFundTable>(in.parser); }, get<&AppTables::activityFund>},
    {"dailyRoll", [](AppTables& t, const Inputs& in) { t.dailyRoll = std::make_unique<ActivityDailyRollTable>(in.parser); }, get<&AppTables::dailyRoll>},
    {"activityCharge", [](AppTables& t, const Inputs& in) { t.activityCharge = std::make_unique<ActivityChargeTable>(in.parser); }, get<&AppTables::activityCharge>},
    {"activityNewCharge", [](AppTables& t, const Inputs& in) { t.activityNewCharge = std::make_unique<ActivityChargeNewTable>(in.parser); }, get<&AppTables::activityNewCharge>},
    {"mapEffectSound", [](AppTables& t, const Inputs& in) { t.mapEffectSound = std::make_unique<MapEffectSoundTable>(in.parser); }, get<&AppTables::mapEffectSound>},
    {"inviteMission", [](AppTables& t, const Inputs& in) { t.inviteMission = std::make_unique<InviteMissionTable>(in.parser); }, get<&AppTables::inviteMission>},
    {"topHourReward", [](AppTables& t, const Inputs& in) { t.topHourReward = std::make_unique<TopHourRewardTable>(in.parser); }, get<&AppTables::topHourReward>},
    {"ActivityConsumeTable", [](AppTables& t, const Inputs& in) { t.activityConsume = std::make_unique<ActivityConsumeTable>(in.parser); }, get<&AppTables::activityConsume>},
    {"WorldBossTable", [](AppTables& t, const Inputs& in) { t.worldBoss = std::make_unique<WorldBossTable>(in.parser); }, get<&AppTables::worldBoss>},
    {"WorldBossAwardTable", [](AppTables& t, const Inputs& in) { t.worldBossAward = std::make_unique<WorldBossAwardTable>(in.parser); }, get<&AppTables::worldBossAward>},
    {"heroGetWay", [](AppTables& t, const Inputs& in) { t.heroGetWay = std::make_unique<HeroGetWayTable>(in.parser, *t.translation); }, get<&AppTables::heroGetWay>},
    {"teamDungeonSelect", [](AppTables& t, const Inputs& in) { t.teamDungeonSelect = std::make_unique<TeamDungeonSelectTable>(in.parser, *t.translation); }, get<&AppTables::teamDungeonSelect>},
    {"teamCampaign", [](AppTables& t, const Inputs& in) { t.teamCampaign = std::make_unique<TeamCampaignTable>(in.parser, *t.translation); }, get<&AppTables::teamCampaign>},
    {"ActivityDailyChargeTable", [](AppTables& t, const Inputs& in) { t.activityDailyCharge = std::make_unique<ActivityDailyChargeTable>(in.parser); }, get<&AppTables::activityDailyCharge>},
    {"TimeLimitTable", [](AppTables& t, const Inputs& in) { t.timeLimit = std::make_unique<TimeLimitTable>(in.parser); }, get<&AppTables::timeLimit>},
    {"MonsterBossTable", [](AppTables& t, const Inputs& in) { t.monsterBoss = std::make_unique<MonsterBossTable>(in.parser); }, get<&AppTables::monsterBoss>},
    {"ChallengeConfigTable", [](AppTables& t, const Inputs& in) { t.challengeConfig = std::make_unique<ChallengeConfigTable>(in.parser, *t.translation); }, get<&AppTables::challengeConfig>},
    {"ActivityGoldIndianaTable", [](AppTables& t, const Inputs& in) { t.goldIndiana = std::make_unique<ActivityGoldIndianaTable>(in.parser, *t.translation); }, get<&AppTables::goldIndiana>},
    {"ActivityGoldIndianaTwoTable", [](AppTables& t, const Inputs& in) { t.goldIndianaTwo = std::make_unique<ActivityGoldIndianaTable>(in.parser, *t.translation, ActivityGoldIndianaTable::SECOND_BOARD); }, get<&AppTables::goldIndianaTwo>},
    {"ActivityGoldIndianaGiftTable", [](AppTables& t, const Inputs& in) { t.goldIndianaGift = std::make_unique<ActivityGoldIndianaGiftTable>(in.parser); }, get<&AppTables::goldIndianaGift>},
    {"redEnvelope", [](AppTables& t, const Inputs& in) { t.redEnvelope = std::make_unique<ActivityRedPacketTable>(in.parser); }, get<&AppTables::redEnvelope>},
    {"ActivityDailyChargeNewTable", [](AppTables& t, const Inputs& in) { t.activityDailyChargeNew = std::make_unique<ActivityDailyChargeNewTable>(in.parser); }, get<&AppTables::activityDailyChargeNew>},
    {"ActivitySignInTable", [](AppTables& t, const Inputs& in) { t.activitySignIn = std::make_unique<ActivitySignInTable>(in.parser); }, get<&AppTables::activitySignIn>},
    {"NewYearMonsterTable", [](AppTables& t, const Inputs& in) { t.newYearMonster = std::make_unique<NewYearMonsterTable>(in.parser); }, get<&AppTables::newYearMonster>},
    {"NewYearMonsterAwardTable", [](AppTables& t, const Inputs& in) { t.newYearMonsterAward = std::make_unique<NewYearMonsterAwardTable>(in.parser); }, get<&AppTables::newYearMonsterAward>},
    {"NewYearMonsterBuffTable", [](AppTables& t, const Inputs& in) { t.newYearMonsterBuff = std::make_unique<NewYearMonsterBuffTable>(in.parser); }, get<&AppTables::newYearMonsterBuff>},
    {"NewYearMonsterExchangeTable", [](AppTables& t, const Inputs& in) { t.newYearMonsterExchange = std::make_unique<NewYearMonsterExchangeTable>(in.parser); }, get<&AppTables::newYearMonsterExchange>},
    {"FunctionGuide", [](AppTables& t, const Inputs& in) { t.functionGuide = std::make_unique<FunctionGuideTable>(in.parser); }, get<&AppTables::functionGuide>},
    {"petCampaign", [](AppTables& t, const Inputs& in) { t.petCampaign = std::make_unique<PetCampaignTable>(in.parser); }, get<&AppTables::petCampaign>},
    {"conquerSchoolCampaign", [](AppTables& t, const Inputs& in) { t.conquerSchoolCampaign = std::make_unique<ConquestStageTable>(in.parser); }, get<&AppTables::conquerSchoolCampaign>},
    {"stage", [](AppTables& t, const Inputs& in) { t.stage = std::make_unique<StageTable>(in.parser); }, get<&AppTables::stage>},
    {"map", [](AppTables& t, const Inputs& in) { t.map = std::make_unique<DungeonMapTable>(in.parser); }, get<&AppTables::map>},
    {"illusionCampaign", [](AppTables& t, const Inputs& in) { t.illusionCampaign = std::make_unique<IllusionCampaignTable>(in.parser); }, get<&AppTables::illusionCampaign>},
    {"eventCentreRecycleTable", [](AppTables& t, const Inputs& in) { t.eventCentreRecycleTable = std::make_unique<RecycleTable>(in.parser); }, get<&AppTables::eventCentreRecycleTable>},
    {"teacherMission", [](AppTables& t, const Inputs& in) { t.teacherMission = std::make_unique<TeacherMissionTable>(in.parser); }, get<&AppTables::teacherMission>},
    {"teacherExp", [](AppTables& t, const Inputs& in) { t.teacherExp = std::make_unique<TeacherExpTable>(in.parser); }, get<&AppTables::teacherExp>},
    {"friendRecall", [](AppTables& t, const Inputs& in) { t.friendRecall = std::make_unique<FriendRecallTable>(in.parser); }, get<&AppTables::friendRecall>},
    {"beachBoss", [](AppTables& t, const Inputs& in) { t.beachBoss = std::make_unique<BeachBossTable>(in.parser); }, get<&AppTables::beachBoss>},
    {"starTreasureExplore", [](AppTables& t, const Inputs& in) { t.starTreasureExplore = std::make_unique<StarTreasureExploreTable>(in.parser); }, get<&AppTables::starTreasureExplore>},
    {"kite", [](AppTables& t, const Inputs& in) { t.kite = std::make_unique<KiteTable>(in.parser); }, get<&AppTables::kite>},
    {"activitySakura2Cook", [](AppTables& t, const Inputs& in) { t.activitySakura2Cook = std::make_unique<ActivitySakura2CookTable>(in.parser); }, get<&AppTables::activitySakura2Cook>},
    {"activitySakura2Monster", [](AppTables& t, const Inputs& in) { t.activitySakura2Monster = std::make_unique<ActivitySakura2MonsterTable>(in.parser); }, get<&AppTables::activitySakura2Monster>},
    {"nianBoss", [](AppTables& t, const Inputs& in) { t.nianBoss = std::make_unique<NianBossTable>(in.parser); }, get<&AppTables::nianBoss>},
    {"ActivityJigsaw", [](AppTables& t, const Inputs& in) { t.activityJigsaw = std::make_unique<ActivityJigsawTable>(in.parser); }, get<&AppTables::activityJigsaw>},
};

// The registry instance of each reward reader an activity row can name.
const ActivityTable* registered(const AppTables& t, std::string_view className) {
    // The keys are reader class names, not registry names: "ActivityChargeNewTable" leads to the
    // member registered as "activityNewCharge". The array is filled before the first comparison,
    // so a lookup calls get() on each of these members whatever name was asked for. A class listed
    // here is shared with the registry; one that is missing falls through to activityTable's own
    // map.
    const std::pair<std::string_view, const ActivityTable*> held[] = {
        {"ActivitySevenLoginTable", t.activitySevenLogin.get()},
        {"ActivitySignInTable", t.activitySignIn.get()},
        {"ActivityLevelUpTable", t.activityLevelUp.get()},
        {"ActivityNewLevUpTable", t.activityNewLevUp.get()},
        {"ActivityFundTable", t.activityFund.get()},
        {"ActivityChargeTable", t.activityCharge.get()},
        {"ActivityChargeNewTable", t.activityNewCharge.get()},
        {"ActivityConsumeTable", t.activityConsume.get()},
        {"ActivityDailyChargeTable", t.activityDailyCharge.get()},
        {"ActivityDailyChargeNewTable", t.activityDailyChargeNew.get()},
        {"ActivityFBTable", t.activityFB.get()},
    };
    for (const auto& [name, reader] : held) {
        if (name == className) return reader;
    }
    return nullptr;
}

}  // namespace

// True for a name whose member has been set up, even if its table has not been read yet. A
// default-constructed registry has no names, so it answers false throughout.
bool AppTables::has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

const void* AppTables::find(std::string_view name) const {
    // Stops unlisted names before a member is touched. This also covers "newGuide" when the guide
    // version has no table.
    if (!has(name)) return nullptr;
    // The new guide has no REGISTRY entry because it depends on the guide version, so the loop
    // below would miss it.
    if (name == "newGuide") return newGuide.get();
    for (const Entry& e : REGISTRY) {
        if (e.name == name) return e.member.get(*this);
    }
    return nullptr;
}

// The readers still to be read reach the registry through their sources, which now point here.
void AppTables::moveFrom(AppTables& other) {
    // Covers the registry's own members. A reader keeps its heap address when its pointer moves,
    // and a closure that has not run travels along with its holder.
    for (const Entry& e : REGISTRY) e.member.move(*this, other);
    // The members without a REGISTRY entry have to be moved by hand from here on; one added to the
    // class and forgotten here would stay behind in other.
    newGuide = std::move(other.newGuide);
    pet = std::move(other.pet);
    names_ = std::move(other.names_);
    sources_ = std::move(other.sources_);
    builtByName_ = std::move(other.builtByName_);
    // The closures captured the address of Sources, which a move leaves unchanged, so correcting
    // owner redirects them all at once. Without this a later read would fill the registry that was
    // moved from. The pointer is null when the source was never built, as with the temporary that
    // buildAppTables assigns.
    if (sources_) sources_->owner = this;
}

// Touches each member for the effect of get() and drops the pointer, so that tables still waiting
// are read now instead of at first use. An error in one of them leaves the loop and the later ones
// untouched. Readers known only to builtByName_ are not included.
void AppTables::readAll() const {
    for (const Entry& e : REGISTRY) e.member.get(*this);
    newGuide.get();
}

// Lists what has been read so far, in registry order with the new guide last, and causes no reads
// itself. The views refer to string literals in REGISTRY, so they remain valid after the registry
// is gone. Readers in builtByName_ are left out.
std::vector<std::string_view> AppTables::readNames() const {
    std::vector<std::string_view> read;
    for (const Entry& e : REGISTRY)
        if (e.member.isRead(*this)) read.push_back(e.name);
    if (newGuide.isRead()) read.push_back("newGuide");
    return read;
}

const ActivityTable* AppTables::activityTable(std::string_view className) const {
    // The registry's instance wins, so a class that has one is not parsed a second time. This step
    // goes on to sources_ when it finds nothing, so the registry must have been filled by
    // buildAppTables.
    if (const ActivityTable* reader = registered(*this, className)) return reader;
    auto it = builtByName_.find(className);
    if (it == builtByName_.end()) {
        // Built once, by name only (the festival login days); an unknown name is kept as nothing.
        it =
            builtByName_
                .emplace(std::string(className), makeActivityTable(className, sources_->parser, *translation))
                .first;
    }
    // The map keeps ownership, so the pointer holds until the registry is rebuilt or destroyed. It
    // is null for an unknown class name, and because that null is stored, the factory's log line
    // appears once per name and not on each lookup. If a constructor throws, nothing is stored and
    // the next call tries again.
    return it->second.get();
}

// This class has no registry member, so the first call parses the table through activityTable and
// later calls return the same instance. The cast recovers the concrete type from the shared base,
// and a null result passes through it as null. The next two methods work the same way.
const ActivityServerChargeTable* AppTables::activityServerCharge() const {
    return dynamic_cast<const ActivityServerChargeTable*>(activityTable("ActivityServerChargeTable"));
}

const ActivityStoneTable* AppTables::activityStone() const {
    return dynamic_cast<const ActivityStoneTable*>(activityTable("ActivityStoneTable"));
}

const ActivitySakuraChargeTable* AppTables::activitySakuraCharge() const {
    return dynamic_cast<const ActivitySakuraChargeTable*>(activityTable("ActivitySakuraChargeTable"));
}

// Wraps the path in a battle source and leaves heroRows at its default. The temporary may end with
// this call because the other overload copies it into Sources.
void buildAppTables(AppTables& t, const TableParser& parser, const std::filesystem::path& battleTables) {
    buildAppTables(t, parser, battle::table_source(battleTables));
}

// Discards whatever t held and sets it up again. The order is fixed: empty registry, then Sources,
// then one closure per entry, then the new guide. An error from a table read on the spot leaves
// here with t only partly set up, while an error from a deferred table reaches whoever first asks
// for it.
void buildAppTables(AppTables& t, const TableParser& parser, const battle::table_source& battle,
                    std::function<std::optional<battle::table_hero>()> heroRows) {
    // Clears the names and the readers built by name as well as the members. Otherwise a second
    // build would list each name twice and keep serving activity readers parsed from the earlier
    // data. Pointers handed out before this line are no longer valid.
    t = AppTables();
    t.sources_ =
        std::make_shared<AppTables::Sources>(AppTables::Sources{parser, battle, std::move(heroRows), &t});
    // The closures hold this address and not that of t, since t may be moved before they run. The
    // pointer does not keep Sources alive; sources_ does, so a closure must not outlast the
    // registry that carries it.
    AppTables::Sources* sources = t.sources_.get();
    for (const Entry& e : REGISTRY) {
        // Capturing e by reference is sound because REGISTRY has static storage and outlives each
        // closure.
        e.member.readWith(t, [sources, &e] {
            try {
                // The owner is looked up when the closure runs, so the reader lands in the
                // registry's present location.
                e.build(*sources->owner, Inputs{sources->parser, sources->battle, sources->heroRows});
            } catch (const battle::battle_error& error) {
                // Gives battle library errors the application's own error type, so that "bad row"
                // becomes "data tables: bad row". Other exceptions pass through unchanged.
                throw ScriptError(std::string("data tables: ") + error.what());
            }
        });
        // Reached after the member has taken its closure or finished an immediate read, so a table
        // that failed on the spot is not listed.
        t.names_.push_back(e.name);
    }
    // The guide version in force when the registry is made picks the table.
    const newGuideVersion version = getNewGuideVersion();
    // For other versions the member gets no closure and the name is not listed, so has("newGuide")
    // is false and find gives null.
    if (version == newGuideVersion::A || version == newGuideVersion::B) {
        // The version is captured by value, so a deferred read uses the one in force now even if
        // the setting changes in between. This calls the member's own readWith directly, so
        // newGuide has to be a holder that offers it and cannot become a plain pointer as the
        // registry members can.
        t.newGuide.readWith([sources, version] {
            sources->owner->newGuide = std::make_unique<NewGuideTable>(sources->parser, wire(version));
        });
        t.names_.push_back("newGuide");
    }
}

}  // namespace ozu
