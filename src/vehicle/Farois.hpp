#pragma once
// The truck's lights. The headlights switch (the interface's lights button,
// the FARÓIS action: L on a keyboard, L3 on a gamepad) turns the head lamps
// and the tail lamps on and off, and the game remembers it (the
// "FaroisLigados" preference). Every frame the lamps follow the switch and
// the truck (lampStates): the head lamps glow while on; the tail lamps glow
// a dim red with them and a bright red while the truck brakes (the brake or
// the handbrake), switch or no switch; the reversing lamps glow white in
// reverse gear.
//
// The lamps are the truck's own materials (`farol`, `lanterna`, `re`:
// names in the resource library), whose glow ("_Brilho", 0 dark) changes
// only when a lamp does, and goes dark again when the component stops.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;
class Material;
class VehicleController;

enum class Lanterna : std::int32_t { Apagada = 0, Acesa = 1, Freio = 2 };

struct LampStates {
  bool farol = false;
  Lanterna lanterna = Lanterna::Apagada;
  bool re = false;
  bool operator==(const LampStates&) const = default;
};

// What the lamps show: the switch, the brake (0..1) and handbrake (0..1)
// inputs, the gear (negative: reverse).
LampStates lampStates(bool ligados, float freio, float freioDeMao, int marcha);

class Farois : public Component {
 public:
  ComponentRef<VehicleController> vehicle;
  ComponentRef<Button> botao;  // stays pushed in while the lights are on
  bool ligados = false;        // the switch (settable: the next frame follows it)
  std::string farol = "FarolCaminhao";
  std::string lanterna = "LanternaCaminhao";
  std::string re = "LuzDeRe";
  // The glow of each lamp lit; dark is 0.
  float brilhoFarol = 2.5f;
  float brilhoLanterna = 1.f;
  float brilhoFreio = 2.5f;
  float brilhoRe = 2.f;

  // What the lamps show now (dumped).
  bool farolAceso = false;
  int lanternaEstado = 0;  // Lanterna
  bool reAceso = false;

  // The lights button and the key: the other state, remembered.
  void AlternarFarois();
  void SetFarois(bool on);

  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void show(const LampStates& states);
  std::shared_ptr<Material> farolMat_, lanternaMat_, reMat_;
  LampStates shown_{};
  bool anyShown_ = false;
};

}  // namespace boleia
