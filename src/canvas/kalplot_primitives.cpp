/*
 * Draws the basic shapes on the device context dc_ in device coordinates: circles, boxes, turned
 * rectangles, polygons, stars, lines and gradients. Shapes with corners are mostly built in the
 * shared pointBuffer_ and then sent out by DrawBuffer, so a buffer must be drawn before the next
 * shape is built. Names starting with L_ draw an outline, F_ a fill and LF_ both. Pens and brushes
 * are selected just before drawing and restored after it, and the methods that use dc_ directly or
 * select a pen for it return early when there is none.
 */
#include "canvas/kalplot.h"

#include "canvas/kalplot_internal.h"
#include "state/text_record_file.h"

#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace kalvora {

using namespace kalplot_internal;

namespace {

// A box whose corners all lie in the device's range; a shape beyond it is
// skipped (see OnDevice).
bool BoxOnDevice(int32_t l, int32_t t, int32_t r, int32_t b) {
    // Checking the four edge values covers all four corners, because each corner is a pair of
    // them.
    return OnDevice(l) && OnDevice(t) && OnDevice(r) && OnDevice(b);
}

// A centred shape of the given reach.
bool ShapeOnDevice(int32_t x, int32_t y, double reach) { return OnDevice(x, reach) && OnDevice(y, reach); }

}  // namespace

// ---------------------------------------------------------------------------
// primitives

std::vector<QPoint> Kalplot::BufferPoints(int count) const {
    // Copies the first count entries, so what the device receives does not change when
    // pointBuffer_ is reused.
    return std::vector<QPoint>(pointBuffer_.begin(), pointBuffer_.begin() + count);
}

// Sends the first count entries of pointBuffer_ with the pen and brush already selected. The
// caller must have checked dc_ and filled those entries. With polygon false the figure is not
// closed here, which is why outlines repeat their first point at the end.
void Kalplot::DrawBuffer(bool polygon, int count) {
    const auto first = pointBuffer_.begin(), last = pointBuffer_.begin() + count;
    const bool onDevice = std::all_of(first, last, [](const QPoint& p) { return OnDevice(p.x()) && OnDevice(p.y()); });
    if (onDevice) {
        if (polygon) dc_->Polygon(BufferPoints(count));
        else dc_->Polyline(BufferPoints(count));
        return;
    }
    // A vertex beyond the device's range: a closed shape there is skipped, a
    // line is drawn segment by segment up to the range, in its own direction.
    if (polygon) return;
    for (int i = 0; i + 1 < count; ++i) {
        const auto part = ClipSegmentToDevice(QPointF(pointBuffer_[i]), QPointF(pointBuffer_[i + 1]));
        // A segment wholly outside the range gives no part and is passed over, but later segments
        // may come back into range, so the loop goes on.
        if (!part) continue;
        dc_->Polyline({QPoint(RoundHalfEven(part->first.x()), RoundHalfEven(part->first.y())),
                       QPoint(RoundHalfEven(part->second.x()), RoundHalfEven(part->second.y()))});
    }
}

// Fills the part of gradientBounds_ that lies inside clip. The caller must set gradientBounds_
// first; the clip is what gives the rectangular gradient the outline of a circle, polygon or star.
void Kalplot::GradientInRegion(const std::vector<QRect>& clip) {
    // The gradient helper selects pens of its own: keep the shape's pen.
    const GdiHandle cp = currentPen_, pp = previousPen_;
    dc_->SetClipRects(clip);
    GradientBox(gradientBounds_[0], gradientBounds_[1], gradientBounds_[2], gradientBounds_[3], BeginColor, EndColor,
                GradientType);
    // The clip is reset before returning, because the outline is drawn next and must not be cut by
    // the gradient's region.
    dc_->SetClipRects({});
    currentPen_ = cp;
    previousPen_ = pp;
}

