#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/player_card_button_style.h"
#include "app/core/enums/player_card_history.h"
#include "app/core/enums/player_card_show_type.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"
#include "lib/battle/utils/random.h"

namespace ozu {

// PERSON_DISPLAY: the one player card on show. It holds the owner's main record and, when asked,
// the card's further pages (arena history, battle records, comment space), loads robot cards
// locally, counts nested card openings, and sends the owner's edits and the viewer's actions.
//
// An answer that carries an error code is a failure everywhere here: nothing is stored and the
// load's callback does not run. Held pages are keyed by owner and page, so a page of the last
// card never answers for the next one.
class PersonDisplay : public BaseModel, public PlayerCardAccess {
public:
    // Comment and praise page size when the misc table sets none.
    static constexpr long long DEFAULT_PAGE_SIZE = 10;
    // Card openings from cards that may nest.
    static constexpr long long MOST_TOUCHES = 2;
    static constexpr std::size_t SHOW_CASE_SLOTS = 6;

    explicit PersonDisplay(ModelContext& context);

    // Loading a card. `params`: `to_player_id` (absent for the own card), `sub_type` (absent for
    // the main record), `isRobot` with the robot's record fields (at least `player_info`).
    // `isClear` drops the card held first. The callback runs only on success.
    void getPlayerInfo(const nlohmann::json& params, bool isClear, LoadCallback callback) override;
    // The id sent for a player: ids of the viewer's own region without their region (25001 to
    // 99999) get it; every other id goes unchanged.
    static std::optional<long long> formPlayerId(const nlohmann::json& id, std::optional<long long> region);
    void clear();
    bool isPageHeld(long long owner, PlayerCardButtonStyle page) const;

    // The card stack.
    bool checkCanTouch() const override;
    void updateTouchCount(bool opened) override;
    long long getTouchCount() const { return touchCount_; }
    // The card window closed: one opening less (never below none).
    void onCardClosed();
    bool checkNeedReturn() const;
    void updatePlayerStatus(PlayerCardButtonStyle style = PlayerCardButtonStyle::MAIN,
                            PlayerCardHistory tabType = PlayerCardHistory::ARENA);
    std::pair<PlayerCardButtonStyle, PlayerCardHistory> getLastPlayerLeftInfo() const {
        return {leftBtnStyle_, recordTabType_};
    }
    void updateLeftBtnStyle(PlayerCardButtonStyle style) { leftBtnStyle_ = style; }
    void updateRecordTabType(PlayerCardHistory tabType) { recordTabType_ = tabType; }
    std::optional<long long> getLastPlayerID() const { return lastPlayerID_; }
    // The main record remembered when that depth was pushed; null without one.
    const nlohmann::json& oldPlayerInfo(long long depth) const;

    // Reading the card.
    const nlohmann::json& getBasicInfo() const { return basicInfo_; }
    long long getPlayerID() const { return playerID_; }
    const nlohmann::json& getPlayerRecord() const { return playerInfo_; }
    std::string getPlayerName() const;
    const nlohmann::json& getShowCase() const { return showCase_; }
    long long getPraiseNum() const { return praiseNum_; }
    bool getIsHasPraise() const { return isHasPraise_; }
    const std::string& getIntroduce() const { return introduce_; }
    const nlohmann::json& getHideTypes() const { return hideTypes_; }
    long long getShareSwitch() const { return shareSwitch_; }
    bool checkYouIsInBlackList() const { return isInblackList_; }
    bool checkIsRobot() const { return isRobot_; }
    bool checkIsFirstTime() const { return isFirstTime_; }
    const std::string& getAvatarFilePath() const { return avatarFilePath_; }
    const std::string& getAvatarMd5Code() const { return avatarMd5Code_; }
    // The stored map; a robot's card draws a fresh random one on every call.
    nlohmann::json getShowTypes();
    const nlohmann::json& getHistoryInfo(PlayerCardHistory kind) const;
    const nlohmann::json& getRecordInfo(PlayerCardHistory kind) const;
    const nlohmann::json& getArena() const { return arenaPerformance_; }
    const nlohmann::json& getRegionArena() const { return regionArenaPerformance_; }
    const nlohmann::json& getSuperArena() const { return superArenaPerformance_; }

    // The comment space and the praise list.
    long long singlePageMsgNum() const { return pageSize_; }
    const nlohmann::json& getBestComments() const { return bestComments_; }
    const nlohmann::json& getComments() const { return commentList_; }
    long long getCommentNum() const { return commentNum_; }
    // Page 1: the best comments (marked `isBest`), then ordinary ones up to a page; later pages
    // ordinary ones only. Empty below page 1.
    nlohmann::json getCommentInfos(long long page);
    // Every ordinary comment from the page's first on.
    nlohmann::json getSpaceInfo(long long page) const;
    long long getMaxCommentPage() const;
    const nlohmann::json& getPraiseInfos() const { return praiseList_; }
    long long getPraiseTotal() const { return praiseTotal_; }

