#include "canvas/kalplot.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot_internal.h"
#include "canvas/plot_mapping.h"
#include "platform/picture_box.h"
#include "platform/prompter.h"
#include "state/app_state.h"

#include <cmath>

namespace kalvora {

using namespace kalplot_internal;

// ---------------------------------------------------------------------------
// graph windows

int16_t Kalplot::G() const { return state_.graphs.CurrentGraph; }

GraphWindowModel& Kalplot::Window() { return state_.graphs.GraphWindows(G()); }

void Kalplot::ShowError(Prompter& prompter) {
    prompter.Message(QStringLiteral("An Error Occurred"), MsgButtons::Ok, QStringLiteral("Error"));
}

bool Kalplot::StartGraphPath(QString& file) {
    file += QStringLiteral(".wmf");
    return IsGraphSlot(G());
}

// The steps every X-Y, REE and spider window takes, in this order: sizes,
// point count, picture1's place and size, the window's growth, the decades,
// the scale of picture1, Picture2 over the plot box, the window shown with
// its caption and Tag, the metafile opened with its white rectangle and
// black frame.
void Kalplot::OpenXYWindow(const QString& file, const XYWindowLayout& layout) {
    GraphState& gs = state_.graphs;
    const int g = G();
    gs.GraphPictureWidth[g] = static_cast<int16_t>(layout.dimX + 130);
    gs.GraphPictureHeight[g] = static_cast<int16_t>(layout.dimY + 130);
    gs.PlotWidth = layout.dimX;
    gs.PlotHeight = layout.dimY;
    gs.PlotAspect = layout.dimX != 0 ? double(gs.PlotHeight) / gs.PlotWidth : 0.0;
    gs.GraphPointCount[g] = 0;
    gs.GraphFromEarlierData[g] = false;  // drawn now from the data set loaded
    GraphWindowModel& w = Window();
    const double pw = gs.GraphPictureWidth[g], ph = gs.GraphPictureHeight[g];
    w.picture1.Move(0, 0, pw, ph);
    w.GrowToHold(static_cast<int>(pw), static_cast<int>(ph), layout.growthTwips);
    if (layout.xDecades) gs.GraphXDecades[g] = *layout.xDecades;
    if (layout.yDecades) gs.GraphYDecades[g] = *layout.yDecades;
    w.picture1.Scale(0, gs.GraphPictureHeight[g], gs.GraphPictureWidth[g], 0);
    if (layout.upperScale) {
        const auto& [left, top, right, bottom] = *layout.upperScale;
        w.Picture2.Move(100, gs.GraphPictureHeight[g] - 30, gs.PlotWidth, gs.PlotHeight);
        w.Picture2.SetVisible(true);
        w.Picture2.Scale(left, top, right, bottom);
    }
    gs.GraphPointCount[g] = 0;
    w.Show();
    w.SetCaption(QStringLiteral("Fig.%1: ").arg(g) + layout.title + kCaptionEnd);
    w.SetTag(QString::number(g));
    if (layout.setsLineWidth) LineWidth = 1;
    const double H = gs.PlotAspect;
    // Every X-Y, REE and spider graph gets the wide frame, 2300 by
    // 3.8 (400 H + 130), which at the reference device holds the whole
    // drawing (x to 510, y to 400 H + 130).  A frame of the bare drawing
    // size, 510 by 400 H + 130, would show other programs only about a
    // quarter of each side, so it is not used for any kind.
    OpenGraphMeta(file, kWideFrameWidth, RoundHalfEven(kWideFrameHeightFactor * (400 * H + 130)));
    LineColor = kWhite;
    L_Rectangle(1, 1, 510, RoundHalfEven(400 * H + 130 - 1), 0, 0, kDefaultColour, 0);
    LineColor = kBlack;
    L_Rectangle(80, layout.frameTop, 510, RoundHalfEven(400 * H + 30), 0, 0, kDefaultColour, 0);
}

void Kalplot::OpenGraphMeta(const QString& file, int32_t R, int32_t b) {
    const int g = G();
    // OpenMeta first finishes a file still open, which may be this slot's
    // own from a pass that never reached Finegraph.  The slot's file is
    // incomplete from here on until this pass's Finegraph.
    const bool opened = OpenMeta(file, 0, 0, R, b);
    state_.graphs.GraphMetafileValid[g] = 0;
    if (opened) metaSlot_ = g;
}

void Kalplot::NewRectGraph(QString& file, int16_t dimX, int16_t dimY) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    XYWindowLayout layout(dimX, dimY, 100,
                          QStringLiteral("%1 vs %2")
                              .arg(ColumnName(state_, gs.GraphXElement[g]), ColumnName(state_, gs.GraphYElement[g])));
    layout.setsLineWidth = true;
    OpenXYWindow(file, layout);
}

void Kalplot::REENewSpiderREEGraph(QString& file, int16_t dimX, int16_t dimY, const QString& normalisationName) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const DecadeBounds y = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g], 1);
    XYWindowLayout layout(dimX, dimY, 1, normalisationName);
    layout.yDecades = y.hi - y.lo;
    layout.upperScale = {0, double(y.hi), 16, double(y.lo)};
    layout.setsLineWidth = true;
    OpenXYWindow(file, layout);
}

