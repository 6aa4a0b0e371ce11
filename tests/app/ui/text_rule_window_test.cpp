/*
 * Tests the rule text window and the money dialog: how a translated text is cut into list items,
 * which taps close a window, which callbacks run, and how the result looks when drawn. Each test
 * builds a WindowSystem from the rows and the translation hook defined here, opens a window
 * through its manager and steps the clock before tapping. The last test renders one frame and
 * compares pixels with positions worked out from a 760 x 560 panel centred on the 1280 x 720
 * stage.
 */
#include "app/ui/text_rule_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/nodes/layer_color.h"
#include "engine/render/software_renderer.h"
#include "window_fixture.h"

namespace ozu {
namespace {

using engine::Rgba;
using test::WindowSystem;

std::vector<std::vector<std::string>> rows() {
    auto list = test::commonDialogRows();
    list.push_back(test::windowRow("text_rule", {{"class", "TextRuleWindow"},
                                                 {"res", "windows/others/text_rule/text_rule.csb"},
                                                 {"type", "2"},
                                                 {"layout", "4"},
                                                 {"open_animation", "5"}}));
    list.push_back(
        test::windowRow("not_enough_money", {{"class", "NotEnoughMoneyDialog"},
                                             {"res", "windows/others/not_enough_money/not_enough_money.csb"},
                                             {"type", "2"},
                                             {"layout", "4"}}));
    return list;
}

WindowHooks hooks() {
    // Static, so the hook can read the map without capturing it and after this function has
    // returned. The transparent comparison lets a string_view be looked up without building a
    // string.
    static const std::map<std::string, std::string, std::less<>> texts{
        {"RULE_TITLE", "Guild campaign"},
        {"RULE",
         "Each member may fight three times a day.\n\nRewards go out at midnight, to every member who "
         "fought, by mail.\nThe guild with the most damage wins the chest."},
        {"RULE_SPLIT", "first line\nstill first;second"}};
    WindowHooks h;
    h.translate = [](std::string_view key) {
        auto it = texts.find(key);
        // An unknown key gives an empty text, which the missing rule test relies on.
        return it == texts.end() ? std::string() : it->second;
    };
    return h;
}

// Each item's content is a holder whose first child is taken to be the label. The cast is
// unchecked, so a layout that puts another node first would break it.
std::vector<std::string> itemTexts(const TextRuleWindow& window) {
    std::vector<std::string> out;
    for (const auto& item : window.listView()->items()) {
        const auto& holder = item->getContent();
        out.push_back(std::static_pointer_cast<engine::Label>(holder->getChildren().front())->getString());
    }
    return out;
}

TEST(TextRuleWindow, OneItemPerLineEmptyLinesKept) {
    WindowSystem ws(rows(), {1280, 720}, hooks());
    auto window =
        std::static_pointer_cast<TextRuleWindow>(TextRuleWindow::open(*ws.manager, "RULE_TITLE", "RULE"));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->require<engine::Label>("title_text")->getString(), "Guild campaign");
    const auto texts = itemTexts(*window);
    // Three line breaks cut RULE into four pieces: index 1 is the empty line, index 2 the long
    // one.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], "");
    // Items stand 20 apart: each is its label's height and 20.
    const auto& item = window->listView()->items()[2];
    const auto label = item->getContent()->getChildren().front();
    EXPECT_FLOAT_EQ(item->getItemSize().height, label->getContentSize().height + 20);
    EXPECT_GT(label->getContentSize().height, 30);  // the long line wraps
}

TEST(TextRuleWindow, ASeparatorCutsOnlyThereAndAMissingRuleShowsNothing) {
    WindowSystem ws(rows(), {1280, 720}, hooks());
    auto split = std::static_pointer_cast<TextRuleWindow>(
        TextRuleWindow::open(*ws.manager, "RULE_TITLE", "RULE_SPLIT", {}, ";"));
    // A separator passed in replaces the line break, so the break in the first piece stays as
    // plain text.
    EXPECT_EQ(itemTexts(*split), (std::vector<std::string>{"first line\nstill first", "second"}));
    // Closed without animation, so the next open starts with the old window gone.
    ws.manager->closeWindow("text_rule", {}, {.skipAnimation = true});
    auto missing = std::static_pointer_cast<TextRuleWindow>(
        TextRuleWindow::open(*ws.manager, "RULE_TITLE", "NO_SUCH_RULE"));
    EXPECT_TRUE(missing->listView()->items().empty());
}

TEST(TextRuleWindow, EveryWayOfClosingRunsBothCallbacks) {
    WindowSystem ws(rows(), {1280, 720}, hooks());
    int callback = 0, willClose = 0;
    for (bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "tap outside" : "close button");
        // Opened through the manager, not TextRuleWindow::open, to pass the will-close callback;
        // the window's own callback is set afterwards.
        WindowPtr window = ws.manager->openWindow(
            "text_rule", {{"title_name", "RULE_TITLE"}, {"rule", "RULE"}}, {}, [&] { ++willClose; });
        static_cast<TextRuleWindow&>(*window).setCallback([&] { ++callback; });
        ws.step(0.5f);
        auto& touches = engine::Director::getInstance().getTouchDispatcher();
        // The panel covers 260..1020 by 80..640, so (100, 100) is outside it. The other tap lands
        // on the close button's anchor point.
        const engine::Vec2 at =
            outside ? engine::Vec2{100, 100} : window->require("close")->convertToWorldSpaceAR({0, 0});
        touches.touchBegan(1, at);
        touches.touchEnded(1, at);
        ws.step(0.5f);
        EXPECT_FALSE(ws.manager->isWindowOpen("text_rule"));
    }
    // One call for each of the two ways of closing; a callback that ran twice or was skipped would
    // change the sum.
    EXPECT_EQ(callback, 2);
    EXPECT_EQ(willClose, 2);
    // A tap on the panel itself closes nothing.
    TextRuleWindow::open(*ws.manager, "RULE_TITLE", "RULE");
    ws.step(0.5f);
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    // (640, 200) is within the panel, so the window must stay open.
    touches.touchBegan(1, {640, 200});
    touches.touchEnded(1, {640, 200});
    EXPECT_TRUE(ws.manager->isWindowOpen("text_rule"));
}

