#pragma once
// The deployment's settings: where the version files and the default game server are, and the shared
// game-server login password. They are kept outside source control, in "deployment.json" in the app data
// folder, and read once on first use; a runner that starts the embedded local server sets its own with
// Set. The passwords and the member key are never logged.

#include <string>

namespace Korvane {

struct DeploymentSettings {
    static constexpr const char* kFileName = "deployment.json";

    std::string versionFileUrl;      // https base of the version files (path "/version_file/release")
    std::string defaultServerUrl;    // the game server before a server list names one
    std::string loginPassword;       // sent with every game-server login
    std::string registerPassword{};  // the developers' test registration (left out by most runners)
    std::string eulaUrl{};           // the terms page; empty: the game server's own
    // For a game pointed at a separately started server: the CA file to trust and the member of its
    // simulated member platform to log in as (both unset by most runners).
    std::string serverCaFile{};
    std::string memberId{};
    std::string memberKey{};

    // The settings in effect: those set, else the file's; a missing or malformed file (logged) gives
    // empty values.
    static const DeploymentSettings& Current();
    static void Set(DeploymentSettings settings);
};

}  // namespace Korvane
