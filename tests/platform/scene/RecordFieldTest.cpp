// Records (plain structs nested in a component) as scene values: read from a
// JSON object by field name, written back as one for the runner's dump.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/scene/JsonFieldWriter.hpp"
#include "platform/scene/SceneError.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia::scenetest {

// Puts a component with nested structs through the scene loader and back out through a JSON
// writer. Entry lists its members in describe() and the component registers its own two fields, so
// a value can be reached by name at both levels. holderScene() places a fragment of fields in a
// fixed scene of three roots, which keeps the root indexes and error paths of the tests stable.
// One test loads real objects and dumps them again; the other compares the messages that
// errorsOf() gathers from a validation run.
class RecordHolder : public Component {
 public:
  struct Entry {
    std::string name = "sem nome";
    std::int32_t price = 100;
    ObjectRef<> target;
    std::vector<ObjectRef<>> extras;
    // The order of registration is the order of the keys in the written record, so moving a call
    // here changes the dump expected below.
    static void describe(RecordBuilder<Entry>& r) {
      r.field("name", &Entry::name).field("price", &Entry::price).field("target", &Entry::target);
      r.field("extras", &Entry::extras);
    }
  };
  std::vector<Entry> entries;
  Entry single;
};

BOLEIA_COMPONENT(RecordHolder) {
  t.field("entries", &RecordHolder::entries);
  t.field("single", &RecordHolder::single);
}

namespace {

std::string holderScene(const std::string& fields) {
  return R"({"objects": [{"name": "A"}, {"name": "B"},
    {"name": "Loja", "components": [{"type": "RecordHolder", "fields": {)" +
         fields + "}}]}]}";
}

std::string errorsOf(Engine& engine, const std::string& text) {
  SceneErrors errors;
  SceneLoader::validateText(text, "Cena.json", engine, errors);
  std::string out;
  for (const auto& e : errors.all()) out += e.text() + "\n";
  return out;
}

TEST(RecordFieldTest, ReadsNamedFieldsKeepsDefaultsAndWritesThemBackInOrder) {
  Engine engine;
  Scene& scene = engine.createScene("Cena");
  SceneErrors errors;
  // The first entry gives its keys out of registration order; the second leaves out name and
  // price, which keep their member initializers.
  ASSERT_TRUE(SceneLoader::loadText(holderScene(R"("entries": [
      {"// note": "comments are ignored", "price": 250, "target": "A", "name": "farol"},
      {"extras": ["A", "B"]}],
      "single": {"price": -3})"),
                                    "Cena.json", engine, scene, errors))
      << (errors.empty() ? "" : errors[0].text());
  GameObject* shop = scene.root(2);
  ASSERT_NE(shop, nullptr);
  const auto& h = *shop->getComponent<RecordHolder>();
  ASSERT_EQ(h.entries.size(), 2u);
  EXPECT_EQ(h.entries[0].name, "farol");
  EXPECT_EQ(h.entries[0].price, 250);
  EXPECT_EQ(h.entries[0].target.get(), scene.root(0));
  EXPECT_EQ(h.entries[1].name, "sem nome");
  EXPECT_EQ(h.entries[1].price, 100);
  ASSERT_EQ(h.entries[1].extras.size(), 2u);
  EXPECT_EQ(h.entries[1].extras[1].get(), scene.root(1));
  EXPECT_EQ(h.single.price, -3);

  JsonFieldWriter w;
  shop->getComponent<RecordHolder>()->type()->field("entries")->write(h, w);
  // An unset target is written as null and an empty list as [], so each record shows all four
  // keys.
  EXPECT_EQ(w.take().dump(), R"([{"name":"farol","price":250,"target":"A","extras":[]},)"
                             R"({"name":"sem nome","price":100,"target":null,"extras":["A","B"]}])");
}

TEST(RecordFieldTest, AnUnknownNameOrAValueThatIsNoRecordIsAnErrorAtItsPlace) {
  Engine engine;
  // An unknown name extends the path down to the bad key, while a value of the wrong shape is
  // reported at the record itself.
  EXPECT_EQ(errorsOf(engine, holderScene(R"("entries": [{"prise": 3}])")),
            "Cena.json: /objects/2/components/0/fields/entries/0/prise: unknown record field 'prise'\n");
  EXPECT_EQ(errorsOf(engine, holderScene(R"("single": [1, 2])")),
            "Cena.json: /objects/2/components/0/fields/single: expected a record (an object of field names "
            "and values), found a list\n");
  EXPECT_EQ(errorsOf(engine, holderScene(R"("single": {"price": "caro"})")),
            "Cena.json: /objects/2/components/0/fields/single/price: expected an integer, found a string\n");
}

}  // namespace
}  // namespace boleia::scenetest
