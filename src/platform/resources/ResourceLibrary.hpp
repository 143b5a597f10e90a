#pragma once
// The engine's named resources: textures, meshes, materials and sound clips
// that scenes refer to by name. Whoever makes a resource (the mesh builders,
// the asset loader, a test) adds it here before the scene that names it is
// spawned; components look names up at creation.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boleia {

class Engine;
class Texture;
class Mesh;
class Material;
class AudioClip;

class ResourceLibrary {
 public:
  // The engine's library, made on first use (an engine service) and filled
  // by every registered starter.
  static ResourceLibrary& of(Engine& engine);

  // What every library starts with (render's box and ground meshes and plain
  // materials): a folder registers its starter from a static initialiser,
  // so the library needs to know no folder above it. Returns true.
  using Starter = void (*)(ResourceLibrary&);
  static bool addStarter(Starter starter);

  // Adding under a taken name replaces the entry.
  void add(std::string name, std::shared_ptr<Texture> texture) {
    textures_[std::move(name)] = std::move(texture);
  }
  void add(std::string name, std::shared_ptr<Mesh> mesh) { meshes_[std::move(name)] = std::move(mesh); }
  void add(std::string name, std::shared_ptr<Material> material) {
    materials_[std::move(name)] = std::move(material);
  }
  void add(std::string name, std::shared_ptr<AudioClip> clip) { clips_[std::move(name)] = std::move(clip); }

  // Null when the name is unknown.
  std::shared_ptr<Texture> texture(std::string_view name) const { return find(textures_, name); }
  std::shared_ptr<Mesh> mesh(std::string_view name) const { return find(meshes_, name); }
  std::shared_ptr<Material> material(std::string_view name) const { return find(materials_, name); }
  std::shared_ptr<AudioClip> clip(std::string_view name) const { return find(clips_, name); }

  void clear();

  // Drops the meshes whose names start with `prefix` that nobody but the
  // library holds any more (the generated meshes of a city cell that was
  // unloaded: "gen:"), so a long drive does not keep every cell it passed.
  // Returns how many went.
  std::size_t dropUnusedMeshes(std::string_view prefix);
  std::size_t meshCount() const { return meshes_.size(); }

 private:
  template <class T>
  using Shelf = std::map<std::string, std::shared_ptr<T>, std::less<>>;
  template <class T>
  static std::shared_ptr<T> find(const Shelf<T>& shelf, std::string_view name) {
    auto it = shelf.find(name);
    return it == shelf.end() ? nullptr : it->second;
  }

  static std::vector<Starter>& starters();

  Shelf<Texture> textures_;
  Shelf<Mesh> meshes_;
  Shelf<Material> materials_;
  Shelf<AudioClip> clips_;
};

}  // namespace boleia
