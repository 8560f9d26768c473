#pragma once
// Appending to the point registry (state/symbols_state.h).  Every symbol
// that is drawn registers one point of the current graph; a plot driver
// that leaves out a sample outside the axis limits registers a placeholder
// (an empty name) in its place.  A graph holds at most 5000 points: past
// that the symbols are still drawn, and nothing more is registered.

#include <QString>

#include <cmath>

namespace kalvora {

struct AppState;

// The five values of one registered point.
struct RegistryEntry {
    double screenX = 0, screenY = 0;
    float dataX = 0, dataY = 0;
    QString name;
};

// Raises GraphPointCount[g] by one and stores the entry at the new count;
// answers that count, or 0 (nothing changed) when g is no slot or the graph
// already holds 5000 points.
int RegisterPoint(AppState& state, int g, const RegistryEntry& entry);

// A sample left out of the graph: the count raised by one, an empty name at
// the new count and kNoPlace as its place, so that no hover or pick of an
// earlier graph's point at that number can find it.  0 when nothing was
// registered.
int RegisterPlaceholder(AppState& state, int g);

// The place of a placeholder: far outside every picture's scale.
inline constexpr double kNoPlace = -1E9;

// The whole number not above v, as a double (150.99 gives 150, -0.5 gives -1).
inline double FloorValue(double v) { return std::floor(v); }

// v formatted with "0.00" and read back: rounded to two decimals, halves
// away from zero.  The logarithmic graphs register their positions so.
double RoundToTwoDecimals(double v);

}  // namespace kalvora
