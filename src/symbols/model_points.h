#pragma once
// Model points of a petrogenetic model curve, and the near-white markers
// drawn behind a point.
//
// InsertPointMOD draws one model point in the model's own symbol (codes 1
// to 9), size, colour and outline width through the symbol form of the
// graph's axis mode, and has it registered under the model name: "MODEL: "
// followed by the caller's name (the model number with a leading blank, so
// model 3 is "MODEL:  3").  DrawingModelPoint is set while it draws.

#include <QRgb>
#include <QString>

#include <cstdint>

namespace kalvora {

struct AppState;
class Prompter;

// `name` becomes "MODEL: " + name (the caller's string changes).  The
// outline width ModelSymbWid1 (1 or 2; any other value changes nothing) goes
// to picture1, Picture2 and LineWidth.  A code outside 1..9 draws and
// registers nothing.  True when a point was drawn.  A log-log point with a
// 0 value says "An Error Occurred" through `prompter`.
bool InsertPointMOD(AppState& state, QString& name, double xw, double yw, int16_t r1, QRgb col1, double tipo,
                    double ModelSymbWid1, Prompter& prompter);

// A near-white (252, 252, 252) filled square of half side r1 pixels about
// the data point (xw, yw) of a linear graph, on picture1 only.
bool InsertSfondoNonBianco(AppState& state, double xw, double yw, int16_t r1);

// The same on Picture2 of a graph with a logarithmic Y axis, about
// (xx, Log10 yy), r1 pixels converted into Picture2's units; nothing for a
// y of 0 or less.
bool LogY_InsertSfondoNonBianco(AppState& state, double xx, double yy, int16_t r1);

}  // namespace kalvora
