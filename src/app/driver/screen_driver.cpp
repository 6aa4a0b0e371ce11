/*
 * Plays a user against a running session: it finds nodes by name in the scene tree, sends touches
 * and characters to the engine, and runs the session's frames so the program can react. Paths go
 * through findNode, which the condition checks, the touch methods and typing share. A touch method
 * first turns its target into a point, then alternates touch events with frames, since the program
 * runs on only when step() is called. Conditions are judged on the state between frames. A failure
 * comes back as a StepResult whose message mostly ends with what the screen held.
 */
#include "app/driver/screen_driver.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "app/app_context.h"
#include "app/driver/client_session.h"
#include "app/net/backend.h"
#include "app/ui/base_scene.h"
#include "app/ui/window_manager.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/text_field.h"
#include "engine/render/text_input.h"
#include "engine/scene/director.h"
#include "engine/text/utf8.h"

namespace ozu {

namespace {

// Touch ids tell the fingers apart. A gesture must move and end a touch under the id it began
// with, and a pinch keeps both down at once.
constexpr int FIRST_TOUCH = 0;
constexpr int SECOND_TOUCH = 1;
// Half the distance between the two fingers of a pinch as it starts.
constexpr float PINCH_HALF_SPAN = 80;
// How many shown names a failure lists.
constexpr std::size_t NAMES_LISTED = 24;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Empty pieces are dropped, so "/login//btn/" gives login and btn, and a path of slashes alone
// gives an empty list. A node whose own name contains a slash cannot be matched by a path.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Every node under the root in drawing order (hidden ones too), with its ancestors' names.
void walkAll(
    const engine::NodePtr& node, std::vector<const std::string*>& ancestors,
    const std::function<void(const engine::NodePtr&, const std::vector<const std::string*>&)>& visit) {
    // Children are taken as sorted by local z-order: the loop stops at the first one that is not
    // negative, draws the node itself there, and the second loop goes on from the same index. With
    // orders -1, 0, 2 the visits are child, node, child, child.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    ancestors.push_back(&node->getName());
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        walkAll(children[i], ancestors, visit);
    // The node's own name comes off before the visit, so the callback sees proper ancestors only,
    // outermost first. The list holds pointers to the nodes' names, so a callback must neither
    // rename nor remove nodes during the walk.
    ancestors.pop_back();
    visit(node, ancestors);
    ancestors.push_back(&node->getName());
    for (; i < children.size(); ++i) walkAll(children[i], ancestors, visit);
    ancestors.pop_back();
}

// The path's leading names, in order, among the ancestors (each may skip generations).
bool underPath(const std::vector<const std::string*>& ancestors, const std::vector<std::string>& parts) {
    // Counts the leading names matched so far. The last part is the node's own name, which the
    // caller compares, so the count stops one short of the size. For a/b/c under root, a, x, b it
    // reaches 2, and 2 + 1 equals 3. A path of one part matches at any depth. The parts must not
    // be empty.
    std::size_t want = 0;
    for (const std::string* name : ancestors) {
        if (want + 1 < parts.size() && *name == parts[want]) ++want;
    }
    return want + 1 == parts.size();
}

// A BaseScene answers with its class name, other scenes with their node name, or "Scene" when that
// is empty. Scene conditions compare against this same string, so with no scene running the name
// to match is "none".
std::string sceneName(const engine::Scene* scene) {
    if (!scene) return "none";
    if (const auto* base = dynamic_cast<const BaseScene*>(scene)) return base->sceneClassName();
    return scene->getName().empty() ? "Scene" : scene->getName();
}

}  // namespace

// The factories fill the fields by position: kind, subject, text, contains, negated. A change in
// the order of the fields in Condition has to be followed in each of them.
Condition Condition::scene(std::string className) {
    return {Kind::SCENE, std::move(className), {}, false, false};
}
Condition Condition::window(std::string name) {
    return {Kind::WINDOW, std::move(name), {}, false, false};
}
Condition Condition::node(std::string path) {
    return {Kind::NODE, std::move(path), {}, false, false};
}
Condition Condition::visible(std::string path) {
    return {Kind::VISIBLE, std::move(path), {}, false, false};
}
Condition Condition::networkIdle() {
    return {Kind::NETWORK_IDLE, {}, {}, false, false};
}
Condition Condition::textOf(std::string path, std::string text, bool contains) {
    return {Kind::TEXT, std::move(path), std::move(text), contains, false};
}

// Flips a copy, so the condition it is applied to stays as it was and negating twice gives the
// first meaning back.
Condition Condition::operator!() const {
    Condition c = *this;
    c.negated = !negated;
    return c;
}

// The wording fits after "waited 60 frames for" and "expected". A negated window condition on shop
// reads: not window "shop" open.
std::string Condition::describe() const {
    std::string what;
    switch (kind) {
        case Kind::SCENE:
            what = "scene " + quoted(subject) + " running";
            break;
        case Kind::WINDOW:
            what = "window " + quoted(subject) + " open";
            break;
        case Kind::NODE:
            what = "node " + quoted(subject);
            break;
        case Kind::VISIBLE:
            what = "node " + quoted(subject) + " shown";
            break;
        case Kind::NETWORK_IDLE:
            what = "no request in flight";
            break;
        case Kind::TEXT:
            what = "text of " + quoted(subject) + (contains ? " containing " : " being ") + quoted(text);
            break;
    }
    return negated ? "not " + what : what;
}

// A non-empty node name wins over the point, the same choice touchPoint makes, so the message
// names what was really used.
std::string Target::describe() const {
    if (!node.empty()) return quoted(node);
    std::ostringstream out;
    out << "(" << point.x << ", " << point.y << ")";
    return out.str();
}

// A node counts as shown when it is running and neither it nor an ancestor is switched invisible.
// Being covered by another node, transparent or outside the screen does not matter here;
// touchPoint tests the screen bounds itself.
bool ScreenDriver::isShown(const engine::Node& node) {
    if (!node.isRunning()) return false;
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Gives null for an empty path or when no scene runs. Several nodes may fit the path, and the
// choice among them follows drawing order and visibility.
engine::NodePtr ScreenDriver::findNode(const std::string& path) const {
    const std::vector<std::string> parts = splitPath(path);
    engine::ScenePtr scene = session_.director().getRunningScene();
    if (parts.empty() || !scene) return nullptr;
    // The last one drawn is on top.
    engine::NodePtr shown, hidden;
    std::vector<const std::string*> ancestors;
    // Each match overwrites the one before, so after the walk the two pointers hold the topmost
    // shown and the topmost hidden match. A shown node is preferred even when a hidden one is
    // drawn above it.
    walkAll(scene, ancestors, [&](const engine::NodePtr& node, const std::vector<const std::string*>& above) {
        if (node->getName() != parts.back() || !underPath(above, parts)) return;
        (isShown(*node) ? shown : hidden) = node;
    });
    return shown ? shown : hidden;
}

// Empty both when there is no such node and when the node is of a type without text;
// describeScreen looks the node up again to tell the two apart. Hidden nodes are read as well.
std::optional<std::string> ScreenDriver::labelText(const std::string& path) const {
    engine::NodePtr node = findNode(path);
    if (!node) return std::nullopt;
    if (auto* label = dynamic_cast<engine::Label*>(node.get())) return label->getString();
    if (auto* field = dynamic_cast<engine::TextField*>(node.get())) return field->getString();
    if (auto* button = dynamic_cast<engine::Button*>(node.get())) return button->getTitleText();
    return std::nullopt;
}

// Judges the condition without its negation. Parts of the program that do not exist yet are asked
// about first: without a window manager no window is open, and without a backend the network is
// idle.
bool ScreenDriver::holdsPlain(const Condition& c) const {
    AppContext& context = session_.context();
    switch (c.kind) {
        case Condition::Kind::SCENE:
            return sceneName(session_.director().getRunningScene().get()) == c.subject;
        case Condition::Kind::WINDOW:
            return context.hasWindowManager() && context.windowManager().isWindowOpen(c.subject);
        case Condition::Kind::NODE:
            return findNode(c.subject) != nullptr;
        case Condition::Kind::VISIBLE: {
            engine::NodePtr node = findNode(c.subject);
            return node && isShown(*node);
        }
        case Condition::Kind::NETWORK_IDLE:
            return !context.hasBackend() || context.backend().liveRequests() == 0;
        case Condition::Kind::TEXT: {
            const auto text = labelText(c.subject);
            // A missing node fails the text test, so the negated condition holds for it. To demand
            // that a node is there with a different text, check for the node as well.
            if (!text) return false;
            return c.contains ? text->find(c.text) != std::string::npos : *text == c.text;
        }
    }
    return false;
}

bool ScreenDriver::holds(const Condition& condition) const {
    // The inequality acts as an exclusive or: true and negated gives false, false and negated
    // gives true.
    return holdsPlain(condition) != condition.negated;
}

// Without a condition the line stops after scene, windows and requests. With one about a node or
// its text, it adds the state of that node and the names that can be seen. The condition's
// negation plays no part.
std::string ScreenDriver::describeScreen(const Condition* about) const {
    std::ostringstream out;
    out << "scene " << sceneName(session_.director().getRunningScene().get());
    AppContext& context = session_.context();
    std::vector<std::string> windows;
    if (context.hasWindowManager()) windows = context.windowManager().openWindowNames();
    out << "; windows: ";
    if (windows.empty()) out << "none";
    for (std::size_t i = 0; i < windows.size(); ++i) out << (i ? ", " : "") << windows[i];
    const std::size_t inFlight = context.hasBackend() ? context.backend().liveRequests() : 0;
    out << "; " << (inFlight == 0 ? std::string("no request") : std::to_string(inFlight) + " requests")
        << " in flight";
    if (!about) return out.str();

    if (about->kind == Condition::Kind::TEXT) {
        engine::NodePtr node = findNode(about->subject);
        const auto text = labelText(about->subject);
        if (!node)
            out << "; no node " << quoted(about->subject);
        else if (!text)
            out << "; node " << quoted(about->subject) << " has no text";
        else
            out << "; " << quoted(about->subject) << " says " << quoted(*text);
    }
    if (about->kind == Condition::Kind::NODE || about->kind == Condition::Kind::VISIBLE ||
        about->kind == Condition::Kind::TEXT) {
        if (engine::NodePtr node = findNode(about->subject)) {
            if (about->kind != Condition::Kind::TEXT)
                out << "; node " << quoted(about->subject) << (isShown(*node) ? " shown" : " hidden");
        } else if (about->kind != Condition::Kind::TEXT) {
            out << "; no node " << quoted(about->subject);
        }
        // What could have been meant: the names on screen, top first.
        std::vector<std::string> names;
        std::set<std::string> seen;
        std::vector<const std::string*> ancestors;
        if (engine::ScenePtr scene = session_.director().getRunningScene()) {
            walkAll(scene, ancestors,
                    [&](const engine::NodePtr& node, const std::vector<const std::string*>&) {
                        // Unnamed nodes cannot be reached by a path and hidden ones cannot be
                        // touched, so both are left out. The set lets each name in once, which
                        // keeps repeated list entries from filling the message.
                        if (!node->getName().empty() && isShown(*node) && seen.insert(node->getName()).second)
                            names.push_back(node->getName());
                    });
        }
        // The walk goes from the bottom up, so the order is turned round to put the names drawn
        // later inside the limit. Of 30 names, 24 are listed, followed by the dots.
        std::reverse(names.begin(), names.end());
        out << "; names shown: ";
        if (names.empty()) out << "none";
        for (std::size_t i = 0; i < names.size() && i < NAMES_LISTED; ++i) out << (i ? ", " : "") << names[i];
        if (names.size() > NAMES_LISTED) out << ", ...";
    }
    return out.str();
}

// Runs one frame of the session. The callers take false as the end of the program and return at
// once, without sending the touch events still due.
bool ScreenDriver::step() {
    return session_.frame();
}

// The condition is tested before the first frame and after each one. A limit of 3 gives up to four
// tests around three frames, and a limit of 0 tests once and runs nothing.
StepResult ScreenDriver::waitFor(const Condition& condition, int frameLimit, bool paced) {
    // The interval is in seconds as a floating-point number, while the clock counts in whole
    // ticks, so it is cast once before it is added to the due time.
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(session_.director().getAnimationInterval()));
    auto due = std::chrono::steady_clock::now();
    for (int frame = 0;; ++frame) {
        if (holds(condition)) return StepResult::success();
        if (frame >= frameLimit)
            return StepResult::failure("waited " + std::to_string(frameLimit) + " frames for " +
                                       condition.describe() + "; the screen held " +
                                       describeScreen(&condition));
        if (paced) {
            // The due time advances from the start rather than from the present moment. A slow
            // frame therefore does not shift the later ones: when the due time has passed, the
            // sleep returns at once and the loop catches up.
            due += interval;
            std::this_thread::sleep_until(due);
        }
        if (!step())
            return StepResult::failure("the program ended after " + std::to_string(frame) +
                                       " frames of waiting for " + condition.describe());
    }
}

// Tests the present state only and runs no frame; use waitFor when the program still needs time.
StepResult ScreenDriver::expect(const Condition& condition) const {
    if (holds(condition)) return StepResult::success();
    return StepResult::failure("expected " + condition.describe() + "; the screen held " +
                               describeScreen(&condition));
}

// Keeps pace in the same way as waitFor. A count of zero or less succeeds without running a frame.
StepResult ScreenDriver::frames(int count, bool paced) {
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(session_.director().getAnimationInterval()));
    auto due = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        if (paced) {
            due += interval;
            std::this_thread::sleep_until(due);
        }
        if (!step()) return StepResult::failure("the program ended after " + std::to_string(i) + " frames");
    }
    return StepResult::success();
}

