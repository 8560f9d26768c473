#pragma once
// Sample symbols on an X-Y graph with linear axes: the dispatcher by symbol
// code and one procedure per shape.  Each draws one symbol centred on the
// data position (x, y) of the current graph (CurrentGraph), on picture1 of
// the graph window and into the graph metafile, and registers the point.
//
// Screen: picture1 runs 0..PlotWidth + 130 across and 0..PlotHeight + 130
// up, the plot box from 100; the centre is t x PlotWidth + 100,
// u x PlotHeight + 100 with t, u the fractions of the axes.  Metafile: the
// plot box x 100..500, y 10..10 + 400 x PlotAspect (y down).  The size R is
// R picture units on screen and R metafile units in the metafile.
//
// Registered: the whole numbers below the screen centre, the data values in
// single precision and the name.  A graph whose range is empty on an axis
// has no place for a symbol: nothing is drawn or registered and the call
// answers false.

#include <QRgb>
#include <QString>

#include <cstdint>

namespace kalvora {

struct AppState;

// Sets the symbol width (GraphSymbolLineWidth 1 or 2: picture1's draw width
// and LineWidth; any other value changes neither) and draws the symbol of
// code `tipo` (1..12); any other code draws nothing.  True when a symbol was
// drawn.
bool InsertPoint(AppState& state, const QString& name, double xw, double yw, int16_t r1, QRgb col1, double tipo);

bool Un_QuadPien(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_QuadVuot(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_CerPien(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_CerVuot(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_TriaVuotSu(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_TriaVuotGiu(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_Asterisco(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_Piu(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_RombVuot(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_Croce(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
bool Un_Meno(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
// Registers nothing while DrawingModelPoint is set.
bool Un_QuadVuotPer(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);
// The hexagon: no symbol code selects it.
bool Un_EsagonoVuoto(AppState& state, const QString& nome, double x, double y, int16_t R, QRgb col);

}  // namespace kalvora