TEST(NotEnoughMoneyDialog, ATapOutsideClosesIt) {
    WindowSystem ws(rows(), {1280, 720}, hooks());
    ws.manager->openWindow("not_enough_money");
    ws.step(0.5f);
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(1, {640, 360});
    touches.touchEnded(1, {640, 360});
    // The centre is on the panel; only the second touch, near the corner, may close the dialog.
    EXPECT_TRUE(ws.manager->isWindowOpen("not_enough_money"));
    touches.touchBegan(2, {40, 40});
    touches.touchEnded(2, {40, 40});
    ws.step(0.5f);
    EXPECT_FALSE(ws.manager->isWindowOpen("not_enough_money"));
}

// Alpha is ignored. The tolerance is for each channel, and the text search below widens it to 30
// to catch softened glyph edges.
bool nearColor(Rgba a, Rgba b, int tolerance = 14) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST(TextRuleWindow, Screenshot) {
    WindowSystem ws(rows(), {1280, 720}, hooks());
    constexpr Rgba STAGE{40, 90, 60, 255};
    ws.scene->addChild(engine::LayerColor::create({STAGE.r, STAGE.g, STAGE.b, 255}, 1280, 720), -1);
    TextRuleWindow::open(*ws.manager, "RULE_TITLE", "RULE");
    ws.step(0.6f);
    engine::SoftwareRenderer renderer(1280, 720);
    auto& director = engine::Director::getInstance();
    // Attached for one step only, since the renderer is a local of this test.
    director.setRenderer(&renderer);
    director.step(1.0f / 30);
    director.setRenderer(nullptr);
    if (const char* dir = std::getenv("OZU_SCREENSHOT_DIR"))
        renderer.saveScreenshot((std::filesystem::path(dir) / "text_rule.png").string());
    // The 760 x 560 panel in the middle: its fill, its border, the title bar, the close button;
    // the stage dimmed around it (black at alpha 200).
    EXPECT_TRUE(nearColor(renderer.readPixel(260 + 20, 80 + 20), {58, 44, 32, 255}));
    // The panel's left edge is at (1280 - 760) / 2 = 260, so one unit in is border, while 20 in,
    // as above, is fill.
    EXPECT_TRUE(nearColor(renderer.readPixel(260 + 1, 360), {150, 110, 60, 255}));
    EXPECT_TRUE(nearColor(renderer.readPixel(640 - 200, 80 + 520), {96, 64, 36, 255}));
    EXPECT_TRUE(nearColor(renderer.readPixel(260 + 730 - 15, 80 + 530 - 12), {190, 60, 50, 255}));
    // Black at alpha 200 leaves 55 of 255 of the stage colour: 40, 90, 60 become 8, 19, 12.
    EXPECT_TRUE(nearColor(renderer.readPixel(100, 100),
                          {STAGE.r * 55 / 255, STAGE.g * 55 / 255, STAGE.b * 55 / 255, 255}));
    // Brown text in the list area.
    int brown = 0;
    // Reads every second pixel, 340 x 200 points, and counts the matches. Asking for just over 100
    // proves that text is drawn without fixing where any glyph falls.
    for (int y = 120; y < 520; y += 2)
        for (int x = 300; x < 980; x += 2)
            brown += nearColor(renderer.readPixel(x, y), {222, 183, 131, 255}, 30);
    EXPECT_GT(brown, 100);
}

}  // namespace
}  // namespace ozu
