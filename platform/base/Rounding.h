#pragma once
#include <cmath>

namespace wb {

// To the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5
// gives 4). Worked out by hand rather than by the floating-point rounding
// mode, which is process-wide: it neither depends on nor changes the mode.
inline int RoundHalfEven(double v) {
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5) return int(f) + 1;
    if (diff < 0.5) return int(f);
    return std::fmod(f, 2.0) == 0 ? int(f) : int(f) + 1;
}

} // namespace wb
