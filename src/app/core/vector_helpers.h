/*
 * Holds shader values as plain floats; colour channels are cast as they are, so a channel of 255
 * becomes 255.0 and is not scaled down to 1.
 */
#pragma once

#include "app/core/color.h"

// Values for shader uniforms.
namespace ozu {

struct Vec3 {
    float x, y, z;
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

struct Vec4 {
    float x, y, z, w;
    friend constexpr bool operator==(const Vec4&, const Vec4&) = default;
};

constexpr Vec4 vertex4f(float x, float y, float z, float w) {
    return {x, y, z, w};
}
constexpr Vec3 v3Fromc3(Rgb c) {
    return {float(c.r), float(c.g), float(c.b)};
}
constexpr Vec4 v4Fromc4(Rgba c) {
    return {float(c.r), float(c.g), float(c.b), float(c.a)};
}

}  // namespace ozu
