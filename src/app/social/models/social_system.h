#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/arena/models/region_fight.h"
#include "app/core/enums/friend_info_type.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"
#include "engine/scene/node.h"

namespace ozu {

class SelfPlayer;

// SOCIAL_SYSTEM: the player's friends, friend requests, black list and notices as the server last
// sent them, the day's gift counts, the private messages kept on the device with their unread
// counts, and the two red marks (social button, chat strip). The friends window shows and edits
// the lists in place; the next load replaces them. Lists and counts change only on success.
// It also keeps the friend-fight round state, the mentor class state and the recall state.
class SocialSystem : public BaseModel, public FriendMarkAccess, public TeacherAccess, public SocialAccess {
public:
    static constexpr long long MAX_NUM_MESSAGES = 20;
    static constexpr long long MONTH_SECONDS = 2'592'000;
    // Recalls at once that still leave room for the red point.
    static constexpr std::size_t MAX_DOING_RECALL = 3;

    explicit SocialSystem(ModelContext& context);
    void onRegister() override;

    // Loading. The callbacks get (err, answer) also on failure.
    void loadFriends(const nlohmann::json& params, LoadCallback callback = {}) override;
    void loadFriendInfo(std::optional<FriendInfoType> type, LoadCallback callback = {});

    // Requests passed through; the callers edit the lists on success.
    void requestFriend(const nlohmann::json& params, LoadCallback callback = {});
    void acceptFriendRequest(const nlohmann::json& params, LoadCallback callback = {});
    void ignoreFriendRequest(const nlohmann::json& params, LoadCallback callback = {});
    void deleteFriend(const nlohmann::json& params, LoadCallback callback = {});
    void sendSocialGift(const nlohmann::json& params, LoadCallback callback = {});
    void addBlackList(const nlohmann::json& params, LoadCallback callback = {});
    void removeBlackList(const nlohmann::json& params, LoadCallback callback = {});
    void clearBlackList(LoadCallback callback = {});
    void searchPlayer(const nlohmann::json& params, LoadCallback callback = {});
    void getRecommendFriends(LoadCallback callback = {});
    void chatToFriend(const nlohmann::json& params, LoadCallback callback = {});
    // A request refused so that the asker hears of it (a notice); one's own request taken back.
    void denyFriendRequest(const nlohmann::json& params, LoadCallback callback = {});
    void cancelRequestFriend(const nlohmann::json& params, LoadCallback callback = {});
    void readNotice(const nlohmann::json& params, LoadCallback callback = {});

    // Queries.
    std::size_t getFriendsCount() const { return friendlist.is_array() ? friendlist.size() : 0; }
    bool isInFriendList(long long id) const override;
    bool isInBlackList(long long id) const;
    // Null when the id is no friend.
    const nlohmann::json* getFriendInfo(long long id) const;
    static void removeItemByPlayerID(nlohmann::json& list, long long id);
    void removeOnefromBlack(long long id) { removeItemByPlayerID(blacklist, id); }
    void setPlayerOnlineState(std::optional<long long> id, int state);
    bool isApplyListRedMarkShow() const { return requestlist.is_array() && !requestlist.empty(); }
    bool isHasRedMarkShow() const { return isApplyListRedMarkShow(); }
    bool isFriendListRedMarkShow() const override;
    void refreshRedMark();

    // The online text of a record: "online" or how long ago it was last seen.
    struct OnlineState {
        bool online = false;
        std::string text;
    };
    OnlineState onlineState(const nlohmann::json& record) const;
    static std::string getFriendStateTextBySeconds(long long seconds,
                                                   const std::function<std::string(std::string_view)>& tr);
    static bool isOnline(const nlohmann::json& record);
    // A name plate's "level" (or the conquest badge over "level_bg"), "name" and "region" labels.
    static void setNameBg(const engine::NodePtr& plate, const nlohmann::json& record);

    // Notices.
    void setIsHasNewNoticeState(bool state);
    bool isNoticeListRedMarkShow() const;
    void refreshNoticeCount();

    // Private messages.
    void onFriendChatMessage_(Event& event);
    // The stored own record of a sent message; the record.
    nlohmann::json storeOwnMessage(long long friendID, const std::string& text,
                                   std::optional<long long> serverTime);
    // The newest rows of the conversation, oldest first.
    nlohmann::json getConversation(long long friendID, long long count = MAX_NUM_MESSAGES) const;
    long long unreadCount(long long friendID) const;
    void clearUnread(long long friendID);
    // Keeps "offlineMessageNumber" rows per friend.
    void handleFriendMessageDB();
    // The friend message sent for a typed text.
    static std::string friendMessageText(const std::string& text);

