// The answers that are a list: each reader takes its list bare, as the game server sends it, and
// wrapped in a map, as the development server does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/arena/models/peak_arena.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/guild/models/self_guild.h"
#include "app/model/json_fields.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "support/dev_client.h"
#include "support/fake_game_server.h"

namespace ozu::test {
namespace {

// Borrowed from services.models and valid for one pass of the loop, since each pass builds its own
// client.
struct Models {
    SelfGuild* guild = nullptr;
    PeakArena* peak = nullptr;
};

using Call = std::function<void(Models&, SelfGuild::Callback)>;
using Read = std::function<nlohmann::json(const Models&)>;

// One row of the table: call sends the request, the fake server answers it under mid, and read
// fetches what the model made of the answer, for comparison with the list sent.
struct ListCase {
    const char* name;
    int mid;
    // The field the development server wraps the list in.
    const char* key;
    Call call;
    // The list the model holds afterwards.
    Read read;
};

// Runs each of the eleven rows twice, bare and wrapped, and wants the same list in the model both
// times. A new reader is covered by adding a row with its id, wrapping field and two lambdas.
TEST(ListAnswers, EachReaderTakesItsListBareAndWrapped) {
    // One list serves every row, so each entry carries the player, guild, chapter and partner ids
    // side by side. The comparison is on the whole list, so a reader that dropped a field or
    // reordered the entries would fail.
    const nlohmann::json list = nlohmann::json::array(
        {{{"player_id", 7001}, {"guild_id", 10001}, {"chapter_id", 7}, {"partner_id", 31}},
         {{"player_id", 7002}, {"guild_id", 10002}, {"chapter_id", 8}, {"partner_id", 32}}});
    const std::vector<ListCase> cases = {
        {"guild list", mid::LOAD_ALL_TEAMS, "list", [](Models& m, auto cb) { m.guild->loadAllTeam(cb); },
         [](const Models& m) { return m.guild->allTeams; }},
        {"own applications", mid::PLAYER_LOAD_APPLY_LIST_TEAM, "list",
         [](Models& m, auto cb) { m.guild->loadApplyList(cb); },
         [](const Models& m) { return m.guild->applyTeams; }},
        {"applicants", mid::LOAD_APPLY_LIST_TEAM, "list",
         [](Models& m, auto cb) { m.guild->loadAllApply(cb); },
         [](const Models& m) { return m.guild->apply_players; }},
        {"accepted", mid::ACCEPT_APPLY_TEAM, "list",
         [](Models& m, auto cb) {
             // 7000 is not in the answer's list: apply_players must come out as the answer has it,
             // not as the old list less this applicant.
             m.guild->acceptApply({{"apply_player_id", 7000}}, cb);
         },
         [](const Models& m) { return m.guild->apply_players; }},
        {"refused", mid::REFUSE_APPLY_TEAM, "list",
         [](Models& m, auto cb) {
             m.guild->refuseApply({{"apply_player_id", 7000}}, cb);
         },
         [](const Models& m) { return m.guild->apply_players; }},
        {"expelled", mid::KICK_TEAM, "list",
         [](Models& m, auto cb) {
             m.guild->kickTeam({{"member_id", 7000}}, cb);
         },
         [](const Models& m) { return m.guild->members; }},
        {"chapters", mid::LOAD_GUILD_CAMPAIGN_LIST, "list",
         [](Models& m, auto cb) { m.guild->loadGuildCampaignList(cb); },
         [](const Models& m) { return m.guild->getGuildCampaignList(); }},
        {"posted mercenaries", mid::LOAD_SENT_HEROS, "list",
         [](Models& m, auto cb) { m.guild->loadSentHeros(cb); },
         [](const Models& m) { return m.guild->getSentHeros(); }},
        {"lent pets", mid::LOAD_RENT_PET, "list", [](Models& m, auto cb) { m.guild->loadRentPets(cb); },
         [](const Models& m) { return m.guild->getRentPets(); }},
        {"peak opponents", mid::CHANGE_PEAK_ENEMIES, "matches",
         [](Models& m, auto cb) { m.peak->refreshEnemies(cb); },
         [](const Models& m) { return m.peak->getMatches(); }},
        {"peak records", mid::PEAK_RECORDS, "records", [](Models& m, auto cb) { m.peak->getPeakRecords(cb); },
         [](const Models& m) { return m.peak->getRecords(); }},
    };
    for (const ListCase& c : cases) {
        for (const bool bare : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (bare ? ", bare" : ", wrapped"));
            // A fresh server and client for each pass; otherwise the list left by the bare pass
            // could satisfy the wrapped one even if its answer were ignored.
            FakeGameServer fake;
            ClientServices services(fake.url("/api"));
            // Loaded before the event goes out, so the player model exists when the record with id
            // 7000 and level 40 is dispatched; the guild and arena models are loaded after it.
            services.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
            Event record(event::PLAYER_INFO, {{"player_id", 7000}, {"lev", 40}, {"func_ids", {1, 15}}});
            services.dispatcher.dispatchEvent(record);
            Models m{services.models->load<SelfGuild>(ModelType::SELF_GUILD),
                     services.models->load<PeakArena>(ModelType::PEAK_ARENA)};
            ASSERT_TRUE(m.guild && m.peak);
            // For the peak opponents the wrapped body is an object whose single field, matches,
            // holds the list.
            const nlohmann::json body = bare ? list : nlohmann::json{{c.key, list}};
            // body is copied into the handler because the local is destroyed before fake, which
            // was declared earlier.
            fake.on(c.mid, [body](const auto&) { return FakeGameServer::json(body); });
            int calls = 0;
            error got = error::ERROR;
            c.call(m, [&](error err, const nlohmann::json&) {
                ++calls;
                got = err;
            });
            ASSERT_TRUE(services.pumpUntil([&] { return calls > 0; }));
            EXPECT_EQ(got, error::OK);
            EXPECT_EQ(c.read(m), list);
            EXPECT_TRUE(services.ui.toasts.empty());
        }
    }
}

// The member screens take the answer of an appointment as the new member list: it reaches them
// as it came, bare or wrapped.
TEST(ListAnswers, AnAppointmentHandsItsListOn) {
    const nlohmann::json members = nlohmann::json::array({{{"player_id", 7001}, {"job", 2}}});
    for (const nlohmann::json& body : {members, nlohmann::json{{"list", members}}}) {
        SCOPED_TRACE(body.dump());
        FakeGameServer fake;
        ClientServices services(fake.url("/api"));
        auto* guild = services.models->load<SelfGuild>(ModelType::SELF_GUILD);
        fake.on(mid::APPOINT_JOB_TEAM, [body](const auto&) { return FakeGameServer::json(body); });
        int calls = 0;
        error got = error::ERROR;
        nlohmann::json answer;
        // No model field is read here: the callback's answer is what counts, and it is copied out
        // because the checks run after the callback has returned.
        guild->setJob({{"job", 2}, {"member_id", 7001}}, [&](error err, const nlohmann::json& a) {
            ++calls;
            got = err;
            answer = a;
        });
        ASSERT_TRUE(services.pumpUntil([&] { return calls > 0; }));
        EXPECT_EQ(got, error::OK);
        // answerList gives the list from either shape, so one expectation fits both bodies.
        EXPECT_EQ(answerList(answer), members);
    }
}

}  // namespace
}  // namespace ozu::test
