/*
 * Opens the alert, toast and loading windows in a WindowSystem and checks their layout, texts,
 * answers and lifetimes by stepping a simulated clock, without drawing. Nodes are looked up by
 * name and measured, and taps go through the director's touch dispatcher, so they reach a button
 * the way a player's touch does. The loading tests go through LoadingProxy, which counts requests
 * and keeps one overlay open while the count is above zero. The last tests check that the shipped
 * layouts hold the expected nodes and that battle loading windows stay outside that count.
 */
#include <gtest/gtest.h>

#include "app/ui/alert_window.h"
#include "app/ui/loading_proxy.h"
#include "app/ui/loading_window.h"
#include "app/ui/toast_window.h"
#include "engine/nodes/label.h"
#include "window_fixture.h"

namespace ozu {
namespace {

using test::commonDialogRows;
using test::WindowSystem;

// Sends a touch to the world position of the node's centre, not to the node itself, so whatever
// listener lies on top there gets it. The node must already be laid out.
void tap(const engine::NodePtr& node) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace({s.width / 2, s.height / 2});
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    touches.touchBegan(7, at);
    touches.touchEnded(7, at);
}

// Converts the node's own centre point, so the result does not depend on its anchor.
float worldCentreX(const engine::NodePtr& node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2}).x;
}

// Looks at direct children only and keeps their order, so index 0 is the first label in the child
// list; other node types are skipped.
std::vector<engine::LabelPtr> labelsIn(const engine::NodePtr& node) {
    std::vector<engine::LabelPtr> out;
    for (const auto& c : node->getChildren())
        if (auto l = std::dynamic_pointer_cast<engine::Label>(c)) out.push_back(l);
    return out;
}

TEST(AlertWindow, PanelGrowsWithTheTextFromAMinimum) {
    WindowSystem ws(commonDialogRows());
    WindowPtr shortAlert = AlertWindow::open(*ws.manager, AlertType::CONFIRM, {"one short line"});
    // One short line needs less than the minimum, so the height stays at 300.
    EXPECT_EQ(shortAlert->nodeByName("bg")->getContentSize().height, 300);

    const std::vector<std::string> many(8, "a line");
    WindowPtr tall = AlertWindow::open(*ws.manager, AlertType::CONFIRM, many);
    float total = 0;
    for (const auto& l : labelsIn(tall->nodeByName("message"))) total += l->getContentSize().height;
    // Growth starts at 300 - 190 = 110 units of text. With less, the minimum would hide the sum
    // checked next; text of 200 would give a panel of 390.
    ASSERT_GT(total, 110);
    EXPECT_FLOAT_EQ(tall->nodeByName("bg")->getContentSize().height, total + 190);
    // Lines read top to bottom inside the message area.
    auto lines = labelsIn(tall->nodeByName("message"));
    // The y axis points up, so the first line has the larger y.
    EXPECT_GT(lines.front()->getPositionY(), lines.back()->getPositionY());
}

