/*
 * Gives battle tests a small world to run in: tables written in code, models made from them, and a
 * random generator whose draws the test chooses. The constructor fills the rows, the first use of
 * the tables loads them, and models and worlds built here share that result. A test passes its
 * models to the world builder as two sides, then scripts and counts draws through the generator
 * pointer. So row changes must come before the first model, and scripted draws after the world
 * exists.
 */
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "lib/battle/entity/model_admin.h"
#include "lib/battle/support/table_fixture.h"
#include "lib/battle/utils/random.h"

namespace battle::test {

// Hands out given draws in order and counts them; once the script runs out it
// answers the fallbacks (or fails, when strict), still counting.
class scripted_rng : public random_source {
public:
    std::deque<double> uniforms;
    std::deque<int64_t> ranges;
    double uniform_fallback = 0.5;
    bool strict = false;
    int uniform_draws = 0;
    int range_draws = 0;

    double uniform() override {
        // Counted before the script is looked at, so a draw that throws in strict mode counts too.
        ++uniform_draws;
        if (uniforms.empty()) {
            if (strict) throw std::runtime_error("unscripted uniform draw");
            return uniform_fallback;
        }
        const double u = uniforms.front();
        uniforms.pop_front();
        return u;
    }
    int64_t range(int64_t lo, int64_t hi) override {
        ++range_draws;
        if (ranges.empty()) {
            if (strict) throw std::runtime_error("unscripted range draw");
            // Without a script the answer is the lowest value allowed; uniform_fallback serves
            // uniform draws alone.
            return lo;
        }
        const int64_t v = ranges.front();
        ranges.pop_front();
        // A scripted value outside the asked range is pulled to the nearer end: 9 for a range of 1
        // to 6 gives 6. Uniform draws are handed out as scripted, with no such limit.
        return v < lo ? lo : (v > hi ? hi : v);
    }
};

// Tiny battle tables: heroes 1001 to 1005 (melee, distance given per hero), monster
// 2001 that lies 20 frames and stands 15, one basic attack (skill 100) for all.
// Hero 1006 carries three level-1 auras: 1 gives its own side AD +12, 2 gives the other
// side AD -3 and AP -20, 3 gives every woman armour +5. Monster 2003 is a woman (model 3).
class battle_fixture {
public:
    using row = std::map<std::string, std::string>;

    battle_fixture() {
        f.rows("model", {{{"id", "1"}, {"walk_speed", "5"}, {"hurt_stiff", "6"}},
                         {{"id", "2"}, {"walk_speed", "5"}, {"standup_stiff", "15"}},
                         {{"id", "3"}, {"walk_speed", "5"}, {"sex", "4"}}});
        f.rows("skill", {{{"id", "100"},
                          {"skill_component", "skill"},
                          {"unit_component", "unit"},
                          {"targeting", "B1"},
                          {"distance", "8"},
                          {"attack_type", "1"},
                          {"ad", "1"},
                          {"ad_step", "0"},
                          {"ap", "0"},
                          {"ap_step", "0"},
                          {"init", "0"},
                          {"step", "0"},
                          {"pretime", "5"},
                          {"stiff_time", "10"},
                          {"anim_name", "attack"}}});
        std::vector<row> heroes;
        std::vector<row> colours;
        for (int id = 1001; id <= 1006; ++id) {
            // Distance follows the id, from 1 for 1001 to 5 for 1005; hero 1006 takes 1 again.
            heroes.push_back(hero_row(id, id == 1006 ? 1 : id - 1000));
            row c{{"id", std::to_string(id)}};
            for (int k = 1; k <= 10; ++k) c["attr_color_" + std::to_string(k)] = colour_list(1000, 50);
            colours.push_back(c);
        }
        // Colour slot 0 holds the hero's level, so each aura has level 1.
        heroes.back()["auro_id"] = "1|2|3";
        heroes.back()["auro_skill"] = "0|0|0";
        f.rows("battle_partner", heroes);
        f.rows("partner_attr", colours);
        // Model 3 has the sex value 4 that aura 3 targets.
        row woman = monster_row(2003, 0);
        woman["model_ids"] = "3";
        f.rows("monster", {monster_row(2001, 20), woman});
        // Attribute ids and amounts pair up by place: aura 2 gives -3 to attribute 5 and -20 to
        // attribute 6. The amount is init plus step times level, so aura 1 at level 1 gives 10 + 2
        // = 12.
        f.rows("auro",
               {{{"id", "1"}, {"target_type", "1"}, {"attr_id", "5"}, {"init", "10"}, {"step", "2"}},
                {{"id", "2"}, {"target_type", "2"}, {"attr_id", "5|6"}, {"init", "-3|-20"}, {"step", "0|0"}},
                {{"id", "3"}, {"target_type", "0|4"}, {"attr_id", "7"}, {"init", "5"}}});
    }

