#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/march/models/march_status.h"
#include "app/model/hero.h"
#include "app/team/nodes/hero_strip.h"
#include "app/ui/base_window.h"

namespace ozu {

class SelfPlayer;
class HeroAnimation;

// One walking hero figure of the team: its hero, spot, card, destination and per-frame speeds.
class TeamFigure : public engine::Node {
public:
    static std::shared_ptr<TeamFigure> create() { return std::make_shared<TeamFigure>(); }
    HeroPtr data;
    int teamNo_ = 0;
    HeroStripCardPtr iniCell_;
    float desX = 0, desY = 0;
    float modelSpeedX = 0, modelSpeedY = 0;
    bool isAnimated_ = false;
    bool isOver = false;
    std::shared_ptr<HeroAnimation> model;
};
using TeamFigurePtr = std::shared_ptr<TeamFigure>;

// "select_team": the team of up to five heroes put together before a battle, as figures on five
// spots over the stage, with the hero strip of cards below and the start button.
class SelectTeamWindow : public BaseWindow {
public:
    static constexpr std::array<std::string_view, 21> REQUIRED_NODES{
        "container", "bottom",      "hero_list",         "btn_start",      "btn_select",
        "btn_list",  "btn_qianpai", "btn_zhongpai",      "btn_houpai",     "btn_all",
        "pre_bg",    "pre_btn",     "force_num",         "force_text",     "judge_text",
        "close",     "pre_text",    "recommend_team_bg", "recommand_text", "recommand_team_container",
        "judge_pic"};
    static constexpr int MAX_TEAM_MEMBER_NUM = 5;
    static constexpr int defaultMoveTime = 30;
    static constexpr engine::Vec2 defaultBornPos{-150, 315};
    static constexpr std::array<engine::Vec2, 5> SPOTS{engine::Vec2{140, 400}, engine::Vec2{340, 235},
                                                       engine::Vec2{540, 400}, engine::Vec2{740, 235},
                                                       engine::Vec2{940, 400}};
    static constexpr float MARCH_OFF_TIME = 2.5f;
    static constexpr float MENU_TIME = 0.3f;
    static constexpr float STAGE_HEIGHT = 720;
    static constexpr long long START_TIP_LEV_LIMIT = 40;
    static constexpr std::size_t START_TIP_HERO_LIMIT = 20;

    using BaseWindow::BaseWindow;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void didClose(const nlohmann::json& params) override;

