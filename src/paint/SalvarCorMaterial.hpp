#pragma once
// Keeps one material's colour, alpha included, under a key prefix: saved
// when the save button is pressed, put back before the first frame (each
// channel without a saved value takes the default colour's).

#include <string>

#include "paint/MaterialField.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"

namespace boleia {

class SalvarCorMaterial : public Component {
 public:
  MaterialField material;
  std::string chavePrefs = "corMaterial";
  Color corPadrao = Color::white();

  void awake() override;
  void start() override;

  // Writes the four channels and forces the store to disk.
  void SalvarCorAtual();

 private:
  std::string key(const char* suffix) const { return chavePrefs + suffix; }
};

}  // namespace boleia
