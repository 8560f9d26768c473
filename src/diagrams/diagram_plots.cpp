#include "diagrams/diagram_plots.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "diagrams/diagram.h"
#include "norms/cipw.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "symbols/linear_symbols.h"
#include "symbols/log_symbols.h"
#include "symbols/point_registry.h"
#include "symbols/sample_style.h"
#include "symbols/ternary_symbols.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");
const QString kOutOfArea = QStringLiteral("Attention! Some samples are positioned out of graph area");
const QString kIdentify = QStringLiteral("An Error Occurred: I'm not able to identify ");

QString L1(const char* s) { return QString::fromLatin1(s); }

void Say(Prompter& p, const QString& text, const QString& title = kProgramTitle) {
    p.Message(text, MsgButtons::Ok, title, MsgIcon::None);
}

// The data operations report to the command's prompter while it runs.
class OperationsPrompter {
public:
    OperationsPrompter(AppState& s, Prompter& p) : ops_(ElabDatiObj(s)), before_(ops_.GetPrompter()) {
        ops_.SetPrompter(&p);
    }
    ~OperationsPrompter() { ops_.SetPrompter(before_); }
    OperationsPrompter(const OperationsPrompter&) = delete;
    OperationsPrompter& operator=(const OperationsPrompter&) = delete;

private:
    ElabDati& ops_;
    Prompter* before_;
};

bool Found(int16_t column) { return column != kColumnNotFound; }

// ---------------------------------------------------------------------------
// samples

// Symbol code and plot flag not 0 (grid columns 1 and 3), and the filters passed.
bool PassesSampleTest(const AppState& st, int s) {
    return SampleSymbolCode(st, s) != 0 && LeadingNumber(st.DataGrid.TextMatrix(s, 3)) != 0 &&
           st.SampleFilterPass[static_cast<size_t>(s)] != 0;
}

// Every sample that may be drawn needs a palette colour; checked before
// anything is taken or drawn.
bool ColoursUsable(const AppState& st, Prompter& p) {
    for (int s = 1; s <= st.SampleCount; ++s) {
        if (!PassesSampleTest(st, s) || SampleColour(st, s)) continue;
        Say(p,
            QStringLiteral("An Error Occurred: the colour of sample %1 (\"%2\") is not a palette colour code from 1 "
                           "to 12")
                .arg(st.SampleNames[static_cast<size_t>(s)], st.DataGrid.TextMatrix(s, 2)),
            kError);
        return false;
    }
    return true;
}

QRgb ColourOf(const AppState& st, int s) { return SampleColour(st, s).value_or(qRgb(1, 1, 1)); }

// ---------------------------------------------------------------------------
// derived columns

enum class DerivedOp { Sum, Ratio, DivideBy, Times };

struct Derived {
    DerivedOp op;
    QString a, b;
    float c = 0;

    QString Name() const {
        switch (op) {
        case DerivedOp::Sum: return "(" + a + "+" + b + ")";
        case DerivedOp::Ratio: return "(" + a + "/" + b + ")";
        case DerivedOp::DivideBy: return "(" + a + "/" + ConstantText(c) + ")";
        case DerivedOp::Times: return "(" + ConstantText(c) + "*" + a + ")";
        }
        return {};
    }
};

Derived Sum(const char* a, const char* b) { return {DerivedOp::Sum, L1(a), L1(b)}; }
Derived Ratio(const char* a, const char* b) { return {DerivedOp::Ratio, L1(a), L1(b)}; }
Derived DivideBy(const char* a, float c) { return {DerivedOp::DivideBy, L1(a), QString(), c}; }
Derived Times(const char* a, float c) { return {DerivedOp::Times, L1(a), QString(), c}; }

// A column derived earlier in this data set (one above the columns loaded)
// that bears the name; 0 when there is none.
int16_t DerivedColumnNamed(const AppState& st, const QString& name) {
    for (int e = st.ElementCount; e > st.ElementCountLoaded && e >= 1; --e)
        if (st.ElementNames[static_cast<size_t>(e)] == name) return static_cast<int16_t>(e);
    return 0;
}

// The new name goes to the column lists of the Binary Plot and Triangular
// Plot dialogs (and of the Operation window for FeOtot).
void ListColumn(AppState& st, const QString& name, bool operationWindowToo) {
    auto& lists = st.operations.columnListAppend;
    for (const char* form : {"Form2", "Form3", "Form6"}) {
        if (!operationWindowToo && QLatin1String(form) == QLatin1String("Form6")) continue;
        if (auto it = lists.find(L1(form)); it != lists.end() && it->second) it->second(name);
    }
}

