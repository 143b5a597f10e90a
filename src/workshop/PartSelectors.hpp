#pragma once
// The thirteen part selectors of the workshop, one class per kind of part,
// all on the PartSelector mechanism. Single lists: air deflector, exhausts,
// mud flaps, lamps, bumper, tanks. Sets over several groups: front and rear
// wheels, the 6x2's wheels, front, rear and trailer hub caps, and the
// wheel-nut covers (which fit for free and have no labels or panels).

#include "workshop/PartSelector.hpp"

namespace boleia {

// Single lists.
class TrocarDefletor final : public PartSelector {
 public:
  TrocarDefletor();
};

class TrocarEscapes final : public PartSelector {
 public:
  TrocarEscapes();
};

class TrocarLameiro final : public PartSelector {
 public:
  TrocarLameiro();
};

class TrocarLanternas final : public PartSelector {
 public:
  TrocarLanternas();
};

class TrocarParachoque final : public PartSelector {
 public:
  TrocarParachoque();
};

class TrocarTanques final : public PartSelector {
 public:
  TrocarTanques();
};

// Sets over several groups.
class TrocarRodasFrente final : public PartSelector {
 public:
  TrocarRodasFrente();
};

class TrocarRodasTras final : public PartSelector {
 public:
  TrocarRodasTras();
};

class TrocarRodas6x2 final : public PartSelector {
 public:
  TrocarRodas6x2();
};

class TrocarCapasFrente final : public PartSelector {
 public:
  TrocarCapasFrente();
};

class TrocarCapasTras final : public PartSelector {
 public:
  TrocarCapasTras();
};

class TrocarCapasReboques final : public PartSelector {
 public:
  TrocarCapasReboques();
};

class TrocarCapasPorcas final : public PartSelector {
 public:
  TrocarCapasPorcas();
};

}  // namespace boleia
