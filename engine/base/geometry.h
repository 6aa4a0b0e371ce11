/*
 * Plain value types for points, sizes, rectangles and colours, usable in constant expressions. A
 * rectangle stores its origin and size and derives its far edges and middle on demand, and its
 * tests and union are built on those edges. Equality compares floats exactly, so values reached by
 * different arithmetic may differ.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Sizes are not normalized: with a negative width the maximum lies left of the minimum, and
// containsPoint is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges count as inside, so a touch on a button's border still hits it.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles miss each other only if one ends strictly before the other starts on some
    // axis. Shared edges therefore count: x ranges 0 to 10 and 10 to 20 intersect when their y
    // ranges meet too.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    // An empty rectangle still counts as a point at its origin. {10, 10, 5, 5} joined with a
    // default Rect gives {0, 0, 15, 15}, so start a running union from the first real box.
    constexpr Rect unionWithRect(const Rect& o) const {
        float x0 = std::min(getMinX(), o.getMinX());
        float y0 = std::min(getMinY(), o.getMinY());
        float x1 = std::max(getMaxX(), o.getMaxX());
        float y1 = std::max(getMaxY(), o.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, because the class is still incomplete inside its own body; the constexpr
    // definitions follow it.
    static const Color3B WHITE;
    static const Color3B BLACK;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace engine
