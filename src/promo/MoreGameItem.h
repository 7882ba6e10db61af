#pragma once
// MoreGameItem: an entry of the more-games list; hands its record to the tile inside it.
#include "engine/scene/Ref.h"
#include "promo/InterpolateNewComponent.h"
#include "ui/widgets/ListItem.h"

class MoreGameItem : public ListItem {
public:
    engine::Ref<InterpolateNewComponent> interCom;

    void OnDisplay(const std::any& _data) override;
    void DumpState(engine::DumpWriter& out) const override;
};
