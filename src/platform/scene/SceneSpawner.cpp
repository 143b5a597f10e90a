/*
 * Turns a checked document into objects in three passes, then runs the checks of the component
 * types. The first pass fills a table of objects that shares the document's indexes, the second
 * adds the components and notes each with its document entry, and the third reads the fields with
 * that whole table at hand. Exceptions from reading a field or running a check become entries in
 * the error list, so one run can report several faults. The checks reach that list through an
 * adapter that gives each message its place in the scene's files.
 */
#include "platform/scene/SceneSpawner.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/scene/JsonFieldReader.hpp"

namespace boleia {

bool SceneSpawner::spawn(const SceneDocument& doc, const SceneCheck& index, Engine& engine, Scene& scene,
                         SceneErrors& errors) {
  // The list may already hold errors when this starts, so success is judged by growth past this
  // count and not by the list being empty.
  const std::size_t errorsBefore = errors.size();
  std::vector<GameObject*> objects(doc.objects.size(), nullptr);
  for (std::size_t i = 0; i < doc.objects.size(); ++i) {
    const ObjectDoc& o = doc.objects[i];
    // A parent must stand before its children in the document: its slot here is null until its own
    // turn has passed. A negative index means the object has no parent.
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
  pending.reserve(doc.objects.size() * 3);
  const TypeRegistry& registry = TypeRegistry::instance();
  for (std::size_t i = 0; i < doc.objects.size(); ++i) {
    for (const ComponentDoc& c : doc.objects[i].components) {
      const ComponentType* type = registry.find(c.type);
      if (!type) continue;
      Component& component = objects[i]->addComponent(*type);
      if (!c.enabled) component.setEnabled(false);
      pending.push_back({&component, &c});
    }
  }

  // Made only once every object and component exists, so a field can refer to one that stands
  // later in the document.
  const JsonFieldReader::Context context{doc, index, objects, errors};
  for (const Pending& p : pending) {
    const ComponentType& type = *p.component->type();
    for (const FieldDoc& f : p.doc->fields) {
      const FieldInfo* field = type.field(f.name);
      if (!field) continue;
      const JsonFieldReader reader(*p.doc, f, context);
      // The try is inside the field loop, so after a bad field the next one is still read. A
      // SceneValueError brings its own place; other exceptions get the reader's.
      try {
        field->read(*p.component, reader);
      } catch (const SceneValueError& e) {
        errors.add(reader.file(), e.where(), e.what());
      } catch (const std::exception& e) {
        errors.add(reader.file(), reader.where(), e.what());
      }
    }
  }
  // Only a scene whose fields all read is checked: a check reads the values
  // the scene gave.
  if (errors.size() == errorsBefore)
    for (const Pending& p : pending) runChecks(doc, *p.doc, *p.component, engine, errors);
  return errors.size() == errorsBefore;
}

namespace {

class SpawnedCheck final : public ComponentCheck {
 public:
  SpawnedCheck(const SceneDocument& doc, const ComponentDoc& component, Engine& engine, SceneErrors& errors)
      : doc_(doc), component_(component), engine_(engine), errors_(errors) {}

  void error(std::string_view field, std::string message) override {
    place(field, message, [&](std::string file, std::string where, std::string text) {
      errors_.add(std::move(file), std::move(where), std::move(text));
    });
  }
  void warning(std::string_view field, std::string message) override {
    place(field, message, [&](std::string file, std::string where, std::string text) {
      errors_.warn(std::move(file), std::move(where), std::move(text));
    });
  }
  bool isSet(std::string_view field) const override { return component_.field(field) != nullptr; }
  Engine& engine() const override { return engine_; }

 private:
  // At the field's own place when the file gives it, else at the component
  // with the field named in the message.
  template <class Add>
  void place(std::string_view field, const std::string& message, Add add) const {
    // For a Canvas whose blend is out of range this gives "Canvas.matchWidthOrHeight: must be from
    // 0 (by width) to 1 (by height)".
    const std::string prefix = std::string(component_.type) + "." + std::string(field) + ": ";
    if (const FieldDoc* f = field.empty() ? nullptr : component_.field(field)) {
      add(doc_.fileOf(component_, *f), doc_.fieldPointer(component_, *f), prefix + message);
      return;
    }
    const auto& object = doc_.objects[static_cast<std::size_t>(component_.object)];
    add(doc_.fileOf(object.place), doc_.componentPointer(component_),
        field.empty() ? std::string(component_.type) + ": " + message : prefix + message);
  }

  const SceneDocument& doc_;
  const ComponentDoc& component_;
  Engine& engine_;
  SceneErrors& errors_;
};

}  // namespace

void SceneSpawner::runChecks(const SceneDocument& doc, const ComponentDoc& c, const Component& component,
                             Engine& engine, SceneErrors& errors) {
  const ComponentType& type = *component.type();
  SpawnedCheck check(doc, c, engine, errors);
  // A field whose default is a build setting that the build does not have
  // keeps the value built into the code.
  for (const auto& [field, setting] : type.settingDefaults)
    if (!engine.settings().has(setting) && !check.isSet(field))
      check.warning(field, "keeps its built-in default: the build settings have no '" + setting + "'");
  for (const auto& fn : type.checks) {
    // Each check is guarded by itself: one that throws is reported at the component, with no field
    // name, and the checks after it still run.
    try {
      fn(component, check);
    } catch (const std::exception& e) {
      check.error({}, std::string("its check failed: ") + e.what());
    }
  }
}

}  // namespace boleia
