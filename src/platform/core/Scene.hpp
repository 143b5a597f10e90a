#pragma once
// A loaded scene: its name, build index and root objects. The engine also
// keeps one scene of its own for the objects that survive scene loads.

#include <memory>
#include <string>
#include <vector>

namespace boleia {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, bool survivors = false)
      : name_(std::move(name)), buildIndex_(buildIndex), survivors_(survivors) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // The scene of objects that survive scene loads.
  bool survivors() const { return survivors_; }
  // Objects of a running scene take part in the frame; a scene being built
  // is not running yet.
  bool running() const { return running_; }
  std::size_t rootCount() const { return roots_.size(); }
  GameObject* root(std::size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  // "Root/Child/..." within this scene; null when missing.
  GameObject* find(std::string_view path) const;

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  bool survivors_;
  bool running_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace boleia
