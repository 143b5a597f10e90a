#include "platform/scene/CellBuild.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/scene/JsonFieldReader.hpp"
#include "platform/scene/PreparedCell.hpp"
#include "platform/scene/SceneSpawner.hpp"

namespace boleia {

CellBuild::CellBuild() = default;
CellBuild::~CellBuild() = default;

const std::string& CellBuild::name() const {
  static const std::string none;
  return cell_ ? cell_->name : none;
}

void CellBuild::reset() {
  cell_.reset();
  engine_ = nullptr;
  parent_.reset();
  offset_ = glm::vec3(0.f);
  phase_ = Phase::Idle;
  next_ = 0;
  objects_.clear();
  refs_.clear();
  components_.clear();
  errors_ = SceneErrors();
  total_ = doneUnits_ = 0;
}

void CellBuild::begin(std::shared_ptr<const PreparedCell> cell, Engine& engine, GameObject& parent,
                      glm::vec3 offset) {
  reset();
  offset_ = offset;
  cell_ = std::move(cell);
  engine_ = &engine;
  parent_ = &parent;
  if (!cell_ || !cell_->ok) {
    if (cell_) errors_ = cell_->errors;
    fail();
    return;
  }
  const auto& docObjects = cell_->doc.objects;
  objects_.reserve(docObjects.size());
  refs_.reserve(docObjects.size());
  std::size_t components = 0;
  total_ = 0;
  for (const ObjectDoc& o : docObjects) {
    components += o.components.size();
    // Made; its components added (one unit at least); switched on.
    total_ += 1 + static_cast<std::int64_t>(std::max<std::size_t>(1, o.components.size())) + 1;
  }
  components_.reserve(components);
  // Each component read, checked and switched on with its object.
  total_ += static_cast<std::int64_t>(components * 3);
  phase_ = Phase::Objects;
}

bool CellBuild::alive() const {
  const GameObject* p = parent_.get();
  return p && !p->destroying();
}

void CellBuild::fail() {
  if (engine_) {
    for (const SceneError& w : errors_.warnings()) engine_->log().warn(w.text());
    for (const SceneError& e : errors_.all()) engine_->log().error(e.text());
    engine_->log().error("the piece '{}' was not built", name());
    // The roots of the piece take their children with them.
    if (cell_)
      for (std::size_t i = 0; i < objects_.size(); ++i)
        if (cell_->doc.objects[i].parent < 0)
          if (GameObject* o = refs_[i].get()) engine_->destroy(*o);
  }
  phase_ = Phase::Failed;
}

int CellBuild::finish(const BeforeActivate& beforeActivate) {
  int total = 0;
  while (busy()) total += step(1 << 30, beforeActivate);
  return total;
}

int CellBuild::step(int budget, const BeforeActivate& beforeActivate) {
  if (!busy()) return 0;
  if (!alive()) {
    // The parent went (its scene unloaded, or it was destroyed): what was
    // made goes with it.
    phase_ = Phase::Failed;
    return 0;
  }
  if (budget < 1) budget = 1;
  // Something may have destroyed objects of the piece since the last step.
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i] = refs_[i].get();
  const PreparedCell& cell = *cell_;
  const auto& docObjects = cell.doc.objects;
  Engine& engine = *engine_;
  const TypeRegistry& registry = TypeRegistry::instance();
  int used = 0;
  bool full = false;
  while (!full && used < budget && busy()) {
    const int before = used;
    const Phase phase = phase_;
    switch (phase_) {
      case Phase::Objects: {
        if (next_ == docObjects.size()) {
          phase_ = Phase::Components;
          next_ = 0;
          break;
        }
        const ObjectDoc& o = docObjects[next_];
        GameObject* parent = o.parent >= 0 ? objects_[static_cast<std::size_t>(o.parent)] : parent_.get();
        if (!parent) parent = parent_.get();  // its parent was destroyed meanwhile
        GameObject& g = engine.createObject(o.name, parent);
        g.setActive(false);
        g.setTag(o.tag);
        Transform& t = g.transform();
        t.setLocalPosition(o.parent < 0 ? o.position + offset_ : o.position);
        t.setLocalEulerAngles(o.rotation);
        t.setLocalScale(o.scale);
        objects_.push_back(&g);
        refs_.emplace_back(&g);
        ++next_;
        ++used;
        break;
      }
      case Phase::Components: {
        if (next_ == docObjects.size()) {
          phase_ = Phase::Fields;
          next_ = 0;
          break;
        }
        const auto& list = docObjects[next_].components;
        const int cost = std::max<int>(1, static_cast<int>(list.size()));
        if (used > 0 && used + cost > budget) break;
        GameObject* g = objects_[next_];
        for (std::uint32_t k = 0; k < list.size(); ++k) {
          const ComponentDoc& c = list[k];
          const ComponentType* type = registry.find(c.type);
          if (!type || !g) continue;  // an unknown type is reported by the check already
          Component& component = g->addComponent(*type);
          if (!c.enabled) component.setEnabled(false);
          components_.push_back({&component, static_cast<std::uint32_t>(next_), k});
        }
        used += cost;
        ++next_;
        break;
      }
      case Phase::Fields: {
        if (next_ == components_.size()) {
          if (!errors_.empty()) {
            fail();
            return used;
          }
          phase_ = Phase::Checks;
          next_ = 0;
          break;
        }
        const PendingComponent& p = components_[next_];
        ++next_;
        ++used;
        if (!objects_[p.object]) break;  // destroyed meanwhile, with its components
        const ComponentDoc& c = docObjects[p.object].components[p.index];
        const ComponentType& type = *p.component->type();
        const JsonFieldReader::Context context{cell.doc, cell.index, objects_, errors_};
        for (const FieldDoc& f : c.fields) {
          const FieldInfo* field = type.field(f.name);
          if (!field) continue;
          const JsonFieldReader reader(c, f, context);
          try {
            field->read(*p.component, reader);
          } catch (const SceneValueError& e) {
            errors_.add(reader.file(), e.where(), e.what());
          } catch (const std::exception& e) {
            errors_.add(reader.file(), reader.where(), e.what());
          }
        }
        break;
      }
      case Phase::Checks: {
        if (next_ == components_.size()) {
          if (!errors_.empty()) {
            fail();
            return used;
          }
          for (const SceneError& w : errors_.warnings()) engine.log().warn(w.text());
          phase_ = Phase::Activate;
          next_ = 0;
          break;
        }
        const PendingComponent& p = components_[next_];
        ++next_;
        ++used;
        if (objects_[p.object])
          SceneSpawner::runChecks(cell.doc, docObjects[p.object].components[p.index], *p.component, engine,
                                  errors_);
        break;
      }
      case Phase::Activate: {
        if (next_ == docObjects.size()) {
          phase_ = Phase::Done;
          break;
        }
        GameObject* g = objects_[next_];
        const int cost = g ? 1 + static_cast<int>(g->components().size()) : 1;
        if (used > 0 && used + cost > budget) break;
        if (g) {
          if (beforeActivate) beforeActivate(*g);
          if (docObjects[next_].active) g->setActive(true);
        }
        used += cost;
        ++next_;
        break;
      }
      default:
        break;
    }
    // A multi-unit object that does not fit waits for the next step.
    full = used == before && phase_ == phase && busy();
  }
  doneUnits_ += used;
  return used;
}

}  // namespace boleia
