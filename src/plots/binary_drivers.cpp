/*
 * Draws the binary graph held in the current slot, with one shared routine, Drive, behind four
 * thin drivers. A constant DriverKind gives Drive what differs between them. DrawBinaryGraph picks
 * the driver from the axis mode text stored in the slot, in the form that AxisModeOf composes.
 * Drive first checks slot, columns, size, values and colours; only then does it open the graph and
 * add model curves, axes, diagram, symbols and titles, in that order. StoreSymbolStyle settles the
 * symbol size that Drive reads, so it has to run before the drawing.
 */
#include "plots/binary_drivers.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "diagrams/diagram.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "plots/model_curves.h"
#include "state/rounding.h"
#include "state/single_range.h"
#include "state/text_record_file.h"
#include "symbols/linear_symbols.h"
#include "symbols/log_symbols.h"
#include "symbols/point_registry.h"
#include "symbols/plot_helpers.h"
#include "symbols/sample_style.h"

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");

// A sample's symbol.  Only the log-log form can refuse a point, and says so
// through the prompter; the others are called without one.
using SymbolFn = bool (*)(AppState&, const QString&, double, double, int16_t, QRgb, double, Prompter&);
// Gives a symbol function that takes no prompter the signature of SymbolFn. The wrapped function
// is a template argument, so an instance is an ordinary function whose address fits in a
// DriverKind constant.
template <bool (*Form)(AppState&, const QString&, double, double, int16_t, QRgb, double)>
bool WithoutMessages(AppState& s, const QString& name, double x, double y, int16_t size, QRgb col, double code,
                     Prompter&) {
    return Form(s, name, x, y, size, col, code);
}

enum class Creation { Rect, LogY, LogX, LogLog };

// What tells the four drivers apart.
struct DriverKind {
    Creation creation;
    bool (Kalplot::*axes)();
    SymbolFn symbol;
    const char* warningTitle;
    bool roundsCode;  // the log-log driver rounds the symbol code to a whole number
};

constexpr DriverKind kNormNorm{Creation::Rect, &Kalplot::assi, &WithoutMessages<InsertPoint>, "Attention", false};
constexpr DriverKind kNormLog{Creation::LogY, &Kalplot::AssiXnormLogYGraph, &WithoutMessages<LOGY_InsertPoint>,
                              "Attention", false};
constexpr DriverKind kLogNorm{Creation::LogX, &Kalplot::AssiLogXNormY, &WithoutMessages<LOGX_InsertPoint>, "Error",
                              false};
constexpr DriverKind kLogLog{Creation::LogLog, &Kalplot::LogAssi, &LOG_InsertPoint, "Attention", true};

// The comparisons are strict, so a value equal to a limit is inside: with limits 0 and 10, both 0
// and 10 are drawn.
bool Outside(const GraphState& gs, int g, double x, double y) {
    return x > gs.GraphXMax[g] || x < gs.GraphXMin[g] || y > gs.GraphYMax[g] || y < gs.GraphYMin[g];
}

