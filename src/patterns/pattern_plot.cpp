/*
 * Draws REE and spider graphs from a list of sample names and redraws them with a new Y range.
 * PlotReeGraph and PlotSpiderGraph make their own checks and then share PlotPattern, which works
 * in two passes: the first normalises the listed samples to find the value range, the second draws
 * them once a graph slot is held. The normalised values pass through shared arrays in AppState
 * that hold one sample at a time, so each sample is computed again just before it is drawn. What a
 * slot stores (sample rows, name list, size, symbol options) is what ApplyPatternYRange later
 * redraws from, without resolving names again.
 */
#include "patterns/pattern_plot.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "patterns/pattern_drawing.h"
#include "patterns/ree.h"
#include "patterns/spider.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "symbols/plot_helpers.h"
#include "platform/error_result.h"

#include <cmath>

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");

// A list entry paired with its 1-based sample number, which is also its row in DataGrid and its
// index in SampleFilterPass.
struct ListedSample {
    QString name;
    int sample;
};

// The entries that name a sample, each with the first sample of its name.
std::vector<ListedSample> ResolveEntries(const AppState& s, const QStringList& entries) {
    // List order is kept and a name listed twice stays twice, so the result is never longer than
    // the list. The callers' limit of 50 entries therefore also bounds the stored samples.
    std::vector<ListedSample> out;
    for (const QString& e : entries) {
        const int smp = FindSampleFirst(s, e);
        if (smp > 0) out.push_back({e, smp});
    }
    return out;
}

// Cells hold text, so the number is taken from the start of the text and rounded. The plots read
// column 1 as the symbol code, column 2 as the colour code and column 3 as the plot flag.
int GridNumber(const AppState& s, int row, int col) {
    return RoundToInt16(LeadingNumber(s.DataGrid.TextMatrix(row, col)));
}

QRgb SampleColour(const AppState& s, int row) {
    const int code = GridNumber(s, row, 2);
    // The range test comes before the cast: a code of -1 turned into size_t would index far past
    // the palette. Codes outside 0 to 12 give black.
    return (code >= 0 && code <= 12) ? s.Palette[static_cast<size_t>(code)] : qRgb(0, 0, 0);
}

// The plot size typed, width and height; nullopt with the refusal in *error
// when a box is not wholly a number or the size is not positive.
std::optional<std::pair<int16_t, int16_t>> PlotSize(const PatternPlotOptions& o, QString* error) {
    // Both boxes are checked before either is used, which is what allows the two optionals below
    // to be dereferenced without a test.
    for (const QString* box : {&o.widthText, &o.heightText})
        if (!TypedNumber(*box)) {
            if (error) *error = NotANumberMessage(*box);
            return std::nullopt;
        }
    const int16_t w = RoundToInt16(*TypedNumber(o.widthText));
    const int16_t h = RoundToInt16(*TypedNumber(o.heightText));
    // The test is on the rounded sizes, so a typed 0.2 becomes 0 and is refused although it is
    // above zero.
    if (w > 0 && h > 0) return std::pair{w, h};
    if (error) *error = QStringLiteral("An Error Occurred: the graph width and height must be positive numbers");
    return std::nullopt;
}

void StoreOptions(GraphState& gs, int g, const PatternPlotOptions& o, int16_t w, int16_t h) {
    const auto G = static_cast<size_t>(g);
    gs.GraphPlotWidth[G] = w;
    gs.GraphPlotHeight[G] = h;
    // A text that is not one of the known choices yields no value, and the slot then keeps the
    // setting it already had.
    if (const auto v = SymbolSizeOfText(o.symbolDim)) gs.GraphSymbolSize[G] = *v;
    if (const auto v = WidthOfText(o.symbolWidth)) gs.GraphSymbolLineWidth[G] = *v;
    if (const auto v = WidthOfText(o.lineWidth)) gs.GraphLineWidth[G] = *v;
}

