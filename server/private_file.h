#pragma once
// Writing a file atomically (a temporary file in the same folder, fsync, rename) with the given mode from
// the moment it exists, so a secret is never readable by others, not even briefly.

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace server {

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, mode_t mode, std::string* error);

}  // namespace server
