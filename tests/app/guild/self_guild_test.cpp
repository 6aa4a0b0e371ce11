// The guild model against a scripted server: what each answer leaves in the model, which events
// go out and in what order, and that neither a refusal nor a missing answer changes anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/guild/models/self_guild.h"
#include "app/model/self_player.h"
#include "app/model/stand_in_models.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// The player's own id. A member row with this id is the player himself, which is why most of the
// member lists below contain it.
constexpr long long ME = 4242;

nlohmann::json member(long long id, long long job, long long lev = 30) {
    return {{"player_id", id}, {"name", "m" + std::to_string(id)}, {"lev", lev}, {"job", job}};
}

// A LOAD_TEAM_BY_ID answer of a guild, or of none (id 0).
nlohmann::json teamAnswer(long long id, nlohmann::json members, long long selfJob) {
    // The id is 0 both at the top and in the nested block, since either place can carry the
    // guild's id.
    if (id == 0) return {{"guild_id", 0}, {"self_guild_info", {{"guild_info", {{"guild_id", 0}}}}}};
    // The player's job also stands twice, in his member row and in self_info. A test that changes
    // one of them has to decide what the other says.
    return {{"guild_id", id},
            {"name", "g" + std::to_string(id)},
            {"icon", 10001002},
            {"des", ""},
            {"apply_type", 1},
            {"min_allow_level", 20},
            {"huoyue", 77},
            {"members", members},
            {"self_guild_info",
             {{"guild_info", {{"guild_id", id}, {"name", "g" + std::to_string(id)}, {"huoyue", 77}}},
              {"self_info", {{"job", selfJob}, {"today_huoyue", 5}, {"huoyue_num", 50}}},
              {"member_nums", members.size()}}}};
}

class SelfGuildTest : public testing::Test {
protected:
    // The order matters: the server gives the client its address, the player gets his id and open
    // functions, and the listeners are in place before the guild model loads, so that nothing it
    // sends goes unheard.
    void SetUp() override {
        services = std::make_unique<ClientServices>(fake.url("/api"));
        self = services->models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        Event record(event::PLAYER_INFO, {{"player_id", ME}, {"lev", 40}, {"func_ids", {1, 15}}});
        services->dispatcher.dispatchEvent(record);
        for (std::string_view name :
             {event::ROOMID_UPDATE, event::LEAVE_GUILD, event::CLOSE_GUILD_CHAT, event::DRINK_NOTIF})
            services->dispatcher.addEventListener(name, [this, name](Event& e) {
                // Parameters are written out only if they are an object. An event sent without any
                // leaves its bare name in the list, while one with an empty object would leave the
                // name followed by {}.
                heard.push_back(std::string(name) + (e.params.is_object() ? e.params.dump() : std::string()));
            });
        guild = services->models->load<SelfGuild>(ModelType::SELF_GUILD);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // pointer without checking it.
        ASSERT_TRUE(guild);
    }
    // The body is captured by value because the handler runs later, when the request arrives. The
    // tests count on a later call for the same message taking the place of the earlier one.
    void answer(int mid, nlohmann::json body, int status = 200) {
        fake.on(mid, [body, status](const auto&) { return FakeGameServer::json(body, status); });
    }
    // Calls on the model only start a request; its effects appear while the client is pumped.
    // Every expectation about an answer therefore has to come after this.
    void settle() {
        EXPECT_TRUE(services->pumpUntil([&] { return services->backend->liveRequests() == 0; }));
    }
    // Loads the own guild from this answer; the callback's answer.
    nlohmann::json loadTeam(const nlohmann::json& body) {
        answer(mid::LOAD_TEAM_BY_ID, body);
        nlohmann::json got;
        // The callback writes to a local variable, so the request has to be over before the
        // function returns. If the callback is never run, the result stays null.
        guild->loadTeam([&](error, const nlohmann::json& a) { got = a; });
        settle();
        return got;
    }
    // Builds the same text that the listener in SetUp records, so the two formats have to change
    // together.
    std::string roomUpdate(long long id) {
        return std::string(event::ROOMID_UPDATE) + nlohmann::json{{"roomID", id}}.dump();
    }

