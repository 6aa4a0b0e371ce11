/*
 * Plays whole seeded battles on the shipped tables and checks the world after every frame instead
 * of expecting exact results. runBattle builds both sides, steps the world and hands it to
 * checkFrame, which tests HP, mana, alive lists, grid cells and queued view commands. What
 * happened is gathered in a seen_t that the caller passes through several battles, so the tests
 * can also demand that skills, buffs, shields, summons and rebirths really occurred.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <span>

#include "lib/battle/component/pawn.h"
#include "lib/battle/entity/model_admin.h"
#include "lib/battle/model/pawn_model.h"

namespace {

using namespace battle;

// Arguments each view command carries, by code.
const std::map<int, int> kArity = {{1, 3},  {2, 7},  {3, 2},  {4, 2},  {5, 5},  {6, 4},  {7, 11}, {8, 4},
                                   {9, 8},  {10, 1}, {11, 2}, {12, 3}, {13, 4}, {14, 4}, {15, 4}, {16, 5},
                                   {17, 3}, {18, 3}, {19, 1}, {20, 6}, {21, 3}, {22, 6}, {23, 2}, {24, 7},
                                   {25, 7}, {26, 1}, {27, 1}, {28, 6}, {29, 1}, {30, 3}, {31, 2}, {32, 2},
                                   {33, 3}, {34, 3}, {35, 3}, {36, 2}, {38, 2}};

bool subset(std::span<const int> part, std::span<const int> whole) {
    return std::all_of(part.begin(), part.end(),
                       [&](int x) { return std::find(whole.begin(), whole.end(), x) != whole.end(); });
}

// What the run saw across all frames.
struct seen_t {
    // Number of commands seen per code, summed over every battle that shares this object.
    std::map<int, int> codes;
    bool rebirth = false;
};

// The ASSERT macros return from this function only, so the caller has to look for a fatal failure
// itself. They also require the function to return void.
void checkFrame(const model_admin& w, seen_t& seen, std::set<int>& waited) {
    const auto& c = w.c;
    for (int id = 1; id < c.max_pawn_entity; ++id) {
        ASSERT_GE(c.hp[id], 0) << "pawn " << id << " frame " << w.count;
        ASSERT_LE(c.hp[id], w.d.hp_limit[id]) << "pawn " << id << " frame " << w.count;
        ASSERT_LE(c.mp[id], 1000) << "pawn " << id << " frame " << w.count;
    }
    // Together the three subset checks make alive_pawn hold exactly the pawns of the two side
    // lists, so a pawn dropped from one list but not the other is caught.
    std::vector<int> teams(c.alive_pawn_1.begin(), c.alive_pawn_1.end());
    teams.insert(teams.end(), c.alive_pawn_2.begin(), c.alive_pawn_2.end());
    ASSERT_TRUE(subset(c.alive_pawn, teams)) << "frame " << w.count;
    ASSERT_TRUE(subset(c.alive_pawn_1, c.alive_pawn)) << "frame " << w.count;
    ASSERT_TRUE(subset(c.alive_pawn_2, c.alive_pawn)) << "frame " << w.count;
    for (int col = grid::min_col; col <= grid::max_col; ++col) {
        for (int row = 1; row <= grid::row_count; ++row) {
            const int holder = c.grid_engaged.at(col, row);
            // -1 marks a free cell. A held cell must belong to a living pawn or to one waiting for
            // its rebirth; a pawn that is finally dead may not keep blocking it.
            if (holder == -1) continue;
            const bool living =
                std::find(c.alive_pawn.begin(), c.alive_pawn.end(), holder) != c.alive_pawn.end() ||
                std::find(c.waiting_pawn.begin(), c.waiting_pawn.end(), holder) != c.waiting_pawn.end();
            ASSERT_TRUE(living) << "cell " << col << "," << row << " held by " << holder << " frame "
                                << w.count;
        }
    }
    for (const auto& cmd : w.q.view_command_queue) {
        const int code = static_cast<int>(cmd.code);
        // Checked before the lookup below, since at() would throw on a code without an entry, such
        // as 37.
        ASSERT_TRUE(kArity.count(code)) << "code " << code;
        ASSERT_EQ(cmd.argc, kArity.at(code)) << "code " << code << " frame " << w.count;
        ++seen.codes[code];
    }
    // A pawn that has waited and is later found alive was reborn, so the ids must be kept from
    // frame to frame.
    for (int id : c.waiting_pawn) waited.insert(id);
    for (int id : c.alive_pawn)
        if (waited.count(id)) seen.rebirth = true;
}

nlohmann::json hero(int id) {
    return {{"table_id", id}, {"star", 5}, {"lev", 60}, {"color", 10}};
}

// Heroes chosen so that summons, shields and rebirths are all in play.
const std::vector<int> kTeam1 = {10001011, 10001033, 10001023, 10001007, 10001018};
const std::vector<int> kTeam2 = {10001061, 10001016, 10001025, 10001034, 10001044};

// A fighter of a shipped team: a hero id with full stars, level and colour, or a monster id.
model_ptr fighter(const tables_ptr& tables, int id) {
    // The partner table decides the kind: an id found there becomes a hero, and any other id is
    // built as a monster.
    if (tables->partner.hasID(id)) return std::make_shared<pawn_model>(*tables, hero(id));
    return std::make_shared<monster_model>(*tables, id);
}

// Runs one seeded battle to its end, checking every frame.
void runBattle(const tables_ptr& tables, const std::vector<int>& team1, const std::vector<int>& team2,
               int64_t seed, seen_t& seen) {
    // Sides are numbered 1 and 2, so three lists are made and index 0 stays empty.
    model_lists lists(3);
    for (int id : team1) lists[1].push_back(fighter(tables, id));
    for (int id : team2) lists[2].push_back(fighter(tables, id));
    model_admin w(tables, std::move(lists));
    w.seed(seed);
    w.auto_mp = 1;
    w.setupEntities();
    // Pawn ids start over in each battle, so this set is local while seen is carried on. Sharing
    // it would count a pawn of the next battle as reborn.
    std::set<int> waited;
    int frames = 0;
    // The cap keeps a battle that never ends from hanging the test; it then fails the isBattleEnd
    // check below.
    while (!w.isBattleEnd() && frames < 4000) {
        // Emptied before each step so that checkFrame counts the commands of one frame and none
        // twice.
        w.q.view_command_queue.clear();
        w.loop();
        ++frames;
        checkFrame(w, seen, waited);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_TRUE(w.isBattleEnd()) << "seed " << seed;
    EXPECT_LE(w.count, 2700) << "seed " << seed;
}

tables_ptr shippedTables() {
    return load_battle_tables(std::filesystem::path(OZU_SOURCE_DIR) / "src/data/tables");
}

TEST(ShippedBattle, SeededFiveAgainstFiveRunToTheirEndsWithSoundFrames) {
    const tables_ptr tables = shippedTables();
    seen_t seen;
    // The four runs share one seen_t, so the counts below must be reached over all seeds together,
    // not in each battle.
    for (int64_t seed : {1, 2, 3, 4}) {
        runBattle(tables, kTeam1, kTeam2, seed, seen);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(seen.codes[13], 0) << "no skill was cast";
    EXPECT_GT(seen.codes[17], 0) << "no buff landed";
    EXPECT_GT(seen.codes[21], 0) << "no shield";
    EXPECT_GT(seen.codes[14], 0) << "no summon";
    EXPECT_TRUE(seen.rebirth) << "no rebirth";
}

// The special hero and boss classes in full battles: they must keep every frame sound.
TEST(ShippedBattle, SpecialClassesFightToTheEnd) {
    const tables_ptr tables = shippedTables();
    seen_t seen;
    const std::vector<int> heroes = {10001043, 10001039, 10001011, 10001023, 10001061};
    runBattle(tables, heroes, {60016001, 60017001, 80110501, 80110502, 80110503}, 5, seen);
    if (HasFatalFailure()) return;
    runBattle(tables, heroes, {90001001}, 6, seen);
    EXPECT_GT(seen.codes[13], 0);
}

}  // namespace
