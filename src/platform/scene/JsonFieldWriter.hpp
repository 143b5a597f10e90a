#pragma once
// Writes a component field's value as JSON, for the runner's state dump.
// References are written as the object's path; destroyed or missing ones
// as null.

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.hpp"

namespace boleia {

class JsonFieldWriter final : public FieldWriter {
 public:
  void null() override { put(nullptr); }
  void number(double v) override { put(v); }
  void integer(std::int64_t v) override { put(v); }
  void boolean(bool v) override { put(v); }
  void string(std::string_view v) override { put(std::string(v)); }
  void object(const GameObject* o) override;
  void beginArray() override { open_.push_back(nlohmann::ordered_json::array()); }
  void endArray() override;
  void beginRecord() override { open_.push_back(nlohmann::ordered_json::object()); }
  void key(std::string_view name) override { keys_.emplace_back(name); }
  void endRecord() override { endArray(); }

  // The value written (null when nothing was).
  nlohmann::ordered_json take() { return std::move(result_); }

 private:
  void put(nlohmann::ordered_json v);
  std::vector<nlohmann::ordered_json> open_;
  std::vector<std::string> keys_;  // the pending key of each open record
  nlohmann::ordered_json result_;
};

}  // namespace boleia