    // Members are destroyed in reverse order, so with the server declared first the client goes
    // away before it.
    FakeGameServer fake;
    std::unique_ptr<ClientServices> services;
    // Both models are reached through the services and are not owned here; the pointers must not
    // be used once the services are gone.
    SelfPlayer* self = nullptr;
    SelfGuild* guild = nullptr;
    std::vector<std::string> heard;
};

TEST_F(SelfGuildTest, LoadsFollowTheGuildAndAnnounceEachNewRoomOnce) {
    // No guild: the id ends 0 and the callback still has the whole answer.
    const nlohmann::json none = teamAnswer(0, {}, 0);
    EXPECT_EQ(loadTeam(none), none);
    EXPECT_EQ(guild->guild_id, 0);
    EXPECT_EQ(self->guildID, 0);

    loadTeam(teamAnswer(11, {member(1, 1), member(ME, 2)}, 2));
    EXPECT_EQ(guild->guild_id, 11);
    EXPECT_EQ(self->guildID, 11);
    EXPECT_EQ(guild->job, 2);
    EXPECT_EQ(guild->members.size(), 2u);
    EXPECT_EQ(guild->member_nums, 2);
    EXPECT_EQ(guild->today_huoyue, 5);
    loadTeam(teamAnswer(11, {member(1, 1), member(ME, 2)}, 2));
    // Neither the load without a guild nor the second load of guild 11 adds an entry.
    EXPECT_EQ(heard, std::vector<std::string>{roomUpdate(11)});

    // Left and back in the same guild: no new room; another guild: its room.
    answer(mid::LEAVE_TEAM, nlohmann::json::object());
    guild->quitTeam();
    settle();
    EXPECT_EQ(self->guildID, 0);
    loadTeam(teamAnswer(11, {member(ME, 0)}, 0));
    loadTeam(teamAnswer(12, {member(ME, 0)}, 0));
    // The room of guild 11 is remembered across leaving, so coming back is silent and only guild
    // 12 is announced. Leaving sends the drinks' notice before LEAVE_GUILD.
    EXPECT_EQ(heard, (std::vector<std::string>{roomUpdate(11), std::string(event::DRINK_NOTIF),
                                               std::string(event::LEAVE_GUILD), roomUpdate(12)}));

    // A member list without the player keeps his job; the block of the request has the last word.
    loadTeam(teamAnswer(12, {member(1, 1)}, 0));
    EXPECT_EQ(guild->job, 0);
    nlohmann::json lost = teamAnswer(12, {member(ME, 2)}, 2);
    // The top of this answer still names guild 12 and job 2. Only the nested block says 0, and
    // both the guild model and the player have to follow it.
    lost["self_guild_info"] = {{"guild_info", {{"guild_id", 0}}}};
    loadTeam(lost);
    EXPECT_EQ(guild->guild_id, 0);
    EXPECT_EQ(self->guildID, 0);
}

