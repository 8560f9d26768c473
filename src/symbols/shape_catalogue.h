#pragma once
// The twelve sample symbols and the hexagon: their outline on the screen
// picture and in the graph metafile, drawn about a centre that each
// coordinate family (linear, log-log, log Y, log X, triangular, legend,
// point file) computes with its own transform.
//
// Screen.  An outline is a box, a circle or a list of segments, each point
// written as centre + k * half size along each axis (k 0, +-1/2, +-1, +-2;
// k 0 is the centre itself).  The half sizes are the family's: R on a
// linear graph, the decades dx, dy on a log-log graph, and Rx, Ry on the
// graphs whose vertical half size is negative (Ry, y growing upwards).  On
// those, the two triangles are written with -Ry, so that code 5 points up
// and code 6 down on every graph.
//
// Metafile.  The squares and circles are drawn by the drawing object's
// rectangle and circle primitives, the other shapes as one pen-only
// polyline through the point list, with y growing downwards; every
// coordinate is the double expression with its offset, rounded half to
// even.

#include "canvas/kalplot.h"

#include <QPoint>
#include <QRgb>

#include <optional>
#include <vector>

namespace kalvora {

class PictureBox;

enum class Shape {
    FilledSquare = 1,
    OpenSquare = 2,
    FilledCircle = 3,
    OpenCircle = 4,
    TriangleUp = 5,
    TriangleDown = 6,
    Asterisk = 7,
    Plus = 8,
    Rhombus = 9,
    Cross = 10,
    Minus = 11,
    CrossedSquare = 12,
    Hexagon = 13,  // no symbol code selects it
};

// The shape of a symbol code: twelve independent numeric comparisons with
// 1..12, so 5.0 is code 5 and 0, 13, 2.5 or NaN are none.
std::optional<Shape> ShapeOfCode(double code);

// ---- screen ----

// Centre and half sizes of a symbol on its picture, in the picture's scale
// units, and how the family writes its coordinates.
struct ScreenPlace {
    double x = 0, y = 0;     // centre
    double hx = 0, hy = 0;   // half sizes (hy negative on the Ry families)
    bool negativeY = false;  // the family's vertical half size is Ry (< 0)
};

enum class ScreenPart {
    Whole,      // the whole outline
    Box,        // code 12: its square alone
    Diagonals,  // code 12: its two diagonals alone
};

// Draws the screen outline of `shape` on `pic` in colour `col`, with the
// picture's current draw width, fill style and fill colour.  Every
// coordinate (and the radius) is the double expression converted to single
// precision, as the picture's drawing methods take them.
void DrawScreenOutline(PictureBox& pic, Shape shape, const ScreenPlace& at, QRgb col,
                       ScreenPart part = ScreenPart::Whole);

// ---- metafile ----

// How a family draws the metafile outline.
struct MetaStyle {
    int32_t squarePen = 0;  // pen width of the squares and the open circle
    int32_t filledCirclePen = 0;
    int32_t polylinePen = 0;  // pen width of the polyline shapes
    // The open circle is drawn with a brush of the fill colour selected
    // (the logarithmic families), so its interior shows what lies below.
    bool openCircleFillBrush = false;
    // The rhombus reaches R up and down instead of 2R (point files).
    bool flatRhombus = false;
};

enum class MetaPart { Whole, Box, Diagonals };

// Draws the metafile outline of `shape` about (xm, ym) with half size `r`
// (metafile units) in colour `col`.  Nothing without an open metafile.
void DrawMetaOutline(Kalplot& kp, Shape shape, double xm, double ym, double r, QRgb col, const MetaStyle& style,
                     MetaPart part = MetaPart::Whole);

// The metafile points of a polyline shape (5..11, the diagonals of 12, the
// hexagon) about (xm, ym), rounded; empty for the others.
std::vector<QPoint> MetaPolylinePoints(Shape shape, double xm, double ym, double r, bool flatRhombus = false);

// A pen-only polyline through `points` in the open metafile: a pen
// (width, solid, colour) selected, the polyline drawn, the previous pen
// put back and the new one deleted; the brush is left as it was.
void DrawMetaPolyline(Kalplot& kp, const std::vector<QPoint>& points, int32_t width, Colour col);

}  // namespace kalvora
