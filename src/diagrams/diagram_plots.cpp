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
const QString kIdentify = QStringLiteral("An Error Occurred: I'm not able to identify ");

QString Latin1(const char* s) { return QString::fromLatin1(s); }

void ShowMessage(Prompter& p, const QString& text, const QString& title = kProgramTitle) {
    p.Message(text, MsgButtons::Ok, title, MsgIcon::None);
}

bool Found(int16_t column) { return column != kColumnNotFound; }

// ---------------------------------------------------------------------------
// samples

// Every sample that may be drawn needs a palette colour; checked before
// anything is taken or drawn.
bool ColoursUsable(const AppState& st, Prompter& p) {
    return ColoursUsable(st, p, [&](int s) { return PassesSampleTest(st, s); });
}

QRgb ColourOf(const AppState& st, int s) { return SampleColour(st, s).value_or(qRgb(1, 1, 1)); }

// ---------------------------------------------------------------------------
// derived columns

// ---------------------------------------------------------------------------
// the slot

void StoreStyle(GraphState& gs, int g, const DiagramDialogTexts& t) {
    if (const auto v = SymbolSizeOfText(t.symbolSize)) gs.GraphSymbolSize[g] = *v;
    if (const auto v = WidthOfText(t.lineWidth)) gs.GraphLineWidth[g] = *v;
    if (const auto v = WidthOfText(t.symbolWidth)) gs.GraphSymbolLineWidth[g] = *v;
}

// The style of a log-log or ternary diagram: the dialog's settings, the
// graph size type and the diagram's name.
void StoreSizedStyle(GraphState& gs, int g, const DiagramDialogTexts& t, int16_t sizeType, const char* key) {
    StoreStyle(gs, g, t);
    gs.GraphDiagramSize[g] = sizeType;
    SetGraphDiagram(gs, g, Latin1(key));
}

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
    for (const QString* box : {&t.width, &t.height}) {
        if (TypedNumber(*box)) continue;
        ShowMessage(p, NotANumberMessage(*box), kError);
        return std::nullopt;
    }
    const double w = *TypedNumber(t.width), h = *TypedNumber(t.height);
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
    return std::make_pair(static_cast<int16_t>(RoundHalfEven(w)), static_cast<int16_t>(RoundHalfEven(h)));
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
    const char* refusal;
    const char* refusalTitle;  // nullptr: the program's title
    CountTest count;
    const char* outTitle;
};

const char* const kSiO2K2O = "An Error Occurred: I'm not able to identify SiO2 or K2O";
const char* const kTasRefusal = "An Error Occurred: I'm not able to identify SiO2 or K2O or Na2O";

// How each linear diagram finds its columns and counts samples outside;
// its limits and titles are those of its entry in the diagram table.
// clang-format off
const LinearKey kLinearKeys[] = {
    {"Middle", LinearColumns::Plain, "SiO2", "K2O", kSiO2K2O, nullptr, CountTest::FirstOutsidePositive, "Attention"},
    {"PecceTay", LinearColumns::Plain, "SiO2", "K2O", kSiO2K2O, nullptr, CountTest::FirstOutsidePositive, "Attention"},
    {"LeBas", LinearColumns::AlkaliSum, "SiO2", nullptr, kTasRefusal, "attention", CountTest::EarlyTest, "Attention"},
    {"coxP", LinearColumns::AlkaliSum, "SiO2", nullptr, kTasRefusal, "Error", CountTest::SampleTest, "Attention"},
    {"coxV", LinearColumns::AlkaliSum, "SiO2", nullptr, kTasRefusal, "Error", CountTest::SampleTest, "Attention"},
    {"gill", LinearColumns::Plain, "SiO2", "K2O", kSiO2K2O, "Error", CountTest::SampleTest, "attention"},
    {"Myas", LinearColumns::FeOtotRatio, nullptr, "SiO2", nullptr, "Error", CountTest::FirstOutsidePositive,
     "Attention"},
    {"TiZrPearce", LinearColumns::Plain, "Zr", "Ti", "An Error Occurred: I'm not able to identify Ti or Zr", "Error",
     CountTest::SampleTest, "Error"},
    {"87Sr86SrVs143Nd144Nd", LinearColumns::Plain, "87Sr/86Sr", "143Nd/144Nd",
     "An Error Occurred: I'm not able to identify 87Sr/86Sr or 143Nd/144Nd", nullptr, CountTest::Isotope, "Attention"},
    {"206Pb204PbVs143Nd144Nd", LinearColumns::Plain, "206Pb/204Pb", "143Nd/144Nd",
     "An Error Occurred: I'm not able to identify 206Pb/204Pb or 143Nd/144Nd", nullptr, CountTest::Isotope,
     "Attention"},
    {"206Pb204PbVs87Sr86Sr", LinearColumns::Plain, "206Pb/204Pb", "87Sr/86Sr",
     "An Error Occurred: I'm not able to identify 206Pb/204Pb or 87Sr/86Sr", nullptr, CountTest::Isotope, "Attention"},
    {"206Pb204PbVs207Pb204Pb", LinearColumns::Plain, "206Pb/204Pb", "207Pb/204Pb",
     "An Error Occurred: I'm not able to identify 206Pb/204Pb or 207Pb/204Pb", nullptr, CountTest::Isotope,
     "Attention"},
};
// clang-format on

