// Files of the app data folder read at start: the preference file (which holds the login token) and the
// deployment settings. The first byte picks the file, the rest is its content.
#include <unistd.h>

#include <fstream>

#include "engine/core/application.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "flow/deployment_settings.h"
#include "fuzz_support.h"

namespace {

const std::filesystem::path& Folder() {
    struct Folder {
        std::filesystem::path dir;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    static const Folder folder{[] {
        auto d = std::filesystem::temp_directory_path() / ("stockgame-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }()};
    return folder.dir;
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    if (size == 0) return 0;
    const std::string_view bytes = fuzz_support::Text(data + 1, size - 1);
    const std::filesystem::path dir = Folder();
    engine::SetAppDataDir(dir);  // an engine rebuild forgets it
    if (data[0] % 2 == 0) {
        const auto file = dir / "prefs.json";
        Write(file, bytes);
        engine::Preferences prefs(file);
        (void)prefs.GetInt("AccountType");
        (void)prefs.GetFloat("Volume");
        (void)prefs.GetString("Token");
        prefs.SetString("Token", "t");
        (void)prefs.Save();
    } else {
        Write(dir / Korvane::DeploymentSettings::kFileName, bytes);
        engine::Engine::Reset();  // the settings are read once per engine
        (void)Korvane::DeploymentSettings::Current();
    }
    return 0;
}