TEST_F(SelfGuildTest, ARefusalOrAMissingAnswerChangesNothing) {
    loadTeam(teamAnswer(11, {member(ME, 0)}, 0));
    answer(mid::LOAD_ALL_TEAMS, {{"list", {{{"guild_id", 1}}, {{"guild_id", 2}}}}});
    guild->loadAllTeam();
    settle();
    ASSERT_EQ(guild->allTeams.size(), 2u);
    answer(mid::LOAD_APPLY_LIST_TEAM, {{"list", {{{"player_id", 8}}}}});
    guild->loadAllApply();
    settle();
    ASSERT_EQ(guild->apply_players.size(), 1u);

    // A refusal arrives with status 200 and an error_code in the body, so checking the status
    // alone would take it for a success. The cases with status 500 cover the answer that fails
    // outright.
    const nlohmann::json refused = {{"error_code", 34005}, {"error_msg", ""}};
    struct Case {
        int mid;
        int status;
    };
    for (const Case& c : {Case{mid::LOAD_TEAM_BY_ID, 200}, Case{mid::LOAD_ALL_TEAMS, 200},
                          Case{mid::LOAD_APPLY_LIST_TEAM, 200}, Case{mid::ACCEPT_APPLY_TEAM, 200},
                          Case{mid::REFUSE_APPLY_TEAM, 200}, Case{mid::LOAD_APPLY_LIST_TEAM, 500},
                          Case{mid::ACCEPT_APPLY_TEAM, 500}, Case{mid::REFUSE_APPLY_TEAM, 500},
                          Case{mid::LEAVE_TEAM, 200}, Case{mid::KICK_TEAM, 200}}) {
        SCOPED_TRACE(std::to_string(c.mid) + " status " + std::to_string(c.status));
        answer(c.mid, c.status == 200 ? refused : nlohmann::json(), c.status);
        if (c.mid == mid::LOAD_TEAM_BY_ID) guild->loadTeam();
        if (c.mid == mid::LOAD_ALL_TEAMS) guild->loadAllTeam();
        if (c.mid == mid::LOAD_APPLY_LIST_TEAM) guild->loadAllApply();
        // Player 8 is the one applicant in the list. Removing him before the server has agreed
        // would show below as an empty list.
        if (c.mid == mid::ACCEPT_APPLY_TEAM) guild->acceptApply({{"apply_player_id", 8}});
        if (c.mid == mid::REFUSE_APPLY_TEAM) guild->refuseApply({{"apply_player_id", 8}});
        // The optional tells a callback that never ran from one that reported a code. It is
        // declared outside the branch because the callback runs only during settle.
        std::optional<error> done;
        if (c.mid == mid::LEAVE_TEAM) guild->quitTeam([&](error err) { done = err; });
        if (c.mid == mid::KICK_TEAM) guild->kickTeam({{"member_id", 8}});
        settle();
        EXPECT_EQ(guild->guild_id, 11);
        EXPECT_EQ(self->guildID, 11);
        EXPECT_EQ(guild->members.size(), 1u);
        EXPECT_EQ(guild->member_nums, 1);
        EXPECT_EQ(guild->allTeams.size(), 2u);
        EXPECT_EQ(guild->apply_players.size(), 1u);
        // A screen that hears only the code hears the refusal as a failure.
        if (c.mid == mid::LEAVE_TEAM) {
            EXPECT_EQ(done, std::optional<error>(error::ERROR));
        }
    }
    EXPECT_EQ(heard, std::vector<std::string>{roomUpdate(11)});
}

