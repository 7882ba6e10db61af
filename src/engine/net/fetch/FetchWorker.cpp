/*
 * Runs downloads on one thread around a libcurl multi handle. Loop::Run waits on the input
 * descriptor and curl's sockets together, feeds what it reads to the request reader, and lets
 * TakeMessages start or cancel transfers; finished ones go through Finish, which writes the reply.
 * A Transfer owns what curl points into while it runs, and transfers_ keeps it by request id until
 * it is answered. An easy handle must leave the multi handle before its Transfer is destroyed.
 */
#include "engine/net/fetch/FetchWorker.h"

#include <curl/curl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>

#include "engine/net/FetchProtocol.h"

namespace engine {
namespace {

// Must not move while curl runs it: curl holds raw pointers to this object and to errorBuffer.
// That is why it lives behind a unique_ptr.
struct Transfer {
    FetchRequest req;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    FetchReply reply;
    bool overLimit = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first, since it still refers to the header list and the mime parts.
        // All three calls accept null, so a half-built Transfer can be destroyed too.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        curl_mime_free(mime);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string& body = t->reply.body;
    // A chunk that would cross the limit is dropped whole: with a limit of 10 and 8 bytes held, 3
    // more are refused and the 8 stay in the reply. Exactly 10 is allowed.
    if (body.size() + n > t->req.maxBodyBytes) {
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
    // curl's header data is not null-terminated, so the length has to travel with it.
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        t->reply.statusLine.assign(line.substr(0, FetchProtocol::kMaxReplyTextBytes));
    }
    return n;
}

std::string LimitText(uint64_t bytes) {
    // 8388608 gives "8 MiB"; 1000 is no whole multiple of 1048576 and gives "1000 bytes".
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes; done marks where the next one resumes.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

class Loop {
public:
    Loop(int in, int out, double idleSeconds) : in_(in), out_(out), idleSeconds_(idleSeconds) {}
    ~Loop() {
        // By hand and in this order: left to the members' own destruction, the easy handles would
        // be cleaned up after the multi handle they belong to.
        for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_, t->easy);
        transfers_.clear();
        if (multi_) curl_multi_cleanup(multi_);
    }

    FetchWorker::End Run(std::string* why) {
        multi_ = curl_multi_init();
        if (!multi_) {
            *why = "curl_multi_init failed";
            return FetchWorker::End::Failed;
        }
        auto idleSince = Clock::now();
        while (true) {
            // With nothing in flight, wait out what is left of the idle time (a last look at the input
            // when it is over: a request already written is read, not lost to the exit).
            const bool idle = transfers_.empty() && !reader_.HasPartial();
            double left = idleSeconds_ - Seconds(Clock::now() - idleSince);
            // In flight, curl's own timers and the sockets end the wait; nothing to look at in between.
            int waitMs = idle ? std::max(0, int(left * 1000) + 1) : 60000;
            if (idle && left <= 0) waitMs = 0;
            curl_waitfd input{in_, CURL_WAIT_POLLIN, 0};
            int fds = 0;
            if (curl_multi_poll(multi_, &input, 1, waitMs, &fds) != CURLM_OK) {
                *why = "curl_multi_poll failed";
                return FetchWorker::End::Failed;
            }
            if (input.revents) {
                char buf[1 << 16];
                ssize_t n = ::read(in_, buf, sizeof(buf));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return FetchWorker::End::InputClosed;
                reader_.Feed(std::string_view(buf, size_t(n)));
                if (!TakeMessages(why)) return FetchWorker::End::BrokenInput;
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
                // The result is passed by value because msg is no longer valid once Finish removes
                // the handle.
                if (t && !Finish(*t, msg->data.result, why)) return FetchWorker::End::Failed;
            }
            if (!transfers_.empty() || reader_.HasPartial()) {
                // Work in this pass restarts the idle time. The exit below needs a pass that began
                // idle, had no time left and saw no input.
                idleSince = Clock::now();
            } else if (idle && left <= 0 && !input.revents) {
                return FetchWorker::End::Idle;
            }
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

    bool TakeMessages(std::string* why) {
        // One read can hold several messages, or the tail of one, so the reader is drained until
        // it asks for more.
        while (true) {
            FetchRequest req;
            switch (reader_.Next(&req, why)) {
                case FetchRequestReader::Result::NeedMore:
                    return true;
                case FetchRequestReader::Result::Broken:
                    return false;
                case FetchRequestReader::Result::Cancel:
                    Cancel(req.id);
                    break;
                case FetchRequestReader::Result::Request:
                    Start(std::move(req));
                    break;
            }
        }
    }

    void Cancel(uint64_t id) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;  // already answered
        curl_multi_remove_handle(multi_, it->second->easy);
        FetchReply reply;
        reply.id = id;
        reply.error = "request cancelled";
        transfers_.erase(it);
        Reply(reply);
    }

    void Start(FetchRequest req) {
        auto t = std::make_unique<Transfer>();
        t->req = std::move(req);
        t->reply.id = t->req.id;
        // Refers into the heap object, so it stays valid when t itself is moved into the map.
        const FetchRequest& r = t->req;
        CURL* e = t->easy = curl_easy_init();
        // The easy handle is already in t, so returning early frees it; a transfer running under
        // the same id is left alone.
        if (!e || transfers_.count(r.id)) {
            t->reply.error = e ? "request sent twice" : "request not started: curl_easy_init failed";
            Reply(t->reply);
            return;
        }
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Tinsu");
        // Stops a response whose announced size is too big; OnBody counts the bytes for those that
        // announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
        // The game's own clock decides time-outs; this only ends a transfer nobody waits for any more.
        long capMs = long(r.timeoutMs) * 2 + 10000;
        // A 10000 ms time-out gives a cap of 30000 ms.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, capMs);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        for (const std::string& h : r.headers) t->headers = curl_slist_append(t->headers, h.c_str());
        if (r.post) {
            if (!r.form.empty()) {
                t->mime = curl_mime_init(e);
                for (const auto& [name, value] : r.form) {
                    curl_mimepart* part = curl_mime_addpart(t->mime);
                    curl_mime_name(part, name.c_str());
                    curl_mime_data(part, value.data(), value.size());
                }
                curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
            } else {
                // The size must be set before COPYPOSTFIELDS, which then copies that many bytes;
                // otherwise it would stop at the first zero byte.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            }
        }
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        CURLMcode added = curl_multi_add_handle(multi_, e);
        if (added != CURLM_OK) {
            t->reply.error = std::string("request not started: ") + curl_multi_strerror(added);
            Reply(t->reply);
            return;
        }
        uint64_t id = r.id;
        transfers_.emplace(id, std::move(t));
    }

    bool Finish(Transfer& t, CURLcode code, std::string* why) {
        FetchReply& reply = t.reply;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        reply.code = static_cast<int32_t>(status);
        // Checked first, because OnBody's refusal reaches here as a plain write error that hides
        // the cause. A status such as 404 is no curl error: error stays empty and code carries it.
        if (t.overLimit)
            reply.error = "response body over " + LimitText(t.req.maxBodyBytes);
        else if (code != CURLE_OK)
            reply.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
        curl_multi_remove_handle(multi_, t.easy);
        // Moved out before the erase, which destroys the Transfer; t and reply must not be used
        // after it.
        FetchReply out = std::move(reply);
        transfers_.erase(out.id);
        if (!Reply(out)) {
            *why = "the game stopped reading";
            return false;
        }
        return true;
    }

    bool Reply(const FetchReply& reply) { return WriteAll(out_, FetchProtocol::EncodeReply(reply)); }

    int in_;
    int out_;
    double idleSeconds_;
    CURLM* multi_ = nullptr;
    FetchRequestReader reader_;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

FetchWorker::End FetchWorker::Run(std::string* why) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        *why = "curl_global_init failed";
        return End::Failed;
    }
    End end;
    {
        // The inner scope ends Loop, whose destructor still calls curl, before the global cleanup.
        Loop loop(in_, out_, idleSeconds_);
        end = loop.Run(why);
    }
    curl_global_cleanup();
    return end;
}

}  // namespace engine
