#pragma once
// A workshop truck the player does not own yet: it can be looked at and its
// parts and accessories tried on, but nothing on it is sold. Sits on the
// truck's root object; the part selectors and the accessory shop below it ask
// it before they charge, and `aviso` (a line telling the player to buy the
// truck in the garage first) is shown while the truck is locked.

#include <cstdint>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Wallet;

class BloqueioCaminhao : public Component {
 public:
  static constexpr std::string_view kMensagem = "COMPRE ESTE CAMINHÃO NA GARAGEM PRIMEIRO";

  // The truck's number in the garage (1 to 15).
  std::int32_t caminhao = 1;
  ObjectRef<> aviso;

  // Not owned: nothing is sold for it.
  bool bloqueado() const;
  // The lock of the truck that `part` belongs to, if any.
  static const BloqueioCaminhao* doCaminhao(const GameObject& part);

  void awake() override;
  void update() override;

 private:
  const Wallet* wallet_ = nullptr;
};

}  // namespace boleia
