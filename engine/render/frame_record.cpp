/*
 * Records the draws, clips and stencil changes of one frame and, by comparing two records, finds
 * the tiles of the surface that may look different. begin() empties the record, then the draw,
 * clip and stencil calls append commands in drawing order. The clip stack and the stencil levels
 * are live state while recording: draw() folds both into its key, so a change in either shows in
 * the draws it affects. compare() matches the keys of two records, and Damage::boxes() turns the
 * marked tiles into rectangles.
 */
#include "engine/render/frame_record.h"

#include <algorithm>
#include <cstring>

#include "engine/render/texture.h"

namespace engine {
namespace {

inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    v *= 0x9E3779B97F4A7C15ull;
    v ^= v >> 32;
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

std::uint64_t mixBytes(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, p += 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        h = mix(h, v);
    }
    // The 0 to 7 bytes left go into a zeroed word together with their number, so a tail of zero
    // bytes differs from no tail. A 20-byte RenderVertex gives two full words and a rest of 4.
    std::uint64_t rest = 0;
    std::memcpy(&rest, p, size);
    return mix(h, rest ^ (std::uint64_t{size} << 56));
}

template <class T>
std::uint64_t mixValue(std::uint64_t h, const T& value) {
    return mixBytes(h, &value, sizeof value);
}

std::uint64_t boxKey(std::uint64_t h, const PixelBox& b) {
    // The step through uint32 keeps a negative coordinate from sign-extending over its neighbour:
    // x0 = 5, y0 = -1 packs to 0x00000005FFFFFFFF.
    return mix(mix(h, (std::uint64_t(std::uint32_t(b.x0)) << 32) | std::uint32_t(b.y0)),
               (std::uint64_t(std::uint32_t(b.x1)) << 32) | std::uint32_t(b.y1));
}

}  // namespace

PixelBox PixelBox::intersect(const PixelBox& o) const {
    // Boxes that do not meet give an inverted result, such as x0 = 50 with x1 = 40, which empty()
    // reports as empty.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void FrameRecord::begin(Rgba clear, PixelBox surface) {
    clear_ = clear;
    surface_ = surface;
    commands_.clear();
    vertices_.clear();
    clips_.clear();
    levels_.clear();
}

std::uint64_t FrameRecord::testedAgainst(bool marking) const {
    // While a level is being marked, only the levels outside it clip.
    const std::size_t active = marking ? levels_.size() - 1 : levels_.size();
    std::uint64_t h = 0x5354454E43494Cull;
    for (std::size_t i = 0; i < active; ++i) h = mix(h, levels_[i].hash);
    return h;
}

void FrameRecord::draw(Op op, const Texture* texture, std::span<const RenderVertex> vertices,
                       const RenderEffect* effect, PixelBox box) {
    const PixelBox clip = clips_.empty() ? surface_ : clips_.back();
    box = box.intersect(clip).intersect(surface_);
    if (box.empty()) return;
    Command c;
    c.op = op;
    c.texture = texture;
    c.first = static_cast<std::uint32_t>(vertices_.size());
    c.count = static_cast<std::uint32_t>(vertices.size());
    c.hasEffect = effect != nullptr;
    if (effect) c.effect = *effect;
    c.box = box;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());

    // The position in vertices_ stays out of the key, so an unchanged draw keeps its key when
    // draws before it gain or lose vertices. The + 1 keeps an untextured QUAD from starting at
    // mix(0, 0), which is 0.
    std::uint64_t key = mix(static_cast<std::uint64_t>(op) + 1, texture ? texture->serial() : 0);
    key = mixBytes(key, vertices.data(), vertices.size_bytes());
    if (effect) key = mixValue(key, *effect);
    key = boxKey(key, clip);
    const bool marking = !levels_.empty() && levels_.back().marking;
    c.key = mix(key, testedAgainst(marking));
    c.paints = !marking;
    // Each mark alters its level's hash, so moving one mark gives new keys to the later draws
    // tested against that level, and their boxes count as changed.
    if (marking) levels_.back().hash = mix(levels_.back().hash, c.key);
    commands_.push_back(c);
}

void FrameRecord::pushClip(const RenderRect& rect, PixelBox pixels) {
    Command c;
    c.op = Op::PUSH_CLIP;
    c.rect = rect;
    commands_.push_back(c);
    // Stored already cut by the clips below it, so draw() needs only the top entry.
    clips_.push_back(clips_.empty() ? pixels : pixels.intersect(clips_.back()));
}

void FrameRecord::popClip() {
    Command c;
    c.op = Op::POP_CLIP;
    commands_.push_back(c);
    if (!clips_.empty()) clips_.pop_back();
}

void FrameRecord::beginStencil(float threshold, bool inverted) {
    Command c;
    c.op = Op::BEGIN_STENCIL;
    c.threshold = threshold;
    c.inverted = inverted;
    commands_.push_back(c);
    // Depth, threshold and inversion seed the hash, so equal marks used in a different way still
    // give different keys.
    levels_.push_back({mix(mixValue(levels_.size() + 1, threshold), inverted ? 2 : 1), true});
}

void FrameRecord::endStencil() {
    Command c;
    c.op = Op::END_STENCIL;
    commands_.push_back(c);
    if (!levels_.empty()) levels_.back().marking = false;
}

