/*
 * Checks how addresses and switches are taken in, filtered and read back through
 * PlatformCallbacks. The fixture sets up a deployment with https addresses; a test then passes in
 * server or version entries and reads the getters, which fall back to the deployment's game server
 * when no listed address is in force. A refused address shows both in the value read and in an
 * error line of the log. The object is shared and keeps what it was given, so the order of the
 * entries within a test matters.
 */
#include "flow/platform_callbacks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "data/settings/utility_config.h"
#include "engine/core/application.h"
#include "engine/io/paths.h"
#include "engine/text/datetime.h"
#include "flow/deployment_settings.h"
#include "framework/framework_state_fixture.h"

using namespace Korvane;

namespace {

class ServerAddresses : public framework_tests::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Set after the base set-up, because an engine reset forgets these settings, as the last
        // test relies on.
        DeploymentSettings::Set({"https://files.example.tw/version_file/release", "https://game.example.tw:3001", "p"});
    }
    PlatformCallbacks* pc() { return PlatformCallbacks::Instance(); }
};

TEST_F(ServerAddresses, DefaultServerUntilAServerListNamesOne) {
    EXPECT_EQ(pc()->GameServerPath(), "https://game.example.tw:3001");
    EXPECT_TRUE(log.Contains("Game Server is: https://game.example.tw:3001"));

    XML::ServerInfo info;
    info.GameServer = "https://other.example.tw:3002";
    info.WebViewServer = "https://other.example.tw/static/announcement/index.html";
    pc()->SetServerInfo(&info);
    EXPECT_EQ(pc()->GameServerPath(), "https://other.example.tw:3002");
    EXPECT_EQ(pc()->AnnouncementPath(), "https://other.example.tw/static/announcement/index.html");
    pc()->SetServerInfo(nullptr);  // no entry changes nothing
    EXPECT_EQ(pc()->GameServerPath(), "https://other.example.tw:3002");
}

