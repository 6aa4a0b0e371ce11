/*
 * Draws quads and triangles in software into an SDL surface. A scene is first recorded as a list
 * of commands in frame_ and then replayed, box by box, into the parts of the surface that differ
 * from the frame before, or into the whole surface. While recording_ is set the public calls just
 * add to the record; otherwise they draw at once through the same "Now" methods the replay uses.
 * Upright quads of one colour take fast row paths and other quads become two triangles for
 * rasterise(). The drawing shares the clip stack, whose top is already cut by the clips below it,
 * and a stencil byte per pixel with one bit per nesting level.
 */
#include "engine/render/software_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// One level per bit of a stencil byte, so a higher limit needs a wider stencil element too.
constexpr std::size_t kMaxStencilLevels = 8;

// Twice the signed area of the triangle a, b, p. With y growing downwards, a = (0, 0), b = (4, 0)
// and p = (1, 2) give 4 * 2 - 0 * 1 = 8, so a point below an edge that runs right counts as
// inside.
float edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left fill rule, so two triangles sharing an edge never both cover a pixel.
bool isTopLeft(float ax, float ay, float bx, float by) {
    // In surface rows, with the positive winding rasterise() settles on, a horizontal edge running
    // towards lower x is the bottom one and an edge running upwards is a left one. A pixel centre
    // exactly on such an edge is kept.
    return (ay == by && bx < ax) || (by < ay);
}

// Effects can push a channel outside 0..1, so it is clamped here before the rounding: 0.5 becomes
// 127.5 + 0.5 = 128, and anything above 1 stays at 255 instead of wrapping.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The steps build on each other, so their order shows in the result: multiply, fade to grey, mask,
// brighten. Alpha changes in the first step alone, and the results may leave 0..1 until toByte()
// clamps them.
void applyEffect(const RenderEffect& e, float& r, float& g, float& b, float& a) {
    r *= e.colorDelta.r;
    g *= e.colorDelta.g;
    b *= e.colorDelta.b;
    a *= e.colorDelta.a;
    if (e.grayScale > 0) {
        // The grey is taken once, before a channel changes, so all three move towards the same
        // value. Pure red at grayScale 0.5 has grey 0.299 and its red becomes 1 + (0.299 - 1) *
        // 0.5 = 0.6495.
        const float grey = 0.299f * r + 0.587f * g + 0.114f * b;
        const float k = std::min(e.grayScale, 1.0f);
        r += (grey - r) * k;
        g += (grey - g) * k;
        b += (grey - b) * k;
    }
    // The mask's alpha is just a switch; its size does not weaken the mask.
    if (e.maskColor.a > 0) {
        r *= e.maskColor.r;
        g *= e.maskColor.g;
        b *= e.maskColor.b;
    }
    if (e.brightness > 0) {
        r += e.brightness;
        g += e.brightness;
        b += e.brightness;
    }
}

// x / 255, rounded, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    // The largest input, 65025, becomes 65153, and 65153 + 254 = 65407 still fits in 16 bits. The
    // SSE2 loops below rely on that to do the same sum in 16-bit lanes. For 128 * 255 = 32640 the
    // steps give 32768, then 32896 >> 8 = 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A factor of 255 gives the other factor back exactly, so a fully white tint and no tint agree.
inline std::uint8_t mul255(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(div255(static_cast<std::uint32_t>(a) * b));
}

// A plain cast rounds towards zero, which would put -0.5 in pixel 0; floor puts it in pixel -1,
// where a clip can drop it.
inline int floorInt(float v) {
    return static_cast<int>(std::floor(v));
}

inline int ceilInt(float v) {
    return static_cast<int>(std::ceil(v));
}

// An upright quad of one colour whose texture runs along its sides, in surface pixels.
struct UprightShape {
    // The corner next to the first along x, and the one along y.
    int ix = 1, iy = 3;
    // The first corner and the quad's sides.
    float x0 = 0, y0 = 0, dx = 0, dy = 0;
    // The texture runs turned a quarter (as packed in its atlas).
    bool turned = false;
    // Draws nothing at all.
    bool empty = false;
    // The pixels whose centres it covers, before any clip.
    PixelBox pixels;
};

// False when the quad is not such a one (its triangles draw it).
bool uprightShape(const Texture* texture, const RenderVertex (&c)[4], float scale, int pixelHeight,
                  UprightShape& out) {
    // One colour must hold for the whole quad, because the row paths do not interpolate between
    // corners.
    const Rgba color = c[0].color;
    if (!(c[1].color == color && c[2].color == color && c[3].color == color)) return false;
    int ix, iy;
    // The corners go round the outline, so c[2] is opposite c[0] and the neighbours are c[1] and
    // c[3]. For (0,0), (10,0), (10,5), (0,5) the neighbour along x is c[1]; for (0,0), (0,5),
    // (10,5), (10,0) it is c[3].
    if (c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x) {
        ix = 1, iy = 3;
    } else if (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y) {
        ix = 3, iy = 1;
    } else {
        return false;
    }
    // The y axis is flipped here, and the sides keep their sign. At scale 1 and height 100,
    // corners at y = 10 and y = 30 give y0 = 90 and dy = -20. The sign later makes the texture run
    // the right way.
    const float x0 = c[0].x * scale, y0 = pixelHeight - c[0].y * scale;
    const float dx = c[ix].x * scale - x0, dy = (pixelHeight - c[iy].y * scale) - y0;
    // A quad without area, or with a coordinate that is not finite, counts as handled and empty,
    // so the caller does not pass it on to the triangles. It also keeps a zero side from reaching
    // the division in texelAlong().
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy) || dx == 0 ||
        dy == 0) {
        out.empty = true;
        return true;
    }

    // The texture must run along the sides (as drawn upright or turned a quarter in its atlas).
    bool turned = false;
    if (texture) {
        // Corner coordinates come out of float sums, so they are compared with a small tolerance
        // instead of exactly.
        constexpr float EPS = 1e-5f;
        const float dux = c[ix].u - c[0].u, dvx = c[ix].v - c[0].v;
        const float duy = c[iy].u - c[0].u, dvy = c[iy].v - c[0].v;
        // The opposite corner has to complete a parallelogram in the texture; otherwise a texel's
        // column and row could not be found separately from the pixel's column and row.
        if (std::abs(c[2].u - c[0].u - dux - duy) > EPS || std::abs(c[2].v - c[0].v - dvx - dvy) > EPS)
            return false;
        // Upright means that moving along x changes just u, and moving along y just v. A quad
        // whose texture coordinates do not change at all passes here as well and counts as not
        // turned.
        if (std::abs(duy) <= EPS && std::abs(dvx) <= EPS) {
            turned = false;
        } else if (std::abs(dux) <= EPS && std::abs(dvy) <= EPS) {
            turned = true;
        } else {
            return false;
        }
    }

    // Pixel centres on the left and bottom edges belong to the quad, on the right and top ones
    // not: the top-left rule of the two triangles, in surface rows.
    const float left = std::min(x0, x0 + dx), right = std::max(x0, x0 + dx);
    // The first corner can be at either end of a side, so the edges are sorted before they are
    // rounded.
    const float top = std::min(y0, y0 + dy), bottom = std::max(y0, y0 + dy);
    // The box is half open. With left = 0.5 and right = 2.5 the columns are 0 and 1: the centre on
    // the left edge is in, the one at 2.5 is out. With top = 0.5 and bottom = 2.5 the rows are 1
    // and 2, since the bottom edge keeps its centre and the top edge does not.
    out = {ix,
           iy,
           x0,
           y0,
           dx,
           dy,
           turned,
           false,
           PixelBox{ceilInt(left - 0.5f), floorInt(top - 0.5f) + 1, ceilInt(right - 0.5f),
                    floorInt(bottom - 0.5f) + 1}};
    // A thin quad may lie between two pixel centres: left 0.6 and right 1.4 both round to column
    // 1, so it covers nothing.
    out.empty = out.pixels.empty();
    return true;
}

// The texel (column or row) of the pixel centre at `p` along a side from `origin` of length `side`
// in pixels, over which the texture coordinate runs from t0 to t1.
inline int texelAlong(float p, float origin, float side, float t0, float t1, int size) {
    // The pixel centre as a fraction of the side. It also works for a negative side, as both parts
    // of the division are then negative. For p = 2 on a side of 8 from 0, f is 0.3125, and over 4
    // texels from 0 to 1 that is 1.25, texel 1.
    const float f = (p + 0.5f - origin) / side;
    // Coordinates outside the picture stick to its edge texel and do not repeat. The size must be
    // at least 1, which the callers check first, or the clamp range would be upside down.
    return std::clamp(floorInt((t0 + f * (t1 - t0)) * size), 0, size - 1);
}

