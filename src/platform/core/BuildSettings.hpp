#pragma once
// Settings of the build (ad ids, outbound addresses, the creator code, the
// store's auto-save delay), read from assets/settings.json at start. Values
// are strings or numbers.
//
// Every numeric setting has a range and a default (numericSettings()): the
// validator reports a value outside its range as an error, and the game uses
// the default for it, with a warning (rangeProblems()).

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace boleia {

struct NumericSetting {
  std::string_view key;
  double min;
  double max;
  double fallback;  // used when the setting is missing or outside [min, max]
  std::string_view unit;
};

class BuildSettings {
 public:
  // Throws std::runtime_error naming the file on malformed content.
  static BuildSettings fromFile(const std::filesystem::path& file);
  static BuildSettings fromJsonText(std::string_view text, const std::string& where = "settings");

  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  double getNumber(std::string_view key, double fallback = 0) const;
  // A numeric setting of the table: its value when it is a number within its
  // range, else its default.
  double number(std::string_view key) const;
  // One line per numeric setting that is not a number within its range:
  // "setting 'prefsAutoSaveSeconds' is 1e+300, outside its range 0 to 60 s".
  std::vector<std::string> rangeProblems() const;

  static std::span<const NumericSetting> numericSettings();
  static const NumericSetting& numericSetting(std::string_view key);  // throws for a key not in the table
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace boleia
