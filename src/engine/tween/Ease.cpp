/*
 * Shapes tween progress, either by a named formula or by a piecewise linear curve, and converts
 * between ease types and their names. Evaluate clamps its input first, so late or early progress
 * rests on an end value; EvaluateCurve takes its range from the keys instead. One name table
 * serves both directions of the lookup.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// The usual back overshoot: about 10 % past the target.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1, where the value touches the target. Each later one is shifted to
// its own low point: the second bottoms out at 0.75 when t is 1.5 / 2.75, the next at 0.9375, the
// last at 0.984375.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

const struct {
    EaseType type;
    const char* name;
} kNames[] = {
    {EaseType::Linear, "Linear"},       {EaseType::EaseIn, "EaseIn"},       {EaseType::EaseOut, "EaseOut"},
    {EaseType::EaseInOut, "EaseInOut"}, {EaseType::BackIn, "BackIn"},       {EaseType::BackOut, "BackOut"},
    {EaseType::BounceIn, "BounceIn"},   {EaseType::BounceOut, "BounceOut"},
};

bool SameNoCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

float Ease::Evaluate(EaseType type, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::EaseIn:
            return 1 - std::cos(t * kPi * 0.5f);
        case EaseType::EaseOut:
            return std::sin(t * kPi * 0.5f);
        case EaseType::EaseInOut:
            return 0.5f - 0.5f * std::cos(t * kPi);
        case EaseType::BackIn:
            // Dips below zero before rising: at t = 0.5 it gives about -0.088. BackOut mirrors it,
            // giving about 1.088 there.
            return t * t * ((kBack + 1) * t - kBack);
        case EaseType::BackOut: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case EaseType::BounceIn:
            return 1 - BounceOut(1 - t);
        case EaseType::BounceOut:
            return BounceOut(t);
    }
    return t;
}

float Ease::EvaluateCurve(const std::vector<Vec2>& keys, float t) {
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Vec2& a = keys[i - 1];
        const Vec2& b = keys[i];
        // Finds the first key at or after t. With keys (0, 0), (0.5, 1), (1, 0) and t = 0.75, the
        // second key is passed over and the last segment gives 1 - 0.25 / 0.5 = 0.5.
        if (t > b.x) continue;
        float span = b.x - a.x;
        return span <= 0 ? b.y : a.y + (b.y - a.y) * (t - a.x) / span;
    }
    return keys.back().y;
}

std::optional<EaseType> Ease::FromName(std::string_view name) {
    for (const auto& n : kNames)
        if (SameNoCase(name, n.name)) return n.type;
    return std::nullopt;
}

const char* Ease::Name(EaseType type) {
    for (const auto& n : kNames)
        if (n.type == type) return n.name;
    return "Linear";
}

}  // namespace engine
