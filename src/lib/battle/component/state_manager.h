#pragma once

#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/battle/entity/world_columns.h"

namespace battle {

// One skill state given to a pawn: what to do when its condition's event happens.
class behavior_base {
public:
    behavior_base(model_admin& world, int state_id, int pawn_id, int s_pawn_id, double level, int remove_time,
                  double u_pos_x, double u_pos_y, std::optional<int> check_skill_id);
    virtual ~behavior_base() = default;

    // event_pawn: the dead pawn, the attacker or the caster of the event; 0 for none.
    virtual void notify(int event_pawn = 0);

    int state_id;
    int pawn_id;
    int s_pawn_id;
    double level;
    int skill_id = 0;
    int buff_id = 0;
    int condition_id = 0;
    int behavior_id = 0;
    std::span<const double> condition_param;  // the table row's, which outlives every world
    std::span<const double> behavior_param;
    int remove_time = 0;
    double u_pos_x = 0, u_pos_y = 0;
    std::optional<int> check_skill_id;
    int perform_time = 0;
    double hp_rate = 0, summon_rate = 0;
    // Bookkeeping of the damage conditions.
    int apply_count = 1;
    double harm_in_duration = 0;
    std::optional<int> lastnotify;

protected:
    void baseAction();
    model_admin& w_;
};

using behavior_ptr = std::shared_ptr<behavior_base>;

// Hooks one condition kind's behaviours to their event.
class condition_base {
public:
    explicit condition_base(model_admin& world, int condition_id);
    virtual ~condition_base() = default;
    virtual void joinBehavior(const behavior_ptr& b) { behaviors.push_back(b); }
    virtual void reset() {}
    virtual bool canRemove() const { return false; }
    virtual void RemoveBehavior(pawn& owner, int state_id);
    virtual void notify(int) {}

    int condition_id;
    std::pmr::vector<behavior_ptr> behaviors;  // in the world's arena

protected:
    model_admin& w_;
};

// Gives skill states to pawns and passes events to them.
class state_manager {
public:
    explicit state_manager(model_admin& world);

    behavior_ptr create(int state_id, int time, int pawn_id, int source_pawn_id, double level,
                        int remove_time = 0, double u_pos_x = 0, double u_pos_y = 0,
                        std::optional<int> check_skill_id = std::nullopt);
    void notify(std::string_view key, int pawn_id);
    void reset();

    const std::pmr::vector<behavior_ptr>& deathListeners() const { return on_death_; }
    condition_base* listener(int condition) const;

private:
    condition_base& listen(int condition, int state_id);

    model_admin& w_;
    std::map<int, std::unique_ptr<condition_base>> listens_;
    std::pmr::vector<behavior_ptr> on_death_;  // "lib.modifyPawnDeath"
};

}  // namespace battle
