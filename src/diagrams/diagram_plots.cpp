/*
 * Turns a diagram key and the dialog's texts into a finished graph. PlotLinearDiagram and
 * PlotLogTernaryDiagram look the key up in the registry and hand its entry to the routine for its
 * axes or column rule. That routine runs the checks, takes a slot g, and fills the GraphState
 * arrays at index g with style, column numbers and limits. The drawing steps then read most of
 * these settings back from the slot, so they must be stored before drawing starts. All drawing
 * goes through the one Kalplot object of the AppState, under a PassGuard.
 */
#include "diagrams/diagram_plots.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "diagrams/diagram.h"
#include "diagrams/diagram_columns.h"
#include "diagrams/diagram_registry.h"
#include "norms/cipw.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "symbols/linear_symbols.h"
#include "symbols/log_symbols.h"
#include "symbols/plot_helpers.h"
#include "symbols/point_registry.h"
#include "symbols/sample_style.h"
#include "symbols/ternary_symbols.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");

void ShowMessage(Prompter& p, const QString& text, const QString& title = kProgramTitle) {
    p.Message(text, MsgButtons::Ok, title, MsgIcon::None);
}

// Fits results of FindColumn. Derive and FeOtotColumn report failure as 0 instead, so their
// results are tested with ! where they are used.
bool Found(int16_t column) { return column != kColumnNotFound; }

// ---------------------------------------------------------------------------
// samples

// Every sample that may be drawn needs a palette colour; checked before
// anything is taken or drawn.
bool ColoursUsable(const AppState& st, Prompter& p) {
    // The filter is the same sample test that the drawing loops below apply, so the check covers
    // the samples they go on to draw.
    return ColoursUsable(st, p, [&](int s) { return PassesSampleTest(st, s); });
}

// The near-black fallback keeps a missing colour from dereferencing an empty optional; the plot
// commands have already run ColoursUsable by the time they get here.
QRgb ColourOf(const AppState& st, int s) { return SampleColour(st, s).value_or(qRgb(1, 1, 1)); }

// ---------------------------------------------------------------------------
// derived columns

// ---------------------------------------------------------------------------
// the slot

void StoreStyle(GraphState& gs, int g, const DiagramDialogTexts& t) {
    // Each text is converted on its own. One that gives no value leaves the slot's present setting
    // untouched, and the other two are still stored.
    if (const auto v = SymbolSizeOfText(t.symbolSize)) gs.GraphSymbolSize[g] = *v;
    if (const auto v = WidthOfText(t.lineWidth)) gs.GraphLineWidth[g] = *v;
    if (const auto v = WidthOfText(t.symbolWidth)) gs.GraphSymbolLineWidth[g] = *v;
}

// The style of a log-log or ternary diagram: the dialog's settings, the
// graph size type and the diagram's name.
void StoreSizedStyle(GraphState& gs, int g, const DiagramDialogTexts& t, int16_t sizeType, const QString& key) {
    StoreStyle(gs, g, t);
    gs.GraphDiagramSize[g] = sizeType;
    SetGraphDiagram(gs, g, key);
}

// The nudge moves the four axis ends inwards but not the steps or the four Diagram limits. With a
// nudge of 1e-10 an axis from 10 to 100 is stored as 10.0000000001 to 99.9999999999; with 0 the
// registry's numbers are stored unchanged.
void StoreLimits(GraphState& gs, int g, const DiagramLimits& l, double nudge) {
    gs.GraphXMin[g] = l.xMin + nudge;
    gs.GraphXMax[g] = l.xMax - nudge;
    gs.GraphYMin[g] = l.yMin + nudge;
    gs.GraphYMax[g] = l.yMax - nudge;
    gs.GraphXStep[g] = l.xStep;
    gs.GraphYStep[g] = l.yStep;
    gs.DiagramXMaxLimit[g] = l.xMaxLimit;
    gs.DiagramXMinLimit[g] = l.xMinLimit;
    gs.DiagramYMaxLimit[g] = l.yMaxLimit;
    gs.DiagramYMinLimit[g] = l.yMinLimit;
}

// Gives back a slot that the command took and could not draw into.
void GiveBack(AppState& st, int g) { CloseGraphWindow(st.graphs, g); }