const LinearKey* FindLinearKey(const QString& key) {
    for (const LinearKey& k : kLinearKeys)
        if (key == QLatin1String(k.key)) return &k;
    return nullptr;
}

QString TitleOf(const char* t) { return t ? Latin1(t) : kProgramTitle; }

// The alkali sum of the TAS diagrams: the last column named either way.
int16_t AlkaliSumColumn(const AppState& st) {
    int16_t best = kColumnNotFound;
    for (const char* name : {"(K2O+Na2O)", "(Na2O+K2O)"}) {
        const int16_t c = FindColumn(st, Latin1(name));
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
    // set was loaded since, or the norm could not be computed before).  A
    // norm that fails tells the user so itself.
    if (st.CipwDone != kTrue && st.DataLoaded == kTrue) static_cast<void>(ComputeCipwNorm(st, p));
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    const DiagramEntry& entry = *FindDiagram(QStringLiteral("Strelemaitre"));
    SetGraphDiagram(gs, g, entry.key);
    gs.GraphPlotWidth[g] = size->first;
    gs.GraphPlotHeight[g] = size->second;
    StoreStyle(gs, g, t);
    gs.GraphAxisMode[g] = QStringLiteral("normx-normy");
    StoreLimits(gs, g, entry.limits, 0);
    SetGraphKind(gs, g, GraphKind::XY);

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewRectGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]);
    kp.assi();
    Diagram(st, gs.GraphDiagramName[g], p);
    const int outside = DrawQfAnorSamples(st, g);
    OutOfAreaWarning(p, outside, QStringLiteral("Attention"));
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

// How each log-log diagram finds its columns; its limits and titles are
// those of its entry in the diagram table.
struct LogKey {
    const char* key;
    std::vector<Need> needs;
    Source x, y;
};

// clang-format off
const std::vector<LogKey>& LogKeys() {
    static const std::vector<LogKey> keys = {
        {"TaYbThYb", {{{"Yb", "Ta", "Th"}, kIdentify + "Yb or Th or Ta"}}, Made(Ratio("Ta", "Yb")), Made(Ratio("Th", "Yb"))},
        {"CrY", {{{"Y", "Cr"}, kIdentify + "Y or Cr"}}, Column("Y"), Column("Cr")},
        {"NbY", {{{"Y", "Nb"}, kIdentify + "Y or Nb"}}, Column("Y"), Column("Nb")},
        {"TaYb", {{{"Yb", "Ta"}, kIdentify + "Ta or Yb"}}, Column("Yb"), Column("Ta")},
        {"Rb(YNb)", {{{"Rb"}, kIdentify + "Rb"}, {{"Y"}, kIdentify + "Y"}, {{"Nb"}, kIdentify + "Nb"}},
         Made(Sum("Y", "Nb")), Column("Rb")},
        {"Rb(YbTa)", {{{"Rb"}, kIdentify + "Rb"}, {{"Yb"}, kIdentify + "Yb"}, {{"Ta"}, kIdentify + "Ta"}},
         Made(Sum("Yb", "Ta")), Column("Rb")},
    };
    return keys;
}
// clang-format on

// How each ternary diagram makes its apexes; the columns it needs (each
// refused with its own message) and its apex labels are those of its entry
// in the diagram table.
struct TernaryKey {
    const char* key;
    Source top, left, right;  // the AFM's FeOtot is handled apart
};

