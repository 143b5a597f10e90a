#pragma once
// The garage: one truck shown at a time, its price, and its buy or start
// button. The truck shown lives in DataGame, ownership in the Wallet; every
// frame the whole display is rebuilt from them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class RichTextLabel;
class NumberFormatter;
class Wallet;

class SelectionCar : public Component {
 public:
  ObjectRef<> BotaoProximo;
  ObjectRef<> BotaoAnterior;
  std::vector<ObjectRef<>> Veiculos;
  std::vector<ObjectRef<>> BotoesComprar;
  std::vector<ObjectRef<>> DinheiroInsuficiente;
  std::vector<ObjectRef<>> DesejaComprar;
  std::vector<ObjectRef<>> PainelBotoes;
  std::vector<float> ValorCarros;
  std::vector<ObjectRef<>> BotaoComeçar;
  float QuantidadeVeiculos = 0;
  ComponentRef<RichTextLabel> ValorVeiculos;

  // The truck whose start button was pressed last (0 to 4); -1 at start.
  static inline std::int32_t carroatual = -1;

  void awake() override;
  void update() override;

  void Proximo();
  void Anterior();
  void ComprarVeiculo1() { comprar(1); }
  void ComprarVeiculo2() { comprar(2); }
  void ComprarVeiculo3() { comprar(3); }
  void ComprarVeiculo4() { comprar(4); }
  void ComprarVeiculo5() { comprar(5); }
  void selecao0() { carroatual = 0; }
  void selecao1() { carroatual = 1; }
  void selecao2() { carroatual = 2; }
  void selecao3() { carroatual = 3; }
  void selecao4() { carroatual = 4; }

 private:
  void comprar(int truck);

  const NumberFormatter* format_ = nullptr;
  Wallet* wallet_ = nullptr;
  std::string price_;
  std::string label_;
};

}  // namespace boleia