// The values that the data operation gives the column, written into column n.
void RecomputeInPlace(AppState& st, const Derived& d, int16_t n) {
    const int16_t ca = FindColumn(st, d.a);
    const int16_t cb = d.b.isEmpty() ? ca : FindColumn(st, d.b);
    const double C = d.c;
    for (int s = 1; s <= st.SampleCount; ++s) {
        const double A = st.SampleValues(s, ca), B = st.SampleValues(s, cb);
        double v = kMissingValue;
        switch (d.op) {
        case DerivedOp::Sum:
            if (A > 0 && B > 0) v = RoundDecimals(A + B, 10);
            break;
        case DerivedOp::Ratio:
            if (A > 0 && B > 0) v = RoundDecimals(A / B, 11);
            break;
        case DerivedOp::DivideBy:
            if (A > 0) v = RoundDecimals(A / C, 10);
            break;
        case DerivedOp::Times:
            if (A > 0) v = RoundDecimals(C * A, 10);
            break;
        }
        st.SampleValues(s, n) = v;
    }
}

// The column of a derived quantity: the one derived before, computed again,
// or a new one appended and listed.  0 when the operation failed (it said why).
int16_t Derive(AppState& st, const Derived& d) {
    if (const int16_t n = DerivedColumnNamed(st, d.Name())) {
        RecomputeInPlace(st, d, n);
        return n;
    }
    ElabDati& ops = ElabDatiObj(st);
    switch (d.op) {
    case DerivedOp::Sum: ops.Addizione(d.a, d.b); break;
    case DerivedOp::Ratio: ops.Divisione(d.a, d.b); break;
    case DerivedOp::DivideBy: ops.AsuConst(d.a, d.c); break;
    case DerivedOp::Times: ops.AxConst(d.a, d.c); break;
    }
    if (st.operations.OperationFailed != 0) return 0;
    ListColumn(st, st.ElementNames[static_cast<size_t>(st.ElementCount)], false);
    return st.ElementCount;
}

int NewColumnsFor(const AppState& st, const std::vector<Derived>& derived) {
    int n = 0;
    for (const Derived& d : derived)
        if (!DerivedColumnNamed(st, d.Name())) ++n;
    return n;
}

bool RoomFor(const AppState& st, Prompter& p, int columns) {
    if (st.ElementCount + columns <= kMaxColumns) return true;
    Say(p,
        QStringLiteral("An Error Occurred: this diagram needs %1 more column(s), but the data set already holds %2 "
                       "of at most %3")
            .arg(columns)
            .arg(st.ElementCount)
            .arg(kMaxColumns),
        kError);
    return false;
}

// FeOtot: the column of that name, else one made from FeO and Fe2O3.
bool FeOtotAvailable(const AppState& st) {
    return Found(FindColumn(st, "FeOtot")) || Found(FindColumn(st, "FeO")) || Found(FindColumn(st, "Fe2O3"));
}
int16_t FeOtotColumn(AppState& st) {
    const int16_t c = FindColumn(st, "FeOtot");
    if (Found(c)) return c;
    ElabDatiObj(st).Feototale();
    if (st.operations.OperationFailed != 0) return 0;
    ListColumn(st, st.ElementNames[static_cast<size_t>(st.ElementCount)], true);
    return st.ElementCount;
}

// ---------------------------------------------------------------------------
// the slot

void StoreStyle(GraphState& gs, int g, const DiagramDialogTexts& t) {
    if (t.symbolSize == QLatin1String("Min")) gs.GraphSymbolSize[g] = 2;
    else if (t.symbolSize == QLatin1String("Med")) gs.GraphSymbolSize[g] = 4;
    else if (t.symbolSize == QLatin1String("Max")) gs.GraphSymbolSize[g] = 6;
    if (t.lineWidth == QLatin1String("1")) gs.GraphLineWidth[g] = 1;
    else if (t.lineWidth == QLatin1String("2")) gs.GraphLineWidth[g] = 2;
    if (t.symbolWidth == QLatin1String("1")) gs.GraphSymbolLineWidth[g] = 1;
    else if (t.symbolWidth == QLatin1String("2")) gs.GraphSymbolLineWidth[g] = 2;
}

// The style of a log-log or ternary diagram: the dialog's settings, the
// graph size type and the diagram's name.
void StoreSizedStyle(GraphState& gs, int g, const DiagramDialogTexts& t, int16_t sizeType, const char* key) {
    StoreStyle(gs, g, t);
    gs.GraphDiagramSize[g] = sizeType;
    gs.GraphDiagramName[g] = L1(key);
}

struct Limits {
    double xMin, xMax, xStep, yMin, yMax, yStep;
    // Smallest X maximum, largest X minimum, smallest Y maximum, largest Y
    // minimum that the graph options dialog accepts.
    double xMaxLimit, xMinLimit, yMaxLimit, yMinLimit;
};

