/*
 * Fills the process-wide static fields from the preferences store and keeps one data object alive
 * to write them back. awake() deals with a duplicate object and scene loads, start() loads the
 * fields and then notifies the Wallet, and quitting or pausing saves through the Wallet. Since the
 * fields are static, they exist without any component, but hold their initial values until start()
 * has run.
 */
#include "state/DataGame.hpp"

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "state/Wallet.hpp"

namespace boleia {

namespace {

// The order matters: position i holds truck i + 1, and both carroFloat() and the key names built
// in start() rely on it.
std::array<float*, 15> carroFloats() {
  return {&DataGame::Carro1Float,  &DataGame::Carro2Float,  &DataGame::Carro3Float,  &DataGame::Carro4Float,
          &DataGame::Carro5Float,  &DataGame::Carro6Float,  &DataGame::Carro7Float,  &DataGame::Carro8Float,
          &DataGame::Carro9Float,  &DataGame::Carro10Float, &DataGame::Carro11Float, &DataGame::Carro12Float,
          &DataGame::Carro13Float, &DataGame::Carro14Float, &DataGame::Carro15Float};
}

// A stored value replaces the field; a missing key is created from it.
void loadFloat(Preferences& p, const char* key, float& field) {
  if (p.hasKey(key)) {
    field = p.getFloat(key);
  } else {
    // The field's present value becomes the stored one, which on a fresh install is its initial 0
    // unless other code changed it earlier.
    p.setFloat(key, field);
  }
}
void loadInt(Preferences& p, const char* key, std::int32_t& field) {
  if (p.hasKey(key)) {
    field = p.getInt(key);
  } else {
    p.setInt(key, field);
  }
}

}  // namespace

float& DataGame::carroFloat(int n) {
  // The array is a temporary, but its pointers lead to static fields, so the returned reference
  // stays valid. at() checks the index: n = 16 throws std::out_of_range, and so does n = 0,
  // because -1 turns into a huge unsigned value.
  return *carroFloats().at(static_cast<std::size_t>(n - 1));
}

// These flags are separate from the ownership floats, and start() loads only the floats.
bool& DataGame::carroOwned(int n) {
  switch (n) {
    case 1:
      return Carro1;
    case 2:
      return Carro2;
    case 3:
      return Carro3;
    case 4:
      return Carro4;
    case 5:
      return Carro5;
    default:
      throw std::out_of_range("the garage has trucks 1 to 5");
  }
}

// Resets memory only: the store keeps its keys, so a later start() loads the saved values again.
void DataGame::resetSharedState() {
  Result = 0;
  for (float* f : carroFloats()) *f = 0;
  ChaveKeyFloat = SuspensionRear = SuspensionFront = 0;
  RodasIndex = IndexCaixas = 0;
  FixaFloat = MediaFloat = BaixaFloat = OriginalFloat = 0;
  UsarFixaFloat = UsarMediaFloat = UsarBaixaFloat = UsarOriginalFloat = 0;
  SelectionIndexCar = 0;
  Carro1 = Carro2 = Carro3 = Carro4 = Carro5 = false;
  ChaveKey = false;
}

void DataGame::awake() {
  const std::vector<GameObject*> found = engine().findObjectsWithTag("DATA");
  Datas.assign(found.begin(), found.end());
  // With the newest scene searched first, a second "DATA" object that comes
  // with a reloaded first scene is the one removed, before its first frame,
  // so it never reloads the store over changes not yet written back.
  if (Datas.size() >= 2 && Datas.front()) engine().destroy(*Datas.front().get());
  // Surviving scene loads is what lets onQuit() and onPause() still run here after the first scene
  // is gone.
  engine().dontDestroyOnLoad(gameObject());
}

void DataGame::start() {
  Preferences& p = engine().prefs();
  loadFloat(p, "ChaveKey", ChaveKeyFloat);
  loadFloat(p, "Suspension", SuspensionRear);
  // Both suspension fields use the same key, so they start equal. On an empty store the call above
  // creates the key from SuspensionRear, and this one then reads that value into SuspensionFront.
  loadFloat(p, "Suspension", SuspensionFront);
  loadInt(p, "roda7", RodasIndex);
  loadInt(p, "SomObject", IndexCaixas);
  loadFloat(p, "Dinheiro", Result);
  const auto carros = carroFloats();
  // Position 0 loads "Carro1" and position 14 loads "Carro15".
  for (std::size_t i = 0; i < carros.size(); ++i)
    loadFloat(p, ("Carro" + std::to_string(i + 1)).c_str(), *carros[i]);
  loadFloat(p, "SuspFixa", FixaFloat);
  loadFloat(p, "SuspMedia", MediaFloat);
  loadFloat(p, "SuspBaixa", BaixaFloat);
  loadFloat(p, "SuspOriginal", OriginalFloat);
  loadFloat(p, "UsarFixa", UsarFixaFloat);
  loadFloat(p, "UsarBaixa", UsarBaixaFloat);
  loadFloat(p, "UsarMedia", UsarMediaFloat);
  loadFloat(p, "UsarOriginal", UsarOriginalFloat);
  // Comes last, so that the Wallet hears of the load only when the balance and ownership fields
  // already hold their stored values.
  Wallet::of(engine()).loaded();
}

void DataGame::writeLiveState() {
  // Unchanged values are not written, so a state not yet loaded cannot
  // put zeros over the save.
  Wallet::of(engine()).save();
}

void DataGame::onQuit() {
  writeLiveState();
}

void DataGame::onPause(bool paused) {
  // Saves on the way into the pause, not on the return: a mobile system may end a paused game
  // without a quit call.
  if (paused) writeLiveState();
}

BOLEIA_COMPONENT(DataGame) {
  t.field("Datas", &DataGame::Datas);
  // The duplicate search of awake finds the data holder by its tag.
  t.check([](const DataGame& d, ComponentCheck& k) {
    if (d.gameObject().tag() != "DATA")
      k.error({}, "its object must be tagged \"DATA\" (found \"" + d.gameObject().tag() + "\")");
  });
  t.staticField("Result", &DataGame::Result);
  for (int n = 1; n <= 15; ++n)
    t.staticField("Carro" + std::to_string(n) + "Float", &DataGame::carroFloat(n));
  t.staticField("ChaveKeyFloat", &DataGame::ChaveKeyFloat);
  t.staticField("SuspensionRear", &DataGame::SuspensionRear);
  t.staticField("SuspensionFront", &DataGame::SuspensionFront);
  t.staticField("RodasIndex", &DataGame::RodasIndex);
  t.staticField("IndexCaixas", &DataGame::IndexCaixas);
  t.staticField("FixaFloat", &DataGame::FixaFloat);
  t.staticField("MediaFloat", &DataGame::MediaFloat);
  t.staticField("BaixaFloat", &DataGame::BaixaFloat);
  t.staticField("OriginalFloat", &DataGame::OriginalFloat);
  t.staticField("UsarFixaFloat", &DataGame::UsarFixaFloat);
  t.staticField("UsarMediaFloat", &DataGame::UsarMediaFloat);
  t.staticField("UsarBaixaFloat", &DataGame::UsarBaixaFloat);
  t.staticField("UsarOriginalFloat", &DataGame::UsarOriginalFloat);
  t.staticField("SelectionIndexCar", &DataGame::SelectionIndexCar);
  // These names belong to the bool flags, whereas the store keys "Carro1" to "Carro5" hold the
  // floats registered above as "Carro1Float" to "Carro5Float".
  for (int n = 1; n <= 5; ++n) t.staticField("Carro" + std::to_string(n), &DataGame::carroOwned(n));
  t.staticField("ChaveKey", &DataGame::ChaveKey);
}

}  // namespace boleia