// The two addresses of an entry are checked separately. A refused game server falls back to the
// deployment's default, while the web view has no default and stays empty.
TEST_F(ServerAddresses, AddressesThatAreNotHttpsAreRefused) {
    XML::ServerInfo info;
    info.GameServer = "http://other.example.tw:3002";
    info.WebViewServer = "http://other.example.tw/index.html";
    pc()->SetServerInfo(&info);
    EXPECT_EQ(pc()->GameServerPath(), "https://game.example.tw:3001");
    EXPECT_EQ(pc()->AnnouncementPath(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused game server address (not https): http://other"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused web view address"));

    // Plain http to loopback only in a development build, whichever build the tests run in.
    const bool development = engine::Application::isDevelopmentBuild();
    // Both values of the flag are forced, so the loopback rule is tested for either kind of build.
    for (bool dev : {true, false}) {
        engine::Application::set_isDevelopmentBuild(dev);
        // Without clearing, the loopback address accepted in the first pass would still be in
        // force in the second and hide the refusal.
        pc()->set_GameServerPath("");
        info.GameServer = "http://127.0.0.1:3001";
        pc()->SetServerInfo(&info);
        EXPECT_EQ(pc()->GameServerPath(), dev ? "http://127.0.0.1:3001" : "https://game.example.tw:3001") << dev;
    }
    // The flag is global to the process; leaving it changed would alter the rule for the tests
    // that follow.
    engine::Application::set_isDevelopmentBuild(development);
}

// A bad default has nothing left to fall back to, so the address reads as empty and is not used as
// it stands.
TEST_F(ServerAddresses, TheDeploymentsAddressesAreHeldToTheSameRule) {
    DeploymentSettings::Set({"http://files.example.tw/version_file/release", "http://game.example.tw:3001", "p"});
    EXPECT_EQ(pc()->GameServerPath(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused default game server address (not https): http://game"));
    EXPECT_EQ(PlatformCallbacks::VERSION_FILE_URL(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused version file address (not https)"));
    // A user name inside an https address is refused as well. The version file address next to it
    // is judged on its own and is accepted.
    DeploymentSettings::Set({"https://files.example.tw", "https://user@game.example.tw", "p"});
    EXPECT_EQ(pc()->GameServerPath(), "");
    EXPECT_EQ(PlatformCallbacks::VERSION_FILE_URL(), "https://files.example.tw");
}

TEST_F(ServerAddresses, RandomPortModeDrawsOneOfTheSevenPortsOnEveryRead) {
    XML::ServerInfo info;
    info.GameServer = "https://game.example.tw";
    info.RandomPort = 1;
    pc()->SetServerInfo(&info);
    EXPECT_TRUE(pc()->isRandomPort());
    std::set<std::string> seen;
    // The port is drawn anew on each read. With seven ports, 200 even draws all landing on the
    // same one is practically impossible, so the size check does not fail by chance.
    for (int i = 0; i < 200; ++i) seen.insert(pc()->GameServerPath());
    EXPECT_GT(seen.size(), 1u);
    for (const std::string& path : seen) {
        ASSERT_EQ(path.rfind("https://game.example.tw:300", 0), 0u) << path;
        const int port = std::stoi(path.substr(path.rfind(':') + 1));
        EXPECT_TRUE(port >= 3001 && port <= 3007) << path;
    }
    // Both 0 and -1 turn the mode off, and the address then comes back without a port added.
    for (int off : {0, -1}) {
        info.RandomPort = off;
        pc()->SetServerInfo(&info);
        EXPECT_EQ(pc()->GameServerPath(), "https://game.example.tw");
    }
}

TEST_F(ServerAddresses, VersionFileAndSwitches) {
    EXPECT_EQ(pc()->VersionFilePath(),
              "https://files.example.tw/version_file/release/" + UtilityConfig::GAME_VERSION() + "/version.xml");
    EXPECT_TRUE(log.Contains("Version File Path is: https://files.example.tw/version_file/release/"));

    XML::VersionInfo v;
    v.ShowEULA = 1;
    v.EnableSetting = 0;
    // A 2 also reads as switched on, so the switch is not limited to the value 1.
    v.EnableSettingNotify = 2;
    pc()->SetVersionInfo(&v);
    EXPECT_TRUE(pc()->ShowEULA());
    EXPECT_FALSE(pc()->EnableSetting());
    EXPECT_TRUE(pc()->EnableSettingNotify());
    // A missing entry leaves the switches as they were; ShowEULA keeps the 1 set above.
    pc()->SetVersionInfo(nullptr);
    EXPECT_TRUE(pc()->ShowEULA());

    pc()->set_IsLoginGameServer(true);
    pc()->set_AlreadyShowAnnouncement(true);
    // Setting the login flag to true a second time must not lose the announcement mark. Going to
    // false clears it, so the announcement can appear again after the next login.
    pc()->set_IsLoginGameServer(true);
    EXPECT_TRUE(pc()->AlreadyShowAnnouncement());
    pc()->set_IsLoginGameServer(false);
    EXPECT_FALSE(pc()->AlreadyShowAnnouncement());

    EXPECT_EQ(pc()->CountryCode(), 158);
    EXPECT_EQ(pc()->PlatformType(), 0);
    EXPECT_EQ(PlatformCallbacks::GetTimeStampPath(""), "");
    // A fixed clock makes the time stamp a constant that can be compared. It has to be put back
    // afterwards, or later tests would run with time standing still.
    engine::SetWallClock([] { return int64_t(0); });
    EXPECT_EQ(PlatformCallbacks::GetTimeStampPath("https://x.tw/a"), "https://x.tw/a?utc=621355968000000000");
    engine::ResetWallClock();
}

// Objects on the kill list go at a reset; this one must not be on it, or the addresses and
// switches would be lost.
TEST_F(ServerAddresses, KeptAcrossResets) {
    bool listed = false;
    for (const auto& go : killWhenResetList()) listed = listed || go.get() == pc()->gameObject();
    EXPECT_FALSE(listed);
}

TEST_F(ServerAddresses, DeploymentSettingsComeFromTheAppDataFolder) {
    engine::Engine::Reset();  // forgets the settings set above
    {
        // The inner block closes the stream, which writes the file out before the settings are
        // read.
        std::ofstream out(dataDir() / DeploymentSettings::kFileName);
        out << R"({"versionFileUrl": "https://f.tw/version_file/release", "defaultServerUrl": "https://g.tw:3001",
                   "loginPassword": "1234"})";
    }
    EXPECT_EQ(DeploymentSettings::Current().versionFileUrl, "https://f.tw/version_file/release");
    EXPECT_EQ(DeploymentSettings::Current().defaultServerUrl, "https://g.tw:3001");
    EXPECT_EQ(DeploymentSettings::Current().loginPassword, "1234");

    // The settings read above are kept, so a second reset is needed before the changed file is
    // looked at.
    engine::Engine::Reset();
    {
        std::ofstream out(dataDir() / DeploymentSettings::kFileName);
        out << "not json";
    }
    // A file that cannot be parsed gives empty settings and an error line, not the values of the
    // earlier file.
    EXPECT_EQ(DeploymentSettings::Current().defaultServerUrl, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Deployment] the settings file is not a JSON object"));
}

}  // namespace
