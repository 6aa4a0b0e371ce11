/*
 * Offers the officers' actions and opens their screens, mostly after a fresh load, so that a
 * screen reading the guild model as it opens finds current data. A failed load opens nothing and
 * leaves the menu as it was. Guild mail and dissolving need no load but depend on the viewer's
 * job, where 1 is the president. Dissolving asks first, then checks job and member count, and
 * closes both the home and this menu once the request succeeds.
 */
#include "app/guild/windows/guild_manage_menu_window.h"

#include "app/app_context.h"
#include "app/guild/models/self_guild.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/ui/alert_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"

namespace ozu {

std::string GuildManageMenuWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

void GuildManageMenuWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    for (auto [node, key] :
         {std::pair{"quest_btn", "JOIN_LIST"}, std::pair{"manage_btn", "MEMBER_MANAGE"},
          std::pair{"message_btn", "CHANGE_NOTICE"}, std::pair{"setting_btn", "GUILD_SETTING"},
          std::pair{"email_btn", "ALL_MAIL"}, std::pair{"dissolute_btn", "DISSOLUTE_GUILD"}})
        require<engine::Button>(node)->setTitleText(tr(key));
    // Plays the button sound before the action and keeps the function inside the handler, which
    // outlives this helper.
    auto wire = [this](const char* node, std::function<void()> fn) {
        onRelease(require(node), [this, fn = std::move(fn)] {
            manager().hooks().playButtonSound();
            fn();
        });
    };
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // Two loads run one after the other, the own guild and then the applications, and only the
    // success of both opens the screen. guild_join copies apply_players from the model as it
    // opens, so opening it earlier would show an older list.
    wire("quest_btn", [this, alive] {
        if (!guild_) return;
        guild_->loadSelfGuild([this, alive](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            guild_->loadAllApply([this, alive](error err, const nlohmann::json& answer) {
                if (!alive.expired() && succeeded(err, answer)) manager().openWindow("guild_join");
            });
        });
    });
    wire("manage_btn", [this, alive] {
        if (!guild_) return;
        // The member screen waits for this load and is told the name of the window it was opened
        // from.
        guild_->loadTeam([this, alive](error err, const nlohmann::json& answer) {
            if (!alive.expired() && succeeded(err, answer))
                manager().openWindow("guild_member_manage", {{"parent", "guild_manage_menu"}});
        });
    });
    wire("message_btn", [this] { openAfterSelfGuild("guild_setting_data"); });
    wire("setting_btn", [this] { openAfterSelfGuild("guild_setting"); });
    // Checks the job at the tap, not at opening: job 1 gets the mail screen, while any other job
    // or no guild model gets the notice.
    wire("email_btn", [this] {
        if (guild_ && guild_->job == 1) {
            manager().openWindow("guild_message");
            return;
        }
        AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_MESSAGE_JOB_LIMMIT_ALERT")});
    });
    wire("dissolute_btn", [this] { dissolve(); });
}

void GuildManageMenuWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    // Taps beside the menu reach nothing below and close nothing.
    addBlockLayerWithNoTouchEvent(engine::Color4B{0, 0, 0, 0});
}

// The name is kept as a bare pointer until the answer comes, so callers must pass text that lives
// that long, as the string literals in willOpen do.
void GuildManageMenuWindow::openAfterSelfGuild(const char* window) {
    if (!guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    guild_->loadSelfGuild([this, alive, window](error err, const nlohmann::json& answer) {
        if (!alive.expired() && succeeded(err, answer)) manager().openWindow(window);
    });
}

void GuildManageMenuWindow::dissolve() {
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(
        manager(), AlertType::YES_NO, {tr("TEAM_DISSOLUTION_ALERT")}, [this, alive](std::optional<bool> yes) {
            // The conditions are tested after the yes, on the model as it stands then. Job 2 gets
            // the job notice whatever the count; job 1 with 5 members gets the number notice; job
            // 1 with a count of 1 goes on to the request.
            if (alive.expired() || !yes || !*yes || !guild_) return;
            if (guild_->job != 1) {
                AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_DISSOLUTION_JOB_ALERT")});
                return;
            }
            if (guild_->member_nums > 1) {
                AlertWindow::open(manager(), AlertType::CONFIRM, {tr("TEAM_DISSOLUTION_NUM_ALERT")});
                return;
            }
            guild_->dissolutionTeam([this, alive](error err) {
                if (alive.expired() || err != error::OK) return;
                // The home closes first and this menu last, because manager() is reached through
                // this window.
                manager().closeWindow("guild_main");
                manager().closeWindow(this);
            });
        });
}

}  // namespace ozu
