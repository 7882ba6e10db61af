#include <gtest/gtest.h>

#include "engine/net/Url.h"

using engine::Url;

TEST(Url, SchemeAndWebCheck) {
    struct Case {
        const char* url;
        const char* scheme;
        bool web;
    } cases[] = {
        {"https://cdn.example.com/table/Android/Google/NetParams.txt", "https", true},
        {"http://127.0.0.1:8080/x", "http", true},
        {"HtTp://Example.org", "http", true},
        {"https://user:pw@host/", "https", true},
        {"market://details?id=a.b", "market", false},
        {"ftp://example.org/file", "ftp", false},
        {"file:///etc/passwd", "file", false},
        {"https:example.org", "https", false},
        {"https://", "https", false},
        {"https://:80/", "https", false},
        {"https://user@/path", "https", false},
        {"https://a b.com", "https", false},
        {"https://a.com/\x01", "https", false},
        {"://nothing", "", false},
        {"1http://x", "", false},
        {"no scheme here", "", false},
        {"", "", false},
    };
    // Schemes come back in lower case ("HtTp" gives "http"), and one that starts with a digit
    // counts as none.
    for (const Case& c : cases) {
        EXPECT_EQ(Url::Scheme(c.url), c.scheme) << c.url;
        EXPECT_EQ(Url::IsWeb(c.url), c.web) << c.url;
    }
}
