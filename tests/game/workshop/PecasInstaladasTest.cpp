// A truck outside the workshop shows what the workshop's keys say: the
// fitted alternative at every place of a part, the first where nothing was
// bought, none for an index past the list; an accessory only when stored
// as switched on.

#include <gtest/gtest.h>

#include "game/GameFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "workshop/PecasInstaladas.hpp"

namespace boleia::test {
namespace {

class PecasInstaladasTest : public GameFixture {
 protected:
  // Truck "Caminhao" with a single-list part, a part at two places and two
  // accessories, every object active as a scene may leave them.
  void build() {
    engine->createScene("Garagem", 1);
    truck = &object("Caminhao");
    GameObject& deflector = object("Defletor", truck);
    for (int i = 1; i <= 3; ++i) object("Modelo" + std::to_string(i), &deflector);
    GameObject& wheels = object("RodasTras", truck);
    for (int p = 1; p <= 2; ++p) {
      GameObject& place = object("Lugar" + std::to_string(p), &wheels);
      for (int i = 1; i <= 3; ++i) object("Modelo" + std::to_string(i), &place);
    }
    GameObject& accessories = object("Acessorios", truck);
    object("Giroflex", &accessories).setActive(false);
    object("Cornetas", &accessories).setActive(false);
    auto& reader = add<PecasInstaladas>(*truck);
    reader.chave = "Caminhao1";
    reader.pecas = {"Defletor", "RodasTras"};
    reader.acessorios = {"Giroflex", "Cornetas"};
  }
  bool shown(const char* path) const { return truck->find(path)->activeInHierarchy(); }

  GameObject* truck = nullptr;
};

TEST_F(PecasInstaladasTest, ShowsTheFittedAlternativeAtEveryPlaceAndTheAccessoriesSwitchedOn) {
  prefs().setInt("Caminhao1RodasTras", 2);
  prefs().setInt("Caminhao1Giroflex_activated", 1);
  prefs().setInt("Caminhao1Cornetas_activated", 0);
  build();
  frames(1);
  EXPECT_TRUE(shown("Defletor/Modelo1")) << "nothing bought: the first";
  EXPECT_FALSE(shown("Defletor/Modelo2"));
  EXPECT_FALSE(shown("Defletor/Modelo3"));
  for (const char* place : {"RodasTras/Lugar1/", "RodasTras/Lugar2/"}) {
    const std::string p = place;
    EXPECT_FALSE(shown((p + "Modelo1").c_str())) << p;
    EXPECT_FALSE(shown((p + "Modelo2").c_str())) << p;
    EXPECT_TRUE(shown((p + "Modelo3").c_str())) << p;
  }
  EXPECT_TRUE(shown("Acessorios/Giroflex"));
  EXPECT_FALSE(shown("Acessorios/Cornetas")) << "bought and switched off";
}

TEST_F(PecasInstaladasTest, AnIndexPastTheListShowsNoneAndAMissingPartIsLoggedAndSkipped) {
  prefs().setInt("Caminhao1Defletor", 7);
  build();
  truck->getComponent<PecasInstaladas>()->pecas.push_back("Escapes");
  frames(1);
  for (const char* m : {"Defletor/Modelo1", "Defletor/Modelo2", "Defletor/Modelo3"})
    EXPECT_FALSE(shown(m)) << m;
  EXPECT_TRUE(shown("RodasTras/Lugar1/Modelo1"));
  bool logged = false;
  for (const LogLine& l : engine->log().captured())
    logged |= l.text.find("has no part 'Escapes'") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace boleia::test
