#include "lib/battle/entity/battle_report.h"

#include <cstring>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/input_check.h"
#include "lib/battle/entity/json_text.h"

namespace battle {

namespace {

// Appends through a raw cursor; `out` is cut back to what was written when it ends.
class text_sink {
public:
    explicit text_sink(std::string& out) : out_(out), n_(out.size()) {}
    ~text_sink() { out_.resize(n_); }
    text_sink(const text_sink&) = delete;
    text_sink& operator=(const text_sink&) = delete;

    // Room for at least k more bytes; returns where they go.
    char* room(size_t k) {
        if (n_ + k > out_.size()) [[unlikely]]
            grow(k);
        return out_.data() + n_;
    }
    void advance(char* to) { n_ = static_cast<size_t>(to - out_.data()); }
    void put(char c) {
        char* p = room(1);
        *p = c;
        n_ += 1;
    }
    void put(std::string_view s) {
        // Appended, not written into cleared room: the commands are most of a report.
        out_.resize(n_);
        out_.append(s);
        n_ = out_.size();
    }
    void number(double v) { advance(json_text::write_number(room(json_text::max_number_chars), v)); }
    void whole(long long v) { advance(json_text::write_int(room(json_text::max_number_chars), v)); }

private:
    // Out of line, so the usual room() is a compare and an add where it is called. Only a
    // little more than asked is cleared; the string doubles its capacity itself.
    [[gnu::noinline]] void grow(size_t k) { out_.resize(n_ + k + 256); }

    std::string& out_;
    size_t n_;
};

}  // namespace

void append_number(std::string& out, double v) {
    text_sink(out).number(v);
}

std::string to_json_text(const battle_report& r) {
    std::string out;
    append_json_text(out, r);
    return out;
}

void append_json_text(std::string& out, const battle_report& r) {
    text_sink s(out);
    // The commands, already text, are most of it.
    const std::string_view commands = r.command ? r.command->text() : std::string_view();
    out.reserve(out.size() + commands.size() + 8192);
    s.put("{\"command\":{");
    s.put(commands);
    s.put("},\"config\":{\"hp_cure_rate\":");
    s.number(r.hp_cure_rate);
    s.put(",\"mp_protect_team\":[");
    s.whole(r.mp_protect_team[1]);
    s.put(',');
    s.whole(r.mp_protect_team[2]);
    s.put("]},\"model\":");
    s.put(r.model.dump());
    s.put(",\"win_team\":");
    s.whole(r.win_team);
    s.put('}');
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