// Straight-alpha source over the pixel.
[[gnu::always_inline]] inline void blend(std::uint8_t* d, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                         std::uint8_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = r, d[1] = g, d[2] = b, d[3] = 255;
        return;
    }
    // Over an opaque pixel whole numbers are enough and alpha stays 255. Source 200 at alpha 128
    // over 100 gives 200 * 128 + 100 * 127 = 38300, which div255() turns into 150.
    if (d[3] == 255) {
        const std::uint32_t keep = 255u - a;
        d[0] = static_cast<std::uint8_t>(div255(r * a + d[0] * keep));
        d[1] = static_cast<std::uint8_t>(div255(g * a + d[1] * keep));
        d[2] = static_cast<std::uint8_t>(div255(b * a + d[2] * keep));
        return;
    }
    // Over a translucent pixel (a transparent clear colour): the full blend.
    const float sa = a / 255.0f, da = d[3] / 255.0f;
    // The surface keeps straight alpha, so the weighted colours are divided by the joint alpha
    // again. Over a pixel with alpha 0 the source colour therefore comes through undimmed.
    const float outA = sa + da * (1 - sa);
    auto mix = [&](std::uint8_t dst, std::uint8_t src) {
        return outA <= 0 ? std::uint8_t{0}
                         : toByte((src / 255.0f * sa + dst / 255.0f * da * (1 - sa)) / outA);
    };
    d[0] = mix(d[0], r);
    d[1] = mix(d[1], g);
    d[2] = mix(d[2], b);
    d[3] = toByte(outA);
}

// A run of pixels set to one packed colour (the surface rows are 4-byte aligned).
inline void fillSpan(std::uint8_t* d, int count, std::uint32_t packed) {
    // The counter and the pointer advance together, so the last line finishes what the wide loop
    // leaves: up to three pixels, or the whole run without SSE2. A count of 0 writes nothing.
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(packed));
    for (; i + 4 <= count; i += 4, d += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(d), four);
#endif
    std::fill_n(reinterpret_cast<std::uint32_t*>(d), count - i, packed);
}

// Texels times a colour, channel by channel, rounded as mul255.
void tintTexels(std::uint8_t* t, int count, Rgba colour) {
    // As in fillSpan(), the wide loop leaves fewer than four texels to the plain one, and both
    // must round alike or the end of a row would show another shade.
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i by =
        _mm_setr_epi16(colour.r, colour.g, colour.b, colour.a, colour.r, colour.g, colour.b, colour.a);
    auto mix = [&](__m128i x) {
        // The low 16 bits hold the whole product, because 255 * 255 + 128 plus its own high byte
        // stays below 65536. The shifts must be logical, since the lanes are unsigned.
        x = _mm_add_epi16(_mm_mullo_epi16(x, by), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4, t += 16) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(t),
            _mm_packus_epi16(mix(_mm_unpacklo_epi8(texels, zero)), mix(_mm_unpackhi_epi8(texels, zero))));
    }
#endif
    for (; i < count; ++i, t += 4) {
        t[0] = static_cast<std::uint8_t>(div255(static_cast<std::uint32_t>(t[0]) * colour.r));
        t[1] = static_cast<std::uint8_t>(div255(static_cast<std::uint32_t>(t[1]) * colour.g));
        t[2] = static_cast<std::uint8_t>(div255(static_cast<std::uint32_t>(t[2]) * colour.b));
        t[3] = static_cast<std::uint8_t>(div255(static_cast<std::uint32_t>(t[3]) * colour.a));
    }
}

// Opaque RGB texels as RGBA pixels.
#if defined(__x86_64__) || defined(__i386__)
// Four texels a step, by one byte shuffle, where the processor has it.
[[gnu::target("ssse3")]] void expandRgbShuffled(std::uint8_t* d, const std::uint8_t* t, std::size_t count) {
    // An index of -1 makes the shuffle write 0, which leaves the fourth byte of each pixel free
    // for the alpha that is or-ed in.
    const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    // Each step reads 16 bytes for the 12 it uses: it stops while two texels remain past them.
    for (; i + 6 <= count; i += 4, t += 12, d += 16) {
        // Six texels left are 18 bytes, enough for this 16-byte load; five are just 15, so the
        // plain loop below takes those.
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_shuffle_epi8(texels, order), alpha));
    }
    for (; i < count; ++i, t += 3, d += 4) d[0] = t[0], d[1] = t[1], d[2] = t[2], d[3] = 255;
}
#endif

void expandRgb(std::uint8_t* d, const std::uint8_t* t, std::size_t count) {
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked once, on the first call. The shuffled version is compiled for a wider
    // instruction set than the rest, so it must not run without this test.
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle) {
        expandRgbShuffled(d, t, count);
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i, t += 3, d += 4) d[0] = t[0], d[1] = t[1], d[2] = t[2], d[3] = 255;
}

// One translucent colour over a run of pixels.
void blendFlatSpan(std::uint8_t* d, int count, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a) {
    // The source part is the same for the whole run, so it is multiplied once, and each pixel then
    // needs one multiplication per channel.
    const std::uint32_t keep = 255u - a, sr = r * a, sg = g * a, sb = b * a;
    int i = 0;
#if defined(__SSE2__)
    // Four opaque pixels a step, in 16-bit lanes: the same rounding as div255 below.
    const __m128i zero = _mm_setzero_si128();
    // The 128 that div255() adds for rounding is already in the source. The cast to short may turn
    // a value negative, but the bits stay the same and the lanes are used as unsigned. The alpha
    // lanes are 0 because opaque alpha is or-ed in at the end.
    const __m128i source = _mm_setr_epi16(static_cast<short>(sr + 128), static_cast<short>(sg + 128),
                                          static_cast<short>(sb + 128), 0, static_cast<short>(sr + 128),
                                          static_cast<short>(sg + 128), static_cast<short>(sb + 128), 0);
    const __m128i kept =
        _mm_setr_epi16(static_cast<short>(keep), static_cast<short>(keep), static_cast<short>(keep), 0,
                       static_cast<short>(keep), static_cast<short>(keep), static_cast<short>(keep), 0);
    const __m128i opaqueAlpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto half = [&](__m128i pixels) {
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(pixels, kept), source);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4, d += 16) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        // A group with a pixel that is not opaque ends the wide loop for good; the plain loop
        // below then tests each remaining pixel and hands the translucent ones to blend().
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, opaqueAlpha), opaqueAlpha)) != 0xFFFF)
            break;
        const __m128i low = half(_mm_unpacklo_epi8(pixels, zero)),
                      high = half(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                         _mm_or_si128(_mm_packus_epi16(low, high), opaqueAlpha));
    }
#endif
    for (; i < count; ++i, d += 4) {
        if (d[3] != 255) {
            blend(d, r, g, b, a);
            continue;
        }
        d[0] = static_cast<std::uint8_t>(div255(sr + d[0] * keep));
        d[1] = static_cast<std::uint8_t>(div255(sg + d[1] * keep));
        d[2] = static_cast<std::uint8_t>(div255(sb + d[2] * keep));
    }
}

// Straight-alpha texels over a run of pixels, each as blend() gives it. Four pixels a step over
// opaque ground: every channel is s * a + d * (255 - a), rounded, which leaves the pixel as it was
// where a is 0 and gives the texel where a is 255, so no texel needs a branch of its own.
void blendTexels(std::uint8_t* d, const std::uint8_t* t, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    auto mix = [&](__m128i source, __m128i ground) {
        // The shuffles copy a texel's alpha lane over its four lanes, so each channel is
        // multiplied by its own texel's alpha.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
        // The two weights add up to 255, so the sum is at most 255 * 255 + 128 and cannot overflow
        // an unsigned lane. The alpha lane comes out meaningless and is overwritten with 255 when
        // the halves are packed.
        const __m128i x = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(source, a), _mm_mullo_epi16(ground, _mm_sub_epi16(full, a))), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4, d += 16, t += 16) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        const __m128i alpha = _mm_and_si128(source, alphaBytes);
        // Four clear texels need neither a read nor a write of the ground, and four opaque ones
        // replace it whatever its alpha was, just as blend() does in both cases.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), source);
            continue;
        }
        const __m128i ground = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        // The wide formula assumes opaque ground. When one of the four pixels is translucent,
        // these four go through blend() singly and the next group is tried wide again.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(ground, alphaBytes), alphaBytes)) != 0xFFFF) {
            for (int k = 0; k < 16; k += 4) blend(d + k, t[k], t[k + 1], t[k + 2], t[k + 3]);
            continue;
        }
        const __m128i low = mix(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(ground, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(ground, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                         _mm_or_si128(_mm_packus_epi16(low, high), alphaBytes));
    }
#endif
    for (; i < count; ++i, d += 4, t += 4) blend(d, t[0], t[1], t[2], t[3]);
}

