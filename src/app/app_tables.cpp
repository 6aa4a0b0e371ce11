/*
 * Builds the client's data tables in one pass, each read from the parser or, for skills, heroes
 * and models, from the battle table folder. Several readers take an already built table as well,
 * so the order of the statements matters. Failures come out as exceptions and stop the pass at
 * that point.
 */
#include "app/app_tables.h"

#include "app/common/enum_value.h"
#include "app/common/enums/new_guide_version.h"
#include "app/common/script_error.h"
#include "lib/battle/config/battle_error.h"

namespace ozu {

// Each table is stored in t as soon as it is made. If a reader throws, t keeps the tables made
// before it and lacks the later ones, so a caller that catches the error must not treat t as
// complete.
void buildAppTables(AppTables& t, const TableParser& parser, const std::filesystem::path& battleTables) {
    // This must stay first: the many readers below that take *t.translation dereference it at
    // once, and a null pointer there would be undefined behaviour.
    t.translation = std::make_unique<TranslationTable>(parser);
    // Misc has to come before mail, which reads from it. Other code looks up single settings here,
    // such as the arena's cooldown.
    t.misc = std::make_unique<MiscTable>(parser);
    t.message = std::make_unique<MessageTable>(parser, *t.translation);
    t.sound = std::make_unique<SoundTable>(parser);
    // This reader depends on two earlier tables, so it can move neither above translation nor
    // above misc.
    t.mail = std::make_unique<MailTable>(parser, *t.translation, *t.misc);
    t.messagePush = std::make_unique<MessagePushTable>(parser, *t.translation);
    t.mapEffectSound = std::make_unique<MapEffectSoundTable>(parser);
    t.bmfont = std::make_unique<BMFontTable>(parser);
    t.windows = std::make_unique<WindowTable>(parser);
    // The hero, model and skill readers extend the battle readers and read the same folder.
    const battle::table_source battleSource(battleTables);
    // Just the battle readers are wrapped, as they report trouble with the battle library's own
    // error type. An exception from the parser's readers leaves this function unchanged.
    try {
        t.skill = std::make_unique<SkillTable>(battleSource);
        // Unlike the skill and model readers, the hero reader also takes the translation table, so
        // it too must come after it.
        t.hero = std::make_unique<HeroTable>(battleSource, *t.translation);
        t.model = std::make_unique<ModelTable>(battleSource);
    } catch (const battle::battle_error& e) {
        // The error is turned into a ScriptError, the type the client's own code catches, and the
        // prefix tells where it came from. A battle_error with the text "bad row" arrives as "data
        // tables: bad row".
        throw ScriptError(std::string("data tables: ") + e.what());
    }
    // From here on the readers depend on nothing but the parser and, for some, the translation
    // table. They may be reordered among themselves, and a new one can go anywhere below its
    // inputs.
    t.avatar = std::make_unique<AvatarTable>(parser, *t.translation);
    t.avatarFrame = std::make_unique<AvatarFrameTable>(parser, *t.translation);
    t.player = std::make_unique<PlayerTable>(parser);
    t.partnerExp = std::make_unique<PartnerExpTable>(parser);
    t.heroExp = std::make_unique<HeroExpTable>(parser);
    t.attr = std::make_unique<AttrTable>(parser, *t.translation);
    t.item = std::make_unique<ItemTable>(parser, *t.translation);
    t.rank = std::make_unique<RankTable>(parser, *t.translation);
    t.skillPrice = std::make_unique<SkillPriceTable>(parser);
    t.vip = std::make_unique<VipTable>(parser, *t.translation);
    t.star = std::make_unique<StarTable>(parser);
    t.personDisplayWords = std::make_unique<PersonDisplayWordsTable>(parser, *t.translation);
    t.treasureLocation = std::make_unique<TreasureLocationTable>(parser, *t.translation);
    t.treasureSkill = std::make_unique<TreasureSkillTable>(parser, *t.translation);
    t.treasureType = std::make_unique<TreasureTypeTable>(parser, *t.translation);
    t.heroGetWay = std::make_unique<HeroGetWayTable>(parser, *t.translation);
    t.refreshCost = std::make_unique<RefreshCostTable>(parser);
    t.summon = std::make_unique<SummonTable>(parser, *t.translation);
    t.dailyConsume = std::make_unique<DailyConsumeTable>(parser);
    t.gift = std::make_unique<GiftTable>(parser);
    t.charge = std::make_unique<ChargeTable>(parser);
    t.giftbag = std::make_unique<GiftbagTable>(parser);
    t.shop = std::make_unique<ShopTable>(parser, *t.translation);
    t.dropbox = std::make_unique<DropboxTable>(parser);
    t.battle = std::make_unique<BattleTable>(parser);
    t.campaign = std::make_unique<CampaignTable>(parser, *t.translation);
    t.chapter = std::make_unique<ChapterTable>(parser, *t.translation);
    t.marchAdvanced = std::make_unique<MarchAdvancedTable>(parser);
    t.trialConfig = std::make_unique<TrialConfigTable>(parser, *t.translation);
    t.worldBoss = std::make_unique<WorldBossTable>(parser);
    t.worldBossAward = std::make_unique<WorldBossAwardTable>(parser);
    t.teamDungeonSelect = std::make_unique<TeamDungeonSelectTable>(parser, *t.translation);
    t.teamCampaign = std::make_unique<TeamCampaignTable>(parser, *t.translation);
    t.monsterBoss = std::make_unique<MonsterBossTable>(parser);
    t.challengeConfig = std::make_unique<ChallengeConfigTable>(parser, *t.translation);
    t.guide = std::make_unique<GuideTable>(parser);
    t.guideAssist = std::make_unique<GuideAssist>(parser);
    t.functionOpen = std::make_unique<FunctionOpenTable>(parser, *t.translation);
    t.guideNotForceTable = std::make_unique<GuideNotForceTable>(parser);
    t.functionGuide = std::make_unique<FunctionGuideTable>(parser);
    t.buildFunc = std::make_unique<BuildFuncTable>(parser, *t.translation);
    t.buildingNamePos = std::make_unique<BuildingNamePosTable>(parser);
    t.buildingNpc = std::make_unique<BuildingNpcTable>(parser);
    t.buildingFarm = std::make_unique<BuildingFarmTable>(parser);
    t.buildingCityhall = std::make_unique<BuildingCityhallTable>(parser, *t.translation);
    t.mission = std::make_unique<MissionTable>(parser, *t.translation);
    t.missionReward = std::make_unique<MissionRewardTable>(parser);
    // The named factory picks which data the reader is built from, and the result is then moved or
    // copied to the heap. The arena model takes its rank bands and reward rates from this table.
    t.arenaReward = std::make_unique<ArenaRewardTable>(ArenaRewardTable::arena(parser));
    t.peakPoint = std::make_unique<PeakPointTable>(parser);
    t.peakPoints = std::make_unique<PeakPointsTable>(parser);
    t.activities = std::make_unique<ActivitiesTable>(parser, *t.translation);
    // Built in the same way as the arena's rewards but through its own factory, so the two reward
    // sets stay separate.
    t.peakArenaReward = std::make_unique<PeakArenaRewardTable>(PeakArenaRewardTable::peak(parser));
    t.activityNewLevUp = std::make_unique<ActivityNewLevUpTable>(parser);
    t.activityLevelUp = std::make_unique<ActivityLevelUpTable>(parser);
    t.activitySevenLogin = std::make_unique<ActivitySevenLoginTable>(parser);
    t.activityFB = std::make_unique<ActivityFBTable>(parser, *t.translation);
    t.activityFund = std::make_unique<ActivityFundTable>(parser);
    t.dailyRoll = std::make_unique<ActivityDailyRollTable>(parser);
    t.activityCharge = std::make_unique<ActivityChargeTable>(parser);
    t.activityNewCharge = std::make_unique<ActivityChargeNewTable>(parser);
    t.inviteMission = std::make_unique<InviteMissionTable>(parser);
    t.topHourReward = std::make_unique<TopHourRewardTable>(parser);
    t.activityConsume = std::make_unique<ActivityConsumeTable>(parser);
    t.activityDailyCharge = std::make_unique<ActivityDailyChargeTable>(parser);
    t.timeLimit = std::make_unique<TimeLimitTable>(parser);
    t.goldIndiana = std::make_unique<ActivityGoldIndianaTable>(parser, *t.translation);
    // The same reader class serves both boards. The extra argument selects the second one, while
    // the call above relies on the default, so dropping it here would load the first board twice.
    t.goldIndianaTwo = std::make_unique<ActivityGoldIndianaTable>(parser, *t.translation,
                                                                  ActivityGoldIndianaTable::SECOND_BOARD);
    t.goldIndianaGift = std::make_unique<ActivityGoldIndianaGiftTable>(parser);
    t.redEnvelope = std::make_unique<ActivityRedPacketTable>(parser);
    t.activityDailyChargeNew = std::make_unique<ActivityDailyChargeNewTable>(parser);
    t.activitySignIn = std::make_unique<ActivitySignInTable>(parser);
    t.newYearMonster = std::make_unique<NewYearMonsterTable>(parser);
    t.newYearMonsterAward = std::make_unique<NewYearMonsterAwardTable>(parser);
    t.newYearMonsterBuff = std::make_unique<NewYearMonsterBuffTable>(parser);
    t.newYearMonsterExchange = std::make_unique<NewYearMonsterExchangeTable>(parser);
    // The guide version is fixed here when the tables are built. To use another version, the table
    // has to be built again with a different value.
    t.newGuide = std::make_unique<NewGuideTable>(parser, wire(newGuideVersion::B));
}

}  // namespace ozu
