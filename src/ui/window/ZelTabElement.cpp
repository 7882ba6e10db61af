/*
 * Registers the tab button's parts, colours and marker offset by name during static
 * initialisation, so that a template can set them. `index` is not among the registered fields,
 * because ZelTab writes it each time it builds or reuses a button.
 */
#include "ui/window/ZelTabElement.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ZelTabElement>("ZelTabElement", [](auto& t) {
    t.Field("bg", &ZelTabElement::bg);
    t.Field("forward", &ZelTabElement::forward);
    t.Field("txt", &ZelTabElement::txt);
    t.Field("txt2", &ZelTabElement::txt2);
    t.Field("toggle", &ZelTabElement::toggle);
    t.Field("icon", &ZelTabElement::icon);
    t.Field("icon2", &ZelTabElement::icon2);
    t.Field("selectedPosOffset", &ZelTabElement::selectedPosOffset);
    t.Field("offsetObject", &ZelTabElement::offsetObject);
    t.Field("useColor", &ZelTabElement::useColor);
    t.Field("color", &ZelTabElement::color);
    t.Field("colorForward", &ZelTabElement::colorForward);
});
}  // namespace
