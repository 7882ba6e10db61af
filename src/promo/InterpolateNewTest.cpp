/*
 * Registers a component without template fields whose Start asks the wrap for a catalogue download
 * and takes no result back.
 */
#include "promo/InterpolateNewTest.h"

#include "engine/scene/ComponentRegistry.h"
#include "promo/InterpolateNewMgr.h"
#include "promo/InterpolateNewWrap.h"

namespace {
const bool kRegistered = engine::RegisterComponent<InterpolateNewTest>("InterpolateNewTest", [](auto&) {});
}  // namespace

void InterpolateNewTest::Start() {
    InterpolateNewWrap::inst().Init(static_cast<int32_t>(InterpolateNewMgr::AndroidPlatform::Google));
}
