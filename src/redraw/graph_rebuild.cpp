/*
 * Redraws an existing graph in its own slot from what the slot stores: diagram name, kind flags,
 * columns, limits, sample list. RebuildGraph makes the slot current and hands over to the rebuild
 * for its kind; RebuildMode tells the redraw of one graph (Single) from the Refresh, and the two
 * differ in limits, messages, sample lists and models. Checks of columns, colours, lists and
 * reference tables come before a picture is cleared; the drawing then goes through the shared
 * Kalplot object. Limits and kind travel through GraphState and reference values through
 * PatternsState, so both are filled in before the axes are drawn.
 */
#include "redraw/graph_rebuild.h"
#include "state/form_names.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "diagrams/diagram.h"
#include "diagrams/diagram_columns.h"
#include "diagrams/diagram_plots.h"
#include "diagrams/diagram_registry.h"
#include "norms/cipw.h"
#include "patterns/pattern_drawing.h"
#include "patterns/pattern_plot.h"
#include "patterns/ree.h"
#include "patterns/spider.h"
#include "platform/prompter.h"
#include "plots/binary_drivers.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "symbols/linear_symbols.h"
#include "symbols/plot_helpers.h"
#include "symbols/point_registry.h"
#include "symbols/sample_style.h"
#include "symbols/ternary_symbols.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");

void ShowMessage(Prompter& p, const QString& text, const QString& title = kError) {
    p.Message(text, MsgButtons::Ok, title, MsgIcon::None);
}

void HideForm(AppState& st, const char* form) { emit st.events.hideForm(QString::fromLatin1(form)); }

void ClearPictures(AppState& st, int g) {
    GraphWindowModel& w = st.graphs.GraphWindows(g);
    w.picture1.Cls();
    w.Picture2.Cls();
}

// ---------------------------------------------------------------------------
// ternary diagrams (AFM and the trace-element triangles)

// The message of an apex column that is missing, as each command words it.
struct ApexMessage {
    QString text, title;
};
ApexMessage MissingApexMessage(const PlottedColumn& apex, RebuildMode mode) {
    if (mode == RebuildMode::Single)
        return {CannotIdentify((apex.rebuildSecondBlank ? QStringLiteral(" ") : QString()) + apex.name), kError};
    return {CannotIdentify(apex.name), apex.refreshTitle};
}

// Drawn by the ternary rebuilds: the sample test passed and no apex value
// below 0 (a missing value excludes the sample; 0 is drawn).
bool TernaryDrawn(const AppState& st, int s, int top, int left, int right) {
    return PassesSampleTest(st, s) && st.SampleValues(s, top) >= 0 && st.SampleValues(s, left) >= 0 &&
           st.SampleValues(s, right) >= 0;
}

void DrawTernarySamples(AppState& st, int g, int top, int left, int right) {
    InsertTernarySamples(st, g, {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(right)},
                         [&](int s) { return TernaryDrawn(st, s, top, left, right); });
}

// Uses the same test as DrawTernarySamples, so a bad colour on a sample that would not be drawn
// does not stop the rebuild.
bool ColoursOfTernary(const AppState& st, Prompter& p, int top, int left, int right) {
    return ColoursUsable(st, p, [&](int s) { return TernaryDrawn(st, s, top, left, right); });
}

// The column of an apex: looked up, then derived when it is derived.  0
// after a message (or the derivation's own) when it cannot be had.
int16_t ApexColumn(AppState& st, Prompter& p, const PlottedColumn& apex, RebuildMode mode) {
    // An underived FeOtot is left to FeOtotColumn, so a table without a column of that name is not
    // refused here; RebuildTernaryDiagram reckons with one new column for that case.
    const bool afmIron = apex.name == QLatin1String("FeOtot") && !apex.derived;
    if (afmIron) return FeOtotColumn(st, p);
    const int16_t found = FindColumn(st, apex.name);
    if (found == kColumnNotFound) {
        const ApexMessage m = MissingApexMessage(apex, mode);
        ShowMessage(p, m.text, m.title);
        return 0;
    }
    if (!apex.derived) return found;
    // Room for a column is asked for only when the derived name is not in the table yet, so a full
    // table does not stop a rebuild whose derived column already exists.
    if (!DerivedColumnNamed(st, apex.derived->Name()) && !RoomFor(st, p, 1)) return 0;
    return Derive(st, p, *apex.derived);
}

