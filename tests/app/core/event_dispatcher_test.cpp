/*
 * Exercises the string-keyed event bus through small recording listeners. Listeners are added
 * under a name, with an optional tag, and a dispatch hands one Event record to the listeners of
 * that name in the order they were added, filling in its name, tag and target on the way. The
 * handle returned on adding is what removal takes; a tag removes a whole group instead. Much of
 * the coverage concerns what happens when listeners stop, throw, or change the bus while a
 * dispatch is still running.
 */
#include "app/core/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/event_names.h"
#include "app/core/script_error.h"
#include "engine/base/callback_guard.h"

namespace ozu {
namespace {

TEST(EventDispatcherTest, NamesMatchWithoutRegardToCaseAndArriveUpperCase) {
    EventDispatcher bus;
    std::vector<std::string> seen;
    bus.addEventListener(event::LOGIN, [&](Event& e) { seen.push_back(e.name); });
    bus.addEventListener("__EVENT_Login__", [&](Event& e) { seen.push_back(e.name); });

    // Two listeners hear two dispatches, which gives the four entries below. The spellings differ
    // in case on the adding side and on the dispatching side, yet the name a listener reads is the
    // upper-case form.
    bus.dispatchEvent(Event("__EVENT_LOGIN__"));
    bus.dispatchEvent(Event(event::LOGIN));

    EXPECT_EQ(seen, (std::vector<std::string>(4, "__EVENT_LOGIN__")));
}

TEST(EventDispatcherTest, ListenersGetTheirTagTheTargetAndTheRecord) {
    EventDispatcher bus;
    std::vector<std::string> tags;
    EventDispatcher* target = nullptr;
    bus.addEventListener(
        "e",
        [&](Event& e) {
            tags.push_back(e.tag);
            target = e.target;
            EXPECT_EQ(e.params["n"], 3);
            EXPECT_EQ(e.userdata, "u");
            EXPECT_EQ(e.extra["news"], true);
        },
        "shop");
    bus.addEventListener("e", [&](Event& e) { tags.push_back(e.tag); });

    Event e("e", {{"n", 3}});
    e.userdata = "u";
    e.extra["news"] = true;
    bus.dispatchEvent(e);

    // The same record visits both listeners, so its tag has to be rewritten before each call:
    // "shop" for the first and empty for the second, which was added without one. The vector also
    // fixes the calling order as the order of adding.
    EXPECT_EQ(tags, (std::vector<std::string>{"shop", ""}));
    EXPECT_EQ(target, &bus);
}

TEST(EventDispatcherTest, StopEndsTheDispatchAfterTheStoppingListener) {
    EventDispatcher bus;
    std::vector<int> calls;
    bus.addEventListener("e", [&](Event&) { calls.push_back(1); });
    bus.addEventListener("e", [&](Event& e) {
        calls.push_back(2);
        e.stop();
    });
    bus.addEventListener("e", [&](Event&) { calls.push_back(3); });

    Event e("e");
    bus.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    // The stop flag belongs to one dispatch: the same record dispatched again reaches the stopper.
    calls.clear();
    bus.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(EventDispatcherTest, HandlesCountUpAndAreNeverReused) {
    EventDispatcher bus;
    int calls = 0;
    EXPECT_EQ(bus.addEventListener("a", [&](Event&) { ++calls; }), "1");
    EXPECT_EQ(bus.addEventListener("b", [&](Event&) { ++calls; }), "2");
    std::string third = bus.addEventListener("a", [&](Event&) { ++calls; });
    EXPECT_EQ(third, "3");

    bus.removeEventListener(third);
    bus.removeEventListener("3");  // already gone
    bus.removeEventListener("99");
    bus.removeEventListener("01");  // not a handle the bus gives
    // Of the two listeners ever added for "a", handle 1 is left, so one call is counted. The
    // unknown handles above must be ignored without an error, and "01" must not be read as the
    // number 1, or this count would be 0.
    bus.dispatchEvent(Event("a"));
    EXPECT_EQ(calls, 1);

    bus.removeAllEventListeners();
    bus.dispatchEvent(Event("a"));
    bus.dispatchEvent(Event("b"));
    EXPECT_EQ(calls, 1);
    // Clearing the bus does not restart the counter. An old handle kept by a caller therefore
    // cannot hit a listener added after the clearing.
    EXPECT_EQ(bus.addEventListener("a", [](Event&) {}), "4");
}

TEST(EventDispatcherTest, RemovingByHandleWorksWhateverTheEvent) {
    EventDispatcher bus;
    std::vector<std::string> calls;
    bus.addEventListener("a", [&](Event&) { calls.push_back("a"); });
    std::string b = bus.addEventListener("b", [&](Event&) { calls.push_back("b"); });
    bus.removeEventListener(b);
    bus.dispatchEvent(Event("a"));
    bus.dispatchEvent(Event("b"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST(EventDispatcherTest, AnEmptyNameIsAProgrammingError) {
    EventDispatcher bus;
    EXPECT_THROW(bus.addEventListener("", [](Event&) {}), ScriptError);
    // A default-constructed listener has nothing to call, so it is refused when it is added rather
    // than failing later in a dispatch.
    EXPECT_THROW(bus.addEventListener("e", EventListener()), ScriptError);
}

TEST(EventDispatcherTest, ChangesDuringADispatchAreSafe) {
    EventDispatcher bus;
    std::vector<std::string> calls;
    std::string second;
    std::string self;
    // The lambda captures both handle strings by reference, since neither is known yet when it is
    // built. They are filled in before the dispatch, when it first reads them.
    self = bus.addEventListener("e", [&](Event&) {
        calls.push_back("first");
        // Removes itself and the next listener, and adds one: the rest of this dispatch must
        // neither call the removed one nor the new one.
        bus.removeEventListener(self);
        bus.removeEventListener(second);
        bus.addEventListener("e", [&](Event&) { calls.push_back("added"); });
    });
    second = bus.addEventListener("e", [&](Event&) { calls.push_back("second"); });
    bus.addEventListener("e", [&](Event&) { calls.push_back("third"); });

    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

    calls.clear();
    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(EventDispatcherTest, RemovingEverythingDuringADispatchEndsIt) {
    EventDispatcher bus;
    int later = 0;
    // The running listener clears the bus it was called from, including itself. The second
    // listener was already registered when the dispatch began, but must not be called any more.
    bus.addEventListener("e", [&](Event&) { bus.removeAllEventListeners(); });
    bus.addEventListener("e", [&](Event&) { ++later; });
    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(later, 0);
}

TEST(EventDispatcherTest, AThrowingListenerIsReportedAndTheOthersStillHear) {
    EventDispatcher bus;
    std::vector<std::string> reported;
    // The error handler is shared by the whole process and here captures a local vector. It has to
    // be replaced with an empty one before the test returns, or a later report would write to a
    // dead object.
    engine::setCallbackErrorHandler([&](const std::exception& e) { reported.emplace_back(e.what()); });
    int after = 0;
    bus.addEventListener("e", [](Event&) { throw ScriptError("broken"); });
    bus.addEventListener("e", [&](Event&) { ++after; });
    EXPECT_NO_THROW(bus.dispatchEvent(Event("e")));
    engine::setCallbackErrorHandler({});
    EXPECT_EQ(after, 1);
    EXPECT_EQ(reported, (std::vector<std::string>{"broken"}));
}

TEST(EventDispatcherTest, RemovingATagEndsOnlyTheListenersOfThatTag) {
    EventDispatcher bus;
    std::vector<std::string> heard;
    bus.addEventListener("e", [&](Event&) { heard.push_back("untagged"); });
    bus.addEventListener(
        "e", [&](Event&) { heard.push_back("account"); }, "account");
    bus.addEventListener(
        "f", [&](Event&) { heard.push_back("account f"); }, "account");
    bus.addEventListener(
        "f", [&](Event&) { heard.push_back("loader"); }, "loader");
    bus.removeEventListenersByTag("account");
    // An empty tag removes nothing, although listeners added without a tag read an empty one in
    // their events. Otherwise "untagged" would be missing from the result.
    bus.removeEventListenersByTag("");
    bus.dispatchEvent(Event("e"));
    bus.dispatchEvent(Event("f"));
    EXPECT_EQ(heard, (std::vector<std::string>{"untagged", "loader"}));
}

TEST(EventDispatcherTest, DispatchingAnUnheardNameDoesNothing) {
    EventDispatcher bus;
    Event e("nobody");
    bus.dispatchEvent(e);
    // The target is written for listeners to read; with none under this name the record keeps its
    // null.
    EXPECT_EQ(e.target, nullptr);
}

}  // namespace
}  // namespace ozu
