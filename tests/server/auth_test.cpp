// Logins are checked against the member's key; every other API needs a live bearer token.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/json.h"
#include "server/server_fixture.h"

namespace servertest {
namespace {

class Auth : public ServerTest {};

// A refused login answers 401 with code 1001 whichever part was wrong, so the reply does not tell
// an unknown member from a wrong key or password.
TEST_F(Auth, LoginNeedsTheMembersKeyAndThePassword) {
    struct Case {
        const char* what;
        Json body;
    };
    // The null id and the numeric key count as failed logins too, not as malformed bodies.
    const Case refused[] = {
        {"wrong key", Json{{"id", "m1"}, {"yorvex", "key-2"}, {"password", "1234"}}},
        {"no key", Json{{"id", "m1"}, {"password", "1234"}}},
        {"empty key", Json{{"id", "m1"}, {"yorvex", ""}, {"password", "1234"}}},
        {"wrong password", Json{{"id", "m1"}, {"yorvex", "key-1"}, {"password", "0000"}}},
        {"unknown member", Json{{"id", "m9"}, {"yorvex", "key-1"}, {"password", "1234"}}},
        {"no id", Json{{"id", nullptr}, {"yorvex", "key-1"}, {"password", "1234"}}},
        {"a number for the key", Json{{"id", "m1"}, {"yorvex", 1}, {"password", "1234"}}},
    };
    for (const Case& c : refused) {
        Result r = Call("auth/login", c.body, "");
        EXPECT_EQ(r.status, 401) << c.what;
        EXPECT_EQ(r.code(), 1001) << c.what;
        EXPECT_EQ(r.status_text(), "error") << c.what;
        EXPECT_FALSE(r.data().is_object()) << c.what << ": no token";
    }
    // A missing password is the exception: it makes the request malformed, hence 400 and 1004.
    Result noPassword = Call("auth/login", Json{{"id", "m1"}, {"yorvex", "key-1"}}, "");
    EXPECT_EQ(noPassword.status, 400);
    EXPECT_EQ(noPassword.code(), 1004);
    // The refusals above have not locked the member out.
    EXPECT_FALSE(Login().empty());
}

TEST_F(Auth, RegistrationIsClosedByDefault) {
    Result r = Call("auth/register", Json{{"id", "m1"}, {"password", "1234"}}, "");
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.code(), 1001);
}

TEST_F(Auth, TokensGateEveryAuthorisedApi) {
    const std::string token = Login();
    // The last value has the length of a SHA-256 digest in hex. It shows that a text of that form
    // is not accepted in place of a token.
    const std::pair<const char*, std::string> bad[] = {
        {"no header", ""}, {"unknown", "0123456789abcdef"}, {"another's digest", std::string(64, 'a')}};
    for (const auto& [what, value] : bad) {
        Result r = Call("profile/getInfo", Json::object(), value);
        EXPECT_EQ(r.status, 401) << what;
        EXPECT_EQ(r.code(), 600) << what;
    }
    // Sent raw so that the header is there with an empty token, unlike the empty value in the
    // table, which stands for no header.
    Result bare = CallRaw("POST", "/profile/getInfo", "{}", {{"Authorization", "Bearer "}});
    EXPECT_EQ(bare.code(), 600) << "\"Bearer \" and nothing";
    EXPECT_EQ(Call("profile/getInfo", Json::object(), token).status, 200);

    // A later login replaces the session; a day later it has expired.
    const std::string second = Login();
    EXPECT_NE(second, token);
    // One live session per member: the first token fails as soon as the second is issued.
    EXPECT_EQ(Call("profile/getInfo", Json::object(), token).code(), 600);
    EXPECT_EQ(Call("profile/getInfo", Json::object(), second).status, 200);
    // Exactly 86400 seconds, so a session is already over at the full day and not just after it.
    Advance(24 * 3600);
    EXPECT_EQ(Call("profile/getInfo", Json::object(), second).code(), 600);
    // Each member has an account of its own.
    const std::string other = Login("m2", "key-2");
    EXPECT_EQ(Call("profile/getInfo", Json::object(), other).data()["profile_data"]["id"], "m2");
}

// Every reply is the JSON writer's compact text of {"status", "code", "message", "data"}, in that order.
TEST_F(Auth, EnvelopesAreTheWritersTextInTheirKeyOrder) {
    const std::string token = Login();
    // Covers a success, a refused token, a refused value and an unknown path, so that replies from
    // different stages of the server are compared.
    const Result replies[] = {
        Call("profile/getInfo", Json::object(), token),
        Call("profile/getInfo", Json::object(), "unknown"),
        Call("profile/changeName", Json{{"name", ""}}, token),
        CallRaw("POST", "/no/such/api", "{}", {}),
    };
    for (const Result& r : replies) {
        ASSERT_TRUE(r.json) << r.body;
        // Writing the parsed reply again must give the same bytes, which rules out stray spaces
        // and different escaping.
        EXPECT_EQ(r.body, engine::json::Write(*r.json));
        std::vector<std::string> keys;
        for (const auto& item : r.json->items()) keys.push_back(item.key());
        // The keys are not in alphabetical order, so this comparison also relies on the Json type
        // keeping them as they were read.
        EXPECT_EQ(keys, (std::vector<std::string>{"status", "code", "message", "data"})) << r.body;
    }
}

// The profile's reply is written directly; it must be the text the other profile replies build.
TEST_F(Auth, TheProfileReplyIsTheTextOfTheBuiltProfile) {
    const std::string token = NewPlayer();
    // The first pass uses the player's original name, the second the name with a quote and a
    // backslash set at the end of the first.
    for (int i = 0; i < 2; ++i) {
        const Result asked = Call("profile/getInfo", Json::object(), token);
        const Json role = Call("profile/getInfo", Json::object(), token).data()["profile_data"]["character"];
        // Sends the player's present role back unchanged, which yields a built profile without
        // altering the data being compared.
        const Result built = Call("profile/changeChar", Json{{"character", role}}, token);
        ASSERT_EQ(asked.status, 200) << asked.body;
        ASSERT_EQ(built.status, 200) << built.body;
        EXPECT_EQ(engine::json::Write(asked.data()), engine::json::Write(built.data()));
        EXPECT_EQ(asked.body, engine::json::Write(*asked.json));
        // Then again with a name that needs escaping.
        ASSERT_EQ(Call("profile/changeName", Json{{"name", "A\"b\\c"}}, token).status, 200);
    }
}

TEST_F(Auth, MalformedBodiesAndUnknownApis) {
    const std::string token = Login();
    // Valid JSON is not enough: the body must be an object, so an array, a text and null are
    // refused like the empty and the cut-off body. The token is good, so the 400 comes from the
    // body.
    for (const char* body : {"", "[]", "{", "\"text\"", "null"}) {
        Result r = CallRaw("POST", "/profile/getInfo", body, {{"Authorization", "Bearer " + token}});
        EXPECT_EQ(r.status, 400) << body;
        EXPECT_EQ(r.code(), 1004) << body;
    }
    Result unknown = Call("stock/noSuchThing", Json::object(), token);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.code(), 1004);
    Result wrongType = Call("profile/changeChar", Json{{"character", "3"}}, token);
    EXPECT_EQ(wrongType.status, 400) << "the role is a number, never a text";
    EXPECT_EQ(wrongType.code(), 1004);
}

class AuthOnDisk : public ServerTest {
protected:
    // The flag has to be set before the base class starts the server, or there would be no
    // database files to read.
    void SetUp() override {
        persistent = true;
        ServerTest::SetUp();
    }
};

TEST_F(AuthOnDisk, TokensAreStoredOnlyAsDigests) {
    const std::string token = Login();
    // The server is stopped first, so that it is no longer writing to the files while they are
    // read.
    StopServer();
    std::string stored;
    // In SQLite's write-ahead mode recent changes can still sit in the -wal file, so both are
    // searched. A file that is absent adds nothing.
    for (const char* file : {"accounts.db", "accounts.db-wal"}) {
        std::ifstream in(dir / file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        stored += s.str();
    }
    // Without this the searches below would pass on empty text and prove nothing.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(token), std::string::npos);
    EXPECT_EQ(stored.find("key-1"), std::string::npos);
}

}  // namespace
}  // namespace servertest
