#pragma once
// Scene changes, quitting and the publisher's pages. A page that cannot be
// opened (an address that is not a web address, or no browser to hand it
// to) is told on the menu's line `mensagemLink` (optional) for 3 seconds.

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Label;

class Menu : public Component {
 public:
  ComponentRef<Label> mensagemLink;

  static constexpr const char* kLinkRecusado = "não foi possível abrir o link";
  static constexpr float kMensagemSeconds = 3.f;

  // Hides the ad banner when leaving a scene other than the first, then
  // loads `cena` in place of the current scene at the end of the frame; the
  // time scale goes back to 1 when that load happens.
  void LoadScenes(const std::string& cena);
  void Sair();
  void InstaLink() { open("links.instagram"); }
  void FaceLink() { open("links.facebook"); }
  void YtLink() { open("links.youtube"); }
  void DriveLink() { open("links.skinTemplates"); }

 private:
  void open(const char* setting);
  Sequence limparMensagem();

  SequenceId clear_{};
};

}  // namespace boleia
