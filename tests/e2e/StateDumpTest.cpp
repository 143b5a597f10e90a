// The state dump built in process, on scenes made by code.

#include "qa/StateDump.hpp"

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "garage/CIDADEINICIAR.hpp"
#include "state/DataGame.hpp"

namespace boleia::test {
namespace {

using json = nlohmann::ordered_json;

// A survivor whose designer references point into a scene that has been
// unloaded, or at an older "DATA" object that was destroyed: the dump writes
// those references as null and never reads the freed objects.
TEST_F(GameFixture, DumpWritesReferencesToDestroyedObjectsAsNull) {
  scenes->add("Inicio", [this](Engine& e, Scene& s) {
    e.createObject("DATA", nullptr, &s).setTag("DATA");
    GameObject& jogo = e.createObject("Jogo", nullptr, &s);
    jogo.setTag("DATA");
    // Finds both "DATA" objects and removes the first, the older one.
    add<DataGame>(jogo);
    GameObject& cidades = e.createObject("Cidades", nullptr, &s);
    auto& go = add<CIDADEINICIAR>(cidades);
    go.localcidades = {&e.createObject("Porto", nullptr, &s), &e.createObject("Serra", nullptr, &s)};
    go.caminhao = &jogo;
    e.dontDestroyOnLoad(cidades);
  });
  scenes->add("Oficina", [](Engine& e, Scene& s) { e.createObject("Bancada", nullptr, &s); });
  ASSERT_TRUE(engine->loadSceneNow("Inicio"));
  ASSERT_TRUE(engine->loadSceneNow("Oficina"));

  const json dump = StateDump::build(*engine);
  EXPECT_EQ(dump["fields"]["Jogo:DataGame"]["Datas"], json::parse(R"([null, "Jogo"])"));
  EXPECT_EQ(dump["fields"]["Cidades:CIDADEINICIAR"]["localcidades"], json::parse("[null, null]"));
  EXPECT_EQ(dump["fields"]["Cidades:CIDADEINICIAR"]["caminhao"], "Jogo");

  // The component itself reads them as gone too.
  auto* go = engine->survivorScene().find("Cidades")->getComponent<CIDADEINICIAR>();
  go->ircidade0();  // no marker any more: nothing moves
  EXPECT_EQ(go->localcidades[0].get(), nullptr);
}

}  // namespace
}  // namespace boleia::test
