#pragma once
// The money display: shows the balance on two labels whenever it changes; its
// operations credit trip payments and bonuses and charge the toll through the
// engine's Wallet, which saves the balance.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class RichTextLabel;
class NumberFormatter;
class Wallet;

class Dinheiro : public Component {
 public:
  ComponentRef<RichTextLabel> MoneyUI;
  ComponentRef<RichTextLabel> MoneyUIof;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void DINHEIROPOW();
  void VIAGEM9800();
  void VIAGEM7400();
  void VIAGEM8200();
  void VIAGEM9300();
  void VIAGEM2850();
  void ANUNCIO50();
  void PEDAGIO100();
  void VIAGEM6500();
  void VIAGEM1000();
  void VIAGEM5000();
  void VIAGEM6000();
  void VIAGEM7000();
  void VIAGEM7200();
  void VIAGEM7500();
  void VIAGEM6200();
  void VIAGEM7800();
  void VIAGEM11000();
  void VIAGEM10500();

 private:
  const NumberFormatter* format_ = nullptr;
  Wallet* wallet_ = nullptr;
  ListenerId listener_ = 0;
  std::string text_;
  bool stale_ = true;
};

}  // namespace boleia