// Texels of an indexed picture as the RGBA pixels of their colours.
void expandIndexed(std::uint8_t* d, const std::uint8_t* t, std::size_t count, const std::uint32_t* palette) {
    // The index is not checked against the palette, so the palette must have an entry for each
    // index the picture uses. An entry is copied whole, so its bytes must already be in the
    // surface's r, g, b, a order.
    auto* out = reinterpret_cast<std::uint32_t*>(d);
    for (std::size_t i = 0; i < count; ++i) out[i] = palette[t[i]];
}

// A run of opaque texels (three bytes or an index each) as RGBA pixels.
template <int C>
void expandTexels(std::uint8_t* d, const std::uint8_t* t, std::size_t count, const std::uint32_t* palette) {
    // Four-channel texels must not come here, as the other branch reads three bytes a texel; the
    // callers copy or blend those directly.
    if constexpr (C == 1) {
        expandIndexed(d, t, count, palette);
    } else {
        expandRgb(d, t, count);
    }
}

// A scaled row's texels, one a pixel, as RGBA: `columns` holds the texel of each pixel.
template <int C>
void gatherTexels(std::uint32_t* out, const std::uint8_t* row, const int* columns, int count,
                  const std::uint32_t* palette) {
    for (int i = 0; i < count; ++i) {
        // The column numbers count texels, not bytes, hence the factor C. They may repeat, skip or
        // run backwards, which is how enlarged, reduced and mirrored rows are read.
        const std::uint8_t* t = row + columns[i] * C;
        std::uint32_t texel;
        if constexpr (C == 4) {
            std::memcpy(&texel, t, 4);
        } else if constexpr (C == 1) {
            texel = palette[*t];
        } else {
            const std::uint8_t p[4] = {t[0], t[1], t[2], 255};
            std::memcpy(&texel, p, 4);
        }
        out[i] = texel;
    }
}

// Clears the alpha of the texels whose pixels the stencil hides.
void hideUnmarked(std::uint8_t* texels, const std::uint8_t* marks, int count, std::uint8_t mask,
                  std::uint8_t value) {
    // An alpha of 0 makes blendTexels() leave the pixel alone, so the stencil test costs no branch
    // in the blending. With mask 3 and value 1, marks of 1 keep the texel, while 0 and 3 hide it.
    for (int i = 0; i < count; ++i)
        texels[i * 4 + 3] &= static_cast<std::uint8_t>((marks[i] & mask) == value ? 0xFF : 0);
}

// A source colour through the effect, as bytes.
void shade(const RenderEffect& e, float r, float g, float b, float a, std::uint8_t (&out)[4]) {
    // The channels came in by value, so the effect can change them in place without touching the
    // caller's.
    applyEffect(e, r, g, b, a);
    out[0] = toByte(r), out[1] = toByte(g), out[2] = toByte(b), out[3] = toByte(a);
}

}  // namespace

// A scale that is not positive falls back to 1, and each side is at least one pixel. The pixel
// sizes are computed from scale_, so it has to be declared before them in the class, as members
// are initialised in that order.
SoftwareRenderer::SoftwareRenderer(int designWidth, int designHeight, float pixelScale)
    : designWidth_(designWidth),
      designHeight_(designHeight),
      scale_(pixelScale > 0 ? pixelScale : 1.0f),
      pixelWidth_(std::max(1, static_cast<int>(std::lround(designWidth * scale_)))),
      pixelHeight_(std::max(1, static_cast<int>(std::lround(designHeight * scale_)))) {
    // SDL returns null when it cannot make the surface. The object still exists then, so the
    // methods that touch pixels test surface_ first.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    // Stencil rows are pixelWidth_ bytes apart while surface rows are pitch bytes apart, so the
    // two need separate offsets throughout.
    stencil_.assign(static_cast<std::size_t>(pixelWidth_) * pixelHeight_, 0);
    // Gives the surface an opaque black ground and an empty clip and stencil state, so that
    // drawing is possible before a frame is begun.
    beginFrame({0, 0, 0, 255});
}

SoftwareRenderer::~SoftwareRenderer() {
    if (surface_) SDL_FreeSurface(surface_);
}

// Records the scene, finds the boxes that changed, and replays the record into each. Nothing
// reaches the surface until the recording is complete.
void SoftwareRenderer::renderScene(Scene& scene) {
    if (!surface_) {
        Renderer::renderScene(scene);
        return;
    }
    // A frame drawn whole is recorded too, and drawn as the first frame of a kept run is.
    recording_ = true;
    // If drawing throws, recording must be switched off, or later direct calls would go on filling
    // the record. The surface is then no longer taken as a base, so the next frame is drawn whole.
    try {
        drawFrame(scene);
    } catch (...) {
        recording_ = false;
        kept_ = false;
        throw;
    }
    recording_ = false;
    const PixelBox surface{0, 0, pixelWidth_, pixelHeight_};
    // The comparison makes sense only while the surface still shows previous_, which is what kept_
    // says. In other cases the single box is the whole surface.
    redrawn_ = kept_ && redrawOnlyChanges_ ? FrameRecord::compare(previous_, frame_).boxes(surface)
                                           : std::vector<PixelBox>{surface};
    for (const PixelBox& box : redrawn_) replay(frame_, box);
    // The frame just drawn becomes the one to compare with. The swap has to come after the replay,
    // which still reads frame_.
    std::swap(previous_, frame_);
    kept_ = redrawOnlyChanges_;
    endFrame();
}

// Whichever way the setting goes, the next frame is drawn whole, because kept_ is cleared.
void SoftwareRenderer::setRedrawOnlyChanges(bool on) {
    redrawOnlyChanges_ = on;
    kept_ = false;
}

// Draws one changed box, as a single piece or split round an opaque picture. The pieces do not
// overlap, so a translucent draw is not blended twice onto a pixel.
void SoftwareRenderer::replay(const FrameRecord& frame, const PixelBox& box) {
    // A large box with a picture over most of it whose inside is opaque (a window's panel over the
    // city) is drawn in parts: inside, from that picture on; around it, as a box of its own.
    const long area = static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
    // Smaller boxes are replayed in one piece, without a search for something that covers them.
    if (area >= 128L * 128) {
        // Holds the command's index plus one, so that 0 can mean none was found.
        std::size_t occluder = 0;
        PixelBox inside;
        std::size_t levels = 0;
        const auto& commands = frame.commands();
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const FrameRecord::Command& c = commands[i];
            if (c.op == FrameRecord::Op::BEGIN_STENCIL) ++levels;
            if (c.op == FrameRecord::Op::POP_STENCIL && levels > 0) --levels;
            // Just quads outside the stencil levels are candidates, as a stencil could leave holes
            // in them. The level count follows the commands in order, and a surplus pop does not
            // take it below 0.
            if (c.op != FrameRecord::Op::QUAD || levels || c.hasEffect || !c.paints) continue;
            const PixelBox reach = c.box.intersect(box);
            // A picture must fill at least a quarter of the box to be worth the split. In a box of
            // 200 by 200 that is 10000 pixels. This quick test on the recorded box saves the
            // closer look at the texture.
            if (static_cast<long>(reach.x1 - reach.x0) * (reach.y1 - reach.y0) * 4 < area) continue;
            const auto v = frame.vertices(c);
            const RenderVertex corners[4] = {v[0], v[1], v[2], v[3]};
            const PixelBox opaque = opaqueInside(c.texture, corners, reach);
            if (static_cast<long>(opaque.x1 - opaque.x0) * (opaque.y1 - opaque.y0) * 4 >= area) {
                // A later match replaces an earlier one: it is drawn on top, so more of the
                // commands before it can be left out.
                occluder = i + 1;
                inside = opaque;
            }
        }
        if (occluder) {
            // The strips above and below take the full width, and the ones at the sides just the
            // rows between them. For a box 0..200 both ways and an inside of columns 50..150 and
            // rows 40..160, the side strips are columns 0..50 and 150..200, each over rows
            // 40..160.
            const PixelBox around[4] = {{box.x0, box.y0, box.x1, inside.y0},
                                        {box.x0, inside.y1, box.x1, box.y1},
                                        {box.x0, inside.y0, inside.x0, inside.y1},
                                        {inside.x1, inside.y0, box.x1, inside.y1}};
            for (const PixelBox& part : around)
                if (!part.empty()) replayFrom(frame, part, hiddenBefore(frame, part));
            // The picture need not be opaque everywhere, so hiddenBefore() may miss it; it may
            // also find a later draw that covers the inside. The larger index leaves out more.
            replayFrom(frame, inside, std::max(occluder, hiddenBefore(frame, inside)));
            return;
        }
    }
    replayFrom(frame, box, hiddenBefore(frame, box));
}

