#pragma once
// Sample symbols on a triangular graph.  A sample is placed by its three
// apex values (top x, bottom-left y, bottom-right z, in any common unit)
// through the ternary transform, drawn on picture1 (scaled (-10, 110) to
// (85, -10)) and into the graph metafile, and registered with its plot
// position: the whole numbers below the screen centre, and the centre itself
// in single precision as its data values (where the hover highlight and the
// search marker go).
//
// Rx and Ry are the symbol size R in picture1's units along x (positive)
// and y (negative); R is the size in the metafile.  Codes 5 and 6 call the
// two triangle procedures crosswise, T_Un_TriaVuotGiu drawing the triangle
// with its apex up: code 5 points up, as on every graph.  Values that add up
// to 0 have no place: nothing is drawn or registered.

#include <QRgb>
#include <QString>

#include <cstdint>

namespace kalvora {

struct AppState;
class Prompter;

// Sets the symbol width as InsertPoint does, converts r1 pixels into
// picture1's units and draws the procedure of code `tipo` (1..12).
bool T_InsertPoint(AppState& state, const QString& name, double xw, double yw, double zw, int16_t r1, QRgb col1,
                   double tipo);

bool T_Un_QuadPien(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
                   QRgb col);
bool T_Un_QuadVuot(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
                   QRgb col);
bool T_Un_CerPien(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
                  QRgb col);
bool T_Un_CerVuot(AppState& state, const QString& name, double x, double y, double z, double Rx, double Ry, int32_t R,
                  QRgb col);
// Apex up (code 5).
bool T_Un_TriaVuotGiu(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry,
                      int32_t R, QRgb col);
// Apex down (code 6).
bool T_Un_TriaVuotSu(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry,
                     int32_t R, QRgb col);
bool T_Un_Asterisco(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
                    QRgb col);
bool T_Un_Piu(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
              QRgb col);
bool T_Un_RombVuot(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
                   QRgb col);
bool T_Un_Croce(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
                QRgb col);
bool T_Un_Meno(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
               QRgb col);
// Registers its point every time, model point or not.
bool T_Un_QuadVuotPer(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry,
                      int32_t R, QRgb col);
bool T_Un_EsagonoVuoto(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry,
                       int32_t R, QRgb col);
// A filled circle of half the radius with a dash between the compositions
// (x - Rx, y, z) and (x + Rx, y, z); in the metafile at ten times the scale.
bool T_Un_CerPienL(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
                   QRgb col);

// Open circles of radius R picture units for every record of a ternary
// point file (top value, bottom-left value rounded to a whole number,
// bottom-right value, name), on screen only, each registered with the three
// percentages as its data values (PointDataX, PointDataY, PointDataZ).  At
// most 500 records are read; a longer file draws the first 500 and says
// that the rest were left out.  A file that cannot be read draws nothing,
// says so ("An Error Occurred: ...", through `prompter`) and answers false.
bool TCerVuot(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter);

}  // namespace kalvora
