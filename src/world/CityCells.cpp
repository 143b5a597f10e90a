/*
 * Streams a grid of cell prefabs around the alvos. Each update measures distances, completes any
 * cell that holds an alvo, asks the loader for near cells, then spends one budget on physics on,
 * building, physics off and unloading, in that order. A cell goes from Unloaded through Requested,
 * Building, Loaded and Unloading back to Unloaded; an urgent one skips the request. One cell at
 * most is Building, because build_ and building_ serve them all. awake fills cells_ and grid_
 * first, and fixedUpdate repeats just the urgent part.
 */
#include "world/CityCells.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/QualityProfile.hpp"
#include "platform/resources/ResourceLibrary.hpp"

namespace boleia {

namespace {

// "Celula_12_3" -> 12, 3.
bool parseCellName(std::string_view name, int& i, int& j) {
  constexpr std::string_view kPrefix = "Celula_";
  if (name.substr(0, kPrefix.size()) != kPrefix) return false;
  const char* p = name.data() + kPrefix.size();
  const char* end = name.data() + name.size();
  // from_chars takes a minus sign, hence the tests for negative values. The second number must use
  // up the name, so "Celula_1_2b" is refused, while "Celula_01_2" gives 1, 2 just like
  // "Celula_1_2".
  auto r = std::from_chars(p, end, i);
  if (r.ec != std::errc() || r.ptr == end || *r.ptr != '_' || i < 0) return false;
  r = std::from_chars(r.ptr + 1, end, j);
  return r.ec == std::errc() && r.ptr == end && j >= 0;
}

// The largest grid a scene may ask for (a 3 km city has 12 x 12 cells).
constexpr int kMaxSide = 1024;

// Inside the rectangle both differences are negative and the result is 0. For p (300, 100) and a
// cell from (0, 0) to (250, 250), d is (50, 0) and the distance 50.
float distanceToRect(glm::vec2 p, glm::vec2 min, glm::vec2 max) {
  const glm::vec2 d = glm::max(glm::max(min - p, p - max), glm::vec2(0.f));
  return glm::length(d);
}

}  // namespace

void CityCells::awake() {
  loader_ = &CellLoader::of(engine());
  cells_.clear();
  columns_ = rows_ = 0;
  for (const std::string& name : celulas) {
    int i = 0, j = 0;
    if (!parseCellName(name, i, j) || i >= kMaxSide || j >= kMaxSide) {
      engine().log().error("CityCells: '{}' is not a cell name (Celula_<i>_<j>)", name);
      continue;
    }
    Cell& c = cells_.emplace_back();
    c.name = name;
    c.prefab = pasta.empty() ? name : pasta + "/" + name;
    c.i = i;
    c.j = j;
    // With origem at 0 and 250 m cells, cell (2, 1) spans (500, 250) to (750, 500); the second
    // component is z.
    c.min = glm::vec2(origem.x, origem.z) +
            glm::vec2(static_cast<float>(i), static_cast<float>(j)) * tamanhoCelula;
    c.max = c.min + glm::vec2(tamanhoCelula);
    columns_ = std::max(columns_, i + 1);
    rows_ = std::max(rows_, j + 1);
  }
  // The grid reaches to the highest i and j listed, with -1 in the gaps: cells 0_0 and 3_1 alone
  // make 4 x 2 slots, six of them empty. kMaxSide bounds this allocation.
  grid_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), -1);
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    int& slot = grid_[static_cast<std::size_t>(cells_[k].i) +
                      static_cast<std::size_t>(cells_[k].j) * static_cast<std::size_t>(columns_)];
    // The later entry takes the slot, so cellAt finds that one; both stay in cells_.
    if (slot >= 0) engine().log().error("CityCells: the cell {} is listed twice", cells_[k].name);
    slot = static_cast<int>(k);
  }
  listDirty_ = true;
}

void CityCells::onDisable() {
  // While the streamer is off the loaded cells stay as they are; asked
  // cells are dropped and a half-built one goes.
  for (Cell& c : cells_) {
    if (c.state == State::Requested) {
      if (loader_) loader_->cancel(c.ticket);
      c.state = State::Unloaded;
    }
  }
  dropBuild();
  count();
}

void CityCells::dropBuild() {
  if (building_ < 0) return;
  Cell& c = cells_[static_cast<std::size_t>(building_)];
  // Taken over before the reset, since destroyAll works from the cell's own list and the build
  // holds the objects made so far.
  c.objects = build_.objects();
  build_.reset();
  building_ = -1;
  destroyAll(c);
}

