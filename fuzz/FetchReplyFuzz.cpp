// The game's reader of its download helper's replies: any byte stream gives replies within their
// request's limit, then a clean end or a refusal; never a read past the end or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/net/FetchProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::FetchProtocol;
    using engine::FetchReplyReader;
    size_t at = 0;
    FetchReplyReader reader([&](void* into, size_t n) {
        if (size - at < n) return false;
        std::memcpy(into, data + at, n);
        at += n;
        return true;
    });
    // Ids 1 to 8 are in flight with limits of 0 to 7 KiB; any other id was never sent.
    auto limitOf = [](uint64_t id) -> std::optional<uint64_t> {
        if (id < 1 || id > 8) return std::nullopt;
        return (id - 1) * 1024;
    };
    engine::FetchReply reply;
    std::string why;
    while (reader.Next(limitOf, &reply, &why) == FetchReplyReader::Result::Reply) {
        if (reply.body.size() > (reply.id - 1) * 1024) std::abort();
        if (reply.statusLine.size() > FetchProtocol::kMaxReplyTextBytes) std::abort();
        if (reply.error.size() > FetchProtocol::kMaxReplyTextBytes) std::abort();
    }
    return 0;
}
