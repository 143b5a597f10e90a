#pragma once
// A mud zone: a "Player" collider entering it turns the tyre material
// muddy (the material itself, so every tyre that uses it); limparpneu puts
// the clean texture back. Leaving the zone changes nothing.
//
// Scene fields name resources of the resource library, looked up at
// creation for what code has not set by then.

#include <memory>
#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class Texture;
class Material;

class LAMATESTE : public Component {
 public:
  std::shared_ptr<Texture> Lama;
  std::shared_ptr<Texture> pneulimpo;
  std::shared_ptr<Material> MaterialRoda;
  std::string LamaName, pneulimpoName, MaterialRodaName;

  void limparpneu();

  void awake() override;
  void onZoneEnter(Collider& other) override;
};

}  // namespace boleia
