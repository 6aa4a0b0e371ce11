#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/support/table_fixture.h"
#include "lib/battle/utils/random.h"

namespace battle::test {

// Hands out the given draws in order and counts them; when the script runs out it keeps
// answering `fallback` (or fails the battle when there is none).
class scripted_source final : public random_source {
public:
    std::deque<double> uniforms;
    std::deque<int64_t> ranges;
    std::optional<double> fallback;
    int uniform_count = 0;
    int range_count = 0;

    double uniform() override {
        ++uniform_count;
        if (!uniforms.empty()) {
            const double u = uniforms.front();
            uniforms.pop_front();
            return u;
        }
        if (fallback) return *fallback;
        throw std::runtime_error("unscripted uniform draw");
    }
    int64_t range(int64_t lo, int64_t hi) override {
        if (hi <= lo) return lo;
        ++range_count;
        if (!ranges.empty()) {
            const int64_t r = ranges.front();
            ranges.pop_front();
            return r;
        }
        if (fallback) return lo;
        throw std::runtime_error("unscripted range draw");
    }
};

using row_t = std::map<std::string, std::string>;

// A battle over tiny tables: monster rows merged over plain defaults, pawns placed on
// given cells, and a scripted generator.
class battle_fixture {
public:
    battle_fixture() { f.rows("model", {{{"id", "1"}}}); }

    // A fighter: class monster, 1000 HP, one skill (id `skill0`), cd 90, speed 1, nothing else.
    void fighter(int id, row_t over) {
        row_t r = {{"id", std::to_string(id)},
                   {"class_name", "monster"},
                   {"model_ids", "1"},
                   {"hp", "1000"},
                   {"ack_speed", "1"},
                   {"mv_speed", "0"},
                   {"cd_time", "90"},
                   {"skill0", "0"},
                   {"skill1", "0"},
                   {"skill2", "0"},
                   {"skill3", "0"},
                   {"skill4", "0"},
                   {"start_circle", "0"},
                   {"circle", "0"}};
        for (auto& [k, v] : over) r[k] = v;
        monsters.push_back(r);
    }
    // A skill: instant, physical, aimed at the nearest enemy, reach 99.
    void skill(int id, row_t over) {
        row_t r = {{"id", std::to_string(id)}, {"skill_component", "skill"},
                   {"unit_component", "unit"}, {"targeting", "B1"},
                   {"distance", "99"},         {"attack_type", "1"},
                   {"trajectory", "2"},        {"speed", "0"},
                   {"collision_num", "1"}};
        for (auto& [k, v] : over) r[k] = v;
        skills.push_back(r);
    }

    // Loads the tables and builds the world with side 1 and side 2 of these monster ids;
    // `before` may give initial states or change world settings before the set-up.
    model_admin& start(const std::vector<int>& side1, const std::vector<int>& side2,
                       const std::function<void(model_admin&)>& before = {}) {
        f.rows("monster", monsters);
        f.rows("skill", skills);
        if (!states.empty()) f.rows("skill_state", states);
        if (!buffs.empty()) f.rows("buff", buffs);
        for (auto& [name, rows] : extra) f.rows(name, rows);
        tables = f.load();
        model_lists lists(3);
        for (int id : side1) lists[1].push_back(std::make_shared<monster_model>(*tables, id));
        for (int id : side2) lists[2].push_back(std::make_shared<monster_model>(*tables, id));
        model_lists keep = lists;
        world = std::make_unique<model_admin>(tables, std::move(lists));
        models = keep;
        auto src = std::make_unique<scripted_source>();
        draws = src.get();
        world->set_random(std::move(src));
        if (before) before(*world);
        world->setupEntities();
        return *world;
    }

    pawn& p(int pawn_id) { return *world->c.pawn_entity[pawn_id]; }

    // Puts a pawn on a cell and claims it.
    void place(int pawn_id, int col, int row) {
        auto& c = world->c;
        const cell old = c.grid[pawn_id];
        if (c.grid_engaged.at(old) == pawn_id) c.grid_engaged.at(old) = -1;
        c.grid[pawn_id] = {col, row};
        c.pos_x[pawn_id] = grid::grid_x(col);
        c.pos_y[pawn_id] = grid::grid_y(row);
        c.grid_engaged.at(col, row) = pawn_id;
    }

    // Asks the world to choose targets again at the start of the next frame, as it does
    // whenever a pawn changes its cell.
    void retarget() { world->addLogicCommand("update_target"); }

    // Runs frames until the end test holds or the limit is reached; the frames run.
    int run(int limit) {
        int n = 0;
        while (n < limit && !world->isBattleEnd()) {
            world->loop();
            ++n;
        }
        return n;
    }

    table_fixture f;
    std::vector<row_t> monsters, skills, states, buffs;
    std::map<std::string, std::vector<row_t>> extra;
    tables_ptr tables;
    model_lists models;
    std::unique_ptr<model_admin> world;
    scripted_source* draws = nullptr;
};

}  // namespace battle::test
