/*
 * Brackets each model test with a server start and stop, and turns the recorded request bodies
 * into JSON values.
 */
#include "model/server_fixture.h"

#include "engine/net/http_client.h"

namespace model_tests {

void ServerTest::SetUp() {
    ModelTest::SetUp();
    ASSERT_TRUE(server_.Start());
}

void ServerTest::TearDown() {
    // The reverse of SetUp: the server stops first, while the base fixture is still up.
    server_.Stop();
    ModelTest::TearDown();
}

std::vector<Received> ServerTest::received() {
    std::vector<Received> out;
    for (const auto& r : server_.received())
        out.push_back({r.path, engine::json::Parse(r.body).value_or(engine::Json())});
    return out;
}

bool ServerTest::Settle() {
    const bool done = Until([] { return engine::net::HttpClient::Shared().InFlight() == 0; });
    Frame(2);  // the sending routine resumes in the frame after its transfer completed
    return done;
}

}  // namespace model_tests