TEST(AlertWindow, ButtonsByTypeLeftToRightAndCentred) {
    struct Case {
        AlertType type;
        bool no, yes, retry;
        const char* yesText;
        const char* noText;
    };
    // Captions are checked on hidden buttons too: CONFIRM hides "no" but still labels it CANCEL,
    // and RETRY hides both and leaves their default texts.
    for (const Case& c : {Case{AlertType::CONFIRM, false, true, false, "OK", "CANCEL"},
                          Case{AlertType::YES_NO, true, true, false, "OK", "CANCEL"},
                          Case{AlertType::AGREE_REJECT, true, true, false, "AGREE", "REJECT"},
                          Case{AlertType::RETRY, false, false, true, "OK", "CANCEL"}}) {
        WindowSystem ws(commonDialogRows());
        WindowPtr w = AlertWindow::open(*ws.manager, c.type, {"question"});
        EXPECT_EQ(w->nodeByName("no")->isVisible(), c.no);
        EXPECT_EQ(w->nodeByName("yes")->isVisible(), c.yes);
        EXPECT_EQ(w->nodeByName("retry")->isVisible(), c.retry);
        EXPECT_EQ(w->nodeAs<engine::Label>("txt_yes")->getString(), c.yesText);
        EXPECT_EQ(w->nodeAs<engine::Label>("txt_no")->getString(), c.noText);
        if (c.type == AlertType::RETRY) {
            EXPECT_EQ(w->nodeAs<engine::Label>("retry_txt")->getString(), "RETRY");
        }
    }
    WindowSystem ws(commonDialogRows());
    WindowPtr w = AlertWindow::open(*ws.manager, AlertType::YES_NO, {"question"});
    engine::NodePtr no = w->nodeByName("no"), yes = w->nodeByName("yes"), bg = w->nodeByName("bg");
    // Positions are button centres, so half a width is added or taken off to reach the facing
    // edges. With both 160 wide at 200 and 460, the edges are 280 and 380 and the gap is 100.
    const float gap = (yes->getPositionX() - yes->getContentSize().width / 2) -
                      (no->getPositionX() + no->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(gap, 100);
    // Takes the middle between the two outer edges, not between the positions, so it holds even
    // when the buttons differ in width.
    const float pairCentre = (no->getPositionX() - no->getContentSize().width / 2 + yes->getPositionX() +
                              yes->getContentSize().width / 2) /
                             2;
    EXPECT_FLOAT_EQ(pairCentre, bg->getContentSize().width / 2);
    EXPECT_LT(no->getPositionY(), w->nodeByName("line_grad")->getPositionY());
}

TEST(AlertWindow, AnswersOnceAfterClosingWithTrueOrNothing) {
    WindowSystem ws(commonDialogRows());
    std::vector<std::optional<bool>> answers;
    // Runs inside the callback, so it proves that the alert is already closed when the answer
    // arrives.
    auto record = [&](std::optional<bool> a) {
        answers.push_back(a);
        EXPECT_FALSE(ws.manager->isWindowOpen("alert"));
    };
    WindowPtr w = AlertWindow::open(*ws.manager, AlertType::YES_NO, {"sure?"}, record);
    ws.step(0.6f);
    engine::NodePtr yes = w->nodeByName("yes");
    tap(yes);
    // The local pointer keeps the button alive after its window has closed; a second tap on it
    // must not answer again.
    tap(yes);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::optional<bool>(true));

    w = AlertWindow::open(*ws.manager, AlertType::YES_NO, {"sure?"}, record);
    ws.step(0.6f);
    tap(w->nodeByName("no"));
    ASSERT_EQ(answers.size(), 2u);
    // Refusing gives an empty optional, not false, so callers must test for a value.
    EXPECT_EQ(answers[1], std::nullopt);
}

