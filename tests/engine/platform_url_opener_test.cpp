/*
 * Checks which addresses kv::UrlOpener lets through and what Open returns, with a replaced opener
 * function so that no browser is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/url_opener.hpp"

namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};

// The scheme is compared without regard to case and must be followed by a host. Spaces and control
// characters are refused wherever they stand, even in front of the address.
TEST(PlatformUrlOpener, OpensOnlyHttpAddresses) {
    const UrlCase cases[] = {
        {"https://example.org/korvane", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/path?q=1#top", true},
        {"https://user@example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=korvane", false},
        {"ftp://example.org/", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--option", false},
        {"https://example.org/\x7f", false},
        {" https://example.org", false},
        {"", false},
    };
    std::string log;
    kv::Log::SetCapture(&log);
    std::vector<std::string> opened;
    kv::UrlOpener opener;
    opener.SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(kv::UrlOpener::IsAllowed(c.url), c.allowed);
        // The list grows over all cases, so each one is judged by the change: a refused address
        // must not reach the opener at all.
        const size_t before = opened.size();
        EXPECT_EQ(opener.Open(c.url), c.allowed);
        EXPECT_EQ(opened.size(), before + (c.allowed ? 1 : 0));
    }
    // The capture points at a local string and has to be released before that string goes.
    kv::Log::SetCapture(nullptr);
}

TEST(PlatformUrlOpener, AFailedOpenReportsFalse) {
    std::string log;
    kv::Log::SetCapture(&log);
    kv::UrlOpener opener;
    opener.SetOpener([](const std::string&) { return false; });
    // The address itself is allowed, so the false comes from the opener's result, which is also
    // logged.
    EXPECT_FALSE(opener.Open("https://example.org"));
    EXPECT_NE(log.find("could not open"), std::string::npos);
    kv::Log::SetCapture(nullptr);
}

}  // namespace
