#pragma once
// Every point of a point file drawn as one shape, in one colour and size,
// on the current linear graph: on picture1 at the linear symbols' screen
// position, and into the metafile.  Only CerVuot registers its points.
//
// The records are x, y in the graph's data units (CerVuot: x, y, name), at
// most 500; a longer file draws the first 500 and says that the rest were
// left out.  All screen outlines are drawn first, then all metafile
// outlines, each with the thinnest pen.  The circles and squares are drawn
// in the metafile at ten times the plot-box position and size (the scale of
// the square graph window's metafile); the other shapes at the plot-box
// position with size R, the rhombus reaching R (not 2R) up and down there.
//
// A file that cannot be read, or a graph whose range is empty, draws
// nothing; each answers true when it drew the file.  What went wrong with
// the file goes to `prompter`.

#include <QRgb>
#include <QString>

#include <cstdint>

namespace kalvora {

struct AppState;
class Prompter;

bool CerVuot(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool CerPien(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool QuadVuot(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool QuadPien(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool TriaVuotSu(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool TriaVuotGiu(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool Piu(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool Asterisco(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool RombVuot(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);
bool EsagonoVuoto(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);

}  // namespace kalvora
