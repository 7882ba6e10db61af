#pragma once
// HttpClient: the engine's HTTP and HTTPS client on libcurl. One multi handle carries every request; the
// scene polls it once per frame on the main thread (Scene::TickFrame, before routines resume), so a
// routine awaiting a request resumes in the frame its answer arrived, and nothing else runs on a thread.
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
// libcurl is opened for the first request (CurlApi) and let go after kReleaseAfterSeconds with nothing in
// flight; a machine without it refuses requests with the reason, logged once.
// CancelAll (at quit) ends every request in flight with "request cancelled"; nothing is left running.
// Thread rule: main thread only.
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
    // Engine seconds with nothing in flight after which libcurl is let go (opened again by the next Send).
    static constexpr double kReleaseAfterSeconds = 60;
    // How soon a resting loop polls again while requests are in flight.
    static constexpr double kRestingPollSeconds = 0.1;

    // Settings; read when a request is sent.
    std::string caFile;  // PEM file of trusted CAs; empty uses the system store
    double timeoutSeconds = kDefaultTimeoutSeconds;
    size_t maxBodyBytes = kMaxBodyBytes;
    // Decodes a picture body; the default uses the UI's texture cache (SDL_image). Tests may replace it.
    std::function<TexturePtr(std::string_view bytes, std::string_view what)> decodeTexture;

    static HttpClient& Get();
    // The scene's once-a-frame call: Poll when a client exists (a game that never sent a request pays
    // nothing).
    static void PollFrame();
    // Whether libcurl is open now (between a first request and the idle release).
    bool CurlOpen() const;
    // The client when one was made, else null (the app cancels and waits through it without making one).
    static HttpClient* Existing();

    // Sends the request (one attempt, no retry): handed to curl at the next frame's Poll (so the first
    // request, sent while the first frame is built, loads libcurl after that frame is shown). A request that
    // cannot start (bad URL, a scheme other than http or https, no libcurl) completes at the next Poll
    // with the reason in `error`. The time-out counts from here.
    void Send(const HttpRequestPtr& request);
    // Moves every transfer on and completes the finished and timed-out ones. Cheap with nothing to do.
    void Poll();
    // Completes every request in flight with "request cancelled".
    void CancelAll();
    size_t InFlight() const;
    // Blocks up to `milliseconds` for socket activity of the requests in flight (headless runs on the
    // virtual clock give the network real time this way; tests wait for a local server). Returns at once
    // with nothing in flight.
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