bool RebuildTernaryDiagram(AppState& st, Prompter& p, int g, const DiagramEntry& entry, RebuildMode mode) {
    const std::vector<PlottedColumn>& apexes = entry.recipe.plots;
    if (apexes.size() != 3) return false;
    if (PlotsIron(entry)) {
        // Everything the AFM apexes are made of, before anything is derived.
        if (!FeOtotAvailable(st)) {
            ShowMessage(p, CannotIdentify(QStringLiteral("FeOtot or FeO or Fe2O3")));
            return false;
        }
        if (!DiagramNeedsMet(st, p, entry)) return false;
        // The new columns are counted together, so a lack of room is found before the first one is
        // added. With FeOtot missing and one derivation still to make, RoomFor is asked for 1 + 1
        // = 2.
        const int newColumns = (FindColumn(st, QStringLiteral("FeOtot")) == kColumnNotFound ? 1 : 0) +
                               NewColumnsFor(st, DerivationsOf(entry));
        if (!RoomFor(st, p, newColumns)) return false;
    }
    // Column 0 means that the apex could not be had and the user has been told; the loop stops
    // there, so one failure does not bring three messages.
    std::array<int16_t, 3> col = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i)
        if (!(col[i] = ApexColumn(st, p, apexes[i], mode))) return false;
    if (!ColoursOfTernary(st, p, col[0], col[1], col[2])) return false;
    DrawTernaryDiagram(st, p, g, entry, col, [&](int s) { return TernaryDrawn(st, s, col[0], col[1], col[2]); });
    return true;
}

// ---------------------------------------------------------------------------
// Q'(F')-ANOR

bool RebuildQfAnor(AppState& st, Prompter& p, int g, const DiagramEntry& entry, RebuildMode mode) {
    GraphState& gs = st.graphs;
    const bool single = mode == RebuildMode::Single;
    // The rebuild of one graph returns to the diagram's own limits; the
    // Refresh keeps the stored ones and computes the norm again.
    // A norm that fails tells the user so itself; the rebuild goes on.
    if (!single) static_cast<void>(ComputeCipwNorm(st, p));
    const DiagramLimits& l = entry.limits;
    // The limits are worked out in locals first, because the colour check below needs them and can
    // still refuse; in Single mode the slot gets the diagram's own limits after that check has
    // passed.
    const double xMin = single ? l.xMin : gs.GraphXMin[g], xMax = single ? l.xMax : gs.GraphXMax[g];
    const double yMin = single ? l.yMin : gs.GraphYMin[g], yMax = single ? l.yMax : gs.GraphYMax[g];
    auto outside = [&](const QfAnorPlace& q) { return q.anor > xMax || q.anor < xMin || q.y > yMax || q.y < yMin; };
    auto drawn = [&](int s) {
        const std::optional<QfAnorPlace> q = PassesSampleTest(st, s) ? QfAnorPlaceOf(st, s) : std::nullopt;
        return q && !outside(*q);
    };
    if (!ColoursUsable(st, p, drawn)) return false;

    if (single) {
        gs.GraphXMin[g] = l.xMin;
        gs.GraphXMax[g] = l.xMax;
        gs.GraphYMin[g] = l.yMin;
        gs.GraphYMax[g] = l.yMax;
        gs.DiagramXMaxLimit[g] = l.xMaxLimit;
        gs.DiagramXMinLimit[g] = l.xMinLimit;
        gs.DiagramYMaxLimit[g] = l.yMaxLimit;
        gs.DiagramYMinLimit[g] = l.yMinLimit;
    } else {
        gs.GraphWindows(g).picture1.Cls();
    }
    gs.GraphXDecades[g] = 10;
    gs.GraphYDecades[g] = 9;
    SetGraphKind(gs, g, GraphKind::XY);
    gs.GraphAxisMode[g] = QStringLiteral("normx-normy");

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    // The result is dropped: with DrawOn passed, the titles, the caption and Finegraph follow
    // whatever the call returns, and the rebuild reports success.
    static_cast<void>(DrawQfAnorGraph(st, p, g, QStringLiteral("Attention"), QfAnorAxesFailure::DrawOn));
    if (single) {
        kp.asseXTitle(QStringLiteral("X = ANOR"), 10);
        kp.asseYTitle(QStringLiteral("Y= Q'-F'"), 10);
        gs.GraphWindows(g).SetCaption(
            QStringLiteral("Fig.%1: QAPF (Right mouse click for option - Double click to change)").arg(g));
    } else {
        kp.asseXTitle(entry.captions[0], 10);
        kp.asseYTitle(entry.captions[1], 10);
        gs.GraphWindows(g).SetCaption(QStringLiteral("Fig.%1: QAPF").arg(g));
    }
    kp.Finegraph();
    kp.MostraSpecifiche = true;
    kp.Evidenzia = true;
    return true;
}

