#include "lib/battle/entity/model_admin_output.h"

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/component_factory.h"
#include "lib/battle/system/systems.h"
#include "lib/battle/utils/utils.h"

namespace battle {

namespace {

nlohmann::json state_record(const pawn_state& s) {
    nlohmann::json j = nlohmann::json::object();
    if (s.master_id > 0) {
        j["master_id"] = s.master_id;
        j["attr_rate"] = s.attr_rate;
        return j;
    }
    if (s.hp) j["hp"] = *s.hp;
    if (s.mp) j["mp"] = *s.mp;
    if (s.is_reborn) j["is_reborn"] = *s.is_reborn;
    return j;
}

pawn_state state_from(const nlohmann::json& j) {
    pawn_state s;
    if (!j.is_object()) return s;
    if (j.contains("hp") && j["hp"].is_number()) s.hp = j["hp"].get<double>();
    if (j.contains("mp") && j["mp"].is_number()) s.mp = j["mp"].get<double>();
    if (j.contains("is_reborn") && j["is_reborn"].is_number()) s.is_reborn = j["is_reborn"].get<int>();
    if (j.contains("master_id") && j["master_id"].is_number()) s.master_id = j["master_id"].get<int>();
    if (j.contains("attr_rate") && j["attr_rate"].is_number()) s.attr_rate = j["attr_rate"].get<double>();
    return s;
}

void remove_last(std::vector<int>& list, int id) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == id) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace

model_admin_output::model_admin_output(tables_ptr tables, model_lists pawns, pawn_states states,
                                       const nlohmann::json& params)
    : model_admin(std::move(tables), std::move(pawns), std::move(states), params) {
    auto_mp = 1;
    mp_protect = 0;
    mp_protect_team = {0, 1, 1};
    hp_cure_rate = 1;
}

void model_admin_output::loop() {
    model_admin::loop();
    system::reportCommand(*this);
}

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

battle_report model_admin_output::writeReport(int star) const {
    battle_report r;
    for (int id = 1; id < c.max_pawn_entity; ++id) {
        const auto& p = *c.pawn_entity[id];
        nlohmann::json e = model_of(id)->toParams();
        e["team_type"] = p.team_type;
        e["state"] = state_record(p.init_state);
        // To hundredths like every number of the report, so no float noise is stored.
        const auto out = pawnStates(id);
        e["output"] = {system::floor2(out[0]), system::floor2(out[1]), system::floor2(out[2]), out[3]};
        e["pawn_type"] = enums::num(p.pawnType());
        r.model.push_back(std::move(e));
    }
    r.command = &o.command;
    r.hp_cure_rate = hp_cure_rate;
    r.mp_protect_team = mp_protect_team;
    r.win_team = star > 0 ? 1 : 2;
    return r;
}

model_admin_output_boss::model_admin_output_boss(tables_ptr tables, model_lists pawns, pawn_states states,
                                                 const nlohmann::json& params)
    : model_admin_output(std::move(tables), std::move(pawns), std::move(states), params) {
    hp_cure_rate = 0;
}

model_admin_input::model_admin_input(tables_ptr tables, int display, nlohmann::json rep)
    : model_admin(std::move(tables), model_lists{}), display_team(display), report(std::move(rep)) {
    auto_mp = 1;
    if (!report.is_object()) throw battle_error("battle report is not a record");
}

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
    if (report.contains("config") && report["config"].is_object()) {
        const auto& cfg = report["config"];
        if (cfg.contains("mp_protect_team") && cfg["mp_protect_team"].is_array() &&
            cfg["mp_protect_team"].size() >= 2) {
            mp_protect_team[1] = cfg["mp_protect_team"][0].get<int>();
            mp_protect_team[2] = cfg["mp_protect_team"][1].get<int>();
        }
        if (cfg.contains("hp_cure_rate") && cfg["hp_cure_rate"].is_number())
            hp_cure_rate = cfg["hp_cure_rate"].get<double>();
    }
    setupPawnEntities();
    frames_.clear();
    last_frame_ = 0;
    if (report.contains("command") && report["command"].is_object()) {
        auto keep = [this](std::string_view s) { return intern(s); };
        for (const auto& [key, list] : report["command"].items()) {
            int frame = 0;
            try {
                frame = std::stoi(key);
            } catch (const std::exception&) {
                throw battle_error("battle report frame is not a number: " + key);
            }
            if (!list.is_array()) throw battle_error("battle report frame " + key + " is not a list");
            auto& cmds = frames_[frame];
            for (const auto& c : list) cmds.push_back(command_from_json(c, keep));
            last_frame_ = std::max(last_frame_, frame);
        }
    }
}

