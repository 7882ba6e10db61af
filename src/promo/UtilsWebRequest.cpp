/*
 * Sends HTTP requests and reports each outcome through a callback. Get, Post and PostEngine differ
 * only in the request they build; after rejecting an empty URL they pass it to Start, which runs
 * Run as a routine on ThreadAsynManager. Run can also be started directly by a caller that has its
 * own request and routine host.
 */
#include "promo/UtilsWebRequest.h"

#include "core/ThreadAsynManager.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

void UtilsWebRequest::Get(const std::string& url, CallBack callBack, FrontCall requestFrontCall) {
    if (url.empty()) {
        // The callback runs before Get returns here, so a caller must have its state ready before
        // making the call.
        if (callBack) callBack(false, "url == null", nullptr);
        return;
    }
    Start(engine::HttpRequest::Get(url), std::move(callBack), std::move(requestFrontCall));
}

void UtilsWebRequest::Post(const std::string& url, const std::string& form, CallBack callBack,
                           FrontCall requestFrontCall) {
    if (url.empty()) {
        if (callBack) callBack(false, "url == null", nullptr);
        return;
    }
    Start(engine::HttpRequest::PostText(url, form, "application/x-www-form-urlencoded"), std::move(callBack),
          std::move(requestFrontCall));
}

void UtilsWebRequest::PostEngine(const std::string& url, const Form& form, CallBack callBack,
                                 FrontCall requestFrontCall) {
    if (url.empty()) {
        if (callBack) callBack(false, "url == null", nullptr);
        return;
    }
    Start(engine::HttpRequest::PostForm(url, form), std::move(callBack), std::move(requestFrontCall));
}

void UtilsWebRequest::Start(engine::HttpRequestPtr request, CallBack callBack, FrontCall requestFrontCall) {
    ThreadAsynManager* host = ThreadAsynManager::inst();
    if (!host) {  // no scene: nothing can wait for the answer (logged by inst)
        // The callback gets the prepared request although it was never sent, so its response holds
        // no answer.
        if (callBack) callBack(false, "webRequest.isDone == false", request.get());
        return;
    }
    host->StartRoutine(Run(std::move(request), std::move(callBack), std::move(requestFrontCall)));
}

// The parameters are taken by value so that the request and both callbacks stay alive in the
// routine while it waits.
engine::Routine UtilsWebRequest::Run(engine::HttpRequestPtr request, CallBack callBack,
                                     FrontCall requestFrontCall) {
    // Has to precede Send, or headers and a time-out set by the caller would come too late.
    if (requestFrontCall) requestFrontCall(*request);
    engine::HttpClient::Get().Send(request);
    co_await engine::HttpClient::Await(request);
    if (request->error.empty()) {
        // An empty error text alone is not success: a request that is not done is reported as
        // failed, with a fixed message.
        const bool success = request->isDone;
        if (callBack)
            callBack(success, success ? std::string() : "webRequest.isDone == false", request.get());
    } else {
        if (callBack) callBack(false, request->error, request.get());
    }
}
