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

// The commands of a recording, frame by frame. A recording holds every command of a
// battle, so each is kept as its code and only the arguments it has, not as a whole
// view_command with room for eleven.
class command_record {
public:
    struct frame_view {
        int frame;
        const command_record* record;
        uint32_t first, last;  // command indices
        size_t size() const { return last - first; }
        view_command operator[](size_t i) const { return record->command(first + i); }
    };

    // Adds a command to the frame being recorded; close_frame ends that frame.
    void add(const view_command& c) { add(c.code, c.args.data(), c.argc); }
    // Returns where the arguments now lie, for the caller to amend in place.
    vc_arg* add(enums::state_modify code, const vc_arg* args, int argc) {
        vc_arg* slots = add(code, argc);
        std::copy(args, args + argc, slots);
        return slots;
    }
    // Adds a command whose argc arguments the caller then writes where this returns.
    vc_arg* add(enums::state_modify code, int argc) {
        if (commands_.capacity() == 0) [[unlikely]] {
            // Room for a usual five-against-five battle (some 5,000 commands, 20,000
            // arguments), so its recording is not copied while it grows.
            commands_.reserve(8192);
            args_.reserve(32768);
        }
        const size_t at = args_.size();
        commands_.push_back({static_cast<uint32_t>(at), code, static_cast<uint8_t>(argc)});
        args_.resize(at + static_cast<size_t>(argc));
        return args_.data() + at;
    }
    // The commands added since the last closed frame become frame `frame`'s own.
    void close_frame(int frame) {
        const auto end = static_cast<uint32_t>(commands_.size());
        if (end != (frames_.empty() ? 0 : frames_.back().second)) frames_.push_back({frame, end});
    }
    // Moves a frame's commands in; the source keeps its capacity.
    void append(int frame, std::vector<view_command>& cmds) {
        for (const auto& c : cmds) add(c);
        cmds.clear();
        close_frame(frame);
    }
    bool empty() const { return frames_.empty(); }
    // Number of frames that hold commands.
    size_t size() const { return frames_.size(); }
    size_t command_count() const { return commands_.size(); }
    frame_view at(size_t k) const {
        const uint32_t b = k == 0 ? 0 : frames_[k - 1].second;
        return {frames_[k].first, this, b, frames_[k].second};
    }
    // The commands of a frame; an empty view when it has none.
    frame_view frame(int f) const {
        for (size_t k = 0; k < frames_.size(); ++k)
            if (frames_[k].first == f) return at(k);
        return {f, this, 0, 0};
    }
    bool contains(int f) const { return frame(f).size() > 0; }
    void clear() {
        commands_.clear();
        args_.clear();
        frames_.clear();
    }

    // Command k, read in place: its code, its arguments and how many there are.
    enums::state_modify code(size_t k) const { return commands_[k].code; }
    int argc(size_t k) const { return commands_[k].argc; }
    const vc_arg* args(size_t k) const { return args_.data() + commands_[k].arg_begin; }
    view_command command(size_t k) const {
        view_command c;
        c.code = code(k);
        c.argc = argc(k);
        std::copy(args(k), args(k) + c.argc, c.args.begin());
        return c;
    }

private:
    struct entry {
        uint32_t arg_begin;
        enums::state_modify code;
        uint8_t argc;
    };
    std::vector<entry> commands_;
    std::vector<vc_arg> args_;
    std::vector<std::pair<int, uint32_t>> frames_;  // frame, end of its commands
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
