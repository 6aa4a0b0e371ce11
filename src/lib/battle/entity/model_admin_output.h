#pragma once

#include <array>
#include <string>

#include "lib/battle/entity/battle_report.h"
#include "lib/battle/entity/model_admin.h"

namespace battle {

// The recording world: every frame's view commands go into o.command.
class model_admin_output : public model_admin {
public:
    model_admin_output(tables_ptr tables, model_lists pawns, pawn_states states = {},
                       const nlohmann::json& params = nlohmann::json(), world_arena* arena = nullptr);

    void loop() override;
    void mpLoop() override;
    void initComponent() override;
    // The report of the battle so far; call once, after the last frame.
    battle_report writeReport(int star) const;
    // [hp, mp, harm, kill] of a pawn.
    std::array<double, 4> pawnStates(int pawn_id) const;

private:
    // Writes each command straight into the recording, to hundredths, instead of
    // queueing it to be copied there at the end of the frame.
    class record_sink final : public view_sink {
    public:
        explicit record_sink(model_admin_output& w) : w_(w) {}
        void push(view_command&& cmd) override;

    private:
        model_admin_output& w_;
    };
    record_sink record_sink_{*this};
};

// One pawn's entry of a report's model list, written as nlohmann::json dumps the same
// record, byte for byte: a report reads back through the library.
void append_model_entry(std::string& out, const model_params& m, int team_type, const pawn_state& s,
                        const std::array<double, 4>& output, int pawn_type);

// The boss fight: the level factor on HP and healing stays off.
class model_admin_output_boss : public model_admin_output {
public:
    model_admin_output_boss(tables_ptr tables, model_lists pawns, pawn_states states = {},
                            const nlohmann::json& params = nlohmann::json(), world_arena* arena = nullptr);
};

// Built by no mode; kept so every world of the family exists.
class model_admin_output_guild_boss : public model_admin_output {
public:
    using model_admin_output::model_admin_output;
};

// The replaying world: no simulation; each frame feeds the recorded commands to the
// queue, keeping positions, HP, MP and the living lists in step.
class model_admin_input : public model_admin {
public:
    // The report is read, and checked, by setupEntities; the caller keeps it until then.
    model_admin_input(tables_ptr tables, int display_team, const nlohmann::json& report);

    int display_team = 1;
    const nlohmann::json& report;

    void setupEntities() override;
    void setupPawnEntities() override;
    void setupComponent() override;
    void loop() override;
    void mpLoop() override;
    bool isBattleEnd() const override;
    // The last frame the recording holds commands for.
    int last_frame() const { return last_frame_; }

private:
    void readReport();
    void setDisplayPawns(int team);
    void handle(const view_command& cmd);
    std::map<int, std::vector<view_command>> frames_;
    int last_frame_ = 0;
    int pawn_count_ = 0;
};

}  // namespace battle
