#pragma once
// The game's shared state: the money balance, truck ownership, the creator
// code marker and the saved suspension and sound choices. One copy for the
// process, untouched by scene loads. The DataGame component on the first
// scene's "DATA" object loads it from the preferences store before its first
// frame and creates the keys that are missing. Money and trucks change only
// through the engine's Wallet (state/Wallet.hpp), which also saves them.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {

class DataGame : public Component {
 public:
  // Saved fields.
  static inline float Result = 0;
  static inline float Carro1Float = 0, Carro2Float = 0, Carro3Float = 0, Carro4Float = 0, Carro5Float = 0;
  static inline float Carro6Float = 0, Carro7Float = 0, Carro8Float = 0, Carro9Float = 0, Carro10Float = 0;
  static inline float Carro11Float = 0, Carro12Float = 0, Carro13Float = 0, Carro14Float = 0,
                      Carro15Float = 0;
  static inline float ChaveKeyFloat = 0;
  static inline float SuspensionRear = 0;
  static inline float SuspensionFront = 0;
  static inline std::int32_t RodasIndex = 0;
  static inline std::int32_t IndexCaixas = 0;
  static inline float FixaFloat = 0, MediaFloat = 0, BaixaFloat = 0, OriginalFloat = 0;
  static inline float UsarFixaFloat = 0, UsarMediaFloat = 0, UsarBaixaFloat = 0, UsarOriginalFloat = 0;

  // Process-only fields.
  static inline std::int32_t SelectionIndexCar = 0;
  static inline bool Carro1 = false, Carro2 = false, Carro3 = false, Carro4 = false, Carro5 = false;
  static inline bool ChaveKey = false;

  // Ownership float of truck n (1 to 15) and owned flag of truck n (1 to 5).
  static float& carroFloat(int n);
  static bool& carroOwned(int n);
  // Back to the state of a new process (tests start each case from it).
  static void resetSharedState();

  // The objects tagged "DATA" found at creation.
  std::vector<ObjectRef<>> Datas;

  void awake() override;
  void start() override;
  // The balance, the ownership of trucks 1 to 5 and the code marker reach the
  // store also when the game ends or goes to the background in a scene that
  // has no money display or garage.
  void onQuit() override;
  void onPause(bool paused) override;

 private:
  void writeLiveState();
};

}  // namespace boleia
