#pragma once
// The key-value preference store: int, float and string values by key, private to the app and kept
// across runs. Values live in memory (reads are cheap); every change is written through at once to a
// JSON file, atomically (temporary file, fsync, rename, fsync of the folder) and with mode 0600, so a
// crash at any moment leaves either the old file or the new one. The JSON type of a value tells int
// from float from string; reading a key as another type gives the default.
//
// A corrupt or unreadable file is logged and read as empty; it stays on disk until the next successful
// save replaces it. Values are never logged (the store holds the login token).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    // Loads `file` (absent: empty). Changes are written to it.
    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The app's store: "prefs.json" in AppDataDir(), opened on first use.
    static Preferences& Shared();
    // Drops the shared store so the next Shared() reopens it (tests that change AppDataDir()).
    static void ResetShared();

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now when there are changes not yet saved (after a failed write). True when the
    // file holds what memory holds.
    bool Save();

    const std::filesystem::path& file() const noexcept { return file_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    void Load();
    void Changed();
    bool Write();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace engine
