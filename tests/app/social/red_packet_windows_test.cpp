// The red packet screens as the veteran meets them from the city: the kinds with their rights,
// a packet another player sends arriving while the screen is open, grabbing it (the opening, the
// award and the thanks), the wish dialog's limits and count, and the record; then the cell rules
// on a model filled by hand.
#include <gtest/gtest.h>

#include "app/core/event.h"
#include "app/core/event_names.h"
#include "app/core/text_format.h"
#include "app/player/player_fixture.h"
#include "app/social/models/red_envelope.h"
#include "app/social/windows/red_packet_dialogs.h"
#include "app/social/windows/red_packet_window.h"
#include "app/storage/database.h"
#include "app/storage/red_packet_state.h"
#include "devserver/dev_server.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace red_packet_windows_test {

constexpr long long RED_PACKET = 1020;
constexpr long long PACK_300 = 80001006;
constexpr long long PACK_600 = 80001005;

class RedPacketWindowTest : public PlayerWindowTest {
protected:
    void openRun() {
        const long long now = host.clock().now();
        host.server().scheduleActivity(RED_PACKET, now - 10, now + 86400, 1, 1);
    }
    std::shared_ptr<RedPacketWindow> screen() {
        return std::dynamic_pointer_cast<RedPacketWindow>(windows().getWindow("red_packet"));
    }
    RedEnvelope& model() { return *context().models().load<RedEnvelope>(ModelType::RED_ENVELOPE); }
    testing::AssertionResult until(const std::function<bool()>& done, int frames = 600) {
        for (int k = 0; k < frames; ++k) {
            if (done()) return testing::AssertionSuccess();
            if (auto r = client->frames(1); !r) return r;
        }
        return done() ? testing::AssertionSuccess() : testing::AssertionFailure() << "timed out";
    }
    // The server's information for the veteran.
    // The server's information for the veteran, asked with the client's own session.
    nlohmann::json storedInfo() {
        auto st = host.server().store().prepare("SELECT token FROM sessions WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        const std::string token = st.step() ? st.text(0) : std::string();
        return host.server().handle({{"mid", mid::LOAD_RED_ENVELOPE_INFO}, {"token", token}}).body;
    }
    std::string rowText(long long kind, const std::string& node) {
        auto s = screen();
        engine::NodePtr n =
            s ? engine::findNodeByName(s->contentView(), "kind_" + std::to_string(kind)) : nullptr;
        auto l = n ? std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(n, node)) : nullptr;
        return l ? l->getString() : "(none)";
    }
    bool cityPoint() {
        engine::NodePtr point = client->findNode("main_building_main/red_packet_btn/red_point");
        return point && point->isVisible();
    }
    bool rowShows(long long kind, const std::string& node) {
        auto s = screen();
        engine::NodePtr n =
            s ? engine::findNodeByName(s->contentView(), "kind_" + std::to_string(kind)) : nullptr;
        engine::NodePtr c = n ? engine::findNodeByName(n, node) : nullptr;
        return c && c->isVisible();
    }
};

