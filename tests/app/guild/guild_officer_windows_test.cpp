// The officers' screens as "dev" meets them against the development server: dissolving's
// questions, the mail's job check, the member menus' after-success steps, the settings' arrows,
// typed level and price, and the mail's placeholders.
#include <gtest/gtest.h>

#include "../campaign/logged_in_dev.h"
#include "app/core/event_dispatcher.h"
#include "app/core/text_format.h"
#include "app/driver/screen_driver.h"
#include "app/guild/models/self_guild.h"
#include "app/guild/windows/guild_join_window.h"
#include "app/guild/windows/guild_main_window.h"
#include "app/guild/windows/guild_member_manage_window.h"
#include "app/guild/windows/guild_message_window.h"
#include "app/guild/windows/guild_setting_data_window.h"
#include "app/guild/windows/guild_setting_window.h"
#include "app/ui/alert_window.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/text_field.h"

namespace ozu {
namespace {

// Places the player in a seeded guild with a chosen job and drives the officers' windows by taps,
// drags and typing, or calls the model and windows directly where a tap could not reach the case.
// officerWith is the entry for most tests: it writes the job into the store, loads the guild into
// the client and leaves the home and the officers' menu open, so store edits that the client
// should know come before it and edits that should surprise it come after. Requests are checked by
// the server's counters, and results by comparing window, model and store, which may differ on
// purpose until the next load.
class GuildOfficerWindowsTest : public test::LoggedInDev {
protected:
    void SetUp() override {
        test::LoggedInDev::SetUp();
        if (HasFatalFailure()) return;
        // The level is written to the store and reaches the client's models through the reload.
        setPlayer("lev", 40);
        reload();
        guild = driver->context().models().load<SelfGuild>(ModelType::SELF_GUILD);
        ASSERT_TRUE(guild);
        // The guild that takes apply_type 0 with the lowest id; the settings test relies on this
        // starting type when it steps below 0.
        auto st =
            store().prepare("SELECT guild_id FROM guilds WHERE apply_type = 0 ORDER BY guild_id LIMIT 1");
        ASSERT_TRUE(st.step());
        guildId = st.integer(0);
    }
    // For statements without parameters: callers join numeric ids into the text. The result, if
    // there is one, is dropped.
    void exec(const std::string& sql) {
        auto st = store().prepare(sql);
        st.run();
    }
    // The player in the guild with this job (a president replaces the robot one), the guild loaded
    // and its home and officers' menu open.
    void officerWith(long long job) {
        // The old president is demoted first and the guild's president column changed too, since
        // the office is kept in both places.
        if (job == 1) {
            exec("UPDATE guild_members SET job = 0 WHERE job = 1 AND guild_id = " + std::to_string(guildId));
            exec("UPDATE guilds SET president = " + std::to_string(playerId) +
                 " WHERE guild_id = " + std::to_string(guildId));
        }
        // OR REPLACE lets a test call this twice: the dissolving test enters the player as vice
        // president and later as president, and his one row changes its job.
        auto add = store().prepare(
            "INSERT OR REPLACE INTO guild_members(player_id, guild_id, job, join_time, last_time) VALUES(?, "
            "?, ?, 0, "
            "0)");
        add.bind(1, playerId).bind(2, guildId).bind(3, job);
        add.run();
        setPlayer("guild_id", guildId);
        // Both loads are waited for in turn, so the home opens on a model that already holds the
        // new job.
        guild->loadTeam();
        // An ASSERT in this helper ends the helper alone; the calling test goes on and fails at
        // its next step.
        ASSERT_TRUE(driver->waitForNetwork());
        guild->loadSelfGuild();
        ASSERT_TRUE(driver->waitForNetwork());
        windows().openWindow("guild_main");
        ASSERT_TRUE(driver->waitForWindow("guild_main"));
        ASSERT_TRUE(driver->frames(20));
        // The menu opens for officers. A player with job 0 gets a toast instead, so this helper
        // serves jobs 1 and 2.
        ASSERT_TRUE(driver->tap("guild_main/manage_btn"));
        ASSERT_TRUE(driver->waitForWindow("guild_manage_menu"));
        ASSERT_TRUE(driver->frames(10));
    }
    // Needs the officers' menu to be open, as officerWith leaves it. The members come with a
    // request, so the network is waited for before any row is used.
    void openMembers() {
        ASSERT_TRUE(driver->tap("guild_manage_menu/manage_btn"));
        ASSERT_TRUE(driver->waitForWindow("guild_member_manage"));
        ASSERT_TRUE(driver->waitForNetwork());
        ASSERT_TRUE(driver->frames(20));
    }
    // Looked up anew at each call and null once the window is closed, so use it only while the
    // list is open.
    std::shared_ptr<GuildMemberManageWindow> members() {
        return std::dynamic_pointer_cast<GuildMemberManageWindow>(windows().getWindow("guild_member_manage"));
    }
    // The row of the shown list holding that job and not the player.
    std::string rowOf(long long job) {
        // Row names count from 1 while the list counts from 0: a match at shown[4] is
        // "manage_row_5". If nobody fits, the answer is an empty string, which callers may test.
        const nlohmann::json& shown = members()->shownMembers();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].value("job", -1LL) == job && shown[i].value("player_id", 0LL) != playerId)
                return "manage_row_" + std::to_string(i + 1);
        return "";
    }
    // The same numbering from 1 as in rowOf, but searching by the player's id alone, whatever his
    // job.
    std::string ownRow() {
        const nlohmann::json& shown = members()->shownMembers();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].value("player_id", 0LL) == playerId) return "manage_row_" + std::to_string(i + 1);
        return "";
    }
    // A new player of the region applying to the guild.
    long long applicant(const char* sid) {
        auto r = server.server().handle({{"mid", mid::RETRIEVE_TOKEN},
                                         {"sid", sid},
                                         {"region", dev::DevPlayer::load(store(), playerId)->get("region")}});
        // The token request with an unused sid creates the player; his id is needed for the
        // application row.
        const long long id = r.body.value("player_id", 0LL);
        auto a = store().prepare("INSERT INTO guild_applications(player_id, guild_id, time) VALUES(?, ?, 0)");
        a.bind(1, id).bind(2, guildId);
        a.run();
        return id;
    }
    // Robot members until the guild holds `n`.
    void fillTo(long long n) {
        // Counts again on every turn, because OR IGNORE adds nothing when the id is taken; k moves
        // on and the next id is tried. A guild that already holds n or more is left as it is.
        for (long long k = 0;; ++k) {
            auto count = store().prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?");
            count.bind(1, guildId);
            count.step();
            if (count.integer(0) >= n) return;
            auto robot = store().prepare(
                "INSERT OR IGNORE INTO guild_members(player_id, guild_id, job, join_time, last_time, robot) "
                "VALUES(?, "
                "?, 0, 0, 0, '{}')");
            robot.bind(1, 1900000 + k).bind(2, guildId);
            robot.run();
        }
    }
    // Returns -1 for a player in no guild, which is distinct from 0, an ordinary member.
    long long storedJob(long long player) {
        auto st = store().prepare("SELECT job FROM guild_members WHERE player_id = ?");
        st.bind(1, player);
        return st.step() ? st.integer(0) : -1;
    }

    // A plain pointer to the model kept by the client's model manager; the fixture does not own
    // it.
    SelfGuild* guild = nullptr;
    long long guildId = 0;
};