// Replays the record inside one box. A first of 0 means from the clear colour on; n means that
// command n - 1 is the first one drawn, and that it covers the box by itself.
void SoftwareRenderer::replayFrom(const FrameRecord& frame, const PixelBox& box, std::size_t first) {
    const Rgba clear = frame.clearColour();
    const std::uint8_t texel[4] = {clear.r, clear.g, clear.b, clear.a};
    std::uint32_t packed;
    std::memcpy(&packed, texel, 4);
    auto* px = static_cast<std::uint8_t*>(surface_->pixels);
    // What an opaque picture over the whole box hides (the clear under the city's ground, a
    // backdrop under a full-screen window) is not drawn.
    if (first == 0)
        for (int y = box.y0; y < box.y1; ++y)
            fillSpan(px + y * surface_->pitch + box.x0 * 4, box.x1 - box.x0, packed);
    // Marks left by the box before would let pixels through or hide them here. The joined box
    // encloses what was marked, so zeroing it is enough, and the boxes are then forgotten along
    // with the marks.
    if (stencilDirty_) {
        for (int y = stencilBox_.y0; y < stencilBox_.y1; ++y)
            std::fill_n(stencil_.begin() + static_cast<std::ptrdiff_t>(y) * pixelWidth_ + stencilBox_.x0,
                        stencilBox_.x1 - stencilBox_.x0, 0);
        stencilDirty_ = false;
        forgetStencilBoxes();
    }
    // The box lies at the bottom of the clip stack, and pushClipNow() cuts each clip by the one
    // below, so no draw can leave the box.
    clips_.assign(1, box);
    stencilLevels_.clear();
    writingStencil_ = false;
    std::size_t pushed = 0;
    const auto& commands = frame.commands();
    // Clips opened before this point are not replayed. The first draw's recorded box, already cut
    // by them, still covers the whole part, so they would cut nothing from it.
    for (auto at = commands.begin() + static_cast<std::ptrdiff_t>(first == 0 ? 0 : first - 1);
         at != commands.end(); ++at) {
        const FrameRecord::Command& c = *at;
        switch (c.op) {
            case FrameRecord::Op::QUAD:
                // Only draws are skipped when they miss the box. Clip and stencil commands run
                // regardless, because they set the state for the draws after them.
                if (c.box.overlaps(box)) {
                    const auto v = frame.vertices(c);
                    const RenderVertex corners[4] = {v[0], v[1], v[2], v[3]};
                    drawQuadNow(c.texture, corners, c.hasEffect ? &c.effect : nullptr);
                }
                break;
            case FrameRecord::Op::TRIANGLES:
                if (c.box.overlaps(box))
                    drawTrianglesNow(c.texture, frame.vertices(c), c.hasEffect ? &c.effect : nullptr);
                break;
            case FrameRecord::Op::PUSH_CLIP:
                pushClipNow(c.rect);
                ++pushed;
                break;
            case FrameRecord::Op::POP_CLIP:
                // The box itself stays, whatever the frame popped.
                if (pushed > 0) {
                    clips_.pop_back();
                    --pushed;
                }
                break;
            case FrameRecord::Op::BEGIN_STENCIL:
                beginStencilNow(c.threshold, c.inverted);
                break;
            case FrameRecord::Op::END_STENCIL:
                writingStencil_ = false;
                break;
            case FrameRecord::Op::POP_STENCIL:
                popStencilNow();
                break;
        }
    }
    // Nothing of the box may stay behind, or later direct drawing would still be clipped to it.
    clips_.clear();
    stencilLevels_.clear();
    writingStencil_ = false;
}

// Returns the index plus one of the last command that covers the box by itself, or 0 when there is
// none.
std::size_t SoftwareRenderer::hiddenBefore(const FrameRecord& frame, const PixelBox& box) const {
    // A draw outside every stencil level sets the whole box when it is an upright opaque picture or
    // fill, one colour, no effect, over all of it (a clip that cuts it cuts its recorded box). The
    // levels opened before it are closed again, so leaving them out changes nothing after it.
    std::size_t hidden = 0, levels = 0;
    const auto& commands = frame.commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const FrameRecord::Command& c = commands[i];
        if (c.op == FrameRecord::Op::BEGIN_STENCIL) ++levels;
        if (c.op == FrameRecord::Op::POP_STENCIL && levels > 0) --levels;
        // The recorded box is tested first because it is cheap, but it is a pixel wider than the
        // draw can reach, so passing here does not yet prove that the box is covered.
        if (c.op != FrameRecord::Op::QUAD || levels || c.hasEffect || !c.paints || c.box.x0 > box.x0 ||
            c.box.y0 > box.y0 || c.box.x1 < box.x1 || c.box.y1 < box.y1)
            continue;
        if (c.texture && !(c.texture->isOpaque() && c.texture->width() > 0 && c.texture->height() > 0))
            continue;
        const auto v = frame.vertices(c);
        const RenderVertex corners[4] = {v[0], v[1], v[2], v[3]};
        // Looking at one corner is enough, because uprightShape() then turns down quads whose
        // corners differ in colour.
        if (corners[0].color.a != 255) continue;
        UprightShape shape;
        if (!uprightShape(c.texture, corners, scale_, pixelHeight_, shape) || shape.empty) continue;
        // The exact pixels decide. An uncovered edge row would keep old pixels if the clear and
        // the earlier draws were left out.
        if (shape.pixels.x0 <= box.x0 && shape.pixels.y0 <= box.y0 && shape.pixels.x1 >= box.x1 &&
            shape.pixels.y1 >= box.y1)
            hidden = i + 1;
    }
    return hidden;
}

// Returns a box of pixels the quad surely sets to opaque ones, or an empty box. It may be smaller
// than the real opaque part, which costs speed but not correctness.
PixelBox SoftwareRenderer::opaqueInside(const Texture* texture, const RenderVertex (&c)[4],
                                        const PixelBox& within) const {
    if (c[0].color.a != 255) return {};
    UprightShape shape;
    if (!uprightShape(texture, c, scale_, pixelHeight_, shape) || shape.empty) return {};
    const PixelBox pixels = shape.pixels.intersect(within);
    // A plain fill or a wholly opaque texture covers all its pixels, so no rows need to be
    // measured.
    if (pixels.empty() || !texture || texture->isOpaque()) return pixels;
    // The row spans describe texture rows, and in a turned picture those lie along the pixel
    // columns, so such a picture is not measured.
    if (shape.turned || texture->width() <= 0 || texture->height() <= 0) return {};
    // The rows whose texels over all these columns are opaque: the longest run of them.
    const int tw = texture->width(), th = texture->height();
    // Texels run one way along the row, so the ones at the first and last pixel bound those
    // between. Mirrored pictures give them in reverse, hence the sorting below.
    const int a = texelAlong(float(pixels.x0), shape.x0, shape.dx, c[0].u, c[shape.ix].u, tw);
    const int b = texelAlong(float(pixels.x1 - 1), shape.x0, shape.dx, c[0].u, c[shape.ix].u, tw);
    const int lo = std::min(a, b), hi = std::max(a, b);
    PixelBox best;
    int run = pixels.y0;
    // The loop goes one row past the end, where nothing is covered, so that a run reaching the
    // last row is closed as well.
    for (int py = pixels.y0; py <= pixels.y1; ++py) {
        bool covered = false;
        if (py < pixels.y1) {
            const int row = texelAlong(float(py), shape.y0, shape.dy, c[0].v, c[shape.iy].v, th);
            const Texture::RowSpan& span = texture->rowSpan(row);
            covered = span.opaque && span.first <= lo && span.end > hi;
        }
        if (covered) continue;
        // With rows 10 to 19 and row 14 uncovered, row 14 closes a run of 4 and the next starts at
        // 15; the extra step at 20 closes a run of 5, which wins. On a tie the earlier run stays.
        if (py - run > best.y1 - best.y0) best = {pixels.x0, run, pixels.x1, py};
        run = py + 1;
    }
    return best;
}

