#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace ozu {

class ClientSession;

// What a wait or an expectation looks for on the screen.
struct Condition {
    enum class Kind { SCENE, WINDOW, NODE, VISIBLE, NETWORK_IDLE, TEXT };
    Kind kind = Kind::NODE;
    // The scene's class, the window's name or the node's path.
    std::string subject;
    // TEXT: the label's whole text, or a part of it when `contains`.
    std::string text;
    bool contains = false;
    bool negated = false;

    static Condition scene(std::string className);
    static Condition window(std::string name);
    static Condition node(std::string path);
    static Condition visible(std::string path);
    static Condition networkIdle();
    static Condition textOf(std::string path, std::string text, bool contains = false);
    Condition operator!() const;
    // As a message shows it: `window "login" open`, `not node "loading"`.
    std::string describe() const;
};

// Where a touch lands, in design coordinates: the centre of a node's box, or a point.
struct Target {
    std::string node;
    engine::Vec2 point;

    Target(std::string path) : node(std::move(path)) {}
    Target(const char* path) : node(path) {}
    Target(engine::Vec2 at) : point(at) {}
    static Target named(std::string path) { return Target(std::move(path)); }
    static Target at(engine::Vec2 point) { return Target(point); }
    std::string describe() const;
};

// What a step came to; on failure the message names what it wanted and what the screen held.
struct StepResult {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }
    static StepResult success() { return {}; }
    static StepResult failure(std::string message) { return {false, std::move(message)}; }
};

// Works the client the way a player does: frames on the session's clock, touches by node or point,
// screenshots; and reads the screen back (scene, windows, nodes, texts, requests in flight).
class ScreenDriver {
public:
    // Ten seconds at 30 frames a second.
    static constexpr int DEFAULT_WAIT_FRAMES = 300;
    static constexpr int DEFAULT_GESTURE_FRAMES = 10;

    explicit ScreenDriver(ClientSession& session) : session_(session) {}

    bool holds(const Condition& condition) const;
    // Runs frames until the condition holds (it may already); fails after the limit. A paced wait
    // gives each frame its interval of real time, for a change made outside the client (a shell
    // command) to arrive meanwhile.
    StepResult waitFor(const Condition& condition, int frameLimit = DEFAULT_WAIT_FRAMES, bool paced = false);
    // The condition must hold now.
    StepResult expect(const Condition& condition) const;
    // Paced: each frame takes its frame interval of real time, as a paced wait's do.
    StepResult frames(int count, bool paced = false);

    // Down, a frame, up, a frame.
    StepResult tap(const Target& target);
    // Taps again and again, with the frames after each, until the condition holds (it may
    // already); fails after `limit` taps, or when the target is gone before it holds.
    StepResult tapUntil(const Target& target, const Condition& condition, int frames, int limit);
    // Down on the target, moved by `by` over the frames, up.
    StepResult drag(const Target& target, engine::Vec2 by, int frames = DEFAULT_GESTURE_FRAMES);
    // The same drag, ending on another target's centre as it stands when the touch goes down; the
    // screenshot, when named, is drawn at the end of the move, before the release.
    StepResult dragTo(const Target& target, const Target& to, int frames = DEFAULT_GESTURE_FRAMES,
                      const std::string& screenshotPath = {});
    // Down on the target and held for the frames; the picture (when named) is taken while it is
    // still held; then up and a frame.
    StepResult hold(const Target& target, int frames, const std::string& screenshotPath = {});
    // Two fingers either side of the target moving apart (scale > 1) or together.
    StepResult pinch(const Target& target, float scale, int frames = DEFAULT_GESTURE_FRAMES);
    // Taps the text field on the path, gives the text to the input focus a character at a time
    // as the keyboard does, then ends the edit as the return key does. A path that names no text
    // field, or a field the tap does not focus, is a failure.
    StepResult type(const std::string& path, const std::string& text);
    // Draws the screen as it stands into a PNG (folders made as needed).
    StepResult screenshot(const std::string& path);

    // "name" is the top node of that name on screen (a shown one before a hidden one);
    // "a/b/c" each name under the node before.
    engine::NodePtr findNode(const std::string& path) const;
    // A label's text (also a text field's or a button's title); nothing when there is no such node.
    std::optional<std::string> labelText(const std::string& path) const;
    // Shown, with every ancestor, in the running scene.
    static bool isShown(const engine::Node& node);
    // The running scene, the open windows and the requests in flight; with what the condition
    // looks at, when one is given.
    std::string describeScreen(const Condition* about = nullptr) const;

    ClientSession& session() { return session_; }

private:
    // Down at `from`, moved to `to` over the frames, the picture (when named) before the release, up.
    StepResult dragAlong(engine::Vec2 from, engine::Vec2 to, int frames, const std::string& screenshotPath);
    bool holdsPlain(const Condition& condition) const;
    StepResult touchPoint(const Target& target, engine::Vec2& point) const;
    // False when the program ended.
    bool step();

    ClientSession& session_;
};

}  // namespace ozu
