/*
 * Turns the texts of the plot dialog into a new graph. PlotBinary resolves the columns and the
 * size, has the plotted values saved to one file per axis, and takes the extremes of those files
 * as the basis of the axis limits. AutomaticRange makes linear limits from the extremes, and
 * LogarithmicLimits makes whole decades from the linear ones. The refusal functions then test the
 * limits, and only after that is a slot taken, filled and handed to DrawBinaryGraph. Failures
 * before that point therefore have no slot to give back.
 */
#include "plots/binary_plot.h"

#include "canvas/graph_slots.h"
#include "dataset/data_set.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "plots/binary_drivers.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/rounding.h"
#include "state/text_record_file.h"

#include <array>
#include <cmath>
#include <optional>
#include <tuple>

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");
// Markers for an axis without a usable value. PlotBinary compares the statistics with them by
// exact equality, so they must stay identical to what the statistics deliver.
constexpr double kNoMaximum = -1E101;
constexpr double kNoMinimum = 1E101;

// The decimals of the tier that holds step s, or -1 when none does (s below
// 1E-8, 0 or negative).
int TierDecimals(double s) {
    if (s >= 1) return 0;
    // Tier k runs from entry k up to, but not including, entry k - 1: a step of 0.03 lies between
    // 0.01 and 0.1 and gets 2 decimals. Entry 0 is only the upper bound of tier 1.
    static constexpr std::array<double, 9> kTierFloor{1, 0.1, 0.01, 0.001, 0.0001, 1E-5, 1E-6, 1E-7, 1E-8};
    for (int k = 1; k <= 8; ++k)
        if (s >= kTierFloor[static_cast<size_t>(k)] && s < kTierFloor[static_cast<size_t>(k - 1)]) return k;
    return -1;
}

// The statistic of one axis file, or nothing when it could not be read
// (the statistic has said why).
std::optional<double> Statistic(AppState& state, Prompter& prompter, bool maximum, const char* file) {
    // The maximum and the minimum both leave their result in StatResult, so it is copied out here
    // before the next call can replace it.
    ElabDati& ops = ElabDatiObj(state);
    const std::filesystem::path path = state.DataFolder() / file;
    if (!(maximum ? ops.Max(prompter, path) : ops.Min(prompter, path)) || !state.operations.StatResult)
        return std::nullopt;
    return *state.operations.StatResult;
}

// The number is rounded before the range test: 5000.2 is accepted as 5000, while 0.2 becomes 0 and
// is refused.
std::optional<int16_t> PlotPixels(const QString& text) {
    const std::optional<double> typed = TypedNumber(text);
    if (!typed) return std::nullopt;
    const std::optional<int16_t> v = CheckedRoundToInt16(*typed);
    if (!v || *v < kMinPlotPixels || *v > kMaxPlotPixels) return std::nullopt;
    return v;
}

}  // namespace

std::optional<QString> LinearAxisRefusal(const char* axis, double max, double min, double step) {
    const QString a = QString::fromLatin1(axis);
    if (!std::isfinite(max) || !std::isfinite(min) || !(max > min))
        return QStringLiteral("An Error Occurred: the maximum of the %1 axis must be above its minimum").arg(a);
    if (!std::isfinite(step) || !(step > 0))
        return QStringLiteral("An Error Occurred: the step of the %1 axis must be above 0").arg(a);
    return std::nullopt;
}

std::optional<QString> LogAxisRefusal(const char* axis, double topExponent, double lowExponent) {
    const QString a = QString::fromLatin1(axis);
    // The negated comparisons also refuse a NaN, for which the plain ones are false.
    if (!(std::fabs(topExponent) <= kMaxAxisExponent) || !(std::fabs(lowExponent) <= kMaxAxisExponent))
        return QStringLiteral("An Error Occurred: the exponents of the %1 axis must be numbers from -%2 to %2")
            .arg(a)
            .arg(kMaxAxisExponent);
    if (!(topExponent > lowExponent))
        return QStringLiteral("An Error Occurred: the upper exponent of the %1 axis must be above the lower one")
            .arg(a);
    return std::nullopt;
}

