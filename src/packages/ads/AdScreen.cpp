/*
 * Builds the ad screen's widgets once and then mirrors the ads service on them. Each update() asks
 * the service what is on view and sets the canvas, countdown, bar and close button from the
 * answer. The close button only asks the service to close; the screen goes away when a later
 * update() finds no ad. The last second and kind written are remembered, so that the texts are
 * rewritten only when they change.
 */
#include "packages/ads/AdScreen.hpp"

#include <cmath>
#include <cstdio>

#include "packages/ads/AdsService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/OverlayScreen.hpp"

namespace boleia::ads {

namespace {

constexpr Color kBackdrop{0.07f, 0.09f, 0.14f, 1.f};
constexpr Color kText{1.f, 1.f, 1.f, 1.f};
constexpr Color kSoftText{0.78f, 0.82f, 0.9f, 1.f};
constexpr Color kBar{0.98f, 0.76f, 0.18f, 1.f};

// A layout stretched over the whole parent, `size` added to its span.
RectLayout stretched(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size) {
  RectLayout r;
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.size = size;
  return r;
}

Label& line(Engine& e, GameObject& parent, const char* name, float y, const char* text, Color color) {
  return addTextLine(e, parent, name, {0.f, y}, color, text);
}

}  // namespace

AdScreen& AdScreen::install(Engine& e) {
  // The backdrop takes every touch: nothing of the game under it is reached.
  const OverlayScreen overlay = makeOverlayScreen(e, "Anuncio", kSortingOrder, kBackdrop);
  GameObject& tela = *overlay.tela;

  // The component sits on the root and not on tela, so switching tela off between ads does not
  // stop update().
  AdScreen& s = overlay.root->addComponent<AdScreen>();
  s.tela = &tela;
  s.titulo = &line(e, tela, "Titulo", 150.f, "ANÚNCIO", kText);
  s.texto = &line(e, tela, "Texto", 40.f, "", kSoftText);
  s.contagem = &line(e, tela, "Contagem", -40.f, "", kText);
  s.aviso = &line(e, tela, "Aviso", -110.f, "", kSoftText);

  GameObject& barra = e.createObject("Progresso", &tela);
  auto& bar = barra.addComponent<Image>();
  bar.color = kBar;
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.setFillAmount(0.f);
  // The anchors span the parent's width and meet at one height, so the bar is as wide as the
  // parent and 14 high.
  bar.layout = stretched({0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 14.f});
  s.progresso = &bar;

  GameObject& fecharObject = e.createObject("Fechar", &tela);
  auto& button = fecharObject.addComponent<Button>();
  RectLayout corner;
  // Both anchors on one corner give a fixed size of 190 by 72, whatever the parent's size.
  corner.anchorMin = corner.anchorMax = {1.f, 0.f};
  corner.pivot = {1.f, 0.f};
  corner.size = {190.f, 72.f};
  corner.offset = {-32.f, 32.f};
  button.layout = corner;
  line(e, fecharObject, "Texto", 0.f, "FECHAR", Color::black());
  s.fechar = &button;
  // The service is looked up at each press, so without one the press does nothing. The engine is
  // held by reference and must outlive the button.
  button.onClick().addListener([&e] {
    if (AdsService* service = e.services().get<AdsService>()) service->close();
  });
  return s;
}

void AdScreen::start() {
  service_ = engine().services().get<AdsService>();
}

void AdScreen::update() {
  // A missing service counts as no ad, which keeps the canvas off.
  const std::optional<ShownAd> ad = service_ ? service_->showing() : std::nullopt;
  GameObject* screen = tela.get();
  if (!screen) return;
  screen->setActive(ad.has_value());
  if (!ad) {
    // Forgetting the last values makes the next ad write its texts even if it starts with the same
    // kind and second.
    shownSeconds_ = shownKind_ = -1;
    return;
  }
  const bool video = ad->kind == AdKind::RewardedVideo;
  // Rounded up, so 14.2 seconds left reads 15, and 0 appears only once no time is left.
  showCountdown(video, static_cast<int>(std::ceil(std::max(0.0, ad->secondsLeft))));
  if (Button* b = fechar.get()) b->interactable = ad->closable;
  if (Image* bar = progresso.get())
    bar->setFillAmount(ad->duration > 0 ? static_cast<float>(1.0 - ad->secondsLeft / ad->duration) : 1.f);
}

void AdScreen::showCountdown(bool video, int seconds) {
  const int kind = video ? 1 : 0;
  // The countdown changes once a second, so most frames end here without touching a label.
  if (seconds == shownSeconds_ && kind == shownKind_) return;
  if (kind != shownKind_) {
    if (Label* l = texto.get())
      l->setText(video ? "Espaço do anúncio em vídeo (demonstração)" : "Espaço do anúncio (demonstração)");
    if (Label* l = aviso.get()) l->setText(video ? "Assista até o fim para ganhar a recompensa." : "");
  }
  shownSeconds_ = seconds;
  shownKind_ = kind;
  // Built in place: no allocation while an ad runs.
  char buffer[64];
  // Both formats take exactly one int, as they share the argument; a changed text must keep that.
  std::snprintf(buffer, sizeof buffer, video ? "Recompensa em %d s" : "O anúncio termina em %d s", seconds);
  if (Label* l = contagem.get()) l->setText(buffer);
}

BOLEIA_COMPONENT(AdScreen) {
  t.field("tela", &AdScreen::tela);
  t.field("titulo", &AdScreen::titulo);
  t.field("texto", &AdScreen::texto);
  t.field("contagem", &AdScreen::contagem);
  t.field("aviso", &AdScreen::aviso);
  t.field("progresso", &AdScreen::progresso);
  t.field("fechar", &AdScreen::fechar);
}

}  // namespace boleia::ads
