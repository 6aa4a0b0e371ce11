/*
 * Sends the client a player record with a list of push kinds, moves the app to the background and
 * compares the notifications then scheduled with the expected delays. The list of notifications
 * lives outside the fixture, so it is cleared before and after each test.
 */
#include "app/model/message_push.h"

#include <gtest/gtest.h>

#include "app/core/event_names.h"
#include "app/game.h"
#include "app/model/self_player.h"
#include "engine/native/local_notifications.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

// 2026-01-01 00:00:00 at UTC+8.
constexpr long long MIDNIGHT = 1767196800;

class MessagePushTest : public testing::Test {
protected:
    void SetUp() override { engine::clearLocalNotifications(); }
    void TearDown() override { engine::clearLocalNotifications(); }

    MessagePush& pushes(const nlohmann::json& on) {
        SelfPlayer* self = services.models->load<SelfPlayer>(ModelType::SELF_PLAYER);
        Event e(event::PLAYER_INFO, {{"player_id", 9}, {"message_pushes", on}});
        services.dispatcher.dispatchEvent(e);
        return self->getMessagePush();
    }
    // Keyed by id, so the order of scheduling does not matter to the comparison.
    std::map<int, double> scheduled() const {
        std::map<int, double> out;
        for (const auto& n : engine::scheduledLocalNotifications()) out[n.id] = n.delaySeconds;
        return out;
    }

    ClientServices services{"http://127.0.0.1:9/api"};
};

TEST_F(MessagePushTest, GoingToTheBackgroundSchedulesTheKindsThatAreOnAndHaveAMoment) {
    pushes({1, 2, 3, 4, 5, 6, 9});
    struct Case {
        // Counted from MIDNIGHT. The delays aim one second past the hour: at 43140 noon's is 43201
        // - 43140 = 61, and at 43201 nothing is left, so it becomes a full day, 86400.
        long long secondOfDay;
        std::map<int, double> expected;
    } cases[] = {
        // 11:59:00: noon in 61 s, evening and the 09:00 shop refresh later the same or next day.
        {11 * 3600 + 59 * 60, {{1, 61}, {2, 6 * 3600 + 61}, {6, 21 * 3600 + 61}}},
        // At 12:00:01 exactly the noon supply is tomorrow's.
        {12 * 3600 + 1, {{1, 86400}, {2, 6 * 3600}, {6, 21 * 3600}}},
    };
    for (const auto& c : cases) {
        services.serverTime->resetServerTime(static_cast<double>(MIDNIGHT + c.secondOfDay));
        services.dispatcher.dispatchEvent(Event(APP_ENTER_BACKGROUND_EVENT));
        // Kinds 4, 5 and 9 have no moment of their own; 3 has none without an energy clock.
        EXPECT_EQ(scheduled(), c.expected) << c.secondOfDay;
        // Coming back must clear the list, which also lets the next case start empty.
        services.dispatcher.dispatchEvent(Event(APP_ENTER_FOREGROUND_EVENT));
        EXPECT_TRUE(scheduled().empty());
    }
}

// Kinds 1, 2 and 6 do get a delay in the test above; here resetServerTime is never called, so
// there is no time to count from.
TEST_F(MessagePushTest, NothingIsScheduledBeforeTheServerTimeIsKnown) {
    pushes({1, 2, 6, 7});
    services.dispatcher.dispatchEvent(Event(APP_ENTER_BACKGROUND_EVENT));
    EXPECT_TRUE(scheduled().empty());
}

}  // namespace
}  // namespace ozu::test
