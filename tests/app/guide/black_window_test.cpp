// The black screen's typing: one piece of its text a tick, the whole text kept until the closing
// tick.
#include <gtest/gtest.h>

#include "app/core/cell_functions.h"
#include "app/guide/windows/black_window.h"
#include "app/player/player_fixture.h"
#include "engine/nodes/label.h"

namespace ozu::test {
namespace {

using BlackWindowTest = PlayerWindowTest;

TEST_F(BlackWindowTest, PiecesAppearATickApartAndTheWindowClosesAtItsTick) {
    windows().openWindow("black", nlohmann::json::object());
    ASSERT_TRUE(client->waitForWindow("black"));
    auto black = std::dynamic_pointer_cast<BlackWindow>(windows().getWindow("black"));
    ASSERT_TRUE(black);
    const std::vector<std::string> pieces = split(tr("BLACK_TIP"), "/");
    ASSERT_GT(pieces.size(), 1u);
    ASSERT_LT(static_cast<int>(pieces.size()), BlackWindow::closingTick())
        << "the shipped text is shorter than the ticks, so it must stay whole until the close";
    EXPECT_EQ(label("black", "text"), "");

    // The timer drives it: one piece after the first interval (0.8 s at 30 frames a second).
    ASSERT_TRUE(client->frames(30));
    EXPECT_EQ(black->ticks(), 1);
    EXPECT_EQ(label("black", "text"), pieces[0]);
    EXPECT_TRUE(client->screenshot("black_first_piece"));

    std::string whole;
    for (const std::string& p : pieces) whole += p;
    while (black->ticks() < BlackWindow::closingTick() - 1) black->tick();
    EXPECT_EQ(label("black", "text"), whole);
    EXPECT_TRUE(windows().isWindowOpen("black"));
    black->tick();
    ASSERT_TRUE(client->frames(5));
    EXPECT_FALSE(windows().isWindowOpen("black"));
}

}  // namespace
}  // namespace ozu::test