TEST_F(SelfGuildTest, OfficersOperationsStoreWhatTheyAnswer) {
    loadTeam(teamAnswer(11, {member(1, 0), member(2, 0), member(ME, 1)}, 1));
    // The answer carries the members who remain, and both the list and the count are taken from
    // it: three become two.
    answer(mid::KICK_TEAM, {{"list", {member(2, 0), member(ME, 1)}}});
    guild->kickTeam({{"member_id", 1}});
    settle();
    EXPECT_EQ(guild->member_nums, 2);
    EXPECT_EQ(guild->members.size(), 2u);
    // Handing the presidency over leaves the player an ordinary member; a failed hand-over does not.
    answer(mid::APPOINT_JOB_TEAM, {{"error_code", 34005}, {"error_msg", ""}});
    guild->setJob({{"job", 1}, {"member_id", 2}});
    settle();
    EXPECT_EQ(guild->job, 1);
    answer(mid::APPOINT_JOB_TEAM, {{"list", nlohmann::json::array()}});
    guild->setJob({{"job", 2}, {"member_id", 2}});
    settle();
    EXPECT_EQ(guild->job, 1);
    // The server's answer is the same empty list as for job 2 just above, so the drop to 0 follows
    // from the job that was sent and not from anything in the answer.
    guild->setJob({{"job", 1}, {"member_id", 2}});
    settle();
    EXPECT_EQ(guild->job, 0);
    // Settings and the notice take the sent values, and call back only on success.
    answer(mid::SETTING_TEAM, nlohmann::json::object());
    int called = 0;
    // The answer is an empty object, so the new values can come only from this request. Some
    // change name on the way: icon becomes guild_icon, and min_allow_level becomes min_lev.
    guild->settingTeam(
        {{"icon", 10001009}, {"icon_frame", 0}, {"min_allow_level", 45}, {"apply_type", 2}, {"name", "新名"}},
        [&](error) { ++called; });
    settle();
    EXPECT_EQ(guild->guild_icon, 10001009);
    EXPECT_EQ(guild->min_lev, 45);
    EXPECT_EQ(guild->apply_type, 2);
    EXPECT_EQ(guild->guild_name, "新名");
    answer(mid::UPDATE_DES_TEAM, {}, 500);
    guild->updateDes({{"des", "x"}}, [&](error) { ++called; });
    settle();
    EXPECT_EQ(guild->guild_des, "");
    // Only the settings called back; the failed notice stayed silent. quitTeam differs, as it
    // hands its callback an error when refused, so don't assume one rule for all operations.
    EXPECT_EQ(called, 1);
    // Dissolving: the chat closes the room and forgets it, in this order.
    heard.clear();
    answer(mid::DISSOLUTION_TEAM, nlohmann::json::object());
    guild->dissolutionTeam();
    settle();
    EXPECT_EQ(self->guildID, 0);
    // Quitting sends the first and the last of these but no CLOSE_GUILD_CHAT; that one belongs to
    // dissolving.
    EXPECT_EQ(heard,
              (std::vector<std::string>{std::string(event::DRINK_NOTIF), std::string(event::CLOSE_GUILD_CHAT),
                                        std::string(event::LEAVE_GUILD)}));
    // Founding tells the drinks whatever came of it.
    heard.clear();
    answer(mid::CREATE_TEAM, {}, 500);
    guild->createTeam({{"name", "n"}, {"icon", 10001001}});
    settle();
    EXPECT_EQ(heard, std::vector<std::string>{std::string(event::DRINK_NOTIF)});
    // The caller gave no icon_frame, and the request still carries 0. The fallback of -1 makes a
    // missing field fail here.
    EXPECT_EQ(fake.requestsFor(mid::CREATE_TEAM).back().payload.value("icon_frame", -1), 0);
}

