#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/battle/config/enums.h"

namespace battle {

// One argument of a view command: a number, a text, false, or an empty slot.
// Texts are views of strings that outlive the battle (table cells, fixed names, or
// the strings a replaying world keeps).
struct vc_arg {
    enum class kind : uint8_t { empty, number, text, boolean };
    kind k = kind::empty;
    bool flag = false;
    uint32_t len = 0;
    union {
        double num = 0;
        const char* ptr;
    };

    vc_arg() = default;
    vc_arg(double v) : k(kind::number), num(v) {}
    vc_arg(int v) : k(kind::number), num(v) {}
    vc_arg(long long v) : k(kind::number), num(static_cast<double>(v)) {}
    vc_arg(std::string_view s) : k(kind::text), len(static_cast<uint32_t>(s.size())), ptr(s.data()) {}
    vc_arg(const char* s) : vc_arg(std::string_view(s)) {}
    static vc_arg empty() { return vc_arg(); }
    static vc_arg boolean(bool b) {
        vc_arg a;
        a.k = kind::boolean;
        a.flag = b;
        return a;
    }
    bool is_number() const { return k == kind::number; }
    bool is_empty() const { return k == kind::empty; }
    std::string_view text() const {
        return k == kind::text ? std::string_view(ptr, len) : std::string_view();
    }
    friend bool operator==(const vc_arg& a, const vc_arg& b) {
        if (a.k != b.k) return false;
        switch (a.k) {
            case kind::number:
                return a.num == b.num;
            case kind::text:
                return a.text() == b.text();
            case kind::boolean:
                return a.flag == b.flag;
            default:
                return true;
        }
    }
};

// A view command: its code and that code's arguments in wire order.
struct view_command {
    static constexpr int max_args = 11;
    enums::state_modify code{};
    int argc = 0;
    std::array<vc_arg, max_args> args{};

    view_command() = default;
    view_command(enums::state_modify c, std::initializer_list<vc_arg> a) : code(c) {
        for (const auto& v : a)
            if (argc < max_args) args[argc++] = v;
    }
    const vc_arg& operator[](int i) const { return args[i]; }
    // Number argument i (0-based after the code); 0 when it is not a number.
    double number(int i) const { return i < argc && args[i].is_number() ? args[i].num : 0; }
    friend bool operator==(const view_command& a, const view_command& b) {
        if (a.code != b.code || a.argc != b.argc) return false;
        for (int i = 0; i < a.argc; ++i)
            if (!(a.args[i] == b.args[i])) return false;
        return true;
    }
};

// Where a world's view commands go.
class view_sink {
public:
    virtual ~view_sink() = default;
    virtual void push(view_command&& cmd) = 0;
    // A sink that throws every command away; the world then builds none.
    virtual bool drops() const { return false; }
};

// Drops every command: headless runs that need no display and no report.
class null_sink final : public view_sink {
public:
    void push(view_command&&) override {}
    bool drops() const override { return true; }
};

}  // namespace battle
