#pragma once
// Rounding helpers shared by every subsystem.  Each names the rounding rule
// it applies, so a caller never reaches for a bare cast.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace kalvora {

// Nearest integer, halves to the even neighbour (the rounding of every
// integer conversion of a coordinate or a count); 0 for a value that is not
// finite, the int limits for one beyond them.
inline int RoundHalfEven(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// Nearest integer, halves to even, clamped to the 16-bit range (0 for NaN):
// 2.5 -> 2, 3.5 -> 4, 1e9 -> 32767.
inline int16_t RoundToInt16(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r <= -32768) return -32768;
    if (r >= 32767) return 32767;
    return static_cast<int16_t>(r);
}

// Nearest 16-bit integer, halves to even; nullopt when the rounded value lies
// outside -32768..32767 or v is not finite (an overflow the caller reports).
inline std::optional<int16_t> CheckedRoundToInt16(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

}  // namespace kalvora