TEST(AlertWindow, ReplacedAlertIsNeverAnsweredAndCloseAlwaysCallsBack) {
    WindowSystem ws(commonDialogRows());
    int first = 0, second = 0;
    AlertWindow::open(*ws.manager, AlertType::CONFIRM, {"first"}, [&](std::optional<bool>) { ++first; });
    // Opening a second alert takes the place of the first and drops its callback without calling
    // it.
    WindowPtr w = AlertWindow::open(*ws.manager, AlertType::CONFIRM, {"second"},
                                    [&](std::optional<bool>) { ++second; });
    ws.step(0.6f);
    tap(w->nodeByName("yes"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    bool closed = false;
    // The tap has already closed the alert, yet closing again still runs the callback, and does so
    // before returning.
    AlertWindow::close(*ws.manager, [&] { closed = true; });
    EXPECT_TRUE(closed);
}

TEST(AlertWindow, AlignmentAndWrapping) {
    WindowSystem ws(commonDialogRows());
    // The second text has no spaces, so it can only fit if wrapping also breaks inside a word.
    WindowPtr w = AlertWindow::open(*ws.manager, AlertType::CONFIRM, {"short", std::string(200, 'w')}, {},
                                    {{"align", "center"}});
    engine::NodePtr message = w->nodeByName("message");
    const float area = message->getContentSize().width;
    auto lines = labelsIn(message);
    // Wrapping stays inside a label: two texts give two labels, however many lines the second
    // takes.
    ASSERT_EQ(lines.size(), 2u);
    // The x position is the label's left edge. In an area of 600, a label 100 wide starts at 250.
    EXPECT_FLOAT_EQ(lines[0]->getPositionX(), (area - lines[0]->getContentSize().width) / 2);
    EXPECT_LE(lines[1]->getContentSize().width, area);
    EXPECT_GT(lines[1]->getLineCount(), 1u);
}

TEST(AlertWindow, SwallowsTouchesBehindItAndLiftsTheGuideShelter) {
    WindowSystem ws(commonDialogRows());
    // Shown by force first, so that finding it hidden afterwards is the alert's doing.
    ws.scene->showGuildShelterLayerForce();
    WindowPtr w = AlertWindow::open(*ws.manager, AlertType::CONFIRM, {"x"});
    EXPECT_FALSE(ws.scene->isShelterShown());
    ASSERT_TRUE(w->blockLayer());
    // The layer is fully transparent, so it blocks touches without dimming the stage.
    EXPECT_EQ(w->blockLayer()->getOpacity(), 0);
    EXPECT_FALSE(w->closeButton()->isVisible());
}

TEST(ToastWindow, ReopeningShowsOnlyTheNewTextForItsFullTime) {
    WindowSystem ws(commonDialogRows());
    ToastWindow::open(*ws.manager, "first");
    // Uses up most of the first toast's time. If its timer survived the reopening, the second
    // toast would vanish about half a second in.
    ws.step(1.0f);
    WindowPtr second = ToastWindow::open(*ws.manager, "second");
    auto texts = labelsIn(second);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getString(), "second");
    // The tint stays white because the brown is set as text colour, a separate value that a
    // changed tint would darken.
    EXPECT_EQ(texts[0]->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(texts[0]->getTextColor(), (engine::Color4B{222, 183, 131, 255}));
    // Together with the next step this brackets the lifetime: still open 1.4 s after reopening,
    // gone by 1.6 s.
    ws.step(1.4f);
    EXPECT_TRUE(ws.manager->isWindowOpen("toast"));
    ws.step(0.2f);
    EXPECT_FALSE(ws.manager->isWindowOpen("toast"));
}

TEST(ToastWindow, CentredPanelFitsTheTextAndWrapsLongText) {
    WindowSystem ws(commonDialogRows());
    WindowPtr w = ToastWindow::open(*ws.manager, "saved");
    engine::NodePtr box = w->nodeByName("container");
    // The label is a child of the window, not of the container, unlike in the colour toast below.
    auto text = labelsIn(w)[0];
    EXPECT_FLOAT_EQ(box->getContentSize().width, text->getContentSize().width + 60);
    EXPECT_FLOAT_EQ(worldCentreX(box), 640);

    WindowPtr wide = ToastWindow::open(*ws.manager, std::string(120, 'w'));
    auto long_text = labelsIn(wide)[0];
    // Text wraps at 700 units, so with the 60 of padding the panel gets no wider than 760.
    EXPECT_LE(long_text->getContentSize().width, 700);
    EXPECT_GT(long_text->getLineCount(), 1u);
    EXPECT_FLOAT_EQ(wide->nodeByName("container")->getContentSize().height,
                    long_text->getContentSize().height + 30);
}

TEST(ToastWindow, StaysWithoutAutoClose) {
    WindowSystem ws(commonDialogRows());
    ToastWindow::open(*ws.manager, "stay", {{"isAutoClose", 0}});
    // Twice the usual lifetime, so a timer that was started anyway would have fired.
    ws.step(3.0f);
    EXPECT_TRUE(ws.manager->isWindowOpen("toast"));
    ToastWindow::close(*ws.manager);
    EXPECT_FALSE(ws.manager->isWindowOpen("toast"));
}

TEST(ToastColorWindow, RunsOnOneLineInAPanelCentredOnTheStage) {
    WindowSystem ws(commonDialogRows());
    // A message may be a number, which is shown as text, and a run without a colour gets the
    // default light grey at alpha 204.
    nlohmann::json runs = nlohmann::json::array({{{"message", "This function opens at "}},
                                                 {{"message", "VIP"}},
                                                 {{"message", 3}, {"color", {202, 138, 36, 255}}},
                                                 {{"message", " level"}}});
    WindowPtr w = ToastColorWindow::open(*ws.manager, runs);
    engine::NodePtr box = w->nodeByName("container");
    auto labels = labelsIn(box);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[2]->getString(), "3");
    EXPECT_EQ(labels[2]->getTextColor(), (engine::Color4B{202, 138, 36, 255}));
    EXPECT_EQ(labels[0]->getTextColor(), (engine::Color4B{232, 232, 232, 204}));
    float sum = 0;
    for (const auto& l : labels) sum += l->getContentSize().width;
    // The runs stand side by side with no gaps, so the panel is the sum of their widths and 30 of
    // padding.
    EXPECT_FLOAT_EQ(box->getContentSize().width, sum + 30);
    EXPECT_NEAR(worldCentreX(box), 640, 0.01);
    EXPECT_TRUE(ws.manager->isWindowOpen("toast_color"));
}

TEST(LoadingOverlay, BlocksAtOnceAndShowsTheSpinnerOnlyAfterItsDelay) {
    WindowSystem ws(commonDialogRows());
    LoadingProxy loading(*ws.manager);
    loading.addLoading(1.5f);
    WindowPtr w = ws.manager->getWindow("loading");
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->blockLayer());
    // The layer exists from the first moment, nearly invisible, so touches are blocked long before
    // the spinner appears.
    EXPECT_EQ(w->blockLayer()->getOpacity(), 1);
    ws.step(1.0f);
    EXPECT_FALSE(w->nodeByName("loading_sector")->isVisible());
    loading.addLoading();  // no delay: changes nothing for the open overlay
    // 1.3 s in all, still under the 1.5 s delay. The second request must neither restart that
    // delay nor cut it short.
    ws.step(0.3f);
    EXPECT_FALSE(w->nodeByName("loading_sector")->isVisible());
    // Two requests are open, so the first removal only lowers the count and the second closes the
    // overlay.
    loading.removeLoading();
    EXPECT_TRUE(ws.manager->isWindowOpen("loading"));
    loading.removeLoading();
    EXPECT_FALSE(ws.manager->isWindowOpen("loading"));
    // Passes the point where the spinner was due. The pointer held here keeps the closed window
    // readable, and its spinner must stay hidden.
    ws.step(1.0f);
    EXPECT_FALSE(w->nodeByName("loading_sector")->isVisible());
}

