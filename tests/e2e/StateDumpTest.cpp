// The state dump built in process, on scenes made by code.

#include "qa/StateDump.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

// `--dump /dev/null` wrote the dump beside the device and renamed it over
// it: the machine's /dev/null became a plain file. A device or a named pipe
// is written into and stays what it was.
TEST_F(GameFixture, ADumpIntoANamedPipeWritesThroughItAndLeavesThePipe) {
  scenes->add("Inicio", [](Engine& e, Scene& s) { e.createObject("Bancada", nullptr, &s); });
  ASSERT_TRUE(engine->loadSceneNow("Inicio"));
  const std::string pipe = testing::TempDir() + "/dump-pipe";
  ::unlink(pipe.c_str());
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Both ends held here, with room for the whole dump, so no one waits.
  const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);

  EXPECT_TRUE(StateDump::write(StateDump::build(*engine), pipe, *engine));
  struct stat st {};
  ASSERT_EQ(::stat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  char head[1] = {};
  EXPECT_EQ(::read(fd, head, 1), 1);
  EXPECT_EQ(head[0], '{');
  ::close(fd);
  ::unlink(pipe.c_str());
}

}  // namespace
}  // namespace boleia::test
