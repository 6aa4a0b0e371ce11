#pragma once

#include "lib/battle/component/skill.h"

namespace battle {

// A reduced running skill: no lead-in count, no hooks, no channel end, and a targeting of
// its own that knows only the caster's current target.
class buff_view : public skill {
public:
    buff_view(model_admin& world, int root_id, int pawn_id, int skill_color);

    void runHook() override {}
    std::optional<int> updatePreTime() override;
    std::span<const int> getSkillTargets(int skill_id, int caster_pawn_id,
                                         std::span<const int> hit_target) override;
    double in_pretime() const override { return 0; }
    // The caster's current target for code "B1", else none.
    std::optional<int> targeting(int skill_id) const;
};

}  // namespace battle
