#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/school_story_unlock_condition_types.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace ozu {

// The player's affinity with each hero: favour, dialogs, partner missions and log, and the
// school-story talks. Filled by the start-up block and three notices; its requests store nothing.
class Library : public BaseModel {
public:
    static constexpr long long ID_START = 1000;
    static constexpr int LIKED_GIFT_DIALOG = 17, NEUTRAL_GIFT_DIALOG = 18, DISLIKED_GIFT_DIALOG = 19;

    // One unlock condition of a talk, as the school-story talk table gives it.
    struct TalkCondition {
        SchoolStoryUnlockConditionTypes kind{};
        long long hero = 0;
        long long param = 0;
    };

    explicit Library(ModelContext& context);
    void onRegister() override;

    void updateLibraryInfos(const nlohmann::json& block);
    void freshSingleMission(const nlohmann::json& mission, const nlohmann::json& heroID);
    void freshSingleDialog(const nlohmann::json& dialog, const nlohmann::json& heroID);
    void insertNewPartnerInfo(const nlohmann::json& record, const nlohmann::json& heroID);
    void freshPartnerLog(const nlohmann::json& logs, const nlohmann::json& heroID);

    // Keys are hero ids as numbers, whether the server wrote them as numbers or as text.
    const std::map<long long, nlohmann::json>& libraryInfos() const { return libraryInfos_; }
    const nlohmann::json* info(const nlohmann::json& heroID) const;
    const std::map<std::string, long long>& talkInfo() const { return talkInfo_; }
    const std::map<long long, bool>& talkOpenList() const { return talkOpenList_; }

    // The talk table this client lacks, installed by a caller that has one.
    void setTalkConditions(std::map<long long, std::vector<TalkCondition>> conditions) {
        talkConditions_ = std::move(conditions);
    }
    bool isTalkOpen(long long talkID) const;
    void initTalkOPenList();
    bool isDialogRedPointShow(const nlohmann::json& heroID) const;
    bool isMissionRedPointShow(const nlohmann::json& heroID) const;
    bool isVisitRedPointShow(const nlohmann::json& heroID) const {
        return isDialogRedPointShow(heroID) || isMissionRedPointShow(heroID);
    }

    // Requests: the parameters go as given and the answer to the callback; nothing is stored.
    void queryForumByPage(nlohmann::json params, LoadCallback callback);
    void addForumLike(nlohmann::json params, LoadCallback callback);
    void addForumComment(nlohmann::json params, LoadCallback callback);
    void setBoardHero(nlohmann::json params, LoadCallback callback);
    void readDialog(nlohmann::json params, LoadCallback callback);
    void getHeroDialog(nlohmann::json params, LoadCallback callback);
    void buyGift(nlohmann::json params, LoadCallback callback);
    void addFavor(nlohmann::json params, LoadCallback callback);
    void getPartnerMission(nlohmann::json params, LoadCallback callback);
    void getTalkAward(nlohmann::json params, LoadCallback callback);
    void getActAward(nlohmann::json params, LoadCallback callback);
    void getPartnerAct(nlohmann::json params, LoadCallback callback);
    void getMissionAward(nlohmann::json params, LoadCallback callback);
    void acceptHeroMission(nlohmann::json params, LoadCallback callback);
    void abandonMission(nlohmann::json params, LoadCallback callback);
    void getSchoolStoryReward(nlohmann::json params, LoadCallback callback);

private:
    nlohmann::json* infoOf(const nlohmann::json& heroID);
    void pass(int mid, nlohmann::json params, LoadCallback callback);
    void changed(bool relayout);

    std::map<long long, nlohmann::json> libraryInfos_;
    std::map<std::string, long long> talkInfo_;
    std::map<long long, bool> talkOpenList_;
    std::map<long long, std::vector<TalkCondition>> talkConditions_;
};

}  // namespace ozu
