// The address type and the one rule for every configured or downloaded address: https anywhere, plain
// http only to loopback and only in a development build. The rule is tried in both builds, whichever
// build the tests run in.
#include "engine/net/url.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"

namespace {

using engine::net::Url;

// Restores the build flag the test changed.
class BuildFlag {
public:
    // The flag is shared by the whole process, so its value is read before the test changes it and
    // is put back when the object goes out of scope, however the test body is left.
    BuildFlag() : saved_(engine::Application::isDevelopmentBuild()) {}
    ~BuildFlag() { engine::Application::set_isDevelopmentBuild(saved_); }

private:
    bool saved_;
};

TEST(Url, ParsesTheParts) {
    // The scheme and the host come out in lower case, while the origin keeps the letters as
    // written. The rest starts at the first slash after the port and keeps query and fragment
    // together.
    const auto url = Url::Parse("HTTPS://Game.Example.TW:3001/auth/login?x=1#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "game.example.tw");
    EXPECT_EQ(url->port(), 3001);
    EXPECT_EQ(url->origin(), "HTTPS://Game.Example.TW:3001");
    EXPECT_EQ(url->rest(), "/auth/login?x=1#top");
    EXPECT_TRUE(url->isSecure());
    // An IPv6 host keeps its brackets. Without a port and a path, the port tests false and the
    // rest is empty, not "/".
    const auto v6 = Url::Parse("http://[::1]");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host(), "[::1]");
    EXPECT_FALSE(v6->port());
    EXPECT_EQ(v6->rest(), "");
}

TEST(Url, HttpsAnywherePlainHttpOnlyToLoopbackInADevelopmentBuild) {
    enum Kind { Secure, Loopback, Refused };
    const std::pair<const char*, Kind> cases[] = {
        {"https://game.example.tw:3001", Secure},
        {"HTTPS://game.example.tw", Secure},
        {"https://game.example.tw/static/announcement/index.html", Secure},
        {"https://[2001:db8::1]:3001", Secure},
        {"https://127.0.0.1:3001", Secure},
        {"http://127.0.0.1:3001", Loopback},
        {"http://127.9.8.7", Loopback},
        {"http://localhost:8080/x", Loopback},
        {"http://LOCALHOST", Loopback},
        {"HTTP://[::1]:3001", Loopback},
        {"http://[0:0:0:0:0:0:0:1]/b", Loopback},
        {"http://game.example.tw", Refused},
        {"http://128.0.0.1", Refused},
        {"http://127.0.0.1.example.tw", Refused},
        {"http://127.1", Refused},
        {"http://0x7f.0.0.1", Refused},
        {"http://127.0.0.1@evil.example", Refused},
        {"http://user@127.0.0.1/b", Refused},
        {"https://user@game.example.tw", Refused},
        {"http://127.0.0", Refused},
        {"http://127.0.0.256", Refused},
        {"http://[::2]", Refused},
        {"http://[::1", Refused},
        {"http://[::1]x", Refused},
        {"https://game.example.tw:0", Refused},
        {"https://game.example.tw:65536", Refused},
        {"https://game.example.tw:", Refused},
        {"https://game.example.tw:30a1", Refused},
        {"https://game example.tw", Refused},
        {"https://game.example.tw\\@evil", Refused},
        {"https://game.example.tw/\n", Refused},
        {"ftp://127.0.0.1", Refused},
        {"file:///etc/passwd", Refused},
        {"javascript:alert(1)", Refused},
        {"https:game.example.tw", Refused},
        {"https://", Refused},
        {"https:///path", Refused},
        {"", Refused},
        {"localhost:3001", Refused},
    };
    // Declared before the loop, which leaves the flag at false after its second round.
    BuildFlag restore;
    for (bool development : {true, false}) {
        engine::Application::set_isDevelopmentBuild(development);
        EXPECT_EQ(engine::net::PlainHttpAllowed(), development);
        for (auto [text, kind] : cases) {
            const bool allowed = kind == Secure || (kind == Loopback && development);
            EXPECT_EQ(engine::net::IsAllowed(text), allowed) << text << (development ? " (development)" : "");
            // The reason has to be empty exactly when the address is allowed, so a caller may use
            // either function and come to the same decision.
            EXPECT_EQ(engine::net::RefusalReason(text).empty(), allowed) << text;
        }
    }
}

}  // namespace
