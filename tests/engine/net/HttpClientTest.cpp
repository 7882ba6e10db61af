// The HTTP client against a real server on 127.0.0.1: what each outcome leaves in the request, on the
// virtual clock (time-outs are engine-clock seconds).
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "support/LocalServer.h"
#include "support/NetFrames.h"
#include "support/SilentListener.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpRequestPtr;
using testsupport::LocalServer;

// Reads in binary so the picture's bytes reach the response unchanged. A path that cannot be
// opened gives an empty string instead of an error, so a missing icon first shows up as a failed
// download in the picture test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The client is a single shared object that outlives each test, so whatever one test sets on it is
// still there for the next. SetUp therefore resets the certificate file, time-out and body limit,
// and a test that changes any other setting has to put it back itself.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sixty frames a second on a reset clock is what lets tests turn frame counts into
        // seconds.
        engine::Time::SetTargetFrame(60);
        engine::Time::Reset(true);
        scene = std::make_unique<engine::Scene>();
        http.caFile.clear();
        http.timeoutSeconds = 30;
        http.maxBodyBytes = HttpClient::kMaxBodyBytes;
        auto& s = server.server();
        s.Get("/ok",
              [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("gone", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            // One byte over the limit, where /exact sends exactly the limit. Together they pin the
            // boundary: the limit itself passes and limit + 1 fails.
            r.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        s.Get("/exact", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(HttpClient::kMaxBodyBytes, 'x'), "text/plain");
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response&) { server.Stall(); });
        s.Get("/icon.jpg", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(ReadFile(std::string(TINSU_SOURCE_DIR) + "/content/InterpolateIcon/11.jpg"),
                          "image/jpeg");
        });
        // Claims to be a JPEG but carries HTML, so a check that trusted the Content-Type alone
        // would let it through.
        s.Get("/fake.jpg",
              [](const httplib::Request&, httplib::Response& r) { r.set_content("<html>", "image/jpeg"); });
        s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
            // Nineteen characters is the length of "multipart/form-data", so the random boundary
            // after it never gets into the answer. A longer type is cut short:
            // "application/x-www-form-urlencoded" comes back as "application/x-www-f".
            std::string out = q.get_header_value("Content-Type").substr(0, 19) + "|" + q.body;
            if (q.has_file("a"))
                out = "a=" + q.get_file_value("a").content + ",b=" + q.get_file_value("b").content;
            r.set_content(out, "text/plain");
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        // Cancel before the scene goes: the shared client would otherwise carry unfinished
        // requests into the next test, after the scene they were stepped with is destroyed.
        http.CancelAll();
        scene.reset();
    }

    // Sends the request and steps frames until it is done. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value, so after a hang the caller still gets the
    // unfinished request.
    HttpRequestPtr Fetch(HttpRequestPtr req) {
        http.Send(req);
        EXPECT_TRUE(testsupport::StepUntil(*scene, [&] { return req->isDone; })) << req->url;
        return req;
    }

    HttpClient& http = HttpClient::Get();
    LocalServer server;
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(HttpClientTest, OutcomesOfAGet) {
    struct Case {
        const char* path;
        const char* error;  // the whole error text, or "" for success
        const char* body;
    } cases[] = {
        {"ok", "", "hello"},
        {"missing", "HTTP/1.1 404 Not Found", "gone"},
        {"broken", "HTTP/1.1 500 Internal Server Error", ""},
    };
    // An HTTP error status fills error with the status line but keeps the body: the 404 row
    // expects both its error and "gone".
    for (const Case& c : cases) {
        auto req = Fetch(HttpRequest::Get(server.Url() + c.path));
        EXPECT_TRUE(req->isDone);
        EXPECT_EQ(req->error, c.error) << c.path;
        EXPECT_EQ(req->text(), c.body) << c.path;
    }
}

// The download helper ends on its own once idle, never with a request in flight, and the next request
// starts a new one, one frame after it was sent.
TEST_F(HttpClientTest, HelperEndsWhenIdleAndIsStartedAgain) {
    // Short enough for the helper to reach its idle end within the test. The setting is shared, so
    // the last line restores the default.
    http.helperIdleSeconds = 0.05;
    auto first = Fetch(HttpRequest::Get(server.Url() + "ok"));
    EXPECT_EQ(first->error, "");
    EXPECT_TRUE(http.HelperRunning());
    auto stalled = HttpRequest::Get(server.Url() + "stall");
    stalled->timeoutSeconds = 1;  // 60 frames, each giving the network up to 5 ms: well past the idle time
    http.Send(stalled);
    ASSERT_TRUE(testsupport::StepUntil(*scene, [&] { return server.Hits("/stall") == 1; }));
    const int pid = http.HelperPid();
    ASSERT_TRUE(testsupport::StepUntil(*scene, [&] { return stalled->isDone; }));
    EXPECT_EQ(stalled->error, "timed out after 1 s");
    EXPECT_EQ(server.Hits("/stall"), 1) << "sent again: the helper ended with the request in flight";
    // The helper may have ended by now, since nothing is in flight any more. If one is running it
    // must be the same process, as a different pid would mean a restart during the stalled
    // request.
    EXPECT_TRUE(!http.HelperRunning() || http.HelperPid() == pid);
    ASSERT_TRUE(testsupport::StepUntil(*scene, [&] { return !http.HelperRunning(); }));
    // Sent in one frame, handed over in the next (the first requests wait for the first frame).
    auto again = HttpRequest::Get(server.Url() + "ok");
    http.Send(again);
    // A poll in the same frame as the send must not start the helper, although the request already
    // counts as in flight.
    http.Poll();
    EXPECT_FALSE(http.HelperRunning()) << "started in the frame it was sent in";
    EXPECT_EQ(http.InFlight(), 1u);
    EXPECT_TRUE(testsupport::StepUntil(*scene, [&] { return again->isDone; }));
    EXPECT_EQ(again->error, "");
    EXPECT_EQ(again->text(), "hello");
    EXPECT_TRUE(http.HelperRunning());
    http.helperIdleSeconds = HttpClient::kHelperIdleSeconds;
}

