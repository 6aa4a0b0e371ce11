#include <gtest/gtest.h>

#include <functional>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "app/app_context.h"
#include "app/driver/driver_script.h"
#include "app/ui/alert_window.h"
#include "app/ui/text_field_box.h"
#include "app/ui/window_manager.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/text_field.h"
#include "engine/render/text_input.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

using test::ClientDriver;

// Counts how often it is drawn.
class DrawCounter : public engine::Node {
public:
    void draw(engine::Renderer&, const engine::DrawState&) override { ++draws; }
    int draws = 0;
};

// A box at (x, y) of the given size, named, on the running scene.
engine::NodePtr box(const std::string& name, float x, float y, float size = 100) {
    auto node = engine::LayerColor::create({200, 60, 40, 255}, size, size);
    node->setName(name);
    node->setPosition({x, y});
    return node;
}

class ScreenDriverTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.start());
        ASSERT_TRUE(driver.waitForScene("LoadingScene", 30));
    }
    engine::Scene& scene() { return *engine::Director::getInstance().getRunningScene(); }

    // The login scene asks a server for its regions as it opens.
    test::DevServerHost server;
    ClientDriver driver{serverOptions(server)};

    static ClientDriver::Options serverOptions(test::DevServerHost& host) {
        ClientDriver::Options options;
        options.serverUrl = host.url();
        return options;
    }
};

