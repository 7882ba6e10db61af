// The frames between the game and its download helper: what one side writes the other reads back whole,
// and whatever a broken peer sends is refused cleanly, before anything is allocated for it.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/net/FetchProtocol.h"

namespace {

using engine::FetchProtocol;
using engine::FetchReply;
using engine::FetchReplyReader;
using engine::FetchRequest;
using engine::FetchRequestReader;

// Reads from a byte string as the game's reader reads its socket; counts what was asked for.
struct Stream {
    std::string bytes;
    size_t at = 0;
    // Grows even when a read fails, so it also shows attempts to read bytes that never came.
    size_t asked = 0;
    // The returned reader keeps a pointer to this Stream, which must stay in place and outlive it.
    // A read gives all n bytes or none, and at moves only on success, so it never passes the end
    // and the subtraction cannot wrap.
    FetchReplyReader Reader() {
        return FetchReplyReader([this](void* into, size_t n) {
            asked += n;
            if (bytes.size() - at < n) return false;
            std::memcpy(into, bytes.data() + at, n);
            at += n;
            return true;
        });
    }
};

// Lowest byte first: 100000 is 0x186A0 and becomes A0 86 01 00.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
    return s;
}

// Thirteen bytes: four of length, one of kind and eight of id, lowest byte first. The length
// counts only the payload after the header. The tests below use kind 1 for a request, 2 for a
// cancel and 3 for a reply.
std::string Header(uint32_t length, uint8_t kind, uint64_t id) {
    std::string s = Le32(length) + char(kind);
    for (int i = 0; i < 8; ++i) s += char((id >> (8 * i)) & 0xff);
    return s;
}

FetchRequest SampleRequest() {
    FetchRequest r;
    // Eight different bytes, so that a lost or swapped one would show.
    r.id = 0x0102030405060708ull;
    r.post = true;
    r.timeoutMs = 15000;
    r.maxBodyBytes = 8u << 20;
    r.url = "https://content.example/table/Android/Google/NetParams.txt";
    r.caFile = "/tmp/ca.pem";
    r.headers = {"Accept: */*", "Content-Type: text/plain"};
    // The explicit length of 3 keeps the zero byte, where a plain literal would end after the a.
    // The body must therefore travel by length and not as a C string.
    r.body = std::string("a\0b", 3);
    r.form = {{"a", "x y"}, {"b", "ü"}};
    return r;
}

TEST(FetchProtocolTest, RequestsAndCancelsArriveWholeHoweverTheBytesAreCut) {
    const FetchRequest sent = SampleRequest();
    const std::string stream = FetchProtocol::EncodeRequest(sent) + FetchProtocol::EncodeCancel(42);
    // Single bytes cut every field, 7 puts cuts at odd places in the header and payload, and the
    // full size delivers both frames in one Feed.
    for (size_t chunk : {size_t(1), size_t(7), stream.size()}) {
        FetchRequestReader reader;
        std::vector<FetchRequestReader::Result> got;
        FetchRequest r;
        std::string why;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            reader.Feed(std::string_view(stream).substr(at, chunk));
            // One Feed can complete several frames, so Next is called until it asks for more.
            for (auto res = reader.Next(&r, &why); res != FetchRequestReader::Result::NeedMore;
                 res = reader.Next(&r, &why)) {
                got.push_back(res);
                if (res == FetchRequestReader::Result::Request) {
                    EXPECT_EQ(r.id, sent.id);
                    EXPECT_TRUE(r.post);
                    EXPECT_EQ(r.timeoutMs, sent.timeoutMs);
                    EXPECT_EQ(r.maxBodyBytes, sent.maxBodyBytes);
                    EXPECT_EQ(r.url, sent.url);
                    EXPECT_EQ(r.caFile, sent.caFile);
                    EXPECT_EQ(r.headers, sent.headers);
                    EXPECT_EQ(r.body, sent.body);
                    EXPECT_EQ(r.form, sent.form);
                }
                if (res == FetchRequestReader::Result::Cancel) EXPECT_EQ(r.id, 42u);
            }
        }
        EXPECT_EQ(got, (std::vector{FetchRequestReader::Result::Request, FetchRequestReader::Result::Cancel}))
            << "chunks of " << chunk << ": " << why;
        // No bytes may be left waiting after the last whole frame.
        EXPECT_FALSE(reader.HasPartial());
    }
}

