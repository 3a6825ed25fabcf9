/*
 * Feeds BoardUrl::parse a table of addresses it must take and a table it must refuse. A taken
 * address is compared through origin(), its normal form; a refused one must throw BoardUrlError
 * with a message that opens with the expected shape.
 */
#include <gtest/gtest.h>

#include "platform/online/BoardUrl.h"

namespace platform {
namespace {

TEST(BoardUrlTest, TakesHttpOrHttpsAHostAndAPortAndNothingElse) {
    // The origin has a lower-case scheme and a port written out, 80 for http and 443 for https. A
    // lone trailing slash is dropped, so the localhost row loses its slash and gains :80.
    struct Good {
        std::string text, origin;
    } good[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://board.example.org", "https://board.example.org:443"},
        {"HTTP://localhost/", "http://localhost:80"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"https://a-b.example:65535", "https://a-b.example:65535"},
        {"http://127.0.0.2", "http://127.0.0.2:80"},
    };
    for (const Good& g : good) EXPECT_EQ(BoardUrl::parse(g.text).origin(), g.origin) << g.text;

    // Plain http is for loopback hosts. The last entry starts with 127. but is a name, so
    // comparing the first characters would not be enough.
    const char* bad[] = {"",
                         "board.example.org",
                         "ftp://board.example.org",
                         "file:///etc/passwd",
                         "http://",
                         "http://:8080",
                         "http://host:0",
                         "http://host:65536",
                         "http://host:80x",
                         "http://host:",
                         "http://host/v1",
                         "http://host?x=1",
                         "http://host#top",
                         "http://user:pw@host",
                         "http://ho st",
                         "http://-host",
                         "http://host..org",
                         "http://[::1",
                         "http://[zz]:80",
                         "http://[::1]x",
                         // The token would cross the network in the clear.
                         "http://board.example.org",
                         "http://192.168.1.5:8090",
                         "http://127.example.org"};
    for (const char* text : bad) {
        try {
            BoardUrl::parse(text);
            ADD_FAILURE() << "taken: " << text;
        } catch (const BoardUrlError& e) {
            // rfind from position 0 matches at the start or not at all; the reason inside the
            // bracket is left open.
            EXPECT_EQ(std::string(e.what()).rfind("expected http://HOST[:PORT] or https://HOST[:PORT] (", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace platform
