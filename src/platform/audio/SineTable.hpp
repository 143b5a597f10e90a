#pragma once
// A sine by table (4096 steps, linearly between them: within 3e-7 of the
// real one), for sound made sample by sample where std::sin is the cost.
// The argument is in cycles: sineOf(f * t) for f Hz at t seconds.

namespace boleia {

float sineOf(double cycles);

}  // namespace boleia