// clang-format off
const std::vector<TernaryKey>& TernaryKeys() {
    static const std::vector<TernaryKey> keys = {
        {"AFM-Irvine", Column("FeOtot"), Made(Sum("Na2O", "K2O")), Column("MgO")},
        {"AFM-Kuno", Column("FeOtot"), Made(Sum("Na2O", "K2O")), Column("MgO")},
        {"TiZrY", Made(DivideBy("Ti", 100)), Column("Zr"), Made(Times("Y", 3))},
        {"TiZrSr", Made(DivideBy("Ti", 100)), Column("Zr"), Made(DivideBy("Sr", 2))},
        {"NbZrY", Made(Times("Nb", 2)), Made(DivideBy("Zr", 4)), Column("Y")},
        {"ThHfTa", Made(DivideBy("Hf", 3)), Column("Th"), Column("Ta")},
    };
    return keys;
}
// clang-format on

std::vector<Need> NeedsOf(const DiagramEntry& e) {
    std::vector<Need> out;
    for (const QString& name : e.needs) out.push_back({{name}, kIdentify + name});
    return out;
}

bool IsAfm(const char* key) { return QLatin1String(key).startsWith(QLatin1String("AFM")); }

bool NeedsMet(const AppState& st, Prompter& p, const std::vector<Need>& needs) {
    for (const Need& n : needs)
        for (const QString& name : n.names)
            if (!Found(FindColumn(st, name))) {
                ShowMessage(p, n.message, kError);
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
int16_t ColumnOf(AppState& st, Prompter& p, const Source& s) {
    if (s.derived) return Derive(st, p, *s.derived);
    if (QLatin1String(s.name) == QLatin1String("FeOtot")) return FeOtotColumn(st, p);
    return FindColumn(st, Latin1(s.name));
}

DiagramPlotOutcome PlotLogLog(AppState& st, Prompter& p, const LogKey& k, const DiagramDialogTexts& t,
                              int16_t sizeType) {
    const DiagramEntry& entry = *FindDiagram(Latin1(k.key));
    if (!NeedsMet(st, p, k.needs)) return DiagramPlotOutcome::Refused;
    if (!RoomFor(st, p, NewColumnsFor(st, DerivedOf({&k.x, &k.y})))) return DiagramPlotOutcome::Refused;
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    StoreSizedStyle(gs, g, t, sizeType, k.key);
    gs.GraphAxisMode[g] = QStringLiteral("logx-logy");
    const int16_t xc = ColumnOf(st, p, k.x);
    const int16_t yc = xc ? ColumnOf(st, p, k.y) : 0;
    if (!xc || !yc) {
        GiveBack(st, g);
        return DiagramPlotOutcome::Refused;
    }
    gs.GraphXElement[g] = xc;
    gs.GraphYElement[g] = yc;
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
        if (!(x > 0 && y > 0) || !PassesSampleTest(st, s)) continue;
        if (gs.GraphXMin[g] <= x && x <= gs.GraphXMax[g] && gs.GraphYMin[g] <= y && y <= gs.GraphYMax[g])
            LOG_InsertPoint(st, st.SampleNames[static_cast<size_t>(s)], x, y, gs.GraphSymbolSize[g], ColourOf(st, s),
                            SampleSymbolCode(st, s), p);
        else ++outside;
    }
    OutOfAreaWarning(p, outside, QStringLiteral("Attention"));
    kp.asseXTitle(entry.captions[0], 10);
    kp.asseYTitle(entry.captions[1], 10);
    kp.Finegraph();
    kp.MostraSpecifiche = true;
    return DiagramPlotOutcome::Drawn;
}

DiagramPlotOutcome PlotTernary(AppState& st, Prompter& p, const TernaryKey& k, const DiagramDialogTexts& t,
                               int16_t sizeType) {
    // The AFM diagram needs iron as FeOtot or as FeO or Fe2O3 to compute it.
    if (IsAfm(k.key) && !FeOtotAvailable(st)) {
        ShowMessage(p, kIdentify + "FeOtot or FeO or Fe2O3", kError);
        return DiagramPlotOutcome::Refused;
    }
    const DiagramEntry& entry = *FindDiagram(Latin1(k.key));
    if (!NeedsMet(st, p, NeedsOf(entry))) return DiagramPlotOutcome::Refused;
    int newColumns = NewColumnsFor(st, DerivedOf({&k.top, &k.left, &k.right}));
    if (IsAfm(k.key) && !Found(FindColumn(st, "FeOtot"))) ++newColumns;
    if (!RoomFor(st, p, newColumns)) return DiagramPlotOutcome::Refused;
    if (!ColoursUsable(st, p)) return DiagramPlotOutcome::Refused;
    const int g = TakeGraphSlot(st.graphs, p);
    if (g == 0) return DiagramPlotOutcome::NoSlot;
    GraphState& gs = st.graphs;
    StoreSizedStyle(gs, g, t, sizeType, k.key);
    const int16_t top = ColumnOf(st, p, k.top);
    const int16_t left = top ? ColumnOf(st, p, k.left) : 0;
    const int16_t right = left ? ColumnOf(st, p, k.right) : 0;
    if (!top || !left || !right) {
        GiveBack(st, g);
        return DiagramPlotOutcome::Refused;
    }
    gs.GraphApexTop[g] = entry.captions[0];
    gs.GraphApexLeft[g] = entry.captions[1];
    gs.GraphApexRight[g] = entry.captions[2];
    SetGraphKind(gs, g, GraphKind::Triangular);
    gs.GraphPointCount[g] = 0;

    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewTriplot(file, sizeType, p);
    Diagram(st, gs.GraphDiagramName[g], p);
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
    static const QStringList keys = DiagramKeysOf(DiagramDialog::Linear);
    return keys;
}

const QStringList& LogTernaryDiagramKeys() {
    static const QStringList keys = DiagramKeysOf(DiagramDialog::LogTernary);
    return keys;
}

std::optional<std::array<TernaryApex, 3>> TernaryApexesOf(const QString& key) {
    for (const TernaryKey& k : TernaryKeys()) {
        if (key != QLatin1String(k.key)) continue;
        std::array<TernaryApex, 3> out;
        const Source* sources[] = {&k.top, &k.left, &k.right};
        for (size_t i = 0; i < 3; ++i)
            out[i] = {sources[i]->derived ? sources[i]->derived->a : Latin1(sources[i]->name), sources[i]->derived};
        return out;
    }
    return std::nullopt;
}

namespace {

// The columns of a linear diagram.  They are chosen in two stages kept side
// by side here: CheckLinearColumns finds what is there and refuses before
// anything is taken, and MakeLinearColumns derives what is missing once the
// graph's slot is held, so that a refusal or a full set of slots leaves the
// data set as it was.
struct LinearColumnChoice {
    int16_t xc = kColumnNotFound, yc = kColumnNotFound;
    std::optional<Derived> ratio;
    int newColumns = 0;
};

std::optional<LinearColumnChoice> CheckLinearColumns(AppState& st, Prompter& p, const LinearKey& k) {
    const QString refusalTitle = TitleOf(k.refusalTitle);
    LinearColumnChoice c;
    switch (k.columns) {
    case LinearColumns::Plain:
        c.xc = FindColumn(st, Latin1(k.xName));
        c.yc = FindColumn(st, Latin1(k.yName));
        if (!Found(c.xc) || !Found(c.yc)) {
            ShowMessage(p, Latin1(k.refusal), refusalTitle);
            return std::nullopt;
        }
        break;
    case LinearColumns::AlkaliSum:
        c.xc = FindColumn(st, Latin1(k.xName));
        c.yc = AlkaliSumColumn(st);
        if (!Found(c.yc)) {
            if (!Found(FindColumn(st, "Na2O")) || !Found(FindColumn(st, "K2O"))) c.xc = kColumnNotFound;
            c.newColumns = 1;
        }
        if (!Found(c.xc)) {
            ShowMessage(p, Latin1(k.refusal), refusalTitle);
            return std::nullopt;
        }
        break;
    case LinearColumns::FeOtotRatio:
        c.yc = FindColumn(st, Latin1(k.yName));
        for (const auto& [ok, name] : {std::pair{Found(c.yc), "SiO2"}, std::pair{FeOtotAvailable(st), "FeOtot"},
                                       std::pair{Found(FindColumn(st, "MgO")), "MgO"}})
            if (!ok) {
                ShowMessage(p, kIdentify + Latin1(name), refusalTitle);
                return std::nullopt;
            }
        c.ratio = Ratio("FeOtot", "MgO");
        c.newColumns = (Found(FindColumn(st, "FeOtot")) ? 0 : 1) + NewColumnsFor(st, {*c.ratio});
        break;
    }
    return c;
}

// False when a derived column could not be made.
bool MakeLinearColumns(AppState& st, Prompter& p, const LinearKey& k, LinearColumnChoice& c) {
    if (k.columns == LinearColumns::AlkaliSum && !Found(c.yc)) {
        c.yc = Derive(st, p, Sum("Na2O", "K2O"));
        if (!c.yc) return false;
    } else if (k.columns == LinearColumns::AlkaliSum && c.yc > st.ElementCountLoaded) {
        // A sum derived earlier follows the values it is made of.
        const bool naFirst = st.ElementNames[static_cast<size_t>(c.yc)] == QLatin1String("(Na2O+K2O)");
        const Derived sum = naFirst ? Sum("Na2O", "K2O") : Sum("K2O", "Na2O");
        if (Found(FindColumn(st, sum.a)) && Found(FindColumn(st, sum.b))) RecomputeInPlace(st, sum, c.yc);
    } else if (k.columns == LinearColumns::FeOtotRatio) {
        if (!FeOtotColumn(st, p)) return false;
        c.xc = Derive(st, p, *c.ratio);
        if (!c.xc) return false;
    }
    return true;
}

// The drawing of a linear diagram on graph g, its columns stored.
void DrawLinear(AppState& st, Prompter& p, int g, const LinearKey& k, const DiagramEntry& entry) {
    GraphState& gs = st.graphs;
    const int16_t xc = gs.GraphXElement[g], yc = gs.GraphYElement[g];
    Kalplot& kp = KalplotObj(st);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(st, g);
    kp.NewRectGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]);
    kp.assi();
    Diagram(st, gs.GraphDiagramName[g], p);
    int outside = 0;
    for (int s = 1; s <= st.SampleCount; ++s)
        PlaceLinearSample(st, g, s, st.SampleValues(s, xc), st.SampleValues(s, yc), k.count, outside);
    FinishLinear(p, kp, outside, Latin1(k.outTitle), entry.captions[0], entry.captions[1]);
}

}  // namespace