TEST_F(ScreenDriverTest, AlertIsAnsweredByTappingItsButton) {
    std::optional<bool> answer;
    bool answered = false;
    AlertWindow::open(driver.context().windowManager(), AlertType::YES_NO, {"Leave the city?"},
                      [&](std::optional<bool> a) {
                          answer = a;
                          answered = true;
                      });
    ASSERT_TRUE(driver.waitForWindow("alert", 30));
    ASSERT_TRUE(driver.waitUntilShown("alert/yes", 60));
    EXPECT_TRUE(driver.labelText("alert/txt_yes").has_value());
    ASSERT_TRUE(driver.tap("alert/yes"));
    ASSERT_TRUE(driver.waitFor(!Condition::window("alert"), 60));
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(ScreenDriverTest, WaitingForAWindowThatNeverOpensNamesItAndWhatWasThere) {
    AlertWindow::open(driver.context().windowManager(), AlertType::CONFIRM, {"Saved."});
    ASSERT_TRUE(driver.waitForWindow("alert", 30));
    const long long before = driver.session().framesRun();
    const testing::AssertionResult r = driver.waitForWindow("mail", 45);
    ASSERT_FALSE(r);
    EXPECT_EQ(driver.session().framesRun() - before, 45);
    const std::string message = r.message();
    for (const char* part : {"waited 45 frames", "window \"mail\" open", "scene LoadingScene",
                             "windows: alert", "no request in flight"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
}

// A paced wait gives each frame its interval of real time, so something outside the client (a
// shell command, a thread here) can act while it waits; an unpaced one runs on virtual time.
TEST_F(ScreenDriverTest, APacedWaitTakesRealTimeForWhatComesFromOutside) {
    ASSERT_TRUE(driver.waitForNetwork());
    std::atomic<bool> done{false};
    auto label = engine::Label::createWithTTF("waiting", {}, 20);
    label->setName("outside");
    scene().addChild(label);
    const auto start = std::chrono::steady_clock::now();
    std::thread outside([&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        done = true;
    });
    // The label changes on the frame loop once the thread is done.
    const int entry = engine::Director::getInstance().getScheduler().scheduleGlobal(
        [&done, label](float) {
            if (done) label->setString("arrived");
        },
        0);
    const StepResult paced =
        driver.screen().waitFor(Condition::textOf("outside", "arrived", false), 60, true);
    outside.join();
    engine::Director::getInstance().getScheduler().unscheduleGlobal(entry);
    EXPECT_TRUE(paced) << paced.message;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    // Thirty paced frames last about a second; thirty plain ones no time at all.
    auto timed = [this](bool pace) {
        const auto from = std::chrono::steady_clock::now();
        EXPECT_FALSE(driver.screen().waitFor(Condition::window("never"), 30, pace));
        return std::chrono::steady_clock::now() - from;
    };
    EXPECT_GE(timed(true), std::chrono::milliseconds(900));
    EXPECT_LT(timed(false), std::chrono::milliseconds(600));
}

TEST_F(ScreenDriverTest, PathsFindTheTopShownNode) {
    // Two panels with a "name" label each; the second is drawn over the first.
    auto back = box("back", 100, 100), front = box("front", 150, 150);
    for (auto& [panel, text] : {std::pair{back, "below"}, std::pair{front, "above"}}) {
        auto label = engine::Label::createWithTTF(text, {}, 20);
        label->setName("name");
        panel->addChild(label);
        scene().addChild(panel, 5);
    }
    auto hiddenTop = box("name", 0, 0);
    hiddenTop->setVisible(false);
    scene().addChild(hiddenTop, 9);
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"name", "above"},          // the top shown one, not the hidden box drawn later
        {"back/name", "below"},     // under the named node
        {"/front//name", "above"},  // empty parts ignored
        {"front/back", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(driver.labelText(c.path), c.text) << c.path;
    EXPECT_TRUE(driver.expect(Condition::node("name")));
    EXPECT_TRUE(driver.expect(Condition::textOf("back/name", "below")));
    EXPECT_TRUE(driver.expect(Condition::textOf("name", "bov", true)));
    const testing::AssertionResult wrongText = driver.expect(Condition::textOf("back/name", "above"));
    ASSERT_FALSE(wrongText);
    EXPECT_NE(std::string(wrongText.message()).find("\"back/name\" says \"below\""), std::string::npos)
        << wrongText.message();
    // Hidden through its parent.
    back->setVisible(false);
    EXPECT_FALSE(driver.expect(Condition::visible("back/name")));
    EXPECT_TRUE(driver.expect(Condition::node("back/name")));
}

// Records the touches a node hears, as design points.
struct TouchLog {
    std::vector<std::pair<int, engine::Vec2>> began, moved, ended;
    std::function<void()> onEnded;
};

std::shared_ptr<TouchLog> listen(const engine::NodePtr& node) {
    auto log = std::make_shared<TouchLog>();
    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [log](const engine::Touch& t) {
        log->began.push_back({t.id, t.location});
        return true;
    };
    listener->onMoved = [log](const engine::Touch& t) { log->moved.push_back({t.id, t.location}); };
    listener->onEnded = [log](const engine::Touch& t) {
        log->ended.push_back({t.id, t.location});
        if (log->onEnded) log->onEnded();
    };
    engine::Director::getInstance().getTouchDispatcher().addListener(node, listener);
    return log;
}

TEST_F(ScreenDriverTest, GesturesLandOnTheNodeInDesignCoordinates) {
    auto target = box("pad", 300, 200, 200);
    scene().addChild(target, 5);
    auto log = listen(target);

    ASSERT_TRUE(driver.tap("pad"));
    ASSERT_EQ(log->began.size(), 1u);
    EXPECT_EQ(log->began[0].second, (engine::Vec2{400, 300}));
    ASSERT_EQ(log->ended.size(), 1u);

    *log = {};
    ASSERT_TRUE(driver.drag("pad", {100, -50}, 5));
    EXPECT_EQ(log->moved.size(), 5u);
    ASSERT_EQ(log->ended.size(), 1u);
    EXPECT_EQ(log->ended[0].second, (engine::Vec2{500, 250}));

    *log = {};
    ASSERT_TRUE(driver.pinch("pad", 2, 4));
    ASSERT_EQ(log->began.size(), 2u);
    ASSERT_EQ(log->ended.size(), 2u);
    // The fingers start either side of the centre and end twice as far apart.
    const float before = std::abs(log->began[1].second.x - log->began[0].second.x);
    const float after = std::abs(log->ended[1].second.x - log->ended[0].second.x);
    EXPECT_FLOAT_EQ(after, before * 2);
    EXPECT_FLOAT_EQ((log->ended[0].second.x + log->ended[1].second.x) / 2, 400);

    *log = {};
    ASSERT_TRUE(driver.tap(engine::Vec2{310, 210}));
    EXPECT_EQ(log->began.size(), 1u);
}

// A tap-until taps only while the condition fails, and gives up after its limit.
TEST_F(ScreenDriverTest, ATapUntilStopsWhenTheConditionHoldsAndFailsAfterItsLimit) {
    auto pad = box("lines_pad", 300, 200, 200);
    scene().addChild(pad, 5);
    auto log = listen(pad);
    auto flag = box("third_line", 900, 600);
    scene().addChild(flag);
    flag->setVisible(false);
    // The third tap shows the flag, as a story's third tap shows its last line.
    log->onEnded = [&] {
        if (log->ended.size() == 3) flag->setVisible(true);
    };
    ASSERT_TRUE(driver.screen().tapUntil("lines_pad", Condition::visible("third_line"), 2, 10));
    EXPECT_EQ(log->ended.size(), 3u);
    // Holding already: no tap at all.
    ASSERT_TRUE(driver.screen().tapUntil("lines_pad", Condition::visible("third_line"), 2, 10));
    EXPECT_EQ(log->ended.size(), 3u);

    const StepResult r = driver.screen().tapUntil("lines_pad", Condition::node("never_there"), 1, 4);
    ASSERT_FALSE(r);
    EXPECT_EQ(log->ended.size(), 7u);
    EXPECT_NE(r.message.find("tapped \"lines_pad\" 4 times waiting for node \"never_there\""),
              std::string::npos)
        << r.message;
}

TEST_F(ScreenDriverTest, NothingToTouchIsAFailureNotASilentMiss) {
    auto hidden = box("hidden_pad", 100, 100);
    hidden->setVisible(false);
    scene().addChild(hidden);
    scene().addChild(box("far_pad", 5000, 100));
    struct Case {
        const char* path;
        const char* says;
    };
    for (const Case& c : {Case{"hidden_pad", "is hidden"}, Case{"far_pad", "off screen"},
                          Case{"nowhere", "no node \"nowhere\""}}) {
        const testing::AssertionResult r = driver.tap(c.path);
        ASSERT_FALSE(r) << c.path;
        EXPECT_NE(std::string(r.message()).find(c.says), std::string::npos) << r.message();
    }
}

// A field as the game's windows wire one: it empties as the keyboard opens and takes what was
// typed when the edit ends.
struct EditLog {
    std::vector<engine::TextField::EventType> events;
    std::vector<std::string> taken;
};

std::shared_ptr<EditLog> wireField(const engine::TextFieldPtr& field) {
    auto log = std::make_shared<EditLog>();
    field->addEventListener([log](engine::TextField& f, engine::TextField::EventType type) {
        log->events.push_back(type);
        if (type == engine::TextField::EventType::ATTACH_WITH_IME) f.setString("");
        if (type == engine::TextField::EventType::DETACH_WITH_IME) log->taken.push_back(f.getString());
    });
    return log;
}

TEST_F(ScreenDriverTest, TypingFocusesTheFieldFillsItAndEndsTheEditAsReturnDoes) {
    auto holder = box("input_box", 300, 300, 200);
    scene().addChild(holder, 5);
    auto field = addTextFieldToBox(*holder, "name_field", 24);
    field->setString("old");
    auto log = wireField(field);

    ASSERT_TRUE(driver.type("input_box/name_field", "公會ab"));
    using E = engine::TextField::EventType;
    // One insertion per character, between the focus and the end of the edit.
    const std::vector<E> expected = {E::ATTACH_WITH_IME, E::INSERT_TEXT, E::INSERT_TEXT,
                                     E::INSERT_TEXT,     E::INSERT_TEXT, E::DETACH_WITH_IME};
    EXPECT_EQ(log->events, expected);
    EXPECT_EQ(log->taken, std::vector<std::string>{"公會ab"});
    EXPECT_EQ(field->getString(), "公會ab");
    EXPECT_FALSE(engine::TextInput::instance().focused());

    // The script's step does the same; an empty text is a return on an emptied field.
    std::string error;
    const auto script = DriverScript::parse(
        R"([{"type": "name_field", "text": "x1"}, {"type": "input_box/name_field", "text": ""}])", error);
    ASSERT_TRUE(script) << error;
    const StepResult ran = script->run(driver.screen(), nullptr);
    ASSERT_TRUE(ran) << ran.message;
    EXPECT_EQ(log->taken, (std::vector<std::string>{"公會ab", "x1", ""}));
}

TEST_F(ScreenDriverTest, TypingIntoWhatIsNoShownTextFieldFailsNamingIt) {
    auto holder = box("input_box", 300, 300, 200);
    scene().addChild(holder, 5);
    auto label = engine::Label::createWithTTF("Name", {}, 20);
    label->setName("caption");
    holder->addChild(label);
    auto hidden = box("hidden_box", 600, 300, 100);
    hidden->setVisible(false);
    scene().addChild(hidden, 5);
    auto hiddenField = addTextFieldToBox(*hidden, "hidden_field", 24);
    auto log = wireField(hiddenField);
    struct Case {
        const char* path;
        const char* says;
    };
    for (const Case& c :
         {Case{"input_box", "node \"input_box\" is no text field"},
          Case{"input_box/caption", "node \"input_box/caption\" is no text field"},
          Case{"nowhere", "no node \"nowhere\""}, Case{"hidden_field", "node \"hidden_field\" is hidden"}}) {
        const testing::AssertionResult r = driver.type(c.path, "abc");
        ASSERT_FALSE(r) << c.path;
        EXPECT_NE(std::string(r.message()).find(c.says), std::string::npos) << r.message();
    }
    EXPECT_TRUE(log->events.empty());
    EXPECT_FALSE(engine::TextInput::instance().focused());
}

// Headless runs draw only when a frame is shown; the logic runs the same either way.
TEST_F(ScreenDriverTest, FramesAreDrawnOnlyForScreenshots) {
    auto counter = std::make_shared<DrawCounter>();
    scene().addChild(counter);
    // Clear of the corner where debug builds draw the frame statistics.
    scene().addChild(box("marker", 200, 200, 40), 7);
    ASSERT_TRUE(driver.frames(30));
    EXPECT_EQ(counter->draws, 0);
    std::filesystem::path shot;
    ASSERT_TRUE(driver.screenshot("driver_marker", &shot));
    EXPECT_EQ(counter->draws, 1);
    const auto picture = engine::Texture::load(shot.string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(210, 719 - 210), (engine::Rgba{200, 60, 40, 255}));
    EXPECT_NE(picture->pixel(300, 719 - 210), (engine::Rgba{200, 60, 40, 255}));
}

}  // namespace
}  // namespace ozu
