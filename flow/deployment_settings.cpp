/*
 * Keeps one process-wide copy of the deployment's JSON settings. Current fills an empty cache from
 * the file and Set writes to the cache directly, so a Set made before the first Current keeps the
 * file from being read at all. The registered reset empties the cache, after which the next
 * Current reads the file again.
 */
#include "flow/deployment_settings.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/reset_registry.h"
#include "engine/io/paths.h"
#include "engine/text/json.h"
#include "framework/debug.h"

namespace Korvane {
namespace {

std::optional<DeploymentSettings>& Cached() {
    static std::optional<DeploymentSettings> settings;
    // A static initialiser runs once, so the reset is registered on the first call only.
    static const bool registered = engine::RegisterReset([] { settings.reset(); });
    (void)registered;
    return settings;
}

// A missing key or a value of another type gives an empty string: {"memberId": 7} leaves memberId
// empty.
std::string Member(const engine::Json& root, const char* key) {
    const engine::Json* m = engine::json::Find(root, key);
    return m && m->is_string() ? m->get<std::string>() : std::string();
}

DeploymentSettings ReadFile() {
    DeploymentSettings settings;
    const std::filesystem::path file = engine::AppDataDir() / DeploymentSettings::kFileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogWarning("[Deployment] no settings file: " + file.string());
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<engine::Json> root = engine::json::Parse(text.str());
    if (!root || !root->is_object()) {
        Debug::LogError("[Deployment] the settings file is not a JSON object: " + file.string());
        return settings;
    }
    settings.versionFileUrl = Member(*root, "versionFileUrl");
    settings.defaultServerUrl = Member(*root, "defaultServerUrl");
    settings.loginPassword = Member(*root, "loginPassword");
    settings.registerPassword = Member(*root, "registerPassword");
    settings.eulaUrl = Member(*root, "eulaUrl");
    settings.serverCaFile = Member(*root, "serverCaFile");
    settings.memberId = Member(*root, "memberId");
    settings.memberKey = Member(*root, "memberKey");
    return settings;
}

}  // namespace

const DeploymentSettings& DeploymentSettings::Current() {
    std::optional<DeploymentSettings>& cached = Cached();
    // The empty settings of a missing or malformed file are cached too, so a file added later is
    // not seen before a reset. The returned reference points into the cache and must not be kept
    // across a reset.
    if (!cached) cached = ReadFile();
    return *cached;
}

void DeploymentSettings::Set(DeploymentSettings settings) { Cached() = std::move(settings); }

}  // namespace Korvane