// With M = 9.7 and m = 0.3 the step 1.175 rounds to 1, the upper limit becomes 10 + 1 = 11, and
// the lower one 0 - 1 = -1, which is raised to 0 because no value is negative.
AxisRange AutomaticRange(double M, double m) {
    AxisRange r{m, M, (M - m) / 8};
    const int d = TierDecimals(r.step);
    if (d >= 0) {
        r.step = RoundDecimals(r.step, d);
        r.min = RoundDecimals(m, d) - r.step;
        if (m >= 0 && r.min < 0) r.min = 0;
        r.max = RoundDecimals(M, d) + r.step;
    }
    // A single distinct value ends here: M = m = 5 gives limits 4 and 6 and then a step of 0.4.
    // The limits must be parted first, or a fifth of the range would be 0 again.
    if (r.max == r.min) {
        r.max = r.max + 1;
        r.min = r.min - 1;
    }
    if (r.step == 0) r.step = (r.max - r.min) / 5;
    return r;
}

// The upper exponent is one above the whole part of the logarithm: hi = 112 gives 3, so the axis
// ends just under 1000. For lo = 20 the lower exponent is 1; lo = 1 falls in the second case and
// gives -1. A lo of 0 or less has no logarithm, so k stands in for it.
LogLimits LogarithmicLimits(double lo, double hi, int k) {
    LogLimits l;
    l.highExponent = IntOf(Log10(hi)) + 1;
    if (lo > 1) l.lowExponent = IntOf(Log10(lo));
    else if (lo > 0) l.lowExponent = IntOf(Log10(lo)) - 1;
    else l.lowExponent = k;
    l.upper = Pow10(l.highExponent) - Pow10(-10);
    l.lower = Pow10(l.lowExponent) + Pow10(-10);
    return l;
}

