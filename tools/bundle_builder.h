#pragma once
// Builds asset bundles and their bundle-set description ("Vodra.data") from a folder, for the bundle server
// to serve. One sub-folder is one bundle, named as the folder:
//
//     <source>/<bundle>/bundle.json         optional: {"version": 1, "depends": ["base"], "priority": 0,
//                                                      "mainAsset": "HubUI"}
//     <source>/<bundle>/<path>.<ext>        assets, laid out as under the built-in resources
//     <source>/<bundle>/<path>.scene.json   a scene, named as the file without ".scene.json"
//     <source>/<bundle>/<path>.png.json     a sprite's settings (border, pixels per unit), beside it
//
// An asset's resource key is its path without extension ("UI/HubUI"), its name inside the bundle its file
// name without extension; .json files are data assets (with a "$type") or templates, and text assets too;
// .png/.jpg sprites, .ttf/.otf fonts, .txt/.bytes/.xml text. A bundle's dependency list holds every bundle
// it needs, directly or not, dependencies first. Output is reproducible: members sorted, times and owners
// zeroed, so a bundle's CRC-32 changes only with its content.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/bundles/bundle_archive.h"
#include "resources/bundles/bundle_records.h"

namespace bundletools {

struct TarMember {
    enum class Type { File, Folder, Symlink, Hardlink };
    std::string name;
    std::string bytes;
    Type type = Type::File;
    std::string target;  // of a link

    static TarMember File(std::string name, std::string bytes) {
        TarMember m;
        m.name = std::move(name);
        m.bytes = std::move(bytes);
        return m;
    }
};

// The members as a tar archive, gzip-compressed when asked. Names are written as given (the tests make
// hostile archives with it).
std::string WriteTar(const std::vector<TarMember>& members, bool gzip);

using Korvane::Crc32;

struct BuildOptions {
    std::string bundleSuffix = "assetBundle";
    bool gzip = true;
    int32_t serialNumber = 0;
    int32_t downloadThreadsCount = 1;
    int32_t downloadRetryTime = 2;
    bool useCache = true;
};

// Writes "<bundle>.<suffix>" for every sub-folder of `source`, and "Vodra.data", into `out` (made when
// missing). False, with the reason, for a folder that cannot be a bundle set: an unknown or circular
// dependency, a resource key in two bundles, two assets of one kind and name in one bundle, a bundle
// name that is not a plain file name.
bool BuildBundleSet(const std::filesystem::path& source, const std::filesystem::path& out, const BuildOptions& options,
                    std::string& error, Korvane::BundleInfo* info = nullptr);

}  // namespace bundletools
