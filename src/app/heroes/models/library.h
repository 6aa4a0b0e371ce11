#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/heroes/models/library_tables.h"
#include "app/model/base_model.h"
#include "app/model/model_access.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace ozu {

class Hero;

// What the affinity windows offer the model when a screen for them exists ("hero_task_main",
// "tujian_herodetail", "favor_wnd"); this client has none.
class LibraryWindowHost {
public:
    virtual ~LibraryWindowHost() = default;
    virtual void reloadTaskList() {}
    virtual void layoutTaskList() {}
    virtual void update() {}
};

// The player's affinity with each hero: favour, dialogs, partner missions and log, and the
// school-story talks. Filled by the start-up block and three notices; its requests store nothing.
class Library : public BaseModel {
public:
    static constexpr long long ID_START = 1000;
    static constexpr int LIKED_GIFT_DIALOG = 17, NEUTRAL_GIFT_DIALOG = 18, DISLIKED_GIFT_DIALOG = 19;

    using TalkCondition = LibraryTables::TalkCondition;
    enum class CardStatus { NORMAL, AWAKEN, SKIN };
    // A home card: its id and where it stands.
    struct CardInfo {
        long long cardID = 0;
        float x = 0, y = 0;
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

    // The tables this client lacks, installed by a caller that has them.
    void setTables(std::shared_ptr<const LibraryTables> tables) { tables_ = std::move(tables); }
    bool isTalkOpen(long long talkID) const;
    void initTalkOPenList();
    bool isDialogRedPointShow(const nlohmann::json& heroID) const;
    bool isMissionRedPointShow(const nlohmann::json& heroID) const;
    bool isVisitRedPointShow(const nlohmann::json& heroID) const {
        return isDialogRedPointShow(heroID) || isMissionRedPointShow(heroID);
    }
    // An open talk of the story whose state is 0; the open list is computed again first.
    bool isStoryItemRedPointShow(int story);
    bool isSchoolStoryRedPointShow();
    bool isLibraryRedPointShow() { return isSchoolStoryRedPointShow(); }
    bool isMissionOpen(long long missionID) const;
    // The hero's open missions, in their order.
    nlohmann::json getPartnerMissions(const nlohmann::json& heroID) const;
    // "(" + the difficulty's name + ")" in the difficulty's colour, with a shadow.
    void formatDifficultyText(engine::Label& label, long long missionID) const;
    void playDialog(const nlohmann::json& hero, const nlohmann::json& dialog);
    // 17 for a liked gift, 19 for a disliked one, 18 otherwise.
    int getSendGiftDialogId(const Hero& hero, long long itemID) const;
    static CardStatus getInitialCardState(const Hero& hero);
    std::optional<CardInfo> getCardIDInfoBaseOnCardState(const Hero& hero, CardStatus state) const;
    // The card picture in place of the container's content; the card id less ID_START (the id
    // itself when awakened), or nothing, changing nothing, when the picture is missing.
    std::optional<long long> updateCardContainer(const Hero& hero, engine::Node& container,
                                                 CardStatus state) const;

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
    LibraryWindowHost* openWindow(const char* name) const;

    std::map<long long, nlohmann::json> libraryInfos_;
    std::map<std::string, long long> talkInfo_;
    std::map<long long, bool> talkOpenList_;
    std::shared_ptr<const LibraryTables> tables_;
};

}  // namespace ozu
