#include "lib/battle/entity/replay_runner.h"

#include <algorithm>
#include <optional>
#include <set>

#include "lib/battle/component/pawn.h"
#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/input_check.h"
#include "lib/battle/entity/model_admin_output.h"

namespace battle {

namespace {

// The frame keys of a report's command record in the order the text holds them. The decoded
// record sorts its keys and keeps one of each, so a report with frames out of order or twice
// would replay as another battle: the first key out of step is kept here, for a refusal. The
// runner writes frames in number order; a report stored through a JSON library that sorts keys
// holds them in text order ("1", "10", "100", "2"), which is taken too.
class frame_order {
public:
    // A key of the text at `depth` (1 for the top level); `wrapped`: the report lies under
    // "battle_report".
    void key(int depth, const std::string& key, bool wrapped) {
        if (depth < 1 || depth > 3) return;
        path_[static_cast<size_t>(depth - 1)] = key;
        const bool in_command = wrapped ? depth == 3 && path_[0] == "battle_report" && path_[1] == "command"
                                        : depth == 2 && path_[0] == "command";
        if (!in_command || problem_) return;
        const auto frame = report_frame(key);
        if (!frame) return;  // the command check names a key that is no frame
        if (!seen_.insert(*frame).second) {
            problem_ = "battle report command frame " + key + " appears twice";
            return;
        }
        if (by_number_ && *frame < last_) {
            by_number_ = false;
            backwards_ = "battle report command frame " + key + " comes after frame " + std::to_string(last_);
        }
        if (by_text_ && key < last_key_) by_text_ = false;
        if (!by_number_ && !by_text_) problem_ = backwards_;
        last_ = *frame;
        last_key_ = key;
    }
    const std::optional<std::string>& problem() const { return problem_; }

private:
    std::string path_[3];
    std::set<int> seen_;
    int last_ = 0;
    std::string last_key_;
    bool by_number_ = true, by_text_ = true;
    std::string backwards_;
    std::optional<std::string> problem_;
};

}  // namespace

std::string replay_report(const tables_ptr& tables, std::string_view text, const std::string& name) {
    // A report may be the answer that holds it or the report alone: the keys of both places are
    // followed, and the one read decides.
    frame_order alone, inside;
    const nlohmann::json::parser_callback_t follow = [&](int depth, nlohmann::json::parse_event_t event,
                                                         nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && parsed.is_string()) {
            alone.key(depth, parsed.get_ref<const std::string&>(), false);
            inside.key(depth, parsed.get_ref<const std::string&>(), true);
        }
        return true;
    };
    const auto doc = nlohmann::json::parse(text.begin(), text.end(), follow, false);
    if (doc.is_discarded()) throw battle_error(name + " is not valid JSON");
    // Read where it lies: a copy of a deeply nested document would recurse past the stack.
    const auto wrapped = doc.is_object() ? doc.find("battle_report") : doc.end();
    const frame_order& order = wrapped != doc.end() ? inside : alone;
    if (order.problem()) throw battle_error(*order.problem());
    model_admin_input w(tables, 1, wrapped != doc.end() ? *wrapped : doc);
    w.setupEntities();
    while (!w.isBattleEnd()) {
        w.loop();
        w.q.view_command_queue.clear();
    }
    nlohmann::json pawns = nlohmann::json::array();
    for (int id = 1; id < w.c.max_pawn_entity; ++id) {
        const auto& p = *w.c.pawn_entity[id];
        pawns.push_back(
            {{"pawn_id", id},
             {"table_id", w.model_of(id)->getTableID()},
             {"team_type", p.team_type},
             {"hp", w.c.hp[id]},
             {"mp", w.c.mp[id]},
             {"pos_x", w.c.pos_x[id]},
             {"pos_y", w.c.pos_y[id]},
             {"harm", w.o.harm[id]},
             {"kill", w.o.kill[id]},
             {"alive", std::find(w.c.alive_pawn.begin(), w.c.alive_pawn.end(), id) != w.c.alive_pawn.end()}});
    }
    return nlohmann::json{{"frames", w.count}, {"pawns", pawns}}.dump();
}

}  // namespace battle
