#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// The reader registry: one instance of every data table reader, built once by buildAppTables in
// a fixed order (translation first: the others translate their cells while they parse) and read
// by every feature. Members are in that order; `names` gives the registry name of each.
struct AppTables {
    AppTables();
    ~AppTables();
    AppTables(AppTables&&) noexcept;
    AppTables& operator=(AppTables&&) noexcept;

    std::unique_ptr<TranslationTable> translation;
    std::unique_ptr<AtlasTable> atlas;
    std::unique_ptr<BMFontTable> bmfont;
    std::unique_ptr<MiscTable> misc;
    std::unique_ptr<WindowTable> windows;
    std::unique_ptr<SkillTable> skill;
    std::unique_ptr<HeroTable> hero;
    std::unique_ptr<ModelTable> model;
    std::unique_ptr<AvatarTable> avatar;
    std::unique_ptr<AvatarFrameTable> avatarFrame;
    std::unique_ptr<PlayerTable> player;
    std::unique_ptr<PartnerExpTable> partnerExp;
    std::unique_ptr<HeroExpTable> heroExp;
    std::unique_ptr<AttrTable> attr;
    std::unique_ptr<ItemTable> item;
    std::unique_ptr<SoundTable> sound;
    std::unique_ptr<RankTable> rank;
    std::unique_ptr<MissionTable> mission;
    std::unique_ptr<SkillPriceTable> skillPrice;
    std::unique_ptr<VipTable> vip;
    std::unique_ptr<StarTable> star;
    std::unique_ptr<PersonDisplayWordsTable> personDisplayWords;
    std::unique_ptr<MessageTable> message;
    std::unique_ptr<RefreshCostTable> refreshCost;
    std::unique_ptr<ArenaRewardTable> arenaReward;
    std::unique_ptr<PeakPointTable> peakPoint;
    std::unique_ptr<PeakPointsTable> peakPoints;
    std::unique_ptr<MailTable> mail;
    std::unique_ptr<BuildFuncTable> buildFunc;
    std::unique_ptr<SummonTable> summon;
    std::unique_ptr<BattleTable> battle;
    std::unique_ptr<BuildingFarmTable> buildingFarm;
    std::unique_ptr<BuildingCityhallTable> buildingCityhall;
    std::unique_ptr<DailyConsumeTable> dailyConsume;
    std::unique_ptr<TreasureLocationTable> treasureLocation;
    std::unique_ptr<TreasureSkillTable> treasureSkill;
    std::unique_ptr<TreasureTypeTable> treasureType;
    std::unique_ptr<GiftTable> gift;
    std::unique_ptr<ChargeTable> charge;
    std::unique_ptr<CampaignTable> campaign;
    std::unique_ptr<ChapterTable> chapter;
    std::unique_ptr<GiftbagTable> giftbag;
    std::unique_ptr<ActivitiesTable> activities;
    std::unique_ptr<MarchAdvancedTable> marchAdvanced;
    std::unique_ptr<MarchStageTable> marchStage;
    std::unique_ptr<MessagePushTable> messagePush;
    std::unique_ptr<ChatConfigTable> chatConfig;
    std::unique_ptr<ShopTable> shop;
    std::unique_ptr<BuildingNamePosTable> buildingNamePos;
    std::unique_ptr<BuildingNpcTable> buildingNpc;
    std::unique_ptr<DropboxTable> dropbox;
    std::unique_ptr<GuideTable> guide;
    std::unique_ptr<GuideAssist> guideAssist;
    std::unique_ptr<MissionRewardTable> missionReward;
    std::unique_ptr<AchievementLevelTable> achievementLevel;
    std::unique_ptr<AchievementTable> achievement;
    std::unique_ptr<TrialConfigTable> trialConfig;
    std::unique_ptr<FunctionOpenTable> functionOpen;
    std::unique_ptr<PeakArenaRewardTable> peakArenaReward;
    std::unique_ptr<ActivityNewLevUpTable> activityNewLevUp;
    std::unique_ptr<ActivityLevelUpTable> activityLevelUp;
    std::unique_ptr<ActivitySevenLoginTable> activitySevenLogin;
    std::unique_ptr<ActivityFBTable> activityFB;
    std::unique_ptr<GuideNotForceTable> guideNotForceTable;
    std::unique_ptr<ActivityFundTable> activityFund;
    std::unique_ptr<ActivityDailyRollTable> dailyRoll;
    std::unique_ptr<ActivityChargeTable> activityCharge;
    std::unique_ptr<ActivityChargeNewTable> activityNewCharge;
    std::unique_ptr<MapEffectSoundTable> mapEffectSound;
    std::unique_ptr<InviteMissionTable> inviteMission;
    std::unique_ptr<TopHourRewardTable> topHourReward;
    std::unique_ptr<ActivityConsumeTable> activityConsume;
    std::unique_ptr<WorldBossTable> worldBoss;
    std::unique_ptr<WorldBossAwardTable> worldBossAward;
    std::unique_ptr<HeroGetWayTable> heroGetWay;
    std::unique_ptr<TeamDungeonSelectTable> teamDungeonSelect;
    std::unique_ptr<TeamCampaignTable> teamCampaign;
    std::unique_ptr<ActivityDailyChargeTable> activityDailyCharge;
    std::unique_ptr<TimeLimitTable> timeLimit;
    std::unique_ptr<MonsterBossTable> monsterBoss;
    std::unique_ptr<ChallengeConfigTable> challengeConfig;
    std::unique_ptr<ActivityGoldIndianaTable> goldIndiana;
    // The second lucky board: the same reader over its own table.
    std::unique_ptr<ActivityGoldIndianaTable> goldIndianaTwo;
    std::unique_ptr<ActivityGoldIndianaGiftTable> goldIndianaGift;
    std::unique_ptr<ActivityRedPacketTable> redEnvelope;
    std::unique_ptr<ActivityDailyChargeNewTable> activityDailyChargeNew;
    std::unique_ptr<ActivitySignInTable> activitySignIn;
    std::unique_ptr<NewYearMonsterTable> newYearMonster;
    std::unique_ptr<NewYearMonsterAwardTable> newYearMonsterAward;
    std::unique_ptr<NewYearMonsterBuffTable> newYearMonsterBuff;
    std::unique_ptr<NewYearMonsterExchangeTable> newYearMonsterExchange;
    std::unique_ptr<FunctionGuideTable> functionGuide;
    std::unique_ptr<PetCampaignTable> petCampaign;
    std::unique_ptr<ConquestStageTable> conquerSchoolCampaign;
    std::unique_ptr<StageTable> stage;
    std::unique_ptr<DungeonMapTable> map;
    std::unique_ptr<IllusionCampaignTable> illusionCampaign;
    std::unique_ptr<RecycleTable> eventCentreRecycleTable;
    // Read from the table of the guide version in force.
    std::unique_ptr<NewGuideTable> newGuide;
    // No pet table ships: this stays empty unless a caller installs one (buildAppTables leaves it).
    std::unique_ptr<PetTable> pet;

    // The registry names of the readers built, in the order built.
    const std::vector<std::string_view>& names() const { return names_; }
    bool has(std::string_view name) const;
    // The reader held under a registry name; nothing for a name the registry does not hold.
    const void* find(std::string_view name) const;
    // The reward reader an activity row names by class: the registry's own instance where it holds
    // one, otherwise one built by that name on first use and kept. Nothing (and a log line) for a
    // name no reader answers to.
    const ActivityTable* activityTable(std::string_view className) const;

private:
    friend void buildAppTables(AppTables&, const TableParser&, const battle::table_source&);
    std::vector<std::string_view> names_;
    std::unique_ptr<TableParser> parser_;
    mutable std::map<std::string, std::unique_ptr<ActivityTable>, std::less<>> builtByName_;
};

// Builds every reader of the registry from the tables `parser` reads; the hero, model and skill
// readers extend the battle library's and read the battle tables' folder. A reader that fails to
// build stops the whole build with its script error.
void buildAppTables(AppTables& tables, const TableParser& parser, const std::filesystem::path& battleTables);
// The same with the battle tables looked up file by file.
void buildAppTables(AppTables& tables, const TableParser& parser, const battle::table_source& battleTables);

}  // namespace ozu
