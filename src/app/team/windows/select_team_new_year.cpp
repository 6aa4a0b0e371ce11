// Team selection's new-year start: the server spends the day's challenge and the battle takes the
// three buffs at the levels the kept record owns.
#include "app/activities/models/new_year_rules.h"
#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/core/enum_value.h"
#include "app/core/enums/select_team_type.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/prompts.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/campaign_table.h"
#include "app/tables/new_year_monster_tables.h"
#include "app/team/windows/select_team_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

// The new-year nodes are hidden for the other types of selection, which need nothing further from
// here.
void SelectTeamWindow::initNewYear() {
    const bool newYear = type_ == wire(SelectTeamType::NEW_YEAR_MONSTER);
    require("new_year_things")->setVisible(newYear);
    if (!newYear) return;
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };
    // Without a usable progress number the first stage's text is shown. Stage 2 asks for the key
    // "NIANSHOU_ATTENTION_2".
    const long long stage = wholeNumber(openParams().value("nowProgress", nlohmann::json())).value_or(1);
    setStringByType(*require<engine::Label>("new_year_attention"),
                    tr("NIANSHOU_ATTENTION_" + std::to_string(stage)), wire(fontType::YELLOW_LIGHT));
    setStringByType(*require<engine::Label>("buff_text"), tr("ENCOURAGE_HERO"), wire(fontType::WHITE_BUTTON));
    onRelease(require("buff_btn"), [this] {
        manager().hooks().playButtonSound();
        manager().openWindow("new_year_buffs");
    });
}

void SelectTeamWindow::startNewYearBattle() {
    if (!hasApp()) return;
    // The team and the fight id are taken before the request and captured by value, so the battle
    // does not depend on the window, which is closed before the battle is created.
    const nlohmann::json team = teamData();
    const long long fightId = static_cast<long long>(app().tables().campaign->fightID(campaignID_));
    app().backend().request(
        mid::NEW_YEAR_START_FIGHT, nlohmann::json::object(),
        [handle = engine::NodeHandle(shared_from_this()), this, team, fightId](
            error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (!handle.lock()) return;
            // The manager is fetched while the window is still open, because it is needed to close
            // it. The window closes on success and on refusal alike.
            WindowManager& windows = manager();
            windows.closeWindow(this);
            if (err != error::OK || answer.contains("error_code")) {
                // A refusal has its own toast from the connection.
                if (err != error::OK) errorTip();
                return;
            }
            // The player's record is read when the answer arrives, not when the request is sent.
            // If it or the buff table is absent, the battle starts with an empty list of auras.
            SelfPlayer* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
            const NewYearMonsterBuffTable* buffs = app().tables().newYearMonsterBuff.get();
            const nlohmann::json auros = self && buffs ? new_year::aurasOf(self->newYearMonsterInfos_, *buffs)
                                                       : nlohmann::json::array();
            // No enemies are handed over here: null takes the place of the list, and the fight is
            // named by its id.
            WorldAdmin::create(static_cast<int>(fightId), team, nullptr, {{"auros", auros}})->startRun();
        });
}

}  // namespace ozu