TEST_F(RedPacketWindowTest, AnotherPlayersPacketArrivesIsGrabbedAndThankedAndAWishIsSentWithinItsLimit) {
    openRun();
    host.server().bookCharge(self().playerID.value_or(0), PACK_300);
    context().dispatcher().dispatchEvent(Event(event::REFRESH_CHARGE_ACTIVITY));
    ASSERT_TRUE(client->waitForNetwork());
    // The charge's notice.
    ASSERT_TRUE(until([&] { return windows().isWindowOpen("alert"); }));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(10));
    // The charge's notice loaded the information: a right to send shows the button's point.
    EXPECT_TRUE(cityPoint());
    ASSERT_TRUE(client->tap("main_building_main/red_packet_btn"));
    ASSERT_TRUE(client->waitForWindow("red_packet"));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(client->frames(5));
    // Only the crystal counter shows above the screen.
    WindowPtr bar = windows().getWindow("main_top_right");
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->nodeByName("mana_bg")->isVisible());
    EXPECT_TRUE(bar->nodeByName("crystal_bg")->isVisible());
    EXPECT_EQ(rowText(1, "send_text"), tr("SEND_RED_PACKET"));
    EXPECT_EQ(rowText(5, "send_text"), tr("CHARGE_NOW"));
    EXPECT_FALSE(rowShows(5, "record_btn"));
    EXPECT_EQ(model().getSelfState(), storedInfo()["self_info"].get<std::vector<long long>>());

    // A second player, models only, charges and sends while the screen is open.
    ClientServices other(host.url());
    ASSERT_TRUE(other.login("dev2").is_object());
    ASSERT_TRUE(other.pumpUntil([&] { return other.backend->liveRequests() == 0; }));
    host.server().bookCharge(host.playerId("dev2"), PACK_600);
    auto* theirs = other.models->load<RedEnvelope>(ModelType::RED_ENVELOPE);
    nlohmann::json sent;
    theirs->sendEnvelope({{"id", 1}, {"num", 1}, {"content", "新年快樂"}},
                         [&](error, const nlohmann::json& a) { sent = a; });
    ASSERT_TRUE(other.pumpUntil([&] { return other.backend->liveRequests() == 0; }));
    const long long packetId = sent.value("packet_id", 0LL);
    ASSERT_GT(packetId, 0) << sent.dump();
    ASSERT_TRUE(until([&] { return screen()->cellCount() == 1; }));
    EXPECT_EQ(screen()->openedFlag(0), 0);
    ASSERT_TRUE(client->screenshot("red_packet_arrived"));

    const long long crystal = self().crystal;
    ASSERT_TRUE(client->tap("red_packet/packet_" + std::to_string(packetId) + "/btn"));
    ASSERT_TRUE(client->waitForWindow("grab_red_packet"));
    ASSERT_TRUE(client->frames(3));
    ASSERT_TRUE(client->screenshot("red_packet_grab"));
    ASSERT_TRUE(client->tap("grab_red_packet/packet_btn"));
    // The opening plays, then the award and the thanks dialog open together.
    ASSERT_TRUE(until([&] {
        auto g = std::dynamic_pointer_cast<GrabRedPacketWindow>(windows().getWindow("grab_red_packet"));
        return g && g->stage() == GrabRedPacketWindow::Stage::OPENING;
    }));
    ASSERT_TRUE(client->screenshot("red_packet_opening"));
    ASSERT_TRUE(until([&] { return windows().isWindowOpen("red_packet_dialog"); }));
    EXPECT_TRUE(windows().isWindowOpen("award"));
    EXPECT_FALSE(windows().isWindowOpen("grab_red_packet"));
    EXPECT_EQ(screen()->openedFlag(0), 1);
    const auto& marks = context().db().redPacketState()->getAll(self().playerID.value_or(0),
                                                                model().getActCount().value_or(-1));
    EXPECT_EQ(marks, std::vector<std::int64_t>{packetId});
    ASSERT_TRUE(client->waitForNetwork());
    EXPECT_GT(self().crystal, crystal);
    EXPECT_EQ(self().crystal, stored("crystal"));
    ASSERT_TRUE(client->screenshot("red_packet_award_thanks"));

    // The award is tapped away first; the thanks stays.
    windows().closeWindow("award");
    ASSERT_TRUE(client->frames(3));
    // Thanks: 25 characters are refused with the alert, 24 are taken and sent.
    auto dialog = std::dynamic_pointer_cast<RedPacketDialogWindow>(windows().getWindow("red_packet_dialog"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isWish());
    ASSERT_TRUE(client->type("red_packet_dialog/input_field", std::string(25 * 3, 'x').substr(0, 25)));
    ASSERT_TRUE(until([&] { return windows().isWindowOpen("alert"); }));
    EXPECT_EQ(alertText(), formatText(tr("RED_PACKET_CONTENT_LIMIT"), 24LL));
    EXPECT_EQ(dialog->inputText(), tr("RED_PACKET_THANKS_PLACEHOLDER"));
    ASSERT_TRUE(answerAlert(true));
    const std::string thanks = "謝謝老闆謝謝老闆謝謝老闆謝謝老闆謝謝老闆謝謝老闆";
    ASSERT_TRUE(client->type("red_packet_dialog/input_field", thanks));
    EXPECT_EQ(dialog->inputText(), thanks);
    ASSERT_TRUE(client->tap("red_packet_dialog/send_btn"));
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("red_packet_dialog"); }));
    ASSERT_TRUE(client->waitForNetwork());

    // The opened cell opens the record, with the thanks.
    ASSERT_TRUE(client->tap("red_packet/packet_" + std::to_string(packetId) + "/btn"));
    ASSERT_TRUE(client->waitForWindow("red_packet_record"));
    ASSERT_TRUE(client->frames(5));
    auto record = std::dynamic_pointer_cast<RedPacketRecordWindow>(windows().getWindow("red_packet_record"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->rowCount(), 1u);
    EXPECT_EQ(label("red_packet_record", "wish"), "新年快樂");
    ASSERT_TRUE(client->screenshot("red_packet_record"));
    windows().closeWindow("red_packet_record");
    ASSERT_TRUE(client->frames(3));

    // The wish dialog: 13 characters raise the alert, 12 are sent.
    ASSERT_TRUE(client->tap("red_packet/kind_1/send_btn"));
    ASSERT_TRUE(client->waitForWindow("red_packet_dialog"));
    ASSERT_TRUE(client->frames(3));
    dialog = std::dynamic_pointer_cast<RedPacketDialogWindow>(windows().getWindow("red_packet_dialog"));
    ASSERT_TRUE(dialog && dialog->isWish());
    ASSERT_TRUE(client->tap("red_packet_dialog/plus_btn"));
    EXPECT_EQ(dialog->count(), 1);
    ASSERT_TRUE(client->type("red_packet_dialog/input_field", "恭喜發財恭喜發財恭喜發財恭"));
    ASSERT_TRUE(until([&] { return windows().isWindowOpen("alert"); }));
    EXPECT_EQ(alertText(), formatText(tr("RED_PACKET_CONTENT_LIMIT"), 12LL));
    EXPECT_EQ(dialog->inputText(), tr("RED_PACKET_WISH_PLACEHOLDER"));
    ASSERT_TRUE(answerAlert(true));
    ASSERT_TRUE(client->type("red_packet_dialog/input_field", "恭喜發財恭喜發財恭喜發財"));
    ASSERT_TRUE(client->screenshot("red_packet_wish"));
    ASSERT_TRUE(client->tap("red_packet_dialog/send_btn"));
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("red_packet_dialog"); }));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(until([&] { return screen()->cellCount() == 2; }));
    const nlohmann::json info = storedInfo();
    EXPECT_EQ(model().getSelfState(), info["self_info"].get<std::vector<long long>>());
    EXPECT_EQ(model().getLastPacketList()[0], info["last_packets"][0].get<long long>());
    EXPECT_EQ(info["red_packets"].back()["content"], "恭喜發財恭喜發財恭喜發財");
    EXPECT_EQ(rowText(1, "send_text"), tr("SEND_AGAIN"));
    EXPECT_TRUE(rowShows(1, "record_btn"));
    ASSERT_TRUE(client->screenshot("red_packet_sent"));

    // Closing gives the bar back.
    windows().closeWindow("red_packet");
    ASSERT_TRUE(client->frames(3));
    EXPECT_TRUE(bar->nodeByName("mana_bg")->isVisible());
    // No right left: the point goes as the screen closes.
    EXPECT_FALSE(cityPoint());
}