// A box the draw cannot leave, used to record and compare it. Vertices that are not finite are
// skipped, and with no others the result is empty.
PixelBox SoftwareRenderer::reach(std::span<const RenderVertex> vertices) const {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool any = false;
    for (const RenderVertex& v : vertices) {
        const float x = v.x * scale_, y = pixelHeight_ - v.y * scale_;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (!any) {
            x0 = x1 = x, y0 = y1 = y;
            any = true;
        } else {
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (!any) return {};
    // A pixel wider on each side than any triangle or quad can reach.
    auto cut = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    // Clamping before the cast matters: a float too large for an int has no defined result, and
    // the extra pixel on each side could overflow.
    return {cut(std::floor(x0)) - 1, cut(std::floor(y0)) - 1, cut(std::ceil(x1)) + 1, cut(std::ceil(y1)) + 1};
}

// Each edge is rounded by itself, not the size, so rectangles that share an edge meet without a
// gap or an overlap. At scale 1 and height 100, y = 10 and h = 20 become rows 70 to 90. The result
// may reach past the surface.
PixelBox SoftwareRenderer::pixelsOf(const RenderRect& r) const {
    return {static_cast<int>(std::lround(r.x * scale_)),
            static_cast<int>(std::lround(pixelHeight_ - (r.y + r.h) * scale_)),
            static_cast<int>(std::lround((r.x + r.w) * scale_)),
            static_cast<int>(std::lround(pixelHeight_ - r.y * scale_))};
}

// While recording, this only starts the record and keeps the colour; the surface still shows the
// last frame and must stay as it is for the comparison to be of use.
void SoftwareRenderer::beginFrame(Rgba clear) {
    if (!surface_) return;
    if (recording_) {
        frame_.begin(clear, PixelBox{0, 0, pixelWidth_, pixelHeight_});
        return;
    }
    drawnDirectly();
    const std::uint8_t texel[4] = {clear.r, clear.g, clear.b, clear.a};
    std::uint32_t packed;
    std::memcpy(&packed, texel, 4);
    auto* px = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < pixelHeight_; ++y) fillSpan(px + y * surface_->pitch, pixelWidth_, packed);
    // The whole stencil is zeroed, but only when something marked it. Clips or levels a frame left
    // open do not carry over into the next.
    if (stencilDirty_) std::fill(stencil_.begin(), stencil_.end(), 0);
    stencilDirty_ = false;
    forgetStencilBoxes();
    clips_.clear();
    stencilLevels_.clear();
    writingStencil_ = false;
}

// The record gets the rectangle, which the replay rounds again, and its pixels, by which the
// record can cut the boxes of later draws.
void SoftwareRenderer::pushClipRect(const RenderRect& r) {
    if (recording_) {
        frame_.pushClip(r, pixelsOf(r));
        return;
    }
    drawnDirectly();
    pushClipNow(r);
}

void SoftwareRenderer::pushClipNow(const RenderRect& r) {
    // Because each entry is cut by the one below, the top one is the whole clip. Two clips that do
    // not meet give a reversed box, such as columns 20 to 10, which the drawing code takes as
    // empty.
    PixelBox box = pixelsOf(r);
    if (!clips_.empty()) {
        const PixelBox& outer = clips_.back();
        box = {std::max(box.x0, outer.x0), std::max(box.y0, outer.y0), std::min(box.x1, outer.x1),
               std::min(box.y1, outer.y1)};
    }
    clips_.push_back(box);
}

void SoftwareRenderer::popClipRect() {
    if (recording_) {
        frame_.popClip();
        return;
    }
    // A pop with nothing pushed is ignored.
    if (!clips_.empty()) clips_.pop_back();
}

// The box that drawing may touch. The pixel loops do no bounds checks of their own, so they depend
// on this cut to the surface.
PixelBox SoftwareRenderer::clipBox() const {
    PixelBox box{0, 0, pixelWidth_, pixelHeight_};
    if (!clips_.empty()) {
        // A clip rectangle may reach past the surface; nothing is drawn there.
        const PixelBox& c = clips_.back();
        box = {std::max(0, c.x0), std::max(0, c.y0), std::min(pixelWidth_, c.x1),
               std::min(pixelHeight_, c.y1)};
    }
    return box;
}

namespace {

// An empty box holds no place, so it is replaced and not stretched; otherwise the join would
// always reach from its corner.
PixelBox joined(const PixelBox& a, int x0, int y0, int x1, int y1) {
    return a.empty()
               ? PixelBox{x0, y0, x1, y1}
               : PixelBox{std::min(a.x0, x0), std::min(a.y0, y0), std::max(a.x1, x1), std::max(a.y1, y1)};
}

}  // namespace

// A bit is used again by the next level at the same depth, so it must be zero before that level
// marks anything.
void SoftwareRenderer::clearStencilBit(std::uint8_t bit) {
    // A level nested past the deepest has no bit.
    if (!stencilDirty_ || bit == 0) return;
    // Only the box where this bit was set holds it.
    PixelBox& box = bitBoxes_[std::countr_zero(bit)];
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint8_t* row = stencil_.data() + static_cast<std::size_t>(y) * pixelWidth_;
        for (int x = box.x0; x < box.x1; ++x) row[x] &= static_cast<std::uint8_t>(~bit);
    }
    // Just this bit's box is reset. stencilBox_ stays, since marks of other levels may still lie
    // inside it.
    box = {};
}

// Has to be called with the drawn area before or while marking, because clearing looks only inside
// these boxes. The area may be larger than what is really marked. The bit must not be 0, which has
// no entry in bitBoxes_.
void SoftwareRenderer::markStencil(std::uint8_t bit, int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    stencilBox_ = joined(stencilBox_, x0, y0, x1, y1);
    PixelBox& box = bitBoxes_[std::countr_zero(bit)];
    box = joined(box, x0, y0, x1, y1);
}

// Right only once the stencil itself has been zeroed, as marks outside a box would not be found
// again.
void SoftwareRenderer::forgetStencilBoxes() {
    stencilBox_ = {};
    for (PixelBox& box : bitBoxes_) box = {};
}

void SoftwareRenderer::beginStencil(float alphaThreshold, bool inverted) {
    if (recording_) {
        frame_.beginStencil(alphaThreshold, inverted);
        return;
    }
    drawnDirectly();
    beginStencilNow(alphaThreshold, inverted);
}

void SoftwareRenderer::beginStencilNow(float alphaThreshold, bool inverted) {
    // A level too deep is still pushed, with bit 0, so that its pop stays paired. stencilTest()
    // leaves it out of the mask, and while it is being marked, draws neither mark nor paint.
    if (stencilLevels_.size() >= kMaxStencilLevels) {
        logOnce("render:stencil-depth", "renderer: stencil clipping nested too deep, inner levels ignored");
        stencilLevels_.push_back({0, alphaThreshold, inverted});
        writingStencil_ = true;
        return;
    }
    // The depth picks the bit: the first level gets 1, the third 4 and the eighth 128.
    const auto bit = static_cast<std::uint8_t>(1u << stencilLevels_.size());
    clearStencilBit(bit);
    stencilLevels_.push_back({bit, alphaThreshold, inverted});
    writingStencil_ = true;
}

void SoftwareRenderer::endStencil() {
    if (recording_) {
        frame_.endStencil();
        return;
    }
    // The marks stay. From here on they clip the draws, until the level is popped.
    writingStencil_ = false;
}

void SoftwareRenderer::popStencil() {
    if (recording_) {
        frame_.popStencil();
        return;
    }
    popStencilNow();
}

void SoftwareRenderer::popStencilNow() {
    if (stencilLevels_.empty()) return;
    // The level's bit is read before the level is removed. An outer level does not go back to
    // being marked afterwards, as writing is switched off.
    clearStencilBit(stencilLevels_.back().bit);
    stencilLevels_.pop_back();
    writingStencil_ = false;
}

// Folds the open levels into one mask and one value, so a pixel needs a single compare however
// deep the nesting is.
SoftwareRenderer::StencilTest SoftwareRenderer::stencilTest() const {
    StencilTest st;
    // While a level is being marked, only the levels outside it clip.
    const std::size_t active = writingStencil_ ? stencilLevels_.size() - 1 : stencilLevels_.size();
    for (std::size_t i = 0; i < active; ++i) {
        const StencilLevel& level = stencilLevels_[i];
        if (level.bit == 0) continue;
        // An ordinary level wants its bit set and an inverted one wants it clear. An ordinary
        // first level and an inverted second one give mask 3 and value 1: marked by the first and
        // not by the second.
        st.mask |= level.bit;
        if (!level.inverted) st.value |= level.bit;
    }
    if (writingStencil_ && !stencilLevels_.empty()) {
        st.writing = true;
        st.writeBit = stencilLevels_.back().bit;
        st.writeThreshold = stencilLevels_.back().threshold;
    }
    return st;
}