// The slot of a Plot: the graph reopened by Modify Spider while its window
// is still open, else the first free slot.  0 when none is free.
int PlotSlot(AppState& s, Prompter& prompter) {
    GraphState& gs = s.graphs;
    const int cg = gs.CurrentGraph;
    // The order of the tests matters: IsGraphSlot must hold before cg may index GraphSlotUsed. The
    // flag is only read here; PlotPattern clears it once the slot is certain.
    if (gs.SpiderReplot == kTrue && IsGraphSlot(cg) && gs.GraphSlotUsed[static_cast<size_t>(cg)] == 1) return cg;
    return TakeGraphSlot(gs, prompter);
}

// Element and pattern positions count from 1; position 0 is left alone.
void ClearPatternStore(GraphState& gs, int g, int elements) {
    for (int i = 1; i <= elements; ++i)
        for (int k = 1; k <= kMaxPatternsPerGraph; ++k)
            gs.PatternLog[static_cast<size_t>(g)][static_cast<size_t>(i)][static_cast<size_t>(k)] = 0;
}

void PrepareWindow(AppState& s, int g) {
    GraphWindowModel& w = s.graphs.GraphWindows(g);
    w.picture1.Cls();
    w.Picture2.Cls();
}

void SetKind(GraphState& gs, int g, bool ree) {
    SetGraphKind(gs, g, ree ? GraphKind::REE : GraphKind::Spider);
    ClearGraphDiagram(gs, g);
}

// Writes the list file; false (with the reason) when it cannot be written.
bool WriteListFile(const std::filesystem::path& path, const std::vector<ListedSample>& list, QString* error) {
    TextRecordWriter w(path);
    for (const ListedSample& e : list) w.Record({e.name}, LineEnd::End);
    return w.Commit(error);
}

// The running minimum and maximum of the values to plot. The starting bounds are not real values,
// so min and max mean something only when `any` is true.
struct Range {
    double min = 1e38, max = 0;
    bool any = false;

    void Add(double v) {
        any = true;
        max = std::max(max, v);
        min = std::min(min, v);
    }
};

// The graph slot for a range of values: 0 with `nothingMessage` when the
// range is empty, 0 when no slot is free; the slot found becomes current.
int TakeSlotFor(AppState& s, const Range& range, const QString& nothingMessage, Prompter& prompter) {
    // The empty range is refused before PlotSlot runs, so a plot with nothing to show does not use
    // up a free slot.
    if (!range.any) {
        prompter.Message(nothingMessage, MsgButtons::Ok, kError);
        return 0;
    }
    const int g = PlotSlot(s, prompter);
    if (g == 0) return 0;
    // DrawPatternAxes finds its graph through CurrentGraph, so this must be set before the drawing
    // starts.
    s.graphs.CurrentGraph = static_cast<int16_t>(g);
    return g;
}

// The list file of graph g; a failure is reported, the graph stays.
void WriteGraphListFile(const AppState& s, int g, bool ree, const std::vector<ListedSample>& list, Prompter& prompter) {
    QString error;
    if (!WriteListFile(SampleListFilePath(s, g, ree), list, &error))
        prompter.Message(QStringLiteral("An Error Occurred: the sample list file was not written: ") + error,
                         MsgButtons::Ok, kError);
}

}  // namespace

std::filesystem::path SampleListFilePath(const AppState& s, int g, bool ree) {
    return s.DataFolder() / ((ree ? "spiderREECamp" : "spiderCamp") + std::to_string(g) + ".txt");
}

bool DrawPatternAxes(AppState& s, bool ree) {
    Kalplot& kp = KalplotObj(s);
    // Every drawing of a pattern graph starts with its axes: none of its
    // patterns is stored yet.
    if (IsGraphSlot(s.graphs.CurrentGraph)) s.graphs.GraphPatternCount[s.graphs.CurrentGraph] = 0;
    if (ree) return kp.REE_ASSI();
    QStringList names;
    // Element names are stored from position 1; the second bound keeps a larger count from reading
    // past the array.
    for (int i = 1; i <= s.patterns.SpiderElementCount && i <= kMaxSpiderElements; ++i)
        names << s.patterns.SpiderElementNames[static_cast<size_t>(i)];
    return kp.SPIDER_ASSI(names);
}

