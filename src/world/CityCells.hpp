#pragma once
// The city in cells: a square grid of prefab files (`<pasta>/Celula_<i>_<j>`,
// i along x, j along z, `tamanhoCelula` metres a side, cell (0, 0) with its
// corner at `origem` in this object's space, each written from its own
// corner) of which only those near the `alvos` (the truck, the driver on
// foot) are in the scene, as children of this object.
//
// - Drawn: a cell whose nearest point lies within `raio` of an alvo is
//   loaded; one beyond `raio` + `margem` is unloaded. `raio` is what the
//   camera draws at the quality level in force (its far clipping distance
//   times the level's share of it), within `raioMinimo`..`raioMaximo`, or
//   `raioFixo` when that is above 0.
// - Read off the frame: a cell is asked of the engine's cell loader (a
//   worker thread reads, parses and checks the file) and built
//   `latenciaQuadros` frames later, `orcamentoPorQuadro` units a frame
//   (CellBuild.hpp), nearest first, at most `pedidosMaximos` asked ahead.
//   Unloading and switching physics go by the same budget; the meshes made
//   for an unloaded cell alone are dropped from the resource library the
//   frame after it went.
// - Physics only where something moves: the colliders and rigid bodies of
//   a loaded cell are on only while the cell lies within `raioFisica` of an
//   alvo (off beyond `raioFisica` + `margem`).
// - Never without ground: before every physics step and every frame, a
//   cell that holds an alvo is finished at once if it is not loaded with
//   its physics on (the start, a city button's jump); `urgentes` counts
//   those. Driving keeps ahead of it.
//
// Everything is decided by frames and positions, never by the clock, so a
// replay loads the same cells on the same frames.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene/CellBuild.hpp"
#include "platform/scene/CellLoader.hpp"

namespace boleia {

class Camera;

class CityCells : public Component {
 public:
  // Scene fields.
  std::string pasta = "Cidade";      // prefab folder of the cells
  std::vector<std::string> celulas;  // "Celula_<i>_<j>"
  glm::vec3 origem{0.f};
  float tamanhoCelula = 250.f;
  std::vector<ObjectRef<>> alvos;
  ComponentRef<Camera> camera;
  float raioMinimo = 200.f;
  float raioMaximo = 1500.f;
  float raioFixo = 0.f;  // metres; 0: by the camera and the quality level
  float raioFisica = 150.f;
  float margem = 50.f;
  std::int32_t orcamentoPorQuadro = 64;
  std::int32_t latenciaQuadros = 15;
  std::int32_t pedidosMaximos = 4;

  // Read-outs.
  float raio = 0.f;                 // the drawing radius in force
  std::int32_t carregadas = 0;      // cells built
  std::int32_t pendentes = 0;       // asked for or being built
  std::int32_t comFisica = 0;       // loaded cells with their physics on
  std::int32_t objetos = 0;         // objects of the loaded cells
  std::int32_t urgentes = 0;        // cells finished at once
  std::int32_t trabalhoQuadro = 0;  // units done this frame
  std::int32_t trabalhoMaximo = 0;  // most units in one frame, urgent ones aside
  std::string listaCarregadas;      // names of the loaded cells, in list order

  void awake() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;

  // Unloads every cell now (QA; a scene that hides the city).
  void descarregarTudo();
  // Builds every asked and wanted cell now (QA, before a picture).
  void carregarAgora();

 private:
  enum class State : std::uint8_t { Unloaded, Requested, Building, Loaded, Unloading };
  struct Cell {
    std::string name;    // "Celula_1_2"
    std::string prefab;  // "Cidade/Celula_1_2"
    int i = 0, j = 0;
    glm::vec2 min{0.f}, max{0.f};  // x and z in this object's space
    State state = State::Unloaded;
    CellLoader::Ticket ticket = 0;
    std::uint64_t askedAt = 0;  // frame
    float distance = 0.f;       // to the nearest alvo, this frame
    bool physicsWanted = false;
    // What every collider and body listed is, unless `switching` (then
    // those before `physicsNext` are already `switchingTo`).
    bool physicsOn = false;
    bool switching = false;
    bool switchingTo = false;
    std::size_t physicsNext = 0;
    bool buildPhysics = false;                      // what a build in progress leaves its physics
    std::vector<ObjectRef<>> objects;               // document order
    std::vector<ComponentRef<>> colliders, bodies;  // those the cell file has on
    std::size_t unloadNext = 0;                     // objects still to destroy: [0, unloadNext)
  };

  float drawingRadius() const;
  void measure();
  void ask();
  // Each spends from `budget`; false when it is spent.
  bool switchPhysics(int& budget, bool on);
  bool build(int& budget);
  bool unload(int& budget);
  void urgent();
  void makeReady(std::size_t cell);
  static bool ready(const Cell& cell);
  void beginBuild(std::size_t cell);
  void dropBuild();
  void destroyAll(Cell& cell);
  void finishBuild();
  void switchAll(Cell& cell, bool on);
  void startUnload(Cell& cell);
  void forget(Cell& cell);
  void count();
  int cellAt(glm::vec3 world) const;

  CellLoader* loader_ = nullptr;
  std::vector<Cell> cells_;
  std::vector<int> grid_;  // cell index by i + j * columns_, -1 where none
  int columns_ = 0, rows_ = 0;
  CellBuild build_;
  int building_ = -1;
  std::uint64_t frame_ = 0;
  bool listDirty_ = true;
  bool dropMeshes_ = false;  // a cell went: its generated meshes go next frame
};

}  // namespace boleia
