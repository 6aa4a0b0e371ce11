#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu::dev {

class DevCall;

// A message's handler: the answer (fields of the message's own) or a DevRefusal.
using DevHandler = std::function<nlohmann::json(DevCall&)>;
// Fills a player made at a first login; `veteran` for the seeded account.
using DevSeeder = std::function<void(DevCall&, bool veteran)>;
// What a feature renews for the player of the call when a new game day has begun for them.
using DevDayTurn = std::function<void(DevCall&)>;
// What a feature settles after each request of a logged-in player, once the level has followed.
using DevAfterRequest = std::function<void(DevCall&)>;

// What the features of the development server register: their tables, their message handlers,
// what a new player starts with, and which answers ride along in the login answer.
class DevRegistry {
public:
    void schema(std::string sql) { schema_.push_back(std::move(sql)); }
    void handle(int mid, DevHandler handler) { handlers_[mid] = std::move(handler); }
    void seed(DevSeeder seeder) { seeders_.push_back(std::move(seeder)); }
    void dayTurn(DevDayTurn turn) { dayTurns_.push_back(std::move(turn)); }
    void afterRequest(DevAfterRequest after) { afterRequests_.push_back(std::move(after)); }
    // The message's answer goes into the login answer's start-up data.
    void startUp(int mid) { startUp_.push_back(mid); }
    // The same, with an answer of its own form in the login answer (a bare list where a request's
    // answer must be a map).
    void startUp(int mid, DevHandler answer) {
        startUp_.push_back(mid);
        startUpAnswers_[mid] = std::move(answer);
    }

    const std::vector<std::string>& schemas() const { return schema_; }
    const DevHandler* find(int mid) const {
        auto it = handlers_.find(mid);
        return it == handlers_.end() ? nullptr : &it->second;
    }
    const DevHandler* findStartUp(int mid) const {
        auto it = startUpAnswers_.find(mid);
        return it == startUpAnswers_.end() ? find(mid) : &it->second;
    }
    const std::vector<DevSeeder>& seeders() const { return seeders_; }
    const std::vector<DevDayTurn>& dayTurns() const { return dayTurns_; }
    const std::vector<DevAfterRequest>& afterRequests() const { return afterRequests_; }
    const std::vector<int>& startUpMessages() const { return startUp_; }

private:
    std::vector<std::string> schema_;
    std::map<int, DevHandler> handlers_;
    std::vector<DevSeeder> seeders_;
    std::vector<DevDayTurn> dayTurns_;
    std::vector<DevAfterRequest> afterRequests_;
    std::vector<int> startUp_;
    std::map<int, DevHandler> startUpAnswers_;
};

// The features, one registration function per handler file.
void registerAccountHandlers(DevRegistry& r);
void registerPlayerHandlers(DevRegistry& r);
void registerPushHandlers(DevRegistry& r);
void registerEconomyHandlers(DevRegistry& r);
void registerFightResultHandlers(DevRegistry& r);
void registerPlatformHandlers(DevRegistry& r);
void registerItemHandlers(DevRegistry& r);
void registerMissionHandlers(DevRegistry& r);
void registerSignHandlers(DevRegistry& r);
void registerChargeHandlers(DevRegistry& r);
void registerRoomHandlers(DevRegistry& r);
void registerGmHandlers(DevRegistry& r);
void registerGmOperationHandlers(DevRegistry& r);
void registerCampaignFightHandlers(DevRegistry& r);
void registerNameHandlers(DevRegistry& r);
void registerCampaignHandlers(DevRegistry& r);
void registerHeroHandlers(DevRegistry& r);
void registerTeamHandlers(DevRegistry& r);
void registerSummonHandlers(DevRegistry& r);
void registerRecordHandlers(DevRegistry& r);
void registerClickHandlers(DevRegistry& r);
void registerAvatarHandlers(DevRegistry& r);
void registerRedeemHandlers(DevRegistry& r);
void registerCommentHandlers(DevRegistry& r);
void registerStoryHandlers(DevRegistry& r);
void registerGuildHireHandlers(DevRegistry& r);
void registerGuildHandlers(DevRegistry& r);
void registerGuildCampaignHandlers(DevRegistry& r);
void registerMailHandlers(DevRegistry& r);
void registerInviteHandlers(DevRegistry& r);
void registerFriendHandlers(DevRegistry& r);
void registerAchievementHandlers(DevRegistry& r);
void registerZombieHandlers(DevRegistry& r);
void registerGoldenHandHandlers(DevRegistry& r);
void registerBuildingHandlers(DevRegistry& r);
void registerRecycleHandlers(DevRegistry& r);
void registerShopHandlers(DevRegistry& r);
void registerSkillHandlers(DevRegistry& r);
void registerFumoHandlers(DevRegistry& r);
void registerIsolateHandlers(DevRegistry& r);
void registerOnlineGiftHandlers(DevRegistry& r);
void registerPetHandlers(DevRegistry& r);
void registerNewYearHandlers(DevRegistry& r);
void registerFestivalHandlers(DevRegistry& r);
void registerSingleDayHandlers(DevRegistry& r);
void registerJigsawHandlers(DevRegistry& r);
void registerKiteHandlers(DevRegistry& r);
void registerSakuraHandlers(DevRegistry& r);
void registerLvbuHandlers(DevRegistry& r);
void registerDragonBoatHandlers(DevRegistry& r);
void registerNianBossHandlers(DevRegistry& r);
void registerArenaReportHandlers(DevRegistry& r);
void registerArenaHandlers(DevRegistry& r);
void registerPeakHandlers(DevRegistry& r);
void registerRankHandlers(DevRegistry& r);
void registerTreasureHandlers(DevRegistry& r);
void registerMarchHandlers(DevRegistry& r);
void registerActivityHandlers(DevRegistry& r);
void registerPaidActivityHandlers(DevRegistry& r);
void registerRedPacketHandlers(DevRegistry& r);
void registerBoardHandlers(DevRegistry& r);
void registerLuckyHandlers(DevRegistry& r);
void registerHintGuideHandlers(DevRegistry& r);
void registerPlayerCardHandlers(DevRegistry& r);

}  // namespace ozu::dev