bool Drive(AppState& state, Prompter& prompter, const DriverKind& kind) {
    GraphState& gs = state.graphs;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g)) {
        prompter.Message(QStringLiteral("An Error Occurred: no graph to draw"), MsgButtons::Ok, kError);
        return false;
    }
    // Columns count from 1 and the slot keeps only their numbers, so they are checked against the
    // present ElementCount before they index the values and the names.
    const int xc = gs.GraphXElement[g], yc = gs.GraphYElement[g];
    if (xc < 1 || xc > state.ElementCount || yc < 1 || yc > state.ElementCount) {
        prompter.Message(QStringLiteral("An Error Occurred: a column of graph %1 no longer exists").arg(g),
                         MsgButtons::Ok, kError);
        return false;
    }
    // Stays 0 for the other three kinds, which take width and height from the slot; a log-log
    // graph is created from this code instead.
    int16_t sizeType = 0;
    if (kind.creation == Creation::LogLog) {
        sizeType = SquareSizeType(state.plots.LogLogSize);
        if (sizeType == 0) {
            prompter.Message(QStringLiteral("An Error Occurred: the size of a graph with two logarithmic axes must be "
                                            "300x300, 500x500 or 700x700, not \"%1\"")
                                 .arg(state.plots.LogLogSize),
                             MsgButtons::Ok, kError);
            return false;
        }
    }
    auto plotted = [&](int s) {
        return PassesSampleTest(state, s) && !IsMissing(state.SampleValues(s, xc)) &&
               !IsMissing(state.SampleValues(s, yc));
    };
    // Only the comparison uses six decimals: with a maximum of 10, a value of 10.0000004 rounds to
    // 10 and is drawn, while 10.000001 is outside. The symbol function later receives the
    // unrounded value.
    auto drawn = [&](int s) {
        return plotted(s) && !Outside(gs, g, RoundDecimals(state.SampleValues(s, xc), 6),
                                      RoundDecimals(state.SampleValues(s, yc), 6));
    };
    // A point keeps its values in single precision: a drawn value beyond it
    // would be kept (and saved) as an infinity, so the graph is not drawn.
    for (int s = 1; s <= state.SampleCount; ++s) {
        // Samples outside the axes are exempt because their registry placeholder is made without
        // their values.
        if (!drawn(s)) continue;
        for (const int c : {xc, yc}) {
            const double v = state.SampleValues(s, c);
            if (FitsSingle(v)) continue;
            prompter.Message(QStringLiteral("An Error Occurred: sample %1 cannot be plotted: in column %2 %3.")
                                 .arg(state.SampleNames[static_cast<size_t>(s)],
                                      state.ElementNames[static_cast<size_t>(c)], BeyondSingleText(v)),
                             MsgButtons::Ok, kError);
            return false;
        }
    }
    // The predicate must select the same samples as the symbol loop below, which dereferences
    // SampleColour without testing it.
    if (!ColoursUsable(state, prompter, drawn)) return false;

    Kalplot& kp = KalplotObj(state);
    // Made before the graph is opened, so its destructor also runs on the early return taken when
    // the axes fail.
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(state, g);
    switch (kind.creation) {
    case Creation::Rect: kp.NewRectGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]); break;
    case Creation::LogY: kp.NewXnormLogYGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]); break;
    case Creation::LogX: kp.NewLogXNormYGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]); break;
    case Creation::LogLog: kp.NewLogLogGraph(file, sizeType, prompter); break;
    }
    disegnaMOD(state, prompter);
    if (!(kp.*kind.axes)()) {
        prompter.Message(QStringLiteral("An Error Occurred: the axes of graph %1 cannot be drawn from its limits and "
                                        "steps")
                             .arg(g),
                         MsgButtons::Ok, kError);
        return false;
    }
    Diagram(state, gs.GraphDiagramName[g], prompter);

    // The samples' symbols in one pass: the pictures announce the pass once.
    GraphWindowModel& win = gs.GraphWindows(g);
    const PicturePass pass({&win.picture1, &win.Picture2});
    int outside = 0;
    for (int s = 1; s <= state.SampleCount; ++s) {
        if (!plotted(s)) continue;
        const double xv = state.SampleValues(s, xc), yv = state.SampleValues(s, yc);
        if (Outside(gs, g, RoundDecimals(xv, 6), RoundDecimals(yv, 6))) {
            // An outside sample still takes its registry entry in sample order, and is counted for
            // the single warning after the loop.
            RegisterPlaceholder(state, g);
            ++outside;
            continue;
        }
        double code = SampleSymbolCode(state, s);
        // Halves go to the even neighbour: a code of 2.5 becomes 2 and 3.5 becomes 4.
        if (kind.roundsCode) code = RoundHalfEven(code);
        kind.symbol(state, state.SampleNames[static_cast<size_t>(s)], xv, yv, gs.GraphSymbolSize[g],
                    *SampleColour(state, s), code, prompter);
    }
    OutOfAreaWarning(prompter, outside, QString::fromLatin1(kind.warningTitle));
    kp.asseXTitle(state.ElementNames[static_cast<size_t>(xc)], 10);
    kp.asseYTitle(state.ElementNames[static_cast<size_t>(yc)], 10);
    kp.Finegraph();
    kp.MostraSpecifiche = true;
    kp.Evidenzia = true;
    return true;
}

}  // namespace

bool DisegnaNormXNormY(AppState& state, Prompter& prompter) { return Drive(state, prompter, kNormNorm); }
bool DisegnaNormXLogY(AppState& state, Prompter& prompter) { return Drive(state, prompter, kNormLog); }
bool DisegnaLogXNormY(AppState& state, Prompter& prompter) { return Drive(state, prompter, kLogNorm); }
bool DisegnaLogXLogY(AppState& state, Prompter& prompter) { return Drive(state, prompter, kLogLog); }

// An invalid slot gives an empty mode, which matches no driver and ends in the message below, so
// GraphAxisMode is not indexed with a bad number. The comparison is exact, letter case included.
bool DrawBinaryGraph(AppState& state, Prompter& prompter) {
    const int g = state.graphs.CurrentGraph;
    const QString mode = IsGraphSlot(g) ? state.graphs.GraphAxisMode[g] : QString();
    if (mode == QLatin1String("normx-normy")) return DisegnaNormXNormY(state, prompter);
    if (mode == QLatin1String("normx-logy")) return DisegnaNormXLogY(state, prompter);
    if (mode == QLatin1String("logx-normy")) return DisegnaLogXNormY(state, prompter);
    if (mode == QLatin1String("logx-logy")) return DisegnaLogXLogY(state, prompter);
    prompter.Message(QStringLiteral("An Error Occurred: graph %1 has no axis mode to draw").arg(g), MsgButtons::Ok,
                     kError);
    return false;
}

// Only the exact text "LOG" selects a logarithmic axis; other text counts as linear. "LOG" and
// "LIN" give "logx-normy".
QString AxisModeOf(const QString& xScale, const QString& yScale) {
    const bool logX = xScale == QLatin1String("LOG"), logY = yScale == QLatin1String("LOG");
    return QString::fromLatin1(logX ? "logx-" : "normx-") + QString::fromLatin1(logY ? "logy" : "normy");
}

// A readable text replaces the stored value. Otherwise a permitted value stays and another becomes
// the default: an unreadable size leaves a stored 6 alone but turns a stored 0 into 4, and an
// unreadable width turns anything but 1 into 2.
void StoreSymbolStyle(GraphState& gs, int g, const QString& size, const QString& width) {
    if (const auto v = SymbolSizeOfText(size)) gs.GraphSymbolSize[g] = *v;
    else if (gs.GraphSymbolSize[g] != 2 && gs.GraphSymbolSize[g] != 6) gs.GraphSymbolSize[g] = 4;
    if (const auto v = WidthOfText(width)) gs.GraphSymbolLineWidth[g] = *v;
    else if (gs.GraphSymbolLineWidth[g] != 1) gs.GraphSymbolLineWidth[g] = 2;
}

}  // namespace kalvora
