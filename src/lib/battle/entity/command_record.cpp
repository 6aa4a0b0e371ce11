#include "lib/battle/entity/command_record.h"

#include <algorithm>
#include <cstring>

namespace battle {

char* command_record::grow(size_t k) {
    // At first room for the text of a usual five-against-five battle (some 110 kB), so it
    // is not copied while it grows.
    const size_t want = std::max({n_ + k, capacity_ * 2, size_t{1} << 17});
    auto bigger = std::make_unique_for_overwrite<char[]>(want);
    if (n_) std::memcpy(bigger.get(), text_.get(), n_);
    text_ = std::move(bigger);
    capacity_ = want;
    return text_.get() + n_;
}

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

void command_record::start_frame() {
    guess_ = frames_ ? last_frame_ + 1 : 1;
    char* p = room(key_room);
    n_ = static_cast<size_t>(write_key(p, frames_ == 0, guess_) - text_.get());
    key_end_ = n_;
}

void command_record::name_frame(int frame) {
    room(key_room + 1);
    char* base = text_.get();
    if (frame != guess_) {
        char key[key_room];
        const auto key_size = static_cast<size_t>(write_key(key, frames_ == 0, frame) - key);
        const size_t listed = n_ - key_end_;
        std::memmove(base + closed_end_ + key_size, base + key_end_, listed);
        std::memcpy(base + closed_end_, key, key_size);
        key_end_ = closed_end_ + key_size;
        n_ = key_end_ + listed;
    }
    base[key_end_] = '[';
    base[n_++] = ']';
    closed_end_ = n_;
    closed_commands_ = commands_;
    last_frame_ = frame;
    ++frames_;
}

}  // namespace battle