// ---------------------------------------------------------------------------
// binary graphs

bool IsBinaryMode(const QString& mode) {
    return mode == QLatin1String("normx-normy") || mode == QLatin1String("normx-logy") ||
           mode == QLatin1String("logx-normy") || mode == QLatin1String("logx-logy");
}

// The decade normalisation of the Refresh, on the axes of the slot's mode.
bool NormaliseBinaryLimits(AppState& st, Prompter& p, int g) {
    GraphState& gs = st.graphs;
    const QString& mode = gs.GraphAxisMode[g];
    const bool logX = mode.startsWith(QLatin1String("logx")), logY = mode.endsWith(QLatin1String("logy"));
    // With one logarithmic axis a minimum above 0 and up to 1 goes a decade deeper; with two it
    // does not. A minimum of 1 has whole part 0, so it becomes about 0.1 on a single logarithmic
    // axis and about 1 on a pair.
    const bool both = logX && logY;
    double xMin = gs.GraphXMin[g], xMax = gs.GraphXMax[g], yMin = gs.GraphYMin[g], yMax = gs.GraphYMax[g];
    // Both axes are worked on in local copies and stored after both succeed, so a refused X axis
    // does not leave the slot with a changed Y axis.
    const bool ok = (!logY || NormaliseLogAxis(yMin, yMax, !both)) && (!logX || NormaliseLogAxis(xMin, xMax, !both));
    if (!ok) {
        ShowMessage(p,
                    QStringLiteral("An Error Occurred: the logarithmic axis limits of graph %1 cannot be set to whole "
                                   "decades (the minimum must lie below the maximum, the maximum above 0)")
                        .arg(g),
                    kProgramTitle);  // the Refresh's binary errors show the program's title
        return false;
    }
    gs.GraphXMin[g] = xMin;
    gs.GraphXMax[g] = xMax;
    gs.GraphYMin[g] = yMin;
    gs.GraphYMax[g] = yMax;
    return true;
}

bool RebuildBinary(AppState& st, Prompter& p, int g, RebuildMode mode) {
    GraphState& gs = st.graphs;
    // This check comes before the pictures are cleared, so limits that cannot be normalised leave
    // the graph as it was. Single skips it and goes on with the stored limits.
    if (mode == RebuildMode::Refresh && IsBinaryMode(gs.GraphAxisMode[g]) && !NormaliseBinaryLimits(st, p, g))
        return false;
    HideForm(st, kBinaryPlotForm);
    ClearPictures(st, g);
    SetGraphKind(gs, g, GraphKind::XY);
    // Another axis mode draws nothing: the pictures stay cleared.
    if (!IsBinaryMode(gs.GraphAxisMode[g])) return false;
    // The slot number is not passed on: RebuildGraph has already made g the CurrentGraph, so a new
    // caller of this function has to do the same.
    return DrawBinaryGraph(st, p);
}

