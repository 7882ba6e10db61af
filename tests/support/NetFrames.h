#pragma once
// Steps a scene on the virtual clock while real requests are in flight: between frames the network gets a
// few milliseconds of real time (no fixed sleeps: the wait ends on socket activity). Gives up after
// `realSeconds` of wall time so a broken test fails instead of hanging.
#include <chrono>
#include <functional>

#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"

namespace testsupport {

inline bool StepUntil(engine::Scene& scene, const std::function<bool()>& done, double realSeconds = 10) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > realSeconds)
            return false;
        engine::HttpClient::Get().WaitForActivity(5);
        scene.StepFrame();
    }
    return true;
}

}  // namespace testsupport
