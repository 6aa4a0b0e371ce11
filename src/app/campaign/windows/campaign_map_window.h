#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/enums/campaign_type.h"
#include "app/helpers/guide_functions.h"
#include "app/model/self_player.h"
#include "app/ui/base_window.h"
#include "app/ui/campaign_host.h"
#include "framework/map_touch.h"

namespace ozu {

class GuildMapAccess;

// "campaign_map": the twelve chapters on one large map, for the normal, super and guild campaigns.
// It opens inside the kind's current chapter, zoomed in, with the chapter's route: the passed
// stages, the party figure at the current stage and the boss that waits next; a stage opens its
// detail. "close_chapter" goes out to the overview, which pans and pinches; a tap on an unlocked
// chapter zooms back in.
class CampaignMapWindow : public BaseWindow,
                          public CampaignGuideHost,
                          public CampaignStageHost,
                          public CampaignChapterState,
                          public CampaignTopHost {
public:
    static constexpr std::array<std::string_view, 36> REQUIRED_NODES{
        "map",           "background",        "map_node",         "close",
        "close_chapter", "top_layer",         "chapter_name",     "normal_btn",
        "super_btn",     "guild_btn",         "normal_text",      "super_text",
        "guild_text",    "normal_btn_choose", "super_btn_choose", "guild_btn_choose",
        "power_bg",      "power_text_left",   "power_text_right", "power_add_btn",
        "power_click",   "guild_panel",       "scroll_node",      "pull_btn",
        "push_btn",      "label_panel",       "guild_label_1",    "guild_label_2",
        "guild_label_3", "guild_label_1_0",   "guild_label_2_0",  "guild_label_3_0",
        "btn_rank",      "label_rank",        "btn_shop",         "label_shop"};
    static constexpr int MAX_CHAPTER = 12;
    static constexpr float CHAPTER_SCALE = 2;
    static constexpr float ZOOM_TIME = 0.2f;
    static constexpr int64_t FIGURE_MODEL = 10001018;
    static constexpr float BOX_SCALE = 0.5f;
    static constexpr float BOX_PRESSED_SCALE = 0.4f;
    static constexpr float BOX_SIDE = 100;

    using BaseWindow::BaseWindow;
    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void onRestorShow() override;

    void enterChapter(int chapter, bool withoutAction, std::function<void()> callback = {});
    // The head monsters of the chapter's stages of the kind on show: its key stages on the normal
    // and super maps, every guild stage on the guild map.
    std::vector<long long> chapterHeadMonsters(int chapter) const;
    void leaveChapter(bool withoutAction);
    void enterCampaign(std::optional<int64_t> id = std::nullopt, bool closeBack = false);
    // From another window: to the stage's chapter and its detail, or the nearest stage allowed.
    void goToCampaign(const nlohmann::json& campaignID, bool withClose = false);
    void goToCampaign(long long stageId, bool fromOtherWindow) override {
        goToCampaign(nlohmann::json(stageId), fromOtherWindow);
    }
    void hideTopSprite(bool isHide) override;
    void hideTypeChangeBtn(bool isHide) override;

    // The guild panel (campaign_map_guild_panel.cpp): its slide state, its three lines for the
    // entered chapter, and the guild stage entry.
    enum class GuildPanelState { ACTION = 0, SHOW = 1, HIDE = 2, ONLY_BTN = 3 };
    void setupGuildPanelBtn();
    void showPanel();
    void hidePanel();
    void enterGuildMapDetailWindow(int64_t campaignId);
    GuildPanelState scrollState() const { return scrollState_; }
    // The attempts left of `times`, the time left of the chapter's week and the share line, for
    // the chapter's guild record (null without one) at server time `now`.
    static std::array<std::string, 3> guildPanelLines(const nlohmann::json& record, long long times,
                                                      long long now,
                                                      const std::function<std::string(std::string_view)>& tr);
    void checkNewGuide() override;
    void checkGuide() {}
    void switchCampaign(CampaignType kind);

    bool isInChapter() const override { return isInChapter_; }
    int currentChapter() const { return currentChapter_; }
    CampaignType campaignType() const { return campaignType_; }
    // The current chapter and stage of the kind on show.
    int kindChapter() const;
    int64_t currentStage() const;
    // Before chapter 2, or while the player's super-campaign function is shut.
    bool superCampaignLocked() const;
    bool isCurrentCampaign(int64_t id) const;
    MapTouch& mapTouch() { return *touch_; }
    // The route (in the route file).
    void showRoute(std::optional<int> index = std::nullopt);
    void createAwardBox();
    void openAwardBox(int64_t tableID);
    // The route's progress after a won battle (campaign_map_progress.cpp).
    void playNewCampaignAction(bool isLastCampaign, int currentChapterID);
    void stopScheduleHandler();
    void slideGuildPanel(bool out);
    void openGuildRank();
    void openGuildShop();
    // The normal stage a shown stage stands on (itself for a normal stage).
    int64_t normalOf(int64_t stage) const;
    // The stage shown on a normal key stage on this map (itself on the normal map).
    int64_t shownOf(int64_t normalKeyStage) const;
    bool passed(int64_t stage) const;
    // A boss stage of the route (campaign type 2 and above).
    static bool isKeyStage(int64_t stage);
    const std::vector<engine::NodePtr>& passedNodes() const { return passedNodes_; }
    const std::vector<engine::NodePtr>& unpassedNodes() const { return unpassedNodes_; }
    const engine::NodePtr& figure() const { return figure_; }
    const engine::NodePtr& route() const { return route_; }
    bool boxAwardNotShow() const { return boxAwardNotShow_; }
    engine::NodePtr makeDot(int64_t stage);
    engine::NodePtr createKeyItem(int64_t stage);
    engine::NodePtr makeBossNode(int64_t stage);

private:
    void readProgress();
    void setTitles();
    engine::NodePtr makeTitle(int chapter) const;
    void setMapPieces();
    void initChapterAreas();
    void setPowerBar(std::optional<long long> energy = std::nullopt);
    void initPowerButtons();
    void onAddPower();
    void setKindButtons();
    void initKindButtons();
    void onKindButton(CampaignType kind);
    void setMapPosition();
    void mapMove(bool withoutAction, int chapter);
    // The rest of a chapter entry, once the bosses' models are present.
    void showChapter(int chapter, bool withoutAction, const std::function<void()>& callback);
    void makeUnpassedNodes();
    void makeNextStretch();
    void removeRoute();
    // A super or guild stage needs its normal key stage passed; the toast when it is not.
    bool refusedForNormalKey(int64_t stage, int chapter);
    std::optional<StageRecord> recordOf(int64_t stage) const;
    void makeFigure(int64_t stage);
    void makeRouteLines();
    // The line on from a stage of the route, once made.
    engine::NodePtr routeLine(int64_t shown) const;
    void showHandIfNessary();
    engine::Vec2 routePoint(int64_t stage) const;
    int64_t headMonster(int64_t stage) const;
    std::vector<int64_t> normalStages(int chapter) const;
    std::vector<int64_t> kindStages(int chapter) const;
    void awardBoxTouches(const engine::NodePtr& box, int64_t last, bool claimable);
    void routeTimer(float delay, std::function<void()> fn);
    void beatBoss(const engine::NodePtr& boss);
    void setRouteAction(std::vector<engine::NodePtr> stretch);
    void startCampaignAction();
    void figureStopsAt(int64_t stage);
    engine::Vec2 figurePlace(int64_t stage) const;
    bool getModelDirection(int64_t stage) const;

    SelfPlayer* selfPlayer_ = nullptr;
    GuildMapAccess* guild_ = nullptr;
    engine::NodePtr map_;
    std::shared_ptr<MapTouch> touch_;
    std::shared_ptr<engine::TouchListener> mapListener_;
    CampaignType campaignType_ = CampaignType::NORMAL;
    int normalChapter_ = 1, superChapter_ = 0, guildChapter_ = 0;
    int64_t normalStage_ = 0, superStage_ = 0, guildStage_ = 0;
    bool isInChapter_ = false;
    int currentChapter_ = 0;
    std::optional<int64_t> showRouteId_, passedID_;
    engine::Vec2 positionBeforeZoom_;
    engine::NodePtr route_;
    std::vector<engine::NodePtr> passedNodes_, unpassedNodes_;
    engine::NodePtr figure_;
    bool boxAwardNotShow_ = false;
    bool closing_ = false;
    GuildPanelState scrollState_ = GuildPanelState::ONLY_BTN;
    std::vector<std::string> routeTimers_;
    int routeTimerCount_ = 0;
};

}  // namespace ozu
