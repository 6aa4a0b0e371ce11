#include "lib/battle/entity/command_record.h"

#include <cstring>

namespace battle {

namespace {

// ,"frame": (no comma before the first frame's key).
char* write_key(char* p, bool first, int frame) {
    if (!first) *p++ = ',';
    *p++ = '"';
    p = json_text::write_int(p, frame);
    *p++ = '"';
    *p++ = ':';
    return p;
}

constexpr size_t key_room = 24;

}  // namespace

void command_record::write_after(text_buffer&& head) {
    text_ = std::move(head);
    start_ = closed_end_ = key_end_ = text_.size();
}

text_buffer command_record::take() {
    text_.cut(closed_end_);
    text_buffer out = std::move(text_);
    *this = command_record();
    return out;
}

void command_record::clear() {
    const size_t head = start_;
    text_buffer kept = take();
    kept.cut(head);
    write_after(std::move(kept));
}

void command_record::start_frame() {
    guess_ = frames_ ? last_frame_ + 1 : 1;
    char* p = room(key_room);
    text_.set_end(write_key(p, frames_ == 0, guess_));
    key_end_ = text_.size();
}

void command_record::name_frame(int frame) {
    room(key_room + 1);
    char* base = text_.data();
    size_t end = text_.size();
    if (frame != guess_) {
        char key[key_room];
        const auto key_size = static_cast<size_t>(write_key(key, frames_ == 0, frame) - key);
        const size_t listed = end - key_end_;
        std::memmove(base + closed_end_ + key_size, base + key_end_, listed);
        std::memcpy(base + closed_end_, key, key_size);
        key_end_ = closed_end_ + key_size;
        end = key_end_ + listed;
    }
    base[key_end_] = '[';
    base[end++] = ']';
    text_.set_end(base + end);
    closed_end_ = end;
    closed_commands_ = commands_;
    last_frame_ = frame;
    ++frames_;
}

}  // namespace battle