bool ReadReeTableForDialog(AppState& s, const QString& relativeFile, std::array<QString, 16>* shown, QString* error) {
    if (relativeFile.isEmpty()) {
        return Failed(error, QStringLiteral("the normalisation choice names no table"));
    }
    // The file is read into a local array first, and ReeReference is touched only after the whole
    // read has succeeded.
    std::array<double, 16> v{};
    int read = 0;
    if (!ReadReeTableFile(ProgramRelativePath(s, relativeFile), v, read, error)) return false;
    for (int k = 1; k <= kReeCount; ++k) {
        const double x = v[static_cast<size_t>(k)];
        // A table value of 0.31 is stored as 0.31 and shown as "0.31"; a value of exactly 1 is
        // stored as 0 and shown as "/". Position 0 of both arrays is not written.
        s.patterns.ReeReference[static_cast<size_t>(k)] = x == 1.0 ? 0.0 : x;
        if (shown) (*shown)[static_cast<size_t>(k)] = x == 1.0 ? QStringLiteral("/") : QString::number(x, 'g', 15);
    }
    return true;
}

namespace {

// What an REE and a spider plot share once their own checks have passed:
// the slot, the range, the window and the patterns of the listed samples.
struct PatternPlot {
    bool ree = true;
    // Borrowed from the caller's request, like `options`; both must outlive the PlotPattern call.
    const QStringList* entries = nullptr;
    const PatternPlotOptions* options = nullptr;
    QString caption;   // the graph's caption: the table or reference chosen
    QString normFile;  // stored for the slot
};

// Everything that can refuse the plot comes before the slot's data is changed: size, finite
// values, a non-empty range, a free slot. After that the function runs to the end and returns the
// slot, even if the list file could not be written.
int PlotPattern(AppState& s, const PatternPlot& r, Prompter& prompter) {
    GraphState& gs = s.graphs;
    PatternsState& p = s.patterns;
    QString refused;
    const std::optional<std::pair<int16_t, int16_t>> size = PlotSize(*r.options, &refused);
    if (!size) {
        prompter.Message(refused, MsgButtons::Ok, kError);
        return 0;
    }
    const int16_t w = size->first, h = size->second;
    const std::vector<ListedSample> list = ResolveEntries(s, *r.entries);
    REE& ree = ReeObj(s);
    SPIDER& sp = SpiderObj(s);
    auto present = [&] { r.ree ? ree.DeterminaREEPresenti() : sp.DeterminaSpiderPresenti(); };
    auto values = [&](int smp) { r.ree ? ree.DeterminaValoriREE(smp) : sp.DeterminaValoriSpider(smp); };
    present();
    Range range;
    // The range covers every listed sample, including those that the filter, the plot flag or the
    // symbol code keeps off the graph in the second pass.
    for (const ListedSample& e : list) {
        values(e.sample);
        const int n = r.ree ? kReeCount : p.SpiderElementCount;
        for (int k = 1; k <= n; ++k) {
            const double v =
                r.ree ? p.ReeNormalized[static_cast<size_t>(k)] : p.SpiderNormalized[static_cast<size_t>(k)];
            // A value past the double range (a reference near 0, a value past
            // the single range of a spider pattern) has no place on an axis.
            if (!std::isfinite(v)) {
                prompter.Message(QStringLiteral("An Error Occurred: a normalised value of sample %1 is not a finite "
                                                "number, so the graph was not drawn")
                                     .arg(e.name),
                                 MsgButtons::Ok, kError);
                return 0;
            }
            // The REE range takes values above 0; the spider range every value but 0.
            if (r.ree ? !(v > 0) : v == 0) continue;
            range.Add(v);
        }
    }
    const int g =
        TakeSlotFor(s, range,
                    r.ree ? QStringLiteral("An Error Occurred: no listed sample has a normalised REE value "
                                           "to plot")
                          : QStringLiteral("An Error Occurred: no listed sample has a normalised value to plot"),
                    prompter);
    if (g == 0) return 0;
    const auto G = static_cast<size_t>(g);
    // A spider graph clears every element position of the store (1..50).
    ClearPatternStore(gs, g, r.ree ? kReeCount : static_cast<int>(gs.PatternLog[G].size()) - 1);
    PrepareWindow(s, g);
    gs.GraphSpiderNormFile[G] = r.normFile;
    // An REE slot stores no caption: ApplyPatternYRange gets its text back from the stored table
    // file.
    gs.GraphSpiderCaption[G] = r.ree ? QString() : r.caption;
    // Cleared only now, after PlotSlot has used it. A plot refused earlier leaves the flag set, so
    // the next attempt still replaces the graph being modified.
    gs.SpiderReplot = kFalse;
    StoreOptions(gs, g, *r.options, w, h);
    // Counts the resolved samples, not the entries typed, and so matches the rows and names stored
    // below.
    gs.GraphSpiderSampleCount[G] = static_cast<int16_t>(list.size());
    SetKind(gs, g, r.ree);
    present();
    // Shifts from 0-based to 1-based: list[0] goes to position 1, where ApplyPatternYRange starts
    // reading.
    for (size_t i = 0; i < list.size(); ++i) gs.GraphSpiderSample[G][i + 1] = static_cast<int16_t>(list[i].sample);
    // One decade is added on either side. If DecadeWholePart gives 0 for the minimum and 2 for the
    // maximum, bottom is -1 and top is 3: four decades, from 0.1 to 1000.
    const int bottom = DecadeWholePart(range.min) - 1, top = DecadeWholePart(range.max) + 1;
    gs.GraphYDecades[G] = top - bottom;
    // A spider graph's range lies just inside its decades.
    const double margin = r.ree ? 0 : 0.0001;
    gs.GraphYMin[G] = Pow10(static_cast<long double>(bottom)) + margin;
    gs.GraphYMax[G] = Pow10(static_cast<long double>(top)) - margin;
    gs.GraphXMin[G] = 1;
    gs.GraphXMax[G] = r.ree ? 15 : p.SpiderElementCount;
    Kalplot& kp = KalplotObj(s);
    QString file = GraphMetafileBase(s, g);
    if (r.ree) kp.REENewSpiderREEGraph(file, gs.GraphPlotWidth[G], gs.GraphPlotHeight[G], r.caption);
    else kp.NewSpiderGraph(file, gs.GraphPlotWidth[G], gs.GraphPlotHeight[G], r.caption, p.SpiderElementCount);
    // Locals are destroyed in reverse order, so the picture pass declared below ends before this
    // guard does.
    Kalplot::PassGuard guard(kp);
    // The axes and the patterns in one pass: the pictures announce it once.
    GraphWindowModel& win = gs.GraphWindows(g);
    const PicturePass pass({&win.picture1, &win.Picture2});
    DrawPatternAxes(s, r.ree);
    // The names are appended, so a reused slot must first lose its old text. S1 and S2 give
    // "|S1|S2", the form SplitStoredSampleList takes apart.
    gs.GraphSpiderSampleList[G].clear();
    p.PatternCount = 0;
    for (const ListedSample& e : list) {
        gs.GraphSpiderSampleList[G] += QLatin1Char('|') + e.name;
        // Needed again because the shared arrays still hold the last sample of the range pass.
        values(e.sample);
        p.CurrentSymbolCode = static_cast<int16_t>(GridNumber(s, e.sample, 1));
        p.CurrentPlotFlag = static_cast<int16_t>(GridNumber(s, e.sample, 3));
        const QRgb colour = SampleColour(s, e.sample);
        // An REE pattern is drawn for a plot flag of 1, a spider pattern for any flag above 0.
        const bool flagged = r.ree ? p.CurrentPlotFlag == 1 : p.CurrentPlotFlag > 0;
        // The name is already in the stored list at this point, so a sample skipped here still
        // counts as part of the graph and can appear in a later redraw.
        if (s.SampleFilterPass[static_cast<size_t>(e.sample)] == 0 || !flagged || p.CurrentSymbolCode <= 0) continue;
        if (r.ree) REE_InsertPoint(s, e.sample, gs.GraphSymbolSize[G], colour, colour, p.CurrentSymbolCode, prompter);
        else Spider_InsertPoint(s, e.sample, gs.GraphSymbolSize[G], colour, colour, p.CurrentSymbolCode, prompter);
    }
    kp.Finegraph();
    WriteGraphListFile(s, g, r.ree, list, prompter);
    return g;
}

}  // namespace

