// The axes of X-Y, REE and spider graphs: linear X-Y axes and their titles, the
// logarithmic and semi-logarithmic axes, and the REE and spider axes.  Each
// draws on the graph window's pictures and into the open graph metafile.
//
// Every procedure checks its ranges before it draws: an axis whose tick
// walk could not end (a zero range, a zero or non-finite spacing, zero
// decades) is refused as a whole, so nothing half-drawn is left behind and
// the caller reports the failure.

#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "canvas/plot_mapping.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/number_format.h"
#include "state/rounding.h"
#include "state/text_record_file.h"

#include <cmath>

namespace kalvora {

namespace {

constexpr QRgb kAxisBlack = 0xFF000000u;
constexpr QRgb kAxisNavy = 0xFF000080u;
constexpr QRgb kAxisRed = 0xFFFF0000u;

// The axis legend's font and colour, and its left edge: `text` ends 10
// pixels short of the picture's right side.
void StartAxisLegend(PictureBox& p, int32_t size, QRgb colour, const QString& text, double pictureWidth) {
    p.FontSize = size;
    p.ForeColor = colour;
    p.CurrentX = pictureWidth - p.TextWidth(text) - 10;
}

// True while a walk's position c has not passed `last`, within a millionth
// of a step: repeated additions of a step that is not exact in binary (500/7)
// end a hair beyond the end (600.0000000000001), and the tick that lies on the
// end of the range is still drawn.
bool NotPast(double c, double last, double step) {
    const double slack = std::fabs(step) * 1e-6;
    return step > 0 ? c <= last + slack : c >= last - slack;
}

// The counter of an axis walk: from `first`, growing by `step` (repeated
// addition, never recomputed from the tick number), while it does not pass
// `last`; f(position, k) for tick k = 0, 1, ...  A negative step walks down.
template <typename F>
void TickWalk(double first, double last, double step, F&& f) {
    int k = 0;
    if (step == 0 || !std::isfinite(step)) return;
    for (double c = first; NotPast(c, last, step); c += step) f(c, k++);
}

// True when an axis step divides into a walk that ends: finite and not 0.
bool WalkableStep(double step) { return std::isfinite(step) && step != 0; }

// The interval count of a linear axis, and whether its walk can be drawn.
bool LinearIntervals(double mn, double mx, double step, double& n) {
    n = (mx - mn) / step;
    return std::isfinite(n) && n != 0;
}

// The metafile label of a linear X tick: the short text without the blank
// that stands before a value of 0 or more.
QString XTickText(double v) {
    QString t = ShortText(v);
    if (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
    return t;
}

// "10^" and an exponent: a blank before one of 0 or more, the minus sign
// directly before a negative one.
QString DecadeLabel(double e) { return QStringLiteral("10^") + ShortText(e); }

}  // namespace

// ---------------------------------------------------------------- shared --

void Kalplot::AxisLinesOnScreen() {
    PictureBox& p = Window().picture1;
    const GraphState& gs = state_.graphs;
    p.Line(100, 80, 100 + gs.PlotWidth, 80, kAxisBlack);
    p.Line(80, 100, 80, 100 + gs.PlotHeight, kAxisBlack);
}

void Kalplot::LinearScreenXTicks() {
    PictureBox& p = Window().picture1;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const double W = gs.PlotWidth;
    const double nx = (gs.GraphXMax[g] - gs.GraphXMin[g]) / gs.GraphXStep[g];
    TickWalk(100, 100 + W, W / nx, [&](double c, int k) {
        p.Line(c, 80, c, 75, kAxisBlack);
        const double label = RoundedThroughText(gs.GraphXMin[g] + k * gs.GraphXStep[g], 8);
        p.CurrentX = c - p.TextWidth(GeneralText(label)) / 2;
        p.CurrentY = 70;
        p.ForeColor = kAxisBlack;
        p.Print(PrintedText(label));
    });
}

void Kalplot::LinearScreenYTicks() {
    PictureBox& p = Window().picture1;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const double H = gs.PlotHeight;
    const double ny = (gs.GraphYMax[g] - gs.GraphYMin[g]) / gs.GraphYStep[g];
    TickWalk(100, 100 + H, H / ny, [&](double c, int k) {
        p.Line(80, c, 75, c, kAxisBlack);
        const double label = RoundedThroughText(gs.GraphYMin[g] + k * gs.GraphYStep[g], 8);
        const QString plain = GeneralText(label);
        p.CurrentX = 70 - p.TextWidth(plain);
        p.CurrentY = c + std::fabs(p.TextHeight(plain)) / 2;
        p.ForeColor = kAxisBlack;
        p.Print(PrintedText(label));
    });
}

void Kalplot::ScreenDecadeTicks(bool xAxis, int lo, double decades) {
    PictureBox& p = Window().picture1;
    const GraphState& gs = state_.graphs;
    const double L = xAxis ? gs.PlotWidth : gs.PlotHeight;
    const QString plainLo = GeneralText(lo);
    TickWalk(100, 100 + L, L / decades, [&](double c, int k) {
        p.ForeColor = kAxisBlack;
        if (xAxis) {
            p.Line(c, 80, c, 75, kAxisBlack);
            p.CurrentX = c - p.TextWidth(plainLo) / 2;
            p.CurrentY = 70;
        } else {
            p.Line(80, c, 75, c, kAxisBlack);
            p.CurrentX = 50 - p.TextWidth(plainLo);
            p.CurrentY = c + std::fabs(p.TextHeight(plainLo)) / 2;
        }
        p.Print(DecadeLabel(lo + k));
    });
}

void Kalplot::DecadeMarks(const DecadeMarkSpec& m) {
    PictureBox& p2 = Window().Picture2;
    const double A = state_.graphs.PlotAspect;
    const DecadeBounds b{m.lo, m.hi};
    const double D = b.Count();
    auto yOf = [&](double pos) { return LogYm(pos, b, A); };
    const int yBottom = RoundHalfEven(400 * A + 30), yTickTop = RoundHalfEven(400 * A + 25);
    for (int e = m.lo; e <= m.hi - 1; ++e) {
        const double decade = Pow10(e);
        // The decade label stands 10 units left of the decade's position.
        if (m.xAxis)
            SetText(ShortText(decade), RoundHalfEven((900 + 4000 * (e - m.lo) / D) / 10), RoundHalfEven(400 * A + 37),
                    0, 1);
        else SetText(ShortText(decade), 45, RoundHalfEven(yOf(e) - 5), 0, 1);
        const double next = Pow10(e + 1);
        for (double j = decade; NotPast(j, next, decade); j += decade) {
            const double pos = Log10Value(j);
            if (m.xAxis) {
                p2.Line(pos, m.edgeLow, pos, m.edgeLow + m.markLength, kAxisBlack);
                p2.Line(pos, m.edgeHigh, pos, m.edgeHigh - m.markLength, kAxisBlack);
                const int x = RoundHalfEven(LogXm(pos, b));
                L_Line(x, yBottom, x, yTickTop);
                L_Line(x, m.metaTickStart, x, 5);
            } else {
                p2.Line(m.edgeLow, pos, m.edgeLow + m.markLength, pos, kAxisBlack);
                p2.Line(m.edgeHigh, pos, m.edgeHigh - m.markLength, pos, kAxisBlack);
                const int y = RoundHalfEven(yOf(pos));
                L_Line(80, y, 85, y);
                L_Line(505, y, 510, y);
            }
        }
    }
    if (m.xAxis) SetText(ShortText(Pow10(m.hi)), 480, RoundHalfEven(400 * A + 37), 0, 1);
    else SetText(ShortText(Pow10(m.hi)), 45, m.metaTopLabel, 0, 1);
}

void Kalplot::ResetAxisPens(bool upperToo) {
    GraphWindowModel& w = Window();
    w.picture1.DrawWidth = 1;
    if (upperToo) w.Picture2.DrawWidth = 1;
    LineWidth = 1;
    w.picture1.ForeColor = kAxisBlack;
}

// ---------------------------------------------------------- linear axes --

bool Kalplot::assi() {
    const int g = G();
    if (!IsGraphSlot(g)) return false;
    GraphState& gs = state_.graphs;
    double nx = 0, ny = 0;
    if (!LinearIntervals(gs.GraphXMin[g], gs.GraphXMax[g], gs.GraphXStep[g], nx) ||
        !LinearIntervals(gs.GraphYMin[g], gs.GraphYMax[g], gs.GraphYStep[g], ny) || !WalkableStep(gs.PlotWidth / nx) ||
        !WalkableStep(gs.PlotHeight / ny))
        return false;
    PictureBox& p = Window().picture1;
    ResetAxisPens(true);
    AxisLinesOnScreen();
    p.FontSize = 8;
    p.FontBold = false;
    LinearScreenXTicks();
    LinearScreenYTicks();

    p.FontSize = 10;
    p.FontBold = true;
    p.ForeColor = kAxisNavy;
    p.CurrentX = gs.GraphPictureWidth[g] - p.TextWidth(QStringLiteral("X")) - 10;
    p.CurrentY = 80 + std::fabs(p.TextHeight(QStringLiteral("X"))) / 2;
    p.Print(QStringLiteral("X"));
    p.ForeColor = kAxisRed;
    p.CurrentX = 80 - p.TextWidth(QStringLiteral("Y")) / 2;
    p.CurrentY = gs.GraphPictureHeight[g] - 10;
    p.Print(QStringLiteral("Y"));

    const double A = gs.PlotAspect;
    L_Line(100, RoundHalfEven(400 * A + 30), 500, RoundHalfEven(400 * A + 30));
    L_Line(80, RoundHalfEven(400 * A + 10), 80, 10);
    TickWalk(100, 500, 4000 / (10 * nx), [&](double c, int k) {
        const int x = RoundHalfEven(c);
        L_Line(x, RoundHalfEven(400 * A + 30), x, RoundHalfEven(400 * A + 25));
        L_Line(x, 1, x, 5);
        SetText(XTickText(gs.GraphXMin[g] + k * gs.GraphXStep[g]), RoundHalfEven(c - 5), RoundHalfEven(400 * A + 37), 0,
                1);
    });
    TickWalk(400 * A + 10, 10, -(400 * A / ny), [&](double c, int k) {
        const int y = RoundHalfEven(c);
        L_Line(80, y, 85, y);
        L_Line(510, y, 505, y);
        SetText(GeneralText(gs.GraphYMin[g] + k * gs.GraphYStep[g]), 45, RoundHalfEven(c - 5), 0, 1);
    });
    return true;
}

void Kalplot::asseXTitle(const QString& nome, int32_t size) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    const GraphState& gs = state_.graphs;
    PictureBox& p = Window().picture1;
    const QString text = QStringLiteral("X= ") + nome;
    StartAxisLegend(p, size, kAxisNavy, text, gs.GraphPictureWidth[g]);
    p.CurrentY = 32 + std::fabs(p.TextHeight(nome));
    p.Print(text);
    SetText(nome, 250, RoundHalfEven(400 * gs.PlotAspect + 60), 0, 1);
}

void Kalplot::asseYTitle(const QString& nome, int32_t size) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    const GraphState& gs = state_.graphs;
    PictureBox& p = Window().picture1;
    const QString text = QStringLiteral("Y= ") + nome;
    StartAxisLegend(p, size, kAxisRed, text, gs.GraphPictureWidth[g]);
    p.CurrentY = 30;
    p.Print(text);
    SetText(nome, 10, RoundHalfEven(400 * gs.PlotAspect - 100), 900, 1);
}

