// The team window for the arena: the opponent's defence shown as a strip, the challenge the server
// fights and whose report is replayed, and the defence team saved.
#include "app/app_context.h"
#include "app/arena/models/arena.h"
#include "app/arena/nodes/defence_avatar.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/script_error.h"
#include "app/helpers/prompts.h"
#include "app/model/json_fields.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/nodes/label.h"

namespace ozu {
namespace {

// The battle the server's arena reports are replayed in.
constexpr int ARENA_BATTLE = 30001;
constexpr float ARENA_AVATAR = 65;
// Distance from one avatar's position to the next: at size 65 it leaves a gap of 15, and the third
// avatar stands at x = 160.
constexpr float ARENA_STEP = 80;
// A refused fight: a sealed hero stands in the team.
constexpr long long SEALED_HERO = 31005;

}  // namespace

void SelectTeamWindow::setArenaRecommendTeam() {
    // The background is shown before the data is checked, so an opponent without a defence list
    // gets an empty strip.
    require("recommend_team_bg")->setVisible(true);
    engine::NodePtr box = require("recommand_team_container");
    // A copy held in a local, because heroes below may refer into it.
    const nlohmann::json enemy = openParams().value("matchEnemy", nlohmann::json::object());
    const nlohmann::json& heroes = jsonField(enemy, "defence_info");
    if (!heroes.is_array() || !hasApp()) return;
    for (std::size_t k = 0; k < heroes.size(); ++k) {
        // Names count from 1 and positions from 0: the first hero is "enemy_1" at x = 0.
        engine::NodePtr cell = defenceAvatar(heroes[k], ARENA_AVATAR, "enemy_" + std::to_string(k + 1));
        cell->setPosition({static_cast<float>(k) * ARENA_STEP, 0});
        box->addChild(cell);
    }
}

void SelectTeamWindow::startArenaBattle() {
    if (!hasApp()) return;
    const nlohmann::json enemy = openParams().value("matchEnemy", nlohmann::json::object());
    // The window stays open while the request runs, and the reply decides whether it closes.
    app().backend().request(
        mid::ARENA_FIGHT,
        {{"campaign_type", campaignType_},
         {"formation", getFormationStr()},
         {"enemy_id", jsonField(enemy, "player_id")}},
        [handle = engine::NodeHandle(shared_from_this()), this](error err, const nlohmann::json& answer,
                                                                const nlohmann::json&) {
            // Has to come first: the handle is empty once the window is gone, and everything below
            // uses this.
            if (!handle.lock()) return;
            if (!succeeded(err, answer)) {
                // The request itself went through but the fight was refused. For a sealed hero the
                // window stays open with a toast, so the team can be changed; any other failure
                // closes it and shows the general tip.
                if (err == error::OK && readWholeField(answer, "error_code") == SEALED_HERO)
                    return toast("CHANGE_SEAL_HERO_TIPS");
                manager().closeWindow(this);
                return errorTip();
            }
            // The award is handed over before the report is looked at, so it reaches the arena
            // window even when there is nothing to replay. Without that window the cast gives null
            // and the step is skipped.
            auto* screen = dynamic_cast<ArenaScreenAccess*>(manager().getWindow("exercise_window").get());
            if (screen) screen->setCrystalAward(readWholeField(answer, "award_crystal").value_or(0));
            const nlohmann::json& report = jsonField(answer, "battle_report");
            // A fight without a report still succeeded; there is just no battle to show, so the
            // window closes quietly.
            if (!report.is_string() || report.get_ref<const std::string&>().empty()) {
                manager().closeWindow(this);
                return;
            }
            try {
                // The world admin closes this window when it pushes the battle.
                WorldAdmin::create(ARENA_BATTLE, nullptr, nullptr, {{"report", report}})->startRun();
            } catch (const ScriptError& e) {
                // The fight has already been decided by the server, so a report that cannot be
                // replayed only costs the replay: the window closes and a toast tells the player.
                engine::log(std::string("arena fight: the report does not replay: ") + e.what());
                manager().closeWindow(this);
                ToastWindow::open(manager(), manager().hooks().translate("ARENA_RECORD_OUT_OF_DATE"));
            }
        });
}

void SelectTeamWindow::saveArenaDefence() {
    auto* arena = hasApp() ? app().models().load<Arena>(ModelType::ARENA) : nullptr;
    if (!arena) return;
    std::vector<long long> ids;
    // Lent heroes are left out, since they are built on the client with the shared ASSISTANT id.
    // The others keep their order in the team.
    for (const HeroPtr& hero : team_)
        if (!isNpcHero(hero)) ids.push_back(hero->getHeroID());
    arena->refreshDefenseTeam(ids, [handle = engine::NodeHandle(shared_from_this()), this](error err) {
        // On an error the window stays open with the team as it is.
        if (!handle.lock() || err != error::OK) return;
        app().dispatcher().dispatchEvent(Event(event::UPDATE_ARENA_DEFENCE));
        // Closing is passed to scrollContainer as its callback and not done here, so the event
        // above goes out before the window closes.
        scrollContainer([this] { manager().closeWindow(this); });
    });
}

}  // namespace ozu