// Width and height in whole pixels, or a message.
std::optional<std::pair<int16_t, int16_t>> PlotSize(Prompter& p, const DiagramDialogTexts& t) {
    // Width is tested before height, so when neither is a number the message quotes the width box.
    for (const QString* box : {&t.width, &t.height}) {
        if (TypedNumber(*box)) continue;
        ShowMessage(p, NotANumberMessage(*box), kError);
        return std::nullopt;
    }
    // Both dereferences rely on the loop above having returned for a box without a number.
    const double w = *TypedNumber(t.width), h = *TypedNumber(t.height);
    // The test runs on the unrounded numbers, so a huge value is refused before it is rounded and
    // narrowed. 5000.4 passes and becomes 5000, while 5000.5 is refused. 0.5 passes here but
    // rounds half to even to 0, which is why the rounded values are tested against the minimum as
    // well.
    auto ok = [](double v) { return v >= kDiagramMinPixels - 0.5 && v < kDiagramMaxPixels + 0.5; };
    if (!ok(w) || !ok(h) || RoundHalfEven(w) < kDiagramMinPixels || RoundHalfEven(h) < kDiagramMinPixels) {
        ShowMessage(
            p,
            QStringLiteral("An Error Occurred: the graph width and height must be numbers of pixels from %1 to %2")
                .arg(kDiagramMinPixels)
                .arg(kDiagramMaxPixels),
            kError);
        return std::nullopt;
    }
    // Both values now lie between 1 and 5000, so the narrowing to int16_t cannot overflow.
    return std::make_pair(static_cast<int16_t>(RoundHalfEven(w)), static_cast<int16_t>(RoundHalfEven(h)));
}

// ---------------------------------------------------------------------------
// the linear diagram dialog

// The alkali sum in the other order ("(K2O+Na2O)" for "(Na2O+K2O)").
Derived Swapped(Derived d) {
    std::swap(d.a, d.b);
    return d;
}

// The alkali sum of the TAS diagrams: the last column named either way.
int16_t AlkaliSumColumn(const AppState& st, const Derived& sum) {
    int16_t best = kColumnNotFound;
    for (const QString& name : {Swapped(sum).Name(), sum.Name()}) {
        const int16_t c = FindColumn(st, name);
        // The higher column number wins. With "(K2O+Na2O)" in column 12 and "(Na2O+K2O)" in column
        // 15 the result is 15; with just one of them present, that one is returned.
        if (Found(c) && (!Found(best) || c > best)) best = c;
    }
    return best;
}

// One sample on a linear diagram: out of the area (a placeholder at the
// next point, counted by the key's test) or drawn when it passes the test.
void PlaceLinearSample(AppState& st, int g, int s, double x, double y, OutsideCount test, int& outside) {
    GraphState& gs = st.graphs;
    const bool passes = PassesSampleTest(st, s);
    // Under EarlyTest a sample that fails leaves here, before the area is looked at, and so gets
    // no placeholder. Under the other rules even a failing sample gets one when it lies outside.
    if (test == OutsideCount::EarlyTest && !(x > 0 && passes)) return;
    // A value exactly on a limit is inside, since the comparisons are strict and linear diagrams
    // store their limits without a nudge.
    const bool xOut = x < gs.GraphXMin[g] || x > gs.GraphXMax[g];
    const bool yOut = y < gs.GraphYMin[g] || y > gs.GraphYMax[g];
    if (xOut || yOut) {
        RegisterPlaceholder(st, g);
        // X takes precedence when both values are outside. On axes of 50 to 70 and 0 to 6, the
        // sample (45, -1) is judged by 45 and may be counted, while (60, -1) is judged by -1 and
        // is not.
        const double failed = xOut ? x : y;
        switch (test) {
        case OutsideCount::FirstOutsidePositive: outside += (failed > 0 && passes) ? 1 : 0; break;
        case OutsideCount::SampleTest: outside += passes ? 1 : 0; break;
        // Both ratios must be positive, whichever of them is outside, so a sample with a zero in
        // either column is not reported as out of the area.
        case OutsideCount::Isotope: outside += (x > 0 && y > 0 && passes) ? 1 : 0; break;
        case OutsideCount::EarlyTest: ++outside; break;
        }
        return;
    }
    // A sample inside the area that fails the test leaves neither a point nor a placeholder.
    if (passes)
        InsertPoint(st, st.SampleNames[static_cast<size_t>(s)], x, y, gs.GraphSymbolSize[g], ColourOf(st, s),
                    SampleSymbolCode(st, s));
}

