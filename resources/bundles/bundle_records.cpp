/*
 * Converts the bundle-set description and the server addresses between JSON and plain structs, and
 * builds the addresses and hash names that come from them. Reading is lenient inside a record:
 * Reader takes one member at a time, logs a wrong type and leaves the target's default, so one bad
 * value does not lose the rest. The outer shape is strict, as text that is not an object gives an
 * error or plain defaults. ToJson writes the same member names that the Read functions look up, so
 * the two sides must change together.
 */
#include "resources/bundles/bundle_records.h"

#include <cstdio>
#include <limits>

#include "framework/debug.h"

namespace Korvane {
namespace json = engine::json;
using engine::Json;

// The names serve as keys in the address maps and as the text for $(Platform), so changing one
// changes which address is found. A value outside the enum gets "Standalones".
const char* BuildPlatformName(BuildPlatform platform) noexcept {
    switch (platform) {
        case BuildPlatform::WebPlayer:
            return "WebPlayer";
        case BuildPlatform::Standalones:
            return "Standalones";
        case BuildPlatform::IOS:
            return "IOS";
        case BuildPlatform::Android:
            return "Android";
        case BuildPlatform::WP8:
            return "WP8";
    }
    return "Standalones";
}

namespace {

// Reads the members of one record; a member of another kind is logged and left at its default.
class Reader {
public:
    // Holds only a reference to the JSON object, which must outlive the reader. `where` is the
    // path put in front of log messages, such as "BundleInfo.bundleState".
    Reader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

    // The pattern shared by the single-value readers: an absent or null member leaves `out` alone
    // silently, one of the wrong type leaves it alone with a log line.
    void Text(std::string_view key, std::string& out) const {
        if (const Json* v = Member(key)) {
            if (auto s = json::GetString(*v)) {
                out = std::move(*s);
            } else {
                Mistyped(key, "a text");
            }
        }
    }
    void Bool(std::string_view key, bool& out) const {
        if (const Json* v = Member(key)) {
            if (auto b = json::GetBool(*v)) {
                out = *b;
            } else {
                Mistyped(key, "a bool");
            }
        }
    }
    void Int(std::string_view key, int32_t& out) const {
        if (const Json* v = Member(key)) {
            if (auto i = json::GetInt(*v)) {
                out = *i;
            } else {
                Mistyped(key, "a 32-bit integer");
            }
        }
    }
    void Long(std::string_view key, int64_t& out) const {
        if (const Json* v = Member(key)) {
            if (auto i = json::GetLong(*v)) {
                out = *i;
            } else {
                Mistyped(key, "an integer");
            }
        }
    }
    void Unsigned(std::string_view key, uint32_t& out) const {
        if (const Json* v = Member(key)) {
            auto i = json::GetLong(*v);
            // Read as 64 bits first, so that the upper half of the range is accepted: 4294967295
            // passes, while -1 and 4294967296 are logged instead of wrapping round.
            if (i && *i >= 0 && *i <= std::numeric_limits<uint32_t>::max()) {
                out = static_cast<uint32_t>(*i);
            } else {
                Mistyped(key, "an unsigned 32-bit integer");
            }
        }
    }
    void Texts(std::string_view key, std::vector<std::string>& out) const {
        const Json* v = Member(key);
        if (!v) return;
        if (!v->is_array()) {
            Mistyped(key, "an array of texts");
            return;
        }
        // The old contents go only once the member is known to be an array. After that, elements
        // that are not texts are logged and left out while the others keep their order, so
        // positions may shift.
        out.clear();
        for (const Json& e : *v) {
            if (auto s = json::GetString(e)) {
                out.push_back(std::move(*s));
            } else {
                Mistyped(key, "an array of texts");
            }
        }
    }
    // Each object element of the array, read by `read`.
    template <class T, class F>
    void Records(std::string_view key, std::vector<T>& out, F read) const {
        // As with Texts, an absent or mistyped member leaves `out` untouched, and an empty array
        // empties it.
        const Json* v = Member(key);
        if (!v) return;
        if (!v->is_array()) {
            Mistyped(key, "an array");
            return;
        }
        out.clear();
        for (const Json& e : *v) {
            if (!e.is_object()) {
                Mistyped(key, "an array of objects");
                continue;
            }
            // Each record starts from its type's defaults, so members that the JSON lacks keep
            // those and not the values of the record before.
            T record;
            // The nested reader extends the path, so a bad crc is reported as
            // "BundleInfo.bundleState.crc". The path holds no element index.
            read(Reader(e, where_ + "." + std::string(key)), record);
            out.push_back(std::move(record));
        }
    }
    // Null stands for both absent and mistyped; the second has been logged already, so callers
    // just skip the part.
    const Json* Object(std::string_view key) const {
        const Json* v = Member(key);
        if (v && !v->is_object()) {
            Mistyped(key, "an object");
            return nullptr;
        }
        return v;
    }
    const std::string& where() const noexcept { return where_; }

private:
    const Json* Member(std::string_view key) const {
        const Json* v = json::Find(object_, key);
        // A JSON null is treated as if the member were not there, so it keeps the default without
        // a log line.
        return v && !v->is_null() ? v : nullptr;
    }
    void Mistyped(std::string_view key, const char* what) const {
        Debug::LogError(where_ + "." + std::string(key) + " should be " + what + "; its default is kept");
    }