TEST(FetchProtocolTest, BadRequestFramesAreRefused) {
    std::string good = FetchProtocol::EncodeRequest(SampleRequest());
    std::string badMethod = good;
    // The method is the first byte of the payload, right after the header.
    badMethod[FetchProtocol::kHeaderBytes] = 7;
    std::string manyHeaders = good;  // header count field, after method, time-out, limit, url and CA file
    // Adds up the fields before the count: method 1, time-out 4, body limit 8, then the url and
    // the CA file, each with a length of 4 in front.
    size_t countAt = FetchProtocol::kHeaderBytes + 1 + 4 + 8 + 4 + SampleRequest().url.size() + 4 +
                     SampleRequest().caFile.size();
    // Overwrites four bytes with four, so the frame's length still fits and only the count is
    // wrong.
    manyHeaders.replace(countAt, 4, Le32(100000));
    FetchRequest tooMuch = SampleRequest();
    tooMuch.maxBodyBytes = FetchProtocol::kMaxReplyBodyBytes + 1;
    // The leftover case announces one payload byte more than the good frame has and adds a z to
    // match, so every field reads well and just the end is wrong.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        // Refused from the header alone: nothing of the announced size is waited for or buffered.
        {"over the frame limit", Header(FetchProtocol::kMaxRequestFrameBytes + 1, 1, 1)},
        {"a reply sent to the helper", Header(0, 3, 1)},
        {"an unknown kind", Header(0, 9, 1)},
        {"a cancel with a payload", Header(1, 2, 1) + "x"},
        {"an unknown method", badMethod},
        {"too many headers", manyHeaders},
        {"a body limit over the cap", FetchProtocol::EncodeRequest(tooMuch)},
        {"bytes left over", Header(uint32_t(good.size() - FetchProtocol::kHeaderBytes + 1), 1, 1) +
                                good.substr(FetchProtocol::kHeaderBytes) + "z"},
        {"a text running past the end", Header(5, 1, 1) + std::string(1, '\0') + Le32(0)},
    };
    for (const Case& c : cases) {
        FetchRequestReader reader;
        reader.Feed(c.bytes);
        FetchRequest r;
        std::string why;
        // Must be Broken and not NeedMore: a reader that went on waiting would hang on a frame
        // that can never become valid.
        EXPECT_EQ(reader.Next(&r, &why), FetchRequestReader::Result::Broken) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(FetchProtocolTest, RepliesAreReadBackAndTheStreamsEndIsTold) {
    // A 404 is an ordinary reply with a status line and body. The second reply is a request that
    // got no answer: code 0 and an error text.
    FetchReply a{.id = 7, .code = 404, .statusLine = "HTTP/1.1 404 Not Found", .error = "", .body = "gone"};
    FetchReply b{.id = 8, .code = 0, .statusLine = "", .error = std::string(5000, 'e'), .body = ""};
    Stream s{FetchProtocol::EncodeReply(a) + FetchProtocol::EncodeReply(b)};
    FetchReplyReader reader = s.Reader();
    // The reader asks this for the body limit of the request a reply's id belongs to; here any id
    // is known and may have 16 bytes.
    auto limit = [](uint64_t) { return std::optional<uint64_t>(16); };
    FetchReply r;
    std::string why;
    ASSERT_EQ(reader.Next(limit, &r, &why), FetchReplyReader::Result::Reply) << why;
    EXPECT_EQ(r.id, 7u);
    EXPECT_EQ(r.code, 404);
    EXPECT_EQ(r.statusLine, a.statusLine);
    EXPECT_EQ(r.body, "gone");
    ASSERT_EQ(reader.Next(limit, &r, &why), FetchReplyReader::Result::Reply) << why;
    EXPECT_EQ(r.error, std::string(FetchProtocol::kMaxReplyTextBytes, 'e'));  // cut by the writer
    // The stream ends exactly between two frames, which is a normal close; an end inside a frame
    // is Broken, as the next test shows.
    EXPECT_EQ(reader.Next(limit, &r, &why), FetchReplyReader::Result::Closed);
}

constexpr uint64_t kLimit = 100;  // the body limit of request 1 below

TEST(FetchProtocolTest, BadRepliesAreRefusedBeforeTheirPayloadIsRead) {
    FetchReply ok{.id = 1, .code = 200, .statusLine = "", .error = "", .body = std::string(kLimit, 'x')};
    std::string good = FetchProtocol::EncodeReply(ok);
    // A body text longer than the limit inside a frame that is not: the field check refuses it.
    std::string longBody = Header(uint32_t(4 + 4 + 4 + 4 + kLimit + 1), 3, 1) + Le32(200) + Le32(0) +
                           Le32(0) + Le32(uint32_t(kLimit + 1)) + std::string(kLimit + 1, 'x');
    // longBody has a payload of 4 + 4 + 4 + 4 + 101 = 117 bytes: the code, the lengths of two
    // empty texts, the body's length and the body. The check on the whole frame leaves
    // kReplyOverheadBytes of room above the limit, so the extra byte is only noticed when the
    // body's own length is read.
    struct Case {
        const char* what;
        std::string bytes;
        bool payloadRead;  // whether the reader may ask for the payload at all
    } cases[] = {
        {"a frame over the request's limit",
         Header(uint32_t(kLimit + FetchProtocol::kReplyOverheadBytes + 1), 3, 1), false},
        {"4 GiB announced", Header(0xffffffffu, 3, 1), false},
        {"a reply to an id never sent", Header(0, 3, 99), false},
        {"a request kind", Header(0, 1, 1), false},
        {"a header cut short", good.substr(0, 5), false},
        {"a payload cut short", good.substr(0, good.size() - 1), true},
        {"a body over the limit", longBody, true},
        {"bytes left over",
         Header(uint32_t(good.size() - FetchProtocol::kHeaderBytes + 1), 3, 1) +
             good.substr(FetchProtocol::kHeaderBytes) + "z",
         true},
    };
    // Only request 1 is outstanding. No value for any other id tells the reader that nobody asked
    // for that reply, and it refuses the frame.
    auto limit = [](uint64_t id) -> std::optional<uint64_t> {
        if (id == 1) return kLimit;
        return std::nullopt;
    };
    for (const Case& c : cases) {
        Stream s{c.bytes};
        FetchReplyReader reader = s.Reader();
        FetchReply r;
        std::string why;
        EXPECT_EQ(reader.Next(limit, &r, &why), FetchReplyReader::Result::Broken) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        // asked counts failed reads too, so any attempt at the payload would push it over the size
        // of one header.
        if (!c.payloadRead) EXPECT_LE(s.asked, FetchProtocol::kHeaderBytes) << c.what;
    }
    // A body of exactly 100 bytes passes, so the limit is the largest size allowed and not the
    // first one refused.
    Stream s{good};
    FetchReplyReader reader = s.Reader();
    FetchReply r;
    std::string why;
    EXPECT_EQ(reader.Next(limit, &r, &why), FetchReplyReader::Result::Reply)
        << "exactly at the limit: " << why;
}

TEST(FetchProtocolTest, RequestsOverTheLimitsAreNotSent) {
    FetchRequest r = SampleRequest();
    EXPECT_EQ(FetchProtocol::CheckRequest(r), "");
    r.url.assign(FetchProtocol::kMaxUrlBytes + 1, 'u');
    EXPECT_NE(FetchProtocol::CheckRequest(r), "");
    // Starts again from the good request, so each check breaks a single limit.
    r = SampleRequest();
    r.body.assign(FetchProtocol::kMaxRequestBodyBytes + 1, 'b');
    // The text names the size, so changing kMaxRequestBodyBytes means changing the message and
    // this line as well.
    EXPECT_EQ(FetchProtocol::CheckRequest(r), "request body over 16 MiB");
    r = SampleRequest();
    r.headers.assign(FetchProtocol::kMaxHeaders + 1, "X: y");
    EXPECT_NE(FetchProtocol::CheckRequest(r), "");
}

}  // namespace