int PlotReeGraph(AppState& s, const ReePlotRequest& r, Prompter& prompter) {
    // Either count can refuse the plot: the number shown in the label or the real number of
    // entries.
    if (LeadingNumber(r.countLabel) > kMaxPatternsPerGraph || r.entries.size() > kMaxPatternsPerGraph) {
        prompter.Message(QStringLiteral(
            "More than 50 samples are located in the sample list! Please remove some of them and retry!"));
        return 0;
    }
    if (r.entries.isEmpty()) return 0;
    const QString relFile = ReeTableFileOfDialogText(r.tableText);
    QString error;
    // Replaces the reference table in AppState before PlotPattern normalises with it. The new
    // table stays there even if PlotPattern then refuses the plot.
    if (!ReadReeTableForDialog(s, relFile, nullptr, &error)) {
        prompter.Message(QStringLiteral("An Error Occurred: ") + error, MsgButtons::Ok, kError);
        return 0;
    }
    return PlotPattern(s, {true, &r.entries, &r.options, r.tableText, relFile}, prompter);
}

int PlotSpiderGraph(AppState& s, const SpiderPlotRequest& r, Prompter& prompter) {
    if (r.entries.isEmpty()) return 0;
    if (r.entries.size() > kMaxPatternsPerGraph) {
        prompter.Message(QStringLiteral("you can plot max 50 sample on a spider diagram"));
        return 0;
    }
    // No table is read here: the elements and the reference file come from the choice already held
    // in s.patterns, and a count of 0 would leave nothing to normalise.
    if (s.patterns.SpiderElementCount == 0) {
        prompter.Message(QStringLiteral("An Error Occurred: choose a reference composition first"), MsgButtons::Ok,
                         kError);
        return 0;
    }
    return PlotPattern(s, {false, &r.entries, &r.options, r.referenceText, s.patterns.CurrentSpiderNormFile}, prompter);
}

