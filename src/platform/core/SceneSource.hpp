#pragma once
// Where scenes come from: the build list of scene files, or code (tests).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace boleia {

class Engine;
class Scene;

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // -1 when the name is not in the build.
  virtual int buildIndex(std::string_view name) const = 0;
  // Empty when the index is not in the build.
  virtual std::string sceneName(int buildIndex) const = 0;
  // Builds the scene's objects into `scene`, which is not running yet.
  // Returns false (after logging why) when the scene cannot be built.
  virtual bool populate(std::string_view name, Engine& engine, Scene& scene) = 0;
};

// Scenes built by functions, in build order.
class CodeSceneSource : public SceneSource {
 public:
  using Builder = std::function<void(Engine&, Scene&)>;
  void add(std::string name, Builder builder) {
    names_.push_back(name);
    builders_[std::move(name)] = std::move(builder);
  }
  int buildIndex(std::string_view name) const override {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == name) return static_cast<int>(i);
    return -1;
  }
  std::string sceneName(int index) const override {
    return index >= 0 && index < static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(index)]
                                                                 : "";
  }
  bool populate(std::string_view name, Engine& engine, Scene& scene) override {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) return false;
    it->second(engine, scene);
    return true;
  }

 private:
  std::vector<std::string> names_;
  std::map<std::string, Builder> builders_;
};

}  // namespace boleia
