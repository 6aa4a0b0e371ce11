#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/entity/model_admin.h"

namespace ozu {

class BattleScene;

// Runs the one battle on screen: picks the mode's world and scene for the battle id, pushes the
// scene, steps the world once or twice per display frame (the logic loop) and lets the scene show
// what it did (the view handler), pauses, changes speed, ends the battle once and leaves it.
class WorldAdmin : public std::enable_shared_from_this<WorldAdmin> {
public:
    static constexpr double FRAME_INTERVAL = 1.0 / 30;
    static constexpr double FAST_FRAME_INTERVAL = 1.0 / 45;
    // The prologue's five heroes, from the monster table.
    static constexpr int PROLOGUE_HEROES[] = {90000001, 90000002, 90000003, 90000004, 90000005};

    // Builds the world and the scene of the battle's mode and makes this the running admin. A battle
    // id without a row, or a mode with no scene, is a ScriptError and nothing starts. The world's seed
    // is `seed`, else one from the client's seed source.
    static std::shared_ptr<WorldAdmin> create(int battleId, nlohmann::json team1,
                                              nlohmann::json team2 = nullptr, nlohmann::json params = nullptr,
                                              std::optional<int64_t> seed = std::nullopt);
    // The running admin; null when no battle runs.
    static WorldAdmin* running();

    // The developer batch: for every ordered pair of the first `heroes` partners (10001001 on),
    // the pair and three random partners against five, fought headless; each report is handed to
    // `write`, over the last. Randomness comes from `clockMs`. Stops with a ScriptError at the first
    // fight that does not run or report that cannot be written; the number of fights otherwise.
    static constexpr int BATCH_HEROES = 46;
    static int runBatchTest(const battle::tables_ptr& tables, int heroes, std::uint64_t clockMs,
                            const std::function<bool(const std::string&)>& write);

    ~WorldAdmin();
    WorldAdmin(const WorldAdmin&) = delete;
    WorldAdmin& operator=(const WorldAdmin&) = delete;

    void startRun();
    void pushScene();
    void run();
    void switchLogicLoop(int index);
    void battleEnd();
    void stop();
    void pauseModelAdmin();
    void resume();
    void pauseBtnClick();
    void pauseBtnResume();
    // Undoes one counted pause without restarting anything: a pause window continued after the
    // battle's end leaves the loops to the next wave, but its pause must not stay counted.
    void undoPause();
    void setGameSpeed(double speed, bool isSet);
    bool checkBattleEnd() const;
    void exit();
    // Lets the next wave run again after an end (wave modes call it with the wave change).
    void clearEnded() { ended_ = false; }

    int battleId() const { return battleId_; }
    const nlohmann::json& params() const { return params_; }
    double gameSpeed() const { return gameSpeed_; }
    int currentLoop() const { return currentLoop_; }
    bool inModelAdminPause() const { return inModelAdminPause_; }
    std::optional<int> pauseTag() const { return pauseTag_; }
    bool ended() const { return ended_; }
    // How many times the battle ended (a wave battle ends once per wave).
    int battleEnds() const { return battleEnds_; }
    bool hasLogicLoop() const { return battleHandler_ != 0; }
    bool hasViewHandler() const { return viewHandler_ != 0; }
    // The loop installed: 1 normal, 2 big skill, 3 and 4 the same at double speed; 0 none.
    int installedLoop() const { return installedLoop_; }
    const std::vector<int>& loadHeroId() const { return loadHeroId_; }
    // The fighters' table ids, each followed by its summoned creatures', each id once: the
    // skeletons made present before the scene is pushed.
    std::vector<long long> preloadList() const;
    int64_t seed() const { return seed_; }

    battle::model_admin& world() const { return *world_; }
    BattleScene* scene() const { return scene_.get(); }
    const std::shared_ptr<BattleScene>& sceneHandle() const { return scene_; }

private:
    WorldAdmin(int battleId, nlohmann::json team1, nlohmann::json team2, nlohmann::json params);
    void loadAdmin(std::optional<int64_t> seed);
    void setupCampaign(int type, std::optional<int64_t> seed);
    void setupPrologue(std::optional<int64_t> seed);
    // Arena and peak-arena replays of a report.
    void setupReplay(int type);
    // The world boss and the two new-year battles.
    void setupBoss(int type, std::optional<int64_t> seed);
    // The developer test duel: fought headless, its report written and replayed.
    void setupTest(std::optional<int64_t> seed);
    // The developer batch: no world and no scene remain.
    void setupBatch();
    // Replays report_ on the scene a replay mode picks; `preload` notes the report's fighters.
    void replayReport(const std::string& what, bool preload = true);
    void setupMarch(std::optional<int64_t> seed);
    void setupGuild(std::optional<int64_t> seed);
    // The pawn lists with the player's team (`team1_`) on side 1, its ids noted for preloading.
    battle::model_lists ownTeam(const battle::battle_tables& tables);
    void installLoop(int loop);
    void installViewHandler();
    // One logic frame of the loop; false once the battle has ended.
    bool step(bool mpPhase);

    int battleId_;
    nlohmann::json team1_, team2_, params_;
    double gameSpeed_ = 1;
    std::vector<int> loadHeroId_;
    int currentLoop_ = 1;
    bool inModelAdminPause_ = false;
    std::optional<int> pauseTag_;
    bool ended_ = false;
    int battleEnds_ = 0;
    int battleHandler_ = 0;
    int viewHandler_ = 0;
    int installedLoop_ = 0;
    int64_t seed_ = 0;
    // The replayed report; the replay world reads it in place.
    nlohmann::json report_;
    std::unique_ptr<battle::model_admin> world_;
    std::shared_ptr<BattleScene> scene_;
};

}  // namespace ozu