TEST_F(RedPacketWindowTest,
       CellsKeepTheNewestExpiredOrElsewhereGrabbedOnesOpenWithoutAGrabAndRefusalsChangeNothing) {
    openRun();
    const long long me = self().playerID.value_or(0);
    const long long now = context().serverTime().getServerTime().value_or(0);
    nlohmann::json packets = nlohmann::json::array();
    const long long keep = model().grabSeconds();
    const long long limit = model().disMessage();
    // The oldest expired, the next grabbed elsewhere by the player, the rest fresh.
    for (long long k = 1; k <= limit + 2; ++k)
        packets.push_back({{"packet_id", 900000 + k},
                           {"player_id", 1},
                           {"player_name", "p"},
                           {"content", "w"},
                           {"time", k == limit + 2 ? now - keep - 1 : now - 100 + k},
                           {"grab_players", k == limit + 1 ? nlohmann::json{me} : nlohmann::json::array()}});
    // Sorted oldest first: the expired one (the last here) leads, then 900001 on.
    context().dispatcher().dispatchEvent(
        Event(event::LOAD_RED_ENVELOPE_INFO,
              {{"red_packets", packets}, {"self_info", {0}}, {"last_packets", {0}}, {"act_count", 77}}));
    windows().openWindow("red_packet");
    ASSERT_TRUE(client->waitForWindow("red_packet"));
    ASSERT_TRUE(client->frames(5));
    auto s = screen();
    ASSERT_EQ(static_cast<long long>(s->cellCount()), limit);
    // The newest `limit`: 900002 ... 900000 + limit + 1.
    EXPECT_EQ(s->cellPacket(0)["packet_id"], 900002);
    const std::size_t elsewhere = s->cellCount() - 1;
    EXPECT_EQ(s->cellPacket(elsewhere)["packet_id"], 900000 + limit + 1);
    EXPECT_EQ(s->openedFlag(elsewhere), 0);
    EXPECT_TRUE(engine::findNodeByName(s->cellNode(elsewhere), "packet_open")->isVisible());
    EXPECT_FALSE(engine::findNodeByName(s->cellNode(0), "packet_open")->isVisible());

    // A push drops the oldest; an expired packet the player never opened toasts and is marked.
    nlohmann::json late = packets[0];
    late["packet_id"] = 950000;
    late["time"] = now - keep - 1;
    context().dispatcher().dispatchEvent(Event(event::BROCAST_SEND_RED_ENVELOPE, {{"msg", late}}));
    ASSERT_TRUE(client->frames(3));
    ASSERT_EQ(static_cast<long long>(s->cellCount()), limit);
    EXPECT_EQ(s->cellPacket(0)["packet_id"], 900003);
    const std::size_t last = s->cellCount() - 1;
    // The server holds the record's answer (it knows no such packet and refuses it, toasting over
    // the first toast) until the toast is read.
    host.server().inTransaction([&] {
        ASSERT_TRUE(client->tap("red_packet/packet_950000/btn"));
        EXPECT_EQ(toastText(), tr("RED_PACKET_EXPIRED"));
    });
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("toast"); }, 1200));
    EXPECT_FALSE(windows().isWindowOpen("grab_red_packet"));
    EXPECT_EQ(s->openedFlag(last), 1);
    // Grabbed elsewhere: no toast, no grab, the mark stored.
    ASSERT_TRUE(client->tap("red_packet/packet_" + std::to_string(900000 + limit + 1) + "/btn"));
    ASSERT_TRUE(client->frames(3));
    EXPECT_FALSE(windows().isWindowOpen("grab_red_packet"));
    EXPECT_EQ(s->openedFlag(last - 1), 1);
    EXPECT_EQ(context().db().redPacketState()->getAll(me, 77),
              (std::vector<std::int64_t>{950000, 900000 + limit + 1}));
    ASSERT_TRUE(client->waitForNetwork());
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("toast"); }, 1200));

    // A grab the server refuses (it knows no such packet) plays no opening and marks nothing.
    const std::size_t fresh = last - 2;
    const std::string freshId = std::to_string(s->cellPacket(fresh)["packet_id"].get<long long>());
    ASSERT_TRUE(client->tap("red_packet/packet_" + freshId + "/btn"));
    ASSERT_TRUE(client->waitForWindow("grab_red_packet"));
    ASSERT_TRUE(client->frames(3));
    ASSERT_TRUE(client->tap("grab_red_packet/packet_btn"));
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("grab_red_packet"); }));
    EXPECT_FALSE(windows().isWindowOpen("award"));
    EXPECT_EQ(s->openedFlag(fresh), 0);
    EXPECT_EQ(context().db().redPacketState()->getAll(me, 77).size(), 2u);
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("toast"); }, 1200));

    // A send the server refuses (the veteran has no right there) lowers no right.
    context().dispatcher().dispatchEvent(
        Event(event::LOAD_RED_ENVELOPE_INFO,
              {{"red_packets", packets}, {"self_info", {1}}, {"last_packets", {0}}, {"act_count", 77}}));
    s->updateRightList();
    ASSERT_TRUE(client->frames(3));
    ASSERT_TRUE(client->tap("red_packet/kind_1/send_btn"));
    ASSERT_TRUE(client->waitForWindow("red_packet_dialog"));
    ASSERT_TRUE(client->frames(3));
    ASSERT_TRUE(client->tap("red_packet_dialog/send_btn"));
    ASSERT_TRUE(until([&] { return !windows().isWindowOpen("red_packet_dialog"); }));
    EXPECT_EQ(model().getSelfState(), std::vector<long long>{1});
    EXPECT_EQ(RedEnvelope::ofKind(model().getLastPacketList(), 1), 0);
    EXPECT_EQ(rowText(1, "send_text"), tr("SEND_RED_PACKET"));
}

TEST(RedPacketRecordRules, TheLuckiestIsTheFirstOfTheLargestShares) {
    auto list = [](std::initializer_list<long long> amounts) {
        nlohmann::json out = nlohmann::json::array();
        for (long long a : amounts) out.push_back({{"grab_money", a}});
        return out;
    };
    EXPECT_EQ(RedPacketRecordWindow::luckiest(list({5, 9, 9, 2})), 1u);
    EXPECT_EQ(RedPacketRecordWindow::luckiest(list({7})), 0u);
    EXPECT_EQ(RedPacketRecordWindow::luckiest(list({})), std::nullopt);
}

}  // namespace red_packet_windows_test
}  // namespace ozu::test
