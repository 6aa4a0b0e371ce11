/*
 * Runs one battle frame by frame: set-up sorts the models, sizes the columns, places the pawns and
 * gives their first orders, then loop or mpLoop advances the frame count and does that frame's
 * work. Within a frame, due timer callbacks come first, then queued logic commands, then the
 * systems, all sharing the same columns and queues. Per-pawn state lies in columns indexed by pawn
 * id, which must be grown before a new id is used. setupEntities has to come before the first
 * frame, as it fills the command map and the columns.
 */
#include "lib/battle/entity/model_admin.h"

#include <algorithm>
#include <cassert>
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

// Units a fight makes, room for which is kept from the start.
constexpr size_t unit_room = 256;

void update_target(model_admin& w) {
    system::updateTargetType(w);
    system::updateTargetByGrid(w);
    system::updateDirection(w);
}

// Tolerant by design of the checks: params without an auros array give an empty list, and entries
// that are not objects are skipped. An entry whose id or level is absent or not a number is still
// kept, with 0 in that field.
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

}  // namespace

model_admin::model_admin(tables_ptr tables, model_lists models, pawn_states states,
                         const nlohmann::json& params, world_arena* arena)
    : arena_(arena ? arena : &own_arena_),
      pawns(std::move(models)),
      pawn_state_map(std::move(states)),
      tables_(std::move(tables)) {
    if (!tables_) throw battle_error("world without tables");
    // sortPawn indexes lists 1 and 2 without a check, so both must exist even when fewer lists
    // were given.
    if (pawns.size() < 3) pawns.resize(3);
    auros = read_auros(params);
    rng_ = std::make_unique<Random>(0);
}

model_admin::~model_admin() = default;

void model_admin::seed(int64_t s) {
    seed_ = s;
    rng_ = std::make_unique<Random>(static_cast<uint64_t>(s));
}

// Takes one draw whatever the rate, even 0, so adding or leaving out a call shifts the outcome of
// every later draw from the same seed.
bool model_admin::rating(double rate) {
    return rng_->uniform() < rate;
}

// The one list of columns keyed by pawn id: growing and reserving both go through it, so a column
// left out here would stay too short when a new id is indexed.
template <class F>
void model_admin::each_pawn_column(F&& f) {
    f(c.hp, 0.0);
    f(c.mp, 0.0);
    f(c.shield, std::array<double, 5>{});
    f(c.pos_x, 0.0);
    f(c.pos_y, 0.0);
    f(c.ack_speed, 0.0);
    f(c.mv_speed, 0.0);
    f(c.current_target, 0);
    f(c.interval, 0.0);
    f(c.anim_state, enums::ANIM_STATE::WAITING);
    f(c.anim_state_duration, 0.0);
    f(c.front_skill, std::optional<int>{});
    f(c.creating_unit, enums::creating_unit::none);
    f(c.pawn_entity, pawn_ptr{});
    f(c.target_pawns, static_cast<const id_list*>(nullptr));
    f(c.grid, cell{});
    f(c.direction_x, 0);
    f(c.head_for_grid, std::optional<cell>{});
    f(c.head_for_pos, point{});
    f(c.beyond_reach, std::optional<bool>{});
    f(c.movement, movement_ptr{});
    f(c.buff, id_list{});
    f(c.buff_cover, world_map<int, int>{});
    f(c.buff_state, buff_state_array{});
    f(c.buff_hp_mp, id_list{});
    f(c.buff_shield, id_list{});
    f(c.mp_get, 1.0);
    f(c.in_mp, 0);
    f(c.ground_unit, std::optional<world_vector<ground_entry>>{});
    f(c.skill_queue, id_list{});
    f(d.hp_limit, 0.0);
    f(d.hit_stiff_time, 0.0);
    f(d.skill_distance, 0.0);
    f(d.skill_queue, id_list{});
    f(d.ap_queue, id_list{});
    f(d.ad_queue, id_list{});
    f(d.team_type, 0);
    f(d.interval, 0.0);
    f(d.mp_protect_pawns, 0);
    f(o.harm, 0.0);
    f(o.cure, 0.0);
    f(o.kill, 0);
    f(pawn_models_, model_ptr{});
    // A new pawn's position starts at 0, whose bits differ from this NaN, so the first pawnCell
    // works the cell out instead of returning the filler.
    const double nowhere = std::numeric_limits<double>::quiet_NaN();
    f(cell_memo_, cell_memo{nowhere, nowhere, lib::posToGridPos(nowhere, nowhere)});
}