void StoreLimits(GraphState& gs, int g, const Limits& l, double nudge) {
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

void SetKind(GraphState& gs, int g, bool triangular) {
    gs.GraphIsXY[g] = triangular ? kFalse : kTrue;
    gs.GraphIsREE[g] = kFalse;
    gs.GraphIsSpider[g] = kFalse;
    gs.GraphIsTriangular[g] = triangular ? kTrue : kFalse;
}

// Gives back a slot that the command took and could not draw into.
void GiveBack(AppState& st, int g) { CloseGraphWindow(st.graphs, g); }

// Width and height in whole pixels, or a message.
std::optional<std::pair<int16_t, int16_t>> PlotSize(Prompter& p, const DiagramDialogTexts& t) {
    for (const QString* box : {&t.width, &t.height}) {
        if (TypedNumber(*box)) continue;
        Say(p, NotANumberMessage(*box), kError);
        return std::nullopt;
    }
    const double w = *TypedNumber(t.width), h = *TypedNumber(t.height);
    auto ok = [](double v) { return v >= kDiagramMinPixels - 0.5 && v < kDiagramMaxPixels + 0.5; };
    if (!ok(w) || !ok(h) || RoundHalfEven(w) < kDiagramMinPixels || RoundHalfEven(h) < kDiagramMinPixels) {
        Say(p,
            QStringLiteral("An Error Occurred: the graph width and height must be numbers of pixels from %1 to %2")
                .arg(kDiagramMinPixels)
                .arg(kDiagramMaxPixels),
            kError);
        return std::nullopt;
    }
    return std::make_pair(static_cast<int16_t>(RoundHalfEven(w)), static_cast<int16_t>(RoundHalfEven(h)));
}

void OutOfAreaWarning(Prompter& p, int count, const QString& title) {
    if (count > 0) Say(p, kOutOfArea, title);
}

// ---------------------------------------------------------------------------
// the linear diagram dialog

enum class CountTest {
    FirstOutsidePositive,  // the value outside above 0, and the sample test
    SampleTest,            // the sample test alone
    Isotope,               // both values above 0, and the sample test
    EarlyTest,             // a sample without x above 0 or failing the test leaves no trace
};

enum class LinearColumns { Plain, AlkaliSum, FeOtotRatio };

struct LinearKey {
    const char* key;
    LinearColumns columns;
    const char* xName;
    const char* yName;
    Limits limits;
    const char* xTitle;
    const char* yTitle;
    const char* refusal;
    const char* refusalTitle;  // nullptr: the program's title
    CountTest count;
    const char* outTitle;
};

const char* const kSiO2K2O = "An Error Occurred: I'm not able to identify SiO2 or K2O";
const char* const kTasRefusal = "An Error Occurred: I'm not able to identify SiO2 or K2O or Na2O";

// clang-format off
const LinearKey kLinearKeys[] = {
    {"Middle", LinearColumns::Plain, "SiO2", "K2O", {44, 54, 2, 0, 4, 1, 54, 44, 4, 0}, "SiO2", "K2O", kSiO2K2O,
     nullptr, CountTest::FirstOutsidePositive, "Attention"},
    {"PecceTay", LinearColumns::Plain, "SiO2", "K2O", {50, 70, 5, 0, 6, 1, 70, 50, 6, 0}, "SiO2", "K2O", kSiO2K2O,
     nullptr, CountTest::FirstOutsidePositive, "Attention"},
    {"LeBas", LinearColumns::AlkaliSum, "SiO2", nullptr, {35, 77, 5, 0, 16, 2, 77, 35, 16, 0}, "SiO2", "(Na20+K2O)",
     kTasRefusal, "attention", CountTest::EarlyTest, "Attention"},
    {"coxP", LinearColumns::AlkaliSum, "SiO2", nullptr, {35, 76, 5, 0, 17, 2, 76, 35, 17, 0}, "SiO2", "(Na20+K2O)",
     kTasRefusal, "Error", CountTest::SampleTest, "Attention"},
    {"coxV", LinearColumns::AlkaliSum, "SiO2", nullptr, {35, 76, 5, 0, 17, 2, 76, 35, 17, 0}, "SiO2", "(Na20+K2O)",
     kTasRefusal, "Error", CountTest::SampleTest, "Attention"},
    {"gill", LinearColumns::Plain, "SiO2", "K2O", {50, 65, 2, 0, 4, 0.5, 65, 50, 4, 0}, "SiO2", "K2O", kSiO2K2O,
     "Error", CountTest::SampleTest, "attention"},
    {"Myas", LinearColumns::FeOtotRatio, nullptr, "SiO2", {0, 5, 0.5, 48, 65, 2, 5, 0, 65, 48}, "(FeOtot/MgO)", "SiO2",
     nullptr, "Error", CountTest::FirstOutsidePositive, "Attention"},
    {"TiZrPearce", LinearColumns::Plain, "Zr", "Ti", {0, 200, 20, 0, 20000, 2000, 200, 0, 20000, 0}, "Zr", "Ti",
     "An Error Occurred: I'm not able to identify Ti or Zr", "Error", CountTest::SampleTest, "Error"},
    {"87Sr86SrVs143Nd144Nd", LinearColumns::Plain, "87Sr/86Sr", "143Nd/144Nd",
     {0.7, 0.71, 0.002, 0.512, 0.5136, 0.0005, 0.71, 0.7, 0.5135, 0.512}, "87Sr/86Sr", "143Nd/144Nd",
     "An Error Occurred: I'm not able to identify 87Sr/86Sr or 143Nd/144Nd", nullptr, CountTest::Isotope, "Attention"},
    {"206Pb204PbVs143Nd144Nd", LinearColumns::Plain, "206Pb/204Pb", "143Nd/144Nd",
     {17.5, 22.5, 0.5, 0.512, 0.5136, 0.0005, 17.5, 22.5, 0.5135, 0.512}, "206Pb/204Pb", "143Nd/144Nd",
     "An Error Occurred: I'm not able to identify 206Pb/204Pb or 143Nd/144Nd", nullptr, CountTest::Isotope,
     "Attention"},
    {"206Pb204PbVs87Sr86Sr", LinearColumns::Plain, "206Pb/204Pb", "87Sr/86Sr",
     {17.5, 22.5, 0.5, 0.7, 0.71, 0.002, 17.5, 22.5, 0.71, 0.7}, "206Pb/204Pb", "87Sr/86Sr",
     "An Error Occurred: I'm not able to identify 206Pb/204Pb or 87Sr/86Sr", nullptr, CountTest::Isotope, "Attention"},
    {"206Pb204PbVs207Pb204Pb", LinearColumns::Plain, "206Pb/204Pb", "207Pb/204Pb",
     {15, 23, 1, 15, 16, 0.1, 15, 23, 16, 15}, "206Pb/204Pb", "207Pb/204Pb",
     "An Error Occurred: I'm not able to identify 206Pb/204Pb or 207Pb/204Pb", nullptr, CountTest::Isotope,
     "Attention"},
};
// clang-format on

const LinearKey* FindLinearKey(const QString& key) {
    for (const LinearKey& k : kLinearKeys)
        if (key == QLatin1String(k.key)) return &k;
    return nullptr;
}

QString TitleOf(const char* t) { return t ? L1(t) : kProgramTitle; }

// The alkali sum of the TAS diagrams: the last column named either way.
int16_t AlkaliSumColumn(const AppState& st) {
    int16_t best = kColumnNotFound;
    for (const char* name : {"(K2O+Na2O)", "(Na2O+K2O)"}) {
        const int16_t c = FindColumn(st, L1(name));
        if (Found(c) && (!Found(best) || c > best)) best = c;
    }
    return best;
}

// One sample on a linear diagram: out of the area (a placeholder at the
// next point, counted by the key's test) or drawn when it passes the test.
void PlaceLinearSample(AppState& st, int g, int s, double x, double y, CountTest test, int& outside) {
    GraphState& gs = st.graphs;
    const bool passes = PassesSampleTest(st, s);
    if (test == CountTest::EarlyTest && !(x > 0 && passes)) return;
    const bool xOut = x < gs.GraphXMin[g] || x > gs.GraphXMax[g];
    const bool yOut = y < gs.GraphYMin[g] || y > gs.GraphYMax[g];
    if (xOut || yOut) {
        RegisterPlaceholder(st, g);
        const double failed = xOut ? x : y;
        switch (test) {
        case CountTest::FirstOutsidePositive: outside += (failed > 0 && passes) ? 1 : 0; break;
        case CountTest::SampleTest: outside += passes ? 1 : 0; break;
        case CountTest::Isotope: outside += (x > 0 && y > 0 && passes) ? 1 : 0; break;
        case CountTest::EarlyTest: ++outside; break;
        }
        return;
    }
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

DiagramPlotOutcome PlotQfAnor(AppState& st, Prompter& p, const DiagramDialogTexts& t) {
    const auto size = PlotSize(p, t);
    if (!size) return DiagramPlotOutcome::Refused;
    // The norm that the diagram plots, when it is not at hand (another data
    // set was loaded since, or the norm could not be computed before).
    if (st.CipwDone != kTrue && st.DataLoaded == kTrue) ComputeCipwNorm(st, p);
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    gs.GraphDiagramName[g] = QStringLiteral("Strelemaitre");
    gs.GraphPlotWidth[g] = size->first;
    gs.GraphPlotHeight[g] = size->second;
    StoreStyle(gs, g, t);
    gs.GraphAxisMode[g] = QStringLiteral("normx-normy");
    StoreLimits(gs, g, {0, 100, 10, -40, 50, 10, 100, 0, 50, -40}, 0);
    SetKind(gs, g, false);

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewRectGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]);
    kp.assi();
    Diagram(st, gs.GraphDiagramName[g]);
    const auto& r = st.norms;
    int outside = 0;
    for (int s = 1; s <= st.SampleCount; ++s) {
        if (!PassesSampleTest(st, s)) continue;
        const float Or = r.CipwResults(s, 9), Ab = r.CipwResults(s, 10), An = r.CipwResults(s, 12),
                    Q = r.CipwResults(s, 19), Ne = r.CipwResults(s, 23), Lc = r.CipwResults(s, 24),
                    Kp = r.CipwResults(s, 26);
        if (!(Or + An > 0)) continue;
        const float anor = 100 * An / (Or + An);
        const float q = 100 * Q / (An + Q + Or + Ab);
        const float f = 100 * (Ne + Lc + Kp) / (Or + An + Ab + Ne + Lc + Kp);
        const float y = q > f ? q : (f > q ? -f : 0.0f);
        if (anor > gs.GraphXMax[g] || anor < gs.GraphXMin[g] || y > gs.GraphYMax[g] || y < gs.GraphYMin[g]) {
            RegisterPlaceholder(st, g);
            ++outside;
            continue;
        }
        InsertPoint(st, st.SampleNames[static_cast<size_t>(s)], anor, y, gs.GraphSymbolSize[g], ColourOf(st, s),
                    SampleSymbolCode(st, s));
    }
    OutOfAreaWarning(p, outside, QStringLiteral("Attention"));
    kp.asseXTitle(QStringLiteral("ANOR"), 10);
    kp.asseYTitle(QStringLiteral("Q'-F'"), 10);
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

// A column the diagram plots: one of the data set, or one it derives.
struct Source {
    const char* name = nullptr;
    std::optional<Derived> derived;
};
Source Column(const char* name) { return {name, std::nullopt}; }
Source Made(const Derived& d) { return {nullptr, d}; }

// A group of columns looked up together and refused with one message.
struct Need {
    QStringList names;
    QString message;
};

struct LogKey {
    const char* key;
    std::vector<Need> needs;
    Source x, y;
    Limits limits;
    const char* xTitle;
    const char* yTitle;
};

// clang-format off
const std::vector<LogKey>& LogKeys() {
    static const std::vector<LogKey> keys = {
        {"TaYbThYb",
         {{{"Yb", "Ta", "Th"}, kIdentify + "Yb or Th or Ta"}},
         Made(Ratio("Ta", "Yb")),
         Made(Ratio("Th", "Yb")),
         {0.01, 10, 100, 0.01, 100, 100, 9, 0.011, 99, 0.011},
         "Ta/Yb",
         "Th/Yb"},
        // The lower X limit of the options dialog is 1.1 times the axis
        // minimum, as for the other keys, so the dialog accepts the values
        // it is filled with.
        {"CrY",
         {{{"Y", "Cr"}, kIdentify + "Y or Cr"}},
         Column("Y"),
         Column("Cr"),
         {10, 100, 100, 10, 3000, 100, 90, 11, 2900, 11},
         "Y",
         "Cr"},
        {"NbY",
         {{{"Y", "Nb"}, kIdentify + "Y or Nb"}},
         Column("Y"),
         Column("Nb"),
         {1, 1000, 100, 1, 10000, 100, 900, 1.1, 9000, 1.1},
         "Y",
         "Nb"},
        {"TaYb",
         {{{"Yb", "Ta"}, kIdentify + "Ta or Yb"}},
         Column("Yb"),
         Column("Ta"),
         {0.1, 100, 10, 0.1, 100, 10, 90, 0.11, 90, 0.11},
         "Yb",
         "Ta"},
        {"Rb(YNb)",
         {{{"Rb"}, kIdentify + "Rb"}, {{"Y"}, kIdentify + "Y"}, {{"Nb"}, kIdentify + "Nb"}},
         Made(Sum("Y", "Nb")),
         Column("Rb"),
         {1, 10000, 100, 1, 10000, 100, 9000, 1.1, 9000, 1.1},
         "(Y + Nb)",
         "Rb"},
        {"Rb(YbTa)",
         {{{"Rb"}, kIdentify + "Rb"}, {{"Yb"}, kIdentify + "Yb"}, {{"Ta"}, kIdentify + "Ta"}},
         Made(Sum("Yb", "Ta")),
         Column("Rb"),
         {0.1, 1000, 10, 1, 10000, 100, 900, 0.11, 9000, 1.1},
         "(Yb + Ta)",
         "Rb"},
    };
    return keys;
}
// clang-format on

struct TernaryKey {
    const char* key;
    std::vector<Need> needs;
    Source top, left, right;  // the AFM's FeOtot is handled apart
    const char* labels[3];    // top, left, right
};

Need One(const char* name) { return {{L1(name)}, kIdentify + L1(name)}; }

// clang-format off
const std::vector<TernaryKey>& TernaryKeys() {
    static const std::vector<TernaryKey> keys = {
        {"AFM-Irvine",
         {One("Na2O"), One("K2O"), One("MgO")},
         Column("FeOtot"),
         Made(Sum("Na2O", "K2O")),
         Column("MgO"),
         {"F", "A", "M"}},
        {"AFM-Kuno",
         {One("Na2O"), One("K2O"), One("MgO")},
         Column("FeOtot"),
         Made(Sum("Na2O", "K2O")),
         Column("MgO"),
         {"F", "A", "M"}},
        {"TiZrY",
         {One("Ti"), One("Zr"), One("Y")},
         Made(DivideBy("Ti", 100)),
         Column("Zr"),
         Made(Times("Y", 3)),
         {"Ti/100", "Zr", "Y*3"}},
        {"TiZrSr",
         {One("Ti"), One("Zr"), One("Sr")},
         Made(DivideBy("Ti", 100)),
         Column("Zr"),
         Made(DivideBy("Sr", 2)),
         {"Ti/100", "Zr", "Sr/2"}},
        {"NbZrY",
         {One("Nb"), One("Zr"), One("Y")},
         Made(Times("Nb", 2)),
         Made(DivideBy("Zr", 4)),
         Column("Y"),
         {"Nb*2", "Zr/4", "Y"}},
        {"ThHfTa", {One("Hf"), One("Th"), One("Ta")}, Made(DivideBy("Hf", 3)), Column("Th"), Column("Ta"),
         {"Hf/3", "Th", "Ta"}},
    };
    return keys;
}
// clang-format on

bool IsAfm(const char* key) { return QLatin1String(key).startsWith(QLatin1String("AFM")); }

bool NeedsMet(const AppState& st, Prompter& p, const std::vector<Need>& needs) {
    for (const Need& n : needs)
        for (const QString& name : n.names)
            if (!Found(FindColumn(st, name))) {
                Say(p, n.message, kError);
                return false;
            }
    return true;
}

std::vector<Derived> DerivedOf(std::initializer_list<const Source*> sources) {
    std::vector<Derived> out;
    for (const Source* s : sources)
        if (s->derived) out.push_back(*s->derived);
    return out;
}

// The column of a source; 0 when its derivation failed.
int16_t ColumnOf(AppState& st, const Source& s) {
    if (s.derived) return Derive(st, *s.derived);
    if (QLatin1String(s.name) == QLatin1String("FeOtot")) return FeOtotColumn(st);
    return FindColumn(st, L1(s.name));
}

DiagramPlotOutcome PlotLogLog(AppState& st, Prompter& p, const LogKey& k, const DiagramDialogTexts& t,
                              int16_t sizeType) {
    if (!NeedsMet(st, p, k.needs)) return DiagramPlotOutcome::Refused;
    if (!RoomFor(st, p, NewColumnsFor(st, DerivedOf({&k.x, &k.y})))) return DiagramPlotOutcome::Refused;
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    StoreSizedStyle(gs, g, t, sizeType, k.key);
    gs.GraphAxisMode[g] = QStringLiteral("logx-logy");
    const int16_t xc = ColumnOf(st, k.x);
    const int16_t yc = xc ? ColumnOf(st, k.y) : 0;
    if (!xc || !yc) {
        GiveBack(st, g);
        return DiagramPlotOutcome::Refused;
    }
    gs.GraphXElement[g] = xc;
    gs.GraphYElement[g] = yc;
    StoreLimits(gs, g, k.limits, Pow10(-10));
    SetKind(gs, g, false);

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewLogLogGraph(file, sizeType);
    kp.LogAssi();
    kp.MostraSpecifiche = true;
    Diagram(st, gs.GraphDiagramName[g]);
    int outside = 0;
    for (int s = 1; s <= st.SampleCount; ++s) {
        const double x = st.SampleValues(s, xc), y = st.SampleValues(s, yc);
        if (!(x > 0 && y > 0) || !PassesSampleTest(st, s)) continue;
        if (gs.GraphXMin[g] <= x && x <= gs.GraphXMax[g] && gs.GraphYMin[g] <= y && y <= gs.GraphYMax[g])
            LOG_InsertPoint(st, st.SampleNames[static_cast<size_t>(s)], x, y, gs.GraphSymbolSize[g], ColourOf(st, s),
                            SampleSymbolCode(st, s));
        else ++outside;
    }
    OutOfAreaWarning(p, outside, QStringLiteral("Attention"));
    kp.asseXTitle(L1(k.xTitle), 10);
    kp.asseYTitle(L1(k.yTitle), 10);
    kp.Finegraph();
    kp.MostraSpecifiche = true;
    return DiagramPlotOutcome::Drawn;
}

DiagramPlotOutcome PlotTernary(AppState& st, Prompter& p, const TernaryKey& k, const DiagramDialogTexts& t,
                               int16_t sizeType) {
    // The AFM diagram needs iron as FeOtot or as FeO or Fe2O3 to compute it.
    if (IsAfm(k.key) && !FeOtotAvailable(st)) {
        Say(p, kIdentify + "FeOtot or FeO or Fe2O3", kError);
        return DiagramPlotOutcome::Refused;
    }
    if (!NeedsMet(st, p, k.needs)) return DiagramPlotOutcome::Refused;
    int newColumns = NewColumnsFor(st, DerivedOf({&k.top, &k.left, &k.right}));
    if (IsAfm(k.key) && !Found(FindColumn(st, "FeOtot"))) ++newColumns;
    if (!RoomFor(st, p, newColumns)) return DiagramPlotOutcome::Refused;
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    StoreSizedStyle(gs, g, t, sizeType, k.key);
    const int16_t top = ColumnOf(st, k.top);
    const int16_t left = top ? ColumnOf(st, k.left) : 0;
    const int16_t right = left ? ColumnOf(st, k.right) : 0;
    if (!top || !left || !right) {
        GiveBack(st, g);
        return DiagramPlotOutcome::Refused;
    }
    gs.GraphApexTop[g] = L1(k.labels[0]);
    gs.GraphApexLeft[g] = L1(k.labels[1]);
    gs.GraphApexRight[g] = L1(k.labels[2]);
    SetKind(gs, g, true);
    gs.GraphPointCount[g] = 0;

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewTriplot(file, sizeType);
    Diagram(st, gs.GraphDiagramName[g]);
    for (int s = 1; s <= st.SampleCount; ++s) {
        if (!PassesSampleTest(st, s)) continue;
        const double a = st.SampleValues(s, top), b = st.SampleValues(s, left), c = st.SampleValues(s, right);
        if (a <= 0 || b <= 0 || c <= 0) continue;
        T_InsertPoint(st, st.SampleNames[static_cast<size_t>(s)], a, b, c, gs.GraphSymbolSize[g], ColourOf(st, s),
                      SampleSymbolCode(st, s));
    }
    kp.TAssi(QBColour(1));
    kp.Finegraph();
    return DiagramPlotOutcome::Drawn;
}

}  // namespace

