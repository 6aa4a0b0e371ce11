/*
 * Shows one member and lets an officer appoint, hand the presidency to, or expel that member.
 * Opening takes the viewer's job, the member and the name of the parent window from the params,
 * and these decide the buttons and the checks in each action. The three actions share one course:
 * check the jobs, ask, send the request, and on success show a toast and bring the other windows
 * up to date before this one closes. In the job values used here 0 is a plain member, 1 the
 * president and 2 the vice president.
 */
#include "app/guild/windows/guild_member_manage_menu_window.h"

#include "app/app_context.h"
#include "app/core/text_format.h"
#include "app/guild/guild_fields.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/officer_rules.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/guild/windows/guild_member_manage_window.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/net/succeeded.h"
#include "app/pictures/hero_cards.h"
#include "app/ui/alert_window.h"
#include "app/ui/toast_window.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/label.h"

namespace ozu {

using guild_fields::text;
using guild_fields::whole;

std::string GuildMemberManageMenuWindow::tr(std::string_view key) const {
    return manager().hooks().translate(key);
}

std::string GuildMemberManageMenuWindow::memberName() const {
    return text(member_, "name");
}

void GuildMemberManageMenuWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    if (hasApp()) guild_ = app().models().load<SelfGuild>(ModelType::SELF_GUILD);
    // The viewer's job comes from the opener's params and is not read from the guild model, so it
    // stays fixed while this menu is open.
    viewerJob_ = whole(params, "job");
    parent_ = text(params, "parent");
    member_ = jsonField(params, "myItem");
    const long long memberJob = whole(member_, "job");
    require<engine::Label>("name")->setString(memberName());
    require<engine::Label>("lev")->setString(formatText(tr("REGION_LEV"), whole(member_, "lev")));
    if (hasApp()) {
        engine::NodePtr avatar = require("avatar");
        // Clears what the avatar node held, so the new picture is not laid over an older one.
        avatar->removeAllChildren();
        setPlayerAvatar(whole(member_, "avatar_id"), whole(member_, "avatar_frame_id"), 0.8f, avatar,
                        installedPictureSources());
    }
    require<engine::Label>("mastar_words")->setString(tr("UP_TO_MASTER"));
    require<engine::Label>("tick_words")->setString(tr("TICK_OUT"));
    // The button is a switch and its text must match what appoint will do: a president looking at
    // a job 2 member sees the removal text, and every other pairing sees the appointment text.
    require<engine::Label>("fu_mastar_words")
        ->setString(tr(viewerJob_ == 1 && memberJob == 2 ? "JIECHU" : "UP_TO_FU_MASTER"));
    auto wire = [this](const char* node, std::function<void()> fn) {
        onRelease(require(node), [this, fn = std::move(fn)] {
            manager().hooks().playButtonSound();
            fn();
        });
    };
    if (viewerJob_ == 2) {
        // A vice president only expels: the expel button stands where the hand-over was.
        require("master_btn")->setVisible(false);
        require("fu_master_btn")->setVisible(false);
        // A hidden node keeps its position, so master_btn can still be asked for its place after
        // it was hidden.
        require("tick_btn")->setPosition(require("master_btn")->getPosition());
    }
    wire("fu_master_btn", [this] { appoint(); });
    wire("master_btn", [this] { handOver(); });
    wire("tick_btn", [this] { expel(); });
}

void GuildMemberManageMenuWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    addBlockLayer();
}

// Switches a member between jobs 0 and 2. Only viewer job 1 may do so, and a tap under any other
// condition is ignored without a message.
void GuildMemberManageMenuWindow::appoint() {
    const long long memberJob = whole(member_, "job");
    if (viewerJob_ != 1 || (memberJob != 0 && memberJob != 2) || !guild_) return;
    const bool removing = memberJob == 2;
    // Name and direction are fixed now and carried through both callbacks, so the question and the
    // final toast speak of the same change.
    const std::string name = memberName();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(
        manager(), AlertType::YES_NO,
        {formatText(tr(removing ? "GUILD_REMOVE_JOB_ALERT" : "GUILD_APPOINT_JOB_ALERT"), name)},
        [this, alive, removing, name](std::optional<bool> yes) {
            if (alive.expired() || !yes || !*yes) return;
            // The job sent is the one the member shall have: a member with job 2 gets 0, one with
            // job 0 gets 2. A member without a player_id sends null as member_id.
            guild_->setJob(
                {{"job", removing ? 0 : 2}, {"member_id", member_.value("player_id", nlohmann::json())}},
                [this, alive, removing, name](error err, const nlohmann::json& answer) {
                    if (alive.expired() || !succeeded(err, answer)) return;
                    ToastWindow::open(
                        manager(),
                        formatText(tr(removing ? "GUILD_REMOVE_JOB_OK" : "GUILD_APPOINT_JOB_OK"), name));
                    afterJobChange(answer);
                });
        });
}

