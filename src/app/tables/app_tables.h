#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/lazy_reader.h"
#include "lib/battle/tables/table_partner.h"

namespace battle {
class table_source;
}

namespace ozu {

// Each reader is declared here only; a file includes the headers of the readers it uses.
class AchievementLevelTable;
class AchievementTable;
class ActivitiesTable;
class ActivityChargeNewTable;
class ActivityChargeTable;
class ActivityServerChargeTable;
class ActivityStoneTable;
class ActivitySakuraChargeTable;
class ActivityConsumeTable;
class ActivityDailyChargeNewTable;
class ActivityDailyChargeTable;
class ActivityDailyRollTable;
class ActivityFBTable;
class ActivityFundTable;
class ActivityGoldIndianaGiftTable;
class ActivityGoldIndianaTable;
class ActivityLevelUpTable;
class ActivityNewLevUpTable;
class ActivityRedPacketTable;
class ActivitySevenLoginTable;
class ActivitySignInTable;
class ActivityTable;
class ArenaRewardTable;
class AtlasTable;
class AttrTable;
class AvatarFrameTable;
class AvatarTable;
class BMFontTable;
class BattleTable;
class BuildFuncTable;
class BuildingCityhallTable;
class BuildingFarmTable;
class BuildingNamePosTable;
class BuildingNpcTable;
class CampaignTable;
class ChallengeConfigTable;
class ChapterTable;
class ChargeTable;
class ChatConfigTable;
class ConquestStageTable;
class DailyConsumeTable;
class DropboxTable;
class DungeonMapTable;
class FunctionGuideTable;
class FunctionOpenTable;
class GiftTable;
class GiftbagTable;
class GuideAssist;
class GuideNotForceTable;
class GuideTable;
class HeroExpTable;
class HeroGetWayTable;
class HeroTable;
class IllusionCampaignTable;
class InviteMissionTable;
class TeacherExpTable;
class TeacherMissionTable;
class FriendRecallTable;
class ItemTable;
class MailTable;
class MapEffectSoundTable;
class MarchAdvancedTable;
class MarchStageTable;
class MessagePushTable;
class MessageTable;
class MiscTable;
class MissionRewardTable;
class MissionTable;
class ModelTable;
class MonsterBossTable;
class NewGuideTable;
class NewYearMonsterAwardTable;
class NewYearMonsterBuffTable;
class NewYearMonsterExchangeTable;
class NewYearMonsterTable;
class PartnerExpTable;
class PeakPointTable;
class PeakPointsTable;
class PersonDisplayWordsTable;
class PetCampaignTable;
class PetTable;
class PlayerTable;
class RankTable;
class RecycleTable;
class BeachBossTable;
class StarTreasureExploreTable;
class KiteTable;
class ActivitySakura2CookTable;
class ActivitySakura2MonsterTable;
class NianBossTable;
class ActivityJigsawTable;
class RefreshCostTable;
class ShopTable;
class SkillPriceTable;
class SkillTable;
class SoundTable;
class StageTable;
class StarTable;
class SummonTable;
class TableParser;
class TeamCampaignTable;
class TeamDungeonSelectTable;
class TimeLimitTable;
class TopHourRewardTable;
class TranslationTable;
class TreasureLocationTable;
class TreasureSkillTable;
class TreasureTypeTable;
class TrialConfigTable;
class VipTable;
class WindowTable;
class WorldBossAwardTable;
class WorldBossTable;
using PeakArenaRewardTable = ArenaRewardTable;

// The reader registry: one instance of every data table reader, read from its table the first time
// anything asks for it (translation, which the others translate their cells with, then as each is
// needed), and read by every feature. Members are in the registry's order; `names` gives the
// registry name of each.
struct AppTables {
    AppTables();
    ~AppTables();
    AppTables(AppTables&&) noexcept;
    AppTables& operator=(AppTables&&) noexcept;