// Mode 1 draws the outline with an optional gradient behind it, mode 2 the fill alone with a null
// pen, and mode 3 outline and fill together. The three circle methods below differ only in the
// mode and the arguments they pass.
void Kalplot::CircleCore(int mode, int32_t x, int32_t y, int32_t R, int32_t pwidth, Colour pcol, int32_t psty,
                         Colour fcol) {
    if (!dc_ || !ShapeOnDevice(x, y, R)) return;
    if (mode == 1) {
        // The radius may be negative, so its absolute value keeps left below right and top below
        // bottom in the bounds.
        const int32_t a = std::abs(R);
        gradientBounds_ = {x - a, y - a, x + a, y + a};
    }
    if (mode == 2) SelectPen(0, kPenNull, kDefaultColour);
    else SelectPen(pwidth, psty, pcol);
    if (mode == 1) {
        // The outline pen is already selected at this point, which is why GradientInRegion has to
        // save and restore the pen fields. The gradient comes first so that the outline lies on
        // top of it.
        if (GradientFill) GradientInRegion(RegionRects(QRegion(QRect(x - R, y - R, 2 * R, 2 * R), QRegion::Ellipse)));
        // Under mask-pen the white interior would leave what lies below as
        // it is, but readers that ignore the raster operation fill it: the
        // null brush keeps the interior open for every reader, and a device
        // that honours the operation draws the same.
        const int previous = dc_->SetROP2(kRop2MaskPen);
        const GdiHandle brush = dc_->SelectObject(kStockNullBrush);
        dc_->Ellipse(x - R, y - R, x + R, y + R);
        // The brush and the raster operation go back to their earlier values, so that shapes drawn
        // afterwards are not affected by this one.
        dc_->SelectObject(brush);
        dc_->SetROP2(previous);
    } else {
        SelectBrush(fcol);
        dc_->Ellipse(x - R, y - R, x + R, y + R);
        RestoreBrush();
    }
    RestorePen();
}

void Kalplot::L_Circle(int32_t x, int32_t y, int32_t R, int32_t pwidth, Colour pcol, int32_t psty) {
    CircleCore(1, x, y, R, pwidth, pcol, psty, kDefaultColour);
}

void Kalplot::F_Circle(int32_t x, int32_t y, int32_t R, Colour fcol) {
    CircleCore(2, x, y, R, 0, kDefaultColour, 0, fcol);
}

void Kalplot::LF_Circle(int32_t x, int32_t y, int32_t R, int32_t pwidth, Colour pcol, int32_t psty, Colour fcol) {
    CircleCore(3, x, y, R, pwidth, pcol, psty, fcol);
}

// Writes the corners, turned by rot degrees about the centre, into pointBuffer_ and repeats the
// first as a fifth point. With l = 0, t = 0, R = 4, b = 2 the centre is (2, 1), and a turn of 90
// degrees takes corner (0, 0) to (3, -1).
void Kalplot::RectangleVertices(int32_t l, int32_t t, int32_t R, int32_t b, double rot) {
    const int a = RoundHalfEven((R - l) / 2.0);
    const int c = RoundHalfEven((b - t) / 2.0);
    const double cx = l + a, cy = t + c;
    const int e = RoundHalfEven(std::sqrt(double(a) * a + double(c) * c));
    const QPoint corners[4] = {QPoint(l, t), QPoint(R, t), QPoint(R, b), QPoint(l, b)};
    // e is the divisor in the other branch. It is 0 only when both half sizes round to 0.
    if (e == 0) {
        // A box too small to turn: its own corners.
        for (int i = 0; i < 4; ++i) pointBuffer_[i] = corners[i];
    } else {
        const double th = Radians(rot), C = std::cos(th), S = std::sin(th);
        for (int i = 0; i < 4; ++i) {
            // Dividing by e here and multiplying by it below cancel out, so rounding e to a whole
            // number does not change the size of the box.
            const double u = (corners[i].x() - cx) / e, v = (corners[i].y() - cy) / e;
            pointBuffer_[i] = QPoint(RoundHalfEven(cx + (C * u - S * v) * e), RoundHalfEven(cy + (C * v + S * u) * e));
        }
    }
    pointBuffer_[4] = pointBuffer_[0];
}

