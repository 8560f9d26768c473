#pragma once
// The Plot command of the Binary Plot dialog and the automatic axis range
// it derives from the plotted data.

#include <QString>

#include <cstdint>
#include <optional>

namespace kalvora {

struct AppState;
class Prompter;

// Limits and tick step of one linear axis.
struct AxisRange {
    double min = 0, max = 0, step = 0;
};

// The automatic range of an axis whose plotted values run from m (the
// smallest value other than 0) to M: the step s = (M - m) / 8 rounded to its
// tier of decimals (0 decimals from 1 up, k decimals from 10^-k up to
// 10^-(k-1), k up to 8; halves away from zero), the limits m and M rounded
// alike and widened by s, a lower limit that only the widening made negative
// raised to 0.  Below 10^-8 nothing is rounded.  Equal limits move 1 apart;
// a step of 0 becomes a fifth of the range.
AxisRange AutomaticRange(double M, double m);

// The limits of a logarithmic axis from its linear limits lo and hi and k,
// the exponent of the data minimum: whole powers of ten nudged inwards by
// 1E-10.
struct LogLimits {
    int lowExponent = 0, highExponent = 0;
    double lower = 0, upper = 0;
};
LogLimits LogarithmicLimits(double lo, double hi, int k);

// The exponents a logarithmic axis may have: their powers of ten are finite
// and apart from 0 in double precision.
inline constexpr int kMaxAxisExponent = 300;

// Why an axis cannot be drawn from these limits, in the words of the graph
// options dialog (axis "X" or "Y"); empty when it can.  A linear axis needs
// finite limits, the maximum above the minimum, and a finite step above 0;
// a logarithmic one exponents from -300 to 300, the upper above the lower.
std::optional<QString> LinearAxisRefusal(const char* axis, double max, double min, double step);
std::optional<QString> LogAxisRefusal(const char* axis, double topExponent, double lowExponent);

// What the dialog holds when Plot is pressed.
struct BinaryPlotTexts {
    QString x, y;            // Combo1, Combo2: the column names
    QString xScale, yScale;  // Label6, Label7: "LIN" or "LOG"
    QString width, height;   // Text1, Text2: plot size in pixels
    QString symbolSize;      // Combo4: "Min", "Med", "Max"
    QString symbolWidth;     // Combo5: "1", "2"
};

enum class PlotOutcome {
    Drawn,    // a new graph was drawn
    Refused,  // a message said what was wrong; nothing was kept
    NoSlot,   // every graph slot is in use (the 15-windows message)
};

// The plot size the dialogs accept, in pixels.
inline constexpr int kMinPlotPixels = 1;
inline constexpr int kMaxPlotPixels = 5000;

// The Plot command.  It checks everything (data, columns, size, something
// to plot, axes that can be drawn from the data's range) before it takes a
// slot; a slot it took and could not draw in is
// given back with its window.  A new graph starts without model curves.
// The square size of a log-log graph is PlotsState::LogLogSize.
[[nodiscard]] PlotOutcome PlotBinary(AppState& state, Prompter& prompter, const BinaryPlotTexts& texts);

}  // namespace kalvora
