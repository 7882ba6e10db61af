#pragma once
// HttpClient: the engine's HTTP and HTTPS client. The transfers run in the download helper, a small
// process of its own (FetchHelper, tinsu-fetch), so libcurl and its TLS stack are never mapped into the
// game; the scene polls the client once per frame on the main thread (Scene::TickFrame, before routines
// resume), so a routine awaiting a request resumes in the frame its answer arrived. A thread of the client
// waits for the helper's answers and wakes a resting loop when one comes: nothing polls while requests
// wait.
//
//   HttpClient& http = HttpClient::Get();
//   http.Send(request);            // starts at the next frame's Poll; completion is seen by a later one
//   co_await HttpClient::Await(request);
//
// Rules every request gets, whatever the caller asks:
//   - http and https only (redirects too, at most 5); TLS peer and host verification always on, against
//     the system's CA store or `caFile` when set (tests trust their own throw-away certificate so);
//   - a status of 400 or more is an error naming the status line ("HTTP/1.1 404 Not Found");
//   - a body over `maxBodyBytes` (8 MiB) is refused with an error;
//   - a time-out in engine-clock seconds (`timeoutSeconds`, or the request's own), so the virtual clock of
//     tests and of --fixed-clock runs steps it like any other wait.
// The helper is started for the first request and ends on its own after `helperIdleSeconds` (real time)
// with nothing in flight; the next request starts it again. When it cannot be started the request fails
// with the reason (logged once); when it dies, its requests in flight fail saying how, and the next
// request starts a new one.
// CancelAll (at quit) ends every request in flight with "request cancelled" and stops the helper; nothing
// is left running. Thread rule: main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"

namespace engine {

class HttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 8u << 20;
    static constexpr double kDefaultTimeoutSeconds = 15;
    // Real seconds with nothing in flight after which the download helper ends.
    static constexpr double kHelperIdleSeconds = 2;

    // Settings; read when a request is sent.
    std::string caFile;  // PEM file of trusted CAs; empty uses the system store
    double timeoutSeconds = kDefaultTimeoutSeconds;
    size_t maxBodyBytes = kMaxBodyBytes;
    double helperIdleSeconds = kHelperIdleSeconds;  // read when the helper is started
    // Decodes a picture body; the default uses the UI's texture cache (SDL_image). Tests may replace it.
    std::function<TexturePtr(std::string_view bytes, std::string_view what)> decodeTexture;

    static HttpClient& Get();
    // The scene's once-a-frame call: Poll when a client exists (a game that never sent a request pays
    // nothing).
    static void PollFrame();
    // Whether the download helper runs now (between a first request and its idle end), and its process id.
    bool HelperRunning() const;
    int HelperPid() const;
    // The helper's executable; empty (the default) finds it beside the game or in ../libexec/tinsu. Tests
    // point it at the build's own.
    static void SetHelperPath(std::string path);
    // The client when one was made, else null (the app cancels and waits through it without making one).
    static HttpClient* Existing();

    // Sends the request (one attempt, no retry): handed to the helper at the next frame's Poll (so the first
    // request, sent while the first frame is built, starts the helper after that frame is shown). A
    // request that cannot start (bad URL, a scheme other than http or https, no helper) completes at the
    // next Poll with the reason in `error`. The time-out counts from here.
    void Send(const HttpRequestPtr& request);
    // Moves every transfer on and completes the finished and timed-out ones. Cheap with nothing to do.
    void Poll();
    // Completes every request in flight with "request cancelled" and stops the helper.
    void CancelAll();
    size_t InFlight() const;
    // Blocks up to `milliseconds` for an answer of the helper (headless runs on the virtual clock give the
    // network real time this way; tests wait for a local server). Returns at once with nothing in flight.
    void WaitForActivity(int milliseconds);

    // The wait of a routine for `request` to complete.
    static Wait::Awaiter Await(HttpRequestPtr request);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