    // A reference, not a copy: readers are made for a moment, on JSON that the caller keeps alive.
    const Json& object_;
    std::string where_;
};

void ReadPathCache(const Reader& r, BundlePathCache& c) {
    r.Text("key", c.key);
    r.Text("bundleName", c.bundleName);
    r.Text("fileNameWithoutExt", c.fileNameWithoutExt);
}

void ReadBundleData(const Reader& r, BundleData& d) {
    r.Text("name", d.name);
    r.Texts("includs", d.includs);
    r.Texts("dependAssets", d.dependAssets);
    r.Texts("includeGUIDs", d.includeGUIDs);
    r.Texts("dependGUIDs", d.dependGUIDs);
    r.Bool("sceneBundle", d.sceneBundle);
    r.Int("priority", d.priority);
}

// This and the other Read functions are handed to Records or called on a nested object. They
// return nothing, because Reader deals with bad members by itself.
void ReadBuildState(const Reader& r, BundleBuildState& s) {
    r.Text("bundleName", s.bundleName);
    r.Int("version", s.version);
    r.Unsigned("crc", s.crc);
    r.Long("size", s.size);
    r.Long("uncompressedSize", s.uncompressedSize);
    r.Texts("dependBundleList", s.dependBundleList);
}

void ReadConfiger(const Reader& r, VodraConfiger& c) {
    r.Bool("compress", c.compress);
    r.Bool("deterministicBundle", c.deterministicBundle);
    r.Text("bundleSuffix", c.bundleSuffix);
    r.Text("buildOutputPath", c.buildOutputPath);
    r.Bool("useCache", c.useCache);
    r.Bool("useCRC", c.useCRC);
    r.Int("downloadThreadsCount", c.downloadThreadsCount);
    r.Int("downloadRetryTime", c.downloadRetryTime);
    r.Int("vodraVersion", c.vodraVersion);
    r.Int("serial_number", c.serial_number);
}

Json TextArray(const std::vector<std::string>& texts) {
    Json a = Json::array();
    for (const auto& t : texts) a.push_back(t);
    return a;
}

// Merges the JSON object into `out` instead of replacing it: a platform already listed gets its
// new address in place, an unknown one is added at the end, and those not mentioned keep what they
// had.
void ReadAddresses(const Reader& r, std::string_view key, VodraUrls::AddressMap& out) {
    const Json* map = r.Object(key);
    if (!map) return;
    for (auto it = map->begin(); it != map->end(); ++it) {
        auto text = json::GetString(it.value());
        if (!text) {
            Debug::LogError(r.where() + "." + std::string(key) + "." + it.key() + " should be a text; it is left out");
            continue;
        }
        bool replaced = false;
        for (auto& [platform, address] : out) {
            if (platform == it.key()) {
                // Copied, not moved, because the loop runs on and the same text would go to a
                // further pair with that name.
                address = *text;
                replaced = true;
            }
        }
        if (!replaced) out.emplace_back(it.key(), std::move(*text));
    }
}

}  // namespace

// Fails only when the value is not an object or its type mark differs; bad members inside are
// logged and the result is still true. On failure `out` keeps its old value.
bool BundleInfo::FromJson(const Json& json, BundleInfo& out, std::string& error) {
    if (!json.is_object()) {
        error = "the bundle-set description is not a JSON object";
        return false;
    }
    const Json* type = json::Find(json, "$type");
    if (!type || !type->is_string() || type->get_ref<const std::string&>() != kDataType) {
        error = "the bundle-set description is not of type \"" + std::string(kDataType) + "\"";
        return false;
    }
    // Filled apart and moved into `out` at the end, so the caller's object is replaced as a whole
    // and no list from an earlier description remains.
    BundleInfo info;
    const Reader r(json, "BundleInfo");
    r.Records("bundlePathCache", info.bundlePathCache, ReadPathCache);
    r.Records("bundleDatas", info.bundleDatas, ReadBundleData);
    r.Records("bundleState", info.bundleState, ReadBuildState);
    if (const Json* c = r.Object("vodraConfiger"))
        ReadConfiger(Reader(*c, "BundleInfo.vodraConfiger"), info.vodraConfiger);
    out = std::move(info);
    return true;
}

// Writes every member even when it holds its default, so the output does not depend on the
// reader's defaults.
Json BundleInfo::ToJson() const {
    Json j = Json::object();
    j["$type"] = std::string(kDataType);
    Json paths = Json::array();
    for (const auto& c : bundlePathCache) {
        Json e = Json::object();
        e["key"] = c.key;
        e["bundleName"] = c.bundleName;
        e["fileNameWithoutExt"] = c.fileNameWithoutExt;
        paths.push_back(std::move(e));
    }
    j["bundlePathCache"] = std::move(paths);
    Json datas = Json::array();
    for (const auto& d : bundleDatas) {
        Json e = Json::object();
        e["name"] = d.name;
        e["includs"] = TextArray(d.includs);
        e["dependAssets"] = TextArray(d.dependAssets);
        e["includeGUIDs"] = TextArray(d.includeGUIDs);
        e["dependGUIDs"] = TextArray(d.dependGUIDs);
        e["sceneBundle"] = d.sceneBundle;
        e["priority"] = d.priority;
        datas.push_back(std::move(e));
    }
    j["bundleDatas"] = std::move(datas);
    Json states = Json::array();
    for (const auto& s : bundleState) {
        Json e = Json::object();
        e["bundleName"] = s.bundleName;
        e["version"] = s.version;
        // Widened to a signed 64-bit number, which holds the whole unsigned range: 4000000000
        // stays positive, as Reader::Unsigned needs.
        e["crc"] = static_cast<int64_t>(s.crc);
        e["size"] = s.size;
        e["uncompressedSize"] = s.uncompressedSize;
        e["dependBundleList"] = TextArray(s.dependBundleList);
        states.push_back(std::move(e));
    }
    j["bundleState"] = std::move(states);
    const VodraConfiger& c = vodraConfiger;
    Json conf = Json::object();
    conf["compress"] = c.compress;
    conf["deterministicBundle"] = c.deterministicBundle;
    conf["bundleSuffix"] = c.bundleSuffix;
    conf["buildOutputPath"] = c.buildOutputPath;
    conf["useCache"] = c.useCache;
    conf["useCRC"] = c.useCRC;
    conf["downloadThreadsCount"] = c.downloadThreadsCount;
    conf["downloadRetryTime"] = c.downloadRetryTime;
    conf["vodraVersion"] = c.vodraVersion;
    conf["serial_number"] = c.serial_number;
    j["vodraConfiger"] = std::move(conf);
    return j;
}

// Lists each platform with an empty address, so that a map made from it shows all the names and
// ReadAddresses can fill them in place.
VodraUrls::AddressMap VodraUrls::DefaultAddresses() {
    AddressMap map;
    for (BuildPlatform p : {BuildPlatform::WebPlayer, BuildPlatform::Standalones, BuildPlatform::IOS,
                            BuildPlatform::Android, BuildPlatform::WP8})
        map.emplace_back(BuildPlatformName(p), std::string());
    return map;
}

// Returns a view into `map`, so the map must outlive it and stay unchanged meanwhile. A platform
// that is not listed and one with an empty address give the same empty result.
std::string_view VodraUrls::Template(const AddressMap& map, std::string_view platform) {
    for (const auto& [name, address] : map)
        if (name == platform) return address;
    return {};
}

// Returns an object in any case: text that cannot be used is logged and yields the defaults, so
// callers see missing addresses and not a failure.
VodraUrls VodraUrls::FromText(std::string_view text) {
    VodraUrls urls;
    auto parsed = json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        Debug::LogError("The Urls resource is not a JSON object; the bundle server has no address");
        return urls;
    }
    const Reader r(*parsed, "Urls");
    ReadAddresses(r, "downloadUrls", urls.downloadUrls);
    ReadAddresses(r, "outputs", urls.outputs);
    r.Int("bundleTarget", urls.bundleTarget);
    r.Bool("useEditorTarget", urls.useEditorTarget);
    r.Bool("downloadFromOutput", urls.downloadFromOutput);
    r.Bool("offlineCache", urls.offlineCache);
    return urls;
}

