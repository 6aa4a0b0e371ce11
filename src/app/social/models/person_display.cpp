/*
 * Holds the player card on view: getPlayerInfo fetches it page by page, and storePage spreads each
 * answer over the members. isLoadInfo_ notes which pages of which owner are held, so that an
 * explicit page request can be answered without the server. Edits go out through send, which drops
 * failures, and their answers are stored by the update methods. Several of these also write to
 * basicInfo_, the raw record that updateTouchCount saves when cards are opened on top of each
 * other.
 */
#include "app/social/models/person_display.h"

#include <algorithm>
#include <random>

#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"
#include "app/tables/person_display_words_table.h"
#include "engine/io/file_utils.h"

namespace ozu {

namespace {

// Ids strictly between CARD_OWN_REGION_ABOVE and CARD_REGION_DIGITS get their region added by
// formPlayerId.
constexpr long long CARD_REGION_DIGITS = 100000;
constexpr long long CARD_OWN_REGION_ABOVE = 25000;

int pageWire(PlayerCardButtonStyle page) {
    return static_cast<int>(page);
}

// A missing, unreadable or unknown sub_type gives the main page.
PlayerCardButtonStyle cardPage(const nlohmann::json& subType) {
    switch (wholeNumber(subType).value_or(pageWire(PlayerCardButtonStyle::MAIN))) {
        case static_cast<int>(PlayerCardButtonStyle::HISTORY):
            return PlayerCardButtonStyle::HISTORY;
        case static_cast<int>(PlayerCardButtonStyle::BATTLE_RECORD):
            return PlayerCardButtonStyle::BATTLE_RECORD;
        case static_cast<int>(PlayerCardButtonStyle::SPACE):
            return PlayerCardButtonStyle::SPACE;
        default:
            return PlayerCardButtonStyle::MAIN;
    }
}

// A field of the kind a reader expects, else the empty one of that kind.
nlohmann::json cardObject(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    return v.is_object() ? v : nlohmann::json::object();
}
nlohmann::json cardList(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    return v.is_array() ? v : nlohmann::json::array();
}
std::string cardText(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}
// Takes a JSON boolean or a number, where anything but 0 is true; a missing field is false.
bool cardFlag(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json& v = jsonField(record, key);
    if (v.is_boolean()) return v.get<bool>();
    return wholeNumber(v).value_or(0) != 0;
}

nlohmann::json cardIds(const std::vector<long long>& ids) {
    nlohmann::json list = nlohmann::json::array();
    for (long long id : ids) list.push_back(id);
    return list;
}

// Removes the first match only. A comment without a readable comment_id never matches.
void eraseComment(nlohmann::json& list, long long commentId) {
    auto it = std::find_if(list.begin(), list.end(), [commentId](const nlohmann::json& c) {
        return readWholeField(c, "comment_id") == commentId;
    });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// A table value below 1 is not taken: pageSize_ is a divisor in getMaxCommentPage, and 0.5 would
// be cut to 0.
PersonDisplay::PersonDisplay(ModelContext& context) : BaseModel(context), random_(std::random_device{}()) {
    if (const MiscTable* misc = context.tables().misc.get())
        if (std::optional<double> size = misc->getNumber("personCommentEveryPageMsgNum"); size && *size >= 1)
            pageSize_ = static_cast<long long>(*size);
}

// Completes a short id with the region: 30000 in region 3 becomes 30000 + 3 * 100000 = 330000. The
// bounds are exclusive, so 25000 and 100000 come back unchanged, as does any id when the region is
// unknown. An unreadable id gives no value.
std::optional<long long> PersonDisplay::formPlayerId(const nlohmann::json& id,
                                                     std::optional<long long> region) {
    std::optional<long long> number = wholeNumber(id);
    if (!number) return std::nullopt;
    if (*number > CARD_OWN_REGION_ABOVE && *number < CARD_REGION_DIGITS && region)
        return *number + *region * CARD_REGION_DIGITS;
    return number;
}

std::optional<long long> PersonDisplay::viewerRegion() const {
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    return self ? wholeNumber(self->region) : std::nullopt;
}

std::optional<long long> PersonDisplay::viewerId() const {
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    return self ? self->playerID : std::nullopt;
}

// The callback gets an empty object for a robot, null for a page already held and the answer after
// a request; it is not called when the request fails.
void PersonDisplay::getPlayerInfo(const nlohmann::json& params, bool isClear, LoadCallback callback) {
    const nlohmann::json& subType = jsonField(params, "sub_type");
    const PlayerCardButtonStyle page = cardPage(subType);
    if (isClear) clear();

    if (cardFlag(params, "isRobot")) {
        // A robot's card is built from the params themselves, without a request. Storing comes
        // first because it may set playerID_, which is part of the key inserted next.
        storeMainRecord(params, true);
        isLoadInfo_.insert({playerID_, pageWire(PlayerCardButtonStyle::MAIN)});
        if (callback) callback(error::OK, nlohmann::json::object());
        return;
    }

    // Without a readable to_player_id the viewer's own card is meant: the request leaves the field
    // out, while the held-page key uses the viewer's id, or 0 if there is none.
    const std::optional<long long> owner = formPlayerId(jsonField(params, "to_player_id"), viewerRegion());
    const long long ownerKey = owner ? *owner : viewerId().value_or(0);
    // Without an explicit sub_type the main page is fetched again even if it is held.
    if (!isClear && !subType.is_null() && isPageHeld(ownerKey, page)) {
        if (callback) callback(error::OK, nlohmann::json());
        return;
    }

    nlohmann::json sent = nlohmann::json::object();
    if (owner) sent["to_player_id"] = *owner;
    if (!subType.is_null()) sent["sub_type"] = subType;
    request(mid::GET_PLAYER_CARD_INFO, std::move(sent),
            [this, owner, ownerKey, page, callback = std::move(callback)](
                error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (!succeeded(err, answer)) return;
                // Set before storePage, because a main record may replace it with the id from
                // player_info and copy it into lastPlayerID_.
                playerID_ = owner.value_or(playerID_);
                storePage(page, answer);
                // Marked on success only, so a page that failed is asked for again.
                isLoadInfo_.insert({ownerKey, pageWire(page)});
                if (callback) callback(error::OK, answer);
            });
}

bool PersonDisplay::isPageHeld(long long owner, PlayerCardButtonStyle page) const {
    return isLoadInfo_.count({owner, pageWire(page)}) > 0;
}

void PersonDisplay::storePage(PlayerCardButtonStyle page, const nlohmann::json& answer) {
    switch (page) {
        case PlayerCardButtonStyle::MAIN:
            storeMainRecord(answer, false);
            return;
        case PlayerCardButtonStyle::HISTORY:
            arenaPerformance_ = cardObject(answer, "arena_performance");
            regionArenaPerformance_ = cardObject(answer, "region_arena_performance");
            superArenaPerformance_ = cardObject(answer, "super_arena_performance");
            return;
        case PlayerCardButtonStyle::BATTLE_RECORD: {
            arenaRecords_ = cardList(answer, "arena_records");
            const nlohmann::json& region = jsonField(answer, "region_arena_records");
            // The region records sit one level deeper, under "records". If the field is missing
            // the old ones stay, whereas the other two lists become empty.
            if (!region.is_null()) regionArenaRecords_ = cardList(region, "records");
            superArenaRecords_ = cardList(answer, "super_arena_records");
            return;
        }
        case PlayerCardButtonStyle::SPACE:
            storeSpace(answer);
            return;
    }
}

// Replaces the held comments, but only with non-empty lists, and keeps the count if comment_num is
// missing. It serves both the space page and the answer to addComment.
void PersonDisplay::storeSpace(const nlohmann::json& answer) {
    const nlohmann::json& best = jsonField(answer, "best_comments");
    if (best.is_array() && !best.empty()) bestComments_ = best;
    const nlohmann::json& list = jsonField(answer, "comment_list");
    if (list.is_array() && !list.empty()) commentList_ = list;
    if (std::optional<long long> num = readWholeField(answer, "comment_num")) commentNum_ = *num;
}

// Missing fields fall back to empty values, so that the previous card does not show through.
// basicInfo_ must be an object, since later writes by key would throw on an array, string or
// number.
void PersonDisplay::storeMainRecord(const nlohmann::json& record, bool robot) {
    basicInfo_ = record.is_object() ? record : nlohmann::json::object();
    playerInfo_ = cardObject(record, "player_info");
    introduce_ = cardText(record, "intro");
    praiseNum_ = readWholeField(record, "praise_num").value_or(0);
    isHasPraise_ = cardFlag(record, "is_has_praise");
    shareSwitch_ = readWholeField(record, "share_switch").value_or(0);
    showCase_ = cardList(record, "show_case");
    const nlohmann::json& types = jsonField(record, "show_types");
    showTypes_ = types.is_object() ? types : nlohmann::json::object();
    hideTypes_ = cardList(record, "hide_types");
    isFirstTime_ = readWholeField(record, "is_first_time").value_or(0) == 1;
    isInblackList_ = cardFlag(record, "is_in_blacklist");
    avatarFilePath_ = cardText(record, "avatar_file_path");
    avatarMd5Code_ = cardText(record, "avatar_md5_code");
    isRobot_ = robot;
    // The mark stays in the saved record, so handing that record to getPlayerInfo takes the robot
    // branch again.
    if (robot) basicInfo_["isRobot"] = true;
    if (std::optional<long long> id = readWholeField(playerInfo_, "player_id")) playerID_ = *id;
    // Remembers the owner of the first card; later cards and clear() leave it alone, and
    // checkNeedReturn relies on it.
    if (!lastPlayerID_) lastPlayerID_ = playerID_;
}

// touchCount_, oldPlayerInfos_ and lastPlayerID_ are kept, as they span several cards.
void PersonDisplay::clear() {
    playerID_ = 0;
    introduce_.clear();
    praiseNum_ = 0;
    shareSwitch_ = 0;
    showCase_ = nlohmann::json::array();
    showTypes_ = nlohmann::json::object();
    hideTypes_ = nlohmann::json::array();
    playerInfo_ = nlohmann::json::object();
    isFirstTime_ = false;
    isInblackList_ = false;
    isHasPraise_ = false;
    isRobot_ = false;
    avatarFilePath_.clear();
    avatarMd5Code_.clear();
    basicInfo_ = nlohmann::json::object();
    arenaRecords_ = nlohmann::json::array();
    regionArenaRecords_ = nlohmann::json::array();
    superArenaRecords_ = nlohmann::json::array();
    bestComments_ = nlohmann::json::array();
    commentList_ = nlohmann::json::array();
    commentNum_ = 0;
    praiseList_ = nlohmann::json::array();
    praiseTotal_ = 0;
    // Has to go together with the data, or isPageHeld would report emptied pages as held.
    isLoadInfo_.clear();
}

// updateTouchCount does not enforce this limit, so it has to be asked before another card is
// opened.
bool PersonDisplay::checkCanTouch() const {
    return touchCount_ < MOST_TOUCHES;
}

// Keeps a stack of card records by depth, counted from 1: two opened cards are stored at 1 and 2,
// and closing one erases entry 2 and returns to depth 1. The new record must already be in
// basicInfo_ when opened is true. Closing at depth 0 would make the count negative, which
// onCardClosed prevents.
void PersonDisplay::updateTouchCount(bool opened) {
    if (opened) {
        ++touchCount_;
        oldPlayerInfos_[touchCount_] = basicInfo_;
        return;
    }
    oldPlayerInfos_.erase(touchCount_);
    --touchCount_;
}

void PersonDisplay::onCardClosed() {
    if (touchCount_ > 0) updateTouchCount(false);
}

// An unknown depth gives a shared null value. Otherwise the reference points into oldPlayerInfos_
// and dies when that depth is closed.
const nlohmann::json& PersonDisplay::oldPlayerInfo(long long depth) const {
    static const nlohmann::json none;
    auto it = oldPlayerInfos_.find(depth);
    return it == oldPlayerInfos_.end() ? none : it->second;
}

bool PersonDisplay::checkNeedReturn() const {
    return touchCount_ > 1 && lastPlayerID_.has_value();
}

// Ignored while cards are stacked, so the page and tab chosen on the first card are still there on
// the return to it.
void PersonDisplay::updatePlayerStatus(PlayerCardButtonStyle style, PlayerCardHistory tabType) {
    if (checkNeedReturn()) return;
    leftBtnStyle_ = style;
    recordTabType_ = tabType;
}

std::string PersonDisplay::getPlayerName() const {
    return cardText(playerInfo_, "player_name");
}

// For a robot the types are drawn at random on each call, so two calls can differ; a caller that
// needs stable values must keep the result. Without the words table the map is empty.
nlohmann::json PersonDisplay::getShowTypes() {
    if (!isRobot_) return showTypes_;
    nlohmann::json types = nlohmann::json::object();
    if (const PersonDisplayWordsTable* words = context().tables().personDisplayWords.get())
        for (const auto& [id, value] : words->getRobotRandomList(random_)) types[std::to_string(id)] = value;
    return types;
}

// A value outside the enum ends at the shared null, so there is still something to refer to.
const nlohmann::json& PersonDisplay::getHistoryInfo(PlayerCardHistory kind) const {
    static const nlohmann::json none;
    switch (kind) {
        case PlayerCardHistory::ARENA:
            return arenaPerformance_;
        case PlayerCardHistory::REGION_ARENA:
            return regionArenaPerformance_;
        case PlayerCardHistory::SUPER_ARENA:
            return superArenaPerformance_;
    }
    return none;
}

const nlohmann::json& PersonDisplay::getRecordInfo(PlayerCardHistory kind) const {
    static const nlohmann::json none;
    switch (kind) {
        case PlayerCardHistory::ARENA:
            return arenaRecords_;
        case PlayerCardHistory::REGION_ARENA:
            return regionArenaRecords_;
        case PlayerCardHistory::SUPER_ARENA:
            return superArenaRecords_;
    }
    return none;
}

// Page 1 holds the best comments and is filled up with ordinary ones, so later pages start that
// many entries earlier in commentList_. With 10 a page and 3 best comments, page 1 takes entries 0
// to 6 and page 2 starts at 1 * 10 - 3 = 7. Pages count from 1, and a page not fully loaded comes
// back short.
nlohmann::json PersonDisplay::getCommentInfos(long long page) {
    nlohmann::json out = nlohmann::json::array();
    if (page < 1) return out;
    const long long best = static_cast<long long>(bestComments_.size());
    long long from = 0;
    if (page == 1) {
        for (nlohmann::json& c : bestComments_) {
            // Marks the stored comment as well as the copy. Writing a key to a string or number
            // would throw, hence the check.
            if (c.is_object()) c["isBest"] = true;
            out.push_back(c);
        }
    } else {
        from = (page - 1) * pageSize_ - best;
    }
    const long long count = static_cast<long long>(commentList_.size());
    for (long long i = std::max(from, 0LL); i < count && static_cast<long long>(out.size()) < pageSize_;
         ++i) {
        out.push_back(commentList_[i]);
    }
    return out;
}

// Ordinary comments from the page's start to the end of the list, not cut at the page size: with
// 25 held and 10 a page, page 2 gives entries 10 to 24.
nlohmann::json PersonDisplay::getSpaceInfo(long long page) const {
    nlohmann::json out = nlohmann::json::array();
    if (page < 1) return out;
    const long long count = static_cast<long long>(commentList_.size());
    for (long long i = (page - 1) * pageSize_; i < count; ++i) out.push_back(commentList_[i]);
    return out;
}

// Rounds up: 21 comments at 10 a page give (21 + 9) / 10 = 3. No comments still make one page.
long long PersonDisplay::getMaxCommentPage() const {
    return std::max(1LL, (commentNum_ + pageSize_ - 1) / pageSize_);
}

// Keys that are present go to playerInfo_ and basicInfo_ alike, so the record saved by
// updateTouchCount matches the card.
void PersonDisplay::updatePlayerInfo(const nlohmann::json& record) {
    if (!record.is_object()) return;
    for (const char* key : {"avatar_id", "avatar_frame_id", "player_name"}) {
        if (!record.contains(key)) continue;
        playerInfo_[key] = record[key];
        basicInfo_["player_info"][key] = record[key];
    }
}

void PersonDisplay::updateFirstTime(bool first) {
    isFirstTime_ = first;
    basicInfo_["is_first_time"] = first ? 1 : 0;
}

// A record without intro text blanks the introduction, which is why modifyIntro checks for the
// text first.
void PersonDisplay::updateIntroduce(const nlohmann::json& record) {
    introduce_ = cardText(record, "intro");
    basicInfo_["intro"] = introduce_;
}

// Anything but an array is ignored, so an answer without show_case keeps the present one.
void PersonDisplay::updateShowCase(const nlohmann::json& list) {
    if (!list.is_array()) return;
    showCase_ = list;
    basicInfo_["show_case"] = list;
}

void PersonDisplay::updateShowTypes(const nlohmann::json& map) {
    if (!map.is_object()) return;
    showTypes_ = map;
    basicInfo_["show_types"] = map;
}

void PersonDisplay::updatePraiseNum(long long count) {
    praiseNum_ = count;
    basicInfo_["praise_num"] = count;
}

void PersonDisplay::updatehideSubType(const nlohmann::json& pages) {
    if (pages.is_array()) hideTypes_ = pages;
}

// Appends without looking for duplicates; getCommentList fits this by asking from the current
// length on.
void PersonDisplay::updateCommentList(const nlohmann::json& list) {
    if (!list.is_array()) return;
    for (const nlohmann::json& c : list) commentList_.push_back(c);
}

void PersonDisplay::updateCommentItemInfo(const nlohmann::json& comment) {
    const std::optional<long long> id = readWholeField(comment, "comment_id");
    // Needed because two empty optionals compare equal: without it the first comment lacking an id
    // would be overwritten.
    if (!id) return;
    for (nlohmann::json& c : commentList_)
        if (readWholeField(c, "comment_id") == id) {
            c = comment;
            return;
        }
}

void PersonDisplay::updatePraiseList(const nlohmann::json& list) {
    if (!list.is_array()) return;
    for (const nlohmann::json& p : list) praiseList_.push_back(p);
}

// On failure neither the update nor the caller's callback runs. onSuccess is called unchecked, so
// it must not be empty.
void PersonDisplay::send(int mid, nlohmann::json params,
                         std::function<void(const nlohmann::json&)> onSuccess) {
    request(
        mid, std::move(params),
        [onSuccess = std::move(onSuccess)](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (succeeded(err, answer)) onSuccess(answer);
        });
}

// Stores the show case the server sends back, not the ids asked for.
void PersonDisplay::modifyShowCase(const std::vector<long long>& ids, LoadCallback callback) {
    send(mid::MODIFY_SHOW_CASE, {{"ids", cardIds(ids)}}, [this, callback](const nlohmann::json& answer) {
        updateShowCase(jsonField(answer, "show_case"));
        if (callback) callback(error::OK, answer);
    });
}

void PersonDisplay::modifyShowTypes(const std::vector<long long>& ids, LoadCallback callback) {
    send(mid::MODIFY_SHOW_TYPES, {{"show_types", cardIds(ids)}},
         [this, callback](const nlohmann::json& answer) {
             updateShowTypes(jsonField(answer, "show_types"));
             if (callback) callback(error::OK, answer);
         });
}

void PersonDisplay::addPraise(long long ownerId, LoadCallback callback) {
    send(mid::PLAYER_CARD_ADD_PRAISE, {{"to_player_id", ownerId}},
         [this, callback](const nlohmann::json& answer) {
             if (std::optional<long long> num = readWholeField(answer, "praise_num")) updatePraiseNum(*num);
             if (answer.contains("is_has_praise")) updateIsHasPraise(cardFlag(answer, "is_has_praise"));
             if (callback) callback(error::OK, answer);
         });
}

// Hands on just the all_show_types object, empty if missing, and stores nothing.
void PersonDisplay::getAllShowTypeInfos(LoadCallback callback) {
    send(mid::GET_ALL_SHOW_TYPE_INFOS, nlohmann::json::object(), [callback](const nlohmann::json& answer) {
        if (callback) callback(error::OK, cardObject(answer, "all_show_types"));
    });
}

void PersonDisplay::addComment(const nlohmann::json& record, LoadCallback callback) {
    send(mid::ADD_COMMENT,
         {{"to_player_id", jsonField(record, "to_player_id")}, {"content", jsonField(record, "content")}},
         [this, callback](const nlohmann::json& answer) {
             storeSpace(answer);
             if (callback) callback(error::OK, answer);
         });
}

// Without a readable commentID nothing is sent and the callback does not run.
void PersonDisplay::delComment(const nlohmann::json& record, LoadCallback callback) {
    const std::optional<long long> id = readWholeField(record, "commentID");
    if (!id) return;
    const long long page = readWholeField(record, "pageNum").value_or(1);
    send(mid::DEL_COMMENT, {{"comment_id", *id}}, [this, id, page, callback](const nlohmann::json& answer) {
        eraseComment(commentList_, *id);
        eraseComment(bestComments_, *id);
        // Refills the page if the comments left reach no further than its end: on page 1 with 10 a
        // page, 11 held become 10 and trigger it, 25 become 24 and don't. The count drops first
        // because getCommentList sends it, and the callback is handed over so that it runs once.
        if (static_cast<long long>(commentList_.size()) <= page * pageSize_) {
            commentNum_ = std::max(0LL, commentNum_ - 1);
            getCommentList({{"playerID", playerID_}, {"pageNum", page}}, callback);
            return;
        }
        if (callback) callback(error::OK, answer);
    });
}

void PersonDisplay::addCommentPraise(const nlohmann::json& record, LoadCallback callback) {
    send(mid::ADD_COMMENT_PRAISE,
         {{"comment_id", jsonField(record, "comment_id")},
          {"to_player_id", jsonField(record, "to_player_id")}},
         [this, callback](const nlohmann::json& answer) {
             if (answer.contains("best_comments")) bestComments_ = cardList(answer, "best_comments");
             // The callback gets this comment, not the full answer. Without comment_info it is an
             // empty object, and no entry of commentList_ changes.
             const nlohmann::json comment = cardObject(answer, "comment_info");
             updateCommentItemInfo(comment);
             if (callback) callback(error::OK, comment);
         });
}

// A page already full, with the best comments counted on page 1, is answered at once with null.
// Otherwise one page's worth is requested from the held length on: with 7 held and 10 a page,
// start is 7 and offset 10. Failures reach the callback too, as this does not go through send.
void PersonDisplay::getCommentList(const nlohmann::json& record, LoadCallback callback) {
    const long long page = readWholeField(record, "pageNum").value_or(1);
    if (static_cast<long long>(getCommentInfos(page).size()) >= pageSize_) {
        if (callback) callback(error::OK, nlohmann::json());
        return;
    }
    nlohmann::json params{{"to_player_id", readWholeField(record, "playerID").value_or(playerID_)},
                          {"start", commentList_.size()},
                          {"offset", pageSize_}};
    if (commentNum_ > 0) params["comment_num"] = commentNum_;
    request(mid::GET_COMMENT_LIST, std::move(params),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) updateCommentList(jsonField(answer, "comment_list"));
                if (callback) callback(err, answer);
            });
}

void PersonDisplay::modifyIntro(const std::string& text, LoadCallback callback) {
    send(mid::MODIFY_INTRO, {{"content", text}}, [this, callback](const nlohmann::json& answer) {
        if (jsonField(answer, "intro").is_string()) updateIntroduce(answer);
        if (callback) callback(error::OK, answer);
    });
}

void PersonDisplay::hideSubType(const std::vector<long long>& pages, LoadCallback callback) {
    send(mid::HIDE_SUB_TYPE, {{"sub_types", cardIds(pages)}}, [this, callback](const nlohmann::json& answer) {
        updatehideSubType(jsonField(answer, "hide_types"));
        if (callback) callback(error::OK, answer);
    });
}

void PersonDisplay::getShowcaseDetail(const nlohmann::json& record, LoadCallback callback) {
    send(mid::GET_SHOWCASE_DETAIL,
         {{"index", jsonField(record, "index")}, {"to_player_id", jsonField(record, "playerID")}},
         [callback](const nlohmann::json& answer) {
             if (callback) callback(error::OK, answer);
         });
}

// With a total of 25 and 10 a page the requests start at 0, 10 and 20; once 25 are held the call
// returns without a request or a callback. A total of 0 does not stop the request.
void PersonDisplay::getPraiseList(bool isClear, LoadCallback callback) {
    if (isClear) praiseList_ = nlohmann::json::array();
    const long long held = static_cast<long long>(praiseList_.size());
    if (praiseTotal_ > 0 && held >= praiseTotal_) return;
    nlohmann::json params{{"start", held}, {"offset", pageSize_}};
    if (praiseTotal_ > 0) params["total_num"] = praiseTotal_;
    send(mid::GET_PRAISE_LIST, std::move(params), [this, callback](const nlohmann::json& answer) {
        updatePraiseList(jsonField(answer, "praise_list"));
        if (std::optional<long long> total = readWholeField(answer, "total_num")) praiseTotal_ = *total;
        if (callback) callback(error::OK, answer);
    });
}

void PersonDisplay::uploadAvatar(const nlohmann::json& record, LoadCallback callback) {
    // The fields are read by key below, and operator[] on a const json needs the key to exist. If
    // one is missing or not a string, nothing is sent and the callback is not called.
    for (const char* key : {"form_name", "file_path", "file_name"})
        if (!jsonField(record, key).is_string()) return;
    nlohmann::json params{{"form_name", record["form_name"]},
                          {"file_path", record["file_path"]},
                          {"file_name", record["file_name"]}};
    // A file whose hash equals the one held for the card is not uploaded again, and the callback
    // is not called then either.
    const std::string md5 = engine::FileUtils::getInstance().md5(record["file_path"].get<std::string>());
    // An unreadable file goes on to the connection, which logs it and sends nothing.
    if (!md5.empty() && md5 == avatarMd5Code_) return;
    params["md5_code"] = md5;
    send(mid::UPLOAD_SPACE_AVATAR, std::move(params), [this, callback](const nlohmann::json& answer) {
        // An empty answer keeps the old avatar path and hash but still reaches the callback.
        if (answer.is_object() && !answer.empty()) {
            avatarFilePath_ = cardText(answer, "avatar_file_path");
            avatarMd5Code_ = cardText(answer, "avatar_md5_code");
            basicInfo_["avatar_file_path"] = avatarFilePath_;
            basicInfo_["avatar_md5_code"] = avatarMd5Code_;
        }
        if (callback) callback(error::OK, answer);
    });
}

}  // namespace ozu
