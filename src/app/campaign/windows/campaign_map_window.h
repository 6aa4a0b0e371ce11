#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ui/base_window.h"
#include "app/model/self_player.h"
#include "framework/map_touch.h"

namespace ozu {

// "campaign_map": the twelve chapters on one large map. It opens inside the player's current
// chapter, zoomed in, with the chapter's route: the passed stages, the party figure at the current
// stage and the boss that waits next; a stage opens its detail. "close_chapter" goes out to the
// overview, which pans and pinches; a tap on an unlocked chapter zooms back in.
class CampaignMapWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 22> REQUIRED_NODES{
        "map",           "background",        "map_node",         "close",
        "close_chapter", "top_layer",         "chapter_name",     "normal_btn",
        "super_btn",     "guild_btn",         "normal_text",      "super_text",
        "guild_text",    "normal_btn_choose", "super_btn_choose", "guild_btn_choose",
        "power_bg",      "power_text_left",   "power_text_right", "power_add_btn",
        "power_click",   "guild_panel"};
    static constexpr int MAX_CHAPTER = 12;
    static constexpr float CHAPTER_SCALE = 2;
    static constexpr float ZOOM_TIME = 0.2f;
    static constexpr int64_t FIGURE_MODEL = 10001018;

    using BaseWindow::BaseWindow;
    void init() override;
    void willOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    // Back from a battle: the progress re-read and, after a win, played on the route.
    void onRestorShow() override;

    void enterChapter(int chapter, bool withoutAction);
    void leaveChapter(bool withoutAction);
    void enterCampaign(std::optional<int64_t> id = std::nullopt, bool closeBack = false);
    void hideTopSprite(bool isHide);
    void hideTypeChangeBtn(bool isHide);

    bool isInChapter() const { return isInChapter_; }
    int currentChapter() const { return currentChapter_; }
    int64_t currentStage() const;
    // Before chapter 2, or while the player's super-campaign function is shut.
    bool superCampaignLocked() const;
    MapTouch& mapTouch() { return *touch_; }
    const engine::NodePtr& figure() const { return figure_; }

    // The route's progress after a won battle (campaign_map_progress.cpp).
    void playNewCampaignAction(bool isLastCampaign, int currentChapterID);
    void stopScheduleHandler();

private:
    void readProgress();
    void setTitles();
    void setMapPieces();
    void initChapterAreas();
    void setPowerBar();
    void setKindButtons();
    void setMapPosition();
    void mapMove(bool withoutAction, int chapter);
    void showRoute();
    void makeUnpassedNodes();
    void removeRoute();
    bool passed(int64_t stage) const;
    // A boss stage of the route (campaign type 2 and above).
    static bool isKeyStage(int64_t stage);
    engine::NodePtr makeDot(int64_t stage);
    engine::NodePtr makePassedKeyNode(int64_t stage);
    engine::NodePtr makeBossNode(int64_t stage);
    void makeFigure(int64_t stage);
    engine::Vec2 routePoint(int64_t stage) const;
    int64_t headMonster(int64_t stage) const;
    void routeTimer(float delay, std::function<void()> fn);
    void beatBoss(const engine::NodePtr& boss);
    void setRouteAction(std::vector<engine::NodePtr> stretch);
    void startCampaignAction();
    void figureStopsAt(int64_t stage);
    engine::Vec2 figurePlace(int64_t stage) const;
    bool getModelDirection(int64_t stage) const;

    SelfPlayer* selfPlayer_ = nullptr;
    engine::NodePtr map_;
    std::shared_ptr<MapTouch> touch_;
    std::shared_ptr<engine::TouchListener> mapListener_;
    int normalChapter_ = 1;
    int64_t normalStage_ = 0;
    bool isInChapter_ = false;
    int currentChapter_ = 0;
    std::optional<int64_t> showRouteId_, passedID_;
    engine::Vec2 positionBeforeZoom_;
    engine::NodePtr route_;
    std::vector<engine::NodePtr> passedNodes_, unpassedNodes_;
    engine::NodePtr figure_;
    std::vector<std::string> routeTimers_;
    int routeTimerCount_ = 0;
};

}  // namespace ozu