void FinishLinear(Prompter& p, Kalplot& kp, int outside, const QString& outTitle, const QString& xTitle,
                  const QString& yTitle) {
    OutOfAreaWarning(p, outside, outTitle);
    kp.asseXTitle(xTitle, 10);
    kp.asseYTitle(yTitle, 10);
    kp.Finegraph();
    kp.MostraSpecifiche = true;
    kp.Evidenzia = true;
}

// Plots from the norm instead of from columns of the data set. It therefore makes no column check,
// asks for no room and stores no element numbers, and once the slot is taken no step can refuse,
// so there is nothing to give back.
DiagramPlotOutcome PlotQfAnor(AppState& st, Prompter& p, const DiagramEntry& entry, const DiagramDialogTexts& t) {
    const auto size = PlotSize(p, t);
    if (!size) return DiagramPlotOutcome::Refused;
    // The norm that the diagram plots, when it is not at hand (another data
    // set was loaded since, or the norm could not be computed before).  A
    // norm that fails tells the user so itself.
    if (st.CipwDone != kTrue && st.DataLoaded == kTrue) static_cast<void>(ComputeCipwNorm(st, p));
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    SetGraphDiagram(gs, g, entry.key);
    gs.GraphPlotWidth[g] = size->first;
    gs.GraphPlotHeight[g] = size->second;
    StoreStyle(gs, g, t);
    gs.GraphAxisMode[g] = QStringLiteral("normx-normy");
    StoreLimits(gs, g, entry.limits, 0);
    SetGraphKind(gs, g, GraphKind::XY);

    Kalplot& kp = KalplotObj(st);
    // DrawQfAnorGraph takes no guard itself, so the pass is opened here and lasts until the titles
    // and Finegraph are done.
    Kalplot::PassGuard guard(kp);
    // With DrawOn the function has no path that returns false, so its result tells nothing here.
    static_cast<void>(DrawQfAnorGraph(st, p, g, entry.recipe.outsideTitle, QfAnorAxesFailure::DrawOn));
    kp.asseXTitle(entry.captions[0], 10);
    kp.asseYTitle(entry.captions[1], 10);
    gs.GraphWindows(g).SetCaption(QStringLiteral("Fig.%1: Q'(F')-ANOR (Right mouse click for option - Double click to "
                                                 "change)")
                                      .arg(g));
    kp.Finegraph();
    kp.MostraSpecifiche = true;
    kp.Evidenzia = true;
    return DiagramPlotOutcome::Drawn;
}

// ---------------------------------------------------------------------------
// the log-log and ternary diagram dialog

// The column of a plotted column; 0 when its derivation failed.
int16_t ColumnOf(AppState& st, Prompter& p, const PlottedColumn& c) {
    // The derived test has to come first, because a derived column's name holds just its first
    // operand. Ti/100 is named "Ti" and FeOtot/MgO is named "FeOtot", so going by name would plot
    // the wrong column.
    if (c.derived) return Derive(st, p, *c.derived);
    // FeOtot need not be in the data set yet; FeOtotColumn supplies it where a plain lookup would
    // fail.
    if (c.name == QLatin1String("FeOtot")) return FeOtotColumn(st, p);
    return FindColumn(st, c.name);
}

// The columns plotted, one after another; false (after the derivation's
// message) as soon as one cannot be had.
bool PlottedColumnsOf(AppState& st, Prompter& p, const DiagramEntry& e, std::vector<int16_t>& columns) {
    columns.clear();
    for (const PlottedColumn& c : e.recipe.plots) {
        const int16_t n = ColumnOf(st, p, c);
        // Zero marks a failed derivation. Plain columns other than FeOtot are listed among their
        // entry's needs, so the callers' DiagramNeedsMet has already found them.
        if (!n) return false;
        columns.push_back(n);
    }
    return true;
}