// ---------------------------------------------------------------------------
// plain ternary plots

bool RebuildPlainTernary(AppState& st, Prompter& p, int g, RebuildMode mode) {
    GraphState& gs = st.graphs;
    int col[3];
    const QVariant* apex[] = {&gs.GraphApexTop[g], &gs.GraphApexLeft[g], &gs.GraphApexRight[g]};
    for (int i = 0; i < 3; ++i) {
        bool number = false;
        // The apexes are stored as column numbers, not names, so they are checked against the
        // present table: with 30 columns a stored 31 is refused, and so is a value that is not a
        // number. Nothing in the slot has changed by then.
        col[i] = apex[i]->toInt(&number);
        if (!number || col[i] < 1 || col[i] > st.ElementCount) {
            // The Refresh's ternary-plot errors show the program's title.
            ShowMessage(p, QStringLiteral("An Error Occurred: a column of graph %1 no longer exists").arg(g),
                        mode == RebuildMode::Refresh ? kProgramTitle : kError);
            return false;
        }
    }
    if (!ColoursOfTernary(st, p, col[0], col[1], col[2])) return false;
    SetGraphKind(gs, g, GraphKind::Triangular);
    ClearGraphDiagram(gs, g);
    gs.GraphPointCount[g] = 0;
    Kalplot& kp = KalplotObj(st);
    {
        Kalplot::PassGuard guard(kp);
        QString file = GraphMetafileBase(st, g);
        kp.NewTriplot(file, gs.GraphTriangleSize[g], p);
        DrawTernarySamples(st, g, col[0], col[1], col[2]);
        kp.TAssi(QBColour(1));
        kp.Finegraph();
    }
    HideForm(st, kTriangularPlotForm);
    return true;
}

// ---------------------------------------------------------------------------
// REE and spider patterns

// The graph's list of sample names: its stored list for one graph, its list
// file for the Refresh.  nullopt after a message when it cannot be had.
std::optional<QStringList> PatternList(AppState& st, Prompter& p, int g, bool ree, RebuildMode mode) {
    const int n = st.graphs.GraphSpiderSampleCount[g];
    if (n < 0 || n > kMaxPatternsPerGraph) {
        ShowMessage(
            p, QStringLiteral("An Error Occurred: graph %1 lists %2 samples, more than the %3 a pattern graph holds")
                   .arg(g)
                   .arg(n)
                   .arg(kMaxPatternsPerGraph));
        return std::nullopt;
    }
    if (mode == RebuildMode::Single) return SplitStoredSampleList(st.graphs.GraphSpiderSampleList[g], n);
    QStringList names;
    // A count of 0 needs no file; the empty list is not an error here, and the callers return
    // false on it without a message.
    if (n == 0) return names;
    const std::filesystem::path file = SampleListFilePath(st, g, ree);
    TextRecordReader r;
    QString error;
    if (!r.Open(file, &error)) {
        ShowMessage(
            p, QStringLiteral("An Error Occurred: the sample list of graph %1 cannot be read: %2").arg(g).arg(error));
        return std::nullopt;
    }
    // A list file with fewer records than the count throws; the names read so far are dropped with
    // it, so a short list is not drawn as if it were complete.
    try {
        for (int i = 0; i < n; ++i) names << r.ReadText();
    } catch (const TextRecordError&) {
        ShowMessage(p, QStringLiteral("An Error Occurred: the sample list of graph %1 holds fewer than its %2 samples")
                           .arg(g)
                           .arg(n));
        return std::nullopt;
    }
    return names;
}