    const std::vector<HeroPtr>& team() const { return team_; }
    const std::vector<TeamFigurePtr>& heroModels() const { return heroModels_; }
    const HeroStrip* strip() const { return strip_.get(); }
    // The row filter on show: a DistanceType value.
    int selectedHeroClass() const { return selectedHeroClass_; }
    bool menuShown() const { return !showMenu_; }
    // The hero ids of the team in spot order, joined by "|".
    std::string getFormationStr() const;
    // Puts a saved team in place: members not in it (and heroes not the player's) walk off, its
    // heroes not yet in the team walk in through the ordinary joining checks.
    void exchangeTeamHero(const std::string& formation);
    int selectType() const { return type_; }
    // The hired mercenary: in the team, left out of the formation, cleared when it leaves.
    const HeroPtr& selectMerHero() const { return selectMerHero_; }
    // The guide's assist heroes that joined (select_team_assist.cpp): they stay listed for the
    // window's life, also when they could not join.
    const std::vector<HeroPtr>& npcHero() const { return npcHero_; }
    bool isNpcHero(const HeroPtr& hero) const;
    // The team holds a hero that is not an assist hero.
    bool isHasTrueHero() const;
    // An assist hero from its guide_assist row; null for an id without a row.
    static HeroPtr makeAssistHero(long long assistId);
    void mainLoop();
    // The commando grade of a team score against the four rising thresholds: "d" to "s".
    static std::string commandoGrade(double score, const std::vector<double>& thresholds);

protected:
    // The list the strip shows: the own heroes of the chosen row here.
    virtual const std::vector<StripEntry>& shownList() const;
    virtual void clickCellFunc(const HeroStripCardPtr& card);
    void refreshStrip() { refreshSelectedHeroClass(); }
    void setSelectMerHero(HeroPtr hero) { selectMerHero_ = std::move(hero); }
    SelfPlayer* selfPlayerModel() const { return selfPlayer_; }
    // Higher level, more stars, better quality, lower hero id first.
    static bool sortsBefore(const HeroPtr& a, const HeroPtr& b);
    // The hero table's row of the hero (DistanceType 1 to 3), 0 for none.
    int rowOf(const Hero& hero) const;
    void toast(std::string_view key);
    // A start request's fields for the hired mercenary: its owner and its id in the owner's
    // collection as text; none without one.
    nlohmann::json rentFields() const;
    // After a start with a hired mercenary succeeded: the guild's list marks its owner as hired.
    static void markRentUsed(const HeroPtr& hired);
    // Whether the start waits for something first (the hire's confirmation); the plain one never.
    virtual bool holdStart() { return false; }
    // The strip's card of a hero.
    virtual HeroStripCardPtr makeCard(const HeroPtr& hero);
    void startBattle();
    // A hero that belongs to another player (a hire).
    bool isOthers(const Hero& hero) const;
    bool isMarch() const;
    MarchHeroStatus marchStatusOf(const Hero& hero) const;
    int campaignType() const { return campaignType_; }

private:
    void sortHeros();
    void initHeros();
    void refreshSelectedHeroClass();
    void initSelectMenu();
    void showBtnSelect();
    void selectHeroClass(int row);
    void setupPresetButton();
    void showStartTip();
    // The forced guide's step on this window, when it stands at one (select_team_guide.cpp).
    void checkNewGuide();
    bool joinMovesGuide(const Hero& hero) const;
    // The two stages that bring assist heroes, during the guide and after it.
    void openingAssists();
    void preNpcEvent();
    void preNpcEventWithoutGuide(const std::vector<long long>& assistIds);
    void npcMove(long long assistId);
    void npcMove_(long long assistId);
    void duringStoryVisible(bool visible);
    // A join step: the story, then the assist heroes, the next step and the hand on the start.
    void assistStory(long long storyId, std::vector<long long> assistIds);
    // The strip's k-th hero card from the left (from 0), null when it shows fewer.
    HeroStripCardPtr guideCard(int k) const;
    // Puts the heroes of the guide's card steps into a team that has none of the player's own.
    void placeGuideCardHeroes();
    bool isPresetType() const;
    bool isPeakType() const;
    void clickAvatar(const HeroStripCardPtr& card, bool placeAtOnce);
    // False, with a toast, for a hero the stage refuses: a stage for heroines only refuses heroes.
    bool satisfyCampaign(const Hero& hero);
    void clickHeroModel(const TeamFigurePtr& figure, bool ignoreBusy);
    int getTeamNo(const TeamFigurePtr& figure);
    TeamFigurePtr initHeroModelCell(const HeroPtr& hero, bool placeAtOnce);
    void walkTo(const TeamFigurePtr& figure, engine::Vec2 destination);
    void afterMoved(const TeamFigurePtr& figure);
    void setForceNum();
    void loadPreFormation();
    void initPreHeros();
    void onStart();
    void recordFormation();
    void scrollContainer(std::function<void()> callback);
    void goToBattleMove(std::function<void()> callback);
    void startNormalBattle();
    void startGuildBattle();
    // The world boss purpose (select_team_world_boss.cpp).
    void startWorldBossBattle();
    // The new-year purpose (select_team_new_year.cpp): its attention text and buff button, and a
    // start that fights with the buffs the kept record owns.
    void initNewYear();
    void startNewYearBattle();
    // The team's heroes as the battle takes them.
    nlohmann::json teamData() const;
    void showSelected(const HeroStripCardPtr& card, bool selected);
    double distanceOf(const Hero& hero) const;
    double powerOf(const Hero& hero) const;
    // The march purpose (select_team_march.cpp).
    long long ownPlayerID() const;
    void setMarchCard(const HeroStripCardPtr& card, const HeroPtr& hero, float width, float height);
    void setMarchRecommendTeam();
    // The prophecy challenge's recommended heroes (select_team_predict.cpp).
    void setPredictRecommendTeam();
    std::vector<int> predictRecommendHeros() const;
    void setCommandoGrade(double total);
    nlohmann::json marchTeamData() const;
    nlohmann::json marchEnemyData() const;
    void startMarchBattle();
    // The arena purposes (select_team_arena.cpp): the opponent's defence strip, the challenge the
    // server fights, and the defence team saved.
    void setArenaRecommendTeam();
    void startArenaBattle();
    void saveArenaDefence();
    // The peak arena purposes (select_team_peak.cpp): three teams edited one at a time, the
    // defence saved and the challenge the server fights.
    void loadPeakTeams();
    void initPeak();
    void freshPeak(bool storeCurrent);
    void freshHeros(bool placeAtOnce);
    void updatePeakCard(const HeroStripCardPtr& card, std::optional<int> team);
    void markPeakCard(const HeroStripCardPtr& card, const HeroPtr& hero);
    void switchPeakTeam(int team);
    void clickPeakCard(const HeroStripCardPtr& card);
    bool peakFigureMayLeave();
    void peakStart(std::function<void()> go);
    void savePeakDefence();
    void startPeakArenaBattle();
    std::string peakFormationStr() const;

public:
    // The peak teams as last stored, and the one being edited (from 1).
    const std::array<std::vector<HeroPtr>, 3>& peakTeams() const { return preSelectTeams_; }
    int nowTeamNumber() const { return nowTeamNumber_; }
    void tapPeakFlag(int team) { switchPeakTeam(team); }
    void tapPeakArrow(bool next) { switchPeakTeam(nowTeamNumber_ + (next ? 1 : -1)); }

private:
    SelfPlayer* selfPlayer_ = nullptr;
    int type_ = 0;
    int campaignType_ = 1;
    long long campaignID_ = 0;
    std::vector<HeroPtr> team_;
    std::vector<TeamFigurePtr> heroModels_;
    std::vector<TeamFigurePtr> teamCells_;
    // Per DistanceType value (1 to 4), each ended by the placeholder.
    std::array<std::vector<StripEntry>, 5> heros_;
    int selectedHeroClass_ = 4;
    bool showMenu_ = true;
    bool cantClickInScroll_ = false;
    bool chatHidden_ = false;
    bool cantMoveList_ = false;
    std::vector<HeroPtr> preHeros_;
    HeroPtr selectMerHero_;
    std::vector<HeroPtr> npcHero_;
    std::unique_ptr<HeroStrip> strip_;
    engine::NodePtr figureLayer_;
    bool isStarting_ = false;
    bool marchingOff_ = false;
    std::array<std::vector<HeroPtr>, 3> preSelectTeams_;
    int nowTeamNumber_ = 1;
};

}  // namespace ozu
