/*
 * Checks the owning handle for one bus listener: while the object lives the listener is heard, and
 * its end, a reset or an assignment over it removes that listener. Ownership moves with the object
 * and leaves the source empty. The object must also cope with a bus that was cleared or destroyed
 * before it.
 */
#include "app/core/subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ozu {
namespace {

TEST(Subscription, EndsWithItsOwnerAndLeavesOtherListeners) {
    EventDispatcher bus;
    int owned = 0;
    int other = 0;
    bus.addEventListener("e", [&](Event&) { ++other; });
    {
        Subscription s(bus, "e", [&](Event&) { ++owned; });
        bus.dispatchEvent(Event("e"));
        EXPECT_TRUE(s.active());
    }
    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(other, 2);
}

TEST(Subscription, MovingHandsTheListenerOverAndAssignmentEndsTheOldOne) {
    EventDispatcher bus;
    std::vector<std::string> heard;
    Subscription kept;
    {
        Subscription first(bus, "e", [&](Event&) { heard.push_back("first"); });
        kept = std::move(first);
        EXPECT_FALSE(first.active());
    }  // the moved-from one removes nothing
    bus.dispatchEvent(Event("e"));
    // Assignment ends the subscription held so far, so the next dispatch adds "second" alone and
    // not "first" again.
    kept = Subscription(bus, "e", [&](Event&) { heard.push_back("second"); });
    bus.dispatchEvent(Event("e"));
    Subscription moved(std::move(kept));
    kept.reset();  // the moved-from one holds nothing to remove
    bus.dispatchEvent(Event("e"));
    moved.reset();
    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(Subscription, AListenerMayEndItsOwnSubscriptionWhileItRuns) {
    EventDispatcher bus;
    int calls = 0;
    // Created empty and assigned afterwards, so that the listener can capture the very object that
    // owns it. Resetting it from inside the call must not pull the running function away.
    Subscription s;
    s = Subscription(bus, "e", [&](Event&) {
        ++calls;
        s.reset();
    });
    bus.dispatchEvent(Event("e"));
    bus.dispatchEvent(Event("e"));
    EXPECT_EQ(calls, 1);
}

TEST(Subscription, EndingAfterTheBusWasClearedOrDestroyedTouchesNothing) {
    auto bus = std::make_unique<EventDispatcher>();
    int later = 0;
    Subscription old(*bus, "e", [](Event&) {});
    bus->removeAllEventListeners();
    bus->addEventListener("e", [&](Event&) { ++later; });
    // The clearing already removed this listener, and handles are not given out twice, so the
    // removal misses the newer one counted in later.
    old.reset();  // its handle names no listener added since
    bus->dispatchEvent(Event("e"));
    EXPECT_EQ(later, 1);

    Subscription orphan(*bus, "e", [](Event&) {});
    bus.reset();
    // The subscription has to know that its dispatcher is gone; a plain reference would dangle
    // here and again in the destructor.
    EXPECT_FALSE(orphan.active());
}  // orphan ends here, after its dispatcher

}  // namespace
}  // namespace ozu
