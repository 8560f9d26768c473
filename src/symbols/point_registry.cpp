#include "symbols/point_registry.h"

#include "state/app_state.h"

namespace kalvora {

namespace {

// The index the next point of graph g takes, or 0 when there is none.
int NextIndex(const AppState& state, int g) {
    if (!IsGraphSlot(g)) return 0;
    const int count = state.graphs.GraphPointCount[g];
    if (count < 0 || count >= kMaxRegisteredPoints) return 0;
    return count + 1;
}

}  // namespace

int RegisterPoint(AppState& state, int g, const RegistryEntry& entry) {
    const int n = NextIndex(state, g);
    if (n == 0) return 0;
    state.graphs.GraphPointCount[g] = static_cast<int16_t>(n);
    PointRegistry& r = state.points;
    r.PointScreenX(n, g) = entry.screenX;
    r.PointScreenY(n, g) = entry.screenY;
    r.PointDataX(n, g) = entry.dataX;
    r.PointDataY(n, g) = entry.dataY;
    r.PointSampleName(n, g) = entry.name;
    return n;
}

int RegisterPlaceholder(AppState& state, int g) {
    const int n = NextIndex(state, g);
    if (n == 0) return 0;
    state.graphs.GraphPointCount[g] = static_cast<int16_t>(n);
    PointRegistry& r = state.points;
    r.PointSampleName(n, g).clear();
    r.PointScreenX(n, g) = kNoPlace;
    r.PointScreenY(n, g) = kNoPlace;
    r.PointDataX(n, g) = 0;
    r.PointDataY(n, g) = 0;
    return n;
}

double RoundToTwoDecimals(double v) {
    if (!std::isfinite(v)) return v;
    // v * 100 is exact in the extended type (53 + 7 bits), so the rounding
    // decides on the value itself; the quotient is the double nearest to
    // the two-decimal text, as reading that text back gives.
    const long double hundredths = std::round(static_cast<long double>(v) * 100.0L);
    return static_cast<double>(hundredths) / 100.0;
}

}  // namespace kalvora