    // Local updates: each main-record field is written into the main record too.
    void updatePlayerInfo(const nlohmann::json& record);
    void updateFirstTime(bool first);
    void updateIntroduce(const nlohmann::json& record);
    void updateShowCase(const nlohmann::json& list);
    void updateShowTypes(const nlohmann::json& map);
    void updatePraiseNum(long long count);
    void updateIsHasPraise(bool praised) { isHasPraise_ = praised; }
    void updatehideSubType(const nlohmann::json& pages);
    void updateCommentList(const nlohmann::json& list);
    void updateCommentItemInfo(const nlohmann::json& comment);
    void updatePraiseList(const nlohmann::json& list);

    // Server operations; each callback runs on success only unless said otherwise.
    // Six hero ids in slot order, 0 for an empty slot.
    void modifyShowCase(const std::vector<long long>& ids, LoadCallback callback = {});
    void modifyShowTypes(const std::vector<long long>& ids, LoadCallback callback = {});
    void addPraise(long long ownerId, LoadCallback callback = {});
    // The callback receives the answer's `all_show_types`.
    void getAllShowTypeInfos(LoadCallback callback);
    // `to_player_id`, `content`.
    void addComment(const nlohmann::json& record, LoadCallback callback = {});
    // `commentID`, `pageNum`.
    void delComment(const nlohmann::json& record, LoadCallback callback = {});
    // `comment_id`, `to_player_id`; the callback receives the comment as the server has it now.
    void addCommentPraise(const nlohmann::json& record, LoadCallback callback = {});
    // `playerID`, `pageNum`; the callback runs on failure too.
    void getCommentList(const nlohmann::json& record, LoadCallback callback = {});
    void modifyIntro(const std::string& text, LoadCallback callback = {});
    void hideSubType(const std::vector<long long>& pages, LoadCallback callback = {});
    // `index`, `playerID`; nothing is stored.
    void getShowcaseDetail(const nlohmann::json& record, LoadCallback callback = {});
    void getPraiseList(bool isClear, LoadCallback callback = {});
    // `form_name`, `file_path`, `file_name`. Nothing is sent (and nothing called back) when a
    // field is missing, the file cannot be read, or it is the picture already held.
    void uploadAvatar(const nlohmann::json& record, LoadCallback callback = {});

private:
    void storeMainRecord(const nlohmann::json& record, bool robot);
    void storePage(PlayerCardButtonStyle page, const nlohmann::json& answer);
    void storeSpace(const nlohmann::json& answer);
    std::optional<long long> viewerRegion() const;
    std::optional<long long> viewerId() const;
    void send(int mid, nlohmann::json params, std::function<void(const nlohmann::json&)> onSuccess);

    long long playerID_ = 0;
    std::set<std::pair<long long, int>> isLoadInfo_;
    long long touchCount_ = 0;
    std::map<long long, nlohmann::json> oldPlayerInfos_;
    std::optional<long long> lastPlayerID_;
    PlayerCardButtonStyle leftBtnStyle_ = PlayerCardButtonStyle::MAIN;
    PlayerCardHistory recordTabType_ = PlayerCardHistory::ARENA;
    long long pageSize_ = DEFAULT_PAGE_SIZE;

    std::string introduce_;
    long long praiseNum_ = 0;
    long long shareSwitch_ = 0;
    nlohmann::json showCase_ = nlohmann::json::array();
    nlohmann::json showTypes_ = nlohmann::json::object();
    nlohmann::json hideTypes_ = nlohmann::json::array();
    nlohmann::json playerInfo_ = nlohmann::json::object();
    bool isFirstTime_ = false;
    bool isInblackList_ = false;
    bool isHasPraise_ = false;
    bool isRobot_ = false;
    std::string avatarFilePath_;
    std::string avatarMd5Code_;
    nlohmann::json basicInfo_ = nlohmann::json::object();

    nlohmann::json arenaPerformance_ = nlohmann::json::object();
    nlohmann::json regionArenaPerformance_ = nlohmann::json::object();
    nlohmann::json superArenaPerformance_ = nlohmann::json::object();
    nlohmann::json arenaRecords_ = nlohmann::json::array();
    nlohmann::json regionArenaRecords_ = nlohmann::json::array();
    nlohmann::json superArenaRecords_ = nlohmann::json::array();

    nlohmann::json bestComments_ = nlohmann::json::array();
    nlohmann::json commentList_ = nlohmann::json::array();
    long long commentNum_ = 0;
    nlohmann::json praiseList_ = nlohmann::json::array();
    long long praiseTotal_ = 0;

    battle::Random random_;
};

}  // namespace ozu