// Each listed name's sample (0: no sample of that name, left out).
std::vector<int> ListedSamples(const AppState& st, const QStringList& names) {
    // The result has one entry per name in the same order, so one index fits both lists. For the
    // names A, X, B with X unknown it might be 4, 0, 9; the callers skip the 0 when they draw.
    std::vector<int> out;
    for (const QString& n : names) out.push_back(std::max(0, static_cast<int>(FindSampleFirst(st, n))));
    return out;
}

QRgb PatternColour(const AppState& st, int s) {
    return PaletteColour(st, LeadingNumber(st.DataGrid.TextMatrix(s, kGridColourCol))).value_or(qRgb(0, 0, 0));
}

void ClearPatternLog(GraphState& gs, int g, int elements) {
    for (int i = 1; i <= elements; ++i)
        for (int k = 1; k <= kMaxPatternsPerGraph; ++k)
            gs.PatternLog[static_cast<size_t>(g)][static_cast<size_t>(i)][static_cast<size_t>(k)] = 0;
}

// Draws the listed samples' patterns that pass their tests.
void DrawPatterns(AppState& st, Prompter& p, int g, bool ree, const std::vector<int>& samples) {
    PatternsState& ps = st.patterns;
    for (const int k : samples) {
        if (k == 0) continue;
        // The insert functions are passed the sample number but no values, so the values of sample
        // k have to be worked out in the shared pattern state beforehand.
        if (ree) ReeObj(st).DeterminaValoriREE(k);
        else SpiderObj(st).DeterminaValoriSpider(k);
        ps.CurrentSymbolCode = RoundToInt16(LeadingNumber(st.DataGrid.TextMatrix(k, kGridSymbolCol)));
        ps.CurrentPlotFlag = RoundToInt16(LeadingNumber(st.DataGrid.TextMatrix(k, kGridPlotFlagCol)));
        if (ps.CurrentSymbolCode <= 0 || ps.CurrentPlotFlag <= 0 || st.SampleFilterPass[static_cast<size_t>(k)] == 0)
            continue;
        const QRgb c = PatternColour(st, k);
        if (ree) REE_InsertPoint(st, k, st.graphs.GraphSymbolSize[g], c, c, ps.CurrentSymbolCode, p);
        else Spider_InsertPoint(st, k, st.graphs.GraphSymbolSize[g], c, c, ps.CurrentSymbolCode, p);
    }
}

