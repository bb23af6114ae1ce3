#pragma once
// A preference store in memory that counts writes, so tests see write-through only on change.

#include <map>
#include <string>
#include <variant>

#include "data/player_preference.h"

namespace testing_support {

class MemoryPreferenceStore : public Korvane::PreferenceStore {
public:
    std::map<std::string, std::variant<int, std::string>> values;
    int writes = 0;

    int GetInt(const std::string& key, int def) override {
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : def;
    }
    void SetInt(const std::string& key, int value) override {
        values[key] = value;
        ++writes;
    }
    std::string GetString(const std::string& key, const std::string& def) override {
        auto it = values.find(key);
        return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                     : def;
    }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        ++writes;
    }
    bool HasKey(const std::string& key) override { return values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void DeleteAll() override { values.clear(); }
};

// Puts a fresh memory store in place for the scope (setting a store forgets the cached values).
class ScopedMemoryPreferences {
public:
    ScopedMemoryPreferences() { Korvane::PlayerPreference::SetStore(&store); }
    ~ScopedMemoryPreferences() { Korvane::PlayerPreference::SetStore(nullptr); }
    MemoryPreferenceStore store;
};

}  // namespace testing_support
