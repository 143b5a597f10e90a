/*
 * Turns a JSON object of settings into a flat map of strings and answers lookups from it. Reading
 * a file hands its text and path to the text parser, so parse errors name the file. Numbers are
 * kept as text and converted on each lookup, where unusable text gives the caller's fallback
 * instead of an exception.
 */
#include "platform/core/BuildSettings.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace boleia {

BuildSettings BuildSettings::fromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read build settings " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  return fromJsonText(ss.str(), file.string());
}

BuildSettings BuildSettings::fromJsonText(std::string_view text, const std::string& where) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // a number out of range too
    throw std::runtime_error(where + ": " + e.what());
  }
  if (!doc.is_object()) throw std::runtime_error(where + ": expected an object of settings");
  BuildSettings s;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key().rfind("//", 0) == 0) continue;  // comments
    if (it->is_string()) {
      s.values_[it.key()] = it->get<std::string>();
    } else if (it->is_number() || it->is_boolean()) {
      // dump gives the JSON text: 2.5 is kept as "2.5" and true as "true", for which getNumber
      // gives its fallback.
      s.values_[it.key()] = it->dump();
    } else {
      throw std::runtime_error(where + ": setting '" + it.key() + "' must be a string or a number");
    }
  }
  return s;
}

std::string BuildSettings::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

double BuildSettings::getNumber(std::string_view key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  try {
    // stod accepts a leading number and ignores the rest, so "12px" gives 12.
    return std::stod(it->second);
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace boleia
