/*
 * Keeps the vsync, frame cap, window mode and window size choices in step with the engine's
 * display settings, the preferences and four labels. At start the fields take the live settings,
 * then the stored values replace them, and apply() pushes the result out. Each accepted press
 * changes its field, stores it and goes through apply(), which ends in show(). In the other
 * direction, update() copies a fullscreen switch made elsewhere back into the field.
 */
#include "settings/ConfigurarJanela.hpp"

#include <fmt/format.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/ui/Label.hpp"
#include "settings/StoredValue.hpp"

namespace boleia {

namespace {
constexpr const char* kOwner = "ConfigurarJanela";
constexpr std::int32_t kDefaultCap = 60;

bool validCap(std::int32_t fps) {
  return fps == 0 || fps == 30 || fps == 60;
}

void write(const ComponentRef<Label>& ref, std::string_view text) {
  if (Label* l = ref.get()) l->setText(text);
}
}  // namespace

// Live settings are read first so that a choice with no stored value keeps what the window has.
// The size is not read from the display: resolucao stays as it was, and at -1 apply() leaves width
// and height alone.
void ConfigurarJanela::start() {
  const DisplaySettings& now = engine().display();
  vsync = now.vsync;
  telaCheia = now.fullscreen;
  limiteFps = now.frameCap;
  if (auto v = storedInt(engine(), kOwner, kVsyncKey, 0, 1, 1)) vsync = *v == 1;
  if (auto v = storedInt(engine(), kOwner, kFrameCapKey, 0, 60, kDefaultCap)) {
    limiteFps = *v;
    // A range of 0 to 60 cannot express the gaps between the allowed caps: 45 lies inside it, but
    // validCap refuses it and 60 is used.
    if (!validCap(limiteFps)) {
      engine().log().warn("{}: the saved '{}' is not 30, 60 or 0; using {}", kOwner, kFrameCapKey,
                          kDefaultCap);
      limiteFps = kDefaultCap;
    }
  }
  if (auto v = storedInt(engine(), kOwner, kFullscreenKey, 0, 1, 0)) telaCheia = *v == 1;
  if (auto v = storedInt(engine(), kOwner, kResolutionKey, 0,
                         static_cast<std::int32_t>(kResolutions.size()) - 1, -1))
    resolucao = *v;
  apply();
}

// Stores the mode without touching a component, so it works where none exists; a live one catches
// up in update().
void ConfigurarJanela::rememberFullscreen(Engine& engine, bool on) {
  engine.prefs().setInt(kFullscreenKey, on ? 1 : 0);
}

// Refreshes the labels without apply() or a store, since the display already has the new mode.
// After this component's own changes both sides are equal and it returns at once.
void ConfigurarJanela::update() {
  const bool now = engine().display().fullscreen;
  if (now == telaCheia) return;
  telaCheia = now;
  show();
}

void ConfigurarJanela::apply() {
  DisplaySettings& d = engine().display();
  d.vsync = vsync;
  d.frameCap = limiteFps;
  d.fullscreen = telaCheia;
  // Guards the array access as well as the -1 case. Index 1 gives 1600 by 900.
  if (resolucao >= 0 && resolucao < static_cast<std::int32_t>(kResolutions.size())) {
    d.width = kResolutions[static_cast<std::size_t>(resolucao)].width;
    d.height = kResolutions[static_cast<std::size_t>(resolucao)].height;
  }
  show();
}

void ConfigurarJanela::show() {
  write(textoVsync, vsync ? "LIGADO" : "DESLIGADO");
  // The formatted text is a temporary that lives until write() returns, long enough for the
  // string_view it is passed as.
  write(textoLimite, limiteFps == 0 ? "SEM LIMITE" : fmt::format("{} FPS", limiteFps));
  write(textoModo, telaCheia ? "TELA CHEIA" : "JANELA");
  if (resolucao >= 0 && resolucao < static_cast<std::int32_t>(kResolutions.size())) {
    const Size& s = kResolutions[static_cast<std::size_t>(resolucao)];
    write(textoResolucao, fmt::format("{}×{}", s.width, s.height));
  } else {
    write(textoResolucao, "TAMANHO ATUAL");
  }
}

void ConfigurarJanela::AlternarVsync() {
  vsync = !vsync;
  engine().prefs().setInt(kVsyncKey, vsync ? 1 : 0);
  apply();
}

void ConfigurarJanela::LimitarFps(std::int32_t fps) {
  if (!validCap(fps)) {
    engine().log().warn("{}: no frame cap of {} (30, 60 or 0)", kOwner, fps);
    return;
  }
  limiteFps = fps;
  engine().prefs().setInt(kFrameCapKey, fps);
  apply();
}

void ConfigurarJanela::TelaCheia() {
  telaCheia = true;
  engine().prefs().setInt(kFullscreenKey, 1);
  apply();
}

void ConfigurarJanela::Janela() {
  telaCheia = false;
  engine().prefs().setInt(kFullscreenKey, 0);
  apply();
}

void ConfigurarJanela::Resolucao(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(kResolutions.size())) {
    engine().log().warn("{}: no window size {} (0 to {})", kOwner, index, kResolutions.size() - 1);
    return;
  }
  resolucao = index;
  // A chosen size implies windowed mode, so both keys are stored; otherwise the next start could
  // bring fullscreen back.
  telaCheia = false;
  engine().prefs().setInt(kResolutionKey, index);
  engine().prefs().setInt(kFullscreenKey, 0);
  apply();
}

BOLEIA_COMPONENT(ConfigurarJanela) {
  t.field("vsync", &ConfigurarJanela::vsync);
  t.field("limiteFps", &ConfigurarJanela::limiteFps);
  t.field("telaCheia", &ConfigurarJanela::telaCheia);
  t.field("resolucao", &ConfigurarJanela::resolucao);
  t.field("textoVsync", &ConfigurarJanela::textoVsync);
  t.field("textoLimite", &ConfigurarJanela::textoLimite);
  t.field("textoModo", &ConfigurarJanela::textoModo);
  t.field("textoResolucao", &ConfigurarJanela::textoResolucao);
  t.op("AlternarVsync", &ConfigurarJanela::AlternarVsync);
  t.op("LimitarFps", &ConfigurarJanela::LimitarFps);
  t.op("TelaCheia", &ConfigurarJanela::TelaCheia);
  t.op("Janela", &ConfigurarJanela::Janela);
  t.op("Resolucao", &ConfigurarJanela::Resolucao);
}

}  // namespace boleia
