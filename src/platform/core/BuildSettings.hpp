#pragma once
// Settings of the build (ad ids, outbound addresses, the creator code, the
// store's auto-save delay), read from assets/settings.json at start. Values
// are strings or numbers.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace boleia {

class BuildSettings {
 public:
  // Throws std::runtime_error naming the file on malformed content.
  static BuildSettings fromFile(const std::filesystem::path& file);
  static BuildSettings fromJsonText(std::string_view text, const std::string& where = "settings");

  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  double getNumber(std::string_view key, double fallback = 0) const;
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace boleia