    LazyReader<TranslationTable> translation;
    LazyReader<AtlasTable> atlas;
    LazyReader<BMFontTable> bmfont;
    LazyReader<MiscTable> misc;
    LazyReader<WindowTable> windows;
    LazyReader<SkillTable> skill;
    LazyReader<HeroTable> hero;
    LazyReader<ModelTable> model;
    LazyReader<AvatarTable> avatar;
    LazyReader<AvatarFrameTable> avatarFrame;
    LazyReader<PlayerTable> player;
    LazyReader<PartnerExpTable> partnerExp;
    LazyReader<HeroExpTable> heroExp;
    LazyReader<AttrTable> attr;
    LazyReader<ItemTable> item;
    LazyReader<SoundTable> sound;
    LazyReader<RankTable> rank;
    LazyReader<MissionTable> mission;
    LazyReader<SkillPriceTable> skillPrice;
    LazyReader<VipTable> vip;
    LazyReader<StarTable> star;
    LazyReader<PersonDisplayWordsTable> personDisplayWords;
    LazyReader<MessageTable> message;
    LazyReader<RefreshCostTable> refreshCost;
    LazyReader<ArenaRewardTable> arenaReward;
    LazyReader<PeakPointTable> peakPoint;
    LazyReader<PeakPointsTable> peakPoints;
    LazyReader<MailTable> mail;
    LazyReader<BuildFuncTable> buildFunc;
    LazyReader<SummonTable> summon;
    LazyReader<BattleTable> battle;
    LazyReader<BuildingFarmTable> buildingFarm;
    LazyReader<BuildingCityhallTable> buildingCityhall;
    LazyReader<DailyConsumeTable> dailyConsume;
    LazyReader<TreasureLocationTable> treasureLocation;
    LazyReader<TreasureSkillTable> treasureSkill;
    LazyReader<TreasureTypeTable> treasureType;
    LazyReader<GiftTable> gift;
    LazyReader<ChargeTable> charge;
    LazyReader<CampaignTable> campaign;
    LazyReader<ChapterTable> chapter;
    LazyReader<GiftbagTable> giftbag;
    LazyReader<ActivitiesTable> activities;
    LazyReader<MarchAdvancedTable> marchAdvanced;
    LazyReader<MarchStageTable> marchStage;
    LazyReader<MessagePushTable> messagePush;
    LazyReader<ChatConfigTable> chatConfig;
    LazyReader<ShopTable> shop;
    LazyReader<BuildingNamePosTable> buildingNamePos;
    LazyReader<BuildingNpcTable> buildingNpc;
    LazyReader<DropboxTable> dropbox;
    LazyReader<GuideTable> guide;
    LazyReader<GuideAssist> guideAssist;
    LazyReader<MissionRewardTable> missionReward;
    LazyReader<AchievementLevelTable> achievementLevel;
    LazyReader<AchievementTable> achievement;
    LazyReader<TrialConfigTable> trialConfig;
    LazyReader<FunctionOpenTable> functionOpen;
    LazyReader<PeakArenaRewardTable> peakArenaReward;
    LazyReader<ActivityNewLevUpTable> activityNewLevUp;
    LazyReader<ActivityLevelUpTable> activityLevelUp;
    LazyReader<ActivitySevenLoginTable> activitySevenLogin;
    LazyReader<ActivityFBTable> activityFB;
    LazyReader<GuideNotForceTable> guideNotForceTable;
    LazyReader<ActivityFundTable> activityFund;
    LazyReader<ActivityDailyRollTable> dailyRoll;
    LazyReader<ActivityChargeTable> activityCharge;
    LazyReader<ActivityChargeNewTable> activityNewCharge;
    LazyReader<MapEffectSoundTable> mapEffectSound;
    LazyReader<InviteMissionTable> inviteMission;
    LazyReader<TeacherMissionTable> teacherMission;
    LazyReader<TeacherExpTable> teacherExp;
    LazyReader<FriendRecallTable> friendRecall;
    LazyReader<TopHourRewardTable> topHourReward;
    LazyReader<ActivityConsumeTable> activityConsume;
    LazyReader<WorldBossTable> worldBoss;
    LazyReader<WorldBossAwardTable> worldBossAward;
    LazyReader<HeroGetWayTable> heroGetWay;
    LazyReader<TeamDungeonSelectTable> teamDungeonSelect;
    LazyReader<TeamCampaignTable> teamCampaign;
    LazyReader<ActivityDailyChargeTable> activityDailyCharge;
    LazyReader<TimeLimitTable> timeLimit;
    LazyReader<MonsterBossTable> monsterBoss;
    LazyReader<ChallengeConfigTable> challengeConfig;
    LazyReader<ActivityGoldIndianaTable> goldIndiana;
    // The second lucky board: the same reader over its own table.
    LazyReader<ActivityGoldIndianaTable> goldIndianaTwo;
    LazyReader<ActivityGoldIndianaGiftTable> goldIndianaGift;
    LazyReader<ActivityRedPacketTable> redEnvelope;
    LazyReader<ActivityDailyChargeNewTable> activityDailyChargeNew;
    LazyReader<ActivitySignInTable> activitySignIn;
    LazyReader<NewYearMonsterTable> newYearMonster;
    LazyReader<NewYearMonsterAwardTable> newYearMonsterAward;
    LazyReader<NewYearMonsterBuffTable> newYearMonsterBuff;
    LazyReader<NewYearMonsterExchangeTable> newYearMonsterExchange;
    LazyReader<FunctionGuideTable> functionGuide;
    LazyReader<PetCampaignTable> petCampaign;
    LazyReader<ConquestStageTable> conquerSchoolCampaign;
    LazyReader<StageTable> stage;
    LazyReader<DungeonMapTable> map;
    LazyReader<IllusionCampaignTable> illusionCampaign;
    LazyReader<RecycleTable> eventCentreRecycleTable;
    LazyReader<BeachBossTable> beachBoss;
    LazyReader<StarTreasureExploreTable> starTreasureExplore;
    LazyReader<KiteTable> kite;
    LazyReader<ActivitySakura2CookTable> activitySakura2Cook;
    LazyReader<ActivitySakura2MonsterTable> activitySakura2Monster;
    LazyReader<NianBossTable> nianBoss;
    LazyReader<ActivityJigsawTable> activityJigsaw;
    // Read from the table of the guide version in force.
    LazyReader<NewGuideTable> newGuide;
    // No pet table ships: this stays empty unless a caller installs one (buildAppTables leaves it).
    LazyReader<PetTable> pet;