DiagramPlotOutcome PlotLogLog(AppState& st, Prompter& p, const DiagramEntry& entry, const DiagramDialogTexts& t,
                              int16_t sizeType) {
    if (!DiagramNeedsMet(st, p, entry)) return DiagramPlotOutcome::Refused;
    // Room is checked before the slot is taken and before the first column is appended, so a full
    // data set refuses with nothing to undo.
    if (!RoomFor(st, p, NewColumnsFor(st, DerivationsOf(entry)))) return DiagramPlotOutcome::Refused;
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    StoreSizedStyle(gs, g, t, sizeType, entry.key);
    gs.GraphAxisMode[g] = QStringLiteral("logx-logy");
    std::vector<int16_t> columns;
    // Deriving can still fail after the checks, and by then the slot is held, so this path must
    // close it again before returning.
    if (!PlottedColumnsOf(st, p, entry, columns)) {
        GiveBack(st, g);
        return DiagramPlotOutcome::Refused;
    }
    // The registry lists the X column first and the Y column second.
    const int16_t xc = columns[0], yc = columns[1];
    gs.GraphXElement[g] = xc;
    gs.GraphYElement[g] = yc;
    // The nudge keeps the stored limits just inside the diagram's round numbers. The loop below
    // compares with the stored limits, so a sample exactly on a round limit, such as 100 on an
    // axis ending at 100, counts as outside.
    StoreLimits(gs, g, entry.limits, Pow10(-10));
    SetGraphKind(gs, g, GraphKind::XY);

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewLogLogGraph(file, sizeType, p);
    kp.LogAssi();
    kp.MostraSpecifiche = true;
    Diagram(st, gs.GraphDiagramName[g], p);
    int outside = 0;
    for (int s = 1; s <= st.SampleCount; ++s) {
        const double x = st.SampleValues(s, xc), y = st.SampleValues(s, yc);
        // Zero and negative values have no logarithm. Such samples are skipped before the area
        // test, so the warning does not count them. The negated form also skips a value that is
        // not a number.
        if (!(x > 0 && y > 0) || !PassesSampleTest(st, s)) continue;
        // Unlike the linear diagrams, a sample outside the area is just counted here and gets no
        // placeholder.
        if (gs.GraphXMin[g] <= x && x <= gs.GraphXMax[g] && gs.GraphYMin[g] <= y && y <= gs.GraphYMax[g])
            LOG_InsertPoint(st, st.SampleNames[static_cast<size_t>(s)], x, y, gs.GraphSymbolSize[g], ColourOf(st, s),
                            SampleSymbolCode(st, s), p);
        else ++outside;
    }
    OutOfAreaWarning(p, outside, entry.recipe.outsideTitle);
    kp.asseXTitle(entry.captions[0], 10);
    kp.asseYTitle(entry.captions[1], 10);
    kp.Finegraph();
    kp.MostraSpecifiche = true;
    return DiagramPlotOutcome::Drawn;
}

DiagramPlotOutcome PlotTernary(AppState& st, Prompter& p, const DiagramEntry& entry, const DiagramDialogTexts& t,
                               int16_t sizeType) {
    // The AFM diagram needs iron as FeOtot or as FeO or Fe2O3 to compute it.
    const bool iron = PlotsIron(entry);
    // The entry's needs leave iron out, because FeO or Fe2O3 can stand in for FeOtot, so it has
    // its own check and message ahead of DiagramNeedsMet.
    if (iron && !FeOtotAvailable(st)) {
        ShowMessage(p, CannotIdentify(QStringLiteral("FeOtot or FeO or Fe2O3")), kError);
        return DiagramPlotOutcome::Refused;
    }
    if (!DiagramNeedsMet(st, p, entry)) return DiagramPlotOutcome::Refused;
    int newColumns = NewColumnsFor(st, DerivationsOf(entry));
    // FeOtot is a plain column in the recipe, so DerivationsOf does not report it and its room is
    // added by hand. An AFM plot on data with FeO but neither FeOtot nor the alkali sum asks for
    // two columns.
    if (iron && !Found(FindColumn(st, "FeOtot"))) ++newColumns;
    if (!RoomFor(st, p, newColumns)) return DiagramPlotOutcome::Refused;
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    StoreSizedStyle(st.graphs, g, t, sizeType, entry.key);
    std::vector<int16_t> columns;
    if (!PlottedColumnsOf(st, p, entry, columns)) {
        GiveBack(st, g);
        return DiagramPlotOutcome::Refused;
    }
    // The order is top, left, right, the same as the entry's three captions. Indexing up to 2
    // relies on ternary entries listing three plotted columns.
    const std::array<int16_t, 3> apexes = {columns[0], columns[1], columns[2]};
    DrawTernaryDiagram(st, p, g, entry, apexes, [&](int s) {
        if (!PassesSampleTest(st, s)) return false;
        // One zero or negative apex value leaves the whole sample out, and no warning is shown for
        // it.
        for (const int16_t c : apexes)
            if (st.SampleValues(s, c) <= 0) return false;
        return true;
    });
    return DiagramPlotOutcome::Drawn;
}