// Redraws in the same slot from the stored sample rows and sizes. The two texts and the graph stay
// untouched until all the checks have passed.
bool ApplyPatternYRange(AppState& s, QString& topText, QString& bottomText, Prompter& prompter) {
    GraphState& gs = s.graphs;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g)) return false;
    const auto G = static_cast<size_t>(g);
    const bool ree = gs.GraphIsREE[G] == kTrue, spider = gs.GraphIsSpider[G] == kTrue;
    if (!ree && !spider) return false;
    for (const QString* box : {&topText, &bottomText}) {
        if (TypedNumber(*box)) continue;
        prompter.Message(NotANumberMessage(*box), MsgButtons::Ok, kError);
        return false;
    }
    const double t2 = *TypedNumber(bottomText), t1 = *TypedNumber(topText);
    if (t1 != std::floor(t1) || t2 != std::floor(t2)) {
        prompter.Message(QStringLiteral("An Error Occurred: the exponents must be whole numbers"), MsgButtons::Ok,
                         kError);
        return false;
    }
    if (t1 <= t2) {
        prompter.Message(QStringLiteral("An Error Occurred: the top exponent must be greater than the bottom one"),
                         MsgButtons::Ok, kError);
        return false;
    }
    // Top 2 and bottom 0 become 2 and -1; top 0 and bottom -2 become -1 and -3. The top stays
    // above the bottom, because whenever the top is lowered the bottom is lowered too. The casts
    // are exact since both numbers are whole.
    const int e2 = static_cast<int>(t2 <= 0 ? t2 - 1 : t2), e1 = static_cast<int>(t1 <= 0 ? t1 - 1 : t1);
    if (t2 <= 0) bottomText = QString::number(e2);
    if (t1 <= 0) topText = QString::number(e1);
    const int n = gs.GraphSpiderSampleCount[G];
    PrepareWindow(s, g);
    gs.GraphYMin[G] = Pow10(static_cast<long double>(e2)) - 1e-20;
    gs.GraphYMax[G] = Pow10(static_cast<long double>(e1)) - 1e-20;
    ClearGraphDiagram(gs, g);
    Kalplot& kp = KalplotObj(s);
    QString file = GraphMetafileBase(s, g);
    PatternsState& p = s.patterns;
    if (ree) {
        ReeObj(s).DeterminaREEPresenti();
        kp.REENewSpiderREEGraph(file, gs.GraphPlotWidth[G], gs.GraphPlotHeight[G],
                                ReeDialogTextOfFile(gs.GraphSpiderNormFile[G]));
    } else {
        SpiderObj(s).DeterminaSpiderPresenti();
        kp.NewSpiderGraph(file, gs.GraphPlotWidth[G], gs.GraphPlotHeight[G], p.CurrentSpiderReferenceText,
                          p.SpiderElementCount);
    }
    Kalplot::PassGuard guard(kp);
    // The axes and the patterns in one pass: the pictures announce it once.
    GraphWindowModel& win = gs.GraphWindows(g);
    const PicturePass pass({&win.picture1, &win.Picture2});
    DrawPatternAxes(s, ree);
    p.PatternCount = 0;
    for (int i = 1; i <= n && i <= kMaxPatternsPerGraph; ++i) {
        const int smp = gs.GraphSpiderSample[G][static_cast<size_t>(i)];
        // A stored row that the present data set does not have is passed over before it can index
        // the grid or the filter array.
        if (smp < 1 || smp > s.SampleCount) continue;
        if (ree) ReeObj(s).DeterminaValoriREE(smp);
        else SpiderObj(s).DeterminaValoriSpider(smp);
        p.CurrentSymbolCode = static_cast<int16_t>(GridNumber(s, smp, 1));
        p.CurrentPlotFlag = static_cast<int16_t>(GridNumber(s, smp, 3));
        const QRgb colour = SampleColour(s, smp);
        if (s.SampleFilterPass[static_cast<size_t>(smp)] == 0 || p.CurrentSymbolCode <= 0) continue;
        // The same flag rule as in PlotPattern: a flag of 2 draws a spider pattern but not an REE
        // one.
        if (ree && p.CurrentPlotFlag == 1)
            REE_InsertPoint(s, smp, gs.GraphSymbolSize[G], colour, colour, p.CurrentSymbolCode, prompter);
        else if (!ree && p.CurrentPlotFlag > 0)
            Spider_InsertPoint(s, smp, gs.GraphSymbolSize[G], colour, colour, p.CurrentSymbolCode, prompter);
    }
    kp.Finegraph();
    return true;
}

// The text "|S1|S2" splits into an empty part, S1 and S2; the empty part is dropped. With count 3
// the result is S1, S2 and an empty name, with count 1 just S1, so the result has `count` names
// whatever the text holds.
QStringList SplitStoredSampleList(const QString& list, int count) {
    QStringList parts = list.split(QLatin1Char('|'));
    if (!parts.isEmpty()) parts.removeFirst();  // before the leading "|"
    QStringList out;
    for (int i = 0; i < count; ++i) out.append(i < parts.size() ? parts[i] : QString());
    return out;
}

}  // namespace kalvora
