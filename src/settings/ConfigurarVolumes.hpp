#pragma once
// The player's volumes: the master volume and one per kind of sound (the
// engine, the other effects, the ambience, the interface), each from its
// slider, 0 to 1. Each applies at once, is remembered, and is applied again
// (its slider put there) when this component's scene starts. The pause
// panel's volume is the same master volume (storeMaster): when it moves,
// this component's field and slider follow it on the next frame.

#include "platform/core/Component.hpp"

namespace boleia {

class Engine;
class Slider;

class ConfigurarVolumes : public Component {
 public:
  // float keys, 0..1
  static constexpr const char* kMasterKey = "VolumeGeral";
  static constexpr const char* kEngineKey = "VolumeMotor";
  static constexpr const char* kEffectsKey = "VolumeEfeitos";
  static constexpr const char* kAmbienceKey = "VolumeAmbiente";
  static constexpr const char* kInterfaceKey = "VolumeInterface";

  float geral = 1.f;
  float motor = 1.f;
  float efeitos = 1.f;
  float ambiente = 1.f;
  float interface = 1.f;
  ComponentRef<Slider> sliderGeral;
  ComponentRef<Slider> sliderMotor;
  ComponentRef<Slider> sliderEfeitos;
  ComponentRef<Slider> sliderAmbiente;
  ComponentRef<Slider> sliderInterface;

  // The master volume set and remembered, from anywhere (the pause panel).
  // Clamped to 0..1; NaN is ignored.
  static void storeMaster(Engine& engine, float volume);

  void start() override;
  void update() override;
  // Each clamped to 0..1; NaN is ignored.
  void VolumeGeral(float volume);
  void VolumeMotor(float volume);
  void VolumeEfeitos(float volume);
  void VolumeAmbiente(float volume);
  void VolumeInterface(float volume);

 private:
  void set(float& field, const char* key, float volume);
  void apply();
};

}  // namespace boleia
