#pragma once
// What the player sees of a full-screen ad of the local ads service: the
// placeholder ad over the whole window, its countdown, a bar that fills as
// it runs, and a close button (FECHAR) that ends it early, as a phone's ads
// SDK shows its own screen over the game. A closed video pays nothing; one
// that runs to its end raises the service's reward event as usual.
//
// install() makes the screen once per run as an object that survives scene
// loads ("Anuncio"); its canvas ("Anuncio/Tela") is on only while an ad is
// on view, drawn above every scene canvas and taking every touch. It is
// built of ordinary widgets, so the runner's dump shows its texts and a
// script can press its close button (Anuncio/Tela/Fechar).

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {
class Engine;
class Button;
class Image;
class Label;
}  // namespace boleia

namespace boleia::ads {

class AdsService;

class AdScreen : public Component {
 public:
  static constexpr std::int32_t kSortingOrder = 32000;  // above every scene canvas

  // Makes the screen in the survivors' scene for the engine's ads service.
  static AdScreen& install(Engine& engine);

  void start() override;
  void update() override;

  // The parts, set by install().
  ObjectRef<> tela;
  ComponentRef<Label> titulo;
  ComponentRef<Label> texto;
  ComponentRef<Label> contagem;
  ComponentRef<Label> aviso;
  ComponentRef<Image> progresso;
  ComponentRef<Button> fechar;

 private:
  void showCountdown(bool video, int seconds);

  AdsService* service_ = nullptr;
  int shownSeconds_ = -1;
  int shownKind_ = -1;
};

}  // namespace boleia::ads
