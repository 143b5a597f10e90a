#pragma once
// The garage: one truck shown at a time, its price, and its buy or start
// button. The truck shown and ownership live in DataGame; every frame the
// whole display is rebuilt from them and the ownership of trucks 1 to 5 is
// written to the store.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace boleia {

class GameObject;
class RichTextLabel;
class NumberFormatter;

class SelectionCar : public Component {
 public:
  GameObject* BotaoProximo = nullptr;
  GameObject* BotaoAnterior = nullptr;
  std::vector<GameObject*> Veiculos;
  std::vector<GameObject*> BotoesComprar;
  std::vector<GameObject*> DinheiroInsuficiente;
  std::vector<GameObject*> DesejaComprar;
  std::vector<GameObject*> PainelBotoes;
  std::vector<float> ValorCarros;
  std::vector<GameObject*> BotaoComeçar;
  float QuantidadeVeiculos = 0;
  RichTextLabel* ValorVeiculos = nullptr;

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
  std::string price_;
  std::string label_;
};

}  // namespace boleia