const QStringList& LinearDiagramKeys() {
    static const QStringList keys = [] {
        QStringList k{QStringLiteral("Strelemaitre")};
        for (const LinearKey& l : kLinearKeys) k << L1(l.key);
        return k;
    }();
    return keys;
}

const QStringList& LogTernaryDiagramKeys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const LogKey& l : LogKeys()) k << L1(l.key);
        for (const TernaryKey& t : TernaryKeys()) k << L1(t.key);
        return k;
    }();
    return keys;
}

int16_t DiagramSizeType(const QString& text) {
    if (text == QLatin1String("300x300")) return 1;
    if (text == QLatin1String("500x500")) return 2;
    if (text == QLatin1String("700x700")) return 3;
    return 0;
}

DiagramPlotOutcome PlotLinearDiagram(AppState& st, Prompter& p, const QString& key, const DiagramDialogTexts& t) {
    OperationsPrompter reporting(st, p);
    if (key == QLatin1String("Strelemaitre")) return PlotQfAnor(st, p, t);
    const LinearKey* k = FindLinearKey(key);
    if (!k) return DiagramPlotOutcome::UnknownKey;
    const auto size = PlotSize(p, t);
    if (!size) return DiagramPlotOutcome::Refused;

    // Every column before anything is taken.
    const QString refusalTitle = TitleOf(k->refusalTitle);
    int newColumns = 0;
    int16_t xc = kColumnNotFound, yc = kColumnNotFound;
    std::optional<Derived> ratio;
    switch (k->columns) {
    case LinearColumns::Plain:
        xc = FindColumn(st, L1(k->xName));
        yc = FindColumn(st, L1(k->yName));
        if (!Found(xc) || !Found(yc)) {
            Say(p, L1(k->refusal), refusalTitle);
            return DiagramPlotOutcome::Refused;
        }
        break;
    case LinearColumns::AlkaliSum:
        xc = FindColumn(st, L1(k->xName));
        yc = AlkaliSumColumn(st);
        if (!Found(yc)) {
            if (!Found(FindColumn(st, "Na2O")) || !Found(FindColumn(st, "K2O"))) xc = kColumnNotFound;
            newColumns = 1;
        }
        if (!Found(xc)) {
            Say(p, L1(k->refusal), refusalTitle);
            return DiagramPlotOutcome::Refused;
        }
        break;
    case LinearColumns::FeOtotRatio:
        yc = FindColumn(st, L1(k->yName));
        for (const auto& [ok, name] : {std::pair{Found(yc), "SiO2"}, std::pair{FeOtotAvailable(st), "FeOtot"},
                                       std::pair{Found(FindColumn(st, "MgO")), "MgO"}})
            if (!ok) {
                Say(p, kIdentify + L1(name), refusalTitle);
                return DiagramPlotOutcome::Refused;
            }
        ratio = Ratio("FeOtot", "MgO");
        newColumns = (Found(FindColumn(st, "FeOtot")) ? 0 : 1) + NewColumnsFor(st, {*ratio});
        break;
    }
    if (!RoomFor(st, p, newColumns)) return DiagramPlotOutcome::Refused;
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;

    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    gs.GraphDiagramName[g] = key;
    gs.GraphPlotWidth[g] = size->first;
    gs.GraphPlotHeight[g] = size->second;
    StoreStyle(gs, g, t);
    gs.GraphAxisMode[g] = QStringLiteral("normx-normy");
    if (k->columns == LinearColumns::AlkaliSum && !Found(yc)) {
        yc = Derive(st, Sum("Na2O", "K2O"));
        if (!yc) return GiveBack(st, g), DiagramPlotOutcome::Refused;
    } else if (k->columns == LinearColumns::AlkaliSum && yc > st.ElementCountLoaded) {
        // A sum derived earlier follows the values it is made of.
        const bool naFirst = st.ElementNames[static_cast<size_t>(yc)] == QLatin1String("(Na2O+K2O)");
        const Derived sum = naFirst ? Sum("Na2O", "K2O") : Sum("K2O", "Na2O");
        if (Found(FindColumn(st, sum.a)) && Found(FindColumn(st, sum.b))) RecomputeInPlace(st, sum, yc);
    } else if (k->columns == LinearColumns::FeOtotRatio) {
        if (!FeOtotColumn(st)) return GiveBack(st, g), DiagramPlotOutcome::Refused;
        xc = Derive(st, *ratio);
        if (!xc) return GiveBack(st, g), DiagramPlotOutcome::Refused;
    }
    gs.GraphXElement[g] = xc;
    gs.GraphYElement[g] = yc;
    StoreLimits(gs, g, k->limits, 0);
    SetKind(gs, g, false);

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewRectGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]);
    kp.assi();
    Diagram(st, gs.GraphDiagramName[g]);
    int outside = 0;
    for (int s = 1; s <= st.SampleCount; ++s)
        PlaceLinearSample(st, g, s, st.SampleValues(s, xc), st.SampleValues(s, yc), k->count, outside);
    FinishLinear(p, kp, outside, L1(k->outTitle), L1(k->xTitle), L1(k->yTitle));
    return DiagramPlotOutcome::Drawn;
}

DiagramPlotOutcome PlotLogTernaryDiagram(AppState& st, Prompter& p, const QString& key, const DiagramDialogTexts& t) {
    OperationsPrompter reporting(st, p);
    const LogKey* log = nullptr;
    for (const LogKey& k : LogKeys())
        if (key == QLatin1String(k.key)) log = &k;
    const TernaryKey* tri = nullptr;
    for (const TernaryKey& k : TernaryKeys())
        if (key == QLatin1String(k.key)) tri = &k;
    if (!log && !tri) return DiagramPlotOutcome::UnknownKey;
    const int16_t sizeType = DiagramSizeType(t.graphSize);
    if (sizeType == 0) {
        Say(p, QStringLiteral("An Error Occurred: the graph size must be 300x300, 500x500 or 700x700"), kError);
        return DiagramPlotOutcome::Refused;
    }
    return log ? PlotLogLog(st, p, *log, t, sizeType) : PlotTernary(st, p, *tri, t, sizeType);
}

}  // namespace kalvora