// The columns of a linear diagram.  They are chosen in two stages kept side
// by side here: CheckLinearColumns finds what is there and refuses before
// anything is taken, and MakeLinearColumns derives what is missing once the
// graph's slot is held, so that a refusal or a full set of slots leaves the
// data set as it was.
struct LinearColumnChoice {
    // Under the Listed rule these stay unset until MakeLinearColumns fills them; the other rules
    // set what they can find during the check.
    int16_t xc = kColumnNotFound, yc = kColumnNotFound;
    // How many columns MakeLinearColumns will append, for the RoomFor check made between the two
    // stages.
    int newColumns = 0;
};

std::optional<LinearColumnChoice> CheckLinearColumns(AppState& st, Prompter& p, const DiagramEntry& e) {
    const ColumnRecipe& r = e.recipe;
    LinearColumnChoice c;
    switch (r.rule) {
    case ColumnRule::Listed:
        if (!DiagramNeedsMet(st, p, e)) return std::nullopt;
        c.newColumns = NewColumnsFor(st, DerivationsOf(e));
        break;
    case ColumnRule::AlkaliSum: {
        // The rule fixes the places in the recipe: silica is plots[0] and the sum is plots[1],
        // which must be a derived column or this dereference is invalid.
        const Derived& sum = *r.plots[1].derived;
        c.xc = FindColumn(st, r.plots[0].name);
        c.yc = AlkaliSumColumn(st, sum);
        if (!Found(c.yc)) {
            // A missing alkali is signalled by clearing the silica column, so the refusal below
            // serves both cases. With SiO2 and K2O but no Na2O and no sum column, xc is cleared
            // and the plot refused. When a sum column already exists, the alkalis themselves are
            // not required.
            if (!Found(FindColumn(st, sum.a)) || !Found(FindColumn(st, sum.b))) c.xc = kColumnNotFound;
            c.newColumns = 1;
        }
        if (!Found(c.xc)) {
            ShowMessage(p, r.refusal, r.refusalTitle);
            return std::nullopt;
        }
        break;
    }
    case ColumnRule::FeOtotRatio: {
        const Derived& ratio = *r.plots[0].derived;
        c.yc = FindColumn(st, r.plots[1].name);
        // Tested in the order silica, iron, MgO, and the first one missing is named alone in the
        // message.
        for (const auto& [ok, name] : {std::pair{Found(c.yc), r.plots[1].name}, std::pair{FeOtotAvailable(st), ratio.a},
                                       std::pair{Found(FindColumn(st, ratio.b)), ratio.b}})
            if (!ok) {
                ShowMessage(p, CannotIdentify(name), r.refusalTitle);
                return std::nullopt;
            }
        // The ratio needs FeOtot as a column of its own. Data holding FeO and MgO but neither
        // FeOtot nor the ratio counts 1 + 1 = 2 new columns.
        c.newColumns = (Found(FindColumn(st, ratio.a)) ? 0 : 1) + NewColumnsFor(st, {ratio});
        break;
    }
    // PlotLinearDiagram sends this rule to PlotQfAnor before any columns are chosen. Arriving here
    // would refuse without a message.
    case ColumnRule::CipwNorm: return std::nullopt;  // no column of the data set
    }
    return c;
}

