/*
 * Turns the texts of the options dialog into stored graph settings and a redraw, and works out
 * range proposals for its boxes. ApplyGraphOptions reads both axes through ReadAxis, checks a
 * diagram's limits, and then writes to the shared GraphState. After that, either RedrawQfAnor or
 * DrawBinaryGraph draws from what was stored, so the storing has to come first. ProposeAxisRange
 * stores no graph settings: it runs the statistics and adjusts the fields they return, using the
 * StatResult they leave in the shared operations state.
 */
#include "plots/graph_options.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "diagrams/diagram.h"
#include "diagrams/diagram_plots.h"
#include "diagrams/diagram_registry.h"
#include "norms/cipw.h"
#include "platform/prompter.h"
#include "plots/binary_drivers.h"
#include "plots/binary_plot.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/number_format.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "symbols/linear_symbols.h"
#include "symbols/point_registry.h"
#include "symbols/sample_style.h"

#include <QRegularExpression>

#include <cmath>

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");
// ProposeAxisRange compares the last statistic with this value to tell "no value found" from other
// failures.
constexpr double kNoMinimum = 1E101;

// Limits and step of one axis as OK will store them.
struct AxisSetting {
    // The limits to store. On a logarithmic axis they lie slightly inside the checked ones below.
    double max = 0, min = 0;
    std::optional<double> step;  // kept as it was on a logarithmic axis
    // The values the diagram limits are checked against: the limits
    // themselves, or the powers of ten of the exponents.
    double checkedMax = 0, checkedMin = 0;
};

// 10 raised to the exponent, written as text and read back.
double PowerThroughText(double e) { return GeneralText(Pow10(e)).toDouble(); }

// Reads one axis from either its linear boxes or its exponent boxes, as log says; the texts of the
// other set are not looked at. An empty result means the user has already been told why, so the
// caller adds no message.
std::optional<AxisSetting> ReadAxis(Prompter& p, const char* axis, bool log, const QString& maxText,
                                    const QString& minText, const QString& stepText, const QString& topText,
                                    const QString& lowText) {
    auto refuse = [&](const QString& text) -> std::optional<AxisSetting> {
        p.Message(text, MsgButtons::Ok, kError);
        return std::nullopt;
    };
    AxisSetting s;
    if (!log) {
        // All three texts are tested here, which is why the dereferences below need no test of
        // their own.
        for (const QString* t : {&maxText, &minText, &stepText})
            if (!TypedNumber(*t)) return refuse(NotANumberMessage(*t));
        s.max = *TypedNumber(maxText);
        s.min = *TypedNumber(minText);
        s.step = *TypedNumber(stepText);
        if (const std::optional<QString> why = LinearAxisRefusal(axis, s.max, s.min, *s.step)) return refuse(*why);
        s.checkedMax = s.max;
        s.checkedMin = s.min;
        return s;
    }
    for (const QString* t : {&topText, &lowText})
        if (!TypedNumber(*t)) return refuse(NotANumberMessage(*t));
    const std::optional<double> top = TypedNumber(topText), low = TypedNumber(lowText);
    if (const std::optional<QString> why = LogAxisRefusal(axis, *top, *low)) return refuse(*why);
    s.checkedMax = PowerThroughText(*top);
    s.checkedMin = PowerThroughText(*low);
    // The stored limits are moved inward by a hair. Exponents 3 and 0 give checked limits 1000 and
    // 1 but stored limits 999.9999999999 and 1.0000000001. When the dialog reopens, Int(log10) + 1
    // of that maximum gives 3 again, where a maximum of exactly 1000 would give 4. The diagram
    // check uses the exact powers, so a required maximum of 1000 is still met by exponent 3.
    s.max = s.checkedMax - 1E-10;
    s.min = s.checkedMin + 1E-10;
    return s;
}

// The limits that keep a diagram's fields in view.
bool DiagramLimitsKept(Prompter& p, const GraphState& gs, int g, const AxisSetting& x, const AxisSetting& y) {
    // Shows the message and returns false, so each test below can return its result directly. The
    // first test that fails ends the check, and the user sees one message at a time.
    auto refuse = [&](const char* sign, double limit, const char* what, const QString& title) {
        p.Message(QStringLiteral("Values %1 ").arg(QLatin1String(sign)) + GeneralText(limit) +
                      QStringLiteral("are not allowed for ") + QLatin1String(what),
                  MsgButtons::Ok, title);
        return false;
    };
    // A limit equal to the diagram's own passes. With a required Xmax of 77, 77 is accepted and 76
    // is refused.
    if (x.checkedMax < gs.DiagramXMaxLimit[g])
        return refuse("<", gs.DiagramXMaxLimit[g], "Xmax", QStringLiteral("Attention"));
    if (x.checkedMin > gs.DiagramXMinLimit[g]) return refuse(">", gs.DiagramXMinLimit[g], "Xmin", kProgramTitle);
    if (y.checkedMax < gs.DiagramYMaxLimit[g]) return refuse("<", gs.DiagramYMaxLimit[g], "Ymax", kProgramTitle);
    if (y.checkedMin > gs.DiagramYMinLimit[g]) return refuse(">", gs.DiagramYMinLimit[g], "Ymin", kProgramTitle);
    return true;
}

