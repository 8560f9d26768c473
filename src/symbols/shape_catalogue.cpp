/*
 * Turns a shape, a centre and half sizes into drawing calls, once for the screen picture and once
 * for the graph metafile. Segment shapes come from constant tables of multipliers: the screen
 * tables hold separate strokes sent one by one to the picture, the metafile tables hold one
 * continuous path sent as a single polyline. Along converts a multiplier into a coordinate, which
 * is then narrowed to single precision for the screen or rounded to an integer for the metafile.
 * Squares and circles skip the tables and go to box, rectangle and circle calls. The two sets of
 * tables use opposite y directions, so a change to one shape has to be made in both with its y
 * signs reversed.
 */
#include "symbols/shape_catalogue.h"

#include "platform/picture_box.h"
#include "state/rounding.h"

#include <array>
#include <initializer_list>

namespace kalvora {

namespace {

// A point as multiples of the half sizes (x right; y up on screen, down in
// the metafile).
struct K {
    double x, y;
};
// One stroke with its own two ends, so the strokes of a list need not join up.
struct Segment {
    K a, b;
};

// centre + k * half, with k 0 giving the centre itself (the procedures
// write such coordinates as the centre alone).
double Along(double centre, double k, double half) { return k == 0 ? centre : centre + k * half; }

// ---- the screen catalogue ----

const std::vector<Segment> kTriangleUp = {{{-1, -1}, {0, 1}}, {{-1, -1}, {1, -1}}, {{1, -1}, {0, 1}}};
const std::vector<Segment> kTriangleDown = {{{-1, 1}, {0, -1}}, {{-1, 1}, {1, 1}}, {{1, 1}, {0, -1}}};
const std::vector<Segment> kAsterisk = {{{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}, {{-1, -1}, {1, 1}}, {{1, -1}, {-1, 1}}};
const std::vector<Segment> kPlus = {{{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}};
// The factor 2 makes the rhombus twice as tall as it is wide: with centre y 50 and half height 3
// its tips lie at 44 and 56.
const std::vector<Segment> kRhombus = {{{-1, 0}, {0, 2}}, {{0, 2}, {1, 0}}, {{1, 0}, {0, -2}}, {{0, -2}, {-1, 0}}};
const std::vector<Segment> kCross = {{{-1, -1}, {1, 1}}, {{1, -1}, {-1, 1}}};
const std::vector<Segment> kMinus = {{{-1, 0}, {1, 0}}};
// Corners at half the width on the top and bottom edges, full width at mid height; the six strokes
// run round and end where they began.
const std::vector<Segment> kHexagon = {{{-0.5, 1}, {0.5, 1}},   {{0.5, 1}, {1, 0}},    {{1, 0}, {0.5, -1}},
                                       {{0.5, -1}, {-0.5, -1}}, {{-0.5, -1}, {-1, 0}}, {{-1, 0}, {-0.5, 1}}};

// Null means the shape has no stroke list of its own: the squares, the circles and the crossed
// square, which DrawScreenOutline handles in its own cases. The lists live as long as the program,
// so the pointer needs no owner.
const std::vector<Segment>* ScreenSegments(Shape shape) {
    switch (shape) {
    case Shape::TriangleUp: return &kTriangleUp;
    case Shape::TriangleDown: return &kTriangleDown;
    case Shape::Asterisk: return &kAsterisk;
    case Shape::Plus: return &kPlus;
    case Shape::Rhombus: return &kRhombus;
    case Shape::Cross: return &kCross;
    case Shape::Minus: return &kMinus;
    case Shape::Hexagon: return &kHexagon;
    default: return nullptr;
    }
}

// ---- the metafile catalogue ----

const std::vector<K> kMetaTriangleUp = {{1, 1}, {0, -1}, {-1, 1}, {1, 1}};
// The y signs are the reverse of the screen table because y grows downwards here: the apex at +1
// lies below the centre.
const std::vector<K> kMetaTriangleDown = {{1, -1}, {0, 1}, {-1, -1}, {1, -1}};
// Drawn without lifting the pen. After each arm the path returns through the centre, so it only
// retraces lines that belong to the figure: across, to the centre, up and down, to the centre,
// then the two diagonals. Dropping a {0, 0} would add a stray edge between two arm ends.
const std::vector<K> kMetaAsterisk = {{1, 0}, {-1, 0}, {0, 0},   {0, -1}, {0, 1},  {0, 0},
                                      {1, 1}, {0, 0},  {-1, -1}, {0, 0},  {-1, 1}, {1, -1}};
const std::vector<K> kMetaPlus = {{1, 0}, {-1, 0}, {0, 0}, {0, -1}, {0, 1}};
// The first point is repeated at the end because an open polyline does not close itself; the
// triangles and the hexagon do the same.
const std::vector<K> kMetaRhombus = {{-1, 0}, {0, 2}, {1, 0}, {0, -2}, {-1, 0}};
const std::vector<K> kMetaFlatRhombus = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
const std::vector<K> kMetaCross = {{1, 1}, {0, 0}, {-1, -1}, {0, 0}, {-1, 1}, {1, -1}};
const std::vector<K> kMetaMinus = {{1, 0}, {-1, 0}};
const std::vector<K> kMetaHexagon = {{-0.5, 1}, {0.5, 1}, {1, 0}, {0.5, -1}, {-0.5, -1}, {-1, 0}, {-0.5, 1}};

// For the crossed square only the diagonals come back, since its box is drawn as a rectangle.
// flatRhombus matters to the rhombus alone.
const std::vector<K>* MetaPoints(Shape shape, bool flatRhombus) {
    switch (shape) {
    case Shape::TriangleUp: return &kMetaTriangleUp;
    case Shape::TriangleDown: return &kMetaTriangleDown;
    case Shape::Asterisk: return &kMetaAsterisk;
    case Shape::Plus: return &kMetaPlus;
    case Shape::Rhombus: return flatRhombus ? &kMetaFlatRhombus : &kMetaRhombus;
    case Shape::Cross:
    case Shape::CrossedSquare: return &kMetaCross;
    case Shape::Minus: return &kMetaMinus;
    case Shape::Hexagon: return &kMetaHexagon;
    default: return nullptr;
    }
}

// The triangles are the only shapes that look different when flipped top to bottom, so only for
// them does the sign of the half height show.
bool IsTriangle(Shape s) { return s == Shape::TriangleUp || s == Shape::TriangleDown; }

}  // namespace

// The cast relies on the enumerators 1 to 12 having the values of the codes; renumbering Shape
// would change what a code draws.
std::optional<Shape> ShapeOfCode(double code) {
    for (int c = 1; c <= 12; ++c)
        if (code == c) return static_cast<Shape>(c);
    return std::nullopt;
}

void DrawScreenOutline(PictureBox& pic, Shape shape, const ScreenPlace& at, QRgb col, ScreenPart part) {
    // The families with a negative Ry write their triangles with -Ry, so
    // that the apex of code 5 lies above the centre on every graph.
    const double hy = at.negativeY && IsTriangle(shape) ? -at.hy : at.hy;
    // Narrowing happens once, on the finished sum; narrowing the centre and the half size first
    // could give a different last digit.
    auto conv = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    auto px = [&](K k) { return conv(Along(at.x, k.x, at.hx)); };
    auto py = [&](K k) { return conv(Along(at.y, k.y, hy)); };
    auto box = [&] { pic.Line(px({-1, -1}), py({-1, -1}), px({1, 1}), py({1, 1}), col, PictureBox::LineKind::Box); };
    auto segments = [&](const std::vector<Segment>& list) {
        for (const Segment& s : list) pic.Line(px(s.a), py(s.a), px(s.b), py(s.b), col);
    };
    switch (shape) {
    case Shape::FilledSquare:
    case Shape::OpenSquare: box(); break;
    case Shape::FilledCircle:
    // The radius is the horizontal half size alone, so a negative hy has no effect on circles.
    case Shape::OpenCircle: pic.Circle(conv(at.x), conv(at.y), conv(at.hx), col); break;
    case Shape::CrossedSquare:
        // Whole passes both tests, Box only this one and Diagonals only the next. The other shapes
        // ignore part.
        if (part != ScreenPart::Diagonals) box();
        if (part != ScreenPart::Box) segments(kCross);
        break;
    default:
        if (const auto* list = ScreenSegments(shape)) segments(*list);
        break;
    }
}

// Each coordinate is rounded from the unrounded centre. With xm = 100.5 and r = 5, the multipliers
// -1, 0 and 1 give 95.5, 100.5 and 105.5, which round to 96, 100 and 106.
std::vector<QPoint> MetaPolylinePoints(Shape shape, double xm, double ym, double r, bool flatRhombus) {
    std::vector<QPoint> out;
    if (const auto* list = MetaPoints(shape, flatRhombus)) {
        out.reserve(list->size());
        for (const K& k : *list) out.emplace_back(RoundHalfEven(Along(xm, k.x, r)), RoundHalfEven(Along(ym, k.y, r)));
    }
    return out;
}

void DrawMetaOutline(Kalplot& kp, Shape shape, double xm, double ym, double r, QRgb col, const MetaStyle& style,
                     MetaPart part) {
    if (!kp.MetaOpen()) return;
    const Colour c = col;
    // The edges are rounded from xm and r directly, not from the rounded centre: xm = 10.5 and r =
    // 5 give 6 and 16, while the centre 10 would give 5 and 15.
    const int32_t l = RoundHalfEven(xm - r), t = RoundHalfEven(ym - r);
    const int32_t R = RoundHalfEven(xm + r), b = RoundHalfEven(ym + r);
    const int32_t cx = RoundHalfEven(xm), cy = RoundHalfEven(ym), radius = RoundHalfEven(r);
    switch (shape) {
    case Shape::FilledSquare: kp.LF_Rectangle(l, t, R, b, 0, style.squarePen, c, 0, c); break;
    case Shape::OpenSquare: kp.L_Rectangle(l, t, R, b, 0, style.squarePen, c, 0); break;
    case Shape::FilledCircle: kp.LF_Circle(cx, cy, radius, style.filledCirclePen, c, 0, c); break;
    case Shape::OpenCircle:
        // Selecting and restoring hang on the same flag, so the brush is put back exactly when it
        // was replaced.
        if (style.openCircleFillBrush) kp.SelectBrush(kDefaultColour);
        kp.L_Circle(cx, cy, radius, style.squarePen, c, 0);
        if (style.openCircleFillBrush) kp.RestoreBrush();
        break;
    case Shape::CrossedSquare:
        if (part != MetaPart::Diagonals) kp.L_Rectangle(l, t, R, b, 0, style.squarePen, c, 0);
        if (part != MetaPart::Box)
            DrawMetaPolyline(kp, MetaPolylinePoints(Shape::Cross, xm, ym, r), style.polylinePen, c);
        break;
    default: DrawMetaPolyline(kp, MetaPolylinePoints(shape, xm, ym, r, style.flatRhombus), style.polylinePen, c); break;
    }
}

// Makes no test of MetaOpen itself; DrawMetaOutline has done so before it calls this.
void DrawMetaPolyline(Kalplot& kp, const std::vector<QPoint>& points, int32_t width, Colour col) {
    kp.L_PolyLine(points, width, col, 0);
}

}  // namespace kalvora
