// The road from the city to a won stage, as a player walks it, finds every picture, skeleton and
// sound it loads: nothing falls back to a stand-in on the main road.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/battle/world_admin.h"
#include "app/team/team_driver.h"

namespace ozu {
namespace {

using namespace team_test;

// The log's notices of files that are not there.
std::string missingFiles(const std::string& log) {
    static const char* const kinds[] = {
        "missing image ", "missing skeleton ",     "missing sound ",         "missing music ",
        "missing atlas ", "missing sprite frame ", "no skeleton descriptor "};
    std::istringstream lines(log);
    std::string line, out;
    while (std::getline(lines, line)) {
        for (const char* kind : kinds) {
            if (line.find(kind) != std::string::npos) {
                out += line + "\n";
                break;
            }
        }
    }
    return out;
}

TEST(RoadFiles, TheRoadToAWonStageLogsNoMissingPictureSkeletonOrSound) {
    test::DevServerHost server;
    auto driver = makeDriver(server);
    testing::internal::CaptureStdout();
    const bool started = static_cast<bool>(driver->start());
    const auto pictures =
        started ? runScript(*driver, "road_dev.json") : std::vector<std::filesystem::path>{};
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started);
    EXPECT_EQ(pictures.size(), 9u);
    EXPECT_EQ(missingFiles(log), "");
    if (WorldAdmin::running()) WorldAdmin::running()->exit();
}

}  // namespace
}  // namespace ozu