// The Q'(F')-ANOR place of sample s from its norm, when it has one: Or + An
// above 0 and the sample test passed.
std::optional<QfAnorPlace> QfAnorDrawnPlace(const AppState& state, int s) {
    const std::optional<QfAnorPlace> place = QfAnorPlaceOf(state, s);
    if (!place || !PassesSampleTest(state, s)) return std::nullopt;
    return place;
}

// Redraws a diagram whose points come from the CIPW norm instead of two columns. The caller must
// have stored the new limits and steps already. Both failure returns come after that storing,
// hence Failed and not Refused.
OptionsOutcome RedrawQfAnor(AppState& state, Prompter& p, int g) {
    GraphState& gs = state.graphs;
    SetGraphKind(gs, g, GraphKind::XY);
    // Replaces the mode the caller has just stored. This text neither starts with "logx" nor ends
    // with "logy", so code testing for those reads both axes as linear.
    gs.GraphAxisMode[g] = QStringLiteral("normx-normy");
    // The norm comes before the drawing, so that every sample the drawing
    // places has its colour checked first.  A norm that fails tells the
    // user so itself; the redraw goes on as before.
    static_cast<void>(ComputeCipwNorm(state, p));
    // Picks the samples whose colours matter: those with a norm place that is not outside graph g.
    // A bad colour on a sample that would not be drawn does not stop the redraw.
    auto drawn = [&](int s) {
        const std::optional<QfAnorPlace> q = QfAnorDrawnPlace(state, s);
        return q && !QfAnorOutside(gs, g, *q);
    };
    if (!ColoursUsable(state, p, drawn)) return OptionsOutcome::Failed;

    Kalplot& kp = KalplotObj(state);
    // The guard lives until the function returns, so it covers the failure return below as well as
    // the successful one.
    Kalplot::PassGuard guard(kp);
    if (!DrawQfAnorGraph(state, p, g, QStringLiteral("Attention"), QfAnorAxesFailure::Stop)) {
        p.Message(
            QStringLiteral("An Error Occurred: the axes of graph %1 cannot be drawn from its limits and steps").arg(g),
            MsgButtons::Ok, kError);
        return OptionsOutcome::Failed;
    }
    kp.asseXTitle(QStringLiteral("ANOR"), 10);
    kp.asseYTitle(QStringLiteral("Q'-F'"), 10);
    gs.GraphWindows(g).SetCaption(
        QStringLiteral("Fig.%1: QAPF (Right mouse click for option - Double click to change)").arg(g));
    kp.Finegraph();
    kp.MostraSpecifiche = true;
    kp.Evidenzia = true;
    return OptionsOutcome::QfAnorRedrawn;
}

}  // namespace