TEST_F(HttpClientTest, ServerDownAndBadLinksAreErrors) {
    auto down =
        Fetch(HttpRequest::Get("http://127.0.0.1:" + std::to_string(LocalServer::ClosedPort()) + "/x"));
    // Matches both "Connect" and "connect", so the check does not hang on the capital.
    EXPECT_NE(down->error.find("onnect"), std::string::npos) << down->error;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "http://"}) {
        auto req = Fetch(HttpRequest::Get(url));
        EXPECT_NE(req->error.find("not an http or https link"), std::string::npos) << url;
    }
}

TEST_F(HttpClientTest, BodyLimitIsEightMiB) {
    auto big = Fetch(HttpRequest::Get(server.Url() + "big"));
    EXPECT_EQ(big->error, "response body over 8 MiB");
    EXPECT_TRUE(big->text().size() <= HttpClient::kMaxBodyBytes);
    auto exact = Fetch(HttpRequest::Get(server.Url() + "exact"));
    EXPECT_EQ(exact->error, "");
    EXPECT_EQ(exact->text().size(), HttpClient::kMaxBodyBytes);
}

TEST_F(HttpClientTest, StalledServerTimesOutOnTheEngineClock) {
    auto req = HttpRequest::Get(server.Url() + "stall");
    req->timeoutSeconds = 0.5;
    http.Send(req);
    const int64_t start = engine::Time::frameCount();
    ASSERT_TRUE(testsupport::StepUntil(*scene, [&] { return req->isDone; }));
    EXPECT_EQ(req->error, "timed out after 0.5 s");
    // 0.5 s at 60 frames a second is 30 frames. The check accepts 30 to 32, which leaves room for
    // the frames at either end.
    EXPECT_NEAR(double(engine::Time::frameCount() - start), 31, 1);  // 0.5 s at 60 frames a second
    EXPECT_EQ(http.InFlight(), 0u);
}

// Atomic, so the count holds even if the hook is called off the test's thread.
std::atomic<int> gWakes{0};

// Nothing polls while a request waits: a resting loop sleeps until the time-out, and the answer wakes it.
TEST_F(HttpClientTest, AnAnswerWakesARestingLoop) {
    scene->StepFrame();
    // Read and thrown away, so wishes from before this point do not leak into the values checked
    // below.
    engine::Pacing::TakeWanted();
    engine::Pacing::SetWakeHook([] { ++gWakes; });
    testsupport::SilentListener silent;  // the only request to the local server is the one answered
    auto stalled = HttpRequest::Get(silent.Url() + "stall");
    stalled->timeoutSeconds = 5;
    bool resumed = false;
    auto* host = scene->CreateNode("host")->AddComponent<engine::Component>();
    // The request and the flag are passed as parameters, not captured: the lambda object dies at
    // the end of this statement, while a coroutine keeps its own copies of its parameters for when
    // it resumes.
    host->StartRoutine([](HttpRequestPtr r, bool* out) -> engine::Routine {
        HttpClient::Get().Send(r);
        co_await HttpClient::Await(r);
        *out = true;
    }(stalled, &resumed));
    ASSERT_TRUE(testsupport::StepUntil(*scene, [&] { return http.HelperRunning(); }));
    engine::Pacing::TakeWanted();  // the wish of Send: a frame at once, to hand the request over
    scene->StepFrame();
    double wanted = engine::Pacing::TakeWanted();
    // The wish is the time left of the 5 s time-out. Each frame takes 1/60 s off it, so 4.5 allows
    // for nearly 30 frames spent starting the helper.
    EXPECT_GT(wanted, 4.5) << "a request in flight keeps the loop polling";
    EXPECT_LE(wanted, 5);
    EXPECT_TRUE(std::isinf(scene->NextDueIn())) << "the routine awaiting the answer keeps the loop polling";
    auto req = HttpRequest::Get(server.Url() + "ok");
    http.Send(req);
    // Zeroed after the send, so that only wakes from here on count as the answer's.
    gWakes = 0;
    scene->StepFrame();  // handed to the helper
    // No frame is stepped in this loop, which is why the request is still not done after it. The
    // bound of 2000 waits turns a missing wake into a failure instead of a hang.
    for (int i = 0; i < 2000 && gWakes == 0; ++i) http.WaitForActivity(5);
    EXPECT_GE(gWakes.load(), 1) << "the answer did not wake the loop";
    EXPECT_FALSE(req->isDone);  // seen by the next frame's poll
    scene->StepFrame();
    EXPECT_EQ(req->text(), "hello");
    engine::Pacing::TakeWanted();
    engine::Pacing::SetWakeHook(nullptr);
    http.CancelAll();
    // Zero asks for a frame at once. The routine resumes in that frame, and with nothing left to
    // wait for the wish goes back to infinity.
    EXPECT_EQ(engine::Pacing::TakeWanted(), 0) << "cancelled requests resume their routines at once";
    scene->StepFrame();
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(std::isinf(engine::Pacing::TakeWanted()));
}

