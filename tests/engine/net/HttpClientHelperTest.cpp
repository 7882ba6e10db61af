// The download helper going wrong: missing, killed mid-request, ending without reading, answering out of
// bounds. Each time the requests concerned fail with a clear error (or go to a new helper when nothing
// was lost), one log line says why, nothing hangs, and the next request is served by a new helper.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/LocalServer.h"
#include "support/LogCapture.h"
#include "support/NetFrames.h"
#include "support/SilentListener.h"
#include "support/TempDir.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpRequestPtr;
using engine::LogType;
using testsupport::LocalServer;
using testsupport::LogCapture;
using testsupport::TempDir;

class HttpClientHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTargetFrame(60);
        engine::Time::Reset(true);
        http.CancelAll();
        http.timeoutSeconds = 30;
        server.server().Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello", "text/plain");
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        http.CancelAll();
        HttpClient::SetHelperPath(TINSU_FETCH_HELPER);
    }

    HttpRequestPtr Fetch(const std::string& path) {
        auto req = HttpRequest::Get(server.Url() + path);
        http.Send(req);
        EXPECT_TRUE(testsupport::StepUntil(scene, [&] { return req->isDone; })) << path << " hangs";
        return req;
    }

    // A stand-in helper: a shell script (the real helper's path is $REAL in it).
    std::string Script(const std::string& name, const std::string& body) {
        std::filesystem::path file = dir / name;
        TempDir::Write(file, "#!/bin/sh\nREAL='" + std::string(TINSU_FETCH_HELPER) + "'\n" + body);
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file.string();
    }

    HttpClient& http = HttpClient::Get();
    engine::Scene scene;
    LocalServer server;
    TempDir dir;
};

TEST_F(HttpClientHelperTest, MissingHelperFailsRequestsAndIsLoggedOnce) {
    LogCapture log;
    HttpClient::SetHelperPath((dir / "tinsu-fetch").string());
    auto first = Fetch("ok");
    auto second = Fetch("ok");
    for (const auto& r : {first, second}) {
        EXPECT_NE(r->error.find("no download helper"), std::string::npos) << r->error;
        EXPECT_NE(r->error.find((dir / "tinsu-fetch").string()), std::string::npos) << r->error;
    }
    EXPECT_EQ(log.Count(LogType::Error, "cannot start the download helper"), 1);
    EXPECT_EQ(server.Hits("/ok"), 0);
    HttpClient::SetHelperPath(TINSU_FETCH_HELPER);
    EXPECT_EQ(Fetch("ok")->text(), "hello");
}

TEST_F(HttpClientHelperTest, HelperKilledMidRequestFailsItAndTheNextStartsANewOne) {
    LogCapture log;
    testsupport::SilentListener silent;
    auto stalled = HttpRequest::Get(silent.Url() + "a");
    auto queued = HttpRequest::Get(silent.Url() + "b");
    http.Send(stalled);
    http.Send(queued);
    ASSERT_TRUE(testsupport::StepUntil(scene, [&] { return http.HelperRunning(); }));
    const int pid = http.HelperPid();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(testsupport::StepUntil(scene, [&] { return stalled->isDone && queued->isDone; }));
    for (const auto& r : {stalled, queued})
        EXPECT_EQ(r->error, "download helper stopped: killed by signal 9 (Killed)");
    EXPECT_EQ(log.Count(LogType::Error, "the download helper stopped (killed by signal 9"), 1);
    EXPECT_EQ(http.InFlight(), 0u);
    EXPECT_EQ(Fetch("ok")->text(), "hello");
    EXPECT_NE(http.HelperPid(), pid);
}

// A helper that ends on its own has read nothing still in flight (it ends only with nothing in flight):
// the request goes to a new helper, once, so a request racing the idle end is not lost and one that never
// gets read does not go round for ever.
TEST_F(HttpClientHelperTest, HelperEndingBeforeReadingHandsTheRequestToANewOne) {
    struct Case {
        const char* name;
        const char* body;
        const char* error;
        int hits;
    } cases[] = {
        {"ends-once", "[ -e \"$0.ran\" ] || { touch \"$0.ran\"; exit 0; }\nexec \"$REAL\" \"$@\"\n", "", 1},
        {"ends-always", "exit 0\n", "download helper stopped: exited with status 0", 0},
        {"fails", "exit 3\n", "download helper stopped: exited with status 3", 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const int hitsBefore = server.Hits("/ok");
        HttpClient::SetHelperPath(Script(c.name, c.body));
        auto req = Fetch("ok");
        EXPECT_EQ(req->error, c.error) << c.name;
        EXPECT_EQ(server.Hits("/ok") - hitsBefore, c.hits) << c.name;
        EXPECT_EQ(log.Count(LogType::Error, "the download helper stopped"), *c.error ? 1 : 0) << c.name;
        http.CancelAll();
    }
}

// The reply is checked against the request's limit before anything is read into memory; a helper that
// answers out of bounds is stopped (this one would otherwise hang on), and its requests fail.
TEST_F(HttpClientHelperTest, AReplyOverTheLimitIsRefusedAndTheHelperStopped) {
    LogCapture log;
    // Echoes the request's id in a reply header that announces 2 GiB.
    HttpClient::SetHelperPath(Script("huge",
                                     "head -c 13 > \"$0.h\"\nprintf '\\377\\377\\377\\177\\003'\n"
                                     "tail -c 8 \"$0.h\"\nexec sleep 30\n"));
    auto req = Fetch("ok");
    EXPECT_EQ(
        req->error,
        "download helper stopped: sent a bad reply: reply of 2147483647 bytes over the request's limit");
    EXPECT_FALSE(http.HelperRunning());
    EXPECT_EQ(log.Count(LogType::Error, "the download helper stopped"), 1);
}

}  // namespace
