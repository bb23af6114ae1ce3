// What a reply confirmed survives a restart of the server; the certificates are made once and reused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "server/pki.h"
#include "server/server_fixture.h"

namespace servertest {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Permission bits only, without the file type. A file that cannot be examined gives 0, which
// matches none of the modes expected below.
unsigned Mode(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class Persistence : public ServerTest {
protected:
    // The flag has to be set before the base class does its set-up, just as the test further down
    // sets it before StartServer().
    void SetUp() override {
        persistent = true;
        ServerTest::SetUp();
    }
};

TEST_F(Persistence, ARestartLosesNothingAReplyConfirmed) {
    const std::string token = NewPlayer();
    const Json order{{"stock_id", "2330"}, {"bs", "B"},         {"market", "1"}, {"order_type", "1"},
                     {"count", "2"},       {"price_type", "4"}, {"price", "0"},  {"orcn", "R"}};
    ASSERT_EQ(Call("stock/", order, token, "PUT").status_text(), "success");
    // The same order with another price type, so that the list compared after the restart holds a
    // second kind of order.
    Json resting = order;
    resting["price_type"] = "2";
    ASSERT_EQ(Call("stock/", resting, token, "PUT").status_text(), "success");
    ASSERT_EQ(Call("self_selected/set", Json{{"group_id", 1}, {"selected_data", R"({"0":"2330"})"}}, token).status,
              200);
    ASSERT_EQ(Call("tutorial/set", Json{{"bits", "f"}}, token).status, 200);
    // These replies are taken after the last write and compared whole, so any field that the
    // restart changed would show.
    const Json profile = Call("profile/getInfo", Json::object(), token).data();
    const Json orders = Call("stock/getOrderList", Json::object(), token).data();
    const Json holdings = Call("stock/getUGL", Json::object(), token).data();
    const std::string ca = ReadAll(server->caFile());

    StopServer();
    StartServer();
    EXPECT_EQ(ReadAll(server->caFile()), ca) << "the CA is reused";
    // The token from before the restart is used without a new login, so the session itself must
    // have been stored.
    EXPECT_EQ(Call("profile/getInfo", Json::object(), token).data(), profile) << "the session too";
    EXPECT_EQ(Call("stock/getOrderList", Json::object(), token).data(), orders);
    EXPECT_EQ(Call("stock/getUGL", Json::object(), token).data(), holdings);
    // selected_data was sent as a JSON text inside the request but comes back as an object, first
    // by group id "1" and then by slot "0".
    EXPECT_EQ(Call("self_selected/get", Json{{"group_id", 1}}, token).data()["self_selected"]["1"]["0"], "2330");
    EXPECT_EQ(Call("tutorial/get", Json::object(), token).data()["bits"], "f");
}

// A file database reads on connections of their own beside the writer, and a request that turns out to
// write (settling a fill, paying a settlement) runs again on the writer: every reply is the one the
// in-memory database, which has only the writer, gives.
TEST_F(ServerTest, ReadsBesideTheWriterAnswerAsTheWriterAlone) {
    // One fixed course of requests, run once for each kind of database. It collects 3 rounds of 4
    // replies and then 2 rounds of 4, 20 in all, in an order that makes them comparable by index.
    auto scenario = [&] {
        std::vector<Json> seen;
        // Both runs start from the same market time, as replies that depend on the clock could not
        // be equal otherwise.
        SetTime("2025-01-06 10:00:00");
        const std::string token = NewPlayer();
        const Json market{{"stock_id", "2330"}, {"bs", "B"},         {"market", "1"}, {"order_type", "1"},
                          {"count", "1"},       {"price_type", "4"}, {"price", "0"},  {"orcn", "R"}};
        Json resting = market;
        resting["price_type"] = "2";
        for (int i = 0; i < 3; ++i) {
            seen.push_back(Call("stock/", i == 1 ? resting : market, token, "PUT").data());
            for (const char* read : {"stock/getOrderList", "profile/getInfo", "stock/getUGL"})
                seen.push_back(Call(read, Json::object(), token).data());
            Advance(600);
        }
        SetTime("2025-01-08 10:00:00");  // the buys are paid, the resting order long expired
        // Read twice on purpose: the first round meets the settlements that are due and may have
        // to write, the second finds them done.
        for (int i = 0; i < 2; ++i)
            for (const char* read : {"profile/getInfo", "stock/getOrderList", "stock/getUGL", "dvp/getInfo"})
                seen.push_back(Call(read, Json::object(), token).data());
        return seen;
    };
    const std::vector<Json> writerAlone = scenario();
    StopServer();
    // Takes effect with the next StartServer(), so the first server must be stopped before it and
    // the second started after it.
    persistent = true;
    StartServer();
    const std::vector<Json> withReaders = scenario();
    // Equal lengths are asserted first because the loop indexes both lists by the size of one.
    ASSERT_EQ(withReaders.size(), writerAlone.size());
    for (size_t i = 0; i < writerAlone.size(); ++i) EXPECT_EQ(withReaders[i], writerAlone[i]) << "reply " << i;
}

// Covers the steps in order: first creation, plain reuse, a damaged server certificate and a
// damaged CA key. The paths in certs come from the first call and are read again after each later
// one.
TEST(ServerCertificates, MadeOnceOwnerOnlyAndRemadeWhenUnusable) {
    testsupport::TempDir tmp;
    const fs::path dir = tmp / "server";
    std::string error;
    auto certs = server::pki::EnsureServerCertificates(dir, &error);
    ASSERT_TRUE(certs) << error;
    // The directory is open to its owner alone, and both private keys can be read and written by
    // the owner alone.
    EXPECT_EQ(Mode(dir), 0700u);
    EXPECT_EQ(Mode(certs->serverKey), 0600u);
    EXPECT_EQ(Mode(dir / "ca.key"), 0600u);
    const std::string ca = ReadAll(certs->caCert), cert = ReadAll(certs->serverCert);

    ASSERT_TRUE(server::pki::EnsureServerCertificates(dir, &error));
    EXPECT_EQ(ReadAll(certs->caCert), ca);
    EXPECT_EQ(ReadAll(certs->serverCert), cert);

    // The temporary stream truncates the file, writes and closes at the end of this statement, so
    // the damage is on disk before the next call looks.
    std::ofstream(certs->serverCert) << "not a certificate";
    ASSERT_TRUE(server::pki::EnsureServerCertificates(dir, &error));
    EXPECT_EQ(ReadAll(certs->caCert), ca) << "a broken server certificate is re-issued by the same CA";
    EXPECT_NE(ReadAll(certs->serverCert), cert);
    EXPECT_EQ(Mode(certs->serverKey), 0600u);

    // An intact CA certificate is no help without a usable key, since nothing new could be signed
    // with it.
    std::ofstream(dir / "ca.key") << "not a key";
    ASSERT_TRUE(server::pki::EnsureServerCertificates(dir, &error));
    EXPECT_NE(ReadAll(certs->caCert), ca) << "without its key the CA is made anew";
}

// The first load writes a file with one member, a 32-character key, a 4-character password and
// registration switched off.
TEST(ServerSettingsFile, MadeOnFirstStartWithRandomSecrets) {
    testsupport::TempDir tmp;
    std::string error;
    auto made = server::ServerSettings::LoadOrCreate(tmp / "config.json", &error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(Mode(tmp / "config.json"), 0600u);
    ASSERT_EQ(made->members.size(), 1u);
    EXPECT_EQ(made->members[0].key.size(), 32u);
    EXPECT_EQ(made->password.size(), 4u);
    EXPECT_FALSE(made->allowRegister);
    auto again = server::ServerSettings::LoadOrCreate(tmp / "config.json", &error);
    ASSERT_TRUE(again);
    // The same key shows that the second load read the file and did not make new secrets.
    EXPECT_EQ(again->members[0].key, made->members[0].key);
    // A file that exists but does not parse is reported as an error and not taken for a first
    // start.
    std::ofstream(tmp / "broken.json") << "{";
    EXPECT_FALSE(server::ServerSettings::LoadOrCreate(tmp / "broken.json", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace servertest
