#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/CurlApi.h"
#include "engine/net/Url.h"
#include "engine/render/TextureCache.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

struct Transfer {
    HttpRequestPtr req;
    std::string caFile;
    int64_t sentInFrame = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    double deadline = 0;
    double timeout = 0;
    size_t limit = 0;
    bool overLimit = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string& body = t->req->responseBody;
    if (body.size() + n > t->limit) {
        t->overLimit = true;
        return 0;  // makes curl stop with a write error
    }
    body.append(data, n);
    return n;
}

// Keeps the status line of the last response (after redirects and "100 Continue", the final one).
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        t->req->statusLine.assign(line);
    }
    return n;
}

std::string LimitText(size_t bytes) {
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string SecondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g s", s);
    return buf;
}

}  // namespace

struct HttpClient::Impl {
    const CurlApi* api = nullptr;  // while the library is open
    CURLM* multi = nullptr;
    double idleSince = 0;     // engine time the last transfer ended
    bool openFailed = false;  // logged once

    // The library and the multi handle, opened when needed; false with the reason in `error`.
    bool Open(std::string* error) {
        if (multi) return true;
        api = CurlApi::Open(error);
        if (api) multi = api->multi_init();
        if (multi) return true;
        if (api && error) *error = "curl_multi_init failed";
        if (!openFailed)
            Log::Error("http: cannot start the HTTP client (" + (error ? *error : std::string()) + ")");
        openFailed = true;
        Close();
        return false;
    }

    // Lets the library go; only with nothing in flight.
    void Close() {
        if (multi) api->multi_cleanup(multi);
        multi = nullptr;
        api = nullptr;
        CurlApi::Close();
    }
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::vector<std::unique_ptr<Transfer>> pending;  // sent, handed to curl at the next Poll
    std::vector<HttpRequestPtr> refused;             // completed at the next Poll, as if they had been sent

    void Finish(Transfer& t, std::string error) {
        HttpRequest& r = *t.req;
        if (error.empty()) {
            api->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
            if (r.responseCode >= 400)
                error = r.statusLine.empty() ? "HTTP " + std::to_string(r.responseCode) : r.statusLine;
        }
        r.error = std::move(error);
        Release(t);
    }

    void Release(Transfer& t) {
        api->multi_remove_handle(multi, t.easy);
        api->easy_cleanup(t.easy);
        api->slist_free_all(t.headers);
        api->mime_free(t.mime);
        t.easy = nullptr;
        t.headers = nullptr;
        t.mime = nullptr;
    }

    void Start(std::unique_ptr<Transfer> t) {
        HttpRequest& r = *t->req;
        std::string why;
        if (!Open(&why)) {
            r.error = "request not started: no HTTP client (" + why + ")";
            r.isDone = true;
            return;
        }
        const CurlApi* curl = api;
        CURL* e = t->easy = curl->easy_init();
        curl->easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t->caFile.empty()) curl->easy_setopt(e, CURLOPT_CAINFO, t->caFile.c_str());
        curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl->easy_setopt(e, CURLOPT_USERAGENT, "Tinsu");
        curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
        curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl->easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl->easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
        for (const std::string& h : r.headers) t->headers = curl->slist_append(t->headers, h.c_str());
        if (r.method == HttpRequest::Method::Post) {
            if (!r.form.empty()) {
                t->mime = curl->mime_init(e);
                for (const auto& [name, value] : r.form) {
                    curl_mimepart* part = curl->mime_addpart(t->mime);
                    curl->mime_name(part, name.c_str());
                    curl->mime_data(part, value.data(), value.size());
                }
                curl->easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
            } else {
                curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                curl->easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
                if (!r.contentType.empty())
                    t->headers = curl->slist_append(t->headers, ("Content-Type: " + r.contentType).c_str());
            }
        }
        if (t->headers) curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        CURLMcode added = curl->multi_add_handle(multi, e);
        if (added != CURLM_OK) {
            r.error = std::string("request not started: ") + curl->multi_strerror(added);
            curl->easy_cleanup(e);
            t->easy = nullptr;
            curl->slist_free_all(t->headers);
            curl->mime_free(t->mime);
            r.isDone = true;
            return;
        }
        transfers.push_back(std::move(t));
    }

    std::string CurlError(const Transfer& t, CURLcode code) const {
        if (t.overLimit) return "response body over " + LimitText(t.limit);
        std::string text = t.errorBuffer[0] ? std::string(t.errorBuffer) : api->easy_strerror(code);
        return text;
    }
};

namespace {
HttpClient* g_client = nullptr;
}

HttpClient& HttpClient::Get() {
    static HttpClient client;
    g_client = &client;
    return client;
}

HttpClient* HttpClient::Existing() {
    return g_client;
}

void HttpClient::PollFrame() {
    if (g_client) g_client->Poll();
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    decodeTexture = [](std::string_view bytes, std::string_view what) {
        return UiSystem::Get().Textures().FromBytes(bytes, what);
    };
}

