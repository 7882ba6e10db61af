// The download helper's reader of the game's requests: any byte stream, fed in pieces of any size, gives
// requests within the limits and cancels, then waits for more or refuses; never a read past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/net/FetchProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::FetchProtocol;
    using engine::FetchRequestReader;
    if (size == 0) return 0;
    const size_t chunk = data[0] % 64 + 1;  // the first byte says how the stream is cut
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    FetchRequestReader reader;
    while (!rest.empty()) {
        reader.Feed(rest.substr(0, chunk));
        rest.remove_prefix(std::min(chunk, rest.size()));
        while (true) {
            engine::FetchRequest r;
            std::string why;
            FetchRequestReader::Result res = reader.Next(&r, &why);
            if (res == FetchRequestReader::Result::Broken) return 0;
            if (res == FetchRequestReader::Result::NeedMore) break;
            if (res != FetchRequestReader::Result::Request) continue;
            if (r.url.size() > FetchProtocol::kMaxUrlBytes || r.headers.size() > FetchProtocol::kMaxHeaders ||
                r.form.size() > FetchProtocol::kMaxFormFields ||
                r.body.size() > FetchProtocol::kMaxRequestBodyBytes ||
                r.maxBodyBytes > FetchProtocol::kMaxReplyBodyBytes)
                std::abort();
        }
    }
    return 0;
}