void Kalplot::L_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot, int32_t pwidth, Colour pcol,
                          int32_t psty) {
    if (!dc_ || !BoxOnDevice(l, t, R, b)) return;
    SelectPen(pwidth, psty, pcol);
    RectangleVertices(l, t, R, b, rot);
    // Five points, since an open polyline needs the repeated first corner to draw the fourth side.
    DrawBuffer(false, 5);
    RestorePen();
}

void Kalplot::F_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot, Colour fcol) {
    if (!dc_ || !BoxOnDevice(l, t, R, b)) return;
    RectangleVertices(l, t, R, b, rot);
    FilledBuffer(5, 0, kPenNull, kDefaultColour, fcol);
}

void Kalplot::LF_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot, int32_t pwidth, Colour pcol,
                           int32_t psty, Colour fcol) {
    if (!dc_ || !BoxOnDevice(l, t, R, b)) return;
    RectangleVertices(l, t, R, b, rot);
    FilledBuffer(5, pwidth, psty, pcol, fcol);
}

void Kalplot::L_Box(int32_t l, int32_t t, int32_t R, int32_t b, int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_ || !BoxOnDevice(l, t, R, b)) return;
    gradientBounds_ = {l, t, R, b};
    // Unlike in CircleCore, the gradient is finished before the outline pen is selected; either
    // order works because GradientInRegion puts the pen fields back.
    if (GradientFill) GradientInRegion({QRect(QPoint(l, t), QSize(R - l, b - t))});
    SelectPen(pwidth, psty, pcol);
    pointBuffer_[0] = QPoint(l, t);
    pointBuffer_[1] = QPoint(R, t);
    pointBuffer_[2] = QPoint(R, b);
    pointBuffer_[3] = QPoint(l, b);
    pointBuffer_[4] = QPoint(l, t);
    DrawBuffer(false, 5);
    RestorePen();
}

void Kalplot::F_Box(int32_t l, int32_t t, int32_t R, int32_t b, Colour fcol) {
    if (!dc_ || !BoxOnDevice(l, t, R, b)) return;
    SelectBrush(fcol);
    // The null pen keeps the border from being drawn, leaving only the filled area.
    SelectPen(0, kPenNull, kDefaultColour);
    dc_->Rectangle(l, t, R, b);
    RestorePen();
    RestoreBrush();
}

void Kalplot::LF_Box(int32_t l, int32_t t, int32_t R, int32_t b, int32_t pwidth, Colour pcol, int32_t psty,
                     Colour fcol) {
    if (!dc_ || !BoxOnDevice(l, t, R, b)) return;
    SelectBrush(fcol);
    SelectPen(pwidth, psty, pcol);
    dc_->Rectangle(l, t, R, b);
    RestorePen();
    RestoreBrush();
}

// Draws the closed outline held in the buffer, with the gradient below it when GradientFill is
// set. The gradient spans the square of the given radius around the centre, and the clip region
// built from the same points cuts it to the shape.
void Kalplot::OutlineBuffer(int32_t x, int32_t y, int32_t radius, int count, double pwidth, double psty, Colour pcol) {
    const int32_t a = std::abs(radius);
    gradientBounds_ = {x - a, y - a, x + a, y + a};
    if (GradientFill) {
        QPolygon poly;
        for (int i = 0; i < count; ++i) poly << pointBuffer_[i];
        GradientInRegion(RegionRects(QRegion(poly, Qt::OddEvenFill)));
    }
    SelectPen(pwidth, psty, pcol);
    DrawBuffer(false, count);
    RestorePen();
}

