#pragma once
// The one place of a scene's interface where passing messages show: the
// hints of the places the truck comes near (station, toll, wash, depot),
// receipts and refusals. Its lines (labels set in the scene, top down) sit
// where they cover neither the money nor a control, and one message takes
// one line, so no two are ever drawn on each other.
//
// A posted message (`post`, or the `Mostrar` operation for scene bindings)
// stays `duracao` seconds of game time on its line; a held one (`hold`, by a
// source such as a Mensagem zone) stays until its source lets it go. When
// every line is taken, messages wait in order in `fila`, at most
// `capacidade` of them (a message past that is dropped, with a log line); a
// message already on view or waiting is not added twice (a posted one on
// view starts its time again).
//
// Its state is in its fields, for the runner: `mostrando` (each line's
// text, empty when free) and `restante` (seconds left; -1 while held), and
// the waiting texts in `fila`.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace boleia {

class Label;

class MessageArea : public Component {
 public:
  std::vector<ComponentRef<Label>> linhas;
  float duracao = 3.f;
  std::int32_t capacidade = 8;

  std::vector<std::string> mostrando;
  std::vector<float> restante;
  std::vector<std::string> fila;

  // For scene bindings: posts `texto` for `duracao` seconds.
  void Mostrar(const std::string& texto);
  void post(std::string_view text, float seconds);
  // Shown while `source` holds it (a source holds one message at a time;
  // holding again with another text replaces it).
  void hold(const void* source, std::string_view text);
  void release(const void* source);

  void awake() override;
  void update() override;

 private:
  static constexpr float kHeld = -1.f;
  struct Waiting {
    const void* source;  // null: posted
    float seconds;
  };
  void fitLines();
  bool showNext(std::size_t line);
  void clearLine(std::size_t line);
  void show(std::size_t line, std::string_view text, float seconds, const void* source);
  void apply();

  std::vector<const void*> sources_;  // per line: who holds it (null: posted or free)
  std::vector<Waiting> waiting_;      // beside `fila`
};

}  // namespace boleia
