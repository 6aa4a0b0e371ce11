#pragma once

#include "lib/battle/entity/model_admin.h"

namespace battle {

// Campaign stages: enemy waves, preset cells for team 2, only team 1 sorted, and
// only team 1's big skills pause the battle.
class model_admin_normal : public model_admin {
public:
    model_admin_normal(tables_ptr tables, model_lists pawns, pawn_states states = {},
                       const nlohmann::json& params = nlohmann::json(), world_arena* arena = nullptr);

    int now_wave() const { return now_wave_; }
    int total_wave() const { return total_wave_; }
    void set_now_wave(int wave) { now_wave_ = wave; }

    void initComponent() override;
    void sortPawn() override;
    void setupPosition() override;
    virtual void nextWaveAction();
    void cleanCurrentTarget();
    // Takes a pawn out of the battle without a death.
    void clearPawn(int pawn_id);

protected:
    void initNextWaveComponent();
    void setupNextWavePawnEntities();
    void setupNextWavePosition();
    void setupNextWaveComponent();
    void loadNextWaveAnimModel();
    // Places a team-2 pawn on its preset cell when `use_preset`, else on its slot's start cell.
    void placeTeam2(int pawn_id, int slot, bool use_preset);
    void placeTeam1(int pawn_id, int slot);

    int now_wave_ = 1;
    int total_wave_ = 0;
    std::vector<int> wave_pawns_;  // pawns of the wave being set up
};

// Guild copy: starts at a given wave; the frame counter runs on across waves.
class model_admin_guild : public model_admin_normal {
public:
    model_admin_guild(tables_ptr tables, model_lists pawns, pawn_states states = {},
                      const nlohmann::json& params = nlohmann::json(), world_arena* arena = nullptr);

    int init_wave = 1;

    void initComponent() override;
    void setupPawnEntities() override;
    void nextWaveAction() override;
};

// Built by no mode; kept so every world of the family exists.
class model_admin_guide : public model_admin_normal {
public:
    using model_admin_normal::model_admin_normal;
};

// The prologue: placement from the living lists, with preset cells.
class model_admin_start : public model_admin {
public:
    using model_admin::model_admin;
    void setupPosition() override;
    // Brings a scripted arrival into the fight on its grid cell, heading for column 7 of its
    // row and aiming at pawn 1; its load command is queued. Returns its pawn id.
    int addMonster(int monster_id, int col, int row);
};

// New-year cure: a friendly boss at cell (6, 5), enemy waves on a timer from
// alternating sides, and its own end test.
class model_admin_summon : public model_admin {
public:
    // params: summon_waves and summon_interval; the boss model is passed apart.
    model_admin_summon(tables_ptr tables, model_lists pawns, pawn_states states, const nlohmann::json& params,
                       model_ptr boss);

    int summon_waves = 0;
    int summon_interval = 0;
    model_ptr boss_pawn;

    void setupPosition() override;
    void setupInitCommand() override;
    bool isBattleEnd() const override;

protected:
    void setupBossPawnEntities();
    void setupSummonPawnEntities(int side);
};

}  // namespace battle