// Works in two halves. The first reads the names, the reference table and the value range, and can
// fail; once the table is replaced, fail puts back the ReeReference found on entry, and the
// picture is untouched. The second, from Hide on, overwrites the slot and draws, and has no
// failing return. After a success the graph's table stays loaded in ReeReference.
bool RebuildRee(AppState& st, Prompter& p, int g, RebuildMode mode) {
    GraphState& gs = st.graphs;
    PatternsState& ps = st.patterns;
    const bool refresh = mode == RebuildMode::Refresh;
    const std::optional<QStringList> names = PatternList(st, p, g, true, mode);
    if (!names) return false;
    if (names->isEmpty()) return false;  // nothing listed: the slot is left as it is
    // The reference table, read whole before it replaces the loaded one.
    std::array<double, 16> table{};
    int read = 0;
    QString error;
    if (!ReadReeTableFile(ProgramRelativePath(st, gs.GraphSpiderNormFile[g]), table, read, &error)) {
        ShowMessage(p, QStringLiteral("An Error Occurred: ") + error);
        return false;
    }
    const std::array<double, kReeCount + 1> before = ps.ReeReference;
    for (int i = 1; i <= kReeCount; ++i) {
        const double v = table[static_cast<size_t>(i)];
        ps.ReeReference[static_cast<size_t>(i)] = v == 1.0 ? 0.0 : v;
    }
    auto fail = [&] {
        ps.ReeReference = before;
        return false;
    };
    REE& ree = ReeObj(st);
    ree.DeterminaREEPresenti();
    // The positions follow atomic number from La at 1, with 5 belonging to Pm, which puts Sm at 6,
    // Eu at 7 and Yb at 14. Single draws without this demand.
    if (refresh && !(ps.ReePresent[1] && ps.ReePresent[6] && ps.ReePresent[7] && ps.ReePresent[14])) {
        ShowMessage(p, QStringLiteral("An Error Occurred: La, Sm, Eu, Yb have to be present in data table"));
        return fail();
    }
    const std::vector<int> samples = ListedSamples(st, *names);
    // Starting values that the first positive number replaces on both sides. Zero, negative and
    // NaN values are left out because they have no place on a logarithmic axis, and highest stays
    // 0 when nothing counted, which the test further down uses.
    double lowest = 1e38, highest = 0;
    auto add = [&](double v) {
        if (!(v > 0)) return;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    };
    for (const int k : samples) {
        if (k == 0) continue;
        ree.DeterminaValoriREE(k);
        for (int j = 1; j <= kReeCount; ++j) add(ps.ReeNormalized[static_cast<size_t>(j)]);
    }
    const int models = refresh ? gs.GraphSpiderModelCount[g] : 0;
    for (int m = 1; m <= models; ++m) {
        // The model reader reports its own failure.
        if (!ree.DeterminaValoriREEmod(g, m, p)) return fail();
        for (int j = 1; j <= kReeCount; ++j) add(ps.ReeNormalized[static_cast<size_t>(j)]);
    }
    if (!(highest > 0)) {
        ShowMessage(p,
                    QStringLiteral("An Error Occurred: no listed sample of graph %1 has a normalised REE value to plot")
                        .arg(g));
        return fail();
    }

    if (refresh)
        for (int i = 1; i <= kReeCount; ++i)
            ps.ReeMarkerColour[static_cast<size_t>(i)] =
                ps.ReePresent[static_cast<size_t>(i)] ? kMarkerPresent : kMarkerAbsent;
    gs.GraphWindows(g).Hide();
    ClearPictures(st, g);
    SetGraphKind(gs, g, GraphKind::REE);
    ClearGraphDiagram(gs, g);
    ClearPatternLog(gs, g, kReeCount);
    for (int i = 0; i < names->size(); ++i) {
        ps.SpiderSampleNames[static_cast<size_t>(i + 1)] = (*names)[i];
        gs.GraphSpiderSample[g][static_cast<size_t>(i + 1)] = static_cast<int16_t>(samples[static_cast<size_t>(i)]);
    }
    // The axis runs over whole decades with room to spare. For values from 3 to 250 the whole
    // parts are 0 and 2, so bottom is -1 and top 3: limits 0.1 and 1000, four decades. They are
    // stored before DrawPatternAxes, which gets no range as an argument.
    const int bottom = DecadeWholePart(lowest) - 1, top = DecadeWholePart(highest) + 1;
    gs.GraphYDecades[g] = top - bottom;
    gs.GraphYMin[g] = Pow10(static_cast<long double>(bottom));
    gs.GraphYMax[g] = Pow10(static_cast<long double>(top));
    gs.GraphXMin[g] = 1;
    gs.GraphXMax[g] = 15;
    Kalplot& kp = KalplotObj(st);
    {
        QString file = GraphMetafileBase(st, g);
        kp.REENewSpiderREEGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g],
                                ReeDialogTextOfFile(gs.GraphSpiderNormFile[g]));
        Kalplot::PassGuard guard(kp);
        DrawPatternAxes(st, true);
        ps.PatternCount = 0;
        // The names are stored again with a bar before each, as in |A1|A2, so the names a Refresh
        // read from the file are the ones a later Single rebuild uses.
        gs.GraphSpiderSampleList[g].clear();
        for (const QString& n : *names) gs.GraphSpiderSampleList[g] += QLatin1Char('|') + n;
        DrawPatterns(st, p, g, true, samples);
        // The spider models counted in the range are drawn after the samples.
        for (int m = 1; m <= models; ++m) REE_InsertPointMOD(st, m, p);
        kp.Finegraph();
    }
    HideForm(st, kReeSpidersForm);
    return true;
}

