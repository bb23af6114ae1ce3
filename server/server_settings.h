#pragma once
// The server's own configuration, kept in "config.json" in its data folder (owner-only, mode 0600):
// the shared login password the game sends, the simulated member platform's members with their
// per-member keys (a login is accepted only with the member's key, never on the shared password
// alone), whether the developer registration is open (it is not, by default) and whether sample data
// fills the social screens. A missing file is made on first start with a random password, one member
// with a random key and the sample data on.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct Member {
    std::string id;
    std::string key;
};

struct ServerSettings {
    std::string password;
    std::vector<Member> members;
    bool allowRegister = false;
    // Sample traders, mail and notices that fill the social screens (on for a first start).
    bool sampleData = false;

    const Member* FindMember(std::string_view id) const;

    static std::optional<ServerSettings> LoadOrCreate(const std::filesystem::path& file, std::string* error);
    bool Save(const std::filesystem::path& file, std::string* error) const;
};

}  // namespace server
