#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and a 2D affine transform.
// Local node space is y-up (like most 2D engines); screen and design space are y-down, origin top-left.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

// Bit for bit, so that a change of sign of a zero, or a NaN, counts as a difference (for values of plain
// floats: whatever is computed from the same bits comes out the same). Word by word and in line: the UI's
// frame build compares the placement of every subtree it meets, where a call to memcmp costs more than
// the compare itself.
template <class T>
[[gnu::always_inline]] inline bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (sizeof(T) % sizeof(uint32_t) == 0) {
        using Words = std::array<uint32_t, sizeof(T) / sizeof(uint32_t)>;
        const Words x = std::bit_cast<Words>(a), y = std::bit_cast<Words>(b);
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return ((x[I] ^ y[I]) | ... | 0u) == 0;
        }
        (std::make_index_sequence<sizeof(T) / sizeof(uint32_t)>{});
    } else {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

// Maps a point p to (a*p.x + c*p.y + tx, b*p.x + d*p.y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2D Rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // (this * o)(p) == this(o(p))
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr bool operator==(const Affine2D&) const = default;
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// A coordinate or size as a whole number of pixels: NaN reads as 0 and anything beyond a billion is held
// there, since a float out of an int's range makes the cast itself undefined (a template may say 1e30).
inline int ToPixel(double v) {
    constexpr double kLimit = 1e9;
    if (!(v > -kLimit)) return v != v ? 0 : -int(kLimit);
    if (v > kLimit) return int(kLimit);
    return int(v);
}

}  // namespace engine
