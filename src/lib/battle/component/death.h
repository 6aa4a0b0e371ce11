#pragma once

#include <memory>

#include "lib/battle/component/state_manager.h"

namespace battle {

// Takes over a pawn's death: a last skill while it dies, or one rebirth after a pause.
class death : public std::enable_shared_from_this<death> {
public:
    death(model_admin& world, int pawn_id, behavior_ptr behavior, int is_reborn);

    void notify();

    int pawn_id;
    behavior_ptr behavior;
    int is_reborn = 0;

private:
    void skillBeforeDeath();
    void rebirth();
    model_admin& w_;
};

}  // namespace battle
