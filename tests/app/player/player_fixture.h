#pragma once

#include <cctype>
#include <string>

#include "app/helpers/guide_functions.h"
#include "app/helpers/shared_fixture.h"
#include "app/model/backpack.h"
#include "app/ui/stand_in_window.h"
#include "devserver/dev_store.h"
#include "engine/scene/director.h"

namespace ozu::test {

// Records what moving the guide on asks of the guide progress.
class RecordingProgress : public GuideProgressAccess, public ModelAccess {
public:
    void setNextGuideID() override { ++moves; }
    int moves = 0;
};

// The player's windows on the client logged in as the seeded veteran, in its city.
class PlayerWindowTest : public SharedTest {
protected:
    std::string label(const std::string& window, const std::string& node) {
        WindowPtr w = windows().getWindow(window);
        auto l = w ? w->nodeAs<engine::Label>(node) : nullptr;
        return l ? l->getString() : "(no label " + window + "/" + node + ")";
    }
    // A field of the player's stored record on the server.
    long long stored(const std::string& field) {
        auto st = host.server().store().prepare(
            "SELECT json_extract(record, '$.' || ?) FROM players WHERE player_id = ?");
        st.bind(1, field).bind(2, self().playerID.value_or(0));
        return st.step() ? st.integer(0) : -1;
    }
    // The stored record of one of the player's heroes, or null.
    nlohmann::json heroRecord(long long partnerId) {
        auto st =
            host.server().store().prepare("SELECT record FROM heroes WHERE player_id = ? AND partner_id = ?");
        st.bind(1, self().playerID.value_or(0)).bind(2, partnerId);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nlohmann::json();
    }
    void store(const std::string& field, long long value) {
        auto st = host.server().store().prepare(
            "UPDATE players SET record = json_set(record, '$.' || ?, ?) WHERE player_id = ?");
        st.bind(1, field).bind(2, value).bind(3, self().playerID.value_or(0));
        st.step();
    }
    // The player holds `num` of the item, in the store and in the client's bag alike.
    void give(long long id, long long num) {
        auto st = host.server().store().prepare(
            "INSERT OR REPLACE INTO items(player_id, item_id, num) VALUES(?, ?, ?)");
        st.bind(1, self().playerID.value_or(0)).bind(2, id).bind(3, num);
        st.run();
        self().getBackpack()->setItemNumByID(id, 0);
        if (num > 0) self().getBackpack()->addItem(BagEntry::of(id, num));
    }
    // A finger held on the node's centre until `release` is called.
    void press(const std::string& path) {
        engine::NodePtr node = client->findNode(path);
        ASSERT_TRUE(node) << path;
        const engine::Size s = node->getContentSize();
        held_ = node->convertToWorldSpace({s.width / 2, s.height / 2});
        client->session().director().getTouchDispatcher().touchBegan(7, held_);
    }
    void release() { client->session().director().getTouchDispatcher().touchEnded(7, held_); }
    // The screen of a later feature stands open under its own name and says it comes later.
    testing::AssertionResult standInOpen(const std::string& name) {
        auto window = std::dynamic_pointer_cast<StandInWindow>(windows().getWindow(name));
        if (!window) return testing::AssertionFailure() << "no stand-in " << name << " open";
        // Titled from the translation table where it has the screen's title.
        std::string key = std::string(StandInWindow::TITLE_KEY_PREFIX) + name;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string title = tr(key).empty() ? name : tr(key);
        if (label(name, "title") != title || label(name, "text") != tr(StandInWindow::TEXT_KEY))
            return testing::AssertionFailure()
                   << name << " reads " << label(name, "title") << " / " << label(name, "text");
        return testing::AssertionSuccess();
    }

private:
    engine::Vec2 held_;
};

}  // namespace ozu::test