TEST_F(SelfGuildTest, LookupsStartUpAndTheClosedFunction) {
    // A found guild fills the other-guild fields; none found zeroes only its id.
    answer(mid::GET_SELF_GUILD,
           {{"guild_info", {{"guild_id", 31}, {"name", "別家"}, {"apply_type", 0}}}, {"member_nums", 9}});
    guild->loadOtherGuild({}, {{"guild_id", 31}});
    settle();
    EXPECT_EQ(guild->other_guild_id, 31);
    EXPECT_EQ(guild->other_member_nums, 9);
    answer(mid::GET_SELF_GUILD, {{"guild_info", {{"guild_id", 0}}}});
    guild->loadOtherGuild({}, {});
    settle();
    EXPECT_EQ(guild->other_guild_id, 0);
    // The name of the guild found before is still there, so other_guild_id alone tells whether the
    // other fields mean anything.
    EXPECT_EQ(guild->other_guild_name, "別家");
    // Without an id in the call the key is left out of the request and not sent as 0.
    EXPECT_FALSE(fake.requestsFor(mid::GET_SELF_GUILD).back().payload.contains("guild_id"));

    // The start-up block alone sets the join time; a later join keeps it.
    guild->onLoadSelfGuild(Event("GET_SELF_GUILD", {{"guild_info", {{"guild_id", 0}}}}));
    EXPECT_EQ(guild->getJoinTime(), 0);
    guild->onLoadSelfGuild(Event("GET_SELF_GUILD", {{"guild_info", {{"guild_id", 5}}},
                                                    {"self_info", {{"job", 0}, {"join_time", 1700}}},
                                                    {"member_nums", 3}}));
    EXPECT_EQ(guild->getJoinTime(), 1700);
    EXPECT_EQ(self->guildID, 5);
    loadTeam(teamAnswer(11, {member(ME, 0)}, 0));
    // The answer for guild 11 has no join_time, so the value from the start-up block stays even
    // though the guild has changed.
    EXPECT_EQ(guild->getJoinTime(), 1700);

    // Without the guild function nothing is sent and nothing answers.
    Event closed(event::PLAYER_INFO, {{"player_id", ME}, {"lev", 20}, {"func_ids", {1}}});
    services->dispatcher.dispatchEvent(closed);
    // Earlier steps have already sent this message, so the check compares counts and does not
    // expect zero.
    const std::size_t sent = fake.requestsFor(mid::GET_SELF_GUILD).size();
    bool called = false;
    guild->loadSelfGuild([&](error, const nlohmann::json&) { called = true; });
    settle();
    // The callback isn't run even with an error, so a caller must not wait for it while the
    // function is closed.
    EXPECT_FALSE(called);
    EXPECT_EQ(fake.requestsFor(mid::GET_SELF_GUILD).size(), sent);
}

// The chat stand-in follows the announcements: a new room is entered once, a record without one
// and the close forget it.
TEST_F(SelfGuildTest, TheChatEntersTheAnnouncedGuildRoom) {
    auto* chat = services->models->load<MessageManager>(ModelType::MESSAGE_MANAGER);
    ASSERT_TRUE(chat);
    answer(mid::LOAD_CHAT_ROOM_INFO, {{"host", "127.0.0.1"}, {"port", 1}, {"room_id", 7}});
    const std::size_t before = fake.requestsFor(mid::LOAD_CHAT_ROOM_INFO).size();
    for (int k = 0; k < 2; ++k)
        services->dispatcher.dispatchEvent(Event(event::ROOMID_UPDATE, {{"roomID", 7}}));
    EXPECT_EQ(chat->guildRoomId(), 7);
    // An event with no parameters at all is ignored and the room stays 7, whereas the empty object
    // below names no room and so clears it.
    services->dispatcher.dispatchEvent(Event(event::ROOMID_UPDATE));
    EXPECT_EQ(chat->guildRoomId(), 7);
    services->dispatcher.dispatchEvent(Event(event::ROOMID_UPDATE, nlohmann::json::object()));
    EXPECT_EQ(chat->guildRoomId(), 0);
    services->dispatcher.dispatchEvent(Event(event::ROOMID_UPDATE, {{"roomID", 8}}));
    services->dispatcher.dispatchEvent(Event(event::CLOSE_GUILD_CHAT));
    EXPECT_EQ(chat->guildRoomId(), 0);
    services->scheduler.update(0);
    settle();
    std::vector<long long> rooms;
    const auto sent = fake.requestsFor(mid::LOAD_CHAT_ROOM_INFO);
    // Requests for the service room are skipped, because the client enters that room as well and
    // it has nothing to do with the guild.
    for (std::size_t i = before; i < sent.size(); ++i)
        if (sent[i].payload.value("room_id", 0LL) != Backend::SERVICE_ROOM_ID)
            rooms.push_back(sent[i].payload.value("room_id", 0LL));
    // Sorting makes the check independent of the order in which the two requests reached the
    // server.
    std::sort(rooms.begin(), rooms.end());
    // Room 7 was announced twice but asked for once. Room 8 was asked for although the chat closed
    // right after its announcement.
    EXPECT_EQ(rooms, (std::vector<long long>{7, 8}));
}

}  // namespace
}  // namespace ozu::test
