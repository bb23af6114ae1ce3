#pragma once
// Where the game's files live: the built-in resources (read-only, next to the executable) and the
// app's private data folder (preferences, logs, screenshots). Both can be overridden, for tests.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/stockgame, else $HOME/.local/share/stockgame, unless overridden. Not created here.
std::filesystem::path AppDataDir();
void SetAppDataDir(std::optional<std::filesystem::path> dir);

// The folder "assets/Resources" found from the executable's folder upwards (then from the source tree
// the build came from), unless overridden.
std::filesystem::path ResourcesDir();
void SetResourcesDir(std::optional<std::filesystem::path> dir);

// Creates the folder and its parents; new folders get mode 0700. On failure: false, and the reason in
// `error` when given, else logged.
bool EnsurePrivateDir(const std::filesystem::path& dir, std::string* error = nullptr);

// `relative` joined under `root`, or nothing when it could leave the folder: empty, absolute, with a
// backslash, a NUL, a "." or ".." component, an empty component, or a symbolic link that resolves
// outside `root`. Logs nothing; callers say what the path was for.
// The lexical half of ResolveUnder: relative, no empty, "." or ".." parts, no backslash or NUL.
bool IsSafeRelativePath(std::string_view relative);
std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& root, std::string_view relative);

}  // namespace engine
