/*
 * Builds nested JSON from a sequence of calls: put() stores a value in the innermost open
 * container, or as the result when none is open, and endArray() closes either kind by putting it
 * into its parent.
 */
#include "platform/scene/JsonFieldWriter.hpp"

namespace boleia {

void JsonFieldWriter::object(const GameObject* o) {
  if (o) {
    put(o->path());
  } else {
    put(nullptr);
  }
}

void JsonFieldWriter::endArray() {
  if (open_.empty()) return;
  nlohmann::ordered_json array = std::move(open_.back());
  open_.pop_back();
  put(std::move(array));
}

void JsonFieldWriter::put(nlohmann::ordered_json v) {
  if (open_.empty()) {
    result_ = std::move(v);
  } else if (open_.back().is_object()) {
    std::string key = keys_.empty() ? std::string() : std::move(keys_.back());
    if (!keys_.empty()) keys_.pop_back();
    open_.back()[key] = std::move(v);
  } else {
    open_.back().push_back(std::move(v));
  }
}

}  // namespace boleia
