// Team selection's world boss start: the server says how much of the boss is left, and a boss
// already beaten sends the player back to the boss screen.
#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/json_number.h"
#include "app/helpers/prompts.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"

namespace ozu {

// Asks the server to open the boss fight and starts the battle locally only once the answer
// carries boss info with hp above zero. Stage, boss number and heroes are gathered before the
// request and travel by value into the reply handler, so the battle can still be built after the
// window has closed. Each reply handled while the window lives closes it, whether the fight starts
// or not.
void SelectTeamWindow::startWorldBossBattle() {
    if (!hasApp()) return;
    const nlohmann::json team = teamData();
    // A missing bossIndex comes through as null and falls back to boss 1.
    const long long index = wholeNumber(openParams().value("bossIndex", nlohmann::json())).value_or(1);
    const long long fightId = static_cast<long long>(app().tables().campaign->fightID(campaignID_));
    app().backend().request(
        mid::WORLD_BOSS_START_FIGHT, {{"boss_index", index}, {"formation", getFormationStr()}},
        [handle = engine::NodeHandle(shared_from_this()), this, team, index, fightId](
            error err, const nlohmann::json& answer, const nlohmann::json&) {
            // The reply can arrive after the window is gone; the handle is checked before anything
            // touches this.
            if (!handle.lock()) return;
            WindowManager& windows = manager();
            if (err != error::OK) {
                windows.closeWindow(this);
                return errorTip();
            }
            // A refusal: the connection layer has shown its error.
            if (answer.contains("error_code")) return windows.closeWindow(this);
            const nlohmann::json& boss = jsonField(answer, "boss_info");
            if (!boss.is_object()) {
                windows.closeWindow(this);
                return errorTip();
            }
            // An hp that can't be read counts as 0, so it takes the beaten branch.
            const double hp = readNumberField(boss, "hp").value_or(0);
            if (hp <= 0) {
                ToastWindow::open(windows, windows.hooks().translate("WORLD_BOSS_STATE_3"));
                // The stored hp drops to 0 before the boss screen is called, so a refresh there
                // can't find the old value.
                if (auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER))
                    self->worldBossInfos_[index]["hp"] = 0;
                if (WindowPtr screen = windows.getWindow("world_boss")) screen->onRestorShow();
                return windows.closeWindow(this);
            }
            windows.closeWindow(this);
            // The boss enters with the hp just reported, so damage from earlier fights carries
            // over.
            const nlohmann::json params = {{"boss_index", index},
                                           {"hero_status", {{"health", 1}, {"mp", 0}, {"hp", boss["hp"]}}}};
            WorldAdmin::create(static_cast<int>(fightId), team, nullptr, params)->startRun();
        });
}

}  // namespace ozu
