// The server's bundle folder: its files under "/bundles/", the "Urls" resource naming it, nothing outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/text/json.h"
#include "server/server_fixture.h"

namespace servertest {
namespace {

namespace fs = std::filesystem;

// Each test gets a running server from ServerTest and fills the "bundles" folder under the
// fixture's dir while that server is up, so files are expected to be found at request time, not at
// start.
class BundleServing : public ServerTest {
protected:
    // The stream is a temporary, closed at the end of its statement, so the bytes are in the file
    // before the next request. Binary mode keeps them unchanged, and a folder that already exists
    // is no error.
    void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(BundleServing, ServesTheFilesOfItsBundleFolderOnly) {
    const fs::path bundles = dir / "bundles";
    // The length is given because the content starts with a NUL: built from the bare literal, the
    // string would be empty and the test could not show that binary bytes survive.
    Write(bundles / "Standalones/ui.assetBundle", std::string("\0\1tar", 5));
    Write(bundles / "Vodra.data", "description");
    Write(dir / "secret.txt", "outside");
    // The link's own path lies inside the folder and only its target is outside, so checking the
    // request path alone would not refuse it.
    fs::create_symlink(dir / "secret.txt", bundles / "Standalones/link.assetBundle");

    Result ui = Get("/bundles/Standalones/ui.assetBundle");
    EXPECT_EQ(ui.status, 200);
    EXPECT_EQ(ui.body, std::string("\0\1tar", 5));
    EXPECT_EQ(Get("/bundles/Vodra.data").body, "description");
    // Only "not 200" is required, which leaves the exact refusal status open. "%2e%2e" is ".."
    // percent-encoded, so the encoded form must be refused like the plain one.
    for (const char* path :
         {"/bundles/Standalones/missing.assetBundle", "/bundles/Standalones/link.assetBundle", "/bundles/../secret.txt",
          "/bundles/%2e%2e/secret.txt", "/bundles/.hidden", "/bundles/a/b/c.assetBundle"})
        EXPECT_NE(Get(path).status, 200) << path;

    // A fault on one file leaves the others alone.
    server::Fault fault;
    fault.kind = server::Fault::Kind::Status;
    fault.httpStatus = 503;
    // One use only: the first request for Vodra.data gets the 503 and the second the file again.
    // The request for ui.assetBundle in between must not use it up.
    fault.times = 1;
    server->faults().Set("bundles/Vodra.data", fault);
    EXPECT_EQ(Get("/bundles/Standalones/ui.assetBundle").status, 200);
    EXPECT_EQ(Get("/bundles/Vodra.data").status, 503);
    EXPECT_EQ(Get("/bundles/Vodra.data").status, 200);
}

TEST_F(BundleServing, TheUrlsResourceNamesThisServer) {
    Result urls = Get("/bundles/Urls.json");
    ASSERT_EQ(urls.status, 200);
    // The body must have parsed as JSON, since the next line dereferences it.
    ASSERT_TRUE(urls.json);
    const engine::Json* downloads = engine::json::Find(*urls.json, "downloadUrls");
    ASSERT_NE(downloads, nullptr);
    for (const char* platform : {"WebPlayer", "Standalones", "IOS", "Android", "WP8"}) {
        const engine::Json* address = engine::json::Find(*downloads, platform);
        ASSERT_NE(address, nullptr) << platform;
        // "$(Platform)" is expected literally, unexpanded, in every entry. An address that is not
        // a string becomes "" and fails the comparison instead of dereferencing an empty optional.
        EXPECT_EQ(engine::json::GetString(*address).value_or(""), server->BaseUrl() + "/bundles/$(Platform)");
    }
    // A folder that has its own is served as it is.
    Write(dir / "bundles/Urls.json", "{}");
    EXPECT_EQ(Get("/bundles/Urls.json").body, "{}");
}

}  // namespace
}  // namespace servertest
