#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/component/target_selector.h"
#include "lib/battle/config/diagnostics.h"
#include "lib/battle/entity/pawn_state.h"
#include "lib/battle/entity/view_command.h"
#include "lib/battle/entity/world_columns.h"
#include "lib/battle/model/pawn_model.h"
#include "lib/battle/system/hundredths.h"
#include "lib/battle/tables/battle_tables.h"
#include "lib/battle/utils/random.h"
#include "lib/battle/utils/world_arena.h"

namespace battle {

using model_ptr = std::shared_ptr<pawn_model>;
// Models by list: index 1 is side 1, index 2 side 2, 3 and on later enemy waves; 0 unused.
using model_lists = std::vector<std::vector<model_ptr>>;
using pawn_states = std::unordered_map<const pawn_model*, pawn_state>;

struct world_auro {
    int id = 0;
    double level = 0;
};

// The whole state of one battle, advanced one logic frame per loop() or mpLoop().
// A world owns its generator and its columns; the tables are shared read-only, so
// several worlds may run at once, each on its own thread.
class model_admin {
    // First, so it goes last: everything of the fight is allocated from it. Unused when
    // the creator lends an arena.
    world_arena own_arena_;
    world_arena* arena_;

public:
    // params: the mode's record; the base world reads only "auros" ({id, level} entries).
    // arena: where the fight's objects are allocated; it must outlive the world and is
    // only reset by its owner once the world is gone. Without one the world keeps its own.
    model_admin(tables_ptr tables, model_lists pawns, pawn_states states = {},
                const nlohmann::json& params = nlohmann::json(), world_arena* arena = nullptr);
    virtual ~model_admin();
    model_admin(const model_admin&) = delete;
    model_admin& operator=(const model_admin&) = delete;

    // World record.
    model_lists pawns;
    pawn_states pawn_state_map;
    int count = 0;
    int auto_mp = 0;
    double hp_cure_rate = 0;
    std::array<int, 3> mp_protect_team{0, 1, 1};  // by side 1..2
    std::vector<world_auro> auros;
    std::shared_ptr<state_manager> state_mgr;
    // Only the recording worlds carry it: the protect count of the last big-skill frame.
    std::optional<double> mp_protect;

    world_c c{arena_};
    world_q q{arena_};
    world_d d{arena_};
    world_o o{arena_};
    // Room reused while a skill picks targets and a due hit makes its units, so a warm
    // world does both without allocating.
    struct scratch_room {
        explicit scratch_room(std::pmr::memory_resource* mem)
            : ids(mem), candidates(mem), unit_starts(mem), passed(mem), area(mem), due(mem), may_act(mem) {}
        id_list ids;
        world_vector<target_candidate> candidates;
        world_vector<unit_start> unit_starts;
        id_list passed;  // a chain's hit pawns and the one it is hitting
        id_list area;    // the pawns in a skill's area, as last asked
        due_hits due;
        // Places in the living list of the pawns that may cast or count cast frames in the
        // skill push of frame may_act_frame; the others' turns there do nothing.
        world_vector<uint32_t> may_act;
        int may_act_frame = -1;
    } scratch{arena_};

    // The memory of the fight's objects; nothing allocated from it may outlive the world.
    world_arena& arena() const { return *arena_; }
    std::pmr::polymorphic_allocator<> allocator() const { return arena_; }
    // An object of the fight, allocated from the arena with its count.
    template <class T, class... A>
    std::shared_ptr<T> make(A&&... a) {
        return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(arena_), std::forward<A>(a)...);
    }
    // A model made while the fight runs. Models leave the world (the client's pawn views
    // keep theirs past it), so they take the arena only when it is lent: its lender resets
    // it after the world and everything of the fight are gone. A world's own arena goes
    // with the world, so its models take the heap.
    template <class T, class... A>
    std::shared_ptr<T> make_model(A&&... a) {
        if (arena_ == &own_arena_) return std::make_shared<T>(std::forward<A>(a)...);
        return make<T>(std::forward<A>(a)...);
    }

    const battle_tables& tables() const { return *tables_; }
    const tables_ptr& shared_tables() const { return tables_; }

    // The generator of this battle. Seeded by the creator; tests may hand in their own.
    random_source& rng() { return *rng_; }
    void seed(int64_t s);
    int64_t seed_value() const { return seed_; }
    void set_random(std::unique_ptr<random_source> r) { rng_ = std::move(r); }
    // One draw below rate or not.
    bool rating(double rate);

