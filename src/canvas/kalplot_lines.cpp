/*
 * Draws straight lines given in data coordinates, on linear, logarithmic and triangular graphs,
 * and a polyline read from a file. Each line goes to a picture box for the screen and then to the
 * metafile, mostly through L_Line; Spezzata fills the shared point buffer and calls DrawBuffer
 * itself. Linear and triangular lines use picture1, logarithmic ones Picture2. The LineWidth
 * member carries state between calls: Una_Linea and T_line set it, and the logarithmic methods use
 * it as they find it.
 */
#include "canvas/kalplot.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot_internal.h"
#include "canvas/plot_mapping.h"
#include "platform/picture_box.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/text_record_file.h"

#include <utility>
#include <vector>

namespace kalvora {

using namespace kalplot_internal;

// ---------------------------------------------------------------------------
// lines in data coordinates

void Kalplot::Una_Linea(double x1, double y1, double x2, double y2, Colour col) {
    // The slot test must come first, since g indexes the limit and line width arrays.
    const int g = G();
    if (!IsGraphSlot(g)) return;
    GraphState& gs = state_.graphs;
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g], dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    if (dx == 0 || dy == 0) return;  // an empty axis range has no place for the line
    PictureBox& p1 = Window().picture1;
    p1.DrawWidth = gs.GraphLineWidth[g];
    const double xMin = gs.GraphXMin[g], xMax = gs.GraphXMax[g], yMin = gs.GraphYMin[g], yMax = gs.GraphYMax[g];
    const double sx1 = ScreenLinear(x1, xMin, xMax, gs.PlotWidth), sy1 = ScreenLinear(y1, yMin, yMax, gs.PlotHeight);
    const double sx2 = ScreenLinear(x2, xMin, xMax, gs.PlotWidth), sy2 = ScreenLinear(y2, yMin, yMax, gs.PlotHeight);
    p1.FillStyle = 1;
    // A colour that is not set becomes black on the screen, while L_Line below gets col unresolved
    // and leaves the choice to the pen selection.
    p1.Line(float(sx1), float(sy1), float(sx2), float(sy2), col.value_or(kBlack));
    const double H = gs.PlotAspect;
    auto xm = [&](double x) { return LinearXmLine(x, xMin, xMax); };
    auto ym = [&](double y) { return LinearYmSplit(y, yMin, yMax, H); };
    // Storing the width also affects later logarithmic lines, which pass LineWidth to L_Line
    // instead of reading GraphLineWidth.
    LineWidth = gs.GraphLineWidth[g];
    L_Line(RoundHalfEven(xm(x1)), RoundHalfEven(ym(y1)), RoundHalfEven(xm(x2)), RoundHalfEven(ym(y2)),
           gs.GraphLineWidth[g], col, 0);
}

// Common gate of the three logarithmic line methods, to be called before any logarithm is taken.
// An invalid slot ends the call silently, while a zero coordinate is reported through the
// prompter. All four coordinates are tested, including those that belong to a linear axis, so
// LOGX_Linea refuses a line with y1 = 0.
bool Kalplot::LogLineStart(double x1, double y1, double x2, double y2, Prompter& prompter) {
    if (!IsGraphSlot(G())) return false;
    if (x1 == 0 || y1 == 0 || x2 == 0 || y2 == 0) {
        ShowError(prompter);
        return false;
    }
    return true;
}

// Takes coordinates already in the units of Picture2: the logarithm for a logarithmic axis, the
// plain data value for a linear one.
void Kalplot::UpperPictureLine(double x1, double y1, double x2, double y2, Colour col) {
    PictureBox& p2 = Window().Picture2;
    p2.FillStyle = 1;
    p2.Line(x1, y1, x2, y2, col.value_or(kBlack));
}

void Kalplot::LOG_Linea(double x1, double y1, double x2, double y2, Colour col, Prompter& prompter) {
    if (!LogLineStart(x1, y1, x2, y2, prompter)) return;
    const int g = G();
    GraphState& gs = state_.graphs;
    const double lx1 = Log10Value(x1), ly1 = Log10Value(y1), lx2 = Log10Value(x2), ly2 = Log10Value(y2);
    // The metafile position is measured against these decade bounds rather than the raw axis
    // limits. Equal bounds leave no span to divide, so the test below stops before either output
    // is touched.
    const DecadeBounds bx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const DecadeBounds by = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    if (bx.hi == bx.lo || by.hi == by.lo) return;
    UpperPictureLine(lx1, ly1, lx2, ly2, col);
    const double H = gs.PlotAspect;
    L_Line(RoundHalfEven(LogXm(lx1, bx)), RoundHalfEven(LogYm(ly1, by, H)), RoundHalfEven(LogXm(lx2, bx)),
           RoundHalfEven(LogYm(ly2, by, H)), LineWidth, col, 0);
}

