/*
 * Keeps the server's configuration as one JSON file. LoadOrCreate reads it, or on a first start
 * makes random credentials and saves them. Save rebuilds the document from the fields alone, so
 * other keys found in the file are not carried over.
 */
#include "server/server_settings.h"

#include <fstream>
#include <sstream>

#include "engine/text/json.h"
#include "server/private_file.h"
#include "server/secrets.h"

namespace server {

using engine::Json;
namespace json = engine::json;

// The pointer leads into members and holds only until that vector changes. With duplicate ids the
// first one wins.
const Member* ServerSettings::FindMember(std::string_view id) const {
    for (const Member& m : members)
        if (m.id == id) return &m;
    return nullptr;
}

bool ServerSettings::Save(const std::filesystem::path& file, std::string* error) const {
    Json root = Json::object();
    root["password"] = password;
    root["members"] = Json::array();
    for (const Member& m : members) root["members"].push_back(Json{{"id", m.id}, {"key", m.key}});
    root["allowRegister"] = allowRegister;
    root["sampleData"] = sampleData;
    // Owner-only, because the password and the member keys are stored as plain text.
    return WriteFileAtomically(file, root.dump(2) + "\n", 0600, error);
}

std::optional<ServerSettings> ServerSettings::LoadOrCreate(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ServerSettings made;
        made.password = RandomDigits(4);
        made.members.push_back({"yv" + RandomDigits(8), RandomHex(16)});
        made.sampleData = true;
        // Saved before it is returned, so the server does not run with credentials that are not on
        // disk.
        if (!made.Save(file, error)) return std::nullopt;
        return made;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto root = json::Parse(text.str());
    ServerSettings s;
    const Json* password = root ? json::Find(*root, "password") : nullptr;
    const Json* members = root ? json::Find(*root, "members") : nullptr;
    // Text that is not JSON leaves both pointers null and ends here too, so *root below has a
    // value.
    if (!password || !json::GetString(*password) || !members || !members->is_array()) {
        if (error) *error = "the server configuration " + file.string() + " is malformed";
        return std::nullopt;
    }
    s.password = *json::GetString(*password);
    for (const Json& m : *members) {
        const Json* id = json::Find(m, "id");
        const Json* key = json::Find(m, "key");
        auto idText = id ? json::GetString(*id) : std::nullopt;
        auto keyText = key ? json::GetString(*key) : std::nullopt;
        // An entry without a non-empty id and key is dropped, and the other members still load.
        if (idText && keyText && !idText->empty() && !keyText->empty()) s.members.push_back({*idText, *keyText});
    }
    // An absent key keeps the field's default, while a value that is not a boolean counts as
    // false.
    if (const Json* allow = json::Find(*root, "allowRegister")) s.allowRegister = json::GetBool(*allow).value_or(false);
    if (const Json* sample = json::Find(*root, "sampleData")) s.sampleData = json::GetBool(*sample).value_or(false);
    return s;
}

}  // namespace server
