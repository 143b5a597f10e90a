#include "garage/Menu.hpp"

#include "ads/AdmobAds.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

void Menu::LoadScenes(const std::string& cena) {
  Engine& e = engine();
  if (e.activeBuildIndex() >= 1) {
    if (AdmobAds* ads = AdmobAds::Instance(e)) ads->HideBanner();
  }
  // Leaving a paused scene must not carry the pause into a scene that has
  // no pause menu: every timed wait there would stand still for good. Only
  // when the load goes ahead: a scene that cannot load leaves the pause (and
  // its panel) as they were.
  e.loadScene(cena, [&e] { e.time().setTimeScale(1); });
}

void Menu::Sair() {
  engine().app().quit();
}

void Menu::open(const char* setting) {
  const std::string url = engine().settings().getString(setting);
  if (engine().app().openUrl(url)) return;
  engine().log().warn("endereço recusado para {}: '{}'", setting, url);
  if (Label* label = mensagemLink.get()) {
    label->setText(kLinkRecusado);
    stopSequence(clear_);
    clear_ = startSequence(limparMensagem());
  }
}

Sequence Menu::limparMensagem() {
  co_await wait::seconds(kMensagemSeconds);
  if (Label* label = mensagemLink.get()) label->setText("");
}

BOLEIA_COMPONENT(Menu) {
  t.field("mensagemLink", &Menu::mensagemLink);
  t.op("LoadScenes", &Menu::LoadScenes);
  t.op("Sair", &Menu::Sair);
  t.op("InstaLink", &Menu::InstaLink);
  t.op("FaceLink", &Menu::FaceLink);
  t.op("YtLink", &Menu::YtLink);
  t.op("DriveLink", &Menu::DriveLink);
}

}  // namespace boleia