void Kalplot::LOGX_Linea(double x1, double y1, double x2, double y2, Colour col, Prompter& prompter) {
    if (!LogLineStart(x1, y1, x2, y2, prompter)) return;
    const int g = G();
    GraphState& gs = state_.graphs;
    const double lx1 = Log10Value(x1), lx2 = Log10Value(x2);
    const DecadeBounds bx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const double dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    if (bx.hi == bx.lo || dy == 0) return;
    // The picture gets y in data units, but x as a logarithm; the metafile x below uses the same
    // logarithm with the decade bounds.
    UpperPictureLine(lx1, y1, lx2, y2, col);
    const double H = gs.PlotAspect;
    auto ym = [&](double y) { return LinearYmLine(y, gs.GraphYMin[g], gs.GraphYMax[g], H); };
    L_Line(RoundHalfEven(LogXm(lx1, bx)), RoundHalfEven(ym(y1)), RoundHalfEven(LogXm(lx2, bx)), RoundHalfEven(ym(y2)),
           LineWidth, col, 0);
}

void Kalplot::LOGY_Linea(double x1, double y1, double x2, double y2, Colour col, Prompter& prompter) {
    if (!LogLineStart(x1, y1, x2, y2, prompter)) return;
    const int g = G();
    GraphState& gs = state_.graphs;
    const double ly1 = Log10Value(y1), ly2 = Log10Value(y2);
    const DecadeBounds by = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g];
    if (by.hi == by.lo || dx == 0) return;
    // The counterpart of LOGX_Linea, with x left in data units and y as a logarithm.
    UpperPictureLine(x1, ly1, x2, ly2, col);
    const double H = gs.PlotAspect;
    auto xm = [&](double x) { return LinearXmLine(x, gs.GraphXMin[g], gs.GraphXMax[g]); };
    L_Line(RoundHalfEven(xm(x1)), RoundHalfEven(LogYm(ly1, by, H)), RoundHalfEven(xm(x2)),
           RoundHalfEven(LogYm(ly2, by, H)), LineWidth, col, 0);
}

// Reads x and y pairs from the file and joins them. The result is false for an invalid slot, a
// file that cannot be opened or read, an empty axis span or no points, and in these cases nothing
// has been drawn.
bool Kalplot::Spezzata(const QString& Source, Colour col) {
    const int g = G();
    if (!IsGraphSlot(g)) return false;
    TextRecordReader reader;
    if (!reader.Open(std::filesystem::path(Source.toStdString()))) return false;
    std::vector<std::pair<double, double>> pts;
    try {
        // The cap of 500 pairs also limits how many entries of pointBuffer_ are written below;
        // further pairs in the file are left unread.
        while (!reader.AtEnd() && pts.size() < 500) {
            const double x = reader.ReadNumber();
            const double y = reader.ReadNumber();
            pts.emplace_back(x, y);
        }
    } catch (const TextRecordError&) {
        return false;
    }
    GraphState& gs = state_.graphs;
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g], dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    if (dx == 0 || dy == 0 || pts.empty()) return false;
    PictureBox& p1 = Window().picture1;
    const double xMin = gs.GraphXMin[g], xMax = gs.GraphXMax[g], yMin = gs.GraphYMin[g], yMax = gs.GraphYMax[g];
    auto sx = [&](double x) { return ScreenLinear(x, xMin, xMax, gs.PlotWidth); };
    auto sy = [&](double y) { return ScreenLinear(y, yMin, yMax, gs.PlotHeight); };
    // Writing k + 1 < size avoids subtracting from an unsigned size. Three points give two
    // segments, and a single point gives none.
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        p1.FillStyle = 1;
        p1.Line(sx(pts[k].first), sy(pts[k].second), sx(pts[k + 1].first), sy(pts[k + 1].second), col.value_or(kBlack));
    }
    // Without a device context the screen drawing alone counts as success.
    if (!dc_) return true;
    const double H = gs.PlotAspect;
    for (size_t k = 0; k < pts.size(); ++k)
        pointBuffer_[k] = QPoint(RoundHalfEven(LinearXmTenfold(pts[k].first, xMin, xMax)),
                                 RoundHalfEven(LinearYmTenfold(pts[k].second, yMin, yMax, H)));
    // The buffer is drawn as one polyline, so the pen is selected once for all points and restored
    // afterwards.
    SelectPen(0, 0, col);
    DrawBuffer(false, static_cast<int>(pts.size()));
    RestorePen();
    return true;
}

// ---------------------------------------------------------------------------
// lines on triangular graphs

void Kalplot::T_line(double a1, double b1, double C1, double a2, double b2, double C2, Colour col) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    GraphState& gs = state_.graphs;
    PictureBox& p1 = Window().picture1;
    // Widths other than 1 and 2 leave the DrawWidth of the picture as the previous drawing set it.
    if (gs.GraphLineWidth[g] == 1) p1.DrawWidth = 1;
    else if (gs.GraphLineWidth[g] == 2) p1.DrawWidth = 2;
    // One transform gives both positions: x and y for the picture, xm and ym for the metafile.
    const auto p = TernaryTransform(a1, b1, C1);
    const auto q = TernaryTransform(a2, b2, C2);
    if (!p || !q) return;  // a composition that sums to 0 has no place
    p1.FillStyle = 1;
    p1.Line(p->x, p->y, q->x, q->y, col.value_or(kBlack));
    // The width is stored for later logarithmic lines, although the L_Line call below passes 0 as
    // its own width.
    LineWidth = gs.GraphLineWidth[g];
    L_Line(RoundHalfEven(p->xm), RoundHalfEven(p->ym), RoundHalfEven(q->xm), RoundHalfEven(q->ym), 0, col, 0);
}

}  // namespace kalvora