// Gives the point in world coordinates for the touch methods, which call it before any finger goes
// down, so a failure here leaves no touch open. The point is taken once; a node that moves
// afterwards is not followed.
StepResult ScreenDriver::touchPoint(const Target& target, engine::Vec2& point) const {
    // A target given as a point is used as it is, with no check against the screen.
    if (target.node.empty()) {
        point = target.point;
        return StepResult::success();
    }
    const Condition shown = Condition::visible(target.node);
    engine::NodePtr node = findNode(target.node);
    if (!node || !isShown(*node))
        return StepResult::failure("nothing to touch: " + std::string(node ? "node " : "no node ") +
                                   quoted(target.node) + (node ? " is hidden" : "") + "; the screen held " +
                                   describeScreen(&shown));
    const engine::Size size = node->getContentSize();
    // Takes the middle of the node in its own space, (50, 20) for a size of 100 by 40, and
    // converts it, so position, scale and rotation of the node and its ancestors count.
    point = node->convertToWorldSpace({size.width / 2, size.height / 2});
    const engine::Size screen = session_.director().getVisibleSize();
    // The lower edges belong to the screen and the upper ones do not: on a width of 640, x may be
    // 0 but not 640. Only the centre is tested, so a node partly off screen can still be touched.
    if (point.x < 0 || point.y < 0 || point.x >= screen.width || point.y >= screen.height)
        return StepResult::failure("nothing to touch: node " + quoted(target.node) + " is off screen at " +
                                   Target::at(point).describe());
    return StepResult::success();
}

