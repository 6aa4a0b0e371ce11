// The broadcast banner as a player meets it: an operator's line pushed by the development server
// runs across the top of the city, and the top-right bar paces the lines that follow.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

#include "../city/city_support.h"
#include "app/chat/windows/broadcast_window.h"
#include "app/city/windows/main_top_right_window.h"
#include "app/tables/app_tables.h"
#include "app/tables/misc_table.h"

namespace ozu::test {
namespace {

std::string bannerText(ClientDriver& driver) {
    auto* banner = windowOf<BroadCastWindow>(driver, "broadcast_window");
    return banner ? banner->text() : "(closed)";
}

int framesOf(ClientDriver& driver, const char* misc, double times = 1) {
    return static_cast<int>(driver.context().tables().misc->getNumber(misc).value_or(0) * times * 30);
}

// POST /broadcast on the server's port; the reply's status and body.
std::pair<int, std::string> postBroadcast(DevServerHost& server, const nlohmann::json& body) {
    httplib::Client http("127.0.0.1", server.server().port());
    auto res = http.Post("/broadcast", httplib::Params{{"payload", body.dump()}});
    return res ? std::pair{res->status, res->body} : std::pair{0, std::string()};
}

// A text that is no line is refused and shows nothing; a line reaches the logged-in player on
// the chat socket and runs on the banner.
TEST(Broadcast, AnOperatorsLineRunsOnTheBannerOfEveryoneInTheCity) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    const struct {
        const char* what;
        nlohmann::json body;
    } refused[] = {
        {"no text", nlohmann::json::object()},
        {"an empty text", {{"msg", ""}}},
        {"a number", {{"msg", 5}}},
        {"a text past the limit", {{"msg", std::string(dev::DevServer::MAX_BROADCAST_BYTES + 1, 'a')}}},
    };
    for (const auto& c : refused) EXPECT_EQ(postBroadcast(server, c.body).first, 400) << c.what;
    ASSERT_TRUE(driver.frames(10));
    EXPECT_FALSE(driver.context().windowManager().isWindowOpen("broadcast_window"));

    const std::string line(dev::DevServer::MAX_BROADCAST_BYTES, 'w');
    const auto [status, body] = postBroadcast(server, {{"msg", line}});
    ASSERT_EQ(status, 200) << body;
    EXPECT_EQ(nlohmann::json::parse(body).value("reached", 0), 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!driver.context().windowManager().isWindowOpen("broadcast_window") &&
           std::chrono::steady_clock::now() < end) {
        ASSERT_TRUE(driver.frames(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(bannerText(driver), line);
    ASSERT_TRUE(driver.frames(60));
    ASSERT_TRUE(driver.screenshot("broadcast_banner"));
}

// A second line within the quiet time is dropped; a later one replaces the text and runs its own
// time, five times the misc showing time, after which the banner closes.
TEST(Broadcast, LinesWithinTheQuietTimeAreDroppedAndTheLastOneClosesInItsTime) {
    DevServerHost server;
    ClientDriver driver(loginAs(server, "dev"));
    ASSERT_TRUE(inCity(driver));
    auto* bar = windowOf<MainTopRightWindow>(driver, "main_top_right");
    ASSERT_NE(bar, nullptr);
    const int quiet = framesOf(driver, "announce_screen_time");
    const int shown = framesOf(driver, "announce_last_time", 5);
    ASSERT_GT(quiet, 0);
    ASSERT_GT(shown, quiet + 30);

    bar->showBroadcast({{"msg", "first"}, {"time", 5}});
    ASSERT_TRUE(driver.frames(1));
    EXPECT_EQ(bannerText(driver), "first");
    ASSERT_TRUE(driver.frames(quiet - 10));
    bar->showBroadcast({{"msg", "second"}, {"time", 5}});
    ASSERT_TRUE(driver.frames(1));
    EXPECT_EQ(bannerText(driver), "first") << "inside the quiet time";

    ASSERT_TRUE(driver.frames(20));
    bar->showBroadcast({{"msg", "third"}, {"time", 5}});
    ASSERT_TRUE(driver.frames(1));
    EXPECT_EQ(bannerText(driver), "third");
    // The first line's close was cancelled: the third runs its whole time.
    ASSERT_TRUE(driver.frames(shown - 20));
    EXPECT_EQ(bannerText(driver), "third");
    ASSERT_TRUE(driver.frames(30));
    EXPECT_FALSE(driver.context().windowManager().isWindowOpen("broadcast_window"));
}

}  // namespace
}  // namespace ozu::test