// Only lengthens: a column that already reaches id is left alone, and existing slots keep their
// values. Growth past the reserved room reallocates, so references into a column must not be held
// across it.
void model_admin::grow_pawn_columns(int id) {
    const size_t n = static_cast<size_t>(id) + 1;
    each_pawn_column([n](auto& column, const auto& fill) {
        if (column.size() < n) column.resize(n, fill);
    });
}

void model_admin::reserve_pawn_columns(size_t ids) {
    each_pawn_column([this, ids](auto& column, const auto&) {
        // Fresh and on the arena: a column brace-initialised from the memory resource, when
        // its element can be made from a pointer, starts as a list of one on the default heap.
        assert(column.empty() && column.get_allocator().resource() == arena_);
        column.reserve(ids);
    });
    for (auto* list : {&c.alive_pawn, &c.alive_pawn_1, &c.alive_pawn_2, &c.original_alive_pawn_1,
                       &c.original_alive_pawn_2, &c.pawn_entity_1, &c.pawn_entity_2, &d.display_pawns})
        list->reserve(ids);
}

// Const to its callers, yet it refreshes the mutable memo. Position and cell are stored together,
// because pawnCell trusts the cell whenever the position's bits match.
cell model_admin::placePawnCell(int id) const {
    const double x = c.pos_x[id], y = c.pos_y[id];
    cell_memo& m = cell_memo_[static_cast<size_t>(id)];
    m = {x, y, lib::posToGridPos(x, y)};
    return m.at;
}

void model_admin::grow_unit_columns(int unit_id) {
    const size_t n = static_cast<size_t>(unit_id) + 1;
    if (c.unit_entity.size() < n) c.unit_entity.resize(n);
    if (c.unit_pos_x.size() < n) c.unit_pos_x.resize(n);
    if (c.unit_pos_y.size() < n) c.unit_pos_y.resize(n);
}

// The order matters: sorting comes before pawns are made from the lists, initComponent empties the
// columns before anything fills them, setupPosition needs the side lists filled, and
// setupInitCommand reads the cells and headings that setupPosition stored.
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

// Leaves the timer, logic command and animation delay queues alone, so work waiting there for a
// later frame survives.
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
    // Each record is rebuilt on its own memory resource, which keeps the new columns on the
    // world's arena.
    c = world_c{c.mem};
    q = world_q{q.mem};
    d = world_d{d.mem};
    o = world_o{o.mem};
    // These two lie outside the records replaced above, and reserve_pawn_columns asserts that
    // every column is empty.
    pawn_models_.clear();
    cell_memo_.clear();
    size_t listed = 1;  // slot 0 of every id-keyed column stays unused
    for (const auto& list : pawns) listed += list.size();
    // With lists of 0, 5 and 10 models this reserves 16 slots; later waves count too, as their
    // lists are in the same sum.
    reserve_pawn_columns(listed);
    grow_pawn_columns(0);
    // Most fights make fewer units; more only double the columns again.
    c.unit_entity.reserve(unit_room);
    c.unit_pos_x.reserve(unit_room);
    c.unit_pos_y.reserve(unit_room);
    grow_unit_columns(0);
    c.buff_entity.resize(1);
}

// The id's slots must exist before they are written, so the columns grow first. The counter moves
// on only once make_pawn has returned; if that throws, the id is not used up. A null state means a
// default one.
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
            // Side 1 faces right and heads for column 10, side 2 faces left and heads for column
            // 7, each in its own starting row.
            const cell head{side == 1 ? 10 : 7, at.j};
            c.head_for_grid[id] = head;
            c.head_for_pos[id] = point{grid::grid_x(head.i), grid::grid_y(head.j)};
        }
    }
}

void model_admin::loadAnimModel() {
    for (int id = 1; id < c.max_pawn_entity; ++id) lib::loadAnimModel(*this, id);
}

// Sorts lists 1 and 2 only; later waves keep the order they came in.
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

// The order is part of the battle's result: what one step queues for a later step can be handled
// in the same frame, while work for an earlier step waits until the next.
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

// The count goes up first, so a timer set for frame 10 runs at the start of the call that makes
// count 10. Timers precede logic commands, so a command requested by a callback runs in the same
// frame, while one requested by a system waits for the next.
void model_admin::loop() {
    count += 1;
    performTimerCommand();
    performLogicCommand();
    runSystems();
}

