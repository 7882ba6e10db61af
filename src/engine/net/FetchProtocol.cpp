/*
 * Turns requests, cancels and replies into byte frames and back for the socket between the game
 * and its download helper. The encoders build a payload field by field and put a header in front.
 * The two readers check the header first, then unpack the payload through a bounds-checked cursor.
 * The reply reader pulls exact byte counts from a blocking source, while the request reader parses
 * whatever has been fed so far and asks for more. Encoder and decoder must list the fields in the
 * same order, because nothing in the payload names them.
 */
#include "engine/net/FetchProtocol.h"

#include <cstring>

namespace engine {
namespace {

using Kind = FetchProtocol::Kind;

// Shifting fixes the byte order whatever the host's is: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<uint32_t>(text.size()));
    out.append(text);
}

// Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by 24
// would not fit a signed int. Reading by bytes also puts no alignment demand on `p`.
uint32_t GetU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t GetU64(const unsigned char* p) {
    return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32;
}

// The frame: header with the payload's length filled in once the payload is known.
std::string Frame(Kind kind, uint64_t id, const std::string& payload) {
    std::string out;
    out.reserve(FetchProtocol::kHeaderBytes + payload.size());
    // The length leaves out the header itself, so a cancel is 13 bytes long and carries length 0.
    PutU32(out, static_cast<uint32_t>(payload.size()));
    out += static_cast<char>(kind);
    PutU64(out, id);
    out += payload;
    return out;
}

struct Header {
    uint32_t length;
    Kind kind;
    uint64_t id;
};

// Needs 13 readable bytes: length at 0, kind at 4, id at 5. The kind is range-checked before the
// cast, so a Header holds one of the three known kinds.
std::optional<Header> ParseHeader(const unsigned char* p) {
    uint8_t kind = p[4];
    if (kind < uint8_t(Kind::Request) || kind > uint8_t(Kind::Reply)) return std::nullopt;
    return Header{GetU32(p), Kind(kind), GetU64(p + 5)};
}

// Reads fields from one payload; every read checks what is left, a failed one leaves `ok` false.
class Fields {
public:
    // Keeps only a view, so the payload's storage must stay alive and unchanged while fields are
    // read.
    explicit Fields(std::string_view payload) : rest_(payload) {}

    bool ok = true;

    uint8_t U8() {
        if (!Need(1)) return 0;
        uint8_t v = static_cast<uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return v;
    }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = GetU32(reinterpret_cast<const unsigned char*>(rest_.data()));
        rest_.remove_prefix(4);
        return v;
    }
    uint64_t U64() {
        if (!Need(8)) return 0;
        uint64_t v = GetU64(reinterpret_cast<const unsigned char*>(rest_.data()));
        rest_.remove_prefix(8);
        return v;
    }
    // The announced length is compared with the limit and with the bytes left before the string is
    // built, so a false length of 4 billion allocates nothing.
    std::string Text(size_t limit) {
        uint32_t n = U32();
        if (!ok || n > limit || !Need(n)) {
            ok = false;
            return {};
        }
        std::string v(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return v;
    }
    // Unread bytes count as a failure too, so a payload with extra data at its end is refused.
    bool AtEnd() const { return ok && rest_.empty(); }

private:
    // Failure sticks: with 3 bytes left a U32 fails, and a following U8 fails as well although a
    // byte is there. Callers can therefore read several fields and test `ok` once.
    bool Need(size_t n) {
        if (ok && rest_.size() >= n) return true;
        ok = false;
        return false;
    }
    std::string_view rest_;
};

// Fills everything but the id, which comes from the header. On false `*r` may be partly filled and
// must not be used.
bool DecodeRequest(std::string_view payload, FetchRequest* r) {
    Fields f(payload);
    uint8_t method = f.U8();
    r->post = method == 1;
    r->timeoutMs = f.U32();
    r->maxBodyBytes = f.U64();
    r->url = f.Text(FetchProtocol::kMaxUrlBytes);
    r->caFile = f.Text(FetchProtocol::kMaxUrlBytes);
    uint32_t headers = f.U32();
    // The header count is tested before the loop, so a bad count cannot drive it.
    if (!f.ok || method > 1 || headers > FetchProtocol::kMaxHeaders ||
        r->maxBodyBytes > FetchProtocol::kMaxReplyBodyBytes)
        return false;
    r->headers.clear();
    for (uint32_t i = 0; i < headers && f.ok; ++i)
        r->headers.push_back(f.Text(FetchProtocol::kMaxHeaderBytes));
    r->body = f.Text(FetchProtocol::kMaxRequestBodyBytes);
    uint32_t fields = f.U32();
    if (!f.ok || fields > FetchProtocol::kMaxFormFields) return false;
    r->form.clear();
    for (uint32_t i = 0; i < fields && f.ok; ++i) {
        std::string name = f.Text(FetchProtocol::kMaxHeaderBytes);
        // The limit holds for each value alone; the total is bounded by the frame limit checked
        // before decoding.
        std::string value = f.Text(FetchProtocol::kMaxRequestBodyBytes);
        r->form.emplace_back(std::move(name), std::move(value));
    }
    return f.AtEnd();
}

}  // namespace