// Takes no budget: everything goes in this call, from the end of the list, and the cell is
// Unloaded afterwards. Starting from the full size also suits a cell that is half unloaded, as
// references already empty are skipped.
void CityCells::destroyAll(Cell& c) {
  c.unloadNext = c.objects.size();
  while (c.unloadNext > 0)
    if (GameObject* o = c.objects[--c.unloadNext].get()) engine().destroy(*o);
  forget(c);
}

float CityCells::drawingRadius() const {
  // A fixed radius skips the clamp below, so it may lie outside raioMinimo..raioMaximo.
  if (raioFixo > 0.f) return raioFixo;
  const Camera* cam = camera.get();
  const float share = qualityProfile(const_cast<CityCells*>(this)->engine().quality().level()).viewDistance;
  const float far = cam ? cam->farClipPlane * share : raioMinimo;
  // The upper bound is raised to raioMinimo when the fields are set the wrong way round, because
  // std::clamp needs low <= high. A far plane of 1000 at a share of 0.5 gives 500 with the default
  // limits.
  return std::clamp(far, raioMinimo, std::max(raioMinimo, raioMaximo));
}

int CityCells::cellAt(glm::vec3 world) const {
  const glm::vec3 local = transform().inverseTransformPoint(world);
  // floor, not a plain cast, so that a point just outside at -0.2 becomes -1 and not cell 0. With
  // 250 m cells and 4 columns, local (510, 260) gives i 2, j 1 and slot 6.
  const float fi = std::floor((local.x - origem.x) / tamanhoCelula);
  const float fj = std::floor((local.z - origem.z) / tamanhoCelula);
  // Written as a negated test so that NaN also returns -1 before the casts to an unsigned index.
  if (!(fi >= 0.f && fj >= 0.f && fi < static_cast<float>(columns_) && fj < static_cast<float>(rows_)))
    return -1;
  return grid_[static_cast<std::size_t>(fi) +
               static_cast<std::size_t>(fj) * static_cast<std::size_t>(columns_)];
}

// Each cell's distance to the nearest active alvo, and what it should be.
void CityCells::measure() {
  raio = drawingRadius();
  // Without an active alvo the distances stay infinite, so requests are dropped, physics goes off
  // and loaded cells are unloaded.
  for (Cell& c : cells_) c.distance = std::numeric_limits<float>::infinity();
  for (const ObjectRef<>& ref : alvos) {
    const GameObject* a = ref.get();
    if (!a || !a->activeInHierarchy()) continue;
    const glm::vec3 local = transform().inverseTransformPoint(a->transform().position());
    const glm::vec2 p(local.x, local.z);
    for (Cell& c : cells_) c.distance = std::min(c.distance, distanceToRect(p, c.min, c.max));
  }
  for (Cell& c : cells_) {
    // Between the two limits the last decision stands, so an alvo moving along the edge doesn't
    // flip the cell each frame. By default physics comes on at 150 m and goes off beyond 200 m.
    if (c.distance <= raioFisica) c.physicsWanted = true;
    if (c.distance > raioFisica + margem) c.physicsWanted = false;
  }
}

// Asks the loader for the nearest wanted cells, up to `pedidosMaximos` at a
// time; drops asked cells that are no longer wanted.
void CityCells::ask() {
  int asked = 0;
  for (Cell& c : cells_) {
    if (c.state != State::Requested) continue;
    if (c.distance > raio + margem) {
      loader_->cancel(c.ticket);
      c.state = State::Unloaded;
      continue;
    }
    // A cell being built has left Requested and frees its place for another request.
    ++asked;
  }
  while (asked < pedidosMaximos) {
    Cell* nearest = nullptr;
    // The strict comparison lets the earlier cell in the list win a tie, which keeps the request
    // order the same in a replay.
    for (Cell& c : cells_)
      if (c.state == State::Unloaded && c.distance <= raio && (!nearest || c.distance < nearest->distance))
        nearest = &c;
    if (!nearest) break;
    nearest->ticket = loader_->request(nearest->prefab);
    nearest->askedAt = frame_;
    nearest->state = State::Requested;
    ++asked;
  }
}

void CityCells::switchAll(Cell& c, bool on) {
  // Bodies after their colliders when switching on, before them when off:
  // a body never runs a step without its shape.
  const auto flip = [on](std::vector<ComponentRef<>>& list) {
    for (const ComponentRef<>& r : list)
      if (Component* k = r.get()) k->setEnabled(on);
  };
  if (on) {
    flip(c.colliders);
    flip(c.bodies);
  } else {
    flip(c.bodies);
    flip(c.colliders);
  }
  c.physicsOn = on;
  c.switching = false;
  c.physicsNext = 0;
}

