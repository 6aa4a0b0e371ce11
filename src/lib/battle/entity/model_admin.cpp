#include "lib/battle/entity/model_admin.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/config/consts.h"
#include "lib/battle/entity/component_factory.h"
#include "lib/battle/system/systems.h"
#include "lib/battle/utils/utils.h"

namespace battle {

namespace {

void update_target(model_admin& w) {
    system::updateTargetType(w);
    system::updateTargetByGrid(w);
    system::updateDirection(w);
}

std::vector<world_auro> read_auros(const nlohmann::json& params) {
    std::vector<world_auro> out;
    if (!params.is_object() || !params.contains("auros") || !params["auros"].is_array()) return out;
    for (const auto& a : params["auros"]) {
        if (!a.is_object()) continue;
        world_auro e;
        if (a.contains("id") && a["id"].is_number()) e.id = to_int(a["id"].get<double>());
        if (a.contains("level") && a["level"].is_number()) e.level = a["level"].get<double>();
        out.push_back(e);
    }
    return out;
}

template <class T>
void grow(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
}

}  // namespace

model_admin::model_admin(tables_ptr tables, model_lists models, pawn_states states,
                         const nlohmann::json& params, world_arena* arena)
    : arena_(arena ? arena : &own_arena_),
      pawns(std::move(models)),
      pawn_state_map(std::move(states)),
      tables_(std::move(tables)) {
    if (!tables_) throw battle_error("world without tables");
    if (pawns.size() < 3) pawns.resize(3);
    auros = read_auros(params);
    rng_ = std::make_unique<Random>(0);
}

model_admin::~model_admin() = default;

void model_admin::seed(int64_t s) {
    seed_ = s;
    rng_ = std::make_unique<Random>(static_cast<uint64_t>(s));
}

bool model_admin::rating(double rate) {
    return rng_->uniform() < rate;
}

void model_admin::grow_pawn_columns(int id) {
    const size_t n = static_cast<size_t>(id) + 1;
    grow(c.hp, n);
    grow(c.mp, n);
    grow(c.shield, n);
    grow(c.pos_x, n);
    grow(c.pos_y, n);
    grow(c.ack_speed, n);
    grow(c.mv_speed, n);
    grow(c.current_target, n);
    grow(c.interval, n);
    if (c.anim_state.size() < n) c.anim_state.resize(n, enums::ANIM_STATE::WAITING);
    grow(c.anim_state_duration, n);
    grow(c.front_skill, n);
    if (c.creating_unit.size() < n) c.creating_unit.resize(n, enums::creating_unit::none);
    grow(c.pawn_entity, n);
    grow(c.target_pawns, n);
    grow(c.grid, n);
    grow(c.direction_x, n);
    grow(c.head_for_grid, n);
    grow(c.head_for_pos, n);
    grow(c.beyond_reach, n);
    grow(c.movement, n);
    grow(c.buff, n);
    grow(c.buff_cover, n);
    grow(c.buff_state, n);
    grow(c.buff_hp_mp, n);
    grow(c.buff_shield, n);
    if (c.mp_get.size() < n) c.mp_get.resize(n, 1.0);
    grow(c.in_mp, n);
    grow(c.ground_unit, n);
    grow(c.skill_queue, n);
    grow(d.hp_limit, n);
    grow(d.hit_stiff_time, n);
    grow(d.skill_distance, n);
    grow(d.skill_queue, n);
    grow(d.ap_queue, n);
    grow(d.ad_queue, n);
    grow(d.team_type, n);
    grow(d.interval, n);
    grow(d.mp_protect_pawns, n);
    grow(o.harm, n);
    grow(o.cure, n);
    grow(o.kill, n);
    grow(pawn_models_, n);
    if (cell_memo_.size() < n) {
        const double nowhere = std::numeric_limits<double>::quiet_NaN();
        cell_memo_.resize(n, cell_memo{nowhere, nowhere, lib::posToGridPos(nowhere, nowhere)});
    }
}

cell model_admin::placePawnCell(int id) const {
    const double x = c.pos_x[id], y = c.pos_y[id];
    cell_memo& m = cell_memo_[static_cast<size_t>(id)];
    m = {x, y, lib::posToGridPos(x, y)};
    return m.at;
}

void model_admin::grow_unit_columns(int unit_id) {
    const size_t n = static_cast<size_t>(unit_id) + 1;
    grow(c.unit_entity, n);
    grow(c.unit_pos_x, n);
    grow(c.unit_pos_y, n);
}

void model_admin::setupEntities() {
    sortPawn();
    loadSystems();
    initComponent();
    setupPawnEntities();
    setupComponent();
    setupPosition();
    loadAnimModel();
    loadSystemAuros();
    if (c.auro_count > 0) lib::modifyAuroAttr(*this);
    setupInitCommand();
}

void model_admin::clearQueue() {
    q.view_command_queue.clear();
    q.unit_movement_queue.clear();
    q.unit_apply_queue.clear();
    q.unit_targeting_queue.clear();
    q.modify_hp_queue.clear();
    q.skill_component_queue.clear();
    q.mp_skill_component_queue.clear();
    q.skill_component_queue_no_animation.clear();
}

void model_admin::initComponent() {
    c = world_c{};
    q = world_q{};
    d = world_d{};
    o = world_o{};
    pawn_models_.clear();
    cell_memo_.clear();
    // Slot 0 of every id-keyed column stays unused.
    grow_pawn_columns(0);
    grow_unit_columns(0);
    c.buff_entity.resize(1);
}

pawn_ptr model_admin::newPawn(const model_ptr& model, int team_type, const pawn_state* state) {
    const int id = c.max_pawn_entity;
    grow_pawn_columns(id);
    pawn_models_[id] = model;
    for (const auto& note : model->notes) diagnose(severity::error, note);
    pawn_ptr p = make_pawn(*this, id, model, team_type, state ? *state : pawn_state{});
    c.pawn_entity[id] = p;
    c.max_pawn_entity += 1;
    c.mp_get[id] = 1;
    return p;
}

void model_admin::setupComponent() {
    for (int id = 1; id < c.max_pawn_entity; ++id) lib::setupPawn(*this, id);
}

void model_admin::setupPosition() {
    for (int side = 1; side <= 2; ++side) {
        const auto& list = side == 1 ? c.pawn_entity_1 : c.pawn_entity_2;
        for (size_t slot = 1; slot <= list.size(); ++slot) {
            const int id = list[slot - 1];
            const cell at = getPawnInitPos(static_cast<int>(slot), side);
            c.pos_x[id] = grid::grid_x(at.i);
            c.pos_y[id] = grid::grid_y(at.j);
            c.grid[id] = at;
            c.direction_x[id] = side == 1 ? 1 : -1;
            const cell head{side == 1 ? 10 : 7, at.j};
            c.head_for_grid[id] = head;
            c.head_for_pos[id] = point{grid::grid_x(head.i), grid::grid_y(head.j)};
        }
    }
}

void model_admin::loadAnimModel() {
    for (int id = 1; id < c.max_pawn_entity; ++id) lib::loadAnimModel(*this, id);
}

void model_admin::sortPawn() {
    // Shortest reach first; equal reaches keep their given order.
    for (int side = 1; side <= 2; ++side)
        std::stable_sort(pawns[side].begin(), pawns[side].end(), [](const model_ptr& a, const model_ptr& b) {
            return a->skillDistance() < b->skillDistance();
        });
}

void model_admin::loadSystems() {
    state_mgr = make_state_manager(*this);
    loadCommandMap();
}

void model_admin::runSystems() {
    system::updateIntervalAndFrontSkill(*this);
    system::updateAnimDuration(*this);
    system::updateMovement(*this);
    system::updateGrid(*this);
    system::pushSkillQueue(*this);
    system::updateSkillQueue(*this);
    system::updateMovementUnitQueue(*this);
    system::updateTargetingUnitQueue(*this);
    system::updateApplyUnitQueue(*this);
    system::updateModifyHPQueue(*this);
    system::updateBuffCount(*this);
    system::updateHpMpWithBuff(*this);
    system::updateAnimDelay(*this);
    system::updateGroundUnit(*this);
}

void model_admin::loop() {
    count += 1;
    performTimerCommand();
    performLogicCommand();
    runSystems();
}

void model_admin::mpLoop() {
    count += 1;
    performTimerCommand();
    performLogicCommand();
    system::updateMPSkillQueue(*this);
    system::updateAnimDurationMP(*this);
    system::updateGroundUnit(*this);
}

namespace {

int searched_side(double scopetarget, int side) {
    if (scopetarget == 2) return side == 1 ? 2 : 1;
    if (scopetarget == 3) return 3;
    return side;
}

const std::vector<int>& candidates(const world_c& c, int searched) {
    if (searched == 1) return c.alive_pawn_1;
    if (searched == 2) return c.alive_pawn_2;
    return c.alive_pawn;
}

}  // namespace

std::vector<int> model_admin::getSkillWavePawn(int skill_id, int side, double x, double y) const {
    const auto& s = tables_->skill.row(skill_id);
    std::vector<int> out;
    // The strip of area type 3 needs a side; the point has none, so the caster's side serves.
    for (int id : candidates(c, searched_side(s.scopetarget, side)))
        if (IsInAOE(side, c.pos_x[id], c.pos_y[id], x, y, to_int(s.scope_type), s.scope, s.scope_extend))
            out.push_back(id);
    return out;
}

std::vector<int> model_admin::getSkillTargetPawn(int skill_id, int side, int t_pawn_id) const {
    const auto& s = tables_->skill.row(skill_id);
    const int t_side = d.team_type[t_pawn_id];
    double dx = s.targetarea.size() > 0 ? s.targetarea[0] : 0;
    const double dy = s.targetarea.size() > 1 ? s.targetarea[1] : 0;
    if (t_side == 2) dx = -dx;
    const double cx = c.pos_x[t_pawn_id] + dx;
    const double cy = c.pos_y[t_pawn_id] + dy;
    std::vector<int> out;
    for (int id : candidates(c, searched_side(s.scopetarget, side)))
        if (IsInAOE(t_side, c.pos_x[id], c.pos_y[id], cx, cy, to_int(s.scope_type), s.scope, s.scope_extend))
            out.push_back(id);
    return out;
}

void model_admin::loadCommandMap() {
    command_map_.clear();
    command_map_.emplace_back("update_target", &update_target);
}

void model_admin::addLogicCommand(std::string_view key) {
    auto it =
        std::find_if(command_map_.begin(), command_map_.end(), [&](const auto& e) { return e.first == key; });
    if (it == command_map_.end()) throw battle_error("command map with wrong key: " + std::string(key));
    auto& flags = c.logic_command_flag;
    if (std::find(flags.begin(), flags.end(), it->second) != flags.end()) return;
    flags.push_back(it->second);
    q.logic_command_queue.push_back(it->second);
}

void model_admin::performLogicCommand() {
    auto& queue = q.logic_command_queue;
    if (queue.empty()) return;
    // Requests made while the commands run find their flag set and are dropped; only the
    // commands queued before the run are run.
    const size_t n = queue.size();
    for (size_t i = 0; i < n; ++i) queue[i](*this);
    queue.clear();
    c.logic_command_flag.clear();
}

void model_admin::performTimerCommand() {
    // Most frames have nothing due: the first key, kept by the map, says so without a search.
    auto& timers = q.timer_command_queue;
    if (timers.empty() || timers.begin()->first > count) return;
    auto it = timers.find(count);
    if (it == timers.end()) return;
    // A callback may schedule more for this same frame's list; those are too late and dropped.
    auto callbacks = std::move(it->second);
    timers.erase(it);
    for (auto& cb : callbacks) cb();
}

void model_admin::addTimerCommand(int frame, timer_callback callback) {
    if (frame <= count) return;
    q.timer_command_queue[frame].push_back(std::move(callback));
}

void model_admin::setupInitCommand() {
    const auto alive = c.alive_pawn;
    for (int id : alive) {
        const auto& m = *pawn_models_[id];
        const double L = m.paTime, S = m.standUp;
        if (L + S > 0 && L > 0) {
            lib::modifyAnimState(*this, id, enums::ANIM_STATE::STIFF, L + S, enums::anim_key::wait1);
            q.anim_queue_delay.push_back(anim_delay{id, L, S, enums::anim_key::stand});
        } else if (L + S > 0) {
            lib::modifyAnimState(*this, id, enums::ANIM_STATE::STIFF, S, enums::anim_key::stand);
        } else {
            const cell now = c.grid[id];
            const cell head = c.head_for_grid[id].value_or(now);
            lib::modifyTargetGrid(*this, id, now.i, now.j, head.i, head.j);
        }
    }
}

bool model_admin::isBattleEnd() const {
    if (!c.waiting_pawn.empty()) return false;
    return c.original_alive_pawn_1.empty() || c.original_alive_pawn_2.empty() || count >= consts::game_loops;
}

}  // namespace battle
