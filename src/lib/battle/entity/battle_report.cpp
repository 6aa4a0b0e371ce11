#include "lib/battle/entity/battle_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "lib/battle/config/battle_error.h"
#include "lib/battle/entity/input_check.h"

namespace battle {

namespace {

// Appends through a raw cursor: the report is mostly short numbers, and going through
// std::string for each piece costs more than writing them.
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
        char* p = room(s.size());
        std::memcpy(p, s.data(), s.size());
        n_ += s.size();
    }

private:
    // Kept out of line, so the common room() is a compare and an add where it is called.
    [[gnu::noinline]] void grow(size_t k) {
        // Within the capacity only a little more is cleared, so a short write after a
        // long report costs no pass over the whole buffer; beyond it the buffer doubles.
        size_t want = n_ + k;
        want = want > out_.capacity() ? std::max(want + 256, out_.capacity() * 2)
                                      : std::min(out_.capacity(), want + 4096);
        out_.resize(want);
    }

    std::string& out_;
    size_t n_;
};

// Longest text write_number makes.
constexpr size_t max_number_chars = 32;

// "00" "01" ... "99": two digits per step.
constexpr auto digit_pairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

int digit_count(uint64_t v) {
    int n = 1;
    for (;;) {
        if (v < 10) return n;
        if (v < 100) return n + 1;
        if (v < 1000) return n + 2;
        if (v < 10000) return n + 3;
        v /= 10000;
        n += 4;
    }
}

// The decimal digits of v, as std::to_chars writes them, two at a time from the end.
char* write_uint(char* p, uint64_t v) {
    // Most numbers of a report have at most four digits: ids, codes, frames, positions.
    if (v < 100) {
        if (v < 10) {
            *p = static_cast<char>('0' + v);
            return p + 1;
        }
        std::memcpy(p, digit_pairs.data() + 2 * v, 2);
        return p + 2;
    }
    if (v < 10000) {
        const auto hi = static_cast<uint32_t>(v / 100), lo = static_cast<uint32_t>(v - hi * 100ull);
        if (hi < 10) {
            *p++ = static_cast<char>('0' + hi);
        } else {
            std::memcpy(p, digit_pairs.data() + 2 * hi, 2);
            p += 2;
        }
        std::memcpy(p, digit_pairs.data() + 2 * lo, 2);
        return p + 2;
    }
    char* const end = p + digit_count(v);
    char* q = end;
    while (v >= 100) {
        const uint64_t rest = v / 100;
        q -= 2;
        std::memcpy(q, digit_pairs.data() + 2 * (v - rest * 100), 2);
        v = rest;
    }
    if (v >= 10) {
        std::memcpy(q - 2, digit_pairs.data() + 2 * v, 2);
    } else {
        q[-1] = static_cast<char>('0' + v);
    }
    return end;
}

char* write_int(char* p, long long v) {
    // Over half the numbers of a report are ids, codes and flags of one digit.
    if (static_cast<unsigned long long>(v) < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v < 0) {
        *p++ = '-';
        return write_uint(p, 0 - static_cast<uint64_t>(v));
    }
    return write_uint(p, static_cast<uint64_t>(v));
}

// nearbyint in the default rounding mode for |r| < 2^52, without the library call; the
// sign of a zero result may differ, which the writer never shows.
double round_half_even(double r) {
    const auto t = static_cast<long long>(r);
    const double f = r - static_cast<double>(t);  // exact below 2^52
    long long k = t;
    if (f > 0.5 || (f == 0.5 && (t & 1)))
        k += 1;
    else if (f < -0.5 || (f == -0.5 && (t & 1)))
        k -= 1;
    return static_cast<double>(k);
}

