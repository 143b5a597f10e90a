/*
 * Defines the thirteen part selectors from constants. Three helpers fill in what a family of
 * members shares, each constant adds its own names, price and prefix, and the macro at the end
 * gives every class a constructor and a registration. Both work from the same constant: the
 * constructor passes it to PartSelector, which sizes its groups from it, and describeSelector
 * registers the common fields under the names it holds.
 */
#include "workshop/PartSelectors.hpp"

#include <string>

#include "platform/core/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

namespace {

// For parts kept in one list: the group count stays at its default of 1. Every member made here
// starts with the same default key, so two of them store separate choices only if the scene gives
// them different keys.
constexpr SelectorMember single(const char* keyField, const char* listField, const char* buyButton,
                                const char* panel, float price, const char* prefix) {
  // Designated initializers have to follow the order in which SelectorMember declares its fields.
  return {.keyField = keyField,
          .defaultKey = "CapaAtual",
          .listField = listField,
          .buyButton = buyButton,
          .buyBeforeBack = false,
          .numberLabel = "lanternaAtualText",
          .panel = panel,
          .buyOp = "ComprarRoda",
          .saveOp = "SalvarLanterna",
          .price = price,
          .prefix = prefix};
}
// With listField left null the field names are built from the prefix and a number: 2 groups give
// Roda1 and Roda2.
constexpr SelectorMember wheels(std::size_t groups, float price, const char* prefix) {
  return {.keyField = "chaveRodaAtual",
          .defaultKey = "chaveRodaAtual",
          .groupPrefix = "Roda",
          .groups = groups,
          .buyButton = "comprarRodaButton",
          .numberLabel = "rodaAtualText",
          .panel = "CanvasRodas",
          .buyOp = "ComprarRoda",
          .saveOp = "SalvarRoda",
          .price = price,
          .prefix = prefix};
}
// Here the two key names differ: chaveCapa is the field a scene sets, CapaAtual the preferences
// key used until it does.
constexpr SelectorMember caps(std::size_t groups, float price, const char* prefix) {
  return {.keyField = "chaveCapa",
          .defaultKey = "CapaAtual",
          .groupPrefix = "Capa",
          .groups = groups,
          .buyButton = "comprarCapaButton",
          .numberLabel = "capaAtualText",
          .panel = "CanvasCapas",
          .buyOp = "ComprarCapa",
          .saveOp = "SalvarCapa",
          .price = price,
          .prefix = prefix};
}

// These constants last for the whole program, which is needed because each selector and the check
// in describeSelector keep a reference to one.
constexpr SelectorMember kDefletor =
    single("chaveDefletor", "Defletor", "comprarDefletorButton", "CanvasDefletor", 359, "ATUAL: ");
constexpr SelectorMember kEscapes =
    single("chaveTanque", "Escapes", "comprarTanqueButton", "CanvasEscapes", 459, "ATUAL: ");
constexpr SelectorMember kLameiro =
    single("chaveLameiro", "Lameiro", "comprarLameiroButton", "CanvasLameiro", 389, "ATUAL: ");
constexpr SelectorMember kLanternas =
    single("chaveCapaAtual", "Lanternas", "comprarLanternaButton", "CanvasLanternas", 500, "LANTERNAS: ");
constexpr SelectorMember kParachoque =
    single("chaveParachoque", "Parachoque", "comprarParachoqueButton", "CanvasParachoque", 459, "ATUAL: ");
constexpr SelectorMember kTanques =
    single("chaveTanque", "Tanques", "comprarTanqueButton", "CanvasTanques", 459, "ATUAL: ");

// The price is charged once for all groups together, so a set for the six groups of kRodas6x2
// costs 2000 in total.
constexpr SelectorMember kRodasFrente = wheels(2, 1000, "RODAS FRONTAIS: ");
constexpr SelectorMember kRodasTras = wheels(4, 1000, "RODAS TRASEIRAS: ");
constexpr SelectorMember kRodas6x2 = wheels(6, 2000, "RODAS: ");
constexpr SelectorMember kCapasFrente = caps(8, 100, "CAPAS FRONTAIS: ");
constexpr SelectorMember kCapasTras = caps(16, 1000, "CAPAS: ");
constexpr SelectorMember kCapasReboques = caps(24, 1000, "CAPAS: ");
// No labels, panels or message; buy stores the index on view for free.
constexpr SelectorMember kCapasPorcas = {.keyField = "chaveCapaAtual",
                                         .defaultKey = "CapaAtual",
                                         .groupPrefix = "Roda",
                                         .groups = 4,
                                         .buyButton = "comprarRodaButton",
                                         .buyOp = "ComprarRoda"};

// "Defletor" for a single list, "Roda1" ... "RodaN" for groups.
std::string groupName(const SelectorMember& m, std::size_t g) {
  // Groups count from 0 but names from 1, so g = 0 gives Roda1. A single list ignores g.
  return m.listField ? std::string(m.listField) : m.groupPrefix + std::to_string(g + 1);
}

// The member's fields in its declared order, then its public operations.
template <class T>
void describeSelector(TypeBuilder<T>& t, const SelectorMember& m) {
  t.field(m.keyField, &PartSelector::chave);
  for (std::size_t g = 0; g < m.groups; ++g) {
    std::string name = m.listField ? std::string(m.listField) : m.groupPrefix + std::to_string(g + 1);
    // A member pointer cannot name one element of grupos, so an accessor that captures g by value
    // reaches it. `at` succeeds as long as grupos keeps the size the constructor gave it from the
    // same member.
    t.template fieldAt<std::vector<ObjectRef<>>>(
        std::move(name), [g](auto& s) -> auto& { return s.grupos.at(g); });
  }
  t.field("_buttonEsquerda", &PartSelector::esquerda);
  t.field("_buttonDireita", &PartSelector::direita);
  if (m.buyBeforeBack) {
    t.field(m.buyButton, &PartSelector::comprar);
    t.field("voltarButton", &PartSelector::voltarButton);
  } else {
    t.field("voltarButton", &PartSelector::voltarButton);
    t.field(m.buyButton, &PartSelector::comprar);
  }
  // PartSelector makes the same test to choose between a paid purchase and a free one, so the
  // label name decides both.
  if (m.numberLabel) {
    t.field("mensagemErro", &PartSelector::mensagemErro);
    t.field(m.numberLabel, &PartSelector::textoAtual);
    t.field(m.panel, &PartSelector::painel);
    t.field("CanvasBotões", &PartSelector::CanvasBotões);
  }
  t.field("Atual", &PartSelector::Atual);
  t.field("rodaComprada", &PartSelector::rodaComprada);
  t.op(m.buyOp, &PartSelector::Comprar);
  if (m.saveOp) t.op(m.saveOp, &PartSelector::Salvar);
  t.op("Voltar", &PartSelector::Voltar);
  // Group 1 holds the alternatives; every other group one element per
  // alternative, in the same order.
  t.check([&m](const T& s, ComponentCheck& k) {
    // The length of group 1 is the measure for the rest: with 3 entries in Roda1, Roda2 and the
    // following groups are checked against 3. A single list gets only the first check.
    const std::size_t count = s.grupos.empty() ? 0 : s.grupos.front().size();
    const std::string first = groupName(m, 0);
    k.needEntries(first, count, 1, "the alternatives of this part");
    for (std::size_t g = 1; g < s.grupos.size(); ++g)
      k.needEntries(groupName(m, g), s.grupos[g].size(), count, "one per alternative of " + first);
  });
}

}  // namespace