// False when a derived column could not be made.
bool MakeLinearColumns(AppState& st, Prompter& p, const DiagramEntry& e, LinearColumnChoice& c) {
    const ColumnRecipe& r = e.recipe;
    switch (r.rule) {
    case ColumnRule::Listed: {
        std::vector<int16_t> columns;
        if (!PlottedColumnsOf(st, p, e, columns)) return false;
        c.xc = columns[0];
        c.yc = columns[1];
        return true;
    }
    case ColumnRule::AlkaliSum: {
        const Derived& sum = *r.plots[1].derived;
        // A missing sum is derived now. One that exists is recomputed only if its number is above
        // ElementCountLoaded: with 20 columns loaded, a sum in column 20 is used as it stands and
        // one in column 21 is refreshed.
        if (!Found(c.yc)) {
            c.yc = Derive(st, p, sum);
            if (!c.yc) return false;
        } else if (c.yc > st.ElementCountLoaded) {
            // A sum derived earlier follows the values it is made of.
            const Derived earlier = st.ElementNames[static_cast<size_t>(c.yc)] == sum.Name() ? sum : Swapped(sum);
            // If either alkali is no longer found, the sum keeps the values it has and is still
            // plotted.
            if (Found(FindColumn(st, earlier.a)) && Found(FindColumn(st, earlier.b)))
                RecomputeInPlace(st, earlier, c.yc);
        }
        return true;
    }
    case ColumnRule::FeOtotRatio:
        // FeOtot has to exist before the next line, since it is the numerator of the ratio.
        if (!FeOtotColumn(st, p)) return false;
        c.xc = Derive(st, p, *r.plots[0].derived);
        return c.xc != 0;
    case ColumnRule::CipwNorm: return false;
    }
    return false;
}

// The drawing of a linear diagram on graph g, its columns stored.
void DrawLinear(AppState& st, Prompter& p, int g, const DiagramEntry& entry) {
    GraphState& gs = st.graphs;
    // The column numbers, like the size and limits used further down, come from the slot, so the
    // caller must have stored them all.
    const int16_t xc = gs.GraphXElement[g], yc = gs.GraphYElement[g];
    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewRectGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]);
    kp.assi();
    Diagram(st, gs.GraphDiagramName[g], p);
    int outside = 0;
    // Samples are numbered from 1. Failing samples are passed on too, because PlaceLinearSample
    // decides by the key's rule whether they still get a placeholder.
    for (int s = 1; s <= st.SampleCount; ++s)
        PlaceLinearSample(st, g, s, st.SampleValues(s, xc), st.SampleValues(s, yc), entry.recipe.outside, outside);
    FinishLinear(p, kp, outside, entry.recipe.outsideTitle, entry.captions[0], entry.captions[1]);
}

// The entry that a dialog plots under key; nullptr for any other key.
const DiagramEntry* PlottedBy(DiagramDialog dialog, const QString& key) {
    const DiagramEntry* e = FindDiagram(key);
    // An entry that exists but is not marked as plotted is treated like an unknown key, so the
    // caller returns UnknownKey without a message.
    return e && e->dialog == dialog && e->plotted ? e : nullptr;
}

}  // namespace

const QStringList& LinearDiagramKeys() {
    static const QStringList keys = DiagramKeysOf(DiagramDialog::Linear);
    return keys;
}

const QStringList& LogTernaryDiagramKeys() {
    static const QStringList keys = DiagramKeysOf(DiagramDialog::LogTernary);
    return keys;
}

bool DiagramNeedsMet(const AppState& st, Prompter& p, const DiagramEntry& e) {
    for (const QString& name : e.needs)
        if (!Found(FindColumn(st, name))) {
            // An entry's own refusal names all its columns at once. Without one, the order of
            // needs decides: "Rb(YNb)" with both Y and Nb missing reports Y.
            ShowMessage(p, e.recipe.refusal.isEmpty() ? CannotIdentify(name) : e.recipe.refusal, e.recipe.refusalTitle);
            return false;
        }
    return true;
}

void InsertTernarySamples(AppState& st, int g, const std::array<int16_t, 3>& apexes,
                          const std::function<bool(int)>& drawn) {
    const auto [top, left, right] = apexes;
    for (int s = 1; s <= st.SampleCount; ++s) {
        // The predicate receives the sample number and is the only filter; no test for position or
        // value is made here.
        if (!drawn(s)) continue;
        T_InsertPoint(st, st.SampleNames[static_cast<size_t>(s)], st.SampleValues(s, top), st.SampleValues(s, left),
                      st.SampleValues(s, right), st.graphs.GraphSymbolSize[g], ColourOf(st, s),
                      SampleSymbolCode(st, s));
    }
}

