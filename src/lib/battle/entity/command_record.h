#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lib/battle/entity/json_text.h"
#include "lib/battle/entity/text_buffer.h"
#include "lib/battle/entity/view_command.h"

namespace battle {

// The commands of a recording, frame by frame, kept as the report's text: each command is
// written once, as it is added, so the report copies it and no command is kept to be
// written again. Numbers are floored to hundredths as they are written.
class command_record {
public:
    // Adds a command to the frame being recorded; close_frame ends that frame.
    template <class... A>
    void add(enums::state_modify code, const A&... a) {
        static_assert(sizeof...(A) <= view_command::max_args);
        char* p = open(code);
        ((p = put(p, a)), ...);
        shut(p);
    }
    void add(enums::state_modify code, const vc_arg* args, int argc) {
        char* p = open(code);
        for (int i = 0; i < argc; ++i) p = put(p, args[i]);
        shut(p);
    }
    void add(const view_command& c) { add(c.code, c.args.data(), c.argc); }
    // The commands added since the last closed frame become frame `frame`'s own.
    void close_frame(int frame) {
        if (commands_ != closed_commands_) name_frame(frame);
    }
    // Adds a frame's commands; the source keeps its capacity.
    void append(int frame, std::pmr::vector<view_command>& cmds) {
        for (const auto& c : cmds) add(c);
        cmds.clear();
        close_frame(frame);
    }
    bool empty() const { return frames_ == 0; }
    // Number of frames that hold commands.
    size_t size() const { return frames_; }
    size_t command_count() const { return closed_commands_; }
    // The closed frames as the members of a JSON object, in the order they were closed:
    // "frame":[command,...],... with each command a list, its code first.
    std::string_view text() const { return {text_.data() + start_, closed_end_ - start_}; }

    // The commands are written after what `head` holds, in its room, so a caller that
    // wants them behind its own text needs no copy. Only before the first command.
    void write_after(text_buffer&& head);
    // The head and the closed frames' text; the record is left empty.
    text_buffer take();
    // Drops every command; the head and the room stay.
    void clear();

private:
    // Room for a command's code and brackets and every argument but texts, which ask
    // for their own.
    static constexpr size_t command_room = 16 + view_command::max_args * (json_text::max_number_chars + 1);

    char* room(size_t k) { return text_.room(k); }
    // A frame's key is written before its first command, guessed to follow the last frame's;
    // name_frame mends it when the frame closes as another.
    void start_frame();
    void name_frame(int frame);
    // Each command starts with a comma; the first of a frame becomes its list's bracket.
    // Inline where the code is known, so it is written as a constant.
    [[gnu::always_inline]] char* open(enums::state_modify code) {
        if (commands_ == closed_commands_) [[unlikely]]
            start_frame();
        char* p = room(command_room);
        *p++ = ',';
        *p++ = '[';
        return json_text::write_int(p, enums::num(code));
    }
    void shut(char* p) {
        *p++ = ']';
        text_.set_end(p);
        ++commands_;
    }
    // A whole number of this size is its own hundredths.
    char* put(char* p, int v) {
        *p++ = ',';
        return json_text::write_int(p, v);
    }
    char* put(char* p, double v) {
        *p++ = ',';
        return json_text::write_kept_number(p, v);
    }
    char* put(char* p, const vc_arg& a) {
        *p++ = ',';
        switch (a.k) {
            case vc_arg::kind::number:
                return json_text::write_kept_number(p, a.num);
            case vc_arg::kind::text: {
                text_.set_end(p);
                p = room(json_text::string_room(a.text()) + command_room);
                return json_text::write_string(p, a.text());
            }
            case vc_arg::kind::boolean:
                if (a.flag) {
                    std::memcpy(p, "true", 4);
                    return p + 4;
                }
                std::memcpy(p, "false", 5);
                return p + 5;
            default:
                std::memcpy(p, "null", 4);
                return p + 4;
        }
    }
    template <class A>
    char* put(char* p, const A& a) {
        return put(p, vc_arg(a));
    }

    text_buffer text_;       // its end is that of the open frame's commands
    size_t start_ = 0;       // where the first frame's key goes: after the head
    size_t closed_end_ = 0;  // end of the closed frames
    size_t key_end_ = 0;     // end of the open frame's key
    int guess_ = 0, last_frame_ = 0;
    size_t commands_ = 0, closed_commands_ = 0;
    size_t frames_ = 0;
};

}  // namespace battle