void FrameRecord::popStencil() {
    Command c;
    c.op = Op::POP_STENCIL;
    commands_.push_back(c);
    if (!levels_.empty()) levels_.pop_back();
}

FrameRecord::Damage FrameRecord::compare(const FrameRecord& before, const FrameRecord& now) {
    Damage d;
    // Rounded up so a partial tile at the edge counts: 1000 pixels give 1031 / 32 = 32 columns,
    // 1025 give 33.
    d.columns = (now.surface_.x1 + Damage::TILE - 1) / Damage::TILE;
    d.rows = (now.surface_.y1 + Damage::TILE - 1) / Damage::TILE;
    d.tiles.assign(static_cast<std::size_t>(d.columns) * d.rows, 0);
    if (before.surface_.x1 != now.surface_.x1 || before.surface_.y1 != now.surface_.y1 ||
        !(before.clear_ == now.clear_)) {
        d.all = true;
        return d;
    }
    auto mark = [&](const PixelBox& b) {
        // The box is half open, so its last pixel is x1 - 1: 30 to 64 marks columns 0 and 1, not
        // 2. Clamping keeps the fill inside the grid.
        const int c0 = std::max(0, b.x0 / Damage::TILE),
                  c1 = std::min(d.columns - 1, (b.x1 - 1) / Damage::TILE);
        const int r0 = std::max(0, b.y0 / Damage::TILE), r1 = std::min(d.rows - 1, (b.y1 - 1) / Damage::TILE);
        for (int r = r0; r <= r1; ++r)
            std::fill_n(d.tiles.begin() + static_cast<std::ptrdiff_t>(r) * d.columns + c0, c1 - c0 + 1, 1);
    };
    // The draws both frames share, in the same order (each matched to the earliest one of the
    // frame before that follows the last match); every other draw of either frame marks its box.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> earlier;
    std::vector<std::uint32_t> painted;
    for (std::uint32_t i = 0; i < before.commands_.size(); ++i) {
        if (!before.commands_[i].paints) continue;
        earlier[before.commands_[i].key].push_back(i);
    }
    std::unordered_map<std::uint64_t, std::size_t> next;
    std::vector<bool> kept(before.commands_.size(), false);
    // Matches must move forward through the older frame, because swapped draws can blend
    // differently. With A B C before and A C B now, A and C match at 0 and 2; B at 1 lies behind,
    // so its box is marked from both frames.
    long long last = -1;
    for (const Command& c : now.commands_) {
        if (!c.paints) continue;
        bool matched = false;
        if (auto it = earlier.find(c.key); it != earlier.end()) {
            // A position per key that only advances: equal draws are matched one to one, and no
            // entry is passed twice.
            std::size_t& at = next[c.key];
            while (at < it->second.size() && static_cast<long long>(it->second[at]) <= last) ++at;
            if (at < it->second.size()) {
                last = it->second[at];
                kept[it->second[at]] = true;
                ++at;
                matched = true;
            }
        }
        if (!matched) mark(c.box);
    }
    for (std::uint32_t i = 0; i < before.commands_.size(); ++i)
        if (before.commands_[i].paints && !kept[i]) mark(before.commands_[i].box);
    return d;
}

std::vector<PixelBox> FrameRecord::Damage::boxes(PixelBox surface) const {
    std::vector<PixelBox> out;
    if (all) return {surface};
    std::size_t marked = 0;
    for (std::uint8_t t : tiles) marked += t;
    if (marked == 0) return out;
    // Past half the surface one box costs less than many.
    if (marked * 2 > tiles.size()) return {surface};
    // Runs of marked tiles in each row; a run under one of the same columns extends its box.
    std::vector<PixelBox> open;
    for (int r = 0; r < rows; ++r) {
        std::vector<PixelBox> runs;
        for (int c = 0; c < columns;) {
            if (!tiles[static_cast<std::size_t>(r) * columns + c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && tiles[static_cast<std::size_t>(r) * columns + end]) ++end;
            runs.push_back({c * TILE, r * TILE, end * TILE, (r + 1) * TILE});
            c = end;
        }
        // Boxes that still reach the bottom of row r. One without a run of the same columns is
        // finished and goes to `out`; a run that no box takes starts a new one. Columns 2 to 4
        // marked in rows 1 and 2 give x 64 to 160, y 32 to 96.
        std::vector<PixelBox> still;
        for (PixelBox& box : open) {
            auto same = std::find_if(runs.begin(), runs.end(), [&](const PixelBox& run) {
                return run.x0 == box.x0 && run.x1 == box.x1;
            });
            if (same != runs.end()) {
                box.y1 = same->y1;
                still.push_back(box);
                runs.erase(same);
            } else {
                out.push_back(box);
            }
        }
        for (const PixelBox& run : runs) still.push_back(run);
        open = std::move(still);
    }
    for (const PixelBox& box : open) out.push_back(box);
    // Tiles at the right and bottom edges can reach past the surface: on 1000 pixels the last
    // column covers 992 to 1024.
    for (PixelBox& box : out) box = box.intersect(surface);
    return out;
}

}  // namespace engine