// Shared ending of the filled shapes. The buffer must already hold count points; a shape without a
// border passes kPenNull as its style. Pen and brush are restored in the reverse order of their
// selection.
void Kalplot::FilledBuffer(int count, double pwidth, double psty, Colour pcol, Colour fcol) {
    SelectBrush(fcol);
    SelectPen(pwidth, psty, pcol);
    DrawBuffer(true, count);
    RestorePen();
    RestoreBrush();
}

// Writes n corners and the repeated first one, and returns n + 1 as the count to draw. Step and
// start angle are rounded to whole degrees: n = 5 gives a step of 72 and a start of 54, n = 4
// gives 90 and 45. The caller must keep n between 3 and 30, which also rules out a division by
// zero.
int Kalplot::PolygonVertices(int32_t x1, int32_t y1, int n, int32_t ra, double rot) {
    const double d = std::nearbyint(360.0 / n);
    const double s = std::nearbyint(90.0 - d / 2.0);
    const double th = Radians(rot), C = std::cos(th), S = std::sin(th);
    for (int i = 0; i < n; ++i) {
        const double al = Radians(s + d * i);
        // The products are the sum formulas for cosine and sine, so each corner lies at the angle
        // al plus rot.
        pointBuffer_[i] = QPoint(RoundHalfEven(x1 + (C * std::cos(al) - S * std::sin(al)) * ra),
                                 RoundHalfEven(y1 + (C * std::sin(al) + S * std::cos(al)) * ra));
    }
    pointBuffer_[n] = pointBuffer_[0];
    return n + 1;
}

// Alternates points at radius ra1 and ra2 and returns 2n + 1, including the closing point. For n =
// 5 the ra1 points start at 54 degrees and the ra2 points at 90, both in steps of 72, so each ra2
// point falls midway between two ra1 points.
int Kalplot::StarVertices(int32_t x1, int32_t y1, int n, int32_t ra1, int32_t ra2, double rot) {
    const double d = std::nearbyint(360.0 / n);
    const double s = std::nearbyint(90.0 - d / 2.0);
    const double th = Radians(rot), C = std::cos(th), S = std::sin(th);
    auto place = [&](double angleDeg, double radius) {
        const double al = Radians(angleDeg);
        return QPoint(RoundHalfEven(x1 + (C * std::cos(al) - S * std::sin(al)) * radius),
                      RoundHalfEven(y1 + (C * std::sin(al) + S * std::cos(al)) * radius));
    };
    for (int k = 0; k < n; ++k) {
        pointBuffer_[2 * k] = place(s + d * k, ra1);
        pointBuffer_[2 * k + 1] = place(90.0 + d * k, ra2);
    }
    pointBuffer_[2 * n] = pointBuffer_[0];
    return 2 * n + 1;
}

void Kalplot::L_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot, int32_t pwidth, Colour pcol,
                        int32_t psty) {
    // A polygon has at least 3 corners, and the upper limit of 30 means at most 31 buffer entries
    // are written.
    if (!dc_ || n < 3 || n > 30 || !ShapeOnDevice(x1, y1, ra)) return;
    const int count = PolygonVertices(x1, y1, n, ra, rot);
    OutlineBuffer(x1, y1, ra, count, pwidth, psty, pcol);
}

void Kalplot::F_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot, Colour fcol) {
    if (!dc_ || n < 3 || n > 30 || !ShapeOnDevice(x1, y1, ra)) return;
    FilledBuffer(PolygonVertices(x1, y1, n, ra, rot), 0, kPenNull, kDefaultColour, fcol);
}

void Kalplot::LF_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot, int32_t pwidth, Colour pcol,
                         int32_t psty, Colour fcol) {
    if (!dc_ || n < 3 || n > 30 || !ShapeOnDevice(x1, y1, ra)) return;
    FilledBuffer(PolygonVertices(x1, y1, n, ra, rot), pwidth, psty, pcol, fcol);
}

