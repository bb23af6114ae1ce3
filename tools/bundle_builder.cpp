/*
 * Turns a folder of sub-folders into one archive per bundle plus a description archive,
 * "Vodra.data". BuildBundleSet first reads all the folders into memory through ReadBundle, then
 * resolves dependencies, and only then writes, so a bad asset or dependency stops it before any
 * output. While writing, it packs each bundle with BundleFile and WriteTar, records its checksum
 * and sizes, and enters its resource keys in a map shared by the whole set. The description comes
 * last because it gathers the records of every bundle. The first failure fills the error text and
 * ends the run with false.
 */
#include "tools/bundle_builder.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/text/json.h"
#include "resources/bundles/bundle_archive.h"

namespace bundletools {
namespace fs = std::filesystem;
namespace json = engine::json;
using engine::Json;

namespace {

// libarchive's write callback: the client data is the output string. Returning the full length
// reports the whole buffer as taken; a smaller number would mean a partial write.
la_ssize_t Append(archive*, void* out, const void* buffer, size_t length) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

// Lets unique_ptr free the libarchive handle on each way out of WriteTar.
struct WriterCloser {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryCloser {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

}  // namespace

std::string WriteTar(const std::vector<TarMember>& members, bool gzip) {
    std::string out;
    // Declared after the output string, so it is destroyed first; freeing the archive may still
    // call Append, which writes into that string.
    std::unique_ptr<archive, WriterCloser> a(archive_write_new());
    archive_write_set_format_pax_restricted(a.get());
    if (gzip) {
        archive_write_add_filter_gzip(a.get());
        // Leaves the time out of the gzip header; with it, equal content would give different
        // bytes, and so a different CRC, from one run to the next.
        archive_write_set_options(a.get(), "gzip:!timestamp");
    }
    // A value of 1 keeps libarchive from padding the last block to the full block size, so the
    // recorded size has no such filler in it.
    archive_write_set_bytes_in_last_block(a.get(), 1);
    archive_write_open(a.get(), &out, nullptr, Append, nullptr);
    for (const TarMember& m : members) {
        std::unique_ptr<archive_entry, EntryCloser> e(archive_entry_new());
        archive_entry_set_pathname(e.get(), m.name.c_str());
        archive_entry_set_mtime(e.get(), 0, 0);
        archive_entry_set_uid(e.get(), 0);
        archive_entry_set_gid(e.get(), 0);
        switch (m.type) {
            case TarMember::Type::File:
                archive_entry_set_filetype(e.get(), AE_IFREG);
                archive_entry_set_perm(e.get(), 0644);
                // The size belongs in the header, so it must be set before the header is written;
                // libarchive takes no more data for the entry than this.
                archive_entry_set_size(e.get(), static_cast<la_int64_t>(m.bytes.size()));
                break;
            case TarMember::Type::Folder:
                archive_entry_set_filetype(e.get(), AE_IFDIR);
                archive_entry_set_perm(e.get(), 0755);
                break;
            case TarMember::Type::Symlink:
                archive_entry_set_filetype(e.get(), AE_IFLNK);
                archive_entry_set_perm(e.get(), 0777);
                archive_entry_set_symlink(e.get(), m.target.c_str());
                break;
            case TarMember::Type::Hardlink:
                // A hard link is a regular-file entry with a link target. It carries no data of
                // its own, and the write below passes it over even if the member has bytes.
                archive_entry_set_filetype(e.get(), AE_IFREG);
                archive_entry_set_perm(e.get(), 0644);
                archive_entry_set_hardlink(e.get(), m.target.c_str());
                break;
        }
        archive_write_header(a.get(), e.get());
        if (m.type == TarMember::Type::File && !m.bytes.empty())
            archive_write_data(a.get(), m.bytes.data(), m.bytes.size());
    }
    // Closing writes the end of the tar and flushes the gzip stream into the string, so it has to
    // come before the return.
    archive_write_close(a.get());
    return out;
}

namespace {

// One way of loading one file. A file with two kinds yields two of these, next to each other and
// with the same member name.
struct Asset {
    std::string key;   // path without extension
    std::string name;  // file name without extension
    std::string kind;
    std::string file;  // member name
};

struct Bundle {
    std::string name;
    int32_t version = 1;
    int32_t priority = 0;
    std::vector<std::string> depends;
    std::string mainAsset;
    std::vector<Asset> assets;
    std::vector<std::pair<std::string, std::string>> scenes;  // name, member
    std::map<std::string, std::string> files;                 // member -> bytes
    // The direct and indirect dependencies, filled in by BuildBundleSet once all bundles are read;
    // "depends" keeps only what bundle.json lists.
    std::vector<std::string> allDepends;
};

// Returns false only when the file cannot be opened, leaving the output untouched. An empty file
// gives an empty string and true.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Accepts ASCII letters, digits, "_", "-" and ".", with no dot in front. That shuts out "", ".."
// and path separators, which matters because the name becomes part of an output file name.
// "base-2.1" passes, "my bundle" does not.
bool PlainName(std::string_view name) {
    if (name.empty() || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// Changes ASCII letters only and does not depend on the locale; bytes of UTF-8 names pass through
// as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The first kind of a .json file depends on its content: an object with "$type" is "data", and
// anything else, even text that does not parse, is a "template". Extensions are compared exactly,
// so ".PNG" has no kind and makes ReadBundle fail.
std::vector<std::string> KindsOf(const std::string& ext, const std::string& bytes) {
    if (ext == ".json") {
        auto parsed = json::Parse(bytes);
        const bool data = parsed && parsed->is_object() && json::Find(*parsed, "$type");
        return {data ? "data" : "template", "text"};
    }
    if (ext == ".png" || ext == ".jpg") return {"sprite"};
    if (ext == ".ttf" || ext == ".otf") return {"font"};
    if (ext == ".txt" || ext == ".bytes" || ext == ".xml") return {"text"};
    return {};
}

bool ReadBundle(const fs::path& folder, Bundle& b, std::string& error) {
    b.name = folder.filename().string();
    if (!PlainName(b.name)) {
        error = "\"" + b.name + "\" cannot be a bundle name";
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting fixes the order of the manifest's entries,
    // and with it the archive bytes and the CRC.
    std::sort(files.begin(), files.end());
    std::set<std::pair<std::string, std::string>> names;  // kind, lower-case name
    for (const fs::path& path : files) {
        const std::string member = fs::relative(path, folder).generic_string();
        std::string bytes;
        if (!ReadFile(path, bytes)) {
            error = "cannot read " + path.string();
            return false;
        }
        // Only the bundle.json at the top of the folder holds settings; it is not packed. One in a
        // deeper folder goes on as an ordinary .json asset.
        if (member == "bundle.json") {
            auto parsed = json::Parse(bytes);
            if (!parsed || !parsed->is_object()) {
                error = path.string() + " is not a JSON object";
                return false;
            }
            if (auto v = json::Find(*parsed, "version")) b.version = json::GetInt(*v).value_or(1);
            if (auto v = json::Find(*parsed, "priority")) b.priority = json::GetInt(*v).value_or(0);
            if (auto v = json::Find(*parsed, "mainAsset")) b.mainAsset = json::GetString(*v).value_or("");
            // An entry that is not a string becomes "", which no bundle can be called, so it is
            // later reported as a missing dependency.
            if (auto v = json::Find(*parsed, "depends"); v && v->is_array())
                for (const Json& d : *v) b.depends.push_back(json::GetString(d).value_or(""));
            continue;
        }
        // A sprite's settings ride beside it, as in the built-in resources.
        const auto endsWith = [&](std::string_view end) {
            return member.size() > end.size() && member.compare(member.size() - end.size(), end.size(), end) == 0;
        };
        // Packed without an asset entry or a resource key. This test must come before KindsOf,
        // which would take the file for a template because of its .json ending.
        if (endsWith(".png.json") || endsWith(".jpg.json")) {
            b.files[member] = std::move(bytes);
            continue;
        }
        static constexpr std::string_view kScene = ".scene.json";
        if (member.size() > kScene.size() &&
            member.compare(member.size() - kScene.size(), kScene.size(), kScene) == 0) {
            const std::string file = path.filename().string();
            // A scene is named by its file alone, without the folder: "Maps/Lobby.scene.json"
            // becomes scene "Lobby" with the full path as its member.
            b.scenes.emplace_back(file.substr(0, file.size() - kScene.size()), member);
            b.files[member] = std::move(bytes);
            continue;
        }
        const std::string ext = path.extension().string();
        const std::vector<std::string> kinds = KindsOf(ext, bytes);
        if (kinds.empty()) {
            error = path.string() + " is of no asset kind";
            return false;
        }
        const std::string name = path.stem().string();
        for (const std::string& kind : kinds) {
            // Names must be unique per kind, ignoring case and folder. "a/Icon.png" and
            // "b/icon.jpg" clash as sprites, and "Foo.json" clashes with "Foo.txt" because both
            // load as text; "Foo.png" beside "Foo.txt" is fine.
            if (!names.insert({kind, Lower(name)}).second) {
                error = "bundle " + b.name + " holds two " + kind + " assets named " + name;
                return false;
            }
            // The key keeps the folder and the name drops it: "UI/HubUI.json" gives key "UI/HubUI"
            // and name "HubUI", once as data or template and once as text.
            b.assets.push_back({member.substr(0, member.size() - ext.size()), name, kind, member});
        }
        // The bytes are moved away only here, after KindsOf has looked at them.
        b.files[member] = std::move(bytes);
    }
    return true;
}

// Packs the manifest first and then the files in the map's order, sorted by member name. The
// result depends only on the bundle and the gzip flag, so it can be called again for the plain
// size.
std::string BundleFile(const Bundle& b, bool gzip) {
    Json manifest = Json::object();
    Json assets = Json::array();
    for (size_t i = 0; i < b.assets.size(); ++i) {
        const Asset& a = b.assets[i];
        // One entry per file, with every kind it loads as (they come one after another).
        if (i > 0 && b.assets[i - 1].file == a.file) {
            // A data file "UI/HubUI.json" thus ends as the single entry ["HubUI", "UI/HubUI.json",
            // "data", "text"].
            assets.back().push_back(a.kind);
            continue;
        }
        assets.push_back(Json::array({a.name, a.file, a.kind}));
    }
    manifest["assets"] = std::move(assets);
    manifest["mainAsset"] = b.mainAsset;
    Json scenes = Json::array();
    for (const auto& [name, file] : b.scenes) scenes.push_back(Json::array({name, file}));
    manifest["scenes"] = std::move(scenes);
    std::vector<TarMember> members;
    members.push_back(TarMember::File(std::string(Korvane::kBundleManifestName), json::Write(manifest)));
    for (const auto& [member, bytes] : b.files) members.push_back(TarMember::File(member, bytes));
    return WriteTar(members, gzip);
}

}  // namespace

bool BuildBundleSet(const fs::path& source, const fs::path& out, const BuildOptions& options, std::string& error,
                    Korvane::BundleInfo* infoOut) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        error = source.string() + " is not a folder";
        return false;
    }
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.is_directory()) folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    std::vector<Bundle> bundles;
    std::map<std::string, size_t> byName;
    for (const fs::path& folder : folders) {
        Bundle b;
        if (!ReadBundle(folder, b, error)) return false;
        // The stored index stays valid because the vector is only appended to here and never
        // reordered later.
        byName[b.name] = bundles.size();
        bundles.push_back(std::move(b));
    }