bool CityCells::switchPhysics(int& budget, bool on) {
  for (Cell& c : cells_) {
    if (c.state != State::Loaded || c.physicsWanted != on) continue;
    // physicsOn changes only when a switch is complete. A cell half way to off still has it true,
    // so `switching` must be tested too, or a return to on would leave some components off.
    if (!c.switching && c.physicsOn == on) continue;
    if (!c.switching || c.switchingTo != on) {
      // A switch the other way that was under way starts over: every
      // component is set again.
      c.switching = true;
      c.switchingTo = on;
      c.physicsNext = 0;
    }
    // One list after the other, as in switchAll, a slice at a time.
    const std::size_t nc = c.colliders.size(), nb = c.bodies.size();
    // k runs through both lists as one. With 3 colliders and 2 bodies, switching on takes
    // colliders at 0 to 2 and bodies at 3 and 4; switching off takes bodies at 0 and 1 and
    // colliders at 2 to 4.
    while (c.physicsNext < nc + nb) {
      // physicsNext keeps the place, and the next call goes on from there.
      if (budget <= 0) return false;
      const std::size_t k = c.physicsNext++;
      const bool colliderFirst = on;
      const ComponentRef<>& r = colliderFirst ? (k < nc ? c.colliders[k] : c.bodies[k - nc])
                                              : (k < nb ? c.bodies[k] : c.colliders[k - nb]);
      if (Component* comp = r.get()) comp->setEnabled(on);
      --budget;
    }
    c.physicsOn = on;
    c.switching = false;
    c.physicsNext = 0;
  }
  return true;
}

// Needs building_ to be -1, as build_ is begun anew. A requested cell hands in its ticket; one
// that was never asked for is read on the spot, which happens when makeReady needs it.
void CityCells::beginBuild(std::size_t k) {
  Cell& c = cells_[k];
  std::shared_ptr<const PreparedCell> prepared =
      c.state == State::Requested ? loader_->take(c.ticket) : loader_->readNow(c.prefab);
  c.state = State::Building;
  c.colliders.clear();
  c.bodies.clear();
  c.physicsOn = false;
  c.switching = false;
  c.physicsNext = 0;
  // Decided once for the whole build; a change on the way is switched after.
  c.buildPhysics = c.physicsWanted;
  building_ = static_cast<int>(k);
  build_.begin(std::move(prepared), engine(), gameObject(), glm::vec3(c.min.x, origem.y, c.min.y));
}

// What each object brings to the physics world, kept off while its cell is
// out of reach.
void CityCells::finishBuild() {
  Cell& c = cells_[static_cast<std::size_t>(building_)];
  if (build_.failed()) {
    // Logged by the build; the cell stays empty (not asked again until the
    // scene loads anew).
    c.objects.clear();
    c.state = State::Loaded;
    // Makes ready() accept the empty cell, so an alvo standing in it doesn't count as urgent again
    // at each step.
    c.physicsOn = true;
  } else {
    c.objects = build_.objects();
    c.state = State::Loaded;
    c.physicsOn = c.buildPhysics;
  }
  c.switching = false;
  c.physicsNext = 0;
  build_.reset();
  building_ = -1;
  listDirty_ = true;
}

bool CityCells::build(int& budget) {
  if (building_ < 0) {
    // The oldest asked cell whose wait is over.
    int oldest = -1;
    // With a latency of 15, a cell asked at frame 100 can start at frame 115. The lowest ticket
    // goes first.
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      const Cell& c = cells_[k];
      if (c.state == State::Requested &&
          frame_ >= c.askedAt + static_cast<std::uint64_t>(std::max(0, latenciaQuadros)) &&
          (oldest < 0 || c.ticket < cells_[static_cast<std::size_t>(oldest)].ticket))
        oldest = static_cast<int>(k);
    }
    // Nothing to build counts as done, so the later stages get the budget.
    if (oldest < 0) return true;
    beginBuild(static_cast<std::size_t>(oldest));
  }
  if (budget <= 0) return false;
  Cell& c = cells_[static_cast<std::size_t>(building_)];
  const auto keep = [&c](GameObject& g) {
    for (const auto& comp : g.components()) {
      Component* k = comp.get();
      const bool collider = dynamic_cast<Collider*>(k) != nullptr;
      const bool body = !collider && dynamic_cast<RigidBody*>(k) != nullptr;
      // Components the cell file has off are not listed, so no later switch turns them on.
      if ((!collider && !body) || !k->enabled()) continue;
      (collider ? c.colliders : c.bodies).emplace_back(k);
      if (!c.buildPhysics) k->setEnabled(false);
    }
  };
  budget -= build_.step(budget, keep);
  if (!build_.busy()) finishBuild();
  // One call works on one cell at most: after a finished build the units left go to the later
  // stages, and the next cell waits for another call.
  return budget > 0;
}