// Checks no limits itself, so CheckRequest has to pass first; otherwise the other end may refuse
// the frame as broken.
std::string FetchProtocol::EncodeRequest(const FetchRequest& r) {
    std::string p;
    p += static_cast<char>(r.post ? 1 : 0);
    PutU32(p, r.timeoutMs);
    PutU64(p, r.maxBodyBytes);
    PutText(p, r.url);
    PutText(p, r.caFile);
    PutU32(p, static_cast<uint32_t>(r.headers.size()));
    for (const std::string& h : r.headers) PutText(p, h);
    PutText(p, r.body);
    PutU32(p, static_cast<uint32_t>(r.form.size()));
    for (const auto& [name, value] : r.form) {
        PutText(p, name);
        PutText(p, value);
    }
    return Frame(Kind::Request, r.id, p);
}

std::string FetchProtocol::EncodeCancel(uint64_t id) {
    return Frame(Kind::Cancel, id, {});
}

std::string FetchProtocol::EncodeReply(const FetchReply& r) {
    std::string p;
    PutU32(p, static_cast<uint32_t>(r.code));
    // The cut matters because the reader refuses a longer text and treats the whole stream as
    // broken. The body is not cut, so the caller must keep it within the request's limit.
    PutText(p, std::string_view(r.statusLine).substr(0, kMaxReplyTextBytes));
    PutText(p, std::string_view(r.error).substr(0, kMaxReplyTextBytes));
    PutText(p, r.body);
    return Frame(Kind::Reply, r.id, p);
}

// Returns the first reason found. `maxBodyBytes` is not looked at here, though DecodeRequest
// refuses one over kMaxReplyBodyBytes; HttpClient clamps it beforehand.
std::string FetchProtocol::CheckRequest(const FetchRequest& r) {
    if (r.url.size() > kMaxUrlBytes) return "link longer than " + std::to_string(kMaxUrlBytes) + " bytes";
    if (r.caFile.size() > kMaxUrlBytes) return "CA file path too long";
    if (r.headers.size() > kMaxHeaders) return "more than " + std::to_string(kMaxHeaders) + " headers";
    for (const std::string& h : r.headers)
        if (h.size() > kMaxHeaderBytes)
            return "a header longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
    if (r.form.size() > kMaxFormFields) return "more than " + std::to_string(kMaxFormFields) + " form fields";
    size_t body = r.body.size();
    for (const auto& [name, value] : r.form) {
        if (name.size() > kMaxHeaderBytes) return "a form field name too long";
        body += value.size();
    }
    // Body and form values share one 16 MiB allowance. With at most 2 MiB of headers, 4 MiB of
    // field names and 128 KiB for link and CA path, an accepted request stays under the 24 MiB
    // frame limit.
    if (body > kMaxRequestBodyBytes)
        return "request body over " + std::to_string(kMaxRequestBodyBytes >> 20) + " MiB";
    return {};
}

