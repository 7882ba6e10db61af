/*
 * Passes the list entry's value on to the tile inside it and writes the same record's fields to a
 * state dump. Both methods read the inherited `data` through a pointer any_cast, so an empty value
 * or one of another type counts as no record instead of throwing.
 */
#include "promo/MoreGameItem.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"

namespace {
const bool kRegistered = engine::RegisterComponent<MoreGameItem>("MoreGameItem", [](auto& t) {
    t.Inherit("ListItem");
    t.Field("interCom", &MoreGameItem::interCom);
});
}  // namespace

void MoreGameItem::OnDisplay(const std::any& _data) {
    ListItem::OnDisplay(_data);
    if (!interCom) return;
    const auto* record = std::any_cast<InterpolateNewComponent::Record>(&data);
    // The tile is called without a record too, with an empty optional.
    interCom->SetData(record ? std::optional<InterpolateNewComponent::Record>(*record) : std::nullopt);
}

void MoreGameItem::DumpState(engine::DumpWriter& out) const {
    const auto* record = std::any_cast<InterpolateNewComponent::Record>(&data);
    out.Field("id", record ? record->id : 0);
    out.Field("en", record ? record->en : std::string());
    out.Field("state", record ? record->state : 0);
}