// ------------------------------------------------------ logarithmic axes --

bool Kalplot::LogAssi() {
    const int g = G();
    if (!IsGraphSlot(g)) return false;
    GraphState& gs = state_.graphs;
    const DecadeBounds dx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const DecadeBounds dy = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    if (dx.Count() == 0 || dy.Count() == 0 || !WalkableStep(gs.PlotHeight / gs.GraphYDecades[g])) return false;
    ResetAxisPens(true);
    AxisLinesOnScreen();
    gs.GraphXDecades[g] = dx.Count();
    ScreenDecadeTicks(true, dx.lo, gs.GraphXDecades[g]);
    DecadeMarks({true, dx.lo, dx.hi, double(dy.lo), double(dy.hi), 0.02, 1, 0});
    ScreenDecadeTicks(false, dy.lo, gs.GraphYDecades[g]);
    DecadeMarks({false, dy.lo, dy.hi, double(dx.lo), double(dx.hi), 0.02, 0, 5});
    return true;
}

bool Kalplot::AssiXnormLogYGraph() {
    const int g = G();
    if (!IsGraphSlot(g)) return false;
    GraphState& gs = state_.graphs;
    double nx = 0;
    const DecadeBounds dy = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    if (!LinearIntervals(gs.GraphXMin[g], gs.GraphXMax[g], gs.GraphXStep[g], nx) || !WalkableStep(gs.PlotWidth / nx) ||
        dy.Count() == 0 || !WalkableStep(gs.PlotHeight / gs.GraphYDecades[g]))
        return false;
    PictureBox& p = Window().picture1;
    ResetAxisPens(true);
    AxisLinesOnScreen();
    p.FontSize = 8;
    p.FontBold = false;
    LinearScreenXTicks();
    ScreenDecadeTicks(false, dy.lo, gs.GraphYDecades[g]);
    gs.GraphYDecades[g] = dy.Count();
    const double xr = gs.GraphXMax[g] - gs.GraphXMin[g];
    DecadeMarks({false, dy.lo, dy.hi, gs.GraphXMin[g], gs.GraphXMax[g], xr / 60, 0, 3});
    const double A = gs.PlotAspect;
    L_Line(100, RoundHalfEven(400 * A + 30), 500, RoundHalfEven(400 * A + 30));
    L_Line(80, RoundHalfEven(400 * A + 10), 80, 10);
    TickWalk(1000, 5000, 4000 / nx, [&](double c, int k) {
        const int x = RoundHalfEven(c / 10);
        L_Line(x, RoundHalfEven(400 * A + 30), x, RoundHalfEven(400 * A + 25));
        L_Line(x, 0, x, 5);
        SetText(XTickText(gs.GraphXMin[g] + k * gs.GraphXStep[g]), RoundHalfEven((c - 50) / 10),
                RoundHalfEven(400 * A + 37), 0, 1);
    });
    return true;
}

