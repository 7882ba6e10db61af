#pragma once
// UtilsWebRequest: the game's one HTTP layer. Each call makes one request on the engine's client and runs
// a timed routine on ThreadAsynManager that waits for it and then reports through `callBack`:
//   (true, "", response)                          the request completed without error
//   (false, "url == null", none)                  no URL: nothing was sent, reported at once
//   (false, the client's error text, response)    transport error, time-out, a status of 400 or more
//                                                 ("HTTP/1.1 404 Not Found"), an over-limit body
// `requestFrontCall`, when set, sees the prepared request just before it is sent (headers, a time-out).
// One attempt, no retry. Both callbacks may be empty. Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"

class UtilsWebRequest {
public:
    // The response is none only for "url == null"; it gives the received text() and raw data().
    using CallBack =
        std::function<void(bool success, const std::string& error, const engine::HttpRequest* response)>;
    using FrontCall = std::function<void(engine::HttpRequest& request)>;
    using Form = std::vector<std::pair<std::string, std::string>>;

    static void Get(const std::string& url, CallBack callBack, FrontCall requestFrontCall = nullptr);
    // POST with `form` as the form-encoded body text.
    static void Post(const std::string& url, const std::string& form, CallBack callBack,
                     FrontCall requestFrontCall = nullptr);
    // POST with the form fields.
    static void PostEngine(const std::string& url, const Form& form, CallBack callBack,
                           FrontCall requestFrontCall = nullptr);

    // The shared wait-and-report routine, for callers that make their own request (the tile's icon).
    static engine::Routine Run(engine::HttpRequestPtr request, CallBack callBack, FrontCall requestFrontCall);

private:
    static void Start(engine::HttpRequestPtr request, CallBack callBack, FrontCall requestFrontCall);
};