// Inline in the command writer, which calls it for every number of a report.
[[gnu::always_inline]] inline char* write_number(char* p, double v) {
    // Whole numbers write as themselves; the hundredths path below gives the same text.
    if (std::fabs(v) < 1e12) {
        const auto whole = static_cast<long long>(v);
        if (static_cast<double>(whole) == v) return write_int(p, whole);
    } else if (!std::isfinite(v)) {
        std::memcpy(p, "null", 4);
        return p + 4;
    }
    // Most other numbers are hundredths: k / 100 written with two decimals reads back as the
    // same double, and is much quicker than the general shortest form.
    const double r = v * 100;
    if (std::fabs(r) >= 1e15) return std::to_chars(p, p + max_number_chars, v).ptr;
    const double k = round_half_even(r);
    if (std::fabs(k) < 1e15 && k / 100 == v) {
        long long n = static_cast<long long>(k);
        if (n < 0) {
            *p++ = '-';
            n = -n;
        }
        const auto whole = static_cast<uint64_t>(n) / 100;
        const auto cents = static_cast<uint64_t>(n) - whole * 100;
        p = write_uint(p, whole);
        if (cents != 0) {
            *p++ = '.';
            *p++ = digit_pairs[2 * cents];
            if (cents % 10) *p++ = digit_pairs[2 * cents + 1];
        }
        return p;
    }
    return std::to_chars(p, p + max_number_chars, v).ptr;
}

void write_string(text_sink& out, std::string_view s) {
    // Worst case every byte becomes \u00XX.
    char* p = out.room(s.size() * 6 + 2);
    *p++ = '"';
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                *p++ = '\\';
                *p++ = '"';
                break;
            case '\\':
                *p++ = '\\';
                *p++ = '\\';
                break;
            case '\n':
                *p++ = '\\';
                *p++ = 'n';
                break;
            case '\r':
                *p++ = '\\';
                *p++ = 'r';
                break;
            case '\t':
                *p++ = '\\';
                *p++ = 't';
                break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    std::memcpy(p, "\\u00", 4);
                    p[4] = hex[c >> 4];
                    p[5] = hex[c & 15];
                    p += 6;
                } else {
                    *p++ = ch;
                }
        }
    }
    *p++ = '"';
    out.advance(p);
}

void write_command(text_sink& out, enums::state_modify code, const vc_arg* args, int argc) {
    // Code, brackets and every non-text argument fit in this; texts ask for their own room.
    const size_t bound = 32 + static_cast<size_t>(argc) * (max_number_chars + 1);
    char* p = out.room(bound);
    *p++ = '[';
    p = write_int(p, enums::num(code));
    for (int i = 0; i < argc; ++i) {
        *p++ = ',';
        const auto& a = args[i];
        switch (a.k) {
            case vc_arg::kind::number:
                p = write_number(p, a.num);
                break;
            case vc_arg::kind::text:
                out.advance(p);
                write_string(out, a.text());
                p = out.room(bound);
                break;
            case vc_arg::kind::boolean:
                if (a.flag) {
                    std::memcpy(p, "true", 4);
                    p += 4;
                } else {
                    std::memcpy(p, "false", 5);
                    p += 5;
                }
                break;
            default:
                std::memcpy(p, "null", 4);
                p += 4;
        }
    }
    *p++ = ']';
    out.advance(p);
}

}  // namespace

void append_number(std::string& out, double v) {
    text_sink s(out);
    s.advance(write_number(s.room(max_number_chars), v));
}

void append_command(std::string& out, const view_command& cmd) {
    text_sink s(out);
    write_command(s, cmd.code, cmd.args.data(), cmd.argc);
}

std::string to_json_text(const battle_report& r) {
    std::string out;
    append_json_text(out, r);
    return out;
}

void append_json_text(std::string& out, const battle_report& r) {
    {
        text_sink s(out);
        s.room(1 << 17);
        s.put("{\"command\":{");
        if (r.command) {
            for (size_t f = 0; f < r.command->size(); ++f) {
                const auto cmds = r.command->at(f);
                char* p = s.room(32);
                if (f) *p++ = ',';
                *p++ = '"';
                p = write_int(p, cmds.frame);
                std::memcpy(p, "\":[", 3);
                s.advance(p + 3);
                for (uint32_t k = cmds.first; k < cmds.last; ++k) {
                    if (k != cmds.first) s.put(',');
                    write_command(s, r.command->code(k), r.command->args(k), r.command->argc(k));
                }
                s.put(']');
            }
        }
        s.put("},\"config\":{\"hp_cure_rate\":");
        s.advance(write_number(s.room(max_number_chars), r.hp_cure_rate));
        s.put(",\"mp_protect_team\":[");
        s.put(std::to_string(r.mp_protect_team[1]));
        s.put(',');
        s.put(std::to_string(r.mp_protect_team[2]));
        s.put("]},\"model\":");
        s.put(r.model.dump());
        s.put(",\"win_team\":");
        s.put(std::to_string(r.win_team));
        s.put('}');
    }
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
