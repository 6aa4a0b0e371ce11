#include "lib/battle/entity/battle_report.h"

#include <cstring>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/input_check.h"
#include "lib/battle/entity/json_text.h"

namespace battle {

namespace {

void put_number(text_buffer& out, double v) {
    out.set_end(json_text::write_number(out.room(json_text::max_number_chars), v));
}
void put_whole(text_buffer& out, long long v) {
    out.set_end(json_text::write_int(out.room(json_text::max_number_chars), v));
}

}  // namespace

void append_number(text_buffer& out, double v) {
    put_number(out, v);
}

void append_number(std::string& out, double v) {
    char text[json_text::max_number_chars];
    out.append(text, json_text::write_number(text, v));
}

std::string to_json_text(const battle_report& r) {
    text_buffer out;
    append_json_text(out, r);
    return out.str();
}

void append_json_text(text_buffer& out, const battle_report& r) {
    out.append(report_head);
    if (r.command) out.append(r.command->text());
    append_report_tail(out, r);
}

void append_report_tail(text_buffer& out, const battle_report& r) {
    out.append("},\"config\":{\"hp_cure_rate\":");
    put_number(out, r.hp_cure_rate);
    out.append(",\"mp_protect_team\":[");
    put_whole(out, r.mp_protect_team[1]);
    out.push_back(',');
    put_whole(out, r.mp_protect_team[2]);
    out.append("]},\"model\":");
    out.append(r.model);
    out.append(",\"win_team\":");
    put_whole(out, r.win_team);
    out.push_back('}');
}

view_command command_from_json(const nlohmann::json& list, const std::string& what,
                               const std::function<std::string_view(std::string_view)>& keep) {
    if (!list.is_array() || list.empty()) throw battle_error(what + " is not a command");
    const int code = static_cast<int>(whole_field(list[0], what + "[0]", 1, enums::state_modify_count));
    if (list.size() - 1 > static_cast<size_t>(view_command::max_args))
        throw battle_error(what + " holds more than " + std::to_string(view_command::max_args) +
                           " arguments");
    view_command cmd;
    cmd.code = static_cast<enums::state_modify>(code);
    for (size_t i = 1; i < list.size(); ++i) {
        const auto& v = list[i];
        vc_arg a;
        if (v.is_number())
            a = vc_arg(v.get<double>());
        else if (v.is_string())
            a = vc_arg(keep(v.get_ref<const std::string&>()));
        else if (v.is_boolean())
            a = vc_arg::boolean(v.get<bool>());
        else if (!v.is_null())
            throw battle_error(what + "[" + std::to_string(i) + "] is no number, text, flag or empty slot");
        cmd.args[cmd.argc++] = a;
    }
    return cmd;
}

}  // namespace battle
