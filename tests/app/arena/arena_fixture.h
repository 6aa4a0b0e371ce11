// The seeded player "dev" in its city against a development server, with the arena's store at hand:
// the player's arena record, the ladder, and the screen opened as the building opens it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../campaign/logged_in_dev.h"
#include "app/arena/models/arena.h"
#include "app/arena/windows/exercise_window.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/label.h"

namespace ozu::test {

class ArenaFixture : public LoggedInDev {
protected:
    Arena& arena() { return *context().models().load<Arena>(ModelType::ARENA); }
    nlohmann::json stored() {
        auto st = store().prepare("SELECT record FROM arena_players WHERE player_id = ?");
        st.bind(1, playerId);
        return st.step() ? nlohmann::json::parse(st.text(0)) : nullptr;
    }
    void edit(const nlohmann::json& fields) {
        ASSERT_TRUE(driver->waitForNetwork(300));
        nlohmann::json record = stored();
        ASSERT_TRUE(record.is_object());
        for (auto it = fields.begin(); it != fields.end(); ++it) record[it.key()] = it.value();
        auto st = store().prepare("UPDATE arena_players SET record = ? WHERE player_id = ?");
        st.bind(1, record.dump()).bind(2, playerId);
        st.run();
    }
    long long holderOf(long long rank) {
        auto st = store().prepare("SELECT player_id FROM arena_ranks WHERE rank = ?");
        st.bind(1, rank);
        return st.step() ? st.integer(0) : 0;
    }
    long long rankOf(long long player) {
        auto st = store().prepare("SELECT rank FROM arena_ranks WHERE player_id = ?");
        st.bind(1, player);
        return st.step() ? st.integer(0) : 0;
    }
    // The player to a place of the ladder, the holder there to the player's old place.
    void placeAt(long long rank) {
        ASSERT_TRUE(driver->waitForNetwork(300));
        const long long old = rankOf(playerId), other = holderOf(rank);
        if (old == rank) return;
        auto where = store().prepare("SELECT region FROM arena_ranks WHERE player_id = ?");
        where.bind(1, playerId);
        ASSERT_TRUE(where.step());
        const long long region = where.integer(0);
        auto drop = store().prepare("DELETE FROM arena_ranks WHERE rank IN (?, ?)");
        drop.bind(1, old).bind(2, rank);
        drop.run();
        for (auto [place, holder] : {std::pair{rank, playerId}, {old, other}}) {
            auto put = store().prepare("INSERT INTO arena_ranks(region, rank, player_id) VALUES(?, ?, ?)");
            put.bind(1, region).bind(2, place).bind(3, holder);
            put.run();
        }
    }
    // The screen as the building opens it: the arena loaded, then the window with the answer.
    std::shared_ptr<ExerciseWindow> openScreen(bool newlyOpened = false) {
        WindowManager& w = driver->context().windowManager();
        w.closeWindow("exercise_window", {}, {.skipAnimation = true});
        std::optional<nlohmann::json> answer;
        arena().loadArenaInfo([&](error, const nlohmann::json& a) { answer = a; });
        EXPECT_TRUE(driver->waitFor(Condition::networkIdle(), 300));
        EXPECT_TRUE(answer.has_value());
        w.openWindow("exercise_window",
                     {{"response", answer.value_or(nullptr)}, {"is_need_gnf", newlyOpened}});
        EXPECT_TRUE(driver->waitForWindow("exercise_window", 120));
        EXPECT_TRUE(driver->frames(3));
        return std::dynamic_pointer_cast<ExerciseWindow>(w.getWindow("exercise_window"));
    }
    // A label of the window's layout, or one its code added below it.
    static std::string text(const BaseWindow& w, std::string_view node) {
        auto label = w.nodeAs<engine::Label>(node);
        if (!label)
            label = std::dynamic_pointer_cast<engine::Label>(engine::findNodeByName(
                std::const_pointer_cast<engine::Node>(w.shared_from_this()), std::string(node)));
        return label ? label->getString() : std::string("(no label ") + std::string(node) + ")";
    }
    static bool shown(const BaseWindow& w, std::string_view node) {
        engine::NodePtr n = w.nodeByName(node);
        return n && n->isVisible();
    }
    bool isOpen(const char* window) { return driver->context().windowManager().isWindowOpen(window); }
};

}  // namespace ozu::test