void Kalplot::L_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot, int32_t pwidth,
                     Colour pcol, int32_t psty) {
    // Either radius may be the larger one, so the greater absolute value is the reach that is
    // tested. With n at most 20, no more than 41 buffer entries are written.
    if (!dc_ || n < 3 || n > 20 || !ShapeOnDevice(x1, y1, std::max(std::abs(double(ra1)), std::abs(double(ra2)))))
        return;
    const int count = StarVertices(x1, y1, n, ra1, ra2, rot);
    OutlineBuffer(x1, y1, ra1, count, pwidth, psty, pcol);
}

void Kalplot::LF_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot, int32_t pwidth,
                      Colour pcol, int32_t psty, Colour fcol) {
    if (!dc_ || n < 3 || n > 20 || !ShapeOnDevice(x1, y1, std::max(std::abs(double(ra1)), std::abs(double(ra2)))))
        return;
    FilledBuffer(StarVertices(x1, y1, n, ra1, ra2, rot), pwidth, psty, pcol, fcol);
}

void Kalplot::F_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot, Colour fcol) {
    if (!dc_ || n < 3 || n > 20 || !ShapeOnDevice(x1, y1, std::max(std::abs(double(ra1)), std::abs(double(ra2)))))
        return;
    FilledBuffer(StarVertices(x1, y1, n, ra1, ra2, rot), 0, kPenNull, kDefaultColour, fcol);
}

bool Kalplot::polP(const QString& nome, double /*rot*/, int32_t pwidth, Colour pcol, int32_t psty, Colour fcol) {
    if (!dc_) return false;
    TextRecordReader reader;
    if (!reader.Open(std::filesystem::path(nome.toStdString()))) return false;
    int count = 0;
    std::vector<QPoint> pts;
    try {
        const double n = reader.ReadNumber();
        // The file gives the highest point index, not the number of points: a first value of 3
        // means 4 points follow. The upper limit makes the count fit the buffer exactly, and the
        // comparison with floor refuses fractions as well as a value that is not a number.
        if (n < 0 || n > kPointBufferSize - 1 || n != std::floor(n)) return false;
        count = static_cast<int>(n) + 1;
        for (int i = 0; i < count; ++i) {
            const double x = reader.ReadNumber();
            const double y = reader.ReadNumber();
            pts.emplace_back(RoundHalfEven(x), RoundHalfEven(y));
        }
    } catch (const TextRecordError&) {
        return false;  // a short or malformed file draws nothing
    }
    // The points were gathered in pts first, so a file that fails halfway leaves pointBuffer_ as
    // it was.
    std::copy(pts.begin(), pts.end(), pointBuffer_.begin());
    SelectBrush(fcol);
    SelectPen(pwidth, psty, pcol);
    DrawBuffer(true, count);
    RestorePen();
    RestoreBrush();
    return true;
}

// There is no range check here, unlike in the boxes, because DrawBuffer cuts a line at the
// device's range and still draws the part inside.
void Kalplot::L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_) return;
    SelectPen(pwidth, psty, pcol);
    pointBuffer_[0] = QPoint(x1, y1);
    pointBuffer_[1] = QPoint(x2, y2);
    DrawBuffer(false, 2);
    RestorePen();
}

// The shape is fixed, running from (0, 0) through (15, 15) to (30, 0); only the pen can be varied.
void Kalplot::L_PolyLine1(int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_) return;
    SelectPen(pwidth, psty, pcol);
    pointBuffer_[0] = QPoint(0, 0);
    pointBuffer_[1] = QPoint(15, 15);
    pointBuffer_[2] = QPoint(30, 0);
    DrawBuffer(false, 3);
    RestorePen();
}

