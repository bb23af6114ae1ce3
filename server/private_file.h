#pragma once
// Writing a file atomically (a temporary file in the same folder, fsync, rename) with the given mode from
// the moment it exists, so a secret is never readable by others, not even briefly.

#include <sys/types.h>
#include <filesystem>
#include <string>

namespace server {

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, mode_t mode, std::string* error);

// The folder, made when missing, owner-only (0700) also when it already existed with a wider mode.
bool MakePrivateFolder(const std::filesystem::path& dir, std::string* error);

// An SQLite database file and its companions ("-wal", "-shm", "-journal"): made owner-only (0600) before
// SQLite opens it, since SQLite gives the companions the database file's mode.
bool MakePrivateDatabaseFiles(const std::filesystem::path& db, std::string* error);

}  // namespace server
