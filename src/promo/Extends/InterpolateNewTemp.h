#pragma once
// Zel::Extends::InterpolateNewTemp: a list of integers inside a catalogue record, kept there as the JSON
// text {"listInt":[1,2]} (a record's screen positions, or the apps it must not be shown in).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/RecordFields.h"

namespace Zel::Extends {

struct InterpolateNewTemp {
    std::vector<int32_t> listInt;

    bool Contains(int32_t v) const;

    // The list of a record's text. Empty for an empty text; for a text that is not such an object (not
    // JSON, too long or too deep, a member of another kind) empty too, with one error line naming `what`.
    static InterpolateNewTemp FromText(std::string_view text, std::string_view what);

    static constexpr size_t kMaxTextBytes = 64u << 10;
    static const engine::RecordFields<InterpolateNewTemp>& Fields();
};

}  // namespace Zel::Extends