void CityCells::startUnload(Cell& c) {
  c.state = State::Unloading;
  c.unloadNext = c.objects.size();
  listDirty_ = true;
}

bool CityCells::unload(int& budget) {
  for (Cell& c : cells_) {
    if (c.state == State::Loaded && c.distance > raio + margem) startUnload(c);
    if (c.state != State::Unloading) continue;
    // Children before parents: each destroy takes one object.
    while (c.unloadNext > 0) {
      // unloadNext holds the place for the next frame. A cell once Unloading isn't kept if an alvo
      // comes near again; it goes fully and is then asked anew, or makeReady rebuilds it.
      if (budget <= 0) return false;
      if (GameObject* o = c.objects[--c.unloadNext].get()) {
        // An object with 4 components costs 5 units, read before it is destroyed. The last one may
        // take the budget below 0, so trabalhoQuadro can exceed orcamentoPorQuadro.
        budget -= 1 + static_cast<int>(o->components().size());
        engine().destroy(*o);
      }
    }
    forget(c);
    dropMeshes_ = true;
  }
  return true;
}

// Clears references and state but destroys nothing, so the objects must be gone before this is
// called.
void CityCells::forget(Cell& c) {
  c.objects.clear();
  c.colliders.clear();
  c.bodies.clear();
  c.state = State::Unloaded;
  c.physicsOn = false;
  c.switching = false;
  c.physicsNext = 0;
  c.unloadNext = 0;
  listDirty_ = true;
}

// A cell that holds an alvo is made whole now: built, with its physics on.
bool CityCells::ready(const Cell& c) {
  return c.state == State::Loaded && c.physicsOn && !c.switching;
}

void CityCells::makeReady(std::size_t k) {
  Cell& c = cells_[k];
  // Set before beginBuild, which copies it into buildPhysics, so the cell is built with its
  // components on.
  c.physicsWanted = true;
  if (ready(c)) return;
  ++urgentes;
  if (building_ >= 0 && static_cast<std::size_t>(building_) != k) {
    int all = std::numeric_limits<int>::max();
    build(all);  // the cell on the way is finished first
  }
  // Half gone: what is left goes now and the cell is built again.
  if (c.state == State::Unloading) destroyAll(c);
  if (c.state == State::Unloaded || c.state == State::Requested) beginBuild(k);
  if (c.state == State::Building) {
    int all = std::numeric_limits<int>::max();
    build(all);
  }
  // Still needed after a build: one begun while the cell was out of physics range has kept its
  // components off.
  if (c.state == State::Loaded) switchAll(c, true);
}

void CityCells::urgent() {
  for (const ObjectRef<>& ref : alvos) {
    const GameObject* a = ref.get();
    if (!a || !a->activeInHierarchy()) continue;
    const int k = cellAt(a->transform().position());
    if (k >= 0) makeReady(static_cast<std::size_t>(k));
  }
}

void CityCells::fixedUpdate() {
  if (cells_.empty()) return;
  const std::int32_t before = urgentes;
  urgent();
  // The read-outs need a new count only when a cell was completed here.
  if (urgentes != before) count();
}

void CityCells::update() {
  if (cells_.empty()) return;
  ++frame_;
  if (dropMeshes_) {
    // The objects of the cell that went were freed at the end of the last
    // frame: what only they used is no longer held.
    dropMeshes_ = false;
    ResourceLibrary::of(engine()).dropUnusedMeshes("gen:");
  }
  measure();
  // Before ask, so that a cell completed here takes none of the request places.
  urgent();
  ask();
  // At least 1, so work goes on even with a budget of 0 in the scene.
  int budget = std::max(1, orcamentoPorQuadro);
  const int start = budget;
  // Ground under what moves first, then new cells, then what can wait.
  if (switchPhysics(budget, true) && build(budget) && switchPhysics(budget, false)) unload(budget);
  trabalhoQuadro = start - budget;
  trabalhoMaximo = std::max(trabalhoMaximo, trabalhoQuadro);
  count();
}

