#pragma once
// A sample's symbol code and colour as the data-table grid holds them
// (column 1 "Symbol", column 2 "Color"), the colour taken from the data
// window's palette at the time of the call.

#include <QRgb>

#include <optional>

namespace kalvora {

struct AppState;

// The colour of colour code `code` (1..12), nullopt for any other code.
std::optional<QRgb> PaletteColour(const AppState& state, double code);

// Sample s's symbol code (0: not drawn) and colour.
double SampleSymbolCode(const AppState& state, int s);
std::optional<QRgb> SampleColour(const AppState& state, int s);

}  // namespace kalvora