DiagramPlotOutcome PlotLinearDiagram(AppState& st, Prompter& p, const QString& key, const DiagramDialogTexts& t) {
    if (key == QLatin1String("Strelemaitre")) return PlotQfAnor(st, p, t);
    const LinearKey* k = FindLinearKey(key);
    if (!k) return DiagramPlotOutcome::UnknownKey;
    const DiagramEntry& entry = *FindDiagram(key);
    const auto size = PlotSize(p, t);
    if (!size) return DiagramPlotOutcome::Refused;

    // Every column before anything is taken.
    std::optional<LinearColumnChoice> columns = CheckLinearColumns(st, p, *k);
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
    if (!MakeLinearColumns(st, p, *k, *columns)) return GiveBack(st, g), DiagramPlotOutcome::Refused;
    gs.GraphXElement[g] = columns->xc;
    gs.GraphYElement[g] = columns->yc;
    StoreLimits(gs, g, entry.limits, 0);
    SetGraphKind(gs, g, GraphKind::XY);
    DrawLinear(st, p, g, *k, entry);
    return DiagramPlotOutcome::Drawn;
}

DiagramPlotOutcome PlotLogTernaryDiagram(AppState& st, Prompter& p, const QString& key, const DiagramDialogTexts& t) {
    const LogKey* log = nullptr;
    for (const LogKey& k : LogKeys())
        if (key == QLatin1String(k.key)) log = &k;
    const TernaryKey* tri = nullptr;
    for (const TernaryKey& k : TernaryKeys())
        if (key == QLatin1String(k.key)) tri = &k;
    if (!log && !tri) return DiagramPlotOutcome::UnknownKey;
    const int16_t sizeType = SquareSizeType(t.graphSize);
    if (sizeType == 0) {
        ShowMessage(p, QStringLiteral("An Error Occurred: the graph size must be 300x300, 500x500 or 700x700"), kError);
        return DiagramPlotOutcome::Refused;
    }
    return log ? PlotLogLog(st, p, *log, t, sizeType) : PlotTernary(st, p, *tri, t, sizeType);
}

}  // namespace kalvora
