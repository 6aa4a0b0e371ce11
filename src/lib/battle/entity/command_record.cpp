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

void command_record::name_frame(int frame) {
    // The frame's commands lie at the end, each after a comma: the frame's key goes in
    // place of the first comma and a bracket closes the list.
    char head[24];
    char* h = head;
    if (frames_) *h++ = ',';
    *h++ = '"';
    h = json_text::write_int(h, frame);
    std::memcpy(h, "\":[", 3);
    h += 3;
    const auto head_size = static_cast<size_t>(h - head);
    const size_t listed = n_ - closed_end_ - 1;
    room(head_size + 1);
    char* at = text_.get() + closed_end_;
    std::memmove(at + head_size, at + 1, listed);
    std::memcpy(at, head, head_size);
    at[head_size + listed] = ']';
    n_ = closed_end_ + head_size + listed + 1;
    closed_end_ = n_;
    closed_commands_ = commands_;
    ++frames_;
}

}  // namespace battle
