/*
 * Shares a few labels among many messages. Posted and held texts take the first free line or join
 * the queue; update counts posted lines down and moves the front of the queue into a line that
 * frees up. Per-line state sits in three parallel lists and the queue in two, so changes must keep
 * their indexes matched. The labels are just a view, brought up to date by apply.
 */
#include "world/MessageArea.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

BOLEIA_COMPONENT(MessageArea) {
  t.field("linhas", &MessageArea::linhas);
  t.field("duracao", &MessageArea::duracao);
  t.field("capacidade", &MessageArea::capacidade);
  t.field("mostrando", &MessageArea::mostrando);
  t.field("restante", &MessageArea::restante);
  t.field("fila", &MessageArea::fila);
  t.op("Mostrar", &MessageArea::Mostrar);
}

void MessageArea::awake() {
  fitLines();
  // Empty lines are hidden at once, without waiting for the first update.
  apply();
}

// The state lists follow the lines (a runner's `set` may have changed them).
void MessageArea::fitLines() {
  const std::size_t n = linhas.size();
  mostrando.resize(n);
  restante.resize(n, 0.f);
  sources_.resize(n, nullptr);
  // Texts added to fila from outside have no partner here; they become posted messages with the
  // default time.
  waiting_.resize(fila.size(), Waiting{nullptr, duracao});
}

void MessageArea::Mostrar(const std::string& texto) {
  post(texto, duracao);
}

void MessageArea::show(std::size_t line, std::string_view text, float seconds, const void* source) {
  mostrando[line].assign(text);
  // A negative time is raised to 0, because update reads a value below zero as held. A post of -2
  // seconds therefore ends at the next update.
  restante[line] = source ? kHeld : std::max(0.f, seconds);
  sources_[line] = source;
}

void MessageArea::post(std::string_view text, float seconds) {
  if (text.empty()) return;
  fitLines();
  if (std::isnan(seconds)) seconds = duracao;
  for (std::size_t i = 0; i < mostrando.size(); ++i)
    if (mostrando[i] == text && !sources_[i]) {
      // Repeating a message can lengthen its time but not shorten it: with 2.5 seconds left, a
      // repeat of 1 second changes nothing.
      restante[i] = std::max(restante[i], seconds);
      return;
    }
  for (std::size_t i = 0; i < fila.size(); ++i)
    if (fila[i] == text && !waiting_[i].source) return;
  for (std::size_t i = 0; i < mostrando.size(); ++i)
    if (mostrando[i].empty()) {
      show(i, text, seconds, nullptr);
      apply();
      return;
    }
  // A negative capacidade counts as 0, so nothing posted may wait. Held messages in the queue
  // count towards this limit too.
  if (static_cast<std::int32_t>(fila.size()) >= std::max<std::int32_t>(0, capacidade)) {
    engine().log().info("{}: message dropped, {} waiting already: {}", gameObject().path(), fila.size(),
                        text);
    return;
  }
  fila.emplace_back(text);
  waiting_.push_back({nullptr, seconds});
}

void MessageArea::hold(const void* source, std::string_view text) {
  if (!source || text.empty()) return;
  fitLines();
  for (std::size_t i = 0; i < sources_.size(); ++i)
    if (sources_[i] == source) {
      if (mostrando[i] != text) mostrando[i].assign(text), apply();
      return;
    }
  for (std::size_t i = 0; i < waiting_.size(); ++i)
    if (waiting_[i].source == source) {
      if (fila[i] != text) fila[i].assign(text);
      return;
    }
  for (std::size_t i = 0; i < mostrando.size(); ++i)
    if (mostrando[i].empty()) {
      show(i, text, 0.f, source);
      apply();
      return;
    }
  // No capacity test here: a source such as Mensagem calls hold once per approach, so a dropped
  // message would not be offered again.
  fila.emplace_back(text);
  waiting_.push_back({source, 0.f});
}

void MessageArea::release(const void* source) {
  if (!source) return;
  fitLines();
  for (std::size_t i = 0; i < sources_.size(); ++i)
    if (sources_[i] == source) {
      // Cleared first, because showNext leaves the line untouched when nothing waits.
      clearLine(i);
      showNext(i);
      apply();
      return;
    }
  for (std::size_t i = 0; i < waiting_.size(); ++i)
    if (waiting_[i].source == source) {
      // Both lists lose the same index, or later texts would get another message's source and
      // time.
      fila.erase(fila.begin() + static_cast<std::ptrdiff_t>(i));
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void MessageArea::clearLine(std::size_t line) {
  mostrando[line].clear();
  restante[line] = 0.f;
  sources_[line] = nullptr;
}

bool MessageArea::showNext(std::size_t line) {
  if (fila.empty()) return false;
  // The text is copied into the line before the erase below destroys the string it is viewed from.
  show(line, fila.front(), waiting_.front().seconds, waiting_.front().source);
  fila.erase(fila.begin());
  waiting_.erase(waiting_.begin());
  return true;
}

void MessageArea::update() {
  if (mostrando.size() != linhas.size() || waiting_.size() != fila.size()) fitLines();
  const float dt = engine().time().deltaTime();
  for (std::size_t i = 0; i < mostrando.size(); ++i) {
    if (mostrando[i].empty()) {
      showNext(i);
      continue;
    }
    if (sources_[i] || restante[i] < 0.f) continue;  // held
    // With 0.01 seconds left and a frame of 0.016, the line is cleared and takes the next waiting
    // message in the same frame.
    restante[i] -= dt;
    if (restante[i] > 0.f) continue;
    clearLine(i);
    showNext(i);
  }
  // The labels show the lines (also after a runner's `set` of `mostrando`).
  apply();
}

void MessageArea::apply() {
  for (std::size_t i = 0; i < linhas.size() && i < mostrando.size(); ++i) {
    Label* line = linhas[i].get();
    if (!line) continue;
    if (line->text() != mostrando[i]) line->setText(mostrando[i]);
    const bool on = !mostrando[i].empty();
    if (line->enabled() != on) line->setEnabled(on);
  }
}

}  // namespace boleia