bool Kalplot::AssiLogXNormY() {
    const int g = G();
    if (!IsGraphSlot(g)) return false;
    GraphState& gs = state_.graphs;
    double ny = 0;
    const DecadeBounds dx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    if (!LinearIntervals(gs.GraphYMin[g], gs.GraphYMax[g], gs.GraphYStep[g], ny) || !WalkableStep(gs.PlotHeight / ny) ||
        dx.Count() == 0)
        return false;
    GraphWindowModel& w = Window();
    PictureBox& p = w.picture1;
    const double A = gs.PlotAspect;
    p.DrawWidth = 1;
    w.Picture2.DrawWidth = 1;
    // Drawn with the pen the earlier drawing left, before the width is reset.
    L_Line(80, RoundHalfEven(400 * A + 10), 80, 10);
    ResetAxisPens(false);
    AxisLinesOnScreen();
    p.FontSize = 10;
    p.FontBold = false;
    LinearScreenYTicks();
    gs.GraphXDecades[g] = dx.Count();
    ScreenDecadeTicks(true, dx.lo, gs.GraphXDecades[g]);
    const double yr = gs.GraphYMax[g] - gs.GraphYMin[g];
    DecadeMarks({true, dx.lo, dx.hi, gs.GraphYMin[g], gs.GraphYMax[g], yr / 60, 0, 0});
    TickWalk(4000 * A + 100, 100, -(4000 * A / ny), [&](double c, int k) {
        const int y = RoundHalfEven(c / 10);
        L_Line(80, y, 85, y);
        L_Line(510, y, 505, y);
        SetText(ShortText(gs.GraphYMin[g] + k * gs.GraphYStep[g]), 45, RoundHalfEven((c - 50) / 10), 0, 1);
    });
    return true;
}