FetchReplyReader::Result FetchReplyReader::Next(const LimitOf& limitOf, FetchReply* reply, std::string* why) {
    unsigned char head[FetchProtocol::kHeaderBytes];
    // The first byte is read alone to tell an end between frames from one inside a frame, as
    // `read_` reports only success or failure.
    if (!read_(head, 1)) return Result::Closed;  // the stream ended between two frames
    if (!read_(head + 1, sizeof(head) - 1)) {
        *why = "reply cut short";
        return Result::Broken;
    }
    std::optional<Header> h = ParseHeader(head);
    if (!h || h->kind != Kind::Reply) {
        *why = "not a reply";
        return Result::Broken;
    }
    std::optional<uint64_t> limit = limitOf(h->id);
    if (!limit) {
        *why = "reply to a request that was not sent (" + std::to_string(h->id) + ")";
        return Result::Broken;
    }
    // Checked before the payload is allocated. The overhead is 4 + 12 + 2048 = 2064 bytes, so a
    // limit of 8388608 admits payloads up to 8390672.
    if (h->length > *limit + FetchProtocol::kReplyOverheadBytes) {
        *why = "reply of " + std::to_string(h->length) + " bytes over the request's limit";
        return Result::Broken;
    }
    std::string payload(h->length, '\0');
    if (h->length > 0 && !read_(payload.data(), payload.size())) {
        *why = "reply cut short";
        return Result::Broken;
    }
    Fields f(payload);
    reply->id = h->id;
    reply->code = static_cast<int32_t>(f.U32());
    reply->statusLine = f.Text(FetchProtocol::kMaxReplyTextBytes);
    reply->error = f.Text(FetchProtocol::kMaxReplyTextBytes);
    // The body needs its own check: with empty status and error texts, the frame allowance alone
    // would let it run 2048 bytes over the limit.
    reply->body = f.Text(*limit);
    if (!f.AtEnd()) {
        *why = "malformed reply";
        return Result::Broken;
    }
    return Result::Reply;
}

// Takes at most one message per call, so after a Feed the caller repeats it until NeedMore, which
// consumes nothing.
FetchRequestReader::Result FetchRequestReader::Next(FetchRequest* request, std::string* why) {
    if (buffer_.size() - offset_ < FetchProtocol::kHeaderBytes) return Result::NeedMore;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + offset_);
    std::optional<Header> h = ParseHeader(p);
    if (!h || h->kind == Kind::Reply) {
        *why = "not a request";
        return Result::Broken;
    }
    // Judged from the header alone, so an oversized frame is refused without waiting for its
    // payload to be buffered.
    if (h->length > FetchProtocol::kMaxRequestFrameBytes || (h->kind == Kind::Cancel && h->length != 0)) {
        *why = "request of " + std::to_string(h->length) + " bytes over the limit";
        return Result::Broken;
    }
    // The subtraction cannot wrap, because the first check found at least a whole header unread.
    if (buffer_.size() - offset_ - FetchProtocol::kHeaderBytes < h->length) return Result::NeedMore;
    std::string_view payload(buffer_.data() + offset_ + FetchProtocol::kHeaderBytes, h->length);
    request->id = h->id;
    // Decoding copies the fields out of `buffer_`, so it has to come before the erase below, which
    // invalidates `payload`.
    bool ok = h->kind == Kind::Cancel || DecodeRequest(payload, request);
    offset_ += FetchProtocol::kHeaderBytes + h->length;
    // Drop what was read once it is a good part of the buffer, so the buffer does not grow without end.
    if (offset_ == buffer_.size() || offset_ > (1u << 16)) {
        // Waiting for more than 65536 read bytes, or an empty remainder, avoids shifting the rest
        // after every small frame. With 70000 of 70500 bytes read, the last 500 move to the front.
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    if (!ok) {
        *why = "malformed request";
        return Result::Broken;
    }
    return h->kind == Kind::Cancel ? Result::Cancel : Result::Request;
}

}  // namespace engine
