#pragma once
// A screen shown over the whole game and kept across scene loads, as the
// ad and the picture picker are: the object `rootName` in the survivor
// scene holds "Tela", hidden until shown, a canvas drawn at `sortingOrder`
// over the game's own; its first child "Fundo" is a backdrop over the whole
// canvas that takes every touch meant for the game below.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Color.hpp"

namespace boleia {

class Engine;
class GameObject;
class Label;

struct OverlayScreen {
  GameObject* root = nullptr;
  GameObject* tela = nullptr;
};

OverlayScreen makeOverlayScreen(Engine& e, const char* rootName, int sortingOrder, Color backdrop);

// A line of text, the object `name` under `parent` at `at` from its centre.
Label& addTextLine(Engine& e, GameObject& parent, const char* name, glm::vec2 at, Color color,
                   const std::string& text);

}  // namespace boleia