// Draws a line of length ln from x, y at hk degrees. Position and length get the same scale
// factor, so the angle is kept: hk = 0 moves the end by the scaled length along x, and hk = 90
// along y.
void Kalplot::Vector(int32_t x, int32_t y, int32_t ln, double hk, int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_) return;
    const double xs = double(x) * kBoxResolution / 254, ys = double(y) * kBoxResolution / 254;
    const double ls = double(ln) * kBoxResolution / 254;
    const double phi = Radians(hk);
    SelectPen(pwidth, psty, pcol);
    pointBuffer_[0] = QPoint(RoundHalfEven(xs), RoundHalfEven(ys));
    pointBuffer_[1] = QPoint(RoundHalfEven(xs + ls * std::cos(phi)), RoundHalfEven(ys + ls * std::sin(phi)));
    DrawBuffer(false, 2);
    RestorePen();
}

// Paints a rectangle as a row of one-colour lines. Even types step across the width with upright
// lines, odd ones down the height with level lines. Types 0 and 1 run from one side to the other,
// while 2 to 5 run from both sides to the middle.
void Kalplot::GradientBox(int32_t l, int32_t t, int32_t R, int32_t b, QRgb begin, QRgb end, int32_t type) {
    if (!dc_ || !BoxOnDevice(l, t, R, b)) return;
    const int lp = RoundHalfEven(double(l) * kBoxResolution / 254),
              tp = RoundHalfEven(double(t) * kBoxResolution / 254);
    const int rp = RoundHalfEven(double(R) * kBoxResolution / 254),
              bp = RoundHalfEven(double(b) * kBoxResolution / 254);
    int n = 0;
    if (type % 2 == 0) n = rp - lp;
    else if (type > 0) n = bp - tp;
    // This also guards the divisions by n below, as an empty or reversed rectangle gives n of 0 or
    // less.
    if (n <= 0 || type < 0 || type > 5) return;  // no bands to draw
    const ColorRef c1 = ToColorRef(begin), c2 = ToColorRef(end);
    const double R1 = RedPart(c1), G1 = GreenPart(c1), B1 = BluePart(c1);
    const double R2 = RedPart(c2), G2 = GreenPart(c2), B2 = BluePart(c2);
    // The change per step is kept as a fraction and rounded only in comp. Red from 0 to 200 over n
    // = 100 changes by 2 per step, so i = 50 gives 100.
    const double dR = (R2 - R1) / n, dG = (G2 - G1) / n, dB = (B2 - B1) / n;
    auto comp = [](double v) { return std::clamp(RoundHalfEven(v), 0, 255); };
    auto band = [&](int i, bool forward) {
        // Forward starts with the begin colour at i = 0 and reaches the end colour at i = n; the
        // other direction swaps them. Types 2 and 3 therefore have the begin colour at the edges,
        // types 4 and 5 the end colour.
        if (forward) return qRgb(comp(R1 + i * dR), comp(G1 + i * dG), comp(B1 + i * dB));
        return qRgb(comp(R2 - i * dR), comp(G2 - i * dG), comp(B2 - i * dB));
    };
    auto line = [&](int x1, int y1, int x2, int y2) { dc_->Polyline({QPoint(x1, y1), QPoint(x2, y2)}); };
    // The two-sided types move i by 2 and draw at i / 2, so each step advances one unit from both
    // edges: with n = 100 the offsets run from 0 to 50 while the colour covers its whole range.
    const int stepBy = type <= 1 ? 1 : 2;
    for (int i = 0; i <= n; i += stepBy) {
        SelectPen(1, 0, band(i, type <= 3));
        switch (type) {
        case 0: line(lp + i, tp, lp + i, bp); break;
        case 1: line(lp, tp + i, rp, tp + i); break;
        case 2:
        case 4:
            line(lp + i / 2, tp, lp + i / 2, bp);
            line(rp - i / 2, tp, rp - i / 2, bp);
            break;
        default:
            line(lp, tp + i / 2, rp, tp + i / 2);
            line(lp, bp - i / 2, rp, bp - i / 2);
            break;
        }
        // Each band has its own pen, which is restored before the next one is selected.
        RestorePen();
    }
}

}  // namespace kalvora
