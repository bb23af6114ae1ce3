#pragma once
// What the init and reset stages ask of the asset-bundle download manager on the asset-bundle path, which
// the resource centre never takes (its load source is always local). Defined beside the download manager;
// until it exists, app/flow_links.cpp answers that nothing is to be downloaded.

#include <cstdint>
#include <string>

#include "framework/callback.h"

namespace Korvane::AssetBundleDownloads {

// Bytes of the bundles of the build list not yet cached.
float NotCachedCompressedBundleSize();
float NotCachedUncompressedBundleSize();
int32_t NotCachedCount();
// Downloads every bundle not yet cached: oneDone per bundle (name, success), then allDone.
void DownloadAll(const Callback<>& allDone, const Callback<const std::string&, bool>& oneDone);
// Stops every download and destroys the download manager's object.
void StopAllAndDestroy();

}  // namespace Korvane::AssetBundleDownloads