void DrawTernaryDiagram(AppState& st, Prompter& p, int g, const DiagramEntry& entry,
                        const std::array<int16_t, 3>& apexes, const std::function<bool(int)>& drawn) {
    GraphState& gs = st.graphs;
    gs.GraphApexTop[g] = entry.captions[0];
    gs.GraphApexLeft[g] = entry.captions[1];
    gs.GraphApexRight[g] = entry.captions[2];
    SetGraphKind(gs, g, GraphKind::Triangular);
    // Reset before the new points go in, so a count left in the slot from before does not carry
    // over.
    gs.GraphPointCount[g] = 0;

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    // The size type is read from the slot, so StoreSizedStyle or its equivalent must have run for
    // g.
    kp.NewTriplot(file, gs.GraphDiagramSize[g], p);
    Diagram(st, gs.GraphDiagramName[g], p);
    InsertTernarySamples(st, g, apexes, drawn);
    kp.TAssi(QBColour(1));
    kp.Finegraph();
}

DiagramPlotOutcome PlotLinearDiagram(AppState& st, Prompter& p, const QString& key, const DiagramDialogTexts& t) {
    const DiagramEntry* entry = PlottedBy(DiagramDialog::Linear, key);
    if (!entry) return DiagramPlotOutcome::UnknownKey;
    // Must come before CheckLinearColumns, which has no columns to offer for this rule and would
    // end the plot silently.
    if (entry->recipe.rule == ColumnRule::CipwNorm) return PlotQfAnor(st, p, *entry, t);
    const auto size = PlotSize(p, t);
    if (!size) return DiagramPlotOutcome::Refused;

    // Every column before anything is taken.
    std::optional<LinearColumnChoice> columns = CheckLinearColumns(st, p, *entry);
    if (!columns) return DiagramPlotOutcome::Refused;
    if (!RoomFor(st, p, columns->newColumns)) return DiagramPlotOutcome::Refused;
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;

    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    SetGraphDiagram(gs, g, key);
    gs.GraphPlotWidth[g] = size->first;
    gs.GraphPlotHeight[g] = size->second;
    StoreStyle(gs, g, t);
    gs.GraphAxisMode[g] = QStringLiteral("normx-normy");
    // Derivation waits until the slot is held, so a full set of slots adds no columns. The comma
    // expression closes the slot and then returns Refused.
    if (!MakeLinearColumns(st, p, *entry, *columns)) return GiveBack(st, g), DiagramPlotOutcome::Refused;
    gs.GraphXElement[g] = columns->xc;
    gs.GraphYElement[g] = columns->yc;
    StoreLimits(gs, g, entry->limits, 0);
    SetGraphKind(gs, g, GraphKind::XY);
    DrawLinear(st, p, g, *entry);
    return DiagramPlotOutcome::Drawn;
}

DiagramPlotOutcome PlotLogTernaryDiagram(AppState& st, Prompter& p, const QString& key, const DiagramDialogTexts& t) {
    const DiagramEntry* entry = PlottedBy(DiagramDialog::LogTernary, key);
    if (!entry) return DiagramPlotOutcome::UnknownKey;
    const int16_t sizeType = SquareSizeType(t.graphSize);
    // Zero means the text is none of the accepted sizes. It is caught here, before either plot
    // routine could store it as the graph's size type.
    if (sizeType == 0) {
        ShowMessage(p, QStringLiteral("An Error Occurred: the graph size must be 300x300, 500x500 or 700x700"), kError);
        return DiagramPlotOutcome::Refused;
    }
    return entry->axes == DiagramAxes::Ternary ? PlotTernary(st, p, *entry, t, sizeType)
                                               : PlotLogLog(st, p, *entry, t, sizeType);
}

bool DrawQfAnorGraph(AppState& st, Prompter& p, int g, const QString& outsideTitle, QfAnorAxesFailure onFailure) {
    GraphState& gs = st.graphs;
    Kalplot& kp = KalplotObj(st);
    QString file = GraphMetafileBase(st, g);
    kp.NewRectGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]);
    // Failed axes end the drawing only under Stop. The frame has been started by then, so a caller
    // that gets false is left with a graph without fields or samples.
    if (!kp.assi() && onFailure == QfAnorAxesFailure::Stop) return false;
    Diagram(st, gs.GraphDiagramName[g], p);
    // A sample outside takes a point without a name in the registry's next
    // place: no other sample's point is renamed.
    OutOfAreaWarning(p, DrawQfAnorSamples(st, g), outsideTitle);
    return true;
}

}  // namespace kalvora
