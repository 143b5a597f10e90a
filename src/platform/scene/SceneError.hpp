#pragma once
// Errors found in a scene file, the build list or the settings: each names
// the file and the place, either a line and column (malformed JSON) or a JSON
// pointer to the value at fault ("/objects/2/components/0/fields/MoneyUI").

#include <string>
#include <vector>

namespace boleia {

struct SceneError {
  std::string file;
  std::string where;  // JSON pointer; empty for the whole file
  int line = 0;       // 1-based, with column, for malformed JSON; 0 otherwise
  int column = 0;
  std::string message;

  // "file:3:14: message", "file: /objects/0/name: message" or "file: message".
  std::string text() const;
};

class SceneErrors {
 public:
  void add(std::string file, std::string where, std::string message) {
    errors_.push_back({std::move(file), std::move(where), 0, 0, std::move(message)});
  }
  void addAt(std::string file, int line, int column, std::string message) {
    errors_.push_back({std::move(file), {}, line, column, std::move(message)});
  }
  // A warning is reported but does not stop a scene from loading.
  void warn(std::string file, std::string where, std::string message) {
    warnings_.push_back({std::move(file), std::move(where), 0, 0, std::move(message)});
  }
  const std::vector<SceneError>& warnings() const { return warnings_; }

  bool empty() const { return errors_.empty(); }
  std::size_t size() const { return errors_.size(); }
  const std::vector<SceneError>& all() const { return errors_; }
  const SceneError& operator[](std::size_t i) const { return errors_[i]; }

 private:
  std::vector<SceneError> errors_;
  std::vector<SceneError> warnings_;
};

}  // namespace boleia