    // Where commands go; by default into q.view_command_queue (a recording world's own
    // recording), and back there when given nullptr.
    void set_sink(view_sink* s) {
        sink_ = s ? s : default_sink_;
        delivery_ = sink_->drops()                               ? delivery::drop
                    : sink_ == default_sink_ && default_records_ ? delivery::record
                                                                 : delivery::sink;
    }
    // Where messages for the host's log go; standard error unless the host says otherwise.
    void set_diagnostics(diagnostic_sink* s) { diagnostics_ = s ? s : &stderr_diagnostics_; }
    diagnostic_sink& diagnostics() const { return *diagnostics_; }
    void diagnose(severity level, std::string_view line) const { diagnostics_->write(level, line); }
    // Texts are kept by the world, so a command never outlives the string it names.
    void emit(view_command&& cmd) {
        if (delivery_ == delivery::drop) return;
        if (delivery_ == delivery::record) return record(cmd.code, cmd.args.data(), cmd.argc);
        for (int i = 0; i < cmd.argc; ++i)
            if (cmd.args[i].k == vc_arg::kind::text) cmd.args[i] = vc_arg(intern(cmd.args[i].text()));
        sink_->push(std::move(cmd));
    }
    // The same command from its code and arguments: nothing is built for a sink that drops
    // it, and a recording world writes the arguments straight into its record.
    template <class... A>
    void emit(enums::state_modify code, const A&... a) {
        static_assert(sizeof...(A) <= view_command::max_args);
        if (delivery_ == delivery::drop) return;
        // Written straight into the record's text, each argument by its type: a whole
        // number needs no flooring and no test of what kind it is.
        if (delivery_ == delivery::record) return o.command.add(code, a...);
        std::array<vc_arg, sizeof...(A)> args{vc_arg(a)...};
        view_command cmd;
        cmd.code = code;
        cmd.argc = static_cast<int>(args.size());
        std::copy(args.begin(), args.end(), cmd.args.begin());
        emit(std::move(cmd));
    }

    // Operations, in the order of the class; a variant may replace any of them.
    virtual void setupEntities();
    virtual void clearQueue();
    virtual void initComponent();
    virtual void setupPawnEntities();
    virtual pawn_ptr newPawn(const model_ptr& model, int team_type, const pawn_state* state);
    virtual void setupComponent();
    virtual void setupPosition();
    virtual void loadAnimModel();
    virtual void sortPawn();
    virtual void loadSystems();
    virtual void loadSystemAuros();
    virtual void loop();
    virtual void mpLoop();
    static cell getPawnInitPos(int slot, int side);
    static cell logicPosToGrid(double x, double y);
    static cell gridCheck(int col, int row);
    // The pawns a skill's area holds, in living-list order; kept in scratch.area until the
    // next call, so a caller that calls out meanwhile copies them first.
    const id_list& getSkillWavePawn(int skill_id, int side, double x, double y);
    static int IsInAOE(int side, double x, double y, double cx, double cy, int area_type, double s1,
                       double s2);
    const id_list& getSkillTargetPawn(int skill_id, int side, int t_pawn_id);
    virtual void loadCommandMap();
    void addLogicCommand(std::string_view key);
    void performLogicCommand();
    void performTimerCommand();
    // Runs callback at the start of frame (after those queued before it for that frame); a
    // frame already begun is too late and the callback is dropped.
    template <class F>
    void addTimerCommand(int frame, F&& callback) {
        if (frame <= count) return;
        q.timer_command_queue[frame].emplace_back(q.mem, std::forward<F>(callback));
    }
    virtual void todoAfterCombat();
    // The living master of a summoned pawn, or nothing.
    std::optional<int> getMaterPawn(int pawn_id) const;
    virtual void setupInitCommand();
    virtual bool isBattleEnd() const;