namespace {
// Written out for ASCII, so the result does not depend on the locale or on the sign of char.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

// Replaces $(Name) in one pass from left to right. With the data path "/game" and the platform
// Android, "$(DataPath)/$(Platform)" becomes "/game/Android". A name that is well formed but
// unknown is logged and dropped, while anything that only resembles a placeholder stays as
// written.
std::string ExpandUrlTemplate(std::string_view text, const UrlFolders& folders, BuildPlatform platform) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // compare shortens the range at the end of the text, so a lone "$" as the last character
        // is simply no match.
        if (text.compare(i, 2, "$(") == 0) {
            size_t end = i + 2;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            // Needs a closing bracket and at least one name character; "$()", "$(a-b)" and an
            // unclosed "$(Data" fail here and are copied one character at a time below.
            if (end < text.size() && text[end] == ')' && end > i + 2) {
                const std::string_view name = text.substr(i + 2, end - i - 2);
                if (name == "DataPath") {
                    out += folders.dataPath;
                } else if (name == "PersistentDataPath") {
                    out += folders.persistentDataPath;
                } else if (name == "StreamingAssetsPath") {
                    out += folders.streamingAssetsPath;
                } else if (name == "Platform") {
                    out += BuildPlatformName(platform);
                } else {
                    Debug::LogError("Unknown placeholder $(" + std::string(name) + ") in a bundle server address; " +
                                    "it is replaced by nothing");
                }
                // Goes on behind the closing bracket in the source text. The inserted value is not
                // scanned, so a folder name that contains "$(" is not expanded again.
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string Hash128::ToString() const {
    // Four numbers of eight hex digits and the final NUL make 33. The padding keeps the length
    // fixed and the text unambiguous: 1, 2, 3, 4 gives 00000001000000020000000300000004. The cache
    // uses this as a file name, so another format would orphan its existing entries.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", u32_0, u32_1, u32_2, u32_3);
    return buf;
}

}  // namespace Korvane
