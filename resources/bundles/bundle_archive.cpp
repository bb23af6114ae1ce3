/*
 * Turns the bytes of a tar archive held in memory into a map of member names to contents, plus a
 * checked manifest. ReadBundleArchive walks the members once, tests each name, type and declared
 * size before it makes room for the data, and sets the manifest's text aside. Only after the walk
 * does ReadManifest parse that text, since the manifest may come before the files it names. The
 * first failure ends the work with a reason in `error`, and whatever was gathered until then is
 * dropped.
 */
#include "resources/bundles/bundle_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

#include "engine/io/paths.h"
#include "engine/text/json.h"

namespace Korvane {
namespace json = engine::json;

uint32_t Crc32(std::string_view bytes) {
    // This call gives zlib's starting value, so empty input yields 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt: feed it in pieces.
    while (!bytes.empty()) {
        // A piece is at most 1 GiB, which fits uInt; 2.5 GiB of input takes three rounds, and the
        // running crc makes the result the same as in one call.
        const uInt piece = static_cast<uInt>(std::min<size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
        bytes.remove_prefix(piece);
    }
    return static_cast<uint32_t>(crc);
}

// Compares with the engine's own spelling of each kind. A kind that is not in this list is refused
// as unknown, even if the engine has a name for it.
std::optional<engine::AssetKind> AssetKindFromName(std::string_view name) {
    for (engine::AssetKind kind : {engine::AssetKind::Data, engine::AssetKind::Template, engine::AssetKind::Sprite,
                                   engine::AssetKind::Font, engine::AssetKind::Text})
        if (name == engine::AssetKindName(kind)) return kind;
    return std::nullopt;
}

namespace {

// Lets the unique_ptr in ReadBundleArchive free the reader on every return path, the error ones
// included.
struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

std::string ArchiveError(archive* a, std::string_view what) {
    // libarchive may have no text for a failure and then gives null, so `what` has to make sense
    // alone.
    const char* text = archive_error_string(a);
    return std::string(what) + (text ? std::string(": ") + text : std::string());
}

// The text at `index` of a manifest record, or nothing.
std::optional<std::string> TextAt(const engine::Json& record, size_t index) {
    if (!record.is_array() || index >= record.size()) return std::nullopt;
    return json::GetString(record[index]);
}

// Checks the manifest against the files already read, so `contents.files` must be complete before
// the call. A missing "assets" or "scenes" is accepted and leaves its list empty. On failure `out`
// may be partly filled, and the caller throws it away.
bool ReadManifest(const std::string& text, const BundleContents& contents, BundleManifest& out, std::string& error) {
    auto parsed = json::Parse(text);
    if (!parsed || !parsed->is_object()) {
        error = "its manifest is not a JSON object";
        return false;
    }
    const auto needFile = [&](const std::string& file, std::string_view what, const std::string& name) {
        if (contents.files.count(file)) return true;
        error = "its manifest names " + std::string(what) + " " + name + " in \"" + file + "\", which it lacks";
        return false;
    };
    if (const engine::Json* assets = json::Find(*parsed, "assets")) {
        if (!assets->is_array()) {
            error = "its manifest's assets are not an array";
            return false;
        }
        for (const engine::Json& a : *assets) {
            auto name = TextAt(a, 0);
            auto file = TextAt(a, 1);
            // Everything after the name and the file is a kind: a record of four elements has 4 -
            // 2 = 2 kinds. Testing the size first keeps the unsigned subtraction from wrapping on
            // short records.
            const size_t kinds = a.is_array() && a.size() > 2 ? a.size() - 2 : 0;
            if (!name || name->empty() || !file || kinds == 0) {
                error = "its manifest holds an asset without a name, a file and a kind";
                return false;
            }
            if (!needFile(*file, "the asset", *name)) return false;
            for (size_t k = 0; k < kinds; ++k) {
                auto kindName = TextAt(a, 2 + k);
                auto kind = kindName ? AssetKindFromName(*kindName) : std::nullopt;
                if (!kind) {
                    error = "its manifest gives the asset " + *name + " an unknown kind";
                    return false;
                }
                // One entry is made per kind, so an asset listed as "template" and "text" appears
                // twice under the same name and file. The strings are copied because the next kind
                // needs them again.
                out.assets.push_back({*name, *kind, *file});
            }
        }
    }
    if (const engine::Json* main = json::Find(*parsed, "mainAsset"); main && !main->is_null()) {
        auto name = json::GetString(*main);
        if (!name) {
            error = "its manifest's main asset is not a text";
            return false;
        }
        out.mainAsset = std::move(*name);
    }
    if (const engine::Json* scenes = json::Find(*parsed, "scenes")) {
        if (!scenes->is_array()) {
            error = "its manifest's scenes are not an array";
            return false;
        }
        for (const engine::Json& scene : *scenes) {
            auto name = TextAt(scene, 0);
            auto file = TextAt(scene, 1);
            if (!name || name->empty() || !file) {
                error = "its manifest holds a scene without a name and a file";
                return false;
            }
            if (!needFile(*file, "the scene", *name)) return false;
            out.scenes.push_back({std::move(*name), std::move(*file)});
        }
    }
    // This waits until the assets are collected, whatever the order of the keys in the JSON. An
    // absent, null or empty main asset skips the check.
    if (!out.mainAsset.empty()) {
        bool found = false;
        for (const auto& a : out.assets) found = found || a.name == out.mainAsset;
        if (!found) {
            error = "its manifest's main asset " + out.mainAsset + " is not one of its assets";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<BundleContents> ReadBundleArchive(std::string_view bytes, const BundleLimits& limits,
                                                std::string& error) {
    std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
    if (!a) {
        error = "no archive reader";
        return std::nullopt;
    }
    // Tar only, plain or gzip: nothing else is a bundle.
    archive_read_support_filter_gzip(a.get());
    // libarchive reads only the formats that are switched on, so leaving out a line here is what
    // refuses a zip, for instance.
    archive_read_support_format_tar(a.get());
    // The reader works straight from the caller's memory, so `bytes` must stay valid until the
    // walk ends.
    if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
        error = ArchiveError(a.get(), "it is not a tar archive");
        return std::nullopt;
    }

    BundleContents contents;
    std::optional<std::string> manifest;
    size_t members = 0;
    uint64_t total = 0;
    // The entry belongs to the reader and is reused by the next header call; it is not freed here,
    // and what is needed from it is copied.
    archive_entry* entry = nullptr;
    for (;;) {
        const int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF) break;
        // Warnings count as failures too, since anything but ARCHIVE_OK ends the walk.
        if (r != ARCHIVE_OK) {
            error = ArchiveError(a.get(), "it is malformed or cut short");
            return std::nullopt;
        }
        // Folders count towards the limit as well, because this comes before they are skipped.
        if (++members > limits.maxMembers) {
            error = "it holds more than " + std::to_string(limits.maxMembers) + " members";
            return std::nullopt;
        }
        const char* rawName = archive_entry_pathname(entry);
        std::string name = rawName ? rawName : "";
        const auto type = archive_entry_filetype(entry);
        // Tar writes folders as "UI/"; without the slash the name does not end in an empty part,
        // which the path check would refuse.
        if (type == AE_IFDIR && !name.empty() && name.back() == '/') name.pop_back();
        if (!engine::IsSafeRelativePath(name)) {
            error = "its member \"" + name + "\" could leave the bundle";
            return std::nullopt;
        }
        // A tar hard link can carry the type of a regular file, so the link fields are tested
        // besides the type.
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || (type != AE_IFREG && type != AE_IFDIR)) {
            error = "its member \"" + name + "\" is not a plain file";
            return std::nullopt;
        }
        if (type == AE_IFDIR) continue;
        const int64_t declared = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
        // The declared size is tested before the buffer is allocated, so a header alone cannot
        // demand more memory than the limits allow. With 500 MiB read and a total limit of 512
        // MiB, a member of 20 MiB is refused.
        if (declared < 0 || static_cast<uint64_t>(declared) > limits.maxMemberBytes ||
            total + static_cast<uint64_t>(declared) > limits.maxTotalBytes) {
            error = "its member \"" + name + "\" is larger than a bundle may hold";
            return std::nullopt;
        }
        std::string data(static_cast<size_t>(declared), '\0');
        size_t got = 0;
        // A single call may deliver less than was asked for; 0 means the member's data has ended.
        while (got < data.size()) {
            const la_ssize_t n = archive_read_data(a.get(), data.data() + got, data.size() - got);
            if (n < 0) {
                error = ArchiveError(a.get(), "its member \"" + name + "\" cannot be read");
                return std::nullopt;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (got != data.size()) {
            error = "its member \"" + name + "\" is cut short";
            return std::nullopt;
        }
        total += got;
        const bool isManifest = name == kBundleManifestName;
        // The manifest is kept out of `files`, so it can't name itself as an asset's file. A
        // second one falls through to the duplicate error below.
        if (isManifest && !manifest) {
            manifest = std::move(data);
            continue;
        }
        if (isManifest || !contents.files.emplace(name, std::move(data)).second) {
            error = "its member \"" + name + "\" comes twice";
            return std::nullopt;
        }
    }
    if (!manifest) {
        error = "it has no " + std::string(kBundleManifestName);
        return std::nullopt;
    }
    // ReadManifest reads only `files` and writes only `manifest`, so passing `contents` twice does
    // not conflict.
    if (!ReadManifest(*manifest, contents, contents.manifest, error)) return std::nullopt;
    return contents;
}

}  // namespace Korvane