// The caption of a spider graph: the one stored when it was drawn, else
// the dialog text of its reference file, else "CUSTOM SPIDER".
QString SpiderCaption(const AppState& st, int g) {
    const GraphState& gs = st.graphs;
    if (!gs.GraphSpiderCaption[g].isEmpty()) return gs.GraphSpiderCaption[g];
    for (const SpiderReferenceEntry& r : SpiderReferences())
        if (SpiderReferencePathOfText(st, QLatin1String(r.dialogText)) == gs.GraphSpiderNormFile[g])
            return QLatin1String(r.dialogText);
    return kCustomSpider;
}

// Differs from RebuildRee in that the loader works on the shared reference itself, so its three
// parts are copied first and restore puts them back on failure. The two checks that use restore
// come before the window is hidden and the slot changed. No value range is worked out here.
bool RebuildSpider(AppState& st, Prompter& p, int g, RebuildMode mode) {
    GraphState& gs = st.graphs;
    PatternsState& ps = st.patterns;
    const bool refresh = mode == RebuildMode::Refresh;
    const std::optional<QStringList> names = PatternList(st, p, g, false, mode);
    if (!names) return false;
    if (names->isEmpty()) return false;  // nothing listed: the slot keeps its picture
    // The graph's reference composition; a failed load leaves the one loaded
    // before (the loader said why).
    const auto count = ps.SpiderElementCount;
    const auto elementNames = ps.SpiderElementNames;
    const auto reference = ps.SpiderReference;
    auto restore = [&] {
        ps.SpiderElementCount = count;
        ps.SpiderElementNames = elementNames;
        ps.SpiderReference = reference;
        return false;
    };
    SPIDER& sp = SpiderObj(st);
    if (!sp.CaricaNormalizzazioneSpider(gs.GraphSpiderNormFile[g].toStdString(), p)) return restore();
    // The marker colours are set for the Refresh alone, and the loop below writes one per element,
    // so a longer reference has to be refused first.
    if (refresh && ps.SpiderElementCount > kSpiderMarkers) {
        ShowMessage(p, QStringLiteral("An Error Occurred: the reference composition of graph %1 holds %2 elements; the "
                                      "Spiders dialog shows at most %3")
                           .arg(g)
                           .arg(ps.SpiderElementCount)
                           .arg(kSpiderMarkers));
        return restore();
    }
    sp.DeterminaSpiderPresenti();
    if (refresh)
        for (int i = 1; i <= ps.SpiderElementCount; ++i)
            ps.SpiderMarkerColour[static_cast<size_t>(i)] =
                ps.SpiderPresent[static_cast<size_t>(i)] == kTrue ? kMarkerPresent : kMarkerAbsent;
    const std::vector<int> samples = ListedSamples(st, *names);
    gs.GraphWindows(g).Hide();
    ClearPictures(st, g);
    SetGraphKind(gs, g, GraphKind::Spider);
    ClearGraphDiagram(gs, g);
    // Rows are cleared to the end of the log, whatever the element count, because the reference
    // may hold fewer elements than the one drawn before, whose rows would otherwise remain.
    ClearPatternLog(gs, g, static_cast<int>(gs.PatternLog[g].size()) - 1);
    for (int i = 0; i < names->size(); ++i) {
        ps.SpiderSampleNames[static_cast<size_t>(i + 1)] = (*names)[i];
        gs.GraphSpiderSample[g][static_cast<size_t>(i + 1)] = static_cast<int16_t>(samples[static_cast<size_t>(i)]);
    }
    Kalplot& kp = KalplotObj(st);
    {
        QString file = GraphMetafileBase(st, g);
        kp.NewSpiderGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g], SpiderCaption(st, g),
                          ps.SpiderElementCount);
        Kalplot::PassGuard guard(kp);
        DrawPatternAxes(st, false);
        ps.PatternCount = 0;
        DrawPatterns(st, p, g, false, samples);
        kp.Finegraph();
    }
    HideForm(st, kSpidersForm);
    return true;
}

