#pragma once
// Sample symbols on X-Y graphs with one or two logarithmic axes.  Each form
// draws one symbol on Picture2 of the graph window (scaled in data units
// along a linear axis and in decades along a logarithmic one), registers
// the point and draws the symbol into the graph metafile, with the outlines
// of the shape catalogue.
//
//   log-log (LOG_):  centre (Log10 x, Log10 y); half sizes dx = decX x rm /
//                    300 and dy = dx / (decX / decY) in decades; registers
//                    both logarithms to two decimals.
//   log Y (LOGY_):   centre (x, Log10 y); half sizes Rx, Ry in Picture2's
//                    units (Ry negative); registers the whole number below
//                    x and Log10 y to two decimals.
//   log X (LOGX_):   centre (Log10 x, y); half sizes Rx, Ry; registers
//                    Log10 x to two decimals and the whole number below y.
//
// Every form registers the data values in single precision and the name.
// The metafile half size is rm whatever the decades.
//
// A value of 0 or less on a logarithmic axis has no place: nothing is drawn
// or registered.  On a log-log graph a value or size of exactly 0 is also
// refused with "An Error Occurred" (title "Error") through the prompter the
// form is given; so is a circle-with-dash form's dash that has no place.  A graph whose axis holds
// no decade or no range draws nothing either.  Every form answers true when
// it drew its symbol.

#include <QRgb>
#include <QString>

#include <cstdint>

namespace kalvora {

struct AppState;
class Prompter;

// ---- log-log ----

// Sets LineWidth to the graph's symbol width (1 or 2) and draws the form of
// code `tipo` (1..12) with the size rs.
bool LOG_InsertPoint(AppState& state, const QString& name, double xw, double yw, int16_t rs, QRgb col1, double tipo,
                     Prompter& prompter);

bool LOG_QuadPien(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                  Prompter& prompter);
bool LOG_QuadVuot(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                  Prompter& prompter);
bool LOG_CerPien(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                 Prompter& prompter);
bool LOG_CerVuot(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                 Prompter& prompter);
bool LOG_TriaVuotSu(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                    Prompter& prompter);
bool LOG_TriaVuotGiu(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                     Prompter& prompter);
bool LOG_Asterisco(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                   Prompter& prompter);
bool LOG_Piu(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1, Prompter& prompter);
bool LOG_rombvuot(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                  Prompter& prompter);
bool LOG_Croce(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1, Prompter& prompter);
bool LOG_Meno(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1, Prompter& prompter);
// Registers its point every time.
bool LOG_QuadVuotPer(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                     Prompter& prompter);
bool LOG_EsagonoVuoto(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                      Prompter& prompter);
// A filled circle of half the radius, drawn in the metafile at ten times its
// scale, with a black dash from x - rm/2 to x + rm/2 (data units).
bool LOG_CerPienL(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                  Prompter& prompter);

// ---- log Y ----

// Sets Picture2's draw width and LineWidth to the graph's symbol width (1
// or 2), converts the size rr into Picture2's units (its properties read in
// single precision) and draws the form of code `tipo`.
bool LOGY_InsertPoint(AppState& state, const QString& name, double xx, double yy, int16_t rr, QRgb col1, double tipo);

bool LOGY_QuadPien(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1);
bool LOGY_QuadVuot(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1);
bool LOGY_CerPien(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                  QRgb col1);
bool LOGY_CerVuot(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                  QRgb col1);
bool LOGY_TriaVuotSu(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                     QRgb col1);
bool LOGY_TriaVuotGiu(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                      QRgb col1);
bool LogY_Asterisco(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                    QRgb col1);
bool LOGY_Piu(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm, QRgb col1);
bool LOGY_rombvuot(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1);
bool LogY_Croce(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                QRgb col1);
bool LOGY_Meno(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
               QRgb col1);
// Registers nothing while DrawingModelPoint is set.
bool LOGY_QuadVuotPer(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                      QRgb col1);
bool LOGY_EsagonoVuoto(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                       QRgb col1);
bool LOGY_CerPienL(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1, Prompter& prompter);

// ---- log X ----

// As LOGY_InsertPoint, with Picture2's properties read as they are.
bool LOGX_InsertPoint(AppState& state, const QString& name, double xx, double yy, int16_t rr, QRgb col1, double tipo);

bool LOGX_QuadPien(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1);
bool LOGX_QuadVuot(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1);
bool LOGX_CerPien(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                  QRgb col1);
bool LOGX_CerVuot(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                  QRgb col1);
bool LOGX_TriaVuotSu(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                     QRgb col1);
bool LOGX_TriaVuotGiu(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                      QRgb col1);
bool LogX_Asterisco(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                    QRgb col1);
bool LOGX_Piu(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm, QRgb col1);
bool LOGX_rombvuot(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1);
bool LogX_Croce(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                QRgb col1);
bool LOGX_Meno(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
               QRgb col1);
// Registers nothing while DrawingModelPoint is set.
bool LOGX_QuadVuotPer(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                      QRgb col1);
bool LOGX_EsagonoVuoto(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                       QRgb col1);
bool LOGX_CerPienL(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1, Prompter& prompter);

}  // namespace kalvora
