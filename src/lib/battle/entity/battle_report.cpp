#include "lib/battle/entity/battle_report.h"

#include <charconv>
#include <cmath>

#include "lib/battle/config/battle_error.h"

namespace battle {

namespace {
void append_int(std::string& out, long long v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}
}  // namespace

void append_number(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // Most numbers are hundredths: k / 100 written with two decimals reads back as the
    // same double, and is much quicker than the general shortest form.
    const double k = std::nearbyint(v * 100);
    if (std::fabs(k) < 1e15 && k / 100 == v) {
        long long n = static_cast<long long>(k);
        if (n < 0) {
            out += '-';
            n = -n;
        }
        append_int(out, n / 100);
        const int cents = static_cast<int>(n % 100);
        if (cents != 0) {
            out += '.';
            out += static_cast<char>('0' + cents / 10);
            if (cents % 10) out += static_cast<char>('0' + cents % 10);
        }
        return;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

namespace {

void append_string(std::string& out, std::string_view s) {
    out += '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

void append_command(std::string& out, const view_command& cmd) {
    out += '[';
    append_int(out, enums::num(cmd.code));
    for (int i = 0; i < cmd.argc; ++i) {
        out += ',';
        const auto& a = cmd.args[i];
        switch (a.k) {
            case vc_arg::kind::number:
                append_number(out, a.num);
                break;
            case vc_arg::kind::text:
                append_string(out, a.text());
                break;
            case vc_arg::kind::boolean:
                out += a.flag ? "true" : "false";
                break;
            default:
                out += "null";
        }
    }
    out += ']';
}

std::string to_json_text(const battle_report& r) {
    std::string out;
    out.reserve(1 << 20);
    out += "{\"command\":{";
    bool first_frame = true;
    if (r.command) {
        for (size_t f = 0; f < r.command->size(); ++f) {
            const auto cmds = r.command->at(f);
            if (!first_frame) out += ',';
            first_frame = false;
            out += '"';
            append_int(out, cmds.frame);
            out += "\":[";
            for (size_t k = 0; k < cmds.size(); ++k) {
                if (k) out += ',';
                append_command(out, cmds[k]);
            }
            out += ']';
        }
    }
    out += "},\"config\":{\"hp_cure_rate\":";
    append_number(out, r.hp_cure_rate);
    out += ",\"mp_protect_team\":[";
    out += std::to_string(r.mp_protect_team[1]);
    out += ',';
    out += std::to_string(r.mp_protect_team[2]);
    out += "]},\"model\":";
    out += r.model.dump();
    out += ",\"win_team\":";
    out += std::to_string(r.win_team);
    out += '}';
    return out;
}

view_command command_from_json(const nlohmann::json& list,
                               const std::function<std::string_view(std::string_view)>& keep) {
    if (!list.is_array() || list.empty() || !list[0].is_number_integer())
        throw battle_error("malformed recorded command: " + list.dump());
    const int code = list[0].get<int>();
    if (code < 1 || code > enums::state_modify_count)
        throw battle_error("unknown command code " + std::to_string(code));
    if (list.size() - 1 > static_cast<size_t>(view_command::max_args))
        throw battle_error("recorded command with too many arguments: " + list.dump());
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
            throw battle_error("malformed recorded argument: " + v.dump());
        cmd.args[cmd.argc++] = a;
    }
    return cmd;
}

}  // namespace battle
