// The shipped festival-notice runs (scripts/steps/festival_notices_dev.json and
// festival_notices_new.json): in the city, the operator's SINGLE_DAY and then JIGSAW_CHANGE notices
// come during the paced waits; the client loads the single-day record and makes the jigsaw model
// (which holds no record), opens no window, and the activity button still opens the activities
// window.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <string>

#include "app/activities/models/jigsaw.h"
#include "app/activities/models/single_day.h"
#include "app/model/model_manager.h"
#include "support/dev_client.h"
#include "support/shipped_steps.h"

namespace ozu::test {
namespace {

// These go out as notice_type in the posted notice and choose what the client does with it.
constexpr long long SINGLE_DAY_NOTICE = 20;
constexpr long long JIGSAW_NOTICE = 7;

// Gives the player id behind an account, or 0 when the store has no such row. It is looked up at
// each notice, when the script is already running, and not before the client has logged in.
long long accountPlayer(DevServerHost& server, const std::string& sid) {
    auto st = server.server().store().prepare("SELECT player_id FROM accounts WHERE sid = ?");
    st.bind(1, sid);
    return st.step() ? st.integer(0) : 0;
}

// The driver talks to the given server, so the server has to outlive it; both tests declare the
// server first.
std::unique_ptr<ClientDriver> client(DevServerHost& server, const std::string& sid) {
    ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = sid;
    return std::make_unique<ClientDriver>(options);
}

// Runs the script, the first paced wait with the single-day notice and the second with the jigsaw
// notice; what the client logged.
std::string runWithNotices(DevServerHost& server, ClientDriver& driver, const std::string& sid,
                           const std::string& file, int& sent) {
    ShippedStepHooks hooks;
    // Runs ahead of each step and acts on paced ones only. The count of notices sent picks the
    // kind: 0 gives the single-day notice, and a later count gives the jigsaw one.
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        if (!step.value("paced", false)) return;
        const bool first = sent == 0;
        const nlohmann::json body = {
            {"player_id", accountPlayer(server, sid)},
            {"notice_type", first ? SINGLE_DAY_NOTICE : JIGSAW_NOTICE},
            {"params", first ? nlohmann::json{{"type", 1}} : nlohmann::json{{"type", 1}, {"count", 3}}}};
        // Posts over a separate connection, as an operator would. The pushed flag is checked
        // before the step goes on, so the notice is on its way when the wait begins.
        httplib::Client http("127.0.0.1", server.server().port());
        auto res = http.Post("/player_notice", httplib::Params{{"payload", body.dump()}});
        // A fatal check leaves only this hook, and the script runs on. The count is then not
        // raised, so the tests' check for 2 fails as well.
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
        EXPECT_TRUE(nlohmann::json::parse(res->body).value("pushed", false)) << "the client's socket";
        ++sent;
    };
    // The capture ends before the result is checked, so the message of a failed run goes to the
    // real output and not into the log.
    testing::internal::CaptureStdout();
    const testing::AssertionResult ran = runShippedSteps(driver, file, hooks);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ran);
    return out;
}

// The log shows what happened during the run and the models show what is left. Both are needed,
// since the log alone does not tell which record was loaded.
void expectFestivalState(ClientDriver& driver, const std::string& log) {
    EXPECT_NE(log.find("ozu: festival SingleDay made"), std::string::npos);
    EXPECT_NE(log.find("ozu: festival SingleDay loaded"), std::string::npos);
    EXPECT_NE(log.find("ozu: festival Jigsaw made"), std::string::npos);
    EXPECT_EQ(log.find("ozu: festival Jigsaw loaded"), std::string::npos) << "nothing loads the board";
    ModelManager& models = driver.context().models();
    // The cast gives null for a missing model and for one of another type, and the assertion stops
    // before it is used.
    auto* day = dynamic_cast<SingleDay*>(models.existing(ModelType::SINGLE_DAY));
    ASSERT_NE(day, nullptr);
    // The same activity that openSingleDay schedules.
    EXPECT_EQ(day->activity().value("table_id", 0), 1031);
    EXPECT_TRUE(day->details().contains("self_base_info"));
    auto* jigsaw = dynamic_cast<Jigsaw*>(models.existing(ModelType::JIGSAW));
    ASSERT_NE(jigsaw, nullptr);
    // No pieces: the notice made the model without giving it a record.
    EXPECT_EQ(jigsaw->jigsawPieces(), nullptr);
}

// Runs from a minute ago until seven days ahead by the server's clock, so the activity is open for
// the whole script.
void openSingleDay(DevServerHost& server) {
    const long long now = server.clock().now();
    server.server().scheduleActivity(1031, now - 60, now + 7 * 86400, 7, 1);
}

TEST(FestivalNoticesScript, TheVeteranTakesBothNoticesInTheCityAndStillOpensTheActivities) {
    DevServerHost server;
    openSingleDay(server);
    auto driver = client(server, "dev");
    int sent = 0;
    const std::string log = runWithNotices(server, *driver, "dev", "festival_notices_dev.json", sent);
    // Two notices sent means the script reached both of its paced waits; fewer would make the
    // state checks meaningless.
    EXPECT_EQ(sent, 2);
    expectFestivalState(*driver, log);
}

TEST(FestivalNoticesScript, ANewAccountAfterItsOpeningTakesBothNotices) {
    DevServerHost server;
    openSingleDay(server);
    {
        // The block destroys the first client before the second logs in. The server lives on and
        // keeps the account, so the second run starts with the opening behind it.
        auto opening = client(server, "festival_new");
        ASSERT_TRUE(runShippedSteps(*opening, "guide_skip_new.json"));
    }
    auto driver = client(server, "festival_new");
    int sent = 0;
    const std::string log =
        runWithNotices(server, *driver, "festival_new", "festival_notices_new.json", sent);
    EXPECT_EQ(sent, 2);
    expectFestivalState(*driver, log);
}

}  // namespace
}  // namespace ozu::test
