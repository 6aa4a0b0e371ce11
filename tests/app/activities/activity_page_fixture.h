#pragma once

// The veteran against the development server with the activities window: a page opened from the
// city by its tab, an award closed, and the client's purse and bag against the store.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/activities/windows/activities_window.h"
#include "app/model/activities.h"
#include "app/player/player_fixture.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"

namespace ozu::test {

class ActivityPageTest : public PlayerWindowTest {
protected:
    ActivitiesModel& model() { return *context().models().load<ActivitiesModel>(ModelType::ACTIVITIES); }
    std::shared_ptr<ActivitiesWindow> window() {
        return std::dynamic_pointer_cast<ActivitiesWindow>(windows().getWindow("activities"));
    }
    // The window opened afresh from the city, on its first tab.
    testing::AssertionResult open() {
        if (windows().isWindowOpen("activities")) {
            windows().closeWindow("activities");
            if (auto r = client->frames(10); !r) return r;
        }
        if (auto r = client->tap("main_building_main/activity_btn"); !r) return r;
        if (auto r = client->waitForWindow("activities"); !r) return r;
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(15);
    }
    // The window opened afresh from the city and the tab of the activity selected.
    testing::AssertionResult open(long long tab) {
        if (auto r = open(); !r) return r;
        if (auto r = client->tap("activities/tab_" + std::to_string(tab)); !r) return r;
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(15);
    }
    testing::AssertionResult closeAward() {
        if (auto r = client->waitForWindow("award", 300); !r) return r;
        if (auto r = client->frames(60); !r) return r;
        if (auto r = client->tap("award/text"); !r) return r;
        if (auto r = client->waitFor(!Condition::window("award"), 120); !r) return r;
        if (auto r = client->waitForNetwork(); !r) return r;
        return client->frames(10);
    }
    testing::AssertionResult inStepWithStore() {
        if (self().crystal != stored("crystal") || self().mana != stored("mana"))
            return testing::AssertionFailure() << "purse " << self().crystal << "/" << self().mana
                                               << " against " << stored("crystal") << "/" << stored("mana");
        auto st = host.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ?");
        st.bind(1, self().playerID.value_or(0));
        while (st.step())
            if (self().getBackpack()->getItemNumByID(st.integer(0)) != st.integer(1))
                return testing::AssertionFailure() << "item " << st.integer(0);
        return testing::AssertionSuccess();
    }
    bool visible(const std::string& path) {
        engine::NodePtr n = client->findNode("activities/" + path);
        return n && n->isVisible();
    }
    std::string text(const std::string& path) {
        auto l = std::dynamic_pointer_cast<engine::Label>(client->findNode("activities/" + path));
        return l ? l->getString() : "(no label " + path + ")";
    }
};

}  // namespace ozu::test
