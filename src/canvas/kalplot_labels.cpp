/*
 * Prints text labels on a graph twice: in a picture box on screen, and through SetText at rounded
 * metafile coordinates. Apart from the shared helper LogLabel, each method first checks the
 * current graph slot, then works out the position for both outputs, sets font and colour, and
 * prints. Linear and triangular labels go to picture1; labels with a logarithmic axis go to
 * Picture2 by way of LogLabel. Linear and logarithmic positions come from the slot's axis limits,
 * so those must be set before a label is drawn.
 */
#include "canvas/kalplot.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot_internal.h"
#include "canvas/plot_mapping.h"
#include "platform/picture_box.h"
#include "state/app_state.h"
#include "state/log10.h"

namespace kalvora {

using namespace kalplot_internal;

namespace {

// Metafile x of the key lines beside a triangular diagram.
constexpr int kTernaryKeyXm = 2;

}  // namespace

// ---------------------------------------------------------------------------
// labels

void Kalplot::Testo(double x1, double y1, const QString& Text1, int16_t col, double size1) {
    // The slot number indexes the axis limit arrays below, so it is checked before the first of
    // them is read.
    const int g = G();
    if (!IsGraphSlot(g)) return;
    GraphState& gs = state_.graphs;
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g], dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    if (dx == 0 || dy == 0) return;
    // Both outputs start from these two fractions, which keeps the label at the same relative
    // place in the window and in the metafile.
    const double fx = AxisFraction(x1, gs.GraphXMin[g], gs.GraphXMax[g]);
    const double fy = AxisFraction(y1, gs.GraphYMin[g], gs.GraphYMax[g]);
    const double H = gs.PlotAspect;
    PictureBox& p1 = Window().picture1;
    p1.FontBold = false;
    p1.FontSize = size1;
    p1.ForeColor = QBColour(col);
    p1.CurrentX = ScreenFromFraction(fx, gs.PlotWidth);
    p1.CurrentY = ScreenFromFraction(fy, gs.PlotHeight);
    p1.Print(Text1);
    SetText(Text1, RoundHalfEven(XmFromFraction(fx)), RoundHalfEven(YmFromFraction(fy, H)), 0,
            RoundHalfEven(size1 / 10), QString(), 0);
}

// The caller passes two positions: sx and sy are picture coordinates, used as they stand, while fx
// and fy are axis fractions for the metafile. Only the caller knows which axis is logarithmic, and
// it must already have checked the slot and ruled out an empty axis span.
void Kalplot::LogLabel(PictureBox& pic, double sx, double sy, double fx, double fy, const QString& text, int16_t col,
                       double size1, int32_t fs, bool setBoldOff) {
    const double H = state_.graphs.PlotAspect;
    if (setBoldOff) pic.FontBold = false;
    pic.FontSize = size1;
    pic.ForeColor = QBColour(col);
    pic.CurrentX = sx;
    pic.CurrentY = sy;
    pic.Print(text);
    SetText(text, RoundHalfEven(XmFromFraction(fx)), RoundHalfEven(YmFromFraction(fy, H)), 0, fs, QString(), 0);
}

void Kalplot::Log_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    GraphState& gs = state_.graphs;
    const double lxMin = Log10Value(gs.GraphXMin[g]), lxMax = Log10Value(gs.GraphXMax[g]);
    const double lyMin = Log10Value(gs.GraphYMin[g]), lyMax = Log10Value(gs.GraphYMax[g]);
    if (lxMax == lxMin || lyMax == lyMin) return;
    // The logarithm itself is the picture coordinate: a label at x1 = 1000 is printed at CurrentX
    // 3, with no scaling by PlotWidth as in Testo.
    const double lx = Log10Value(x1), ly = Log10Value(y1);
    LogLabel(Window().Picture2, lx, ly, LogFraction(lx, lxMin, lxMax), LogFraction(ly, lyMin, lyMax), Text1, col, size1,
             RoundHalfEven(2 * size1 / 10), false);
}

void Kalplot::LogY_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    GraphState& gs = state_.graphs;
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g];
    const double lyMin = Log10Value(gs.GraphYMin[g]), lyMax = Log10Value(gs.GraphYMax[g]);
    if (dx == 0 || lyMax == lyMin) return;
    // Only y is converted here; x1 goes to the picture in data units and gets its fraction from
    // the linear span.
    const double ly = Log10Value(y1);
    LogLabel(Window().Picture2, x1, ly, AxisFraction(x1, gs.GraphXMin[g], gs.GraphXMax[g]),
             LogFraction(ly, lyMin, lyMax), Text1, col, size1, RoundHalfEven(size1 / 10), false);
}

void Kalplot::LogX_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    GraphState& gs = state_.graphs;
    const double dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    const double lxMin = Log10Value(gs.GraphXMin[g]), lxMax = Log10Value(gs.GraphXMax[g]);
    if (dy == 0 || lxMax == lxMin) return;
    const double lx = Log10Value(x1);
    // The mirror case of LogY_Testo: lx is in decades and y1 stays in data units.
    LogLabel(Window().Picture2, lx, y1, LogFraction(lx, lxMin, lxMax),
             AxisFraction(y1, gs.GraphYMin[g], gs.GraphYMax[g]), Text1, col, size1, RoundHalfEven(size1 / 10), false);
}

void Kalplot::T_Testo(double x111, double y111, double z111, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    const auto at = TernaryLabelPosition(x111, y111, z111);
    if (!at) return;  // a composition that sums to 0 has no place
    const double X = at->X, Y = at->Y;
    PictureBox& p1 = Window().picture1;
    p1.FontSize = size1;
    p1.ForeColor = QBColour(col);
    p1.CurrentX = X;
    p1.CurrentY = Y;
    p1.Print(Text1);
    SetText(Text1, RoundHalfEven(TernaryLabelXm(X)), RoundHalfEven(TernaryLabelYm(Y)), 0, RoundHalfEven(2 * size1 / 10),
            QString(), 0);
}

// Here y112 is already a picture coordinate, not part of a composition, so there is no position
// lookup that could fail as in T_Testo.
void Kalplot::T_Testo1(double y112, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    PictureBox& p1 = Window().picture1;
    p1.FontSize = size1;
    p1.ForeColor = QBColour(col);
    p1.CurrentX = -5;
    p1.CurrentY = y112;
    p1.Print(Text1);
    // On screen the key stands left of the triangle at x -5, which in the
    // metafile would be x -13, left of the frame, where other programs cut
    // it off; there the key starts just inside the frame's left edge.
    SetText(Text1, kTernaryKeyXm, RoundHalfEven(TernaryLabelYm(y112)), 0, RoundHalfEven(2 * size1 / 10), QString(), 0);
}

}  // namespace kalvora
