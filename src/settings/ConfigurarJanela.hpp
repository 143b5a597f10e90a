#pragma once
// How the game is shown on a desktop: vsync on or off, the frame cap (30,
// 60 or none), windowed or fullscreen, and the window's size. Each choice
// applies at once (the window takes it after the frame), is remembered, and
// is applied again when this component's scene starts. A choice never made
// leaves the window as it opened (its own window.json). The window's own
// switch (F11) is remembered the same way (rememberFullscreen), in any
// scene, and this component's choice follows it on the next frame.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class Engine;
class Label;

class ConfigurarJanela : public Component {
 public:
  static constexpr const char* kVsyncKey = "Vsync";           // int 0/1
  static constexpr const char* kFrameCapKey = "LimiteFps";    // int 30, 60 or 0 (none)
  static constexpr const char* kFullscreenKey = "TelaCheia";  // int 0/1
  static constexpr const char* kResolutionKey = "Resolucao";  // int index into kResolutions
  struct Size {
    std::int32_t width, height;
  };
  static constexpr std::array<Size, 4> kResolutions{{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

  bool vsync = true;
  std::int32_t limiteFps = 60;
  bool telaCheia = false;
  std::int32_t resolucao = -1;  // -1: the size the window has
  // What the panel shows of each choice (optional).
  ComponentRef<Label> textoVsync;
  ComponentRef<Label> textoLimite;
  ComponentRef<Label> textoModo;
  ComponentRef<Label> textoResolucao;

  // The window went fullscreen or back by its own switch.
  static void rememberFullscreen(Engine& engine, bool on);

  void start() override;
  void update() override;

  void AlternarVsync();
  // 30, 60 or 0 for none; anything else is refused.
  void LimitarFps(std::int32_t fps);
  void TelaCheia();
  void Janela();
  // An index of kResolutions; the window becomes windowed at that size.
  void Resolucao(std::int32_t index);

 private:
  void apply();
  void show();
};

}  // namespace boleia
