#pragma once
// Template fields shared by the UI components through their abstract bases (Graphic, Selectable,
// LayoutGroup), which cannot be registered themselves as they cannot be created. Used by the .cpp files
// that register the concrete components.
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
void GraphicFields(ComponentTypeBuilder<T>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

template <class T>
void SelectableFields(ComponentTypeBuilder<T>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("tintByState", &Selectable::tintByState);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("highlightedColor", &Selectable::highlightedColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
}

template <class T>
void LayoutGroupFields(ComponentTypeBuilder<T>& t) {
    t.Field("padding", &LayoutGroup::padding);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace engine