// Advances the same count as loop, so timers fall due here as well and these frames use up the
// battle's time limit. Movement, the normal skill queue and the unit queues stand still meanwhile.
void model_admin::mpLoop() {
    count += 1;
    performTimerCommand();
    performLogicCommand();
    system::updateMPSkillQueue(*this);
    system::updateAnimDurationMP(*this);
    system::updateGroundUnit(*this);
}

namespace {

// Turns a target rule relative to the caster into a side: 2 is the opposing side, 3 both sides,
// anything else the caster's own. For a caster of side 2, rule 2 gives side 1.
int searched_side(double scopetarget, int side) {
    if (scopetarget == 2) return side == 1 ? 2 : 1;
    if (scopetarget == 3) return 3;
    return side;
}

const id_list& candidates(const world_c& c, int searched) {
    if (searched == 1) return c.alive_pawn_1;
    if (searched == 2) return c.alive_pawn_2;
    return c.alive_pawn;
}

}  // namespace

// Centres the area on the given point and ignores the skill's targetarea offset. The result shares
// its storage with getSkillTargetPawn, so a call to either replaces it.
const id_list& model_admin::getSkillWavePawn(int skill_id, int side, double x, double y) {
    const auto& s = tables_->skill.row(skill_id);
    id_list& out = scratch.area;
    out.clear();
    // The strip of area type 3 needs a side; the point has none, so the caster's side serves.
    for (int id : candidates(c, searched_side(s.scopetarget, side)))
        if (IsInAOE(side, c.pos_x[id], c.pos_y[id], x, y, to_int(s.scope_type), s.scope, s.scope_extend))
            out.push_back(id);
    return out;
}

const id_list& model_admin::getSkillTargetPawn(int skill_id, int side, int t_pawn_id) {
    const auto& s = tables_->skill.row(skill_id);
    const int t_side = d.team_type[t_pawn_id];
    double dx = s.targetarea.size() > 0 ? s.targetarea[0] : 0;
    const double dy = s.targetarea.size() > 1 ? s.targetarea[1] : 0;
    // Offsets are mirrored for a target of side 2: with the target at x 100 and an offset of 30,
    // the centre is 70, against 130 for side 1.
    if (t_side == 2) dx = -dx;
    const double cx = c.pos_x[t_pawn_id] + dx;
    const double cy = c.pos_y[t_pawn_id] + dy;
    id_list& out = scratch.area;
    out.clear();
    // The caster's side decides who is searched, but the target's side orients the area.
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
    // The flag makes repeated requests before the next run count once; an unknown key throws even
    // so.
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
    // Queue and flags are cleared together: a flag left behind would turn away every later request
    // for its command.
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
    // The list is moved out and its entry erased before the first callback runs, since callbacks
    // may add timers to the map.
    timers.erase(it);
    for (auto& cb : callbacks) cb();
}

void model_admin::setupInitCommand() {
    for (int id : walk_copy(c.alive_pawn)) {
        const auto& m = *pawn_models_[id];
        const double L = m.paTime, S = m.standUp;
        // With paTime 2 and standUp 1 the pawn is stiff for 3 in wait1, and the delay entry
        // carries both times with the stand animation. Without paTime it is stiff for standUp
        // alone, already in stand.
        if (L + S > 0 && L > 0) {
            lib::modifyAnimState(*this, id, enums::ANIM_STATE::STIFF, L + S, enums::anim_key::wait1);
            q.anim_queue_delay.push_back(anim_delay{id, L, S, enums::anim_key::stand});
        } else if (L + S > 0) {
            lib::modifyAnimState(*this, id, enums::ANIM_STATE::STIFF, S, enums::anim_key::stand);
        } else {
            // With no opening animation the pawn gets its target cell at once; lacking a heading,
            // it is given its own cell.
            const cell now = c.grid[id];
            const cell head = c.head_for_grid[id].value_or(now);
            lib::modifyTargetGrid(*this, id, now.i, now.j, head.i, head.j);
        }
    }
}

// Anyone in waiting_pawn keeps the battle open, even with a side empty or the time limit reached.
// The sides are judged by the original_alive_pawn lists, not by alive_pawn_1 and alive_pawn_2.
bool model_admin::isBattleEnd() const {
    if (!c.waiting_pawn.empty()) return false;
    return c.original_alive_pawn_1.empty() || c.original_alive_pawn_2.empty() || count >= consts::game_loops;
}

}  // namespace battle
