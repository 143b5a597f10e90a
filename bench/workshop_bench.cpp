// A workshop press: a part selector over 6 groups of 20 alternatives (the
// 6x2 truck's wheels) stepped by its right arrow and bought, as the player
// does it, through the buttons' clicks. The baseline is a click on a button
// whose only listener does nothing.

#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "NullBackend.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/DataGame.hpp"
#include "workshop/PartSelectors.hpp"

namespace boleia::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Engine> makeEngine() {
  auto engine = std::make_unique<Engine>();
  engine->log().setConsoleLevel(LogLevel::Warn);
  engine->setPreferences(std::make_unique<Preferences>(std::make_unique<NullBackend>()));
  engine->createScene("Oficina");
  return engine;
}

// Runs `press` in the timing loop, then counts its allocations outside it.
template <class Press>
void measure(benchmark::State& state, Press press) {
  for (int i = 0; i < 3; ++i) press();  // first-touch growth (the stored key)
  for (auto _ : state) press();
  constexpr int kCounted = 1000;
  const std::uint64_t before = allocationCount();
  for (int i = 0; i < kCounted; ++i) press();
  state.counters["allocs/press"] = static_cast<double>(allocationCount() - before) / kCounted;
}

void BM_ButtonClick(benchmark::State& state) {
  auto engine = makeEngine();
  Button& button = engine->createObject("Botao").addComponent<Button>();
  int clicks = 0;
  button.onClick().addListener([&clicks] { ++clicks; });
  measure(state, [&] { button.click(); });
  benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_ButtonClick);

// One iteration is two presses: the right arrow, then buy.
void BM_SelectorPress(benchmark::State& state) {
  auto engine = makeEngine();
  GameObject& holder = engine->createObject("Rodas");
  auto& sel = holder.addComponent<TrocarRodas6x2>();
  GameObject& truck = engine->createObject("Caminhao");
  for (std::size_t g = 0; g < sel.grupos.size(); ++g)
    for (int i = 0; i < 20; ++i) sel.grupos[g].push_back(&engine->createObject("Roda", &truck));
  const auto button = [&](const char* name) { return &engine->createObject(name).addComponent<Button>(); };
  Button* right = button("Direita");
  Button* buy = button("Comprar");
  sel.esquerda = button("Esquerda");
  sel.direita = right;
  sel.comprar = buy;
  sel.voltarButton = button("Voltar");
  sel.textoAtual = &engine->createObject("Numero").addComponent<TextLabel>();
  sel.mensagemErro = &engine->createObject("Erro").addComponent<TextLabel>();
  sel.CanvasBotões = &engine->createObject("Botoes");
  engine->frame(kFrame);  // set-up
  measure(state, [&] {
    DataGame::Result = 1e6f;
    right->click();
    buy->click();
  });
  state.counters["ns/press"] =
      benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelectorPress);

}  // namespace
}  // namespace boleia::bench