    // Friend fights.
    void compare(const nlohmann::json& params, LoadCallback callback = {});
    void acceptFrientFight(const nlohmann::json& params, LoadCallback callback = {});
    void setCurrentBattleRound(long long round) { currentBattleRound_ = round; }
    long long getCurrentBattleRound() const { return currentBattleRound_; }
    void rejectFriendFight(long long inviter, LoadCallback callback = {}) override;
    void getBattleReportFromBack(LoadCallback callback, std::optional<long long> recordID = std::nullopt,
                                 std::optional<long long> index = std::nullopt);
    void startBattle(long long recordID, LoadCallback callback);
    bool setBattleResult(long long round);
    bool getBattleResult() const { return hasNext; }
    // The replay of a round: the sides as the player sees them, evened out in mode 2, the enemy
    // named from the friend list (which is loaded again).
    RegionBattleParams setBattleParams(const nlohmann::json& answer, int round,
                                       std::optional<long long> mode);
    void clear();
    std::optional<long long> record_id;
    long long currentBattleRound_ = 0;
    long long totalRound = 0;
    bool hasNext = false;
    bool isSelfChallenger = false;
    long long mode = 0;

    // Mentor classes. A successful class information answer is taken in anew; the relation
    // requests take in the class information their answer carries.
    void getClassInfo(LoadCallback callback = {});
    void getFindingList(const nlohmann::json& params, LoadCallback callback = {});
    void ApplyRelation(const nlohmann::json& params, LoadCallback callback = {});
    void acceptTeachApply(const nlohmann::json& params, LoadCallback callback = {});
    void denyTeachApply(const nlohmann::json& params, LoadCallback callback = {});
    void terminateRelation(const nlohmann::json& params, LoadCallback callback = {});
    void getClassAward(const nlohmann::json& params, LoadCallback callback = {});
    void getStartTeacherInfo(const Event& event) override;
    void freshClassInfo(const nlohmann::json& info);
    // Both relations from the pairs of the base; both empty without `accept_time`.
    void freshBaseInfo(const nlohmann::json& base);
    // Keeps the shown missions, the completed unawarded ones first; true when one waits for its
    // award.
    bool sortClassMissionList();
    // The mark of an application the player can still answer.
    bool checkHasTeacherApplyRed() const;
    nlohmann::json teacherRecord() const override;
    std::vector<TeacherExpRow> teacherExpRows() const override;
    nlohmann::json teacherInfo;
    nlohmann::json studentInfo;
    nlohmann::json classApplyList;
    std::array<nlohmann::json, 2> classMissionList;
    std::array<long long, 2> classMissionFinishNum{};

    // Friend recall.
    bool isOfflineOverTimeLimit(long long lastTime) const;
    bool isInGotRecallList(long long id) const;
    bool isCanRecall(const nlohmann::json& record) const;
    nlohmann::json getCanRecallList() const;
    bool isRecallRedPointShow() const;
    // The recall missions by type and table order, split into the claimable and the others;
    // missions already awarded are left out.
    struct RecallAwards {
        std::vector<long long> canAward, cannotAward;
    };
    RecallAwards getRecallAwardLists() const;
    // What the completed recalls reached, each maximum from 0.
    struct RecallSummary {
        double level = 0, partners = 0, charge = 0;
    };
    RecallSummary summaryDoneFriendsInfo() const;
    std::size_t getRecallFriendNum() const;
    // Numeric texts count as their number.
    bool isInAwardedList(long long missionID) const;
    // The value exactly as the server sent it.
    bool isInRecallAwardedList(const nlohmann::json& id) const;
    // canRecall, canAward, cannotAward, onDoing, doneRecall and awarded.
    nlohmann::json getRecallFriendLists() const;
    bool isGetRecallRedPointShow() const;
    bool isRecallAwardRedPointShow() const;
    void recallFriend(const nlohmann::json& params, LoadCallback callback = {});
    void getRecallAward(const nlohmann::json& params, LoadCallback callback = {});
    // Funding and the item exchange are passed on.
    void loadFundingInfo(const nlohmann::json& params, LoadCallback callback = {});
    void getInfoByID(const nlohmann::json& params, LoadCallback callback = {});
    void releaseFunding(const nlohmann::json& params, LoadCallback callback = {});
    void investFunding(const nlohmann::json& params, LoadCallback callback = {});
    void exchangeItems(const nlohmann::json& params, LoadCallback callback = {});

    nlohmann::json friendlist = nlohmann::json::array();
    nlohmann::json blacklist = nlohmann::json::array();
    nlohmann::json requestlist = nlohmann::json::array();
    nlohmann::json noticelist = nlohmann::json::array();
    nlohmann::json socialSystemInfo;
    std::optional<long long> sendGiftCount;
    std::optional<long long> receiveGiftCount;
    bool isHasRedMark = false;
    bool isHasChatMark = false;

private:
    void onReload_(Event& event);
    void onUpdateMasterMission_(Event& event);
    void onRefreshMaster_(Event& event);
    void takeClassInfoAnew(const nlohmann::json& info);
    void classRequest(int mid, const nlohmann::json& params, LoadCallback callback);
    void dispatchClassMissionRed(bool hasRed, std::optional<int> classType);
    void pass(int mid, const nlohmann::json& params, LoadCallback callback);
    // The received record, stored when the local records are open.
    nlohmann::json storeReceived(long long friendID, long long time, const nlohmann::json& message);
    std::string tr(std::string_view key) const;
    long long selfID() const;
    long long serverNow() const;

    SelfPlayer* selfPlayer_ = nullptr;
};

}  // namespace ozu
