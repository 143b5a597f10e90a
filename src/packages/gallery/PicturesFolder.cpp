/*
 * Finds a starting folder for picking pictures and lists what a folder offers. picturesFolder()
 * works from the environment and hands the user-dirs text to picturesDirFromUserDirs();
 * listFolder() puts each regular file through matchesMime(), which goes by the extension alone and
 * opens nothing. No state is kept between calls, so changes on disk show up at the next one.
 */
#include "packages/gallery/PicturesFolder.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace boleia::gallery {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string_view mimeOf(const std::string& ext) {
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe") return "image/jpeg";
  if (ext == ".gif") return "image/gif";
  if (ext == ".webp") return "image/webp";
  if (ext == ".bmp") return "image/bmp";
  if (ext == ".heic" || ext == ".heif") return "image/heic";
  if (ext == ".tif" || ext == ".tiff") return "image/tiff";
  return {};
}

fs::path env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? fs::path(v) : fs::path();
}

}  // namespace

fs::path picturesDirFromUserDirs(std::string_view fileText, const fs::path& home) {
  std::istringstream in{std::string(fileText)};
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(start + kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // relative_path() drops the leading slash of what follows $HOME: with home /home/u,
    // "$HOME/Imagens" gives /home/u/Imagens. Joined with its slash, "/Imagens" would replace home
    // altogether.
    if (value.rfind("$HOME", 0) == 0) return home / fs::path(value.substr(5)).relative_path();
    if (!value.empty() && value.front() == '/') return fs::path(value);
  }
  return {};
}

fs::path picturesFolder() {
  fs::path home = env("HOME");
  fs::path config = env("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home / ".config";
  std::error_code ec;
  if (!config.empty()) {
    std::ifstream in(config / "user-dirs.dirs");
    std::stringstream text;
    // A file that can't be opened leaves the text empty, which parses to an empty path and so
    // falls through to the next choice.
    text << in.rdbuf();
    fs::path dir = picturesDirFromUserDirs(text.str(), home);
    if (!dir.empty() && fs::is_directory(dir, ec)) return dir;
  }
  if (!home.empty() && fs::is_directory(home / "Pictures", ec)) return home / "Pictures";
  // Empty when HOME is unset or empty.
  return home;
}

bool matchesMime(const fs::path& file, std::string_view mimeFilter) {
  const std::string_view mime = mimeOf(lower(file.extension().string()));
  if (mime.empty()) return false;
  if (mimeFilter == "*/*") return true;
  if (mimeFilter.size() >= 2 && mimeFilter.substr(mimeFilter.size() - 2) == "/*")
    return mime.substr(0, mimeFilter.size() - 1) == mimeFilter.substr(0, mimeFilter.size() - 1);
  return mime == mimeFilter;
}

std::vector<FolderEntry> listFolder(const fs::path& folder, std::string_view mimeFilter) {
  std::vector<FolderEntry> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.filename().string().starts_with(".")) continue;
    // Kept apart from `ec`, which ends the loop: an entry whose kind can't be read is passed over
    // and the listing goes on.
    std::error_code kindError;
    if (it->is_directory(kindError)) {
      out.push_back({p, true});
    } else if (it->is_regular_file(kindError) && matchesMime(p, mimeFilter)) {
      out.push_back({p, false});
    }
  }
  // Names compare by character code, so "Z.png" comes before "a.png".
  std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
    if (a.folder != b.folder) return a.folder;
    return a.path.filename() < b.path.filename();
  });
  return out;
}

}  // namespace boleia::gallery
