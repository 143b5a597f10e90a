/*
 * Turns a JSON object of settings into a map of strings and reads it back as text or numbers.
 * Values stay text until asked for, so number parsing and range checks happen at each read, not at
 * load. The kNumeric table drives both number() and rangeProblems(), which share parseNumber and
 * the same limits: a present value that the first replaces with its default is one the second
 * reports. getString and getNumber accept any key and take the fallback from the caller instead.
 */
#include "platform/core/BuildSettings.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace boleia {

namespace {

// The numeric settings the game reads, with what keeps each one sensible.
constexpr std::array kNumeric{
    // The store saves by itself this long after a change (0: at the next frame).
    NumericSetting{"prefsAutoSaveSeconds", 0, 60, 2, "s"},
    // The physics rate; the vehicle's tuning holds from 20 to 500 steps a second.
    NumericSetting{"physicsStepHz", 20, 500, 50, "Hz"},
    // The local ads service: how long a load takes, the chance it fills, and
    // how long an ad runs.
    NumericSetting{"ads.loadSeconds", 0, 60, 1, "s"},
    NumericSetting{"ads.fillRate", 0, 1, 1, ""},
    NumericSetting{"ads.videoSeconds", 1, 300, 15, "s"},
    NumericSetting{"ads.interstitialSeconds", 1, 300, 5, "s"},
};

std::optional<double> parseNumber(const std::string& text) {
  std::size_t used = 0;
  try {
    const double v = std::stod(text, &used);
    // Leftover text refuses the whole value: "2s" uses 1 of its 2 characters. stod also accepts
    // "nan" and "inf"; a NaN would fail both comparisons in rangeProblems and go unreported, so it
    // is stopped here.
    if (used != text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string rangeText(const NumericSetting& s) {
  return fmt::format("{:g} to {:g}{}{}", s.min, s.max, s.unit.empty() ? "" : " ", s.unit);
}

}  // namespace

std::span<const NumericSetting> BuildSettings::numericSettings() {
  return kNumeric;
}

const NumericSetting& BuildSettings::numericSetting(std::string_view key) {
  for (const auto& s : kNumeric)
    if (s.key == key) return s;
  throw std::logic_error("'" + std::string(key) + "' is not a numeric build setting");
}

double BuildSettings::number(std::string_view key) const {
  // The table is consulted first, so a key it lacks throws even when the settings hold a value for
  // it.
  const NumericSetting& s = numericSetting(key);
  const auto it = values_.find(key);
  if (it == values_.end()) return s.fallback;
  const auto v = parseNumber(it->second);
  // Both limits count as inside and nothing is clamped: 600 for physicsStepHz gives the default
  // 50, not 500.
  return v && *v >= s.min && *v <= s.max ? *v : s.fallback;
}

std::vector<std::string> BuildSettings::rangeProblems() const {
  std::vector<std::string> out;
  for (const auto& s : kNumeric) {
    const auto it = values_.find(s.key);
    if (it == values_.end()) continue;
    const auto v = parseNumber(it->second);
    if (!v)
      out.push_back(
          fmt::format("setting '{}' is {}, not a number (its range is {})", s.key, it->second, rangeText(s)));
    else if (*v < s.min || *v > s.max)
      out.push_back(fmt::format("setting '{}' is {:g}, outside its range {}", s.key, *v, rangeText(s)));
  }
  return out;
}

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
      // Kept as JSON text: 50 becomes "50", the same as the string "50" would. A boolean becomes
      // "true" or "false", which parseNumber refuses, so a numeric setting given one reads as its
      // default.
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
    return std::stod(it->second);
  } catch (const std::exception&) {
    return fallback;
  }
}

}  // namespace boleia