// The candidates around v's decade whose rule value the bound may already be.
bool AtRuleValue(double v, bool minimum) {
    if (!(v > 0)) return false;
    // The tiny offset can put a bound in the neighbouring decade: 100 - 1e-10 has whole part 1 but
    // belongs to decade 2, so the decades on both sides are tried. The rule is written as in
    // NormaliseLogAxis, which makes the exact comparison hold.
    const int k = DecadeWholePart(v);
    for (int d = k - 1; d <= k + 1; ++d) {
        const double rule = minimum ? static_cast<double>(Pow10(static_cast<long double>(d))) + 1e-10
                                    : static_cast<double>(Pow10(static_cast<long double>(d))) - 1e-10;
        if (v == rule) return true;
    }
    return false;
}

}  // namespace

// Sets the limits to whole decades, 1e-10 inside them. For 20 and 300 the whole parts are 1 and 2,
// giving 10 + 1e-10 and 1000 - 1e-10. A minimum of 0 or below, which has no logarithm, becomes 1 +
// 1e-10. The arguments are written only on success; a NaN or infinite limit, or a maximum not
// above 0, is refused.
bool NormaliseLogAxis(double& minimum, double& maximum, bool deeperMinimum) {
    if (!(maximum > 0) || !std::isfinite(maximum) || !std::isfinite(minimum)) return false;
    double max = maximum, min = minimum;
    // A maximum already set by this rule has to stay. At 1e8 the 1e-10 is lost in a double, so the
    // limit is exactly 1e8 with whole part 8, and without this test a further pass would raise it
    // to 1e9.
    if (!AtRuleValue(maximum, false)) {
        const int t = DecadeWholePart(maximum) + 1;
        max = static_cast<double>(Pow10(static_cast<long double>(t))) - 1e-10;
    }
    if (!AtRuleValue(minimum, true)) {
        int b = 0;
        if (minimum > 1) b = DecadeWholePart(minimum);
        else if (minimum > 0) b = DecadeWholePart(minimum) - (deeperMinimum ? 1 : 0);
        min = static_cast<double>(Pow10(static_cast<long double>(b))) + 1e-10;
    }
    // Limits the wrong way round can end up on the same decade: 500 and 30 give 100 + 1e-10 and
    // 100 - 1e-10 and are refused.
    if (!(min < max)) return false;
    minimum = min;
    maximum = max;
    return true;
}

bool RebuildGraph(AppState& st, Prompter& p, int g, RebuildMode mode) {
    if (!IsGraphSlot(g)) return false;
    GraphState& gs = st.graphs;
    gs.CurrentGraph = static_cast<int16_t>(g);
    const QString key = gs.GraphDiagramName[g];
    // The diagram name is asked before the kind flags because a diagram carries a flag too:
    // RebuildQfAnor marks its slot XY, so testing GraphIsXY first would send it to RebuildBinary.
    // Diagrams of other sorts fall through to the flags.
    if (const DiagramEntry* e = FindDiagram(key)) {
        if (e->axes == DiagramAxes::Ternary) return RebuildTernaryDiagram(st, p, g, *e, mode);
        if (e->recipe.rule == ColumnRule::CipwNorm) return RebuildQfAnor(st, p, g, *e, mode);
    }
    if (gs.GraphIsXY[g] == kTrue) return RebuildBinary(st, p, g, mode);
    if (gs.GraphIsTriangular[g] == kTrue) return RebuildPlainTernary(st, p, g, mode);
    if (gs.GraphIsREE[g] == kTrue) return RebuildRee(st, p, g, mode);
    if (gs.GraphIsSpider[g] == kTrue) return RebuildSpider(st, p, g, mode);
    return false;
}

bool AGG(AppState& state, Prompter& prompter) {
    return RebuildGraph(state, prompter, state.graphs.ClickedGraph, RebuildMode::Single);
}

}  // namespace kalvora
