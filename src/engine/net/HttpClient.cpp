#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/FetchHelper.h"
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
    double deadline = 0;
    double timeout = 0;
    size_t limit = 0;
    uint64_t id = 0;
    bool retried = false;  // handed again to a new helper after the last one ended without reading it
};

std::string SecondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%g s", s);
    return buf;
}

std::string gHelperPath;  // empty: FetchHelper::Find

}  // namespace

struct HttpClient::Impl {
    FetchHelper helper;
    uint64_t nextId = 1;
    bool startFailed = false;  // logged once until the helper starts again

    std::map<uint64_t, std::unique_ptr<Transfer>> transfers;  // handed to the helper, by id
    std::vector<std::unique_ptr<Transfer>> pending;           // sent, handed over at the next Poll
    std::vector<HttpRequestPtr> refused;                      // completed at the next Poll, as if sent
    std::vector<HttpRequestPtr> done;                         // completed in this Poll

    void Complete(Transfer& t, std::string error) {
        t.req->error = std::move(error);
        done.push_back(t.req);
    }

    bool EnsureHelper(std::string* why) {
        if (helper.Running()) return true;
        std::string path = gHelperPath.empty() ? FetchHelper::Find(why) : gHelperPath;
        if (!path.empty() && helper.Start(path, idleSeconds, why)) {
            startFailed = false;
            return true;
        }
        if (!startFailed) Log::Error("http: cannot start the download helper (" + *why + ")");
        startFailed = true;
        return false;
    }

    // Hands the transfer to the helper; a request that cannot go completes now with the reason.
    void Start(std::unique_ptr<Transfer> t) {
        HttpRequest& r = *t->req;
        FetchRequest f;
        f.id = t->id = nextId++;
        f.post = r.method == HttpRequest::Method::Post;
        f.timeoutMs = uint32_t(std::clamp(t->timeout * 1000, 0.0, 1e9));
        f.maxBodyBytes = std::min<uint64_t>(t->limit, FetchProtocol::kMaxReplyBodyBytes);
        f.url = r.url;
        f.caFile = t->caFile;
        f.headers = r.headers;
        if (f.post) {
            if (!r.form.empty())
                f.form = r.form;
            else {
                f.body = r.body;
                if (!r.contentType.empty()) f.headers.push_back("Content-Type: " + r.contentType);
            }
        }
        std::string why = FetchProtocol::CheckRequest(f);
        if (!why.empty()) return Complete(*t, "request not sent: " + why);
        if (!EnsureHelper(&why)) return Complete(*t, "request not started: no download helper (" + why + ")");
        // A helper going away makes this fail; its end is seen at the next Poll, which hands the request to
        // a new helper or fails it.
        helper.Send(f);
        uint64_t id = t->id;
        transfers.emplace(id, std::move(t));
    }

    void OnReply(FetchReply& reply) {
        auto it = transfers.find(reply.id);
        if (it == transfers.end()) return;  // timed out or cancelled meanwhile
        Transfer& t = *it->second;
        HttpRequest& r = *t.req;
        r.responseCode = reply.code;
        r.statusLine = std::move(reply.statusLine);
        r.responseBody = std::move(reply.body);
        std::string error = std::move(reply.error);
        if (error.empty() && r.responseCode >= 400)
            error = r.statusLine.empty() ? "HTTP " + std::to_string(r.responseCode) : r.statusLine;
        Complete(t, std::move(error));
        transfers.erase(it);
    }

    // The helper ended. One that ended on its own read none of the requests still in flight (it goes only
    // with nothing in flight and nothing half-read): those go to a new helper, once. Any other end fails
    // them, saying how.
    void OnGone(const FetchHelper::Event& e) {
        std::vector<std::unique_ptr<Transfer>> again;
        int failed = 0;
        for (auto& [id, t] : transfers) {
            if (e.clean && !t->retried) {
                t->retried = true;
                again.push_back(std::move(t));
            } else {
                Complete(*t, "download helper stopped: " + e.why);
                ++failed;
            }
        }
        transfers.clear();
        if (failed)
            Log::Error("http: the download helper stopped (" + e.why + "); " + std::to_string(failed) +
                       (failed == 1 ? " request failed" : " requests failed"));
        for (auto& t : again) Start(std::move(t));
    }

