#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/count_down.h"
#include "app/model/model_access.h"
#include "app/ui/base_window.h"
#include "engine/nodes/label.h"

namespace ozu {

class Arena;
class SelfPlayer;

// "exercise_window": the arena screen. The player's rank, defence team and power, the challenges
// left with the cool-down or the purchase tip, and the opponents on offer; from here the player
// changes opponents, cuts the cool-down short, buys challenges, adjusts the defence and challenges.
// It is always opened with a fresh arena load, and reloads when it comes back after a battle.
class ExerciseWindow : public BaseWindow, public ArenaScreenAccess {
public:
    static constexpr std::array<std::string_view, 31> REQUIRED_NODES{"title",
                                                                     "my_rank_text",
                                                                     "rank_node",
                                                                     "defence_text",
                                                                     "power_text",
                                                                     "power_num",
                                                                     "defence_container",
                                                                     "left_count_text",
                                                                     "left_count_num",
                                                                     "add_btn",
                                                                     "tip_node",
                                                                     "tip_time",
                                                                     "after_challenge_text",
                                                                     "consume_text",
                                                                     "coin_icon",
                                                                     "cost_num",
                                                                     "reset_text",
                                                                     "change_btn",
                                                                     "change_text",
                                                                     "enemy_container",
                                                                     "adjust_btn",
                                                                     "adjust_text",
                                                                     "rank_btn",
                                                                     "rank_text",
                                                                     "supply_btn",
                                                                     "supply_text",
                                                                     "rule_btn",
                                                                     "rule_text",
                                                                     "record_btn",
                                                                     "record_text",
                                                                     "close"};
    static constexpr const char* ENEMY_CARD = "windows/main_bottom/exercise_window/enemy_card.json";
    static constexpr const char* EMPTY_SLOT = "windows/main_bottom/exercise_window/unselect.png";
    static constexpr long long RESET_PRICE = 50;
    static constexpr long long RESET_VIP = 3;
    static constexpr float CARD_SIZE = 105;
    static constexpr float CARD_STEP = 120;
    static constexpr int SLOTS = 5;
    static constexpr float ENEMY_AVATAR_SCALE = 0.6f;
    static constexpr float ENEMY_GAP = 8;
    static constexpr float INFO_GAP = 20;
    static constexpr long long RANK_BOARD = 10001;
    static constexpr engine::Vec2 HAND_PLACE{1118, 110};

    // The change button: new opponents, cut the cool-down, buy challenges.
    enum Mode : int { CHANGE = 1, RESET_TIME = 2, BUY = 3 };

    using BaseWindow::BaseWindow;
    ~ExerciseWindow() override;
    void willOpen(const nlohmann::json& params) override;
    void didOpen(const nlohmann::json& params) override;
    void willClose(const nlohmann::json& params) override;
    void onRestorShow() override;

    // Shows the record's rank, or the model's with none.
    void setupSelfInfo(const nlohmann::json& record);
    void setupSelfInfo() override { setupSelfInfo(nullptr); }
    void setCrystalAward(long long crystals) override { crystalAward = crystals; }
    void setInRecording(bool recording) override { inRecording = recording; }
    void updateLeftCountAndTime();
    void stopMatchTimer();
    // A second of the cool-down's count: the time shown, or at the end the tip gone.
    void matchTick(double remaining);

    // The taps a player makes, reachable without a touch.
    void tapChange();
    void tapBuy();
    void tapChoose(std::size_t index);
    void holdCard(std::size_t index, bool down);

    int resetIndex = CHANGE;
    std::optional<long long> crystalAward;
    bool inRecording = false;
    long long lastRank = 0;
    bool needShowGnf = false;
    const std::vector<long long>& defenceTeam() const { return defenceTeam_; }
    const nlohmann::json& response() const { return response_; }
    bool countDownRunning() const { return matchCountDown_ && matchCountDown_->isRunning(); }
    const std::vector<engine::NodePtr>& enemyCards() const { return enemyCards_; }
    // The count-down's text: minutes and seconds of what is left of the hour.
    static std::string countDownText(long long seconds);

private:
    void setTexts();
    void wireButtons();
    void subscribe();
    void drawResponse();
    void setupEnemies(const nlohmann::json& enemies);
    void setupDefence(const nlohmann::json& formation);
    void setChangeMode(int mode);
    void showTime(long long seconds);
    void buyTicket();
    void resetPrompt(std::function<void()> afterReset);
    void vipNotice();
    void startChallenge(const nlohmann::json& enemy);
    void removeHand();
    void addHand();
    void openRecords();
    void checkBestRank();
    bool canReset() const;
    void toast(std::string_view key);
    void click(int buttonId);
    Arena* arena() const;
    SelfPlayer* self() const;

    nlohmann::json response_ = nlohmann::json::object();
    std::vector<long long> defenceTeam_;
    std::vector<engine::NodePtr> selfCards_;
    std::vector<engine::NodePtr> enemyCards_;
    // The opponents the cards show: the opening answer's, then each change's.
    nlohmann::json shownEnemies_ = nlohmann::json::array();
    engine::LabelPtr rankLabel_;
    std::unique_ptr<CountDown> matchCountDown_;
    // Guards the taps that wait for a request.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ozu
