#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/backpack.h"
#include "app/model/model_access.h"
#include "app/model/model_story_host.h"
#include "app/model/pet.h"
#include "app/model/player.h"
#include "app/model/story_data.h"

namespace ozu {

class MessagePush;

// One stage's record as the campaign answers give it; a field the answer lacked stays unset.
struct StageRecord {
    std::optional<long long> count;
    std::optional<long long> star;
    std::optional<long long> dailyLimit;
    std::optional<long long> resetCount;
    std::optional<long long> isRewarded;
};

struct TrialInfo {
    long long id = 0;
    std::optional<long long> leftTimes, isOpen, maxTimes, lastID;
};

struct ChallengeInfo {
    long long id = 0;
    std::optional<long long> isOpen, lastId, leftTimes, maxTimes;
};

// One saved team: its hero ids joined by "|", and its name when the record had one.
struct SavedTeam {
    std::string team_str;
    std::optional<std::string> team_name_str;
};
using SavedTeams = std::map<std::string, std::vector<SavedTeam>>;

// The level-up window's record while it waits for the city.
struct LevelUpRecord {
    int type_ = 0;
    nlohmann::json vals = nlohmann::json::object();
};

// What the economy's daily reset asks of the models that keep a day's data (missions, the march).
class DailyResettable {
public:
    virtual ~DailyResettable() = default;
    virtual void onDailyReset() = 0;
};

// What a VIP rise that adds a march expedition asks of the march model.
class MarchInfoLoader {
public:
    virtual ~MarchInfoLoader() = default;
    virtual void loadMarchInfo(const nlohmann::json& params, std::function<void(error)> callback) = 0;
};

// What a recharge asks of the open VIP windows once the charge records are fresh.
class VipWindowHost {
public:
    virtual ~VipWindowHost() = default;
    virtual void refreshWindow() = 0;
};

// What a recharge asks of the city's top window: the month card's button may show or go.
class MonthCardHost {
public:
    virtual ~MonthCardHost() = default;
    virtual void checkMonthCardShow() = 0;
};

// What the player model asks of the city window when functions open: its buildings may show.
class OpenBuildingsHost {
public:
    virtual ~OpenBuildingsHost() = default;
    // params {oldLev, newLev, newFuncs}
    virtual void refreshOpenBuildings(const nlohmann::json& params) = 0;
};

// The model of the logged-in player. Other parts read its fields directly, under the names the
// game gives them.
class SelfPlayer : public Player,
                   public PlayerStockAccess,
                   public CommentPromptAccess,
                   public GuideProgressAccess,
                   public NewBuildingAccess {
public:
    static constexpr long long EXP_MULTI_LEV = 10;
    static constexpr int MAX_VIP = 15;
    // The class name of a battle scene: level-up windows wait while one runs.
    static constexpr std::string_view BATTLE_SCENE_NAME = "view";

    explicit SelfPlayer(ModelContext& context);
    ~SelfPlayer() override;

    void onRegister() override;

    // The player record (PLAYER_INFO), also handed over directly by the start-up fan-out.
    void onPlayerInfo_(Event& event) override;

    // Open functions.
    long long getExpMulti() const;
    void genOpenFuncMap();
    bool isFuncOpen(long long funcId) const;
    std::map<long long, bool> getOpenFuncMap() const;
    void updateOpenFunctions() {}
    void onNewFuncOpen(const nlohmann::json& list);

    // Campaign records.
    void loadWorldMap(std::function<void(error)> callback = {});
    void worldMapEvent_(Event& event);
    void loadTrialInfos(std::function<void(error)> callback = {});
    void trialInfosEvent_(Event& event);
    void reloadEvent_(Event& event);
    void loadUsedPartners(std::function<void(const std::vector<long long>&)> callback = {});

    void setPressHero(bool isPressed, bool hasChange);
    void setPetGuideId();
    static SavedTeams saveTeamParse(const nlohmann::json& presetTeams);
    MessagePush& getMessagePush();
    StoryData& storyData() { return storyData_; }
    void setNextGuideID() override { storyData_.setNextGuideID(); }
    const StoryData& storyData() const { return storyData_; }
    // The city's opening: the local record reread and merged into the story progress.
    void mergeStoryRecord();

    // The level a record's experience reaches: one level at a time while `exp` reaches the next
    // threshold, stopping at the cap `maxTeamLev` and before the first level without a table row.
    // `totalExp(level)` is the experience needed to leave that level, nothing without a row.
    static long long catchUpLevel(long long lev, long long exp, long long maxTeamLev,
                                  const std::function<std::optional<long long>(long long)>& totalExp);

    // The experience needed to leave a level, nothing when the player table has no row for it.
    std::optional<long long> totalExpOf(long long level) const;

    // Economy block of an answer (ECONOMY).
    void economySyncEvent_(Event& event);
    long long getExpLimit() const;
    long long getLevExpTotal() const;
    long long getLevExp() const;
    long long getVipLimit() const;

    // The counters that grow back with time, brought up to date by every read.
    void recoverByTime(std::optional<long long>& value, std::optional<long long>& last, long long period,
                       long long cap);
    long long getEnergy();
    long long getEnergyLimit() const;
    long long getNextEnergyIncrTime();
    // The times to the next point and to full energy; nothing (0, 0) at or above the cap.
    std::optional<std::pair<std::string, std::string>> getNextEnergyCoolTime();
    long long getTotalEnergyCoolTime();
    long long getSkillPoint();
    long long getSkillPointLimit() const;
    long long getNextSkillRecoverDuration();
    long long getTotalSkillRecoverTime();
    void skillPointDecr();
    long long getInvitationLimit() const;
    long long getInvitation();
    long long getNextInvitationIncrTime();
    std::optional<std::pair<std::string, std::string>> getNextTreasureSPCoolTime();
    // Seconds until the free summon is ready, 0 when it is; nothing before the summon information.
    std::optional<long long> getNextFreeCrystalSummonTime();
    std::optional<long long> getNextFreeManaSummonTime();
    long long getFreeManaNum() const { return manaFreeNum_; }
    // The featured ids of the summon pools, as the summon information set them.
    struct HotSummonStone {
        nlohmann::json main_ids, second_ids;
        long long mana_id = 0, crystal_id = 0, pet_id = 0;
    };
    HotSummonStone getHotSummonStone() const { return {main_ids, second_ids, mana_id, crystal_id, pet_id}; }
    const std::string& getFormation() const { return formation; }
    static std::string coolTimeFormat_(long long seconds);

    // Skill points bought and spent through the server. The purchase calls back only when it worked.
    void buySkillPoint(std::function<void()> callback = {});
    void setSkillLevel(nlohmann::json params, AnswerCallback callback = {});
    void setAllSkillLevel(nlohmann::json params, AnswerCallback callback = {});

    // The start-up data of the token answer (TOKEN).
    void loginEvent_(Event& event);
    void loadGameStartInfoEvent_(Event& event);
    void sendOperationLog(long long operationId);

    // One row of the start-up fan-out: which answer of the token answer's detail goes where. A row
    // without an action names a receiver that is not built yet; it is skipped with a log line.
    struct StartUpRow {
        int mid;
        std::string_view name;
        std::function<void(SelfPlayer&, const nlohmann::json& answer)> action;
    };
    std::vector<StartUpRow>& startUpRows() { return startUpRows_; }

    // The item bag and the smaller collections. The item requests change the bag only when the
    // server took them, and their callbacks run only then.
    Backpack* getBackpack() { return backpack_.get(); }
    void loadBackpack(ResultCallback callback = {});
    // Nothing depends on the bag's contents yet; the bag and the start-up data call it after changes.
    void checkEquipableAndSummon() {}
    void onBackpackEvent_(Event& event);
    // `failed` runs when the server did not take the request, so a caller's guard can clear.
    void sellItem(nlohmann::json params, std::function<void()> callback = {},
                  std::function<void()> failed = {});
    void sellItems(nlohmann::json params, std::function<void()> callback = {});
    void useMagicItems(nlohmann::json params, std::function<void()> callback = {});
    void useEnergyItem(nlohmann::json params, std::function<void()> callback = {},
                       std::function<void()> failed = {});
    // `failed` hears a refusal or a request that got no answer.
    void makeItem(nlohmann::json params, std::function<void()> callback = {},
                  std::function<void()> failed = {});
    using ExpCallback =
        std::function<void(error, const nlohmann::json& params, const nlohmann::json& answer)>;
    void addPartnerExp(nlohmann::json params, ExpCallback callback = {});
    void addPartnerExps(nlohmann::json params, ExpCallback callback = {});
    void loadScrolls(ResultCallback callback = {});
    void loadHeroPieces(ResultCallback callback = {});
    void loadEssences(ResultCallback callback = {});
    void loadCollectedHeros(ResultCallback callback = {});
    void scrollsEvent_(const nlohmann::json& answer);
    void heroPiecesEvent_(const nlohmann::json& answer);
    void essencesEvent_(const nlohmann::json& answer);
    void collectedHerosEvent_(const nlohmann::json& answer);
    long long getHeroPieceNum() const {
        return heroPieces_ ? static_cast<long long>(heroPieces_->size()) : 0;
    }
    long long getCollectedHeroNum() const {
        return collectedHeros_ ? static_cast<long long>(collectedHeros_->size()) : 0;
    }
    // Calls back with the answer, or with nothing when the pets were loaded already.
    void loadCollectedPets(std::function<void(std::optional<error>, const nlohmann::json&)> callback = {});
    std::shared_ptr<Pet> getPetByID(long long petID) const;
    // The pets of a PETS_GET answer (a list, or {pets}).
    void fillPets(const nlohmann::json& answer);

    std::unique_ptr<Backpack> backpack_;
    long long backpack_sort_type = 0;
    std::optional<std::map<long long, long long>> scrolls_, heroPieces_, essences_;
    bool scrollsLoaded_ = false, heroPiecesLoaded_ = false, essencesLoaded_ = false;
    std::optional<std::map<long long, bool>> collectedHeros_;
    bool collectedHerosLoaded_ = false;
    bool petLoaded_ = false;

    // The record (see onPlayerInfo_); "unchanged" fields keep the server's number.
    long long exp = 0;
    long long expMulti = 1;
    long long mana = 0;
    long long crystal = 0;
    long long food = 0;
    long long wood = 0;
    nlohmann::json region;
    std::string regionName;
    long long luckyCoin = 0;
    long long arena_coin = 0;
    long long march_coin = 0;
    long long top_coin = 0;
    long long world_boss_coin = 0;
    long long guild_coin = 0;
    long long team_dungeon_coin = 0;
    long long region_coin = 0;
    long long kingCoin = 0;
    long long honorCoin = 0;
    long long friendshipCoin = 0;
    long long friendMedal = 0;
    long long lvbuCoin = 0;
    long long illusionCoin = 0;
    long long spiritStone = 0;
    std::optional<long long> energy;
    std::optional<long long> lastEnergy;
    long long maxEnergy = 0;
    std::optional<long long> invitation;
    std::optional<long long> lastInvitation;
    long long maxInvitation = 0;
    long long social = 0;
    long long glory = 0;
    long long point = 0;
    long long vip = 0;
    long long charge = 0;
    long long buyManaTimes = 0;
    long long buyEnergyTimes = 0;
    long long buySkillTimes = 0;
    nlohmann::json funcIDs = nlohmann::json::array();
    long long skillPoint = 0;
    std::optional<long long> lastSkillPoint;
    std::string formation;
    std::optional<long long> avatarId;
    std::optional<long long> avatarFrame;
    long long playerType = 0;
    long long arenaBeatFlag = 0;
    long long monthCardStart = 0;
    long long monthCardEnd = 0;
    long long leftCardDay = 0;
    long long isComment = 1;
    long long lastCommentTime = 0;
    long long showCommentTimes = 0;
    long long commentOpen = 0;
    long long guildID = 0;
    long long maxTeamLev = 0;
    // The highest colour the server lets heroes reach; unknown until a record brings it.
    std::optional<long long> maxHeroColor;
    long long mainSceneType = 0;
    SavedTeams saveTeam;
    long long magicEnergy = 0;
    long long magicDust = 0;
    long long magicLiquid = 0;
    long long magicExp = 0;
    long long degreeCer = 0;
    long long graduateCer = 0;
    long long patentCer = 0;
    nlohmann::json vipAwards = nlohmann::json::object();
    long long conquerLev = 0;
    long long conquerRegion = 0;
    long long firstMainTouch = 0;
    long long firstEditName = 1;
    long long showEditNameFlag = 1;
    std::optional<long long> expTime;

    // Fixed on every record.
    int survivors = 10;
    long long farthestAwakeCampaignID = 0;
    std::map<int, long long> nfGuideInfo;
    bool nfGuideAllOver = true;
    long long petGuideId = 0;

    // Open functions and campaign records.
    std::optional<std::map<long long, bool>> openFuncMap;
    nlohmann::json newFunctions = nlohmann::json::array();
    std::optional<std::map<long long, StageRecord>> worldMaps_;
    // Per campaign map (the normal stages of a chapter): the last stage passed, 0 for none.
    std::map<long long, long long> mapPassedStages_;
    nlohmann::json normal_chapter_id, normal_campaign_id, super_chapter_id, super_campaign_id;
    nlohmann::json normal_stars, normal_bonus_id, super_stars, super_bonus_id;
    bool worldMapLoaded_ = false;
    std::map<long long, TrialInfo> trialInfos_;
    std::map<long long, ChallengeInfo> challengeInfos_;
    std::map<long long, nlohmann::json> worldBossInfos_;
    std::vector<long long> usedPartners;
    bool hasPressHero = false;
    bool hasChangeSkill = false;
    bool friendRepHeroLoaded_ = false;
    std::vector<std::shared_ptr<RepHero>> friendRepHeros_;
    // Bound to a platform account (the platform says so, or the server confirmed a binding).
    bool hasBinded = false;
    // The binding state has been reported at all; until then the city offers no binding.
    bool bindingKnown = false;

    // Start-up data.
    nlohmann::json uid;
    // The story variant the token answer chose (storyABTest).
    long long storyABTest_ = 1;
    long long getStoryABTestType() const { return storyABTest_; }
    std::vector<std::shared_ptr<Pet>> collectedPets;
    bool backpackLoaded_ = false;
    bool signInfoLoaded_ = false;
    // Today's sign-in: 0 not yet, 1 done; absent until the sign-in data arrived.
    std::optional<long long> isSigned;

    // The hero roster. Lookups on an absent roster give nothing; ids may come as a list or as the
    // "3|1|9" text of a saved team.
    std::vector<HeroPtr>* getHeros() { return heros_ ? &*heros_ : nullptr; }
    HeroPtr getHero(long long heroID) const { return getHeroByID(heroID); }
    HeroPtr getHeroByTableID(long long tableID) const;
    // The first hero of that table id or of the id's awakened form.
    HeroPtr getHeroIgnoreAwaken(long long tableID) const;
    std::vector<HeroPtr> getHerosByHeroIDs(const nlohmann::json& ids) const;
    // Heroes not lent out to another player.
    std::vector<HeroPtr> getBattleHeros() const;
    std::shared_ptr<Pet> getPetByTableID(long long tableID) const;
    // A hero added before the roster arrived is kept until it does.
    void addHero(HeroPtr hero) override;
    HeroPtr addHeroWithHeroInfo(nlohmann::json record);
    void updateHero(HeroPtr hero);
    void updateRepHero(long long heroID);
    // Takes the hero out of the roster and out of the saved teams.
    void deleteHero(long long heroID);
    bool isNewHero(long long heroID) const;
    void deleteNewHero(long long heroID);
    void addPet(std::shared_ptr<Pet> pet);
    // The friends' representative heroes, one per friend, each with its owner's name and point.
    std::shared_ptr<RepHero> getFriendRepHeroByID(long long playerID) const;
    void removeFriendRepHero(long long playerID);
    const std::vector<std::shared_ptr<RepHero>>& getFriendRepHeros() const { return friendRepHeros_; }
    // Asks once; again only after the server says the friend list changed.
    void loadFriendRepHeros(ResultCallback callback = {});
    void friendRepHerosEvent_(const nlohmann::json& answer);
    // The stage to play next on a map: the one after its passed stage, or the passed stage itself
    // at the end of the road; 0 while the world map or that map's record is unknown.
    long long getLastOpenStage(long long mapID) const;
    void herosEvent_(Event& event) override;
    // A won campaign battle (the fight result): stage records, chapters and the heroes' experience.
    void battleEndedEvent_(Event& event);
    void heroUpdateEvent_(const nlohmann::json& params, bool stopNotify = false);
    // The hero level the player's level allows.
    int heroLevelCap() const;

    // Hero requests. Nothing local changes unless the server took the request.
    using SummonCallback = std::function<void(error, const nlohmann::json& answer, const nlohmann::json& type,
                                              const nlohmann::json& index)>;
    void summonHero(nlohmann::json params, SummonCallback callback = {});
    void stoneSummonHero(nlohmann::json params, AnswerCallback callback = {});
    void loadSummonInfo(nlohmann::json params, AnswerCallback callback = {}, bool showLoading = true);
    void powerupHero(nlohmann::json params, AnswerCallback callback);
    void oneKeyPowerUp(nlohmann::json params, AnswerCallback callback = {});
    // `slots`: those the caller found wearable; the server is told only the hero.
    void oneKeyEquip(nlohmann::json params, std::vector<int> slots, AnswerCallback callback = {});
    // Wears the current colour's item of a slot (1 to 6) when the bag holds it; otherwise nothing
    // is sent and the callback gets ERROR and no answer.
    void equipItems(long long heroID, int slot, AnswerCallback callback = {});
    // params {partner_id}: on success the fragments of the next star leave the bag and the hero
    // rises a star.
    void evolveHero(nlohmann::json params, AnswerCallback callback = {});
    // Takes a cost the client counted, unless the answer brought the server's own mana.
    void takeMana(long long cost, const nlohmann::json& answer);
    void expandHeroSlots(nlohmann::json params, ResultCallback callback = {});
    void setRepHero(nlohmann::json params, ResultCallback callback = {});
    void setLockHero(nlohmann::json params, ResultCallback callback = {});
    void dismissHero(nlohmann::json params, ResultCallback callback = {});
    // params {partner_id, ...}: on success the awakening's essences leave the counts and the
    // answer's hero record is taken.
    void awakeHero(nlohmann::json params, AnswerCallback callback = {});
    void searchPlayer(nlohmann::json params, AnswerCallback callback);
    // The client keeps no rune bag: a sale changes nothing here.
    void sellRunes(const std::vector<long long>& runeIDs, ResultCallback callback = {});
    void onLoadSummonInfo(const nlohmann::json& params);
    void onLoadZombieInfo(const nlohmann::json& params);

    std::optional<std::vector<long long>> newHeroIDs_;
    long long maxHeroNumLimit_ = 0;
    nlohmann::json main_ids = nlohmann::json::array(), second_ids = nlohmann::json::array();
    long long mana_id = 0, crystal_id = 0, pet_id = 0;
    long long last_refresh_time = 0, daily_crystal_zombie = 0, daily_mana_zombie = 0, zombie_num = 0;
    // The day's two zombie counts have come from the server.
    bool zombieInfoLoaded = false;

    // Award lists: bag awards to the bag, heroes to the roster, and the windows that show them.
    void handleRewards(nlohmann::json awards, std::function<void()> callback = {});
    void handleRewardsWithoutShow(const nlohmann::json& awards);
    void showRewards(const nlohmann::json& awards, std::function<void()> callback = {}, bool noshow = false);
    // {itemID, itemNum} into the bag.
    void addItem(const nlohmann::json& item) override;
    // The avatar, after a time-limited one that ran out went back to the default.
    long long getMyCurrentAvatarID();
    // Button clicks of a small sample of new players, sent by the clock's minute tick.
    void saveClickButtonInfo(long long buttonId);
    // Books a sweep's answer whether or not its window is still open: the tickets it spent, the
    // drops, the attempts left of the stage's trial or challenge as the server counts them, and a
    // limited stage's attempts and resets.
    void bookSweep(long long stageId, long long sweepNum, const nlohmann::json& answer);
    // NewBuildingAccess: the opened buildings not tapped yet, kept with the guide progress.
    std::vector<long long> openBuildIDs() const override;
    bool removeBuildID(long long id) override;
    void setBuildIDs(const std::vector<long long>& ids) override;
    void sendFunctionClick();
    std::optional<std::vector<long long>> buttonClickInfos;
    // The rating prompt: at most six showings, three days apart, from level 10.
    bool canShowComment() const override;
    void showCommentTips(LoadCallback callback) override;
    // The rating prompt's answer (`comment_type` 1 a rating, 2 a complaint): a rating opens the
    // store page, an award from the server is shown after a pause, then `callback` runs. `refused`
    // runs on a failed answer, so the prompt can be answered again.
    void getCommontAward(nlohmann::json params, std::function<void()> callback = {},
                         std::function<void()> refused = {});
    static constexpr long long COMMENT_RATING = 1;
    static constexpr float COMMENT_AWARD_DELAY = 2;
    // World-boss records: the boss's record merged with the player's own for it.
    void getWorldBossInfo(std::function<void()> callback = {});
    void buyWorldBossTime(long long index, ResultCallback callback = {});
    void sendWorldBossResult(nlohmann::json params, AnswerCallback callback = {});
    // A battle's award: experience to the listed heroes, and its drop.
    void addBattleAward(const nlohmann::json& award);
    long long getSkillBookNum() const;

    // The single-text saved teams. `getSaveTeams` leaves out empty teams (before naming them in
    // order) and heroes the roster no longer holds, then teams left without heroes.
    struct HeroTeam {
        std::string teamName;
        std::vector<HeroPtr> team;
    };
    std::pair<std::string, std::string> getSaveTeamStr() const { return {saveTeamStr_, saveTeamNameStr_}; }
    static std::vector<std::vector<long long>> getSaveTeamIDs(const std::string& teams);
    std::vector<HeroTeam> getSaveTeams() const;
    // Calls back only when the server took it.
    void heroPreset(nlohmann::json fields, AnswerCallback callback = {});
    std::string saveTeamStr_, saveTeamNameStr_;
    // The sort choices, kept once the server saved them.
    void saveFilterType(long long type);
    void saveHeroFilterType(long long type);

    // The server's notices (PLAYER_NOTICE) and the arena report marks.
    void onPlayerNotice_(Event& event);
    // After an arena notice: the records, and the rank a lost defence cost.
    void loadArenaReports();
    // Calls back only when the records came.
    void loadPeakArenaReports(ResultCallback callback = {});
    void loadArenaRecordEvent_(const nlohmann::json& answer);
    void peakRecordEvent(const nlohmann::json& answer);
    // The achievements reached while the player was away (GET_OFFLINE_INFO).
    void onOfflineInfo(const nlohmann::json& answer);
    // Opens the new-achievement window for the waiting ids once the city runs.
    void handleNewAchievements();
    std::vector<long long> newAchievementIds;
    // Jigsaw pieces just completed, waiting for the jigsaw view.
    void onJigsawChange(const nlohmann::json& notice);
    std::optional<std::vector<long long>> newJigIds;
    static constexpr std::size_t JIGSAW_PIECES = 20;
    // Refreshes an open single-day window.
    void handleSingleDayNotice(const nlohmann::json& notice);
    std::vector<std::string> newReportKeyTable, newPeakReportKeyTable;
    bool arenaRedMarkEnable = false, peakArenaRedMarkEnable = false;
    // The play-off timer runs two seconds at most and ends with the model.
    std::optional<int> playoffsHandle;
    // How often the play-off team selection came due.
    int playoffSelections_ = 0;

    // Smaller services several features read.
    HeroPtr getBoardHero() const;
    // Kept once the skill screen starts the clock; a missing or zero time changes nothing.
    void updateLastSkillPoint(std::optional<long long> time);
    void updateConquerLev(std::optional<long long> lev) { conquerLev = lev.value_or(0); }
    // Whether the stage has a record with at least one star.
    bool worldMapPassed(long long stageID) const;
    // Asked once; later calls answer from the kept record. No call back on failure.
    void getPracticeInfo(std::function<void(const nlohmann::json&)> callback = {});
    // Walks the roster on the first call only.
    bool checkHaveAwakenHero();
    bool checkPracticeRedMark();
    void getNewYearMonsterInfo(std::function<void()> callback = {});
    // Calls back with OK once the first-naming window may open; no call back on failure.
    void loadEditPlayerName(std::function<void(error)> callback);
    std::optional<nlohmann::json> practiceInfo;
    std::optional<bool> isHaveAwakenHero;
    nlohmann::json newYearMonsterInfos_ = nlohmann::json::object();

    // Charge records, the monthly sign-in, the red-mark flags and the clock resync.
    void queryChargeData(ResultCallback callback = {});
    std::vector<long long> getNewIDs() const;
    void onRecharge_(Event& event);
    void loadSignInfo(std::function<void()> callback = {});
    void loadSignInfoEvent_(Event& event);
    void setSignIn(long long value);
    void setActivity(bool on);
    void setInvite(bool on) { isInviteAward = on ? 1 : 0; }
    void refreshActivityRedMark();
    void refreshFriendRedMark() {}
    void getServerTime();
    void onUpdateSysTime_(Event& event);
    void onUpdateMonthCard();
    // Renames the player; the name is kept only when the server took it. The callback hears every
    // result.
    void editName(nlohmann::json params, AnswerCallback callback);
    // The scavenger-camp points of a TREASURE_LOAD_SP_INFO or TREASURE_BUY_SP answer.
    void onTreasuerLoadSPInfo_(Event& event);
    std::map<long long, long long> vipChargeData;
    // The gift bags on offer; null until the charge records were first loaded.
    nlohmann::json vipGiftBoxData;
    nlohmann::json signAwards = nlohmann::json::array();
    long long signTimes = 0, signMonth = 0, signPartnerID = 0, signPartnerIsSkin = 0;
    std::optional<long long> signHeroPos;
    long long isActivity = 0, isInviteAward = 0;

    // Economy and the counters that grow back with time.
    std::optional<LevelUpRecord> levupWinSaveDatas;
    std::optional<long long> treasureSP;
    std::optional<long long> lastTreasureSP;
    long long buyTreasureSPTimes = 0;
    std::optional<long long> crystalFreeSummon;
    std::optional<long long> lastCrystalFreeSummon;
    std::optional<long long> manaFreeSummon;
    std::optional<long long> lastManaFreeSummon;
    long long manaFreeNum_ = 0;

private:
    class ClockModels;

    void applyRecord(const nlohmann::json& record);
    void applyStageEntries(const nlohmann::json& list);
    void applyMapRecords(const nlohmann::json& list);
    std::optional<long long> now() const;
    long long period(std::string_view miscKey, long long fallback) const;
    bool functionOpenByTable(long long functionId) const;
    void levelRise(const nlohmann::json& block, const nlohmann::json& news);
    void skillRequest(int mid, nlohmann::json params, std::initializer_list<const char*> required,
                      AnswerCallback callback);
    void vipRise();
    void dailyReset(const nlohmann::json& block);
    // A bag request whose answer, when the server took it, removes the listed items.
    void bagRequest(int mid, nlohmann::json params, std::vector<std::pair<long long, long long>> removed,
                    std::function<void()> callback, std::function<void()> failed = {});
    void applySignInfo(const nlohmann::json& answer);
    void applySummonState(const nlohmann::json& state);
    void dropFromSavedTeams(long long heroID);
    void applyChapterInfo(const nlohmann::json& chapter);
    // A hero request whose answer, when the server took it, is applied as a hero update after
    // `onTaken`.
    void heroRequest(int mid, nlohmann::json sent, std::function<void()> onTaken, ResultCallback callback);
    // The report keys of the records into `keys`; gives those the stored seen keys do not cover.
    static std::vector<std::string> unseenReportKeys(const nlohmann::json& records,
                                                     const std::vector<std::string>& seen,
                                                     std::vector<std::string>& keys);
    // `afterNotice`: the list a defence notice asked for, whose newest record may have cost rank.
    void applyArenaRecords(nlohmann::json records, bool afterNotice = false);
    void applyPeakRecords(const nlohmann::json& answer);
    void onPlayoffs(const nlohmann::json& params);
    void showPlayoffBusy();
    void cancelPlayoffTimer();
    void playoffSelection(const nlohmann::json& params);
    HeroPtr heroOfAward(const nlohmann::json& award);
    bool clickSampled() const;
    void mergeWorldBoss(long long index, const nlohmann::json& fields);
    void mergeWorldBossSelf(const nlohmann::json& self);
    void loadCollection(int mid, bool SelfPlayer::*loaded, std::function<bool()> present,
                        void (SelfPlayer::*apply)(const nlohmann::json&), ResultCallback callback);
    static std::vector<StartUpRow> defaultStartUpRows();

    std::unique_ptr<MessagePush> messagePush_;
    std::unique_ptr<ClockModels> clockModels_;
    ModelStoryHost storyHost_{context()};
    StoryData storyData_{storyHost_};
    std::vector<StartUpRow> startUpRows_;
    // Heroes added before the roster loaded; the roster takes the ones its list lacks.
    std::vector<HeroPtr> earlyHeros_;
};

}  // namespace ozu