HttpClient::~HttpClient() {
    g_client = nullptr;
    CancelAll();
    impl_->Close();
}

void HttpClient::Send(const HttpRequestPtr& request) {
    if (!request) return;
    HttpRequest& r = *request;
    r.isDone = false;
    r.error.clear();
    r.statusLine.clear();
    r.responseBody.clear();
    r.responseCode = 0;
    r.texture.reset();
    if (!Url::IsWeb(r.url)) {
        r.error = "not an http or https link: \"" + r.url.substr(0, 200) + "\"";
        impl_->refused.push_back(request);
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->req = request;
    t->caFile = caFile;
    t->limit = maxBodyBytes;
    t->timeout = r.timeoutSeconds >= 0 ? r.timeoutSeconds : timeoutSeconds;
    t->deadline = Time::time() + t->timeout;
    // Handed to curl at the first Poll of a later frame (one sent before the first frame counts as sent
    // in it): the first requests of a run then open libcurl after the first frame is on the screen.
    t->sentInFrame = std::max<int64_t>(Time::frameCount(), 1);
    impl_->pending.push_back(std::move(t));
    Pacing::WantFrameWithin(0);  // a resting loop polls again at once
}

void HttpClient::Poll() {
    Impl& m = *impl_;
    if (!m.refused.empty()) {
        std::vector<HttpRequestPtr> refused;
        refused.swap(m.refused);
        for (auto& r : refused) r->isDone = true;
    }
    if (!m.pending.empty()) {
        std::vector<std::unique_ptr<Transfer>> due;
        const int64_t frame = Time::frameCount();
        for (auto& t : m.pending)
            if (t->sentInFrame < frame) due.push_back(std::move(t));
        std::erase(m.pending, nullptr);
        for (auto& t : due) m.Start(std::move(t));
        if (m.transfers.empty() && m.pending.empty()) m.idleSince = Time::time();
        if (!m.pending.empty()) Pacing::WantFrameWithin(0);
    }
    if (m.transfers.empty()) {
        // Nothing in flight for a while: curl and what it loaded may go until the next request.
        if (m.multi && m.pending.empty() && Time::time() - m.idleSince >= kReleaseAfterSeconds) m.Close();
        return;
    }
    // A resting loop keeps polling while answers are due, ten times a second: a request to a server that
    // never answers waits out its time-out (and a catalogue its retries) without waking the game more.
    Pacing::WantFrameWithin(kRestingPollSeconds);
    int running = 0;
    m.api->multi_perform(m.multi, &running);
    int left = 0;
    while (CURLMsg* msg = m.api->multi_info_read(m.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        m.api->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t || !t->easy) continue;
        CURLcode code = msg->data.result;
        m.Finish(*t, code == CURLE_OK ? std::string() : m.CurlError(*t, code));
    }
    const double now = Time::time();
    for (auto& t : m.transfers) {
        if (t->easy && now >= t->deadline) m.Finish(*t, "timed out after " + SecondsText(t->timeout));
    }
    // Completed transfers: decode pictures, then tell their routines (which look at isDone).
    std::vector<HttpRequestPtr> done;
    std::erase_if(m.transfers, [&done](const std::unique_ptr<Transfer>& t) {
        if (t->easy) return false;
        done.push_back(t->req);
        return true;
    });
    if (m.transfers.empty()) m.idleSince = now;
    for (auto& r : done) {
        if (r->error.empty() && r->decodeTexture) {
            r->texture = decodeTexture ? decodeTexture(r->responseBody, r->url) : nullptr;
            if (!r->texture) r->error = "not a picture: " + r->url;
        }
        r->isDone = true;
    }
}

void HttpClient::CancelAll() {
    Impl& m = *impl_;
    for (auto& t : m.transfers) {
        if (!t->easy) continue;
        m.Release(*t);
        t->req->error = "request cancelled";
        t->req->isDone = true;
    }
    m.transfers.clear();
    for (auto& t : m.pending) {
        t->req->error = "request cancelled";
        t->req->isDone = true;
    }
    m.pending.clear();
    m.idleSince = Time::time();
    for (auto& r : m.refused) r->isDone = true;
    m.refused.clear();
}

bool HttpClient::CurlOpen() const {
    return impl_->multi != nullptr;
}

size_t HttpClient::InFlight() const {
    return impl_->pending.size() + impl_->transfers.size() + impl_->refused.size();
}

void HttpClient::WaitForActivity(int milliseconds) {
    if (impl_->transfers.empty() || !impl_->multi || milliseconds <= 0) return;
    int fds = 0;
    impl_->api->multi_poll(impl_->multi, nullptr, 0, milliseconds, &fds);
}

Wait::Awaiter HttpClient::Await(HttpRequestPtr request) {
    return Wait::Until([request = std::move(request)] { return !request || request->isDone; });
}

}  // namespace engine
