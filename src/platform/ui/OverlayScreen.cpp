/*
 * Builds the object tree of a full-screen overlay, and adds single text lines under a given
 * parent. The overlay starts switched off, and the caller shows it through the pointers returned.
 */
#include "platform/ui/OverlayScreen.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

OverlayScreen makeOverlayScreen(Engine& e, const char* rootName, int sortingOrder, Color backdrop) {
  GameObject& root = e.createObject(rootName, nullptr, &e.survivorScene());
  GameObject& tela = e.createObject("Tela", &root);
  // Switched off before the canvas is added, so the canvas does not join the interface layer until
  // the screen is shown.
  tela.setActive(false);
  tela.addComponent<Canvas>().sortingOrder = sortingOrder;

  GameObject& fundo = e.createObject("Fundo", &tela);
  auto& image = fundo.addComponent<Image>();
  image.color = backdrop;
  // Anchors at opposite corners with no added size give the backdrop exactly its parent's
  // rectangle.
  image.layout.anchorMin = {0.f, 0.f};
  image.layout.anchorMax = {1.f, 1.f};
  image.layout.size = {0.f, 0.f};
  return {&root, &tela};
}

Label& addTextLine(Engine& e, GameObject& parent, const char* name, glm::vec2 at, Color color,
                   const std::string& text) {
  GameObject& o = e.createObject(name, &parent);
  o.transform().setLocalPosition({at.x, at.y, 0.f});
  auto& label = o.addComponent<TextLabel>();
  label.color = color;
  label.setText(text);
  return label;
}

}  // namespace boleia
