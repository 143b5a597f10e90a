#pragma once
// Where the player's pictures are on the desktop, and which files of a
// folder are pictures.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace boleia::gallery {

// The XDG pictures directory: XDG_PICTURES_DIR of the user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), whose
// name follows the desktop's language ("Imagens", "Pictures"); else
// ~/Pictures; else the home folder.
std::filesystem::path picturesFolder();

// Reads one user-dirs file's XDG_PICTURES_DIR ("$HOME/..." or absolute);
// empty when it has none.
std::filesystem::path picturesDirFromUserDirs(std::string_view fileText, const std::filesystem::path& home);

// Whether a file name's extension belongs to a type matching a MIME filter
// such as "image/*" or "image/png".
bool matchesMime(const std::filesystem::path& file, std::string_view mimeFilter);

struct FolderEntry {
  std::filesystem::path path;
  bool folder = false;
};
// Sub-folders first, then matching files, each by name; hidden ones left out.
std::vector<FolderEntry> listFolder(const std::filesystem::path& folder, std::string_view mimeFilter);

}  // namespace boleia::gallery
