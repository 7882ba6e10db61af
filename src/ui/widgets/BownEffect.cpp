/*
 * Registers the component with its one template field, id, and writes that number into state
 * dumps.
 */
#include "ui/widgets/BownEffect.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"

namespace {
const bool kRegistered =
    engine::RegisterComponent<BownEffect>("BownEffect", [](auto& t) { t.Field("id", &BownEffect::id); });
}  // namespace

void BownEffect::DumpState(engine::DumpWriter& out) const {
    out.Field("id", id);
}