void CityCells::count() {
  carregadas = pendentes = comFisica = objetos = 0;
  for (const Cell& c : cells_) {
    if (c.state == State::Loaded) {
      ++carregadas;
      if (ready(c)) ++comFisica;
      objetos += static_cast<std::int32_t>(c.objects.size());
    }
    if (c.state == State::Requested || c.state == State::Building) ++pendentes;
  }
  // The numbers are counted anew each time, but the string is rebuilt only after a cell was
  // loaded, began to unload or was forgotten.
  if (!listDirty_) return;
  listDirty_ = false;
  listaCarregadas.clear();
  for (const Cell& c : cells_) {
    if (c.state != State::Loaded) continue;
    if (!listaCarregadas.empty()) listaCarregadas += ' ';
    listaCarregadas += c.name;
  }
}

void CityCells::descarregarTudo() {
  // First, so that no cell is Building in the loop and build_ holds no objects of a cleared cell.
  dropBuild();
  for (Cell& c : cells_) {
    if (c.state == State::Requested) loader_->cancel(c.ticket);
    if (c.state == State::Loaded || c.state == State::Unloading) destroyAll(c);
    forget(c);
  }
  dropMeshes_ = true;
  count();
}

void CityCells::carregarAgora() {
  measure();
  ask();
  for (;;) {
    // Picks the oldest request itself, because build() would hold it back for latenciaQuadros. A
    // build already under way is finished first.
    if (building_ < 0) {
      int oldest = -1;
      for (std::size_t k = 0; k < cells_.size(); ++k)
        if (cells_[k].state == State::Requested &&
            (oldest < 0 || cells_[k].ticket < cells_[static_cast<std::size_t>(oldest)].ticket))
          oldest = static_cast<int>(k);
      if (oldest < 0) break;
      beginBuild(static_cast<std::size_t>(oldest));
    }
    int all = std::numeric_limits<int>::max();
    build(all);
    // Each finished cell frees a place, so asking again brings in the next nearest until no
    // request is left.
    ask();
  }
  for (Cell& c : cells_)
    if (c.state == State::Loaded && c.physicsWanted != c.physicsOn) switchAll(c, c.physicsWanted);
  count();
}

BOLEIA_COMPONENT(CityCells) {
  t.field("pasta", &CityCells::pasta);
  t.field("celulas", &CityCells::celulas);
  t.field("origem", &CityCells::origem);
  t.field("tamanhoCelula", &CityCells::tamanhoCelula);
  t.field("alvos", &CityCells::alvos);
  t.field("camera", &CityCells::camera);
  t.field("raioMinimo", &CityCells::raioMinimo);
  t.field("raioMaximo", &CityCells::raioMaximo);
  t.field("raioFixo", &CityCells::raioFixo);
  t.field("raioFisica", &CityCells::raioFisica);
  t.field("margem", &CityCells::margem);
  t.field("orcamentoPorQuadro", &CityCells::orcamentoPorQuadro);
  t.field("latenciaQuadros", &CityCells::latenciaQuadros);
  t.field("pedidosMaximos", &CityCells::pedidosMaximos);
  t.field("raio", &CityCells::raio);
  t.field("carregadas", &CityCells::carregadas);
  t.field("pendentes", &CityCells::pendentes);
  t.field("comFisica", &CityCells::comFisica);
  t.field("objetos", &CityCells::objetos);
  t.field("urgentes", &CityCells::urgentes);
  t.field("trabalhoQuadro", &CityCells::trabalhoQuadro);
  t.field("trabalhoMaximo", &CityCells::trabalhoMaximo);
  t.field("listaCarregadas", &CityCells::listaCarregadas);
  t.op("descarregarTudo", &CityCells::descarregarTudo);
  t.op("carregarAgora", &CityCells::carregarAgora);
  t.check([](const CityCells& c, ComponentCheck& k) {
    // The negated form also rejects NaN; cellAt divides by this value.
    if (!(c.tamanhoCelula > 0.f)) k.error("tamanhoCelula", "must be above 0");
    for (const std::string& name : c.celulas) {
      int i = 0, j = 0;
      // The same test as in awake, which would log such a name and leave the cell out.
      if (!parseCellName(name, i, j) || i >= kMaxSide || j >= kMaxSide)
        k.error("celulas", "'" + name + "' is not a cell name (Celula_<i>_<j>, i and j below 1024)");
    }
    if (c.alvos.empty()) k.warning("alvos", "is empty: no cell is ever loaded");
    if (c.orcamentoPorQuadro < 1) k.error("orcamentoPorQuadro", "must be at least 1");
  });
}

}  // namespace boleia
