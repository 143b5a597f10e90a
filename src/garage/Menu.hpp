#pragma once
// Scene changes, quitting and the publisher's pages.

#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class Menu : public Component {
 public:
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
};

}  // namespace boleia
