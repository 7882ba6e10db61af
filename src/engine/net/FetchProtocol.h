#pragma once
// FetchProtocol: what the game and its download helper (tinsu-fetch) say to each other over the helper's
// stdin and stdout. Every message is one frame:
//
//   u32 payload length | u8 kind | u64 request id | payload            (integers little-endian)
//
//   Request  game -> helper   u8 method, u32 time-out ms, u64 body limit, url, CA file, u32 header count,
//                             headers, body, u32 field count, (name, value) per form field
//   Cancel   game -> helper   (no payload): the helper stops the transfer and replies "request cancelled"
//   Reply    helper -> game   i32 status code, status line, error text, body
//
// Texts are u32 length + bytes. The helper answers every request exactly once. Both readers check every
// length against what is left and against their limits before they allocate, so a broken or hostile
// peer gives a clean "broken" result, never a huge allocation or a read past the end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct FetchRequest {
    uint64_t id = 0;
    bool post = false;
    uint32_t timeoutMs = 0;
    uint64_t maxBodyBytes = 0;
    std::string url;
    std::string caFile;
    std::vector<std::string> headers;
    std::string body;
    std::vector<std::pair<std::string, std::string>> form;
};

struct FetchReply {
    uint64_t id = 0;
    int32_t code = 0;
    std::string statusLine;
    std::string error;
    std::string body;
};

class FetchProtocol {
public:
    enum class Kind : uint8_t { Request = 1, Cancel = 2, Reply = 3 };
    static constexpr size_t kHeaderBytes = 13;

    // Limits of what a request may carry (the client refuses larger ones before sending).
    static constexpr size_t kMaxUrlBytes = 64u << 10;
    static constexpr size_t kMaxHeaderBytes = 16u << 10;
    static constexpr size_t kMaxHeaders = 128;
    static constexpr size_t kMaxFormFields = 256;
    static constexpr size_t kMaxRequestBodyBytes = 16u << 20;
    static constexpr size_t kMaxRequestFrameBytes = 24u << 20;
    // The largest body limit a request may ask for, and what a reply carries besides its body.
    static constexpr uint64_t kMaxReplyBodyBytes = 256u << 20;
    static constexpr size_t kMaxReplyTextBytes = 1024;  // status line, error text (cut by the helper)
    static constexpr size_t kReplyOverheadBytes = 4 + 3 * 4 + 2 * kMaxReplyTextBytes;

    static std::string EncodeRequest(const FetchRequest& request);
    static std::string EncodeCancel(uint64_t id);
    // The reply frame; status line and error text are cut to kMaxReplyTextBytes.
    static std::string EncodeReply(const FetchReply& reply);

    // Why a request cannot be sent as it is (too long a URL, too many headers...), or "" when it can.
    static std::string CheckRequest(const FetchRequest& request);
};

// The game's side: reads replies from a stream through `readExact` (fills the whole buffer or returns
// false at the end of the stream or on an error).
class FetchReplyReader {
public:
    enum class Result { Reply, Closed, Broken };
    using ReadExact = std::function<bool(void* into, size_t bytes)>;
    // The body limit of the request `id` in flight, or none when no such request was sent.
    using LimitOf = std::function<std::optional<uint64_t>(uint64_t id)>;

    explicit FetchReplyReader(ReadExact readExact) : read_(std::move(readExact)) {}
    // The next reply; Closed when the stream ended between frames; Broken with the reason in `why` for a
    // cut frame, an unknown kind or id, or a reply over its request's limit (refused before it is read).
    Result Next(const LimitOf& limitOf, FetchReply* reply, std::string* why);

private:
    ReadExact read_;
};

// The helper's side: bytes are fed as they arrive, whole requests and cancels taken out.
class FetchRequestReader {
public:
    enum class Result { NeedMore, Request, Cancel, Broken };

    void Feed(std::string_view bytes) { buffer_.append(bytes); }
    // Something is buffered that is not a whole frame yet.
    bool HasPartial() const { return offset_ < buffer_.size(); }
    // Request fills `request`; Cancel sets only its id; Broken says why (then the stream is unusable).
    Result Next(FetchRequest* request, std::string* why);

private:
    std::string buffer_;
    size_t offset_ = 0;
};

}  // namespace engine
