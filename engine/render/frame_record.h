#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/render_types.h"

namespace engine {

class Texture;

// A box of surface pixels, rows top first, half open.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox intersect(const PixelBox& o) const;
};

// What one frame drew, in order: every draw with the pixels it may touch and a key standing for
// everything its pixels depend on (texture, vertices, colours, effect, clip, and the stencil marks
// it is tested against), and every clip and stencil change between them. Enough to draw the frame
// again into any part of the surface, and to find the parts where it differs from another frame:
// a pixel that no draw of either frame outside their common, same-ordered draws touches is the same
// in both.
class FrameRecord {
public:
    enum class Op : std::uint8_t {
        QUAD,
        TRIANGLES,
        PUSH_CLIP,
        POP_CLIP,
        BEGIN_STENCIL,
        END_STENCIL,
        POP_STENCIL
    };
    struct Command {
        Op op = Op::QUAD;
        bool hasEffect = false;
        bool inverted = false;
        // A draw that writes pixels, not stencil marks.
        bool paints = false;
        const Texture* texture = nullptr;
        std::uint32_t first = 0, count = 0;
        RenderEffect effect;
        RenderRect rect;
        float threshold = 0;
        PixelBox box;
        std::uint64_t key = 0;
    };

    // Starts a frame on a surface of that size, cleared to the colour.
    void begin(Rgba clear, PixelBox surface);
    // A draw whose vertices touch at most `box` (before clipping); one that can touch nothing is
    // left out.
    void draw(Op op, const Texture* texture, std::span<const RenderVertex> vertices,
              const RenderEffect* effect, PixelBox box);
    // `pixels` is the rectangle in surface pixels, as the renderer cuts it.
    void pushClip(const RenderRect& rect, PixelBox pixels);
    void popClip();
    void beginStencil(float threshold, bool inverted);
    void endStencil();
    void popStencil();

    Rgba clearColour() const { return clear_; }
    const std::vector<Command>& commands() const { return commands_; }
    std::span<const RenderVertex> vertices(const Command& c) const {
        return std::span<const RenderVertex>(vertices_).subspan(c.first, c.count);
    }

    // Marks, in a grid of tiles over the surface, every tile where the two frames may differ.
    struct Damage {
        static constexpr int TILE = 32;
        int columns = 0, rows = 0;
        std::vector<std::uint8_t> tiles;
        bool all = false;
        // The marked tiles as few boxes, cut to the surface.
        std::vector<PixelBox> boxes(PixelBox surface) const;
    };
    static Damage compare(const FrameRecord& before, const FrameRecord& now);

private:
    struct Level {
        std::uint64_t hash;
        bool marking;
    };
    std::uint64_t testedAgainst(bool marking) const;

    Rgba clear_;
    PixelBox surface_;
    std::vector<Command> commands_;
    std::vector<RenderVertex> vertices_;
    std::vector<PixelBox> clips_;
    std::vector<Level> levels_;
};

}  // namespace engine