[[gnu::always_inline]] inline void SoftwareRenderer::plot(std::size_t index, std::uint8_t* d,
                                                          const StencilTest& st, std::uint8_t r,
                                                          std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Without levels the mask and the value are both 0, so each pixel passes.
    if ((stencil_[index] & st.mask) != st.value) return;
    if (st.writing) {
        // The compare is strict, so at threshold 0 a clear pixel does not mark, while below 0 even
        // that one does. Marking draws nothing on the surface.
        if (st.writeBit && a / 255.0f > st.writeThreshold) {
            stencil_[index] |= st.writeBit;
            stencilDirty_ = true;
        }
        return;
    }
    blend(d, r, g, b, a);
}

void SoftwareRenderer::drawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                                     const RenderEffect* effect) {
    if (!surface_) return;
    // An effect that changes nothing is dropped, so the draw can take the faster paths and still
    // counts as a cover for what lies beneath it.
    if (effect && effect->isIdentity()) effect = nullptr;
    if (recording_) {
        // One or two vertices left over at the end form no triangle and are not recorded; they can
        // only make the reach larger than needed.
        frame_.draw(FrameRecord::Op::TRIANGLES, texture, vertices.first(vertices.size() / 3 * 3), effect,
                    reach(vertices));
        return;
    }
    drawnDirectly();
    drawTrianglesNow(texture, vertices, effect);
}

void SoftwareRenderer::drawTrianglesNow(const Texture* texture, std::span<const RenderVertex> vertices,
                                        const RenderEffect* effect) {
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        rasterise(texture, vertices[i], vertices[i + 1], vertices[i + 2], effect);
    }
}

// The same steps as for triangles, but recorded as a quad, since the search for covering pictures
// looks at quads alone.
void SoftwareRenderer::drawQuad(const Texture* texture, const RenderVertex (&c)[4],
                                const RenderEffect* effect) {
    if (!surface_) return;
    if (effect && effect->isIdentity()) effect = nullptr;
    if (recording_) {
        frame_.draw(FrameRecord::Op::QUAD, texture, c, effect, reach(c));
        return;
    }
    drawnDirectly();
    drawQuadNow(texture, c, effect);
}

