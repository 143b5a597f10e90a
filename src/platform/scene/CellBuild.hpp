#pragma once
// Builds a prepared piece of a scene (CellLoader.hpp) into the running
// scene a slice at a time, so a large piece costs each frame only its
// budget. The steps are those of a scene load, spread out:
//   1. objects, in document order, each switched off as it is made (so
//      nothing of it awakes yet) under the given parent;
//   2. every component (a component's scene "enabled" kept);
//   3. every field;
//   4. the types' scene checks (only when every field read);
//   5. each object switched to its own active flag, parents first: this is
//      where its components awake and join render and physics.
// Work is counted in units: one per object made, one per component added,
// read and checked, one per object switched on plus one per component it
// carries. `step(budget)` never does more than the budget,
// except that one unit is always done (a single object's work cannot be
// split). Nothing here reads the clock: the same piece and budgets give the
// same frames.
//
// Errors (a field of the wrong kind, a failed check) are logged with the
// file and place; the objects made so far are destroyed and the build
// reports `failed`.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

class Engine;
struct PreparedCell;

class CellBuild {
 public:
  enum class Phase : std::uint8_t { Idle, Objects, Components, Fields, Checks, Activate, Done, Failed };

  CellBuild();
  ~CellBuild();
  CellBuild(const CellBuild&) = delete;
  CellBuild& operator=(const CellBuild&) = delete;

  // Starts building `cell` under `parent` (its objects become `parent`'s
  // children), its roots moved by `offset` (a city's cell is written from
  // its corner). A cell that failed to read fails here, its errors logged.
  void begin(std::shared_ptr<const PreparedCell> cell, Engine& engine, GameObject& parent,
             glm::vec3 offset = glm::vec3(0.f));
  // Called for each object just before it is switched on (its components
  // are there and read), e.g. to keep its colliders off.
  using BeforeActivate = std::function<void(GameObject&)>;
  // Does up to `budget` units (at least one) and returns the units done;
  // 0 when there is nothing left to do.
  int step(int budget, const BeforeActivate& beforeActivate = {});
  // Finishes at once.
  int finish(const BeforeActivate& beforeActivate = {});
  // Drops the build; objects already made stay (the caller destroys them).
  void reset();

  Phase phase() const { return phase_; }
  bool done() const { return phase_ == Phase::Done; }
  bool failed() const { return phase_ == Phase::Failed; }
  bool busy() const { return phase_ != Phase::Idle && phase_ != Phase::Done && phase_ != Phase::Failed; }
  // The objects made, in document order (roots of the piece among them).
  const std::vector<ObjectRef<>>& objects() const { return refs_; }
  // The whole piece's work in units, and what is done of it.
  std::int64_t totalUnits() const { return total_; }
  std::int64_t unitsDone() const { return doneUnits_; }
  const std::string& name() const;

 private:
  struct PendingComponent {
    Component* component;
    std::uint32_t object;
    std::uint32_t index;  // in the object's component list
  };

  bool alive() const;
  void fail();

  std::shared_ptr<const PreparedCell> cell_;
  Engine* engine_ = nullptr;
  ObjectRef<> parent_;
  glm::vec3 offset_{0.f};
  Phase phase_ = Phase::Idle;
  std::size_t next_ = 0;  // the next object or component of the phase
  std::vector<GameObject*> objects_;
  std::vector<ObjectRef<>> refs_;
  std::vector<PendingComponent> components_;
  SceneErrors errors_;
  std::int64_t total_ = 0;
  std::int64_t doneUnits_ = 0;
};

}  // namespace boleia
