#pragma once
// The thirteen part selectors of the workshop, one class per kind of part,
// all on the PartSelector mechanism. Single lists: air deflector, exhausts,
// mud flaps, lamps, bumper, tanks. Sets over several groups: front and rear
// wheels, the 6x2's wheels, front, rear and trailer hub caps, and the
// wheel-nut covers (which fit for free and have no labels or panels).

#include "workshop/PartSelector.hpp"

namespace boleia {

#define BOLEIA_PART_SELECTOR(Name)         \
  class Name final : public PartSelector { \
   public:                                 \
    Name();                                \
  }

BOLEIA_PART_SELECTOR(TrocarDefletor);
BOLEIA_PART_SELECTOR(TrocarEscapes);
BOLEIA_PART_SELECTOR(TrocarLameiro);
BOLEIA_PART_SELECTOR(TrocarLanternas);
BOLEIA_PART_SELECTOR(TrocarParachoque);
BOLEIA_PART_SELECTOR(TrocarTanques);

BOLEIA_PART_SELECTOR(TrocarRodasFrente);
BOLEIA_PART_SELECTOR(TrocarRodasTras);
BOLEIA_PART_SELECTOR(TrocarRodas6x2);
BOLEIA_PART_SELECTOR(TrocarCapasFrente);
BOLEIA_PART_SELECTOR(TrocarCapasTras);
BOLEIA_PART_SELECTOR(TrocarCapasReboques);
BOLEIA_PART_SELECTOR(TrocarCapasPorcas);

#undef BOLEIA_PART_SELECTOR

}  // namespace boleia