    double idleSeconds = kHelperIdleSeconds;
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

void HttpClient::SetHelperPath(std::string path) {
    gHelperPath = std::move(path);
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    decodeTexture = [](std::string_view bytes, std::string_view what) {
        return UiSystem::Get().Textures().FromBytes(bytes, what);
    };
}

HttpClient::~HttpClient() {
    g_client = nullptr;
    CancelAll();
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
    // Handed to the helper at the first Poll of a later frame (one sent before the first frame counts as
    // sent in it): the first requests of a run then start the helper after the first frame is shown.
    t->sentInFrame = std::max<int64_t>(Time::frameCount(), 1);
    impl_->pending.push_back(std::move(t));
    Pacing::WantFrameWithin(0);  // a resting loop polls again at once
}

void HttpClient::Poll() {
    Impl& m = *impl_;
    m.idleSeconds = helperIdleSeconds;
    for (auto& r : m.refused) m.done.push_back(r);
    m.refused.clear();
    for (FetchHelper::Event& e : m.helper.Take()) {
        if (e.gone)
            m.OnGone(e);
        else
            m.OnReply(e.reply);
    }
    if (!m.pending.empty()) {
        std::vector<std::unique_ptr<Transfer>> due;
        const int64_t frame = Time::frameCount();
        for (auto& t : m.pending)
            if (t->sentInFrame < frame) due.push_back(std::move(t));
        std::erase(m.pending, nullptr);
        for (auto& t : due) m.Start(std::move(t));
        if (!m.pending.empty()) Pacing::WantFrameWithin(0);
    }
    const double now = Time::time();
    double nextDeadline = std::numeric_limits<double>::infinity();
    for (auto it = m.transfers.begin(); it != m.transfers.end();) {
        Transfer& t = *it->second;
        if (now >= t.deadline) {
            m.helper.Cancel(t.id);
            m.Complete(t, "timed out after " + SecondsText(t.timeout));
            it = m.transfers.erase(it);
        } else {
            nextDeadline = std::min(nextDeadline, t.deadline);
            ++it;
        }
    }
    // Answers wake the loop themselves; a rest only has to end for the earliest time-out.
    if (!m.transfers.empty()) Pacing::WantFrameWithin(nextDeadline - now);
    // Completed requests: decode pictures, then tell their routines (which look at isDone).
    std::vector<HttpRequestPtr> done;
    done.swap(m.done);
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
    m.helper.Stop();
    if (InFlight() > 0 || !m.done.empty()) Pacing::WantFrameWithin(0);  // their routines resume
    for (auto& [id, t] : m.transfers) {
        t->req->error = "request cancelled";
        t->req->isDone = true;
    }
    m.transfers.clear();
    for (auto& t : m.pending) {
        t->req->error = "request cancelled";
        t->req->isDone = true;
    }
    m.pending.clear();
    for (auto& r : m.refused) r->isDone = true;
    m.refused.clear();
    for (auto& r : m.done) r->isDone = true;
    m.done.clear();
}

bool HttpClient::HelperRunning() const {
    return impl_->helper.Running();
}

int HttpClient::HelperPid() const {
    return int(impl_->helper.Pid());
}

size_t HttpClient::InFlight() const {
    return impl_->pending.size() + impl_->transfers.size() + impl_->refused.size();
}

void HttpClient::WaitForActivity(int milliseconds) {
    if (impl_->transfers.empty() || milliseconds <= 0) return;
    impl_->helper.WaitForEvent(milliseconds);
}

Wait::Awaiter HttpClient::Await(HttpRequestPtr request) {
    // Requests complete in a Poll, which runs in a frame the answer woke (or a time-out planned), or in
    // CancelAll, which asks for a frame: a resting loop need not wake to look.
    return Wait::UntilWoken([request = std::move(request)] { return !request || request->isDone; });
}

}  // namespace engine
