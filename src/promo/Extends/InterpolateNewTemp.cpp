#include "promo/Extends/InterpolateNewTemp.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/JsonLimits.h"
#include "engine/scene/Value.h"

namespace Zel::Extends {

bool InterpolateNewTemp::Contains(int32_t v) const {
    return std::find(listInt.begin(), listInt.end(), v) != listInt.end();
}

const engine::RecordFields<InterpolateNewTemp>& InterpolateNewTemp::Fields() {
    static const engine::RecordFields<InterpolateNewTemp> fields =
        engine::RecordFields<InterpolateNewTemp>().Field("listInt", &InterpolateNewTemp::listInt);
    return fields;
}

InterpolateNewTemp InterpolateNewTemp::FromText(std::string_view text, std::string_view what) {
    InterpolateNewTemp temp;
    if (text.empty()) return temp;
    std::string error;
    if (engine::JsonLimits::Check(text, kMaxTextBytes, 4, error)) {
        std::optional<engine::Value> v = engine::Value::Parse(text, &error);
        if (v && Fields().Fill(temp, *v, error)) return temp;
        if (!v) error = "not JSON";
    }
    engine::Log::Error("InterpolateNew: " + std::string(what) + " is not a list (" + error +
                       "), read as empty");
    return {};
}

}  // namespace Zel::Extends