void SoftwareRenderer::drawQuadNow(const Texture* texture, const RenderVertex (&c)[4],
                                   const RenderEffect* effect) {
    if (!drawUprightQuad(texture, c, effect)) {
        // The two triangles share the diagonal from c[0] to c[2]. The fill rule gives a pixel on
        // it to one of them, so a translucent quad has no darker line there.
        const RenderVertex tris[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
        drawTrianglesNow(texture, tris, effect);
    }
}

// True means the quad is dealt with, even if nothing was visible; false sends it to the triangles.
// The cases are tried from the cheapest to the most general, and each later one relies on what the
// earlier ones have ruled out.
bool SoftwareRenderer::drawUprightQuad(const Texture* texture, const RenderVertex (&c)[4],
                                       const RenderEffect* effect) {
    const Rgba color = c[0].color;
    UprightShape shape;
    if (!uprightShape(texture, c, scale_, pixelHeight_, shape)) return false;
    if (shape.empty) return true;
    const int ix = shape.ix, iy = shape.iy;
    const float x0 = shape.x0, y0 = shape.y0, dx = shape.dx, dy = shape.dy;
    const bool turned = shape.turned;
    const PixelBox box = clipBox();
    const int px0 = std::max(box.x0, shape.pixels.x0), px1 = std::min(box.x1, shape.pixels.x1);
    const int py0 = std::max(box.y0, shape.pixels.y0), py1 = std::min(box.y1, shape.pixels.y1);
    if (px0 >= px1 || py0 >= py1) return true;

    const StencilTest st = stencilTest();
    // The box is noted before the pixels are marked, already cut to the clip, whichever path below
    // does the marking.
    if (st.writing && st.writeBit) markStencil(st.writeBit, px0, py0, px1, py1);
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    const int pitch = surface_->pitch;

    if (!texture) {
        std::uint8_t src[4] = {color.r, color.g, color.b, color.a};
        // One colour fills the quad, so the effect is worked out once and not per pixel.
        if (effect)
            shade(*effect, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f, src);
        if (src[3] == 255 && st.mask == 0 && !st.writing) {
            std::uint32_t packed;
            std::memcpy(&packed, src, 4);
            for (int py = py0; py < py1; ++py) fillSpan(pixels + py * pitch + px0 * 4, px1 - px0, packed);
            return true;
        }
        // A clear fill can be dropped only when it paints. While marking with a threshold below 0
        // it still has to mark.
        if (src[3] == 0 && !st.writing) return true;
        if (st.mask == 0 && !st.writing) {
            for (int py = py0; py < py1; ++py)
                blendFlatSpan(pixels + py * pitch + px0 * 4, px1 - px0, src[0], src[1], src[2], src[3]);
            return true;
        }
        for (int py = py0; py < py1; ++py) {
            std::uint8_t* d = pixels + py * pitch + px0 * 4;
            std::size_t index = static_cast<std::size_t>(py) * pixelWidth_ + px0;
            for (int px = px0; px < px1; ++px, d += 4, ++index)
                plot(index, d, st, src[0], src[1], src[2], src[3]);
        }
        return true;
    }

    // Texel column (or row, when turned) per pixel column, and the other per pixel row, sampled at
    // the pixel centres as the triangles would.
    const int tw = texture->width(), th = texture->height();
    // A texture without size has no texel to read, and texelAlong() needs a size of at least 1.
    if (tw <= 0 || th <= 0) return true;
    // The column lookup is the same for each row, so it is worked out once. The buffers are
    // members, so their storage is used again by the next draw.
    spanTexels_.resize(static_cast<std::size_t>(px1 - px0));
    for (int px = px0; px < px1; ++px)
        spanTexels_[px - px0] = turned ? texelAlong(float(px), x0, dx, c[0].v, c[ix].v, th)
                                       : texelAlong(float(px), x0, dx, c[0].u, c[ix].u, tw);
    rowTexels_.resize(static_cast<std::size_t>(py1 - py0));
    for (int py = py0; py < py1; ++py)
        rowTexels_[py - py0] = turned ? texelAlong(float(py), y0, dy, c[0].u, c[iy].u, tw)
                                      : texelAlong(float(py), y0, dy, c[0].v, c[iy].v, th);

    const std::uint8_t* texels = texture->pixels().data();
    const std::uint32_t* palette = texture->palette();
    const bool white = color == Rgba{255, 255, 255, 255};
    // A transparent texel leaves the pixel alone, unless every covered texel marks the stencil.
    const bool skipClear = !st.writing || st.writeThreshold >= 0;
    const int channels = texture->channels();
    // Rows of texels are taken to follow each other without padding.
    const std::size_t rowBytes = static_cast<std::size_t>(tw) * channels;
    // The general path, one pixel at a time, for effects and turned pictures. The tags are types,
    // so the tests on them are settled at compile time and cost nothing in the inner loop.
    auto drawRows = [&](auto turnedTag, auto plainTag, auto channelsTag) {
        constexpr bool TURNED = decltype(turnedTag)::value, PLAIN = decltype(plainTag)::value;
        constexpr int C = decltype(channelsTag)::value;
        for (int py = py0; py < py1; ++py) {
            const int rowTexel = rowTexels_[py - py0];
            std::uint8_t* d = pixels + py * pitch + px0 * 4;
            std::size_t index = static_cast<std::size_t>(py) * pixelWidth_ + px0;
            const std::uint8_t* texRow = texels + static_cast<std::size_t>(rowTexel) * rowBytes;
            for (int px = px0; px < px1; ++px, d += 4, ++index) {
                const int spanTexel = spanTexels_[px - px0];
                // In a turned picture the pixel's column picks the texture row and the pixel's row
                // picks the texel within it.
                const std::uint8_t* t =
                    TURNED ? texels + spanTexel * rowBytes + rowTexel * C : texRow + spanTexel * C;
                // From here on t points at the four bytes of the palette entry, so the code below
                // reads an indexed texel like an RGBA one.
                if constexpr (C == 1) t = reinterpret_cast<const std::uint8_t*>(palette + *t);
                const std::uint8_t alpha = C == 3 ? 255 : t[3];
                if (alpha == 0 && skipClear) continue;
                std::uint8_t src[4];
                if (effect) {
                    shade(*effect, color.r / 255.0f * (t[0] / 255.0f), color.g / 255.0f * (t[1] / 255.0f),
                          color.b / 255.0f * (t[2] / 255.0f), color.a / 255.0f * (alpha / 255.0f), src);
                } else if (white) {
                    src[0] = t[0], src[1] = t[1], src[2] = t[2], src[3] = alpha;
                } else {
                    src[0] = mul255(color.r, t[0]), src[1] = mul255(color.g, t[1]);
                    src[2] = mul255(color.b, t[2]), src[3] = mul255(color.a, alpha);
                }
                if constexpr (PLAIN) {
                    blend(d, src[0], src[1], src[2], src[3]);
                } else {
                    plot(index, d, st, src[0], src[1], src[2], src[3]);
                }
            }
        }
    };
    auto oneToOne = [&] {
        // Each pixel must take the texel right after its neighbour's. A mirrored or scaled row
        // fails, and a single column passes. Rows are not tested, so the height may still be
        // scaled.
        for (std::size_t i = 1; i < spanTexels_.size(); ++i)
            if (spanTexels_[i] != spanTexels_[i - 1] + 1) return false;
        return true;
    };
    // The common sprite: its texels as they are, blended straight over. Each row draws only the
    // columns of its visible texels, and copies a row whose visible texels are all opaque. At one
    // texel per pixel a row's texels are read in place; scaled, they are gathered first.
    // Tinted or tested against the stencil, a row's visible texels are gathered, tinted, cleared
    // where the stencil hides them and blended in steps.
    const bool tested = st.mask != 0;
    auto drawSpans = [&](auto channelsTag) {
        constexpr int C = decltype(channelsTag)::value;
        const int columns = px1 - px0;
        const int firstTexel = spanTexels_.front();
        // False for a picture mirrored along x, whose texel numbers fall from left to right; such
        // a row is gathered like a scaled one.
        const bool forward = firstTexel <= spanTexels_.back();
        const bool unscaled = forward && oneToOne();
        const bool direct = white && !tested;
        gathered_.resize(static_cast<std::size_t>(columns));
        for (int py = py0; py < py1; ++py) {
            const int rowTexel = rowTexels_[py - py0];
            const Texture::RowSpan& span = texture->rowSpan(rowTexel);
            // A row without a visible texel draws nothing.
            if (span.first >= span.end) continue;
            int from = 0, to = columns;
            if (unscaled) {
                // From texels to pixel columns: with firstTexel 4, visible texels 6 to 9 (end 10)
                // and 5 columns, from is 2 and to is 5.
                from = std::max(0, span.first - firstTexel);
                to = std::min(columns, span.end - firstTexel);
                if (from >= to) continue;
            } else {
                // The texel columns run one way along the row, so the visible ones are one run of it.
                auto visible = [&](int i) {
                    return spanTexels_[i] >= span.first && spanTexels_[i] < span.end;
                };
                // Both ends are trimmed until they lie in the visible run. In a mirrored row the
                // high texels come first, so the two bounds change places.
                if (forward) {
                    while (from < to && spanTexels_[from] < span.first) ++from;
                    while (to > from && spanTexels_[to - 1] >= span.end) --to;
                } else {
                    while (from < to && spanTexels_[from] >= span.end) ++from;
                    while (to > from && spanTexels_[to - 1] < span.first) --to;
                }
                if (from >= to || !visible(from)) continue;
            }
            const std::uint8_t* texRow = texels + static_cast<std::size_t>(rowTexel) * rowBytes;
            std::uint8_t* d = pixels + py * pitch + (px0 + from) * 4;
            const auto count = static_cast<std::size_t>(to - from);
            if (!direct) {
                auto* out = reinterpret_cast<std::uint8_t*>(gathered_.data());
                if (unscaled) {
                    const std::uint8_t* t = texRow + static_cast<std::size_t>(firstTexel + from) * C;
                    if constexpr (C == 4) {
                        std::memcpy(out, t, count * 4);
                    } else {
                        expandTexels<C>(out, t, count, palette);
                    }
                } else {
                    gatherTexels<C>(gathered_.data(), texRow, spanTexels_.data() + from,
                                    static_cast<int>(count), palette);
                }
                // The tint comes from the quad's colour, alpha included, so a half-transparent
                // colour also fades opaque texels. That is why this branch blends even where the
                // row's span is opaque.
                if (!white) tintTexels(out, static_cast<int>(count), color);
                if (tested)
                    hideUnmarked(out,
                                 stencil_.data() + static_cast<std::size_t>(py) * pixelWidth_ + px0 + from,
                                 static_cast<int>(count), st.mask, st.value);
                blendTexels(d, out, static_cast<int>(count));
                continue;
            }
            if (unscaled) {
                const std::uint8_t* t = texRow + static_cast<std::size_t>(firstTexel + from) * C;
                if constexpr (C == 4) {
                    // An opaque span covers what was there, so it can be copied without reading
                    // the surface.
                    if (span.opaque) {
                        std::memcpy(d, t, count * 4);
                    } else {
                        blendTexels(d, t, static_cast<int>(count));
                    }
                } else if (span.opaque) {
                    expandTexels<C>(d, t, count, palette);
                } else {
                    // Indexed texels with alpha: their colours first, then blended.
                    expandTexels<C>(reinterpret_cast<std::uint8_t*>(gathered_.data()), t, count, palette);
                    blendTexels(d, reinterpret_cast<const std::uint8_t*>(gathered_.data()),
                                static_cast<int>(count));
                }
                continue;
            }
            if (span.opaque) {
                // With nothing to blend, the texels are gathered straight into the surface row and
                // need no buffer.
                gatherTexels<C>(reinterpret_cast<std::uint32_t*>(d), texRow, spanTexels_.data() + from,
                                static_cast<int>(count), palette);
                continue;
            }
            gatherTexels<C>(gathered_.data(), texRow, spanTexels_.data() + from, static_cast<int>(count),
                            palette);
            blendTexels(d, reinterpret_cast<const std::uint8_t*>(gathered_.data()), static_cast<int>(count));
        }
    };
    const bool plain = st.mask == 0 && !st.writing;
    // An opaque image at one texel per pixel is a copy, row by row.
    if (plain && white && !effect && !turned && texture->isOpaque() && oneToOne()) {
        const std::size_t count = static_cast<std::size_t>(px1 - px0);
        for (int py = py0; py < py1; ++py) {
            // The row comes from rowTexels_ each time, so a picture flipped or stretched along y
            // is copied correctly too.
            const std::uint8_t* from =
                texels + rowTexels_[py - py0] * rowBytes + spanTexels_.front() * channels;
            std::uint8_t* d = pixels + py * pitch + px0 * 4;
            if (channels == 4) {
                std::memcpy(d, from, count * 4);
            } else if (channels == 1) {
                expandIndexed(d, from, count, palette);
            } else {
                expandRgb(d, from, count);
            }
        }
        return true;
    }
    // Turns the channel count known at run time into a type, so each path is compiled once per
    // format. A count other than 4 or 3 is treated as indexed.
    auto byChannels = [&](auto&& draw) {
        if (channels == 4) {
            draw(std::integral_constant<int, 4>{});
        } else if (channels == 3) {
            draw(std::integral_constant<int, 3>{});
        } else {
            draw(std::integral_constant<int, 1>{});
        }
    };
    // Marking the stencil: a texel marks where its alpha, tinted, passes the threshold (or, below
    // 0, everywhere it covers) and the outer levels let it through. The alpha the float test
    // passes from is found once, so each pixel is one compare.
    auto markSpans = [&](auto channelsTag) {
        constexpr int C = decltype(channelsTag)::value;
        // With a threshold below 0, least stays 0 and each covered pixel passes, whatever its
        // alpha.
        int least = 0;
        if (st.writeThreshold >= 0) {
            least = 256;
            // The tinted alpha does not fall as a rises, so one bound stands for the whole test.
            // At threshold 0.5 an opaque tint gives 128; a tint alpha of 128 gives 255, since 254
            // only reaches 127.
            for (int a = 0; a < 256; ++a)
                if (mul255(color.a, static_cast<std::uint8_t>(a)) / 255.0f > st.writeThreshold) {
                    least = a;
                    break;
                }
            // Still 256 means that even an opaque texel is too faint under this tint, so nothing
            // can be marked.
            if (least > 255) return;
        }
        const int columns = px1 - px0;
        bool marked = false;
        for (int py = py0; py < py1; ++py) {
            const int rowTexel = rowTexels_[py - py0];
            const std::uint8_t* texRow = texels + static_cast<std::size_t>(rowTexel) * rowBytes;
            std::uint8_t* marks = stencil_.data() + static_cast<std::size_t>(py) * pixelWidth_ + px0;
            std::uint8_t any = 0;
            for (int i = 0; i < columns; ++i) {
                int alpha = 255;
                if constexpr (C == 4) alpha = texRow[spanTexels_[i] * 4 + 3];
                // The palette entry is read as a number here, with alpha in its top byte.
                if constexpr (C == 1) alpha = static_cast<int>(palette[texRow[spanTexels_[i]]] >> 24);
                const bool mark = alpha >= least && (marks[i] & st.mask) == st.value;
                marks[i] |= mark ? st.writeBit : 0;
                any |= mark;
            }
            marked |= any != 0;
        }
        // The flag is set only if a texel really marked, so an empty shape does not cause a later
        // clearing.
        if (marked) stencilDirty_ = true;
    };
    // Marking ends here even for a level without a bit: the quad must not be painted while a level
    // is being marked.
    if (st.writing && !effect && !turned) {
        if (st.writeBit) byChannels(markSpans);
        return true;
    }
    // What remains after this is turned or has an effect, and goes through drawRows.
    if (!st.writing && !effect && !turned) {
        byChannels(drawSpans);
        return true;
    }
    auto rows = [&](auto turnedTag, auto plainTag) {
        byChannels([&](auto channelsTag) { drawRows(turnedTag, plainTag, channelsTag); });
    };
    if (turned) {
        plain ? rows(std::true_type{}, std::true_type{}) : rows(std::true_type{}, std::false_type{});
    } else {
        plain ? rows(std::false_type{}, std::true_type{}) : rows(std::false_type{}, std::false_type{});
    }
    return true;
}

// Draws any triangle, testing each pixel centre against the three edges and mixing the corners by
// their weights. It serves the quads uprightShape() turns down.
void SoftwareRenderer::rasterise(const Texture* texture, const RenderVertex& va, const RenderVertex& vb,
                                 const RenderVertex& vc, const RenderEffect* effect) {
    const float ax = va.x * scale_, ay = pixelHeight_ - va.y * scale_;
    float bx = vb.x * scale_, by = pixelHeight_ - vb.y * scale_;
    float cx = vc.x * scale_, cy = pixelHeight_ - vc.y * scale_;
    const RenderVertex* pb = &vb;
    const RenderVertex* pc = &vc;
    float area = edge(ax, ay, bx, by, cx, cy);
    // A triangle without area covers nothing and would divide by zero below. A coordinate that is
    // not finite shows up in the area as well.
    if (area == 0 || !std::isfinite(area)) return;
    // Swapping two corners makes the winding positive, so inside means >= 0 for all three edges.
    // The vertex pointers change places with the positions, or colours and texture coordinates
    // would go to the wrong corners.
    if (area < 0) {
        std::swap(bx, cx);
        std::swap(by, cy);
        std::swap(pb, pc);
        area = -area;
    }

    const PixelBox box = clipBox();
    const int x0 = std::max(box.x0, floorInt(std::min({ax, bx, cx})));
    const int x1 = std::min(box.x1, ceilInt(std::max({ax, bx, cx})));
    const int y0 = std::max(box.y0, floorInt(std::min({ay, by, cy})));
    const int y1 = std::min(box.y1, ceilInt(std::max({ay, by, cy})));
    if (x0 >= x1 || y0 >= y1) return;

    // Edge i is opposite vertex i; the bias drops pixels exactly on edges that are not top-left.
    const bool tl0 = isTopLeft(bx, by, cx, cy), tl1 = isTopLeft(cx, cy, ax, ay),
               tl2 = isTopLeft(ax, ay, bx, by);
    // ex holds the start and ey the end of each edge, in the order of the weights w0, w1 and w2.
    const float ex[3][2] = {{bx, by}, {cx, cy}, {ax, ay}};
    const float ey[3][2] = {{cx, cy}, {ax, ay}, {bx, by}};
    const StencilTest st = stencilTest();
    if (st.writing && st.writeBit) markStencil(st.writeBit, x0, y0, x1, y1);
    const bool skipClear = !st.writing || st.writeThreshold >= 0;
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    const float inv = 1.0f / area;

    for (int py = y0; py < y1; ++py) {
        const float sy = py + 0.5f;
        // The row's span: where every edge function can be >= 0, a pixel wider each way for
        // rounding; each pixel is still tested exactly.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        bool empty = false;
        for (int e = 0; e < 3; ++e) {
            // An edge value is c - dyE * (sx - sax), so it is >= 0 up to sax + c / dyE when dyE is
            // positive, and from there on when it is negative. On a horizontal edge it is c for
            // the whole row, so a negative c rules the row out.
            const float sax = ex[e][0], say = ex[e][1], sbx = ey[e][0], sby = ey[e][1];
            const float dyE = sby - say, c = (sbx - sax) * (sy - say);
            if (dyE > 0) {
                hi = std::min(hi, sax + c / dyE);
            } else if (dyE < 0) {
                lo = std::max(lo, sax + c / dyE);
            } else if (c < 0) {
                empty = true;
            }
        }
        // Written with a negation so that a bound that is not a number also skips the row.
        if (empty || !(lo <= hi)) continue;
        // Pixel px has its centre at px + 0.5, hence the half taken off before rounding. The
        // widened range is cut to the clip again.
        const int sx0 = std::max(x0, floorInt(lo - 0.5f) - 1), sx1 = std::min(x1, ceilInt(hi - 0.5f) + 1);
        for (int px = sx0; px < sx1; ++px) {
            const float sx = px + 0.5f;
            const float w0 = edge(bx, by, cx, cy, sx, sy);
            const float w1 = edge(cx, cy, ax, ay, sx, sy);
            const float w2 = edge(ax, ay, bx, by, sx, sy);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // A value of exactly 0 means the centre lies on the edge, and then the edge's side
            // decides whether the pixel belongs here or to the neighbour.
            if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
            const std::size_t index = static_cast<std::size_t>(py) * pixelWidth_ + px;

            // The three edge values add up to the area, so these weights add up to 1, and each is
            // 1 at its own corner.
            const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
            float r = (va.color.r * l0 + pb->color.r * l1 + pc->color.r * l2) / 255.0f;
            float g = (va.color.g * l0 + pb->color.g * l1 + pc->color.g * l2) / 255.0f;
            float b = (va.color.b * l0 + pb->color.b * l1 + pc->color.b * l2) / 255.0f;
            float a = (va.color.a * l0 + pb->color.a * l1 + pc->color.a * l2) / 255.0f;
            if (texture) {
                const float u = va.u * l0 + pb->u * l1 + pc->u * l2;
                const float v = va.v * l0 + pb->v * l1 + pc->v * l2;
                const Rgba t = texture->sample(u, v);
                // While a level with a threshold below 0 is marked, clear texels have to go on to
                // plot(), because they mark too.
                if (t.a == 0 && skipClear) continue;
                r *= t.r / 255.0f;
                g *= t.g / 255.0f;
                b *= t.b / 255.0f;
                a *= t.a / 255.0f;
            }
            std::uint8_t src[4];
            if (effect) {
                shade(*effect, r, g, b, a, src);
            } else {
                src[0] = toByte(r), src[1] = toByte(g), src[2] = toByte(b), src[3] = toByte(a);
            }
            plot(index, pixels + py * surface_->pitch + px * 4, st, src[0], src[1], src[2], src[3]);
        }
    }
}

// Takes design coordinates, with y growing upwards, so y = 0 lies in the last surface row.
Rgba SoftwareRenderer::readPixel(float x, float y) const {
    const int px = static_cast<int>(std::floor(x * scale_));
    return surfacePixel(px, pixelHeight_ - 1 - static_cast<int>(std::floor(y * scale_)));
}

Rgba SoftwareRenderer::surfacePixel(int px, int py) const {
    // Outside the surface, or without one, the answer is transparent black, so callers need no
    // bounds check.
    if (!surface_ || px < 0 || py < 0 || px >= pixelWidth_ || py >= pixelHeight_) return {0, 0, 0, 0};
    const auto* d = static_cast<const std::uint8_t*>(surface_->pixels) + py * surface_->pitch + px * 4;
    return {d[0], d[1], d[2], d[3]};
}

// Writes the surface as it stands at the moment of the call. A failure is logged with its reason
// and returned as false; a missing surface gives false without a message.
bool SoftwareRenderer::saveScreenshot(const std::string& path) const {
    if (!surface_) return false;
    std::string error;
    if (!writePng(path, static_cast<const std::uint8_t*>(surface_->pixels), surface_->w, surface_->h,
                  surface_->pitch, error)) {
        log("renderer: cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
