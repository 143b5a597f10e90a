// Purchases as a player meets them through the shipped scenes: a press that
// comes twice before the next frame pays once.

#include <gtest/gtest.h>

#include <string>

#include "GameProcess.hpp"

namespace boleia::e2e {
namespace {

using nlohmann::json;

class PurchaseTest : public ::testing::Test {
 protected:
  ProcessResult play(const std::string& name, const std::string& script) {
    tmp.write(name + ".txt", script);
    return runProcess(gameExe(), {"--headless", "--assets", std::string(BOLEIA_SOURCE_DIR) + "/assets",
                                  "--data-dir", tmp / "data", "--culture", "pt-BR", "--script",
                                  tmp / (name + ".txt"), "--dump", tmp / (name + ".json")});
  }
  json dump(const std::string& name) const { return json::parse(tmp.read(name + ".json")); }
  static bool logged(const json& d, const std::string& fragment) {
    for (const auto& line : d["info"])
      if (line.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
  }

  TempDir tmp;
};

// Two quick clicks on COMPRAR land in one frame: one truck, one payment.
TEST_F(PurchaseTest, TwoPressesOnATruckInOneFrameBuyItOnce) {
  const ProcessResult run = play("garage", R"(frames 2
press Canvas/Jogar
frames 2
set :DataGame.Result 30000
press Canvas/Proximo
frames 1
press Canvas/Painel2/Comprar
press Canvas/Painel2/Comprar
frames 1
expect-field :DataGame.Result 15000
expect Canvas/Painel2/Comecar active
expect-pref Carro2 1
expect-pref Dinheiro 15000
expect-text Canvas/Dinheiro "R$\u00a015.000"
quit
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const json d = dump("garage");
  EXPECT_TRUE(logged(d, "money: -15000.00 truck 2, balance 15000.00")) << d["info"].dump();
}

}  // namespace
}  // namespace boleia::e2e