PlotOutcome PlotBinary(AppState& state, Prompter& prompter, const BinaryPlotTexts& t) {
    auto refuse = [&](const QString& text, const QString& title = kError) {
        prompter.Message(text, MsgButtons::Ok, title);
        return PlotOutcome::Refused;
    };
    if (state.DataLoaded != kTrue)
        return refuse(QStringLiteral("An Error Occurred: open an input file first"), kProgramTitle);
    const int16_t xc = FindColumn(state, t.x), yc = FindColumn(state, t.y);
    for (const auto& [column, text] : {std::pair{xc, t.x}, std::pair{yc, t.y}})
        if (column == kColumnNotFound)
            return refuse(QStringLiteral("An Error Occurred: no column is named \"%1\"").arg(text));

    const QString mode = AxisModeOf(t.xScale, t.yScale);
    const bool logX = mode.startsWith(QLatin1String("logx")), logY = mode.endsWith(QLatin1String("logy"));
    // Text that is not a number gets its own message, ahead of the range check. With two
    // logarithmic axes the width and height are not checked, since LogLogSize sets the size.
    if (!(logX && logY))
        for (const QString* box : {&t.width, &t.height})
            if (!TypedNumber(*box)) return refuse(NotANumberMessage(*box));
    const std::optional<int16_t> width = PlotPixels(t.width), height = PlotPixels(t.height);
    if (logX && logY) {
        if (SquareSizeType(state.plots.LogLogSize) == 0)
            return refuse(QStringLiteral("An Error Occurred: the graph size must be 300x300, 500x500 or 700x700, not "
                                         "\"%1\"")
                              .arg(state.plots.LogLogSize));
    } else if (!width || !height) {
        return refuse(QStringLiteral("An Error Occurred: the width and the height of the graph must be numbers of "
                                     "pixels from %1 to %2")
                          .arg(kMinPlotPixels)
                          .arg(kMaxPlotPixels));
    }

    // The plotted values of both columns, and their extremes.
    if (!ElabDatiObj(state).SalvaABCamp(prompter, t.x, t.y)) return PlotOutcome::Refused;
    // The statistics work on the axis files, so SalvaABCamp has to succeed first.
    const std::optional<double> xMax = Statistic(state, prompter, true, "datiinputx.txt");
    if (!xMax) return PlotOutcome::Refused;
    const std::optional<double> yMax = Statistic(state, prompter, true, "datiinputy.txt");
    if (!yMax) return PlotOutcome::Refused;
    const std::optional<double> xMin = Statistic(state, prompter, false, "datiinputx.txt");
    if (!xMin) return PlotOutcome::Refused;
    const std::optional<double> yMin = Statistic(state, prompter, false, "datiinputy.txt");
    if (!yMin) return PlotOutcome::Refused;
    if (*xMax == kNoMaximum || *yMax == kNoMaximum || *xMin == kNoMinimum || *yMin == kNoMinimum)
        return refuse(
            QStringLiteral("An Error Occurred: nothing to plot: no sample with a symbol, a plot flag and "
                           "both values passes the filters, or every such value of a column is 0"));
    // The exponents come from the data minimum, because the automatic range may lower a limit to
    // 0. For data from 2 to 100 the step is 12 and the lower limit 0, so a logarithmic axis falls
    // back on exponent 0 and starts just above 1.
    const int kx = IntOf(Log10(*xMin)), ky = IntOf(Log10(*yMin));
    const AxisRange rx = AutomaticRange(*xMax, *xMin), ry = AutomaticRange(*yMax, *yMin);
    const LogLimits lx = LogarithmicLimits(rx.min, rx.max, kx), ly = LogarithmicLimits(ry.min, ry.max, ky);
    // A range the data gives that no axis can hold (values near the ends
    // of the double range) is refused as the options dialog refuses it.
    for (const auto& [axis, log, r, l] : {std::tuple{"X", logX, rx, lx}, std::tuple{"Y", logY, ry, ly}}) {
        const std::optional<QString> why =
            log ? LogAxisRefusal(axis, l.highExponent, l.lowExponent) : LinearAxisRefusal(axis, r.max, r.min, r.step);
        if (why) return refuse(*why);
    }

    const int g = TakeGraphSlot(state.graphs, prompter);
    if (g == 0) return PlotOutcome::NoSlot;
    GraphState& gs = state.graphs;
    gs.LastC0[g] = gs.LastCA[g] = gs.LastC1[g] = gs.LastC2[g] = QStringLiteral("select");
    // The fallbacks can apply only to a log-log graph; for the other modes a missing size was
    // refused above.
    gs.GraphPlotWidth[g] = width.value_or(500);
    gs.GraphPlotHeight[g] = height.value_or(300);
    StoreSymbolStyle(gs, g, t.symbolSize, t.symbolWidth);
    gs.GraphAxisMode[g] = mode;
    ClearGraphDiagram(gs, g);
    gs.GraphXElement[g] = xc;
    gs.GraphYElement[g] = yc;
    gs.GraphXMin[g] = rx.min;
    gs.GraphXMax[g] = rx.max;
    gs.GraphXStep[g] = rx.step;
    gs.GraphYMin[g] = ry.min;
    gs.GraphYMax[g] = ry.max;
    gs.GraphYStep[g] = ry.step;
    SetGraphKind(gs, g, GraphKind::XY);
    gs.GraphXDecades[g] = gs.GraphYDecades[g] = 10;
    // A new graph draws no model curve of a graph that held the slot before.
    gs.GraphModelCount[g] = 0;
    // Replaces the linear limits just stored; the step keeps its linear value.
    if (logY) {
        gs.GraphYMax[g] = ly.upper;
        gs.GraphYMin[g] = ly.lower;
    }
    if (logX) {
        gs.GraphXMax[g] = lx.upper;
        gs.GraphXMin[g] = lx.lower;
    }
    // The slot number is not passed on: DrawBinaryGraph works on CurrentGraph, so g must be the
    // current graph by now. The window is closed on failure so that a graph that could not be
    // drawn does not keep its slot.
    if (!DrawBinaryGraph(state, prompter)) {
        CloseGraphWindow(gs, g);
        return PlotOutcome::Refused;
    }
    return PlotOutcome::Drawn;
}

}  // namespace kalvora
