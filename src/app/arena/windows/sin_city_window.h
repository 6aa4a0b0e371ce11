/*
 * Declares the peak arena screen as a window that also implements PeakScreenHost, so code holding
 * either base can drive it. A test can call the public tap methods and then read the outcome
 * through small inline getters, which return stored state and work nothing out. That state falls
 * into the teams with their swap mode, the challenge state with its search countdown, and the map
 * with its scale, cards, masks and rings. Team numbers count from 1 in the interface, while the
 * arrays behind them are indexed from 0.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/arena/models/peak_arena.h"
#include "app/arena/models/peak_screen_host.h"
#include "app/ui/base_window.h"

namespace ozu {

// Forward declarations are enough here: SelfPlayer appears as a raw pointer, and a shared_ptr can
// be a member while its SpineEffect is still incomplete. Code that calls into either type has to
// include its full header.
class SelfPlayer;
class SpineEffect;

// "sin_city": the peak arena screen. Rank and points, the hourly top coins and the daily first-win
// box, the three defence teams with their defence percentages (adjusted in team selection,
// swapped here), the shop, rank board, rules and fight records; and the challenge controls with
// the opponent map, whose cards are revealed as a mask slides off them and start a challenge.
class SinCityWindow : public BaseWindow, public PeakScreenHost {
public:
    // The length is written out, so it must change together with the list. One name too many fails
    // to compile, but one too few compiles and leaves an empty string_view at the end, which would
    // then count as a node name.
    static constexpr std::array<std::string_view, 60> REQUIRED_NODES{"title",
                                                                     "rank_btn",
                                                                     "rank_text",
                                                                     "record_btn",
                                                                     "record_text",
                                                                     "red_point",
                                                                     "rule_btn",
                                                                     "rule_text",
                                                                     "shop_btn",
                                                                     "shop_text",
                                                                     "rank_caption",
                                                                     "rank_num",
                                                                     "point_caption",
                                                                     "point_num",
                                                                     "hour_caption",
                                                                     "hour_num",
                                                                     "total_caption",
                                                                     "total_num",
                                                                     "get_award_btn",
                                                                     "get_text",
                                                                     "box_caption",
                                                                     "box_node",
                                                                     "box_close",
                                                                     "box_open",
                                                                     "left_caption",
                                                                     "left_num",
                                                                     "cool_caption",
                                                                     "cool_time",
                                                                     "cost_caption",
                                                                     "cost_icon",
                                                                     "cost_num",
                                                                     "challenge_btn",
                                                                     "challenge_text",
                                                                     "defence_caption",
                                                                     "team_place_1",
                                                                     "team_place_2",
                                                                     "team_place_3",
                                                                     "adjust_btn",
                                                                     "adjust_text",
                                                                     "switch_btn",
                                                                     "switch_text",
                                                                     "map",
                                                                     "map_title",
                                                                     "scan_place",
                                                                     "card_layer",
                                                                     "map_close_btn",
                                                                     "map_close_text",
                                                                     "map_left_caption",
                                                                     "map_left_num",
                                                                     "map_cool_caption",
                                                                     "map_cool_time",
                                                                     "map_cost_caption",
                                                                     "map_cost_icon",
                                                                     "map_cost_num",
                                                                     "map_buy_btn",
                                                                     "map_buy_text",
                                                                     "search_btn",
                                                                     "search_text",
                                                                     "bg",
                                                                     "close"};
    static constexpr const char* DEFEND_ITEM = "windows/main_margin/peak/defend_item.json";
    static constexpr const char* ENEMY_ITEM = "windows/main_margin/peak/enemy_item.json";
    static constexpr const char* MASK = "images/icon_mask/news_shadow.png";
    // The three skeleton paths carry no file extension, unlike the layout and image paths above.
    // Keep new ones in the same form.
    static constexpr const char* BOX_GLOW = "skeletons/common/fx_ui_box002";
    static constexpr const char* TARGET_RING = "skeletons/common/fx_ui_seach001";
    static constexpr const char* SCAN = "skeletons/common/fx_ui_seach002";
    static constexpr int VIP_TO_BUY = 3;
    // 0.1 has no exact float form, so ten of these steps added up from 0 need not land exactly on
    // 1. Test for the end of a run with an ordering or a clamp, not with equality. The same holds
    // for the 0.01 steps below.
    static constexpr float MAP_STEP = 0.1f;
    static constexpr float MAP_TICK = 0.01f;
    static constexpr float SLIDE = 400;
    static constexpr float SLIDE_TIME = 1.5f;
    static constexpr float SWAP_STEP = 0.01f;
    static constexpr float SWAP_MOVE = 0.2f;
    static constexpr float AVATAR_SIZE = 80;
    static constexpr float ENEMY_AVATAR_SCALE = 0.4f;

    // PURCHASE comes first and so has the value 0, which is what a value-initialised
    // ChallengeState would be. The member state_ therefore names READY explicitly as its start.
    enum class ChallengeState { PURCHASE, RESET, READY };

    SinCityWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params);
    void onSetEventProxy() override;
    void willOpen(const nlohmann::json& params) override;
    void onEnter() override;

    // After a challenge: everything it can change, the opponent map drawn anew.
    void refreshData() override;
    // Like refreshData, this is an override and can be reached by a virtual call through a base.
    // The update methods after it are not marked so and need a SinCityWindow to call them on.
    void updateChallengeBtnTxt() override;
    void updateLeftTimes();
    void updateMap();
    void clearItems();
    void effectQuick();

    // The taps a player makes, reachable without a touch.
    void tapCollect();
    void tapBox();
    void tapShop();
    void tapRank();
    void tapRules();
    void tapRecords();
    void tapAdjust();
    void tapSwitch();
    void tapArrow(int team);
    void tapSwapTarget(int team);
    void tapChallenge();
    void tapMapBuy();
    void tapMapClose();
    void tapSearch();
    void tapCard(int place);

    // What the screen shows, for the tests.
    ChallengeState challengeState() const { return state_; }
    int pointSet() const { return pointSet_; }
    // Stores the number as given: there is no range check and nothing is redrawn, so cards already
    // on the map stay as they are.
    void setPointSet(int set) { pointSet_ = set; }
    float mapScale() const { return mapScale_; }
    bool scaling() const { return scaling_; }
    bool swapMode() const { return switch_; }
    int swapSource() const { return source_; }
    // Empty means that no countdown is held, which callers can tell apart from a countdown that
    // stands at 0.
    std::optional<long long> searchCountDown() const { return searchLeft_; }
    // The catcher node doubles as the flag, so there is no second bool to keep in step. Whoever
    // ends a reveal must reset catcher_ to null, or the reveal goes on counting as running.
    bool revealRunning() const { return catcher_ != nullptr; }
    // The card of place 1 to 3, null when that place shows none.
    engine::NodePtr card(int place) const;
    // Returned by value like card, so the caller shares ownership and the node outlives a later
    // clearing of the window's own slot.
    engine::NodePtr cardMask(int place) const;
    // Team 1 reads slot 0 and team 3 reads slot 2. The team must lie between 1 and TEAM_COUNT,
    // since 0 would turn into a huge index and operator[] checks nothing. The result is a
    // reference to the slot itself, so it shows whatever node is put there later; copy it to hold
    // on to the present one.
    const engine::NodePtr& teamItem(int team) const { return teamItems_[static_cast<std::size_t>(team - 1)]; }
    // Static, so the reward for a number of points can be asked for without building a window.
    static long long hourRewardOf(long long points);

private:
    // Both model getters are const yet hand out non-const pointers, so a const method of the
    // window can still change the model through them.
    PeakArena* peak() const;
    SelfPlayer* self() const;
    void setTexts();
    void initButtons();
    void showRankAndPoints();
    void showHourReward();
    void showTotalReward();
    void drawBox();
    void updateGlow();
    void drawTeams();
    void drawTeam(int team);
    void drawAvatars(int team);
    void showDefence(int team, bool shown);
    void setSwitchMode(bool on);
    void purchaseFlow();
    void resetFlow();
    bool crystalsFor(long long price);
    void startScale(bool opening);
    void scaleTick(bool opening);
    void buildCard(int place, int point, const nlohmann::json& enemy);
    void addCatcher();
    void removeCatcher();
    void pickPointSet();
    void stopClock();
    void showClocks();
    void toast(std::string_view key);
    void toastText(const std::string& text);

    int pointSet_ = 1;
    PeakArena::Teams teams_;
    // The braces value-initialise the percentages. Without them, plain numbers would hold
    // indeterminate values until first written.
    PeakArena::Percents percents_{};
    std::array<engine::NodePtr, PeakArena::TEAM_COUNT> teamItems_;
    bool switch_ = false;
    // 0 is no team, since teams count from 1, so it can stand for no source picked.
    int source_ = 0;
    std::shared_ptr<SpineEffect> glow_;
    ChallengeState state_ = ChallengeState::READY;
    float mapScale_ = 0;
    bool scaling_ = false;
    // Cards, masks and rings take their length from TEAM_COUNT although they belong to map places,
    // not to teams. Changing the number of teams would change the number of map slots too.
    std::array<engine::NodePtr, PeakArena::TEAM_COUNT> cards_;
    std::array<engine::NodePtr, PeakArena::TEAM_COUNT> masks_;
    std::array<std::shared_ptr<SpineEffect>, PeakArena::TEAM_COUNT> rings_;
    engine::NodePtr catcher_;
    std::optional<long long> searchLeft_;
    bool entered_ = false;
    // A token for callbacks that may run late: they keep a weak_ptr to it and check expired()
    // before touching the window. The bool's value carries no meaning, only its lifetime does, so
    // no one should store a second shared_ptr to it. Being the last member, it is destroyed before
    // the others.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