TEST(LoadingOverlay, SpinnerTurnsEighteenDegreesAStepWithoutWrapping) {
    WindowSystem ws(commonDialogRows());
    LoadingProxy loading(*ws.manager);
    loading.addLoading();
    auto w = std::static_pointer_cast<LoadingWindow>(ws.manager->getWindow("loading"));
    ws.step(1.0f / 60);
    ASSERT_TRUE(w->nodeByName("loading_sector")->isVisible());
    // Twenty turns of 18 degrees make 360; the extra millisecond guards against the last turn
    // being lost to rounding.
    ws.step(20 * 0.05f + 0.001f, 0.05f);
    EXPECT_GE(w->angle, 360);
    ws.step(0.05f, 0.05f);
    // One more turn must go past 360 and not start again from 18, as the angle is never reduced.
    EXPECT_GT(w->angle, 360);
    EXPECT_EQ(static_cast<long>(w->angle) % 18, 0);
    EXPECT_FLOAT_EQ(w->nodeByName("loading_sector")->getRotation(), static_cast<float>(w->angle));
}

TEST(LoadingOverlay, ResetClosesWhateverIsPendingAndPercentShowsOnlyWhenOpen) {
    WindowSystem ws(commonDialogRows());
    LoadingProxy loading(*ws.manager);
    // No overlay is open, so this has nowhere to show and must not open one.
    loading.setLoadingPercent(10);
    for (int i = 0; i < 3; ++i) loading.addLoading(1.5f);
    loading.setLoadingPercent(45);
    auto text = ws.manager->getWindow("loading")->nodeAs<engine::Label>("loading_text");
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getString(), "45%");
    loading.reset();
    EXPECT_FALSE(ws.manager->isWindowOpen("loading"));
    // One removal too many must leave the count at 0. At -1, the next request would only bring it
    // back to 0 and no overlay would open.
    loading.removeLoading();
    EXPECT_EQ(loading.count(), 0);
    loading.addLoading();
    EXPECT_TRUE(ws.manager->isWindowOpen("loading"));
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

