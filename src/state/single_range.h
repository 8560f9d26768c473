#pragma once
// The range of the values the program keeps in single precision: the
// plotted points of a graph, the spider patterns and their references, the
// model rows.  A double beyond it would become an infinity when narrowed,
// and an infinity is written as text that no reader takes back, so such a
// value is refused where it enters, with a message naming it.

#include <QString>

#include <cmath>
#include <limits>

#include "state/number_format.h"

namespace kalvora {

// The largest magnitude a single-precision value holds (3.4028235E+38).
inline constexpr double kSingleMax = std::numeric_limits<float>::max();

// True when v is finite and narrows to a finite single.
inline bool FitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= kSingleMax; }

// v as a single, with a value beyond the range given as the infinity of its
// sign (NaN stays NaN) instead of an out-of-range conversion; for values that
// a later check refuses as not finite.
inline float NarrowToSingle(double v) {
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    if (v > kSingleMax) return std::numeric_limits<float>::infinity();
    if (v < -kSingleMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// "the value 1E+300 lies beyond the single-precision range (+-3.4E+38)",
// the reason a refusal adds.
inline QString BeyondSingleText(double v) {
    return QStringLiteral("the value %1 lies beyond the single-precision range (+-3.4E+38)").arg(GeneralText(v));
}

}  // namespace kalvora