TEST_F(GuildOfficerWindowsTest, DissolvingAsksThriceAndOnlyTheLastPresidentDissolves) {
    officerWith(2);
    // No does nothing; a vice president's yes hears the job alert.
    ASSERT_TRUE(driver->tap("guild_manage_menu/dissolute_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    EXPECT_EQ(alertText(), tr("TEAM_DISSOLUTION_ALERT"));
    ASSERT_TRUE(answerAlert(false));
    EXPECT_FALSE(windows().isWindowOpen("alert"));
    ASSERT_TRUE(driver->tap("guild_manage_menu/dissolute_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    ASSERT_TRUE(answerAlert(true));
    // The job is checked only after the yes: the question comes first for everyone, then the
    // reason why not.
    EXPECT_EQ(alertText(), tr("TEAM_DISSOLUTION_JOB_ALERT"));
    ASSERT_TRUE(answerAlert(true));
    // officerWith opens the home and the menu itself, so both are closed before it is called a
    // second time.
    windows().closeWindow("guild_manage_menu", {}, {.skipAnimation = true});
    windows().closeWindow("guild_main", {}, {.skipAnimation = true});
    ASSERT_TRUE(driver->frames(5));
    // A president among members hears the count alert.
    officerWith(1);
    ASSERT_TRUE(driver->tap("guild_manage_menu/dissolute_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_EQ(alertText(), tr("TEAM_DISSOLUTION_NUM_ALERT"));
    ASSERT_TRUE(answerAlert(true));
    // Both refusals, for the job and for the count, were made on the client, so the server has
    // still heard nothing.
    const int sent = server.server().received(mid::DISSOLUTION_TEAM);
    EXPECT_EQ(sent, 0);
    // The model counts him alone while the store still holds a member: the server refuses and
    // both windows stay.
    exec("DELETE FROM guild_members WHERE guild_id = " + std::to_string(guildId) + " AND player_id <> " +
         std::to_string(playerId));
    // One robot stays as the second member in the store. It is what makes the server refuse.
    auto keep = store().prepare(
        "INSERT INTO guild_members(player_id, guild_id, job, join_time, last_time, robot) VALUES(1999999, ?, "
        "0, 0, "
        "0, '{}')");
    keep.bind(1, guildId);
    keep.run();
    // Set by hand, without a load, so that the client's count check passes and the request really
    // goes out.
    guild->member_nums = 1;
    ASSERT_TRUE(driver->tap("guild_manage_menu/dissolute_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(30));
    EXPECT_EQ(server.server().received(mid::DISSOLUTION_TEAM), 1);
    EXPECT_TRUE(windows().isWindowOpen("guild_main"));
    EXPECT_TRUE(windows().isWindowOpen("guild_manage_menu"));
    // A refused request must not clear the model; the player is still in his guild.
    EXPECT_EQ(guild->guild_id, guildId);
    // Alone at last: both close, and the player stands in no guild.
    exec("DELETE FROM guild_members WHERE player_id = 1999999");
    // The refusal may have left an alert standing, which would take the next tap.
    if (windows().isWindowOpen("alert")) {
        ASSERT_TRUE(answerAlert(true));
    }
    ASSERT_TRUE(driver->tap("guild_manage_menu/dissolute_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(40));
    EXPECT_FALSE(windows().isWindowOpen("guild_main"));
    EXPECT_FALSE(windows().isWindowOpen("guild_manage_menu"));
    // The guild model and the player's own model each keep the guild's id, and both must be
    // cleared.
    EXPECT_EQ(guild->guild_id, 0);
    EXPECT_EQ(self->guildID, 0);
}

TEST_F(GuildOfficerWindowsTest, AViceMayOnlyExpelMembersAndNotWriteMail) {
    // One robot vice president is left, so that the first ordinary member's row is in view.
    exec(
        "UPDATE guild_members SET job = 0 WHERE player_id = (SELECT MAX(player_id) FROM guild_members WHERE "
        "guild_id = " +
        std::to_string(guildId) + " AND job = 2)");
    // Called after the demotion above for two reasons: the player is not yet a vice president then
    // and cannot be the one demoted, and the list loaded here already shows the change.
    officerWith(2);
    const int mails = server.server().received(mid::MESSAGE_TEAM);
    ASSERT_TRUE(driver->tap("guild_manage_menu/email_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    EXPECT_EQ(alertText(), tr("TEAM_MESSAGE_JOB_LIMMIT_ALERT"));
    EXPECT_FALSE(windows().isWindowOpen("guild_message"));
    // The job is checked before the mail window opens and before anything is sent.
    EXPECT_EQ(server.server().received(mid::MESSAGE_TEAM), mails);
    ASSERT_TRUE(answerAlert(true));
    openMembers();
    ASSERT_TRUE(members());
    EXPECT_EQ(members()->ownJob(), 2);
    // His own row, another vice president's and the president's open nothing.
    for (const std::string& row : {ownRow(), rowOf(2), rowOf(1)}) {
        // An empty name means the list holds no such row; the test stops here and does not tap
        // nothing.
        ASSERT_FALSE(row.empty());
        ASSERT_TRUE(driver->tap(row)) << row;
        ASSERT_TRUE(driver->frames(10));
        EXPECT_FALSE(windows().isWindowOpen("guild_member_manage_menu")) << row;
    }
    // An ordinary member's opens the menu unless dragged twenty points.
    const std::string member = rowOf(0);
    // The longer drag comes first because it opens nothing. The one of nineteen points counts as a
    // tap, and the menu it opens is the one examined below.
    for (auto [by, opens] : {std::pair{20.0f, false}, std::pair{19.0f, true}}) {
        ASSERT_TRUE(driver->drag(member, {0, by}, 3));
        ASSERT_TRUE(driver->frames(10));
        EXPECT_EQ(windows().isWindowOpen("guild_member_manage_menu"), opens) << by;
    }
    // The vice's layout: only the expel button, where the hand-over was.
    auto menu = windows().getWindow("guild_member_manage_menu");
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->nodeByName("master_btn")->isVisible());
    EXPECT_FALSE(menu->nodeByName("fu_master_btn")->isVisible());
    // The hidden hand-over button still has its position, so it serves as the measure of where the
    // expel button was moved.
    EXPECT_EQ(menu->nodeByName("tick_btn")->getPosition().y, menu->nodeByName("master_btn")->getPosition().y);
    // Expelled: one row less, the home's list as it was, the model one member fewer.
    const std::size_t before = members()->shownMembers().size();
    // The home keeps a list of its own. Its length is noted now to show below that an expulsion
    // does not touch it.
    const std::size_t homeRows =
        std::dynamic_pointer_cast<GuildMainWindow>(windows().getWindow("guild_main"))->shownMembers().size();
    const long long count = guild->member_nums;
    ASSERT_TRUE(driver->tap("guild_member_manage_menu/tick_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("guild_member_manage_menu"));
    EXPECT_EQ(members()->shownMembers().size(), before - 1);
    EXPECT_EQ(guild->member_nums, count - 1);
    // The model drops the member from its list and from its count, so the two agree without a new
    // load.
    EXPECT_EQ(guild->members.size(), before - 1);
    EXPECT_EQ(
        std::dynamic_pointer_cast<GuildMainWindow>(windows().getWindow("guild_main"))->shownMembers().size(),
        homeRows);
    // An answer without the player keeps the job found before; one listing him as a member closes the
    // list.
    nlohmann::json list = members()->shownMembers();
    // Two answers are made from one copy of the list: `others` leaves the player out, while `list`
    // keeps him with his job changed to 0. The window's own list is not touched by this.
    nlohmann::json others = nlohmann::json::array();
    for (auto& m : list) {
        if (m.value("player_id", 0LL) != playerId) others.push_back(m);
        if (m.value("player_id", 0LL) == playerId) m["job"] = 0;
    }
    // init is called directly, as if the server had sent this answer.
    members()->init(others);
    ASSERT_TRUE(driver->frames(10));
    ASSERT_TRUE(windows().isWindowOpen("guild_member_manage"));
    EXPECT_EQ(members()->ownJob(), 2);
    members()->init(list);
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("guild_member_manage"));
}

TEST_F(GuildOfficerWindowsTest, AppointingRelabelsTheRowAndAHandOverClosesAllThree) {
    officerWith(1);
    openMembers();
    const std::string row = rowOf(0);
    // Turns the row's name back into an index: "manage_row_7" gives 7, and 7 - 1 = 6 is the place
    // in the list. The id is taken now, as the row may change once the list is renewed.
    const long long memberId =
        members()->shownMembers()[std::stoul(row.substr(std::string("manage_row_").size())) - 1].value(
            "player_id", 0LL);
    ASSERT_TRUE(driver->tap(row));
    ASSERT_TRUE(driver->waitForWindow("guild_member_manage_menu"));
    ASSERT_TRUE(driver->tap("guild_member_manage_menu/fu_master_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("guild_member_manage_menu"));
    EXPECT_EQ(storedJob(memberId), 2);
    // Starts as false, so a member who has vanished from the list fails the check as well.
    bool relabelled = false;
    for (const auto& m : members()->shownMembers())
        if (m.value("player_id", 0LL) == memberId) relabelled = m.value("job", 0LL) == 2;
    EXPECT_TRUE(relabelled);
    // The home sorted again from the reloaded guild: the new vice stands among the vices.
    const nlohmann::json& home =
        std::dynamic_pointer_cast<GuildMainWindow>(windows().getWindow("guild_main"))->shownMembers();
    for (const auto& m : home)
        if (m.value("player_id", 0LL) == memberId) {
            EXPECT_EQ(m.value("job", 0LL), 2);
        }
    // The president's menu on a vice offers the removal; the hand-over closes the three windows.
    const std::string vice = rowOf(2);
    ASSERT_TRUE(driver->tap(vice));
    ASSERT_TRUE(driver->waitForWindow("guild_member_manage_menu"));
    auto menu = windows().getWindow("guild_member_manage_menu");
    // The same button appoints and removes; for a vice president its words change.
    EXPECT_EQ(test::textBelow(menu->nodeByName("fu_mastar_words")), tr("JIECHU"));
    ASSERT_TRUE(driver->tap("guild_member_manage_menu/master_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    EXPECT_EQ(alertText(), tr("TEAM_PRESIDENT_TRANSFER"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(40));
    for (const char* w : {"guild_manage_menu", "guild_member_manage", "guild_member_manage_menu"})
        EXPECT_FALSE(windows().isWindowOpen(w)) << w;
    // The former president becomes an ordinary member, not a vice president, in the model and in
    // the store.
    EXPECT_EQ(guild->job, 0);
    EXPECT_EQ(storedJob(playerId), 0);
    // The home stays open after the hand-over, but its button now answers with a toast, since the
    // player is no officer any more.
    ASSERT_TRUE(driver->tap("guild_main/manage_btn"));
    ASSERT_TRUE(driver->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("guild_manage_menu"));
    EXPECT_EQ(toastText(), tr("MEMBER_CANT_MANAGE"));
}

TEST_F(GuildOfficerWindowsTest, TheSettingsStepWithinTheRangeAndOnlyANewNameIsPriced) {
    // Written before officerWith loads the guild, so the window starts at the lowest level.
    exec("UPDATE guilds SET min_lev = 1 WHERE guild_id = " + std::to_string(guildId));
    officerWith(1);
    ASSERT_TRUE(driver->tap("guild_manage_menu/setting_btn"));
    ASSERT_TRUE(driver->waitForWindow("guild_setting"));
    ASSERT_TRUE(driver->frames(10));
    auto setting = std::dynamic_pointer_cast<GuildSettingWindow>(windows().getWindow("guild_setting"));
    ASSERT_TRUE(setting);
    auto arrow = [&](const char* name) { return setting->nodeAs<engine::Button>(name)->isEnabled(); };
    // At level 1 there is nothing below, so the arrow down is disabled from the start.
    EXPECT_FALSE(arrow("level_down"));
    EXPECT_TRUE(arrow("level_up"));
    ASSERT_TRUE(driver->tap("guild_setting/level_up"));
    EXPECT_EQ(setting->pendingLevel(), 2);
    EXPECT_TRUE(arrow("level_down"));
    // Typed digit by digit: "2" then "29"; "290" is out of range, alerts, and the level stays.
    ASSERT_TRUE(driver->type("guild_setting/level_field", "9"));
    // The field held "2" from the arrow, so typing "9" makes 29.
    EXPECT_EQ(setting->pendingLevel(), 29);
    ASSERT_TRUE(driver->type("guild_setting/level_field", "0"));
    // 290 is over 90; the pending level keeps the last value that was in range.
    EXPECT_EQ(setting->pendingLevel(), 29);
    EXPECT_EQ(alertText(), formatText(tr("TEAM_LEVEL_RANGE"), 1, 90));
    ASSERT_TRUE(answerAlert(true));
    // Wrap-around rule.
    setting->stepType(-1);
    // The guild was chosen with type 0, so a step down wraps to 2, the highest, and the next step
    // up wraps back to 0.
    EXPECT_EQ(setting->pendingType(), 2);
    setting->stepType(1);
    EXPECT_EQ(setting->pendingType(), 0);
    // A new name with one crystal too few: the top-up question, nothing sent; with the price: asked,
    // sent and paid.
    setting->typeLevel("90");
    // 90 is the upper end of the range, so the arrow up goes dark as the arrow down did at 1.
    EXPECT_FALSE(arrow("level_up"));
    ASSERT_TRUE(driver->type("guild_setting/name_field", "團"));
    // Typing adds to the name already in the field, which makes it a new name and so one that
    // costs crystals.
    EXPECT_EQ(setting->pendingName(), guild->guild_name + "團");
    // The price is 200, so 199 is the highest sum that does not pay for it.
    setPlayer("crystal", 199);
    reload();
    const int sent = server.server().received(mid::SETTING_TEAM);
    ASSERT_TRUE(driver->tap("guild_setting/confirm_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    EXPECT_EQ(alertText(), tr("ZUANSHI_ABSENCE"));
    ASSERT_TRUE(answerAlert(false));
    // The missing crystal is noticed on the client: the tap sends nothing, and neither does the
    // no.
    EXPECT_EQ(server.server().received(mid::SETTING_TEAM), sent);
    setPlayer("crystal", 200);
    reload();
    ASSERT_TRUE(driver->tap("guild_setting/confirm_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    EXPECT_EQ(alertText(), tr("CHANGE_GUILD_NAME_ALERT"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FALSE(windows().isWindowOpen("guild_setting"));
    // 200 held less 200 paid; the client's figure has followed the server's.
    EXPECT_EQ(self->crystal, 0);
    EXPECT_EQ(guild->min_lev, 90);
    // The added character takes three bytes in UTF-8, so the last three bytes of the name are
    // compared.
    EXPECT_EQ(guild->guild_name.substr(guild->guild_name.size() - 3), "團");
}

TEST_F(GuildOfficerWindowsTest, TheMailSendsNoPlaceholderAndCutsAnOverLongBody) {
    officerWith(1);
    ASSERT_TRUE(driver->tap("guild_manage_menu/email_btn"));
    ASSERT_TRUE(driver->waitForWindow("guild_message"));
    ASSERT_TRUE(driver->frames(10));
    auto mail = std::dynamic_pointer_cast<GuildMessageWindow>(windows().getWindow("guild_message"));
    ASSERT_TRUE(mail);
    const int sent = server.server().received(mid::MESSAGE_TEAM);
    // Nothing has been typed yet: the placeholder shown in the title field must count as an empty
    // title. The body gets the same check once there is a title.
    ASSERT_TRUE(driver->tap("guild_message/ok_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    EXPECT_EQ(alertText(), tr("TEAM_MESSAGE_TITLE_EMPTY"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->type("guild_message/title_field", "集合"));
    ASSERT_TRUE(driver->tap("guild_message/ok_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    EXPECT_EQ(alertText(), tr("TEAM_MESSAGE_MESSAGE_EMPTY"));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_EQ(server.server().received(mid::MESSAGE_TEAM), sent);
    // 241 letters: the alert, and 239 kept; the keyboard itself stops at 3 * 120 + 3.
    ASSERT_TRUE(driver->type("guild_message/body_field", std::string(241, 'x')));
    // A Latin letter counts as half a unit, so 241 letters are 120.5 units and just over the limit
    // of 120.
    EXPECT_EQ(alertText(), formatText(tr("TEAM_MESSAGE_MESSAGE_LIMMIT"), 120));
    ASSERT_TRUE(answerAlert(true));
    // The cut leaves 239 letters, 119.5 units, which is under the limit.
    EXPECT_EQ(mail->bodyEntry().text, std::string(239, 'x'));
    auto body = std::dynamic_pointer_cast<engine::TextField>(
        engine::findNodeByName(mail->contentView(), "body_field"));
    ASSERT_TRUE(body);
    // Emptied and filled through the keyboard's own path, letter by letter, to reach the field's
    // length limit without the alert cutting in between.
    body->setString("");
    body->attachWithIME();
    for (int k = 0; k < 400; ++k) body->insertText("y");
    // 400 letters are offered and 3 * 120 + 3 = 363 are taken; the rest are dropped by the field.
    EXPECT_EQ(body->getString().size(), 363u);
    body->detachWithIME();
    ASSERT_TRUE(driver->frames(5));
    // Ending the input may bring the length alert up again. It is answered if it is there, since
    // it would cover the send button.
    if (windows().isWindowOpen("alert")) {
        ASSERT_TRUE(answerAlert(true));
    }
    ASSERT_TRUE(driver->tap("guild_message/ok_btn"));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(20));
    // The earlier taps with an empty title or body sent nothing, so this is the one mail on the
    // counter.
    EXPECT_EQ(server.server().received(mid::MESSAGE_TEAM), sent + 1);
    EXPECT_EQ(toastText(), tr("SEND_OK"));
    EXPECT_FALSE(windows().isWindowOpen("guild_message"));
}

// Straight through the model: after each request, refused or not, it holds what the store holds.
TEST_F(GuildOfficerWindowsTest, TheModelFollowsTheStoreThroughEachOfficersRequest) {
    officerWith(1);
    // Reads the guild and the player from the store at each call and compares them with the
    // models, so it holds for accepted and refused requests alike.
    auto same = [&] {
        auto g =
            store().prepare("SELECT name, icon, apply_type, min_lev, des FROM guilds WHERE guild_id = ?");
        g.bind(1, guildId);
        ASSERT_TRUE(g.step());
        EXPECT_EQ(guild->guild_name, g.text(0));
        EXPECT_EQ(guild->guild_icon, g.integer(1));
        EXPECT_EQ(guild->apply_type, g.integer(2));
        EXPECT_EQ(guild->min_lev, g.integer(3));
        EXPECT_EQ(guild->guild_des, g.text(4));
        EXPECT_EQ(self->crystal, dev::DevPlayer::load(store(), playerId)->get("crystal"));
    };
    auto setting = [&](long long lev, long long type, const std::string& name) {
        // Goes straight to the model, past the window's own range checks, so that values out of
        // range reach the server.
        guild->settingTeam({{"icon", 10001002},
                            {"icon_frame", 0},
                            {"min_allow_level", lev},
                            {"apply_type", type},
                            {"name", name}});
        ASSERT_TRUE(driver->waitForNetwork());
        ASSERT_TRUE(driver->frames(2));
    };
    const std::string name = guild->guild_name;
    // The pairs sit on the edges: level 0 is one too low, 1 and 90 are the ends, 91 is one too
    // high, and type 3 is past the last type, 2.
    for (auto [lev, type] : {std::pair{0LL, 1LL}, std::pair{1LL, 1LL}, std::pair{90LL, 2LL},
                             std::pair{91LL, 0LL}, std::pair{5LL, 3LL}}) {
        SCOPED_TRACE(std::to_string(lev) + "/" + std::to_string(type));
        setting(lev, type, name);
        same();
    }
    // The last accepted pair was 90 and 2. The refused 91 changed nothing, and neither did level
    // 5, which is in range but came with a bad type: a request is taken whole or not at all.
    EXPECT_EQ(guild->min_lev, 90);
    // Level and type stay as they are, so the name alone decides: with 199 crystals it is refused,
    // with 200 it is taken and paid for.
    for (long long crystals : {199LL, 200LL}) {
        SCOPED_TRACE(crystals);
        setPlayer("crystal", crystals);
        reload();
        setting(90, 2, "新名字");
        same();
    }
    EXPECT_EQ(guild->guild_name, "新名字");
    // Accepting at 29 members takes one; at 30 the server refuses and the applicants stay.
    const long long first = applicant("drifter_a"), second = applicant("drifter_b");
    // The player himself is one of the 29, which leaves exactly one free place.
    fillTo(29);
    guild->loadAllApply();
    ASSERT_TRUE(driver->waitForNetwork());
    // ASSERT, since the entries are read by index further down.
    ASSERT_EQ(guild->apply_players.size(), 2u);
    guild->acceptApply({{"apply_player_id", first}});
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_EQ(guild->apply_players.size(), 1u);
    EXPECT_EQ(guild->apply_players[0].value("player_id", 0LL), second);
    guild->acceptApply({{"apply_player_id", second}});
    ASSERT_TRUE(driver->waitForNetwork());
    // The refused request leaves the second applicant in the model's list, as he still waits in
    // the store.
    EXPECT_EQ(guild->apply_players.size(), 1u);
    auto count = store().prepare("SELECT COUNT(*) FROM guild_members WHERE guild_id = ?");
    count.bind(1, guildId);
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 30);
    // An appointment shows in the next guild load.
    guild->setJob({{"job", 2}, {"member_id", first}});
    ASSERT_TRUE(driver->waitForNetwork());
    // The job is given by request, and the member list is loaded again before it is read.
    guild->loadTeam();
    ASSERT_TRUE(driver->waitForNetwork());
    bool shown = false;
    for (const auto& m : guild->members)
        if (m.value("player_id", 0LL) == first) shown = m.value("job", 0LL) == 2;
    EXPECT_TRUE(shown);
}

TEST_F(GuildOfficerWindowsTest, TheWarsStartUpBlockCountsAnyEnrolmentButFalse) {
    // The login's block said false.
    EXPECT_EQ(guild->isEnrollWar, 0);
    // The tea talk's mark starts unset as well, so the true checked further down comes from the
    // event.
    EXPECT_FALSE(guild->teaTalkFinish);
    struct Case {
        nlohmann::json block;
        long long enrolled;
    };
    // Only the boolean false or a missing key means not enrolled. The number 0 counts as enrolled,
    // so this must not be turned into a test for a non-zero value.
    for (const Case& c :
         {Case{{{"is_enroll", false}}, 0}, Case{{{"step_id", 2}}, 0}, Case{{{"is_enroll", 0}}, 1},
          Case{{{"is_enroll", true}}, 1}, Case{{{"is_enroll", 1}}, 1}}) {
        guild->guildWarRedPointInfo(Event("GUILD_WAR_RED_POINT", c.block));
        EXPECT_EQ(guild->isEnrollWar, c.enrolled) << c.block.dump();
    }
    // The tea talk's mark: an own wish fulfilled, not one at nought.
    guild->teaTalkInitRed(
        Event("GET_TEA_TALK_INFO", {{"self_wish_info", {{"current_num", 3}, {"need_num", 3}}}}));
    // Three of three needed: the wish is fulfilled.
    EXPECT_TRUE(guild->teaTalkFinish);
    guild->teaTalkInitRed(
        Event("GET_TEA_TALK_INFO", {{"self_wish_info", {{"current_num", 0}, {"need_num", 0}}}}));
    // Nought of nought is equal too, but a wish that needs nothing is no wish, and the mark set
    // before is taken away.
    EXPECT_FALSE(guild->teaTalkFinish);
}

TEST_F(GuildOfficerWindowsTest, TheJoinListCountsItsOwnAcceptancesAndTakesOnlyTaps) {
    // Both applications are in the store before the join window asks for the list.
    applicant("drifter_a");
    applicant("drifter_b");
    officerWith(2);
    ASSERT_TRUE(driver->tap("guild_manage_menu/quest_btn"));
    ASSERT_TRUE(driver->waitForWindow("guild_join"));
    // Waiting for the second row makes sure that both applicants have arrived and been laid out.
    ASSERT_TRUE(driver->waitUntilShown("apply_row_2/agree_btn"));
    auto join = std::dynamic_pointer_cast<GuildJoinWindow>(windows().getWindow("guild_join"));
    ASSERT_TRUE(join);
    // The window's own count, taken as the starting point; later checks compare it with the
    // model's, which moves differently.
    const long long count = join->memberCount();
    // A drag of twenty points is no tap; nineteen is.
    const int accepts = server.server().received(mid::ACCEPT_APPLY_TEAM);
    ASSERT_TRUE(driver->drag("apply_row_1/agree_btn", {0, 20}, 3));
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(server.server().received(mid::ACCEPT_APPLY_TEAM), accepts);
    // One point less and the same gesture is a tap: exactly one request goes out.
    ASSERT_TRUE(driver->drag("apply_row_1/agree_btn", {0, 19}, 3));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(server.server().received(mid::ACCEPT_APPLY_TEAM), accepts + 1);
    EXPECT_EQ(join->memberCount(), count + 1);
    ASSERT_EQ(join->applicants().size(), 1u);
    // The model keeps the old count until the guild is loaded again.
    EXPECT_EQ(guild->member_nums, count);
    // Full: the tap still asks, the server refuses, and the list and count stay.
    fillTo(30);
    // The list has closed up after the first acceptance, so row 1 is now the second applicant.
    ASSERT_TRUE(driver->tap("apply_row_1/agree_btn"));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(10));
    EXPECT_EQ(server.server().received(mid::ACCEPT_APPLY_TEAM), accepts + 2);
    // The count rises on the server's yes and not on the tap, so the refusal leaves it at one more
    // than at the start.
    EXPECT_EQ(join->memberCount(), count + 1);
    EXPECT_EQ(join->applicants().size(), 1u);
    // Rejecting the last one leaves the list empty and the count as it was.
    ASSERT_TRUE(driver->tap("apply_row_1/reject_btn"));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(10));
    EXPECT_TRUE(join->applicants().empty());
    EXPECT_EQ(join->memberCount(), count + 1);
}

TEST_F(GuildOfficerWindowsTest, TheNoticeStartsAtTheDefaultAndKeepsItsBoundsAndItsCharacters) {
    // An empty notice in the store, written before the guild is loaded, is what makes the window
    // fall back to its default text.
    exec("UPDATE guilds SET des = '' WHERE guild_id = " + std::to_string(guildId));
    officerWith(1);
    ASSERT_TRUE(driver->tap("guild_manage_menu/message_btn"));
    ASSERT_TRUE(driver->waitForWindow("guild_setting_data"));
    ASSERT_TRUE(driver->waitForNetwork());
    auto notice =
        std::dynamic_pointer_cast<GuildSettingDataWindow>(windows().getWindow("guild_setting_data"));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->pendingNotice(), tr("TEAM_JOIN_ITEM_DEFAULT_DES"));
    // Over sixty: the alert, the notice kept; one letter (half a unit) below the bound of one: refused.
    const std::string kept = notice->pendingNotice();
    notice->takeNotice(std::string(121, 'x'));
    // 121 letters at half a unit each are 60.5, the least that is over sixty.
    EXPECT_EQ(alertText(), formatText(tr("TEAM_NOTICE_LIMMIT_ALERT"), 60));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_EQ(notice->pendingNotice(), kept);
    notice->takeNotice("x");
    // The short text was taken without complaint: the upper bound is checked when a notice is
    // entered, the lower one when it is sent.
    const int sent = server.server().received(mid::UPDATE_DES_TEAM);
    notice->send();
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(alertText(), formatText(tr("TEAM_NOTICE_LIMMIT_MIN_ALERT"), 1));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_EQ(server.server().received(mid::UPDATE_DES_TEAM), sent);
    // A control character stops it before it goes out.
    notice->takeNotice("集合\t九點");
    // The text holds a tab and is well within both bounds, so the character alone is the reason
    // for the refusal.
    notice->send();
    ASSERT_TRUE(driver->frames(5));
    EXPECT_EQ(alertText(), tr("TEXT_INVALID_CHARACTER"));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_EQ(server.server().received(mid::UPDATE_DES_TEAM), sent);
    // Exactly the bound is sent, and the home shows it.
    notice->takeNotice("xy");
    // Two letters of half a unit make exactly 1, the lower bound, which is allowed.
    notice->send();
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("guild_setting_data"));
    EXPECT_EQ(guild->guild_des, "xy");
}

TEST_F(GuildOfficerWindowsTest, AnExpulsionKeepsTheListWhereItWasScrolled) {
    officerWith(1);
    openMembers();
    // The offset of the unscrolled list, against which the later ones are compared.
    const float top = members()->scrollOffset();
    ASSERT_TRUE(driver->drag("guild_member_manage/list_area", {0, 300}, 10));
    ASSERT_TRUE(driver->frames(60));
    // If the list did not move, the rest of the test would prove nothing.
    ASSERT_NE(members()->scrollOffset(), top);
    const std::size_t before = members()->shownMembers().size();
    // The lowest row of an ordinary member that a tap reaches.
    for (std::size_t i = before; i >= 1 && !windows().isWindowOpen("guild_member_manage_menu"); --i) {
        // The search runs from the last row upwards and passes over officers, the player's own row
        // among them, since their rows are not for expelling.
        if (members()->shownMembers()[i - 1].value("job", 0LL) != 0) continue;
        // A tap that fails is expected for rows out of view, so it is not asserted and the loop
        // tries the next one up. It ends as soon as a menu is open.
        if (driver->tap("manage_row_" + std::to_string(i))) {
            ASSERT_TRUE(driver->frames(10));
        }
    }
    ASSERT_TRUE(windows().isWindowOpen("guild_member_manage_menu"));
    // Read again after the menu opened, so that it is the place the list had just before the
    // expulsion.
    const float atTap = members()->scrollOffset();
    ASSERT_NE(atTap, top);
    ASSERT_TRUE(driver->tap("guild_member_manage_menu/tick_btn"));
    ASSERT_TRUE(driver->waitForWindow("alert"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(driver->waitForNetwork());
    ASSERT_TRUE(driver->frames(30));
    EXPECT_EQ(members()->shownMembers().size(), before - 1);
    EXPECT_NE(members()->scrollOffset(), top);
    // The offset must also fit the shorter list: it may not exceed the height of the before - 1
    // rows that remain.
    EXPECT_LE(std::abs(members()->scrollOffset()),
              GuildMemberManageWindow::ROW_HEIGHT * static_cast<float>(before - 1));
    // The renewed list stands exactly where it was, not merely somewhere other than the top.
    EXPECT_EQ(members()->scrollOffset(), atTap);
}

}  // namespace
}  // namespace ozu
