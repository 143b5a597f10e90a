#include "platform/scene/SceneSpawner.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/scene/JsonFieldReader.hpp"

namespace boleia {

bool SceneSpawner::spawn(const SceneDocument& doc, const SceneCheck& index, Engine& engine, Scene& scene,
                         SceneErrors& errors) {
  const std::size_t errorsBefore = errors.size();
  std::vector<GameObject*> objects(doc.objects.size(), nullptr);
  for (std::size_t i = 0; i < doc.objects.size(); ++i) {
    const ObjectDoc& o = doc.objects[i];
    GameObject* parent = o.parent >= 0 ? objects[static_cast<std::size_t>(o.parent)] : nullptr;
    GameObject& g = engine.createObject(o.name, parent, &scene);
    g.setTag(o.tag);
    Transform& t = g.transform();
    t.setLocalPosition(o.position);
    t.setLocalEulerAngles(o.rotation);
    t.setLocalScale(o.scale);
    if (!o.active) g.setActive(false);
    objects[i] = &g;
  }

  struct Pending {
    Component* component;
    const ComponentDoc* doc;
  };
  std::vector<Pending> pending;
  pending.reserve(doc.objects.size() * 2);
  const TypeRegistry& registry = TypeRegistry::instance();
  for (std::size_t i = 0; i < doc.objects.size(); ++i) {
    for (const ComponentDoc& c : doc.objects[i].components) {
      const ComponentType* type = registry.find(c.type);
      if (!type) continue;
      Component& component = objects[i]->addComponent(*type);
      if (!c.enabled) component.setEnabled(false);
      if (!c.fields.empty()) pending.push_back({&component, &c});
    }
  }

  const JsonFieldReader::Context context{doc, index, objects, errors};
  for (const Pending& p : pending) {
    const ComponentType& type = *p.component->type();
    for (const FieldDoc& f : p.doc->fields) {
      const FieldInfo* field = type.field(f.name);
      if (!field) continue;
      const JsonFieldReader reader(*p.doc, f, context);
      try {
        field->read(*p.component, reader);
      } catch (const SceneValueError& e) {
        errors.add(reader.file(), e.where(), e.what());
      } catch (const std::exception& e) {
        errors.add(reader.file(), reader.where(), e.what());
      }
    }
  }
  return errors.size() == errorsBefore;
}

}  // namespace boleia