void model_admin_input::setupPawnEntities() {
    if (!report.contains("model") || !report["model"].is_array())
        throw battle_error("battle report without model");
    const auto& models = report["model"];
    pawn_count_ = static_cast<int>(models.size());
    for (int id = 1; id <= pawn_count_; ++id) {
        const auto& e = models[static_cast<size_t>(id - 1)];
        if (!e.is_object() || !e.contains("table_id") || !e["table_id"].is_number())
            throw battle_error("battle report entry without table_id");
        const int table_id = e["table_id"].get<int>();
        const int type = e.value("pawn_type", 1);
        model_ptr model;
        if (type == enums::num(enums::pawn_type::summon))
            model = std::make_shared<summon_model>(tables(), table_id, e);
        else if (type == enums::num(enums::pawn_type::monster) || type == enums::num(enums::pawn_type::boss))
            model = std::make_shared<monster_model>(tables(), table_id);
        else
            model = std::make_shared<pawn_model>(tables(), e);
        const int team = e.value("team_type", 1) == 2 ? 2 : 1;
        grow_pawn_columns(id);
        pawn_models_[id] = model;
        c.pawn_entity[id] =
            make_pawn(*this, id, model, team, state_from(e.value("state", nlohmann::json::object())));
        c.mp_get[id] = 1;
        d.mp_protect_pawns[id] = mp_protect_team[team];
        (team == 1 ? c.pawn_entity_1 : c.pawn_entity_2).push_back(id);
    }
    c.max_pawn_entity = pawn_count_ + 1;
}

void model_admin_input::setDisplayPawns(int team) {
    for (int id : team == 1 ? c.pawn_entity_1 : c.pawn_entity_2)
        if (c.pawn_entity[id]->pawnType() != enums::pawn_type::summon) d.display_pawns.push_back(id);
}

void model_admin_input::setupComponent() {
    const auto& models = report["model"];
    for (int id = 1; id <= pawn_count_; ++id) {
        lib::setupPawn(*this, id);
        const auto& e = models[static_cast<size_t>(id - 1)];
        if (e.contains("output") && e["output"].is_array() && e["output"].size() >= 4) {
            o.harm[id] = e["output"][2].get<double>();
            o.kill[id] = e["output"][3].get<int>();
        }
    }
}

void model_admin_input::handle(const view_command& cmd) {
    using enums::state_modify;
    const int id = static_cast<int>(cmd.number(0));
    if (id < 1 || id > pawn_count_) return;
    switch (cmd.code) {
        case state_modify::pos:
            c.pos_x[id] = cmd.number(1);
            c.pos_y[id] = cmd.number(2);
            break;
        case state_modify::dir_x:
            c.direction_x[id] = static_cast<int>(cmd.number(1));
            break;
        case state_modify::hp:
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
            c.direction_x[id] = static_cast<int>(cmd.number(3));
            break;
        case state_modify::target_grid: {
            const cell now{static_cast<int>(cmd.number(1)), static_cast<int>(cmd.number(2))};
            const cell to{static_cast<int>(cmd.number(3)), static_cast<int>(cmd.number(4))};
            c.head_for_grid[id] = to;
            c.head_for_pos[id] = point{grid::grid_x(to.i), grid::grid_y(to.j)};
            c.pos_x[id] = grid::grid_x(now.i);
            c.pos_y[id] = grid::grid_y(now.j);
            c.grid[id] = now;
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
        emit(view_command(cmd));
    }
}

void model_admin_input::mpLoop() {
    loop();
}

bool model_admin_input::isBattleEnd() const {
    // Recorded frames are played out even when the lists would already end the battle.
    return count >= last_frame_ && model_admin::isBattleEnd();
}

}  // namespace battle
