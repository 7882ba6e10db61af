#pragma once
// A scene on the virtual clock with a real content server on 127.0.0.1: `files` maps a path to the body
// it serves (200), `statuses` a path to an error status; every other path is a 404. Requests are counted
// per path at the server.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ThreadAsynManager.h"
#include "engine/assets/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "support/LocalServer.h"
#include "support/NetFrames.h"

class PromoNetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTargetFrame(60);
        engine::Time::Reset(true);
        engine::Resources::SetPackagedRoot(std::string(TINSU_SOURCE_DIR) + "/resources");
        engine::Resources::SetBundleRoot({});
        engine::Templates::ClearCache();
        scene = std::make_unique<engine::Scene>();
        engine::HttpClient::Get().timeoutSeconds = 30;
        server.server().Get(R"(/.*)", [this](const httplib::Request& q, httplib::Response& r) {
            std::string path = q.path.substr(1);
            if (beforeAnswer) beforeAnswer(path);
            if (auto it = statuses.find(path); it != statuses.end()) {
                r.status = it->second;
            } else if (auto f = files.find(path); f != files.end()) {
                r.set_content(f->second, "text/plain");
            } else {
                r.status = 404;
            }
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        engine::HttpClient::Get().CancelAll();
        scene.reset();
        engine::Templates::ClearCache();
    }

    bool StepUntil(const std::function<bool()>& done) { return testsupport::StepUntil(*scene, done); }
    // Steps until no request is in flight (and one more frame, so routines have resumed).
    bool Settle() {
        bool ok = StepUntil([] { return engine::HttpClient::Get().InFlight() == 0; });
        scene->StepFrame();
        return ok;
    }

    // Runs on the server's thread before each answer (set it before the requests start), e.g. to hold one.
    std::function<void(const std::string& path)> beforeAnswer;
    std::map<std::string, std::string> files;
    std::map<std::string, int> statuses;
    testsupport::LocalServer server;
    std::unique_ptr<engine::Scene> scene;
};
