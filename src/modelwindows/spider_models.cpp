/*
 * Adds one computed model to an REE graph and redraws the whole graph on a Y range that fits it.
 * Control runs from the checks, through the model calculation, to a range taken from the listed
 * samples and the stored model files, and last to the drawing. The range can only be found after
 * the calculation, since it reads the new model back from its file. Samples pass through the
 * shared pattern state one at a time: each DeterminaValoriREE call replaces the values of the
 * sample before.
 */
#include "modelwindows/spider_models.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "models/modelli.h"
#include "patterns/pattern_drawing.h"
#include "patterns/pattern_plot.h"
#include "patterns/ree.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/rounding.h"
#include "state/text_record_file.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");

// Starts inverted, so the first accepted value becomes both min and max. Values of 0 or below, and
// NaN, fail the test and leave `any` false, because a logarithmic axis cannot show them.
struct ValueRange {
    double min = 1e38, max = 0;
    bool any = false;
    void Add(double v) {
        if (!(v > 0)) return;
        any = true;
        min = std::min(min, v);
        max = std::max(max, v);
    }
};

int GridNumber(const AppState& s, int row, int col) {
    return RoundToInt16(LeadingNumber(s.DataGrid.TextMatrix(row, col)));
}

// Column 2 of the sample's row holds a palette code from 0 to 12; any other number gives black,
// which also keeps the palette index in bounds.
QRgb SampleColour(const AppState& s, int row) {
    const int code = GridNumber(s, row, 2);
    return (code >= 0 && code <= 12) ? s.Palette[static_cast<size_t>(code)] : qRgb(0, 0, 0);
}

// The first `count` names of the graph's REE sample list file, each with
// the first sample of its name; names of no sample are left out.
std::vector<std::pair<QString, int>> ListedSamples(const AppState& s, int g, int count) {
    std::vector<std::pair<QString, int>> out;
    TextRecordReader r;
    // A list file that cannot be opened gives an empty list, not a refusal; the range then rests
    // on the models alone.
    if (!r.Open(SampleListFilePath(s, g, true))) return out;
    // A malformed record ends the reading, and the names already collected are kept.
    try {
        // `i` counts records read, not names kept: with count 5 and two unknown names, three
        // samples come back.
        for (int i = 0; i < count && !r.AtEnd(); ++i) {
            const QString name = r.ReadText();
            const int smp = FindSampleFirst(s, name);
            if (smp > 0) out.emplace_back(name, smp);
        }
    } catch (const TextRecordError&) {}
    return out;
}

// The range of the sample patterns and of spider models 1..models.
ValueRange PatternRange(AppState& s, int g, const std::vector<std::pair<QString, int>>& list, int models) {
    REE& ree = ReeObj(s);
    ValueRange range;
    for (const auto& [name, smp] : list) {
        // Fills the shared ReeNormalized array for this sample, so it has to be read before the
        // next call.
        ree.DeterminaValoriREE(smp);
        for (int k = 1; k <= kReeCount; ++k) range.Add(s.patterns.ReeNormalized[static_cast<size_t>(k)]);
    }
    for (int m = 1; m <= models; ++m) {
        TextRecordReader r;
        // A model whose file cannot be opened adds nothing to the range, and the others still
        // count.
        if (!r.Open(SpiderModelFileName(s.DataFolder(), g, m))) continue;
        try {
            for (int i = 0; i < 9; ++i) r.SkipField();  // graph, C0, F and the style
            while (!r.AtEnd()) {
                const QString name = r.ReadText();
                const double v = r.ReadNumber();
                for (int j = 1; j <= kReeCount; ++j) {
                    const double ref = s.patterns.ReeReference[static_cast<size_t>(j)];
                    // Model files hold plain concentrations, so each is divided by the reference
                    // value of its element: 30 over a reference of 0.3 counts as 100. Testing ref
                    // first keeps a zero reference out of the division.
                    if (name == s.ReeNames[static_cast<size_t>(j)] && ref > 0 && v > 0) range.Add(v / ref);
                }
            }
        } catch (const TextRecordError&) {}
    }
    return range;
}

}  // namespace

std::optional<SpiderDecades> SpiderModelDecades(double min, double max) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(min > 0) || !(max > 0) || min > max) return std::nullopt;
    // One spare decade on each side keeps points off the frame: values 5 and 250 have whole parts
    // 0 and 2, giving bottom -1 and top 3.
    return SpiderDecades{DecadeWholePart(min) - 1, DecadeWholePart(max) + 1};
}

QString SpiderModelsNeedFcMessage() { return QStringLiteral("Only the FC model computes spider models: choose FC"); }
QString SpiderModelsNeedReeMessage() {
    return QStringLiteral("An Error Occurred: La, Sm, Eu, Yb have to be present in data table");
}
QString SpiderModelsEmptyRangeMessage() {
    return QStringLiteral("An Error Occurred: no sample or model of the graph has a normalised REE value above 0");
}

