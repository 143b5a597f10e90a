// What the first scene tells the player, played through the shipped menu as
// a player meets it: the video button while the video loads, the ad screen
// with its countdown over the menu, the reward line; the creator code's
// result line; a page that cannot be opened.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

class MenuFeedbackTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& script, const std::string& assets) {
    tmp.write("script.txt", script);
    return runProcess(gameExe(), {"--headless", "--assets", assets, "--data-dir", tmp / "data", "--culture",
                                  "pt-BR", "--script", tmp / "script.txt", "--dump", tmp / "dump.json"});
  }
  ProcessResult playShipped(const std::string& script) {
    return play(script, std::string(BOLEIA_SOURCE_DIR) + "/assets");
  }
  json dump() const { return json::parse(tmp.read("dump.json")); }
  static bool logHas(const json& d, const std::string& text) {
    for (const auto& line : d["log"])
      if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }

  TempDir tmp;
};

// The video pays its R$ 300 when it has run its 15 seconds, as before; what
// changed is what the player sees meanwhile.
TEST_F(MenuFeedbackTest, TheVideoButtonShowsTheLoadingTheAdAndTheReward) {
  const auto r = playShipped(R"(frames 2
press Canvas/VideoDinheiro
frames 1
expect-text Canvas/AvisoVideo "carregando anúncio"
expect Anuncio/Tela inactive
seconds 1.2
press Canvas/VideoDinheiro
frames 2
expect Anuncio/Tela active
expect-text Anuncio/Tela/Contagem "Recompensa em 15 s"
expect Anuncio/Tela/Fechar active
press Canvas/Jogar
press Canvas/VideoDinheiro
frames 1
seconds 13.5
expect-text Canvas/Dinheiro "R$\u00a00"
expect-text Anuncio/Tela/Contagem "Recompensa em 2 s"
seconds 1.6
expect Anuncio/Tela inactive
expect-text Canvas/Dinheiro "R$\u00a0300"
expect-text Canvas/AvisoVideo "recompensa: +R$ 300"
seconds 3.1
expect-text Canvas/AvisoVideo ""
press Canvas/VideoDinheiro
frames 2
expect Anuncio/Tela active
press Anuncio/Tela/Fechar
frames 2
expect Anuncio/Tela inactive
seconds 16
expect-text Canvas/Dinheiro "R$\u00a0300"
quit
)");
  ASSERT_EQ(r.status, 0) << r.err;
  const json d = dump();
  EXPECT_EQ(d["scene"]["name"], "Inicio") << "JOGAR under the ad was not reached";
  EXPECT_TRUE(logHas(
      d, "press Canvas/Jogar: a player could not do this: 'Anuncio/Tela/Fundo' over it takes the touch"));
  EXPECT_EQ(d["ads"]["rewardsDelivered"], 1) << "the closed video paid nothing";
  EXPECT_EQ(d["state"]["Result"], 300);
}

// The empty field says what it is for (its placeholder fits it at every
// size); a code typed gets its answer on the line under it, in red when it
// is refused and in green when it is taken.
TEST_F(MenuFeedbackTest, TheCreatorCodeBoxAnswersEveryCodeTyped) {
  const auto r = playShipped(R"(frames 2
expect-field Canvas/CodigoCriador/Campo:InputField.placeholder "DIGITE O CÓDIGO"
check-layout 1280x720 1920x1080 1024x768 2400x1080 2560x1080
type Canvas/CodigoCriador/Campo "ABC123"
expect-text Canvas/CodigoCriador/Resultado "código inválido"
expect-field Canvas/CodigoCriador/Resultado:TextLabel.color [1,0.47,0.42,1]
type Canvas/CodigoCriador/Campo "qzmw47tx"
expect-text Canvas/CodigoCriador/Resultado "código inválido"
frames 1
expect-text Canvas/Dinheiro "R$\u00a00"
type Canvas/CodigoCriador/Campo QZMW47TX
expect-text Canvas/CodigoCriador/Resultado "código aceito"
expect-field Canvas/CodigoCriador/Resultado:TextLabel.color [0.55,0.86,0.55,1]
frames 2
expect-text Canvas/Dinheiro "R$\u00a0100.000"
type Canvas/CodigoCriador/Campo ""
expect-text Canvas/CodigoCriador/Resultado ""
press Canvas/CodigoCriador/BotaoMais
expect-text Canvas/CodigoCriador/Resultado ""
set Canvas/CodigoCriador/Campo:InputField.text X
press Canvas/CodigoCriador/BotaoMais
expect-text Canvas/CodigoCriador/Resultado "código inválido"
quit
)");
  ASSERT_EQ(r.status, 0) << r.err;
}

TEST_F(MenuFeedbackTest, APageThatCannotBeOpenedIsTold) {
  writeAssets(
      tmp, {{"Inicio", R"({"objects": [
    {"name": "Menu", "components": [{"type": "Menu", "fields": {"mensagemLink": "Canvas/AvisoLink"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Instagram", "position": [-100, 0, 0], "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "Menu", "component": "Menu", "op": "InstaLink"}]}}]},
      {"name": "Facebook", "position": [100, 0, 0], "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "Menu", "component": "Menu", "op": "FaceLink"}]}}]},
      {"name": "AvisoLink", "position": [0, -60, 0], "components": [{"type": "TextLabel"}]}]}]})"}},
      R"j({"links.instagram": "javascript:alert(1)", "links.facebook": "https://example.org/boleia"})j");
  const auto r = play(R"(frames 1
press Canvas/Facebook
expect-text Canvas/AvisoLink ""
press Canvas/Instagram
expect-text Canvas/AvisoLink "não foi possível abrir o link"
seconds 3.1
expect-text Canvas/AvisoLink ""
quit
)",
                      tmp / "assets");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump()["urls"], json::array({"https://example.org/boleia"}));
}

}  // namespace
}  // namespace boleia::e2e
