#pragma once
// The key-value preference store: int, float and string values by key, private to the app and kept
// across runs without a flush call. Values live in memory (reads are cheap); changes are written at the
// end of the frame they were made in (one write for any number of changes), and when the store goes.
// The write is atomic (temporary file, fsync, rename, fsync of the folder) with mode 0600, so a crash at
// any moment leaves either the old file or the new one. The JSON type of a value tells int
// from float from string (a NaN or infinite float, which JSON cannot hold as a number, is an object
// {"float": "NaN" | "Infinity" | "-Infinity"}); reading a key as another type gives the default.
//
// A corrupt or unreadable file is logged and read as empty; it stays on disk until the next successful
// save replaces it. Values are never logged (the store holds the login token).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/frame_pump.h"

namespace engine {

class Preferences {
public:
    // Loads `file` (absent: empty). Changes are written to it.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();  // writes what is not yet saved
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The app's store: "prefs.json" in AppDataDir(), opened on first use. An engine reset closes it (saving
    // what is unsaved); the next use opens the file of the app data folder of that moment.
    static Preferences& Shared();

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now when there are changes not yet saved; the frame pump calls it every frame.
    // True when the file holds what memory holds. A failed write is logged and tried again next time.
    bool Save();
    bool dirty() const noexcept { return dirty_; }

    const std::filesystem::path& file() const noexcept { return file_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    void Load();
    bool Write();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool failed_ = false;  // the last write failed (logged once until one succeeds)
    FramePumpId pump_ = 0;
};

}  // namespace engine