bool RunSpiderModels(AppState& s, int g, const QString& model, const QString& parent, const QString& F,
                     Prompter& prompter) {
    GraphState& gs = s.graphs;
    if (!IsGraphSlot(g)) return false;
    const auto G = static_cast<size_t>(g);
    if (model != QLatin1String("FC")) {
        prompter.Message(SpiderModelsNeedFcMessage());
        return false;
    }
    REE& ree = ReeObj(s);
    // Refreshes ReePresent, which the test below and the marker colours further down both read.
    ree.DeterminaREEPresenti();
    PatternsState& p = s.patterns;
    // Positions of La, Sm, Eu and Yb in the series that runs from La = 1 to Lu = 15.
    for (int k : {1, 6, 7, 14})
        if (p.ReePresent[static_cast<size_t>(k)] == 0) {
            prompter.Message(SpiderModelsNeedReeMessage(), MsgButtons::Ok, kError);
            return false;
        }
    const int count = gs.GraphSpiderSampleCount[G];
    if (count == 0) return false;
    QString why;
    const std::filesystem::path normPath = ProgramRelativePath(s, gs.GraphSpiderNormFile[G]);
    if (!ree.LoadTable(normPath, &why)) {
        prompter.Message(QStringLiteral("An Error Occurred: ") + why, MsgButtons::Ok, kError);
        return false;
    }
    const auto list = ListedSamples(s, g, count);

    // The model, then the range; a model that leaves no range is taken back.
    if (!ModelliObj(s).SpiderFC(prompter, static_cast<int16_t>(g), parent, F, s.models.Style)) return false;
    // Read after SpiderFC, so the count includes the new model and is also its file number.
    const int models = gs.GraphSpiderModelCount[G];
    const ValueRange range = PatternRange(s, g, list, models);
    const auto decades = range.any ? SpiderModelDecades(range.min, range.max) : std::nullopt;
    if (!decades) {
        // The error code form does not throw; the count drops even if the file could not be
        // deleted, so later loops stop before that model.
        std::error_code ec;
        std::filesystem::remove(SpiderModelFileName(s.DataFolder(), g, models), ec);
        gs.GraphSpiderModelCount[G] = static_cast<int16_t>(models - 1);
        prompter.Message(SpiderModelsEmptyRangeMessage(), MsgButtons::Ok, kError);
        return false;
    }

    // Clears the logs of every pattern slot, so that none from an earlier drawing remains when
    // fewer patterns are drawn now.
    for (int e = 1; e <= 15; ++e)
        for (int k = 1; k <= kMaxPatternsPerGraph; ++k)
            gs.PatternLog[G][static_cast<size_t>(e)][static_cast<size_t>(k)] = 0;
    gs.GraphIsREE[G] = kTrue;
    gs.GraphIsSpider[G] = kFalse;
    gs.GraphIsXY[G] = kFalse;
    gs.GraphIsTriangular[G] = kFalse;
    gs.GraphDiagramName[G] = QStringLiteral("none");
    for (int k = 1; k <= kReeCount; ++k) {
        const bool present = p.ReePresent[static_cast<size_t>(k)] == kTrue;
        // Green (2) marks an element that has a column in the data, red (12) one that has none.
        p.ReeMarkerColour[static_cast<size_t>(k)] = QBColour(present ? 2 : 12);
    }
    // With bottom -1 and top 3 the axis has 4 decades, from 0.1 to 1000.
    gs.GraphYDecades[G] = static_cast<int16_t>(decades->top - decades->bottom);
    gs.GraphYMin[G] = Pow10(static_cast<long double>(decades->bottom));
    gs.GraphYMax[G] = Pow10(static_cast<long double>(decades->top));
    gs.GraphXMin[G] = 1;
    gs.GraphXMax[G] = 15;
    // Set before the drawing starts, because the axis and point calls below take no graph number.
    gs.CurrentGraph = static_cast<int16_t>(g);

    GraphWindowModel& w = gs.GraphWindows(g);
    w.picture1.Cls();
    w.Picture2.Cls();
    Kalplot& kp = KalplotObj(s);
    QString file = GraphMetafileBase(s, g);
    kp.REENewSpiderREEGraph(file, gs.GraphPlotWidth[G], gs.GraphPlotHeight[G],
                            ReeDialogTextOfFile(gs.GraphSpiderNormFile[G]));
    Kalplot::PassGuard guard(kp);
    DrawPatternAxes(s, true);
    gs.GraphSpiderSampleList[G].clear();
    // Restarts the pattern numbering before samples and models are inserted again.
    p.PatternCount = 0;
    int i = 0;
    for (const auto& [name, smp] : list) {
        gs.GraphSpiderSampleList[G] += QLatin1Char('|') + name;
        // The slots are 1-based, hence the increment before use; the list text built alongside
        // reads "|name1|name2".
        gs.GraphSpiderSample[G][static_cast<size_t>(++i)] = static_cast<int16_t>(smp);
        // Needed again although PatternRange made the same call: the shared values now belong to
        // the last sample it handled.
        ree.DeterminaValoriREE(smp);
        p.CurrentSymbolCode = static_cast<int16_t>(GridNumber(s, smp, 1));
        p.CurrentPlotFlag = static_cast<int16_t>(GridNumber(s, smp, 3));
        const QRgb colour = SampleColour(s, smp);
        REE_InsertPoint(s, smp, gs.GraphSymbolSize[G], colour, colour, p.CurrentSymbolCode, prompter);
    }
    for (int m = 1; m <= models; ++m) REE_InsertPointMOD(s, m, prompter);
    kp.Finegraph();
    return true;
}

}  // namespace kalvora