    // The model a pawn was built on.
    const model_ptr& model_of(int pawn_id) const { return pawn_models_[pawn_id]; }
    // A text argument for a view command that lives as long as the world.
    std::string_view intern(std::string_view text) {
        // Most texts come again and again from the same table cell: a slot keyed by where
        // the text lies answers them without hashing; its bytes are still compared, as
        // a passing string may reuse the place of an earlier one.
        auto& m =
            intern_memo_[(reinterpret_cast<uintptr_t>(text.data()) >> 4 ^ text.size()) % intern_memo_.size()];
        if (m.from && m.from == text.data() && m.kept.size() == text.size() &&
            std::char_traits<char>::compare(m.kept.data(), text.data(), text.size()) == 0)
            return m.kept;
        auto it = strings_.find(text);
        if (it == strings_.end()) it = strings_.emplace(text).first;
        m = {text.data(), *it};
        return *it;
    }
    // The cell a pawn stands in, from its position; remembered until the pawn moves.
    // The memo grows with the position columns. Positions are compared by their bits: equal
    // bits give the same cell, and the one pair of equal values with other bits (+0 and -0)
    // is merely worked out again.
    cell pawnCell(int pawn_id) const {
        const auto i = static_cast<size_t>(pawn_id);
        const cell_memo& m = cell_memo_[i];
        if (std::bit_cast<uint64_t>(m.x) == std::bit_cast<uint64_t>(c.pos_x[i]) &&
            std::bit_cast<uint64_t>(m.y) == std::bit_cast<uint64_t>(c.pos_y[i]))
            return m.at;
        return placePawnCell(pawn_id);
    }
    // Calls moved(id, now, old) for each pawn of ids whose cell, as pawnCell gives it, is
    // not the one in c.grid. moved may change cells and positions but make no pawn: the
    // columns are read from where they lie when the walk starts.
    template <class F>
    void eachChangedCell(const id_list& ids, F&& moved) const {
        const double* px = c.pos_x.data();
        const double* py = c.pos_y.data();
        const cell* grid = c.grid.data();
        const cell_memo* memo = cell_memo_.data();
        for (int id : ids) {
            const cell_memo& m = memo[id];
            const cell now = std::bit_cast<uint64_t>(m.x) == std::bit_cast<uint64_t>(px[id]) &&
                                     std::bit_cast<uint64_t>(m.y) == std::bit_cast<uint64_t>(py[id])
                                 ? m.at
                                 : placePawnCell(id);
            const cell old = grid[id];
            if (now != old) moved(id, now, old);
        }
    }
    // Makes room in every id-keyed column for a new pawn id.
    void grow_pawn_columns(int pawn_id);
    // Makes room in the unit-keyed columns for a new unit id.
    void grow_unit_columns(int unit_id);
    // Room in every id-keyed column and pawn list for this many pawn ids, made at set-up so
    // the columns do not reallocate as the pawns join one by one.
    void reserve_pawn_columns(size_t ids);

protected:
    class queue_sink final : public view_sink {
    public:
        explicit queue_sink(model_admin& w) : w_(w) {}
        void push(view_command&& cmd) override { w_.q.view_command_queue.push_back(std::move(cmd)); }

    private:
        model_admin& w_;
    };

    // Runs the systems of one normal frame, in their fixed order.
    void runSystems();
    // The sink set_sink(nullptr) goes back to; a variant may keep its commands elsewhere.
    // records: the sink only writes each command, to hundredths, into o.command, which
    // emit then does itself.
    void set_default_sink(view_sink* s, bool records = false) {
        default_sink_ = s;
        default_records_ = records;
        set_sink(s);
    }
    // Writes a command into o.command, numbers floored to hundredths.
    void record(enums::state_modify code, const vc_arg* args, int argc) { o.command.add(code, args, argc); }

    tables_ptr tables_;
    std::unique_ptr<random_source> rng_;
    int64_t seed_ = 0;
    queue_sink queue_sink_{*this};
    view_sink* default_sink_ = &queue_sink_;
    view_sink* sink_ = &queue_sink_;
    enum class delivery : uint8_t { drop, record, sink };
    delivery delivery_ = delivery::sink;
    bool default_records_ = false;
    stderr_diagnostics stderr_diagnostics_;
    diagnostic_sink* diagnostics_ = &stderr_diagnostics_;
    std::vector<std::pair<std::string, logic_command>> command_map_;
    world_vector<model_ptr> pawn_models_{arena_};  // by pawn id
    // A position and its cell; a fresh one holds a NaN position and the cell of that, so it
    // is never wrong and needs no flag.
    struct cell_memo {
        double x = 0, y = 0;
        cell at;
    };
    mutable world_vector<cell_memo> cell_memo_{arena_};  // by pawn id
    // Calls f(column, fill) on every column keyed by pawn id; fill is what a new slot holds.
    template <class F>
    void each_pawn_column(F&& f);
    // pawnCell for a pawn that moved since it was last asked.
    cell placePawnCell(int pawn_id) const;
    struct text_hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Kept in the arena like the commands that name them.
    std::pmr::unordered_set<std::pmr::string, text_hash, std::equal_to<>> strings_{arena_};
    struct intern_slot {
        const char* from = nullptr;
        std::string_view kept;
    };
    std::array<intern_slot, 64> intern_memo_{};
};

}  // namespace battle
