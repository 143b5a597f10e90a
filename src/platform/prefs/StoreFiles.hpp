#pragma once
// File helpers of the preferences store: names beside the store, atomic
// replacement, syncing, time stamps. Internal to platform/prefs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace boleia::prefs_files {

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix);
// Anything at that name: a file, a folder, a dangling link.
bool fileExists(const std::filesystem::path& p);
// A regular file (following links).
bool isRegularFile(const std::filesystem::path& p);
// fsync a file or a folder; false when it could not be synced.
bool syncPath(const std::filesystem::path& p, bool directory);
// Local time now as YYYYMMDD-HHMMSS, for names of files set aside.
std::string timeStamp();
// A file's modification time in the player's form: "22/12/2026 às 14:05".
std::string localDateOf(const std::filesystem::path& p);

// The companion files SQLite may keep beside a store.
inline constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};
void removeWithCompanions(const std::filesystem::path& p);

// Writes the bytes to <p>.tmp and renames it over p (syncing the file first
// when asked); false when any step failed, and then p is as it was.
bool replaceFile(const std::filesystem::path& p, std::string_view bytes, bool sync);
// The whole file if it exists and holds at most maxBytes.
std::optional<std::string> readSmallFile(const std::filesystem::path& p, std::size_t maxBytes);

}  // namespace boleia::prefs_files