TEST(DialogLayouts, ShippedLayoutsHoldTheNodesTheirWindowsDrive) {
    test::WindowSystem ws({});
    WindowTable shipped(test::shippedTables());
    const std::vector<std::pair<std::string, std::vector<std::string>>> windows = {
        {"toast", {"container"}},
        {"toast_color", {"container"}},
        {"loading", {"background", "loading_bg", "loading_sector", "loading_text"}},
        {"alert",
         {"background", "bg_container", "bg", "close", "message", "line_grad", "yes", "no", "retry",
          "txt_yes", "txt_no", "retry_txt"}},
    };
    // Adding a window here needs its table name and each node that its code looks up; a node
    // renamed in the layout fails with both names in the message.
    for (const auto& [name, nodes] : windows) {
        auto res = shipped.resource(name);
        ASSERT_TRUE(res && !res->empty()) << name;
        engine::NodePtr layout = ws.assets->loadNodeFromJson(*res);
        ASSERT_TRUE(layout) << *res;
        // A plain window with no table row is enough to look names up, so no dialog's own code
        // runs. It must be initialised before it takes the layout.
        auto holder = std::make_shared<BaseWindow>(*ws.manager, std::nullopt, nlohmann::json::object());
        holder->init();
        holder->setupContentView_(layout);
        for (const std::string& node : nodes) EXPECT_TRUE(holder->nodeByName(node)) << name << ": " << node;
    }
}

}  // namespace
}  // namespace ozu

namespace ozu {
namespace {

TEST(LoadingOverlay, BattleLoadingWindowsOpenOnceByKind) {
    auto rows = test::commonDialogRows();
    rows.push_back(test::windowRow("battle_loading"));
    rows.push_back(test::windowRow("battle_loading_new"));
    test::WindowSystem ws(rows);
    LoadingProxy loading(*ws.manager);
    loading.openBattleLoading({{"isNewLoading", true}});
    WindowPtr fresh = ws.manager->getWindow("battle_loading_new");
    ASSERT_TRUE(fresh);
    loading.openBattleLoading({{"isNewLoading", true}});
    // Asking again for an open kind keeps the same window object and does not rebuild it.
    EXPECT_EQ(ws.manager->getWindow("battle_loading_new"), fresh);
    loading.openBattleLoading(nlohmann::json::object());
    EXPECT_TRUE(ws.manager->isWindowOpen("battle_loading"));
    // Closes the plain window and leaves the new kind open.
    loading.closeBattleLoading();
    EXPECT_FALSE(ws.manager->isWindowOpen("battle_loading"));
    EXPECT_TRUE(ws.manager->isWindowOpen("battle_loading_new"));
    EXPECT_EQ(loading.count(), 0);
}

}  // namespace
}  // namespace ozu