StepResult ScreenDriver::tap(const Target& target) {
    engine::Vec2 p;
    if (StepResult r = touchPoint(target, p); !r) return r;
    engine::TouchDispatcher& touches = session_.director().getTouchDispatcher();
    touches.touchBegan(FIRST_TOUCH, p);
    // A frame runs while the finger is down, so the program lives through the press before the
    // release. The frame after the release lets it act on the tap before the next step looks at
    // the screen.
    if (!step()) return StepResult::failure("the program ended during the tap");
    touches.touchEnded(FIRST_TOUCH, p);
    if (!step()) return StepResult::failure("the program ended after the tap");
    return StepResult::success();
}

// The condition comes first in each round, so nothing is tapped if it already holds, and a target
// that vanishes as the condition comes true is not an error. With a limit of 3 there are at most
// three taps, each followed by its own two frames and the given number more.
StepResult ScreenDriver::tapUntil(const Target& target, const Condition& condition, int frames, int limit) {
    for (int taps = 0;; ++taps) {
        if (holds(condition)) return StepResult::success();
        if (taps >= limit)
            return StepResult::failure("tapped " + target.describe() + " " + std::to_string(limit) +
                                       " times waiting for " + condition.describe() + "; the screen held " +
                                       describeScreen(&condition));
        if (StepResult r = tap(target); !r) return r;
        // The parameter hides the method of the same name, hence the explicit this.
        if (StepResult r = this->frames(frames); !r) return r;
    }
}