// Refreshes the member screen from the answer at once, then the home after a load of its own. A
// parent that is closed or of another type makes the cast null and is skipped.
void GuildMemberManageMenuWindow::afterJobChange(const nlohmann::json& answer) {
    // A null answer is handed on as the number 0, so init receives a value other than null.
    if (auto list = std::dynamic_pointer_cast<GuildMemberManageWindow>(manager().getWindow(parent_)))
        list->init(answer.is_null() ? nlohmann::json(0) : answer);
    // Without an open home there is no list left to refresh, so the menu closes without a further
    // request.
    if (!manager().isWindowOpen("guild_main")) {
        manager().closeWindow(this);
        return;
    }
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // The home sorts the members held by the model, so they must be loaded before sortByType. The
    // menu closes only in this reply; after a failed load it stays open.
    guild_->loadTeam([this, alive](error err, const nlohmann::json& answer) {
        if (alive.expired() || !succeeded(err, answer)) return;
        // Looked up again here because the home may have closed while the load was running; the
        // cast then gives null.
        if (auto home = std::dynamic_pointer_cast<GuildMainWindow>(manager().getWindow("guild_main")))
            home->sortByType();
        manager().closeWindow(this);
    });
}

// Gives the presidency to the member shown, under the same checks as appoint: viewer job 1 and
// member job 0 or 2. The request is setJob with job 1 for that member.
void GuildMemberManageMenuWindow::handOver() {
    const long long memberJob = whole(member_, "job");
    if (viewerJob_ != 1 || (memberJob != 0 && memberJob != 2) || !guild_) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {tr("TEAM_PRESIDENT_TRANSFER")},
                      [this, alive](std::optional<bool> yes) {
                          if (alive.expired() || !yes || !*yes) return;
                          guild_->setJob(
                              {{"job", 1}, {"member_id", member_.value("player_id", nlohmann::json())}},
                              [this, alive](error err, const nlohmann::json& answer) {
                                  if (alive.expired() || !succeeded(err, answer)) return;
                                  ToastWindow::open(manager(), tr("GUILD_CHANGE_PRESIDENT_OK"));
                                  if (manager().isWindowOpen("guild_main")) {
                                      // Not waited for: the menus close at once.
                                      SelfGuild* guild = guild_;
                                      // The reply below comes after this window has been told to
                                      // close, so it holds the manager by reference and uses
                                      // neither this nor guild_.
                                      WindowManager& windows = manager();
                                      guild->loadTeam([&windows](error err, const nlohmann::json& answer) {
                                          if (!succeeded(err, answer)) return;
                                          if (auto home = std::dynamic_pointer_cast<GuildMainWindow>(
                                                  windows.getWindow("guild_main")))
                                              home->sortByType();
                                      });
                                  }
                                  // The officers' menu and the parent close along with this menu.
                                  // This window goes last, since manager() and parent_ are read
                                  // through it.
                                  manager().closeWindow("guild_manage_menu");
                                  manager().closeWindow(parent_);
                                  manager().closeWindow(this);
                              });
                      });
}

// Whether the two jobs allow it is left to officer_rules::mayActOn, unlike the other two actions,
// because a vice president may expel too. A pairing it refuses ends here without a message.
void GuildMemberManageMenuWindow::expel() {
    const long long memberJob = whole(member_, "job");
    if (!officer_rules::mayActOn(viewerJob_, memberJob) || !guild_) return;
    // Copied into the callbacks so that the question and the toast after the expulsion name the
    // same member.
    const std::string name = memberName();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    AlertWindow::open(manager(), AlertType::YES_NO, {formatText(tr("GUILD_KICK_OUT_ALERT"), name)},
                      [this, alive, name](std::optional<bool> yes) {
                          if (alive.expired() || !yes || !*yes) return;
                          guild_->kickTeam(
                              {{"member_id", member_.value("player_id", nlohmann::json())}},
                              [this, alive, name](error err, const nlohmann::json& answer) {
                                  if (alive.expired() || !succeeded(err, answer)) return;
                                  ToastWindow::open(manager(), formatText(tr("GUILD_KICK_OUT_OK"), name));
                                  // The member screen is rebuilt from the answer before this menu
                                  // closes. If it is no longer open, or the parent is another kind
                                  // of window, only the closing is left.
                                  if (auto list = std::dynamic_pointer_cast<GuildMemberManageWindow>(
                                          manager().getWindow(parent_)))
                                      list->init(answer);
                                  manager().closeWindow(this);
                              });
                      });
}

}  // namespace ozu