// Works in two halves: up to the diagram check it only reads and may return Refused, and after
// that it stores and draws, and can no longer refuse. A new check belongs in the first half, or a
// refused OK would leave the graph half changed.
OptionsOutcome ApplyGraphOptions(AppState& state, Prompter& prompter, int g, const GraphOptionsTexts& t) {
    GraphState& gs = state.graphs;
    auto refuse = [&](const QString& text) {
        prompter.Message(text, MsgButtons::Ok, kError);
        return OptionsOutcome::Refused;
    };
    // The slot test must come first, because the other two use g as an index.
    if (!IsGraphSlot(g) || gs.GraphSlotUsed[g] != 1 || gs.GraphIsXY[g] != kTrue)
        return refuse(QStringLiteral("An Error Occurred: the graph this dialog was opened for is no longer open"));
    const QString mode = AxisModeOf(t.xScale, t.yScale);
    const bool logX = mode.startsWith(QLatin1String("logx")), logY = mode.endsWith(QLatin1String("logy"));
    // With both axes logarithmic the square size is used, so unreadable width and height texts are
    // no reason to refuse.
    if (!(logX && logY))
        for (const QString* box : {&t.width, &t.height})
            if (!TypedNumber(*box)) return refuse(NotANumberMessage(*box));
    // A text that is not a number counts as 0 here. That can happen only with two logarithmic
    // axes, as the loop above has refused it otherwise.
    const std::optional<int16_t> width = CheckedRoundToInt16(TypedNumber(t.width).value_or(0));
    const std::optional<int16_t> height = CheckedRoundToInt16(TypedNumber(t.height).value_or(0));
    const bool sizeOk = width && height && *width >= kMinPlotPixels && *width <= kMaxPlotPixels &&
                        *height >= kMinPlotPixels && *height <= kMaxPlotPixels;
    if (logX && logY) {
        if (SquareSizeType(t.squareSize) == 0)
            return refuse(QStringLiteral("An Error Occurred: the graph size must be 300x300, 500x500 or 700x700, not "
                                         "\"%1\"")
                              .arg(t.squareSize));
    } else if (!sizeOk) {
        return refuse(QStringLiteral("An Error Occurred: the width and the height of the graph must be numbers of "
                                     "pixels from %1 to %2")
                          .arg(kMinPlotPixels)
                          .arg(kMaxPlotPixels));
    }
    const std::optional<AxisSetting> x =
        ReadAxis(prompter, "X", logX, t.xMax, t.xMin, t.xStep, t.xTopExponent, t.xLowExponent);
    if (!x) return OptionsOutcome::Refused;
    const std::optional<AxisSetting> y =
        ReadAxis(prompter, "Y", logY, t.yMax, t.yMin, t.yStep, t.yTopExponent, t.yLowExponent);
    if (!y) return OptionsOutcome::Refused;
    // The name "none" marks a graph that is not a diagram and so has no fields to keep in view.
    if (gs.GraphDiagramName[g] != QLatin1String("none") && !DiagramLimitsKept(prompter, gs, g, *x, *y))
        return OptionsOutcome::Refused;

    gs.CurrentGraph = static_cast<int16_t>(g);
    gs.GraphAxisMode[g] = mode;
    // sizeOk can be false here only when both axes are logarithmic; the graph then keeps its
    // earlier width and height.
    if (sizeOk) {
        gs.GraphPlotWidth[g] = *width;
        gs.GraphPlotHeight[g] = *height;
    }
    // The square size is shared by the program's plots and is stored even if an axis is linear.
    // The signal goes out only on a change: going from "500x500" to "700x700" emits it, and
    // pressing OK again does not.
    if (SquareSizeType(t.squareSize) != 0 && state.plots.LogLogSize != t.squareSize) {
        state.plots.LogLogSize = t.squareSize;
        emit state.events.logLogSizeChanged();
    }
    GraphWindowModel& w = gs.GraphWindows(g);
    w.SetSizeTwips(2000, 2000);
    w.Picture2.SetVisible(false);
    gs.GraphXMax[g] = x->max;
    gs.GraphXMin[g] = x->min;
    // A logarithmic axis brings no step, so the last linear step survives for a later return to a
    // linear scale.
    if (x->step) gs.GraphXStep[g] = *x->step;
    gs.GraphYMax[g] = y->max;
    gs.GraphYMin[g] = y->min;
    if (y->step) gs.GraphYStep[g] = *y->step;
    w.picture1.Cls();
    w.Picture2.Cls();
    // This branch leaves before the column loop, so a norm diagram keeps its stored columns and
    // model curve count.
    if (DrawnFromCipwNorm(gs.GraphDiagramName[g])) return RedrawQfAnor(state, prompter, g);

    SetGraphKind(gs, g, GraphKind::XY);
    for (const auto& [name, column] :
         {std::pair{t.xColumn, &gs.GraphXElement}, std::pair{t.yColumn, &gs.GraphYElement}}) {
        // A name that matches no column leaves that axis on its present column; the rest of the
        // settings still apply.
        const int16_t e = FindColumn(state, name);
        if (e == kColumnNotFound) continue;
        // Curves computed for another column do not belong to the new axes.
        if ((*column)[g] != e) gs.GraphModelCount[g] = 0;
        (*column)[g] = e;
    }
    // DrawBinaryGraph is not given g, which is why CurrentGraph had to be set above.
    return DrawBinaryGraph(state, prompter) ? OptionsOutcome::Redrawn : OptionsOutcome::Failed;
}

std::optional<AxisRangeFields> ProposeAxisRange(AppState& state, Prompter& prompter, const QString& xName,
                                                const QString& yName, AxisKind axis, ProposalMember member) {
    OperationsState& o = state.operations;
    // Cleared first, so that a result left by an earlier run cannot be taken for one of this run.
    o.StatResult.reset();
    std::optional<AxisRangeFields> f = ElabDatiObj(state).AutoAxisRange(prompter, xName, yName, axis);
    if (!f) {
        // The statistics ran and found no value: the last one, the minimum,
        // kept its start value.
        if (o.StatResult && *o.StatResult == kNoMinimum)
            prompter.Message(QStringLiteral("An Error Occurred: nothing to plot: no sample with a symbol, a plot flag "
                                            "and both values passes the filters, or every such value of the axis is 0"),
                             MsgButtons::Ok, kError);
        return std::nullopt;
    }
    // A column choice takes the statistics' fields as they are; the exponent and zero adjustments
    // below are for the toggles and "refresh".
    if (member == ProposalMember::ColumnList) return f;
    // The minimum of the data is the result the last statistic left.
    const double dataMin = o.StatResult.value_or(f->minimum);
    // A maximum of 850 gives Int(2.93) + 1 = 3, so the logarithmic axis reaches up to 1000.
    f->topExponent = IntOf(Log10(f->maximum)) + 1;
    const bool tierApplied = f->step >= 1E-8;
    // If the data start at 20 and widening put the minimum at -5, the minimum becomes 0 and the
    // lower exponent Int(1.30) = 1. Data that really go below 0 keep their negative limit.
    if (member == ProposalMember::Refresh && tierApplied && dataMin >= 0 && f->minimum < 0) {
        f->minimum = 0;
        f->bottomExponent = IntOf(Log10(dataMin));
    }
    return f;
}

}  // namespace kalvora
