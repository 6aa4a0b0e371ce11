/*
 * Records a battle as a report and plays such a report back. The recording world sends its view
 * commands to a sink, closes each frame with reportCommand, and writeReport then sets the pawns
 * out as JSON text beside the command record. The replaying world builds its pawns from the model
 * list and groups the commands by frame; its loop runs no battle systems, but applies the frame's
 * commands and passes them on. Pawn ids, frame numbers and the order of the four output values tie
 * the two together.
 */
#include "lib/battle/entity/model_admin_output.h"

#include <cstring>
#include <span>
#include <string_view>

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/config/checked.h"
#include "lib/battle/entity/component_factory.h"
#include "lib/battle/entity/input_check.h"
#include "lib/battle/entity/json_text.h"
#include "lib/battle/system/systems.h"
#include "lib/battle/utils/id_lists.h"
#include "lib/battle/utils/utils.h"

namespace battle {

namespace {

// An entry's initial state; check_report_entry has checked its fields.
pawn_state state_from(const nlohmann::json& entry) {
    pawn_state s;
    const auto it = entry.find("state");
    if (it == entry.end()) return s;
    const nlohmann::json& j = *it;
    // For hp, mp and is_reborn a missing key leaves the field empty, so a stored 0 can be told
    // from a value that was not given.
    if (auto v = j.find("hp"); v != j.end()) s.hp = v->get<double>();
    if (auto v = j.find("mp"); v != j.end()) s.mp = v->get<double>();
    if (auto v = j.find("is_reborn"); v != j.end()) s.is_reborn = to_int(v->get<double>());
    if (auto v = j.find("master_id"); v != j.end()) s.master_id = to_int(v->get<double>());
    if (auto v = j.find("attr_rate"); v != j.end()) s.attr_rate = v->get<double>();
    return s;
}

int whole_or(const nlohmann::json& entry, const char* key, int fallback) {
    const auto it = entry.find(key);
    return it == entry.end() ? fallback : to_int(it->get<double>());
}

}  // namespace

model_admin_output::model_admin_output(tables_ptr tables, model_lists pawns, pawn_states states,
                                       const nlohmann::json& params, world_arena* arena)
    : model_admin(std::move(tables), std::move(pawns), std::move(states), params, arena) {
    auto_mp = 1;
    mp_protect = 0;
    mp_protect_team = {0, 1, 1};
    hp_cure_rate = 1;
    // Commands queued while the base class was being built are moved over in their order before
    // the sink takes over, so they precede all later ones.
    for (auto& cmd : q.view_command_queue) record_sink_.push(std::move(cmd));
    q.view_command_queue.clear();
    set_default_sink(&record_sink_, true);
}

void model_admin_output::record_sink::push(view_command&& cmd) {
    w_.record(cmd.code, cmd.args.data(), cmd.argc);
}

void model_admin_output::loop() {
    model_admin::loop();
    system::reportCommand(*this);
}

// A reduced frame: the counter still advances and the timer and logic commands run, but of the
// battle only the MP skill queue, its animations and the ground units are updated. It closes with
// reportCommand as loop() does, so the record has no hole here.
void model_admin_output::mpLoop() {
    count += 1;
    performTimerCommand();
    performLogicCommand();
    mp_protect = system::updateMPSkillQueue(*this);
    system::updateAnimDurationMP(*this);
    system::updateGroundUnit(*this);
    system::reportCommand(*this);
}

std::array<double, 4> model_admin_output::pawnStates(int id) const {
    return {c.hp[id], c.mp[id], o.harm[id], static_cast<double>(o.kill[id])};
}

void model_admin_output::initComponent() {
    // A buffer lent to the record (write_after) stays with it, and so does its head.
    command_record kept = std::move(o.command);
    // Emptied so that a second run does not start with the first one's commands.
    kept.clear();
    model_admin::initComponent();
    o.command = std::move(kept);
}

// Builds one entry of the model list in a stack buffer and appends it to out in a single step. The
// buffer's size is fixed, so a new key or a longer list needs it raised as well. An unset
// partner_id or player_id is left out, not written as null.
void append_model_entry(std::string& out, const model_params& m, int team_type, const pawn_state& s,
                        const std::array<double, 4>& output, int pawn_type) {
    // About 40 numbers and the keys.
    char text[640 + 40 * json_text::max_number_chars];
    char* p = text;
    auto raw = [&](std::string_view t) {
        if (t.empty()) return;  // an empty view may hold no pointer, which memcpy may not take
        std::memcpy(p, t.data(), t.size());
        p += t.size();
    };
    auto real = [&](double v) { p = json_text::write_json_double(p, v); };
    auto whole = [&](long long v) { p = json_text::write_int(p, v); };
    auto list = [&](std::span<const double> l) {
        *p++ = '[';
        for (size_t i = 0; i < l.size(); ++i) {
            if (i) *p++ = ',';
            real(l[i]);
        }
        *p++ = ']';
    };
    // The keys in the order the library keeps them: sorted.
    raw("{\"color\":");
    real(m.color);
    raw(",\"equips\":");
    list(m.equips);
    raw(",\"fumo\":");
    list(m.fumo);
    raw(",\"fumo_levels\":");
    list(m.fumo_levels);
    raw(",\"lev\":");
    real(m.lev);
    raw(",\"output\":");
    list(output);
    if (m.partner_id) {
        raw(",\"partner_id\":");
        whole(*m.partner_id);
    }
    raw(",\"pawn_type\":");
    whole(pawn_type);
    if (m.player_id) {
        raw(",\"player_id\":");
        whole(*m.player_id);
    }
    raw(",\"skills\":");
    list(m.skills);
    raw(",\"star\":");
    real(m.star);
    // A summon's state is its master; a resumed pawn's what it kept.
    raw(",\"state\":{");
    if (s.master_id > 0) {
        raw("\"attr_rate\":");
        real(s.attr_rate);
        raw(",\"master_id\":");
        whole(s.master_id);
    } else {
        // The comma is held back until a field has been written, as each of the three may be
        // absent: with hp unset, is_reborn 1 and mp 50, the text starts at is_reborn with no comma
        // before it.
        std::string_view comma;
        if (s.hp) {
            raw("\"hp\":");
            real(*s.hp);
            comma = ",";
        }
        if (s.is_reborn) {
            raw(comma);
            raw("\"is_reborn\":");
            whole(*s.is_reborn);
            comma = ",";
        }
        if (s.mp) {
            raw(comma);
            raw("\"mp\":");
            real(*s.mp);
        }
    }
    raw("},\"table_id\":");
    whole(m.table_id);
    raw(",\"team_type\":");
    whole(team_type);
    *p++ = '}';
    out.append(text, p);
}

battle_report model_admin_output::writeReport(int star) const {
    battle_report r;
    std::string& list = r.model;
    // 256 bytes a pawn is an estimate to spare regrowth, not a limit.
    list.reserve(static_cast<size_t>(c.max_pawn_entity) * 256);
    list = "[";
    // Ids start at 1 and max_pawn_entity is one past the last. Entries must stay in id order
    // without gaps, because the replay takes a pawn's id from its place in the list.
    for (int id = 1; id < c.max_pawn_entity; ++id) {
        const auto& p = *c.pawn_entity[id];
        if (id > 1) list += ',';
        // To hundredths like every number of the report, so no float noise is stored.
        const auto out = pawnStates(id);
        append_model_entry(list, model_of(id)->params(), p.team_type, p.init_state,
                           {system::floor2(out[0]), system::floor2(out[1]), system::floor2(out[2]), out[3]},
                           enums::num(p.pawnType()));
    }
    list += ']';
    // Lent, not copied: the pointer is good only while this world lives, and initComponent empties
    // the record behind it.
    r.command = &o.command;
    r.hp_cure_rate = hp_cure_rate;
    r.mp_protect_team = mp_protect_team;
    r.win_team = star > 0 ? 1 : 2;
    return r;
}

model_admin_output_boss::model_admin_output_boss(tables_ptr tables, model_lists pawns, pawn_states states,
                                                 const nlohmann::json& params, world_arena* arena)
    : model_admin_output(std::move(tables), std::move(pawns), std::move(states), params, arena) {
    // Overrides the 1 set by the base constructor, and writeReport carries it into the report.
    hp_cure_rate = 0;
}

model_admin_input::model_admin_input(tables_ptr tables, int display, const nlohmann::json& rep)
    : model_admin(std::move(tables), model_lists{}), display_team(display), report(rep) {
    auto_mp = 1;
    if (!report.is_object()) throw battle_error("battle report is not a record");
}

// The order matters: initComponent comes before readReport fills the columns, setDisplayPawns
// needs the team lists that readReport built, and setupComponent needs its pawn count.
void model_admin_input::setupEntities() {
    loadSystems();
    initComponent();
    readReport();
    setDisplayPawns(display_team);
    setupComponent();
    lib::modifyAuroAttr(*this);
    // The recording already holds what the pawns' own set-up emits; replaying it
    // again would show every opening buff and shield twice.
    q.view_command_queue.clear();
}

void model_admin_input::readReport() {
    mp_protect_team = {0, 1, 1};
    hp_cure_rate = 1;
    const auto cfg = report.find("config");
    if (cfg == report.end() || !cfg->is_object()) throw battle_error("battle report has no config record");
    if (const auto it = cfg->find("mp_protect_team"); it != cfg->end()) {
        if (!it->is_array() || it->size() != 2)
            throw battle_error("battle report config.mp_protect_team must hold two flags");
        // The report holds flags for teams 1 and 2 only, stored one place up: [0, 1] becomes {0,
        // 0, 1}.
        for (size_t k = 0; k < 2; ++k)
            mp_protect_team[k + 1] = static_cast<int>(whole_field(
                (*it)[k], "battle report config.mp_protect_team[" + std::to_string(k) + "]", 0, 1));
    }
    if (const auto it = cfg->find("hp_cure_rate"); it != cfg->end())
        hp_cure_rate = number_field(*it, "battle report config.hp_cure_rate", 0, 1);
    // Comes after the config, since each pawn copies its team's flag from mp_protect_team.
    setupPawnEntities();
    frames_.clear();
    last_frame_ = 0;
    const auto commands = report.find("command");
    // A report without commands is accepted: last_frame_ stays 0 and nothing is played.
    if (commands == report.end()) return;
    if (!commands->is_object()) throw battle_error("battle report command must be a record");
    auto keep = [this](std::string_view s) { return intern(s); };
    for (const auto& [key, list] : commands->items()) {
        // A replay never runs past the frame limit of a battle, whatever the keys say.
        const auto frame = report_frame(key);
        if (!frame)
            throw battle_error("battle report command key \"" + shown(key) + "\" is not a frame from 1 to " +
                               std::to_string(limits::replay_frames));
        const std::string what = "battle report command[\"" + key + "\"]";
        if (!list.is_array()) throw battle_error(what + " must be a list");
        auto& cmds = frames_[*frame];
        cmds.reserve(list.size());
        for (size_t k = 0; k < list.size(); ++k)
            cmds.push_back(command_from_json(list[k], what + "[" + std::to_string(k) + "]", keep));
        // The maximum is needed because the library keeps keys sorted as text, where "10" comes
        // before "9".
        last_frame_ = std::max(last_frame_, *frame);
    }
}

void model_admin_input::setupPawnEntities() {
    const auto models = report.find("model");
    if (models == report.end() || !models->is_array()) throw battle_error("battle report has no model list");
    if (models->size() > limits::report_pawns)
        throw battle_error("battle report model holds " + std::to_string(models->size()) +
                           " pawns, at most " + std::to_string(limits::report_pawns));
    pawn_count_ = static_cast<int>(models->size());
    for (int id = 1; id <= pawn_count_; ++id) {
        const auto& e = (*models)[static_cast<size_t>(id - 1)];
        // The code below reads fields without testing them and uses the team as an index, so this
        // check has to come first.
        check_report_entry(e, id);
        const int table_id = to_int(e.at("table_id").get<double>());
        // An entry without a type counts as 1. Monsters and bosses are rebuilt from their table id
        // alone, summons from table id and entry, and any other type becomes a pawn_model.
        const int type = whole_or(e, "pawn_type", 1);
        model_ptr model;
        if (type == enums::num(enums::pawn_type::summon))
            model = std::make_shared<summon_model>(tables(), table_id, e);
        else if (type == enums::num(enums::pawn_type::monster) || type == enums::num(enums::pawn_type::boss))
            model = std::make_shared<monster_model>(tables(), table_id);
        else
            model = std::make_shared<pawn_model>(tables(), e);
        const int team = whole_or(e, "team_type", 1);
        grow_pawn_columns(id);
        pawn_models_[id] = model;
        c.pawn_entity[id] = make_pawn(*this, id, model, team, state_from(e));
        c.mp_get[id] = 1;
        d.mp_protect_pawns[id] = mp_protect_team[team];
        (team == 1 ? c.pawn_entity_1 : c.pawn_entity_2).push_back(id);
    }
    c.max_pawn_entity = pawn_count_ + 1;
}

void model_admin_input::setDisplayPawns(int team) {
    // Summons are in the team lists but are kept out of the display list.
    for (int id : team == 1 ? c.pawn_entity_1 : c.pawn_entity_2)
        if (c.pawn_entity[id]->pawnType() != enums::pawn_type::summon) d.display_pawns.push_back(id);
}

void model_admin_input::setupComponent() {
    const auto& models = report.at("model");
    for (int id = 1; id <= pawn_count_; ++id) {
        lib::setupPawn(*this, id);
        const auto& e = models[static_cast<size_t>(id - 1)];
        if (const auto out = e.find("output"); out != e.end()) {
            // Places 2 and 3 follow pawnStates, which gives hp, mp, harm and kills in that order;
            // hp and mp are not taken from here. This comes after setupPawn so that the set-up
            // cannot overwrite it.
            o.harm[id] = (*out)[2].get<double>();
            o.kill[id] = to_int((*out)[3].get<double>());
        }
    }
}

// Applies one recorded command to the world's columns. Argument 0 is the pawn id, and an id
// outside the report's pawns changes nothing here, though loop() still emits the command.
void model_admin_input::handle(const view_command& cmd) {
    using enums::state_modify;
    const int id = to_int(cmd.number(0));
    if (id < 1 || id > pawn_count_) return;
    switch (cmd.code) {
        case state_modify::pos:
            c.pos_x[id] = cmd.number(1);
            c.pos_y[id] = cmd.number(2);
            break;
        case state_modify::dir_x:
            c.direction_x[id] = to_int(cmd.number(1));
            break;
        case state_modify::hp:
            // The hp value is argument 2, while mp below uses argument 1.
            c.hp[id] = cmd.number(2);
            break;
        case state_modify::die:
            // The recording already holds what the death triggers did; running them
            // again here would act on a world that only replays.
            c.mp[id] = 0;
            remove_last(c.alive_pawn, id);
            remove_last(c.alive_pawn_1, id);
            remove_last(c.alive_pawn_2, id);
            remove_last(c.original_alive_pawn_1, id);
            remove_last(c.original_alive_pawn_2, id);
            break;
        case state_modify::mp:
            c.mp[id] = cmd.number(1);
            break;
        case state_modify::join_pawn:
        case state_modify::load_anim:
            c.pos_x[id] = cmd.number(1);
            c.pos_y[id] = cmd.number(2);
            c.direction_x[id] = to_int(cmd.number(3));
            break;
        case state_modify::target_grid: {
            const cell now{to_int(cmd.number(1)), to_int(cmd.number(2))};
            const cell to{to_int(cmd.number(3)), to_int(cmd.number(4))};
            c.head_for_grid[id] = to;
            c.head_for_pos[id] = point{grid::grid_x(to.i), grid::grid_y(to.j)};
            c.pos_x[id] = grid::grid_x(now.i);
            c.pos_y[id] = grid::grid_y(now.j);
            c.grid[id] = now;
            // Facing follows the column change: from column 3 to 5 gives 1, from 5 to 3 gives -1,
            // and a move within one column keeps the old facing.
            if (now.i < to.i) c.direction_x[id] = 1;
            if (now.i > to.i) c.direction_x[id] = -1;
            break;
        }
        default:
            break;
    }
}

void model_admin_input::loop() {
    count += 1;
    auto it = frames_.find(count);
    if (it == frames_.end()) return;
    for (const auto& cmd : it->second) {
        handle(cmd);
        // Emitted after handle, so a receiver finds the world already updated, and as a copy, so
        // the stored frame stays whole.
        emit(view_command(cmd));
    }
}

// Recorded frames are played alike whichever loop made them, since both loops of the recording
// world advance the same counter.
void model_admin_input::mpLoop() {
    loop();
}

bool model_admin_input::isBattleEnd() const {
    // Recorded frames are played out even when the lists would already end the battle.
    return count >= last_frame_ && model_admin::isBattleEnd();
}

}  // namespace battle