// The offset is added to the touch point in world coordinates. The end is not checked against the
// screen, so a drag may leave it.
StepResult ScreenDriver::drag(const Target& target, engine::Vec2 by, int frames) {
    engine::Vec2 p;
    if (StepResult r = touchPoint(target, p); !r) return r;
    return dragAlong(p, {p.x + by.x, p.y + by.y}, frames, "");
}

StepResult ScreenDriver::dragTo(const Target& target, const Target& to, int frames,
                                const std::string& screenshotPath) {
    engine::Vec2 p, end;
    // Both ends are resolved before the finger goes down. A missing destination thus fails without
    // touching anything, and the destination stays where it was at the start even if its node
    // moves during the drag.
    if (StepResult r = touchPoint(target, p); !r) return r;
    if (StepResult r = touchPoint(to, end); !r) return r;
    return dragAlong(p, end, frames, screenshotPath);
}

StepResult ScreenDriver::dragAlong(engine::Vec2 from, engine::Vec2 to, int frames,
                                   const std::string& screenshotPath) {
    // At least one move is needed to bring the finger to the end point; with zero the loop would
    // not run at all.
    frames = std::max(frames, 1);
    engine::TouchDispatcher& touches = session_.director().getTouchDispatcher();
    touches.touchBegan(FIRST_TOUCH, from);
    for (int i = 1; i <= frames; ++i) {
        // The frame comes before the move, so the press and each move are seen in frames of their
        // own. From x 100 to 300 in 4 frames the finger goes to 150, 200, 250 and 300.
        if (!step()) return StepResult::failure("the program ended during the drag");
        const float f = static_cast<float>(i) / frames;
        touches.touchMoved(FIRST_TOUCH, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    // Lets the program draw the last move, so the screenshot shows the finger still down at the
    // end point.
    if (!step()) return StepResult::failure("the program ended during the drag");
    // A failed screenshot is kept and returned at the end, because the finger must be lifted
    // first; returning here would leave the touch open for the next step.
    StepResult shot = screenshotPath.empty() ? StepResult::success() : screenshot(screenshotPath);
    touches.touchEnded(FIRST_TOUCH, to);
    if (!step()) return StepResult::failure("the program ended after the drag");
    return shot;
}

StepResult ScreenDriver::hold(const Target& target, int frames, const std::string& screenshotPath) {
    engine::Vec2 p;
    if (StepResult r = touchPoint(target, p); !r) return r;
    engine::TouchDispatcher& touches = session_.director().getTouchDispatcher();
    touches.touchBegan(FIRST_TOUCH, p);
    // At least one frame passes between press and release. The screenshot follows these frames
    // with the finger still down, and its failure waits for the release as in dragAlong.
    for (int i = 0; i < std::max(frames, 1); ++i)
        if (!step()) return StepResult::failure("the program ended during the hold");
    StepResult shot = screenshotPath.empty() ? StepResult::success() : screenshot(screenshotPath);
    touches.touchEnded(FIRST_TOUCH, p);
    if (!step()) return StepResult::failure("the program ended after the hold");
    return shot;
}

StepResult ScreenDriver::pinch(const Target& target, float scale, int frames) {
    engine::Vec2 p;
    if (StepResult r = touchPoint(target, p); !r) return r;
    // Written as a negation so that a NaN is refused too, since every comparison with it is false.
    if (!(scale > 0)) return StepResult::failure("a pinch needs a scale above 0");
    frames = std::max(frames, 1);
    engine::TouchDispatcher& touches = session_.director().getTouchDispatcher();
    // Distance of each finger from the centre at progress f. With a scale of 2 it goes from 80
    // over 120 at the halfway mark to 160, so the span between the fingers doubles; with 0.5 it
    // ends at 40.
    auto spread = [&](float f) { return PINCH_HALF_SPAN * (1 + (scale - 1) * f); };
    // The fingers lie level on both sides of the target's centre, which therefore stays the middle
    // of the pinch. Their own positions are not tested against the screen or the node.
    touches.touchBegan(FIRST_TOUCH, {p.x - PINCH_HALF_SPAN, p.y});
    touches.touchBegan(SECOND_TOUCH, {p.x + PINCH_HALF_SPAN, p.y});
    for (int i = 1; i <= frames; ++i) {
        if (!step()) return StepResult::failure("the program ended during the pinch");
        const float d = spread(static_cast<float>(i) / frames);
        touches.touchMoved(FIRST_TOUCH, {p.x - d, p.y});
        touches.touchMoved(SECOND_TOUCH, {p.x + d, p.y});
    }
    if (!step()) return StepResult::failure("the program ended during the pinch");
    const float d = spread(1);
    touches.touchEnded(FIRST_TOUCH, {p.x - d, p.y});
    touches.touchEnded(SECOND_TOUCH, {p.x + d, p.y});
    if (!step()) return StepResult::failure("the program ended after the pinch");
    return StepResult::success();
}

// Types through the same path as a user: a tap gives the field the keyboard, then the characters
// go to the keyboard and not to the field. A hidden field is found here but refused by the tap.
StepResult ScreenDriver::type(const std::string& path, const std::string& text) {
    // Held, so that a field whose window closes on the return stays readable to the end.
    const engine::NodePtr node = findNode(path);
    auto* field = dynamic_cast<engine::TextField*>(node.get());
    if (!field) {
        const Condition shown = Condition::visible(path);
        return StepResult::failure(
            "nothing to type into: " +
            (node ? "node " + quoted(path) + " is no text field" : "no node " + quoted(path)) +
            "; the screen held " + describeScreen(&shown));
    }
    if (StepResult r = tap(Target::named(path)); !r) return r;
    engine::TextInput& keyboard = engine::TextInput::instance();
    // Without this check the characters would go to whatever holds the keyboard, such as a field
    // edited before.
    if (keyboard.delegate() != field)
        return StepResult::failure("the tap on " + quoted(path) +
                                   " did not give it the keyboard; the screen held " + describeScreen());
    // A keyboard sends a character per key.
    for (char32_t c : engine::utf8ToUtf32(text)) {
        // The field may give up the keyboard in the middle of the text. The rest is then not sent,
        // so it cannot land in another field. The text is split by code point, so a character of
        // several bytes goes in as one piece, and no frame runs in between.
        if (keyboard.delegate() != field) break;
        keyboard.insertText(engine::utf32ToUtf8(std::u32string(1, c)));
    }
    if (!step()) return StepResult::failure("the program ended while typing");
    // The return key ends the edit (and a field's edit ended on a character of its own).
    if (keyboard.delegate() == field) keyboard.detach();
    if (!step()) return StepResult::failure("the program ended after typing");
    return StepResult::success();
}

StepResult ScreenDriver::screenshot(const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code ec;
    // Creates missing folders; a bare file name has no parent and skips this. The error code keeps
    // a failure from throwing, and the result then rests on the session's own attempt to write the
    // file.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!session_.director().getRunningScene())
        return StepResult::failure("no scene to take a screenshot of");
    if (!session_.screenshot(path)) return StepResult::failure("cannot write the screenshot " + quoted(path));
    return StepResult::success();
}

}  // namespace ozu