    static row hero_row(int id, double distance) {
        return {{"id", std::to_string(id)},
                {"class_name", "pawn"},
                {"attr_type", "1"},
                {"distance", std::to_string(distance)},
                {"model_ids", "1"},
                {"skill0", "100"},
                {"skill1", "0"},
                {"skill2", "0"},
                {"skill3", "0"},
                {"skill4", "0"},
                {"start_circle", "0"},
                {"circle", "0"},
                {"cd_time", "30"}};
    }
    static row monster_row(int id, double pa_time) {
        return {{"id", std::to_string(id)},
                {"class_name", "monster"},
                {"attr_type", "1"},
                {"distance", "8"},
                {"model_ids", "2"},
                {"pa_time", std::to_string(pa_time)},
                {"hp", "500"},
                {"ad", "10"},
                {"ack_speed", "1"},
                {"mv_speed", "1"},
                {"skill0", "100"},
                {"skill1", "0"},
                {"skill2", "0"},
                {"skill3", "0"},
                {"skill4", "0"},
                {"start_circle", "0"},
                {"circle", "0"},
                {"cd_time", "30"}};
    }
    // A colour list: HP and AD given, speeds 1 and the fixed factors.
    static std::string colour_list(double hp, double ad) {
        // One slot more than the 45 entries, so an index equals the list position counted from 1;
        // slot 0 is not written out.
        std::vector<double> v(46, 0);
        v[4] = hp;
        v[5] = ad;
        v[23] = v[24] = 2;
        v[25] = 1;
        v[27] = 1;
        v[28] = v[29] = v[30] = v[31] = 1;
        std::string s;
        for (int i = 1; i <= 45; ++i) {
            if (i > 1) s += "|";
            char buf[32];
            // %g writes 1000 without trailing zeros but keeps six significant digits, so 1234567
            // would come out as 1.23457e+06.
            std::snprintf(buf, sizeof buf, "%g", v[i]);
            s += buf;
        }
        return s;
    }

    static nlohmann::json hero(int id) { return {{"table_id", id}, {"star", 1}, {"lev", 1}, {"color", 1}}; }

    tables_ptr tables() {
        // Loaded once and kept, so rows changed in f after the first call are not picked up by
        // this fixture.
        if (!loaded_) loaded_ = f.load();
        return loaded_;
    }
    model_ptr hero_model(int id) { return std::make_shared<pawn_model>(*tables(), hero(id)); }
    model_ptr monster(int id) { return std::make_shared<monster_model>(*tables(), id); }

    // A world of the given class on these models, with a scripted generator.
    template <class W = model_admin, class... Extra>
    std::unique_ptr<W> world(std::vector<model_ptr> side1, std::vector<model_ptr> side2, Extra&&... extra) {
        // Sides are numbered 1 and 2, so slot 0 stays empty.
        model_lists lists(3);
        lists[1] = std::move(side1);
        lists[2] = std::move(side2);
        auto w = std::make_unique<W>(tables(), std::move(lists), std::forward<Extra>(extra)...);
        auto r = std::make_unique<scripted_rng>();
        // Taken before the move, since r is empty afterwards. The world takes the generator over,
        // so rng is of use only while that world lives, and a second call points it at the newer
        // world's generator.
        rng = r.get();
        w->set_random(std::move(r));
        return w;
    }

    table_fixture f;
    scripted_rng* rng = nullptr;

private:
    tables_ptr loaded_;
};

}  // namespace battle::test