TEST_F(HttpClientTest, PostsTextAndForms) {
    auto text =
        Fetch(HttpRequest::PostText(server.Url() + "echo", "a=1&b=2", "application/x-www-form-urlencoded"));
    EXPECT_EQ(text->error, "");
    EXPECT_EQ(text->text(), "application/x-www-f|a=1&b=2");
    auto form = Fetch(HttpRequest::PostForm(server.Url() + "echo", {{"a", "x y"}, {"b", "ü"}}));
    EXPECT_EQ(form->text(), "a=x y,b=ü");
}

TEST_F(HttpClientTest, PicturesAreDecodedAndNonPicturesRefused) {
    auto icon = Fetch(HttpRequest::GetTexture(server.Url() + "icon.jpg"));
    EXPECT_EQ(icon->error, "");
    ASSERT_TRUE(icon->texture);
    EXPECT_EQ(icon->texture->Width(), 256);
    auto fake = Fetch(HttpRequest::GetTexture(server.Url() + "fake.jpg"));
    EXPECT_NE(fake->error.find("not a picture"), std::string::npos);
    EXPECT_FALSE(fake->texture);
}

TEST_F(HttpClientTest, CancelAllEndsEveryRequestInFlight) {
    std::vector<HttpRequestPtr> reqs;
    for (int i = 0; i < 3; ++i) {
        reqs.push_back(HttpRequest::Get(server.Url() + "stall"));
        http.Send(reqs.back());
    }
    // Stepping two frames gets past the one in which requests are only queued, so the cancel meets
    // requests already handed over.
    scene->StepFrames(2);
    EXPECT_EQ(http.InFlight(), 3u);
    http.CancelAll();
    // No frame is stepped after the cancel: the requests must be finished by the time CancelAll
    // returns.
    EXPECT_EQ(http.InFlight(), 0u);
    for (auto& r : reqs) {
        EXPECT_TRUE(r->isDone);
        EXPECT_EQ(r->error, "request cancelled");
    }
}

TEST_F(HttpClientTest, RoutineResumesWhenTheAnswerArrives) {
    engine::Node* host = scene->CreateNode("host");
    auto* comp = host->AddComponent<engine::Component>();
    std::string got;
    auto req = HttpRequest::Get(server.Url() + "ok");
    comp->StartRoutine([](HttpRequestPtr r, std::string* out) -> engine::Routine {
        HttpClient::Get().Send(r);
        co_await HttpClient::Await(r);
        *out = r->text();
    }(req, &got));
    // Waits for the routine's output and not for isDone, since the point is that the routine
    // itself ran on after the answer.
    ASSERT_TRUE(testsupport::StepUntil(*scene, [&] { return !got.empty(); }));
    EXPECT_EQ(got, "hello");
}

// Stands apart from the fixture because it needs a TLS server. The same server is asked twice,
// first without and then with its certificate as the CA file, so that setting alone decides the
// outcome.
TEST(HttpsTest, SelfSignedCertificateIsRefusedUnlessTrusted) {
    engine::Time::Reset(true);
    engine::Scene scene;
    LocalServer server(/*tls=*/true);
    ASSERT_TRUE(server.ok()) << "openssl could not make a certificate";
    server.server().Get(
        "/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("safe", "text/plain"); });
    ASSERT_TRUE(server.Start());
    HttpClient& http = HttpClient::Get();
    http.caFile.clear();
    auto refused = HttpRequest::Get(server.Url() + "ok");
    http.Send(refused);
    ASSERT_TRUE(testsupport::StepUntil(scene, [&] { return refused->isDone; }));
    EXPECT_NE(refused->error, "");
    EXPECT_EQ(refused->text(), "");
    // The handshake fails before any request is sent, so the handler must not have run.
    EXPECT_EQ(server.Hits("/ok"), 0);

    http.caFile = server.CertFile();
    auto trusted = HttpRequest::Get(server.Url() + "ok");
    http.Send(trusted);
    ASSERT_TRUE(testsupport::StepUntil(scene, [&] { return trusted->isDone; }));
    // Cleared only once the request is done, and before the checks, so the shared client does not
    // go on trusting this certificate.
    http.caFile.clear();
    EXPECT_EQ(trusted->error, "");
    EXPECT_EQ(trusted->text(), "safe");
}

}  // namespace