// --------------------------------------------------- REE and spider axes --

bool Kalplot::PatternAxes(const QStringList& names, bool spider) {
    const int g = G();
    if (!IsGraphSlot(g)) return false;
    GraphState& gs = state_.graphs;
    const int n = static_cast<int>(names.size());
    const double W = gs.PlotWidth, H = gs.PlotHeight, PA = gs.PlotAspect;
    const bool positive = gs.GraphYMin[g] > 0 && gs.GraphYMax[g] > 0;
    const DecadeBounds d = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g], 1);
    // A spider graph with a limit of 0 or less stops after its element
    // labels; every other case needs decades that divide the axis.
    const bool labelsOnly = spider && !positive;
    if (n == 0 || (!labelsOnly && (d.Count() == 0 || !WalkableStep(H / gs.GraphYDecades[g])))) return false;

    GraphWindowModel& w = Window();
    PictureBox& p = w.picture1;
    p.DrawWidth = 1;
    LineWidth = 1;
    p.ForeColor = kAxisBlack;
    AxisLinesOnScreen();
    p.FontSize = 8;
    p.FontBold = false;
    int k = -1;
    TickWalk(100, 100 + W, W / (n + 1), [&](double x, int) {
        ++k;
        if (k < 1 || k > n) return;
        p.Line(x, 80, x, 75, kAxisBlack);
        const QString& label = names[k - 1];
        const QString widthText = spider ? GeneralText(LeadingNumber(label)) : QStringLiteral("0");
        p.ForeColor = kAxisBlack;
        p.CurrentX = x - p.TextWidth(widthText) / 2;
        p.CurrentY = 70;
        p.Print(label);
    });
    if (labelsOnly) return true;

    const int e0 = DecadeWholePart(gs.GraphYMin[g]);
    const QString plainE0 = GeneralText(e0);
    TickWalk(100, 100 + H, H / gs.GraphYDecades[g], [&](double y, int tick) {
        p.Line(80, y, 75, y, kAxisBlack);
        p.ForeColor = kAxisBlack;
        p.CurrentX = 50 - p.TextWidth(plainE0);
        p.CurrentY = y - p.TextHeight(plainE0) / 2;
        p.Print(DecadeLabel(e0 + tick + 1));
    });

    auto yOf = [&](double L) { return PatternYm(L, d, PA); };
    const double rightEdge = spider ? n + 1 : 16;
    for (int dec = d.lo + 1; dec <= d.hi; ++dec) {
        SetText(DecadeLabel(dec), 45, RoundHalfEven(yOf(dec) - 5), 0, 1);
        const double step = Pow10(dec - 1), top = Pow10(dec);
        for (double v = step; NotPast(v, top, step); v += step) {
            const double L = Log10Value(v);
            w.Picture2.Line(0, L, 0.3, L, kAxisBlack);
            w.Picture2.Line(rightEdge - 0.3, L, rightEdge, L, kAxisBlack);
            const int y = RoundHalfEven(yOf(L));
            L_Line(80, y, 85, y);
            L_Line(505, y, 510, y);
        }
    }
    const int yLo = RoundHalfEven(10 + 400 * PA);
    SetText(DecadeLabel(d.lo), 45, RoundHalfEven(10 + 400 * PA - 5), 0, 1);
    L_Line(505, yLo, 510, yLo);
    L_Line(80, yLo, 85, yLo);
    L_Line(100, RoundHalfEven(30 + 400 * PA), 500, RoundHalfEven(30 + 400 * PA));
    L_Line(80, RoundHalfEven(10 + 400 * PA), 80, 10);
    // Element positions: a counter from 100 by 400 / 14 (REE) or 400 / n
    // (spider), one element at each step.
    const double metaStep = spider ? 4000.0 / (10 * n) : 4000.0 / 140;
    double x = 100;
    for (int e = 1; e <= n && x <= 500; ++e, x += metaStep) {
        L_Line(RoundHalfEven(x), RoundHalfEven(30 + 400 * PA), RoundHalfEven(x), RoundHalfEven(35 + 400 * PA));
        SetText(names[e - 1], RoundHalfEven(x - 2), RoundHalfEven(37 + 400 * PA), 0, 1);
    }
    // The patterns drawn after the axes are clipped to the plot box, the
    // band of the decades between the frame's sides, as Picture2 clips them
    // on screen: a value above the Y range draws no line or symbol outside
    // the frame.  The clip ends with the file.
    if (dc_) dc_->SetClipRects({QRect(80, 10, 510 - 80, yLo - 10)});
    return true;
}

bool Kalplot::REE_ASSI() {
    QStringList names;
    for (int i = 1; i <= 15; ++i) names.append(state_.ReeNames[static_cast<size_t>(i)]);
    return PatternAxes(names, false);
}

bool Kalplot::SPIDER_ASSI(const QStringList& elementNames) { return PatternAxes(elementNames, true); }

}  // namespace kalvora
