#pragma once
// The addresses of the bundle server: the folders an address template may name, the root address a
// template expands to, and bundle names resolved against that root. The root and every address the
// download manager fetches are held to the engine's address rule (engine/net/url.h): the CRCs the
// bundle-set description carries are worth only what its transport is.

#include <string>
#include <string_view>

#include "resources/bundles/bundle_records.h"

namespace Korvane {

// The address templates' folders on this platform: the built-in resources' parent folder (data), the app
// data folder (persistent data) and the data folder's "StreamingAssets".
UrlFolders CurrentUrlFolders();

// "scheme:" at the start.
bool HasScheme(std::string_view url);
// The address of a template's expansion: an address as it is, anything else a file path ("file://...").
std::string AbsoluteForm(const std::string& text);
// The absolute address of a name: an address as it is; "/path" against the root's origin; anything else
// against the root's path as a folder. "." and ".." segments are taken out and "///" folded to "//".
std::string ResolveAgainst(std::string_view root, std::string_view name);

// Whether the bundle server at this address is trusted: the engine's address rule.
bool IsTrustedBundleRoot(std::string_view url);

// The last segment of a path.
std::string_view FileNameOf(std::string_view path);
bool EndsWithIgnoringCase(std::string_view text, std::string_view end);

}  // namespace Korvane