    // The registry names of the readers held, in the registry's order.
    const std::vector<std::string_view>& names() const { return names_; }
    bool has(std::string_view name) const;
    // The reader held under a registry name (read now if it was not yet); nothing for a name the
    // registry does not hold.
    const void* find(std::string_view name) const;
    // Reads every reader not read yet, in the registry's order; a reader that fails stops it with
    // its script error.
    void readAll() const;
    // The registry names of the readers read so far, in the registry's order.
    std::vector<std::string_view> readNames() const;
    // The reward reader an activity row names by class: the registry's own instance where it holds
    // one, otherwise one built by that name on first use and kept. Nothing (and a log line) for a
    // name no reader answers to.
    const ActivityTable* activityTable(std::string_view className) const;
    // The tiers the activities model marks by that no registry entry holds, built by name.
    const ActivityServerChargeTable* activityServerCharge() const;
    const ActivityStoneTable* activityStone() const;
    const ActivitySakuraChargeTable* activitySakuraCharge() const;

private:
    friend void buildAppTables(AppTables&, const TableParser&, const battle::table_source&,
                               std::function<std::optional<battle::table_hero>()>);
    // What the readers read from, and the registry they belong to (kept right when it moves: a
    // reader member moves with the registry through its entry there).
    struct Sources;
    void moveFrom(AppTables& other);
    std::vector<std::string_view> names_;
    std::shared_ptr<Sources> sources_;
    mutable std::map<std::string, std::unique_ptr<ActivityTable>, std::less<>> builtByName_;
};

// Makes the registry of every reader from the tables `parser` reads, each read when first asked
// for; the hero, model and skill readers extend the battle library's and read the battle tables'
// folder. A reader whose table fails to read gives its script error where it is asked for.
void buildAppTables(AppTables& tables, const TableParser& parser, const std::filesystem::path& battleTables);
// The same with the battle tables looked up file by file. `heroRows`, where given, hands over the
// battle rows of the hero reader already read from those tables (the fill's check reads them), or
// nothing, and the reader reads them itself.
void buildAppTables(AppTables& tables, const TableParser& parser, const battle::table_source& battleTables,
                    std::function<std::optional<battle::table_hero>()> heroRows = {});

}  // namespace ozu
