#pragma once
// Where a value lands in the plot box, on screen and in the graph metafile.
//
// Every line, label, symbol, pattern and axis of the drawing object places
// its points through these functions.  The same position is computed with
// different groupings of the sums in different families of procedures, and
// the groupings round differently: a linear line end can come out at
// 107.49999999999997 (metafile x 107) where a symbol at the same value comes
// out at 107.5 (metafile x 108).  Each function below keeps one grouping
// exactly, in double precision and left to right; callers add their offsets
// (a symbol's size) to the result and round the sum with RoundHalfEven.
//
// Metafile plot box of the X-Y, REE and spider graphs: x 100..500 and
// y 10 (top) .. 10 + 400 H (bottom), y down, H = PlotAspect.  Most
// procedures compute in tenths of a unit and divide by 10; the "Tenfold"
// forms stay in tenths (the plain point-file forms and the circle-with-dash
// symbols draw at ten times the scale).
//
// Screen: picture1 of an X-Y graph has its plot box from 100 to 100 + size
// on both axes, y up; Picture2 of a logarithmic, REE or spider graph is
// scaled in data units and decades, so it needs no mapping.

#include "state/log10.h"

#include <cmath>
#include <optional>

namespace kalvora {

// ---------------------------------------------------------------------------
// decade bounds of a logarithmic axis

// lo is the whole part of Log10(min) (plus lowOffset) and hi that of
// Log10(max) plus 1.  The REE and spider Y axes start one decade higher
// (lowOffset 1).  A limit of 0 or less counts as Log10 0.
struct DecadeBounds {
    int lo = 0, hi = 0;
    int Count() const { return hi - lo; }
};

inline DecadeBounds AxisDecades(double min, double max, int lowOffset = 0) {
    return {DecadeWholePart(min) + lowOffset, DecadeWholePart(max) + 1};
}

// ---------------------------------------------------------------------------
// screen, picture1 of an X-Y graph (plot box from 100, `size` pixels long)

// Line ends and point files: size * (v - min) / (max - min) + 100.
inline double ScreenLinear(double v, double min, double max, double size) {
    return size * (v - min) / (max - min) + 100;
}
// Labels and symbols, from the fraction of the axis taken first:
// f * size + 100 (equal to 100 + size * f bit for bit).
inline double ScreenFromFraction(double f, double size) { return f * size + 100; }

// Fraction of a linear axis, the denominator first: (v - min) / (max - min).
inline double AxisFraction(double v, double min, double max) { return (v - min) / (max - min); }
// Fraction of a logarithmic axis between two logarithms.
inline double LogFraction(double lv, double lmin, double lmax) { return (lv - lmin) / (lmax - lmin); }

// ---------------------------------------------------------------------------
// metafile x

// Lines on a linear X axis: 1000/10 + (4000 (x - min) / (max - min)) / 10.
inline double LinearXmLine(double x, double min, double max) {
    return 1000.0 / 10 + (4000.0 * (x - min) / (max - min)) / 10;
}
// Symbols on linear axes, from the fraction t: 1000/10 + (t 4000) / 10.
inline double LinearXmSymbol(double t) { return 1000.0 / 10 + (t * 4000.0) / 10; }
// Labels, and symbols on a logarithmic Y axis, from the fraction f of the
// X axis: (1000 + 4000 f) / 10.
inline double XmFromFraction(double f) { return (1000.0 + 4000.0 * f) / 10; }
// Point files and the circle-with-dash symbols, in tenths:
// 1000 + 4000 (x - min) / (max - min).
inline double LinearXmTenfold(double x, double min, double max) { return 1000.0 + 4000.0 * (x - min) / (max - min); }
// A logarithmic X axis (lx = Log10 of the value), lines, symbols and decade
// marks: (1000 + 4000 (lx - lo) / (hi - lo)) / 10.
inline double LogXm(double lx, DecadeBounds b) { return (1000.0 + 4000.0 * (lx - b.lo) / (b.hi - b.lo)) / 10; }
// The same in tenths: 1000 + 4000 (lx - lo) / (hi - lo).
inline double LogXmTenfold(double lx, DecadeBounds b) { return 1000.0 + 4000.0 * (lx - b.lo) / (b.hi - b.lo); }

// ---------------------------------------------------------------------------
// metafile y (H = PlotAspect)

// Lines on a linear Y axis, and symbols on a logarithmic X axis:
// ((4000 H + 100) - 4000 H (y - min) / (max - min)) / 10.
inline double LinearYmLine(double y, double min, double max, double H) {
    return ((4000.0 * H + 100) - 4000.0 * H * (y - min) / (max - min)) / 10;
}
// The linear line of a linear graph groups it in tenths of each term:
// 4000 H / 10 + 100 / 10 - (4000 H / 10) (y - min) / (max - min).
inline double LinearYmSplit(double y, double min, double max, double H) {
    return 4000.0 * H / 10 + 100.0 / 10 - (4000.0 * H / 10) * (y - min) / (max - min);
}
// Symbols on linear axes, from the fraction u:
// (H 4000) / 10 + 100 / 10 - u ((H 4000) / 10).
inline double LinearYmSymbol(double u, double H) { return (H * 4000.0) / 10 + 100.0 / 10 - u * ((H * 4000.0) / 10); }
// Labels, and symbols on a logarithmic Y axis, from the fraction f of the
// Y axis: (4000 H + 100 - 4000 H f) / 10.
inline double YmFromFraction(double f, double H) { return (4000.0 * H + 100 - 4000.0 * H * f) / 10; }
// Point files and the circle-with-dash symbols, in tenths:
// (4000 H + 100) - 4000 H (y - min) / (max - min).
inline double LinearYmTenfold(double y, double min, double max, double H) {
    return (4000.0 * H + 100) - 4000.0 * H * (y - min) / (max - min);
}
// A logarithmic Y axis (ly = Log10 of the value), lines, symbols and decade
// marks: ((4000 H + 100) - 4000 H (ly - lo) / (hi - lo)) / 10.
inline double LogYm(double ly, DecadeBounds b, double H) {
    return ((4000.0 * H + 100) - 4000.0 * H * (ly - b.lo) / (b.hi - b.lo)) / 10;
}
// The same in tenths: (4000 H + 100) - 4000 H (ly - lo) / (hi - lo).
inline double LogYmTenfold(double ly, DecadeBounds b, double H) {
    return (4000.0 * H + 100) - 4000.0 * H * (ly - b.lo) / (b.hi - b.lo);
}

// ---------------------------------------------------------------------------
// REE and spider graphs (x by element position, y by logarithm of the
// normalised value between the REE decade bounds), in whole units

// Metafile x of REE element k (1..15): 100 + 400 (k - 1) / 14, La at 100 and
// Lu at 500.
inline double ReeXm(int k) { return 100.0 + 400.0 * (k - 1) / 14; }
// Metafile x of spider element k of n: 100 + 400 (k - 1) / n; the last
// element stands 400 / n short of the right edge.
inline double SpiderXm(int k, int n) { return 100.0 + 400.0 * (k - 1) / n; }
// Metafile y of a pattern value and of the REE and spider axis marks
// (L = Log10 of the value): (400 H + 10) - 400 H (L - lo) / (hi - lo).
inline double PatternYm(double L, DecadeBounds b, double H) {
    return (400.0 * H + 10) - 400.0 * H * (L - b.lo) / (b.hi - b.lo);
}

// ---------------------------------------------------------------------------
// triangular graphs
//
// Screen: picture1 scaled (-10, 110) to (85, -10); the frame triangle has its
// corners at (0, 0), (75, 0) and (37.5, 100).  Metafile: the frame runs
// (20, 453), (523, 453) and the apex (271, 20) / (272, 20).

// The constants of the ternary placement, as decimals in the program (not
// the exact sin 60 or square root of 3).
inline constexpr double kTernarySin60 = 0.8660254038;
inline constexpr double kTernaryRoot3 = 1.73205;
inline constexpr double kTernaryDivisor = 115.47;    // close to, not equal to, 100 / sin 60
inline constexpr double kTernaryScreenWidth = 75.5;  // screen width of the placed triangle
inline constexpr double kTernaryFrameWidth = 75.0;   // screen width of the drawn frame
// Metafile height of the triangle in tenths, and its base line in tenths.
inline constexpr double kTernaryHeight = 5000.0 * kTernarySin60;
inline constexpr double kTernaryBase = 200.0 + kTernaryHeight;
// The labels write the same two values as decimals.
inline constexpr double kTernaryLabelBase = 4530.127019;
inline constexpr double kTernaryLabelHeight = 4330.127019;

// Screen x of a point with top share A and bottom-right share C (percent),
// as the transform and the triangular symbols place it:
// (100 / sin60 - ((100 - C) / sin60 - A / 1.73205)) / 115.47 * 75.5.
inline double TernaryScreenX(double A, double C) {
    const double K = 100.0 / kTernarySin60;
    return (K - ((100.0 - C) / kTernarySin60 - A / kTernaryRoot3)) / kTernaryDivisor * kTernaryScreenWidth;
}
// Screen x of a triangular label: 75.5 (100 / sin60 - ((100 - zs) / sin60 -
// xs / 1.73205)) / 115.47.
inline double TernaryLabelScreenX(double xs, double zs) {
    const double K = 100.0 / kTernarySin60;
    return kTernaryScreenWidth * (K - ((100.0 - zs) / kTernarySin60 - xs / kTernaryRoot3)) / kTernaryDivisor;
}
// Metafile x and y of a screen point of the transform and the symbols:
// ((x / 75) 5000 + 200) / 10 and ((200 + H) - (y / 100) H) / 10.
inline double TernaryXm(double x) { return ((x / kTernaryFrameWidth) * 5000.0 + 200.0) / 10; }
inline double TernaryYm(double y) { return (kTernaryBase - (y / 100.0) * kTernaryHeight) / 10; }
// The same in tenths, for the circle-with-dash symbol.
inline double TernaryXmTenfold(double x) { return (x / kTernaryFrameWidth) * 5000.0 + 200.0; }
inline double TernaryYmTenfold(double y) { return kTernaryBase - (y / 100.0) * kTernaryHeight; }
// Metafile x and y of a triangular label at screen (X, Y):
// (200 + 5000 X / 75) / 10 and (4530.127019 - 4330.127019 Y / 100) / 10.
inline double TernaryLabelXm(double X) { return (200.0 + 5000.0 * X / kTernaryFrameWidth) / 10; }
inline double TernaryLabelYm(double Y) { return (kTernaryLabelBase - kTernaryLabelHeight * Y / 100) / 10; }

// A point placed by the ternary transform: on screen (triangular scale of
// picture1) and in the metafile (before rounding).
struct TernaryPoint {
    double x = 0, y = 0;    // screen
    double xm = 0, ym = 0;  // metafile
};

// Apex values a (top), b (bottom left), c (bottom right), in any common
// unit; nullopt when they sum to 0 or are not finite (no position).
// Shares: S = (a + b) + c, A = (a / S) 100, C = (c / S) 100.
inline std::optional<TernaryPoint> TernaryTransform(double a, double b, double c) {
    const double S = (a + b) + c;
    if (S == 0 || !std::isfinite(S)) return std::nullopt;
    const double A = (a / S) * 100.0;
    const double C = (c / S) * 100.0;
    TernaryPoint p;
    p.x = TernaryScreenX(A, C);
    p.y = A;
    p.xm = TernaryXm(p.x);
    p.ym = TernaryYm(p.y);
    return p;
}

// Screen position of a triangular label at the amounts (x, y, z): shares
// xs = 100 x / s and zs = 100 z / s with s = x + y + z; nullopt for a sum of
// 0 or one that is not finite.
struct TernaryLabelPoint {
    double X = 0, Y = 0;
};
inline std::optional<TernaryLabelPoint> TernaryLabelPosition(double x, double y, double z) {
    const double s = x + y + z;
    if (s == 0 || !std::isfinite(s)) return std::nullopt;
    const double xs = 100 * x / s, zs = 100 * z / s;
    return TernaryLabelPoint{TernaryLabelScreenX(xs, zs), xs};
}

}  // namespace kalvora