void Kalplot::NewSpiderGraph(QString& file, int16_t dimX, int16_t dimY, const QString& referenceName,
                             int16_t spiderElementCount) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const DecadeBounds y = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g], 1);
    XYWindowLayout layout(dimX, dimY, 1, referenceName);
    layout.yDecades = y.hi - y.lo;
    layout.upperScale = {0, double(y.hi), double(spiderElementCount + 1), double(y.lo)};
    layout.setsLineWidth = true;
    OpenXYWindow(file, layout);
}

void Kalplot::NewXnormLogYGraph(QString& file, int16_t dimX, int16_t dimY) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const DecadeBounds y = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    XYWindowLayout layout(dimX, dimY, 100,
                          QStringLiteral("Log(%1) vs %2")
                              .arg(ColumnName(state_, gs.GraphYElement[g]), ColumnName(state_, gs.GraphXElement[g])));
    layout.yDecades = y.hi - y.lo;
    layout.upperScale = {gs.GraphXMin[g], double(y.hi), gs.GraphXMax[g], double(y.lo)};
    layout.frameTop = 0;
    OpenXYWindow(file, layout);
}

void Kalplot::NewLogXNormYGraph(QString& file, int16_t dimX, int16_t dimY) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const DecadeBounds x = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    XYWindowLayout layout(dimX, dimY, 100,
                          QStringLiteral("%1 vs Log(%2)")
                              .arg(ColumnName(state_, gs.GraphYElement[g]), ColumnName(state_, gs.GraphXElement[g])));
    layout.xDecades = x.hi - x.lo;
    layout.upperScale = {double(x.lo), gs.GraphYMax[g], double(x.hi), gs.GraphYMin[g]};
    OpenXYWindow(file, layout);
}

void Kalplot::NewLogLogGraph(QString& file, int16_t tipo, Prompter& prompter) {
    if (!StartGraphPath(file)) return;
    if (tipo < 1 || tipo > 3) {
        ShowError(prompter);
        return;
    }
    const GraphState& gs = state_.graphs;
    const int g = G();
    // A square picture of 300, 500 or 700 pixels: the plot box is 130 smaller.
    const auto plot = static_cast<int16_t>((tipo == 1 ? 300 : tipo == 2 ? 500 : 700) - 130);
    const DecadeBounds x = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const DecadeBounds y = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    XYWindowLayout layout(plot, plot, 100,
                          QStringLiteral("Log(%1) vs Log(%2)")
                              .arg(ColumnName(state_, gs.GraphYElement[g]), ColumnName(state_, gs.GraphXElement[g])));
    layout.xDecades = x.hi - x.lo;
    layout.yDecades = y.hi - y.lo;
    layout.upperScale = {double(x.lo), double(y.hi), double(x.hi), double(y.lo)};
    OpenXYWindow(file, layout);
}

void Kalplot::NewTriplot(QString& file, int16_t tipo, Prompter& prompter) {
    if (!StartGraphPath(file)) return;
    const int g = G();
    if (tipo < 1 || tipo > 3) {
        ShowError(prompter);
        return;
    }
    GraphState& gs = state_.graphs;
    gs.PlotWidth = tipo == 1 ? 300 : tipo == 2 ? 500 : 700;
    gs.PlotHeight = static_cast<int32_t>(std::floor(gs.PlotWidth * kTernarySin60));
    gs.GraphPointCount[g] = 0;
    gs.GraphFromEarlierData[g] = false;  // drawn now from the data set loaded
    GraphWindowModel& w = Window();
    PictureBox& p1 = w.picture1;
    p1.Cls();
    p1.Move(0, 0, gs.PlotWidth, gs.PlotHeight);
    w.GrowToHold(gs.PlotWidth, gs.PlotHeight, 100);
    p1.Scale(-10, 110, 85, -10);
    p1.DrawWidth = 2;
    p1.Line(0, 0, 75, 0);
    p1.Line(75, 0, 37.5, 100);
    p1.Line(0, 0, 37.5, 100);
    w.Show();
    QString top, left, right;
    if (gs.GraphDiagramName[g] == QStringLiteral("none")) {
        left = ColumnName(state_, gs.GraphApexLeft[g].toInt());
        top = ColumnName(state_, gs.GraphApexTop[g].toInt());
        right = ColumnName(state_, gs.GraphApexRight[g].toInt());
    } else {
        left = gs.GraphApexLeft[g].toString();
        top = gs.GraphApexTop[g].toString();
        right = gs.GraphApexRight[g].toString();
    }
    w.SetCaption(QStringLiteral("Fig.%1: %2 - %3 - %4").arg(g).arg(left, top, right) + kCaptionEnd);
    w.SetTag(QString::number(g));
    OpenGraphMeta(file, kTernaryMetaFrameWidth, kTernaryMetaFrameHeight);
    L_Line(20, 453, 271, 20, 1, kBlack, 0);
    L_Line(20, 453, 523, 453, 1, kBlack, 0);
    L_Line(523, 453, 272, 20, 1, kBlack, 0);
    gs.PlotAspect = double(gs.PlotWidth) / gs.PlotHeight;
}

void Kalplot::Finegraph() { FinishMeta(true); }

}  // namespace kalvora