// The member has to be a named constant, not a temporary, since a reference to it is kept.
// Constructor and registration use the same one, so the number of groups created matches the
// number of fields registered.
#define BOLEIA_PART_SELECTOR(Name, member) \
  Name::Name() : PartSelector(member) {}   \
  BOLEIA_COMPONENT(Name) {                 \
    describeSelector(t, member);           \
  }

BOLEIA_PART_SELECTOR(TrocarDefletor, kDefletor)
BOLEIA_PART_SELECTOR(TrocarEscapes, kEscapes)
BOLEIA_PART_SELECTOR(TrocarLameiro, kLameiro)
BOLEIA_PART_SELECTOR(TrocarLanternas, kLanternas)
BOLEIA_PART_SELECTOR(TrocarParachoque, kParachoque)
BOLEIA_PART_SELECTOR(TrocarTanques, kTanques)
BOLEIA_PART_SELECTOR(TrocarRodasFrente, kRodasFrente)
BOLEIA_PART_SELECTOR(TrocarRodasTras, kRodasTras)
BOLEIA_PART_SELECTOR(TrocarRodas6x2, kRodas6x2)
BOLEIA_PART_SELECTOR(TrocarCapasFrente, kCapasFrente)
BOLEIA_PART_SELECTOR(TrocarCapasTras, kCapasTras)
BOLEIA_PART_SELECTOR(TrocarCapasReboques, kCapasReboques)
BOLEIA_PART_SELECTOR(TrocarCapasPorcas, kCapasPorcas)

#undef BOLEIA_PART_SELECTOR

}  // namespace boleia
