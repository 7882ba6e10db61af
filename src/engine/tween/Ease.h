#pragma once
// Ease: the easing formulas a tween can shape its progress with. Each maps a linear progress t in [0, 1]
// to a shaped value with Evaluate(type, 0) == 0 and Evaluate(type, 1) == 1; the back and bounce kinds may
// leave [0, 1] on the way (a back-out pop-in overshoots to about 1.1 before settling).
//
// In object templates the type is named ("backOut", "EaseInOut"; case does not matter) or numbered.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

namespace engine {

enum class EaseType {
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    BackIn = 4,
    BackOut = 5,
    BounceIn = 6,
    BounceOut = 7,
};

class Ease {
public:
    static float Evaluate(EaseType type, float t);
    // A piecewise linear curve through (t, value) keys sorted by t; outside the keys it holds the end
    // values. An empty curve is the identity.
    static float EvaluateCurve(const std::vector<Vec2>& keys, float t);
    static std::optional<EaseType> FromName(std::string_view name);
    static const char* Name(EaseType type);
};

template <>
struct FieldTraits<EaseType, void> {
    static bool Read(const Value& v, EaseType& m, FieldReadContext&) {
        if (v.IsInteger()) {
            int64_t i = v.AsInt();
            if (i < 0 || i > static_cast<int64_t>(EaseType::BounceOut)) return false;
            m = static_cast<EaseType>(i);
            return true;
        }
        if (!v.IsString()) return false;
        auto e = Ease::FromName(v.AsString());
        if (!e) return false;
        m = *e;
        return true;
    }
    static void Copy(const EaseType& s, EaseType& d, const CloneContext&) { d = s; }
};

}  // namespace engine