    // Every bundle a bundle needs, dependencies first.
    std::function<bool(size_t, std::vector<std::string>&, std::vector<size_t>&)> collect =
        [&](size_t i, std::vector<std::string>& all, std::vector<size_t>& path) {
            // "path" holds the bundles from the starting one down to this one. Meeting one of them
            // again is a circle, and that includes a bundle that lists itself.
            path.push_back(i);
            for (const std::string& dep : bundles[i].depends) {
                auto d = byName.find(dep);
                if (d == byName.end()) {
                    error = "bundle " + bundles[i].name + " depends on " + dep + ", which is not there";
                    return false;
                }
                if (std::find(path.begin(), path.end(), d->second) != path.end()) {
                    error = "the dependencies of bundle " + dep + " go round in a circle";
                    return false;
                }
                if (!collect(d->second, all, path)) return false;
                // Added after its own dependencies, and only once. If A needs B and C, and C needs
                // B, the list for A is B, C.
                if (std::find(all.begin(), all.end(), dep) == all.end()) all.push_back(dep);
            }
            path.pop_back();
            return true;
        };
    for (size_t i = 0; i < bundles.size(); ++i) {
        std::vector<size_t> path;
        if (!collect(i, bundles[i].allDepends, path)) return false;
    }

    // The error code is not looked at here; if the folder could not be made, the first file write
    // below fails and reports it.
    fs::create_directories(out, ec);
    Korvane::BundleInfo info;
    std::map<std::string, std::string> keys;  // upper-case key -> bundle
    const std::string ext = "." + options.bundleSuffix;
    for (const Bundle& b : bundles) {
        const std::string file = BundleFile(b, options.gzip);
        if (!WriteFile(out / (b.name + ext), file)) {
            error = "cannot write " + (out / (b.name + ext)).string();
            return false;
        }
        Korvane::BundleData data;
        data.name = b.name;
        data.sceneBundle = !b.scenes.empty();
        data.priority = b.priority;
        Korvane::BundleBuildState state;
        state.bundleName = b.name;
        state.version = b.version;
        // Taken over the file as written, compressed or not, so building with another gzip setting
        // changes the CRC as well.
        state.crc = Crc32(file);
        state.size = static_cast<int64_t>(file.size());
        // Packs the bundle a second time without gzip to learn the plain tar's size; with gzip off
        // it equals the size above.
        state.uncompressedSize = static_cast<int64_t>(BundleFile(b, false).size());
        state.dependBundleList = b.allDepends;
        const auto addKey = [&](const std::string& key, const std::string& name) {
            std::string upper = key;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            // Keys are compared in upper case across the whole set, so "UI/Hub" in one bundle
            // clashes with "ui/hub" in another. Within one bundle a repeat is allowed: the data
            // and text assets of one .json file share a key, and the second adds no further path
            // entry.
            auto [it, added] = keys.emplace(upper, b.name);
            if (!added && it->second != b.name) {
                error = "resource " + key + " is in bundles " + it->second + " and " + b.name;
                return false;
            }
            if (added) info.bundlePathCache.push_back({key, b.name, name});
            if (std::find(data.includs.begin(), data.includs.end(), key) == data.includs.end())
                data.includs.push_back(key);
            return true;
        };
        for (const Asset& a : b.assets)
            if (!addKey(a.key, a.name)) return false;
        // A scene's key is its bare name, so it shares the key space with assets that lie at the
        // top of a bundle folder.
        for (const auto& [scene, member] : b.scenes)
            if (!addKey(scene, scene)) return false;
        // Moved only after the last addKey call, since the lambda writes into this record.
        info.bundleDatas.push_back(std::move(data));
        info.bundleState.push_back(std::move(state));
    }
    info.vodraConfiger.bundleSuffix = options.bundleSuffix;
    info.vodraConfiger.compress = options.gzip;
    info.vodraConfiger.deterministicBundle = true;
    info.vodraConfiger.useCache = options.useCache;
    info.vodraConfiger.downloadThreadsCount = options.downloadThreadsCount;
    info.vodraConfiger.downloadRetryTime = options.downloadRetryTime;
    info.vodraConfiger.serial_number = options.serialNumber;

    Json manifest = Json::object();
    // The description is itself a bundle archive with the same kind of manifest, holding one data
    // asset that is also its main asset.
    manifest["assets"] = Json::array({Json::array({"BundleInfo", "BundleInfo.json", "data"})});
    manifest["mainAsset"] = "BundleInfo";
    const std::string description =
        WriteTar({TarMember::File(std::string(Korvane::kBundleManifestName), json::Write(manifest)),
                  TarMember::File("BundleInfo.json", json::Write(info.ToJson()))},
                 options.gzip);
    if (!WriteFile(out / "Vodra.data", description)) {
        error = "cannot write " + (out / "Vodra.data").string();
        return false;
    }
    // Handed over only on full success and after the JSON has been made from it, because the move
    // empties the local record.
    if (infoOut) *infoOut = std::move(info);
    return true;
}

}  // namespace bundletools
