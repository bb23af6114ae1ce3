/*
 * Builds and takes apart bundle addresses as plain text. ResolveAgainst is the centre: it uses
 * HasScheme to tell full addresses from names, PathStart to split the root, and RemoveDotSegments
 * to tidy the joined path. The functions share no state, and the only outside inputs are the
 * platform folders, the working directory and the engine's address rule.
 */
#include "resources/bundles/bundle_address.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/io/paths.h"
#include "engine/net/url.h"
#include "resources/bundles/asset_bundle.h"

namespace Korvane {
namespace {

// Where the path of an absolute address starts (after "scheme://authority").
size_t PathStart(std::string_view url) {
    // The origin's length serves as an offset into the text, so the path begins right after it.
    if (const std::optional<engine::net::Url> parsed = engine::net::Url::Parse(url)) return parsed->origin().size();
    // Not http(s) (a file address): the authority ends at the first '/'.
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return 0;
    if (url.compare(colon + 1, 2, "//") != 0) return colon + 1;
    const size_t slash = url.find('/', colon + 3);
    return slash == std::string_view::npos ? url.size() : slash;
}

// The path with its "." and ".." segments taken out (RFC 3986, 5.2.4).
std::string RemoveDotSegments(std::string_view path) {
    std::vector<std::string_view> out;
    size_t i = 0;
    const bool absolute = !path.empty() && path[0] == '/';
    if (absolute) i = 1;
    bool trailing = false;
    // The bound includes the end, so a path ending in '/' yields one last empty segment, which
    // restores that slash when the parts are joined.
    while (i <= path.size()) {
        size_t next = path.find('/', i);
        if (next == std::string_view::npos) next = path.size();
        const std::string_view seg = path.substr(i, next - i);
        trailing = false;
        if (seg == ".") {
            trailing = true;
        } else if (seg == "..") {
            // A ".." with nothing left to remove is dropped, so the result can't climb above the
            // start of the path.
            if (!out.empty()) out.pop_back();
            trailing = true;
        } else {
            out.push_back(seg);
        }
        i = next + 1;
    }
    std::string result = absolute ? "/" : "";
    for (size_t k = 0; k < out.size(); ++k) {
        if (k) result += '/';
        result.append(out[k]);
    }
    // A final "." or ".." names a folder, so the slash is kept: "/a/b/../c/." becomes "/a/c/".
    if (trailing && !out.empty()) result += '/';
    return result;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes at the same position, so "////" folds first to "///" and then to "//".
    // The replacement must not contain the searched text, or the loop would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
}

}  // namespace

UrlFolders CurrentUrlFolders() {
    const std::filesystem::path data = engine::ResourcesDir().parent_path();
    return UrlFolders{data.string(), engine::AppDataDir().string(), (data / "StreamingAssets").string()};
}

bool HasScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // The first character must be a letter; digits, '+', '-' and '.' are accepted only after
        // it. A slash before the colon therefore means there is no scheme.
        if (!alpha && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    }
    return true;
}

std::string AbsoluteForm(const std::string& text) {
    if (HasScheme(text)) return text;
    std::error_code ec;
    // A relative path is completed from the current working directory. The error code form reports
    // failure without throwing a filesystem error.
    return "file://" + std::filesystem::absolute(text, ec).string();
}

std::string ResolveAgainst(std::string_view root, std::string_view name) {
    std::string out;
    if (HasScheme(name)) {
        // A full address replaces the root entirely, so its host may differ from the root's.
        out = name;
    } else if (!name.empty() && name[0] == '/') {
        out = root.substr(0, PathStart(root));
        out += RemoveDotSegments(name);
    } else {
        const size_t pathAt = PathStart(root);
        std::string base(root.substr(pathAt));
        // The added slash makes the root's last segment a folder: path "/base" with name "x/../y"
        // gives "/base/y", not "/y".
        if (base.empty() || base.back() != '/') base += '/';
        out = std::string(root.substr(0, pathAt)) + RemoveDotSegments(base + std::string(name));
    }
    ReplaceAll(out, "///", "//");
    return out;
}

bool IsTrustedBundleRoot(std::string_view url) { return engine::net::IsAllowed(url); }

std::string_view FileNameOf(std::string_view path) {
    // Without a slash the whole text is the name; after a final slash it is empty. The result is a
    // view into the argument and must not outlive its text.
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    // The length test comes first, because the subtraction would wrap around for a text shorter
    // than the ending.
    return text.size() >= end.size() && EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

}  // namespace Korvane
