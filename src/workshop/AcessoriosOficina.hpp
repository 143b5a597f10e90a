#pragma once
// The accessory shop: optional accessories on the truck, each bought once
// and then switched on and off for free. One shop serves any number of
// entries; every entry has its own preview, buy, back and activate buttons,
// its price and two labels. The purchase and the on/off state survive
// restarts as four integers under the entry's base key K:
//   K "_disabled"   1 once bought: buy and preview stay off
//   K "_activated"  1 while switched on (the purchase switches it on)
//   K "_ativar"     the activate button's state at the last switch
//   K               1 once bought (kept for other readers)
// Entries that share a base key share all four.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class Button;
class Label;
class DataGame;
template <class R>
class RecordBuilder;

class AcessoriosOficina : public Component {
 public:
  static constexpr const char* kMessage = "Dinheiro insuficiente!";
  static constexpr float kMessageSeconds = 3.f;

  // One accessory and its buttons.
  struct Oficina {
    std::string nomeAcessório;  // read by nothing
    ObjectRef<> Acessorio;
    ComponentRef<Button> VisualizarBotão;
    ComponentRef<Button> ComprarBotão;
    ComponentRef<Button> VoltarBotão;
    ComponentRef<Button> AtivarBotão;
    std::string playerPrefKey = "AcessorioName";
    std::int32_t cobrancaPorObjetoAtivo = 100;
    bool isCharged = false;     // paid for in this run (or restored as switched on)
    bool isPreviewing = false;  // the unpaid accessory is on view
    ComponentRef<Label> textDinheiroInsuficiente;
    ComponentRef<Label> valorAcessorio;

    static void describe(RecordBuilder<Oficina>& r);
  };

  // Designer values.
  std::vector<Oficina> Oficinas;
  ComponentRef<DataGame> dataGame;  // read by nothing

  void start() override;

  // What each entry's buttons do (set-up binds them; scenes cannot).
  void PreviewAccessory(Oficina& pair);
  void BuyAccessory(Oficina& pair);
  void voltar(Oficina& pair);
  void ToggleAccessory(Oficina& pair);

 private:
  void UpdateButtonState(Oficina& pair);
  void SetTextWithDuration(const ComponentRef<Label>& label, std::string_view message, float duration);
  Sequence ClearText(ComponentRef<Label> label, float duration);
  // K followed by `suffix`, built in a reused buffer.
  const std::string& key(const Oficina& pair, std::string_view suffix);

  std::string key_;
};

}  // namespace boleia
