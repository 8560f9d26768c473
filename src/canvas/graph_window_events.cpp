/*
 * Decides what the mouse does on a graph window, working on AppState and the point registry
 * without touching a widget. HoverOnPicture1 and HoverOnPicture2 turn a position into a result and
 * change nothing themselves. ServePicks, by contrast, works from HoverSampleName and HoverGraph in
 * the state, so a hit has to be stored there before a press can deliver it. EndHover clears that
 * name and hides the markers, which leaves later presses nothing to serve. The popup and
 * double-click functions choose their case from the kind of graph in the slot.
 */
#include "canvas/graph_window_events.h"

#include "canvas/graph_window_model.h"
#include "dataset/data_set.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/models_state.h"
#include "state/operations_state.h"
#include "state/symbols_state.h"
#include "state/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kalvora {

namespace {

// The popup's rows: which items each kind of graph shows.
enum Row { XY, Ternary, Ree, Spider, Diagram, kRows };

struct PopupItem {
    const char* name;
    std::array<bool, kRows> shown;  // X-Y, ternary, REE, spider, diagram
};

// The flags stand in the order of enum Row, because GraphPopupItems indexes them with a Row value;
// a new kind of graph needs a new enum entry and a new flag in every row here.
constexpr PopupItem kPopupItems[] = {
    {"opzCambiaSimbolo", {true, true, false, false, true}},
    {"opzmode", {true, false, false, false, false}},
    {"opzEliminaMod", {true, false, false, false, false}},
    {"opzcopia", {true, true, true, true, true}},
    {"opzPick", {true, true, true, true, true}},
    {"opzSalvaGrafico", {true, true, true, true, true}},
    {"opzModSpi", {false, false, true, true, false}},
    {"opzAggiorna", {true, true, true, true, true}},
};

// The diagram name is tested before the kind flags, so an X-Y graph that carries a diagram name
// gets the Diagram row and IsPlainXYGraph is false for it. A slot number out of range or a slot
// with no kind set has no row.
std::optional<Row> RowOf(const AppState& state, int g) {
    if (!IsGraphSlot(g)) return std::nullopt;
    const GraphState& gs = state.graphs;
    if (gs.GraphDiagramName[g] != QLatin1String("none")) return Diagram;
    if (gs.GraphIsXY[g] == kTrue) return XY;
    if (gs.GraphIsTriangular[g] == kTrue) return Ternary;
    if (gs.GraphIsREE[g] == kTrue) return Ree;
    if (gs.GraphIsSpider[g] == kTrue) return Spider;
    return std::nullopt;
}

}  // namespace

// Hidden items are returned too, with false, so the caller can hide what an earlier graph had
// shown. The list is empty when the slot has no row.
std::vector<std::pair<QString, bool>> GraphPopupItems(const AppState& state, int g) {
    std::vector<std::pair<QString, bool>> out;
    const std::optional<Row> row = RowOf(state, g);
    if (!row) return out;
    for (const PopupItem& item : kPopupItems) out.emplace_back(QString::fromLatin1(item.name), item.shown[*row]);
    return out;
}

// An empty optional never equals XY, so a bad slot number simply gives false.
bool IsPlainXYGraph(const AppState& state, int g) { return RowOf(state, g) == XY; }

// The compared prefix is exactly 14 characters long; if the text changes, the count must change
// with it.
bool PanelNamesModelPoint(const QString& panel1) { return panel1.left(14) == QLatin1String("Sample: MODEL:"); }

std::optional<GraphDoubleClick> DoubleClickOnPicture1(AppState& state, int s) {
    GraphState& gs = state.graphs;
    const int current = gs.CurrentGraph;
    // This looks at the graph that was current before the double click, so it has to come before
    // CurrentGraph is moved to s.
    if (IsGraphSlot(current) && gs.GraphDiagramAxes[current] == DiagramAxes::Ternary) return std::nullopt;
    if (!IsGraphSlot(s)) return std::nullopt;
    // From here on s is the current graph, even when none of the cases below applies.
    gs.CurrentGraph = static_cast<int16_t>(s);
    if (gs.GraphDiagramName[s] != QLatin1String("none")) return GraphDoubleClick::DiagramOptions;
    if (gs.GraphIsTriangular[s] == kTrue) {
        gs.TriangularReplot = kTrue;
        return GraphDoubleClick::TriangularReplot;
    }
    if (gs.GraphIsREE[s] == kTrue || gs.GraphIsSpider[s] == kTrue) return GraphDoubleClick::PatternYRange;
    if (gs.GraphIsXY[s] == kTrue) return GraphDoubleClick::XYOptions;
    return std::nullopt;
}

// The pattern case depends on CurrentGraph and comes first; only the X-Y case looks at s. Unlike
// the double click on picture1, this one leaves the state as it was.
std::optional<GraphDoubleClick> DoubleClickOnPicture2(AppState& state, int s) {
    const GraphState& gs = state.graphs;
    const int current = gs.CurrentGraph;
    if (IsGraphSlot(current) && (gs.GraphIsREE[current] == kTrue || gs.GraphIsSpider[current] == kTrue))
        return GraphDoubleClick::ModifySpider;
    if (IsGraphSlot(s) && gs.GraphIsXY[s] == kTrue) return GraphDoubleClick::XYOptions;
    return std::nullopt;
}

// ----------------------------------------------------------- after a load --

void MarkGraphsFromEarlierData(AppState& state) {
    GraphState& gs = state.graphs;
    for (int g = 1; g <= kGraphSlots; ++g) {
        if (gs.GraphSlotUsed[g] == 0) continue;
        gs.GraphFromEarlierData[g] = true;
        // The red marker of a sample of the earlier set goes too.
        if (gs.HasGraphWindow(g)) {
            // HasGraphWindow is asked first because GraphWindows(g) creates a window for a slot
            // that has none.
            gs.GraphWindows(g).picture1.HideShape(GraphWindowModel::kShape1);
            gs.GraphWindows(g).Picture2.HideShape(GraphWindowModel::kShape2);
        }
    }
    state.GraphWindow.HoverSampleName.clear();
    state.GraphWindow.HoverNameGraph = 0;
}

// The name is cleared even when no graph shows a read-out. The result depends on HoverNameGraph
// alone, so it is true even if that graph's window has gone in the meantime.
bool EndHover(AppState& state) {
    GraphWindowState& hw = state.GraphWindow;
    hw.HoverSampleName.clear();
    const int g = hw.HoverNameGraph;
    if (g == 0) return false;
    hw.HoverNameGraph = 0;
    GraphState& gs = state.graphs;
    if (IsGraphSlot(g) && gs.HasGraphWindow(g)) {
        gs.GraphWindows(g).picture1.HideShape(GraphWindowModel::kShape1);
        gs.GraphWindows(g).Picture2.HideShape(GraphWindowModel::kShape2);
    }
    return true;
}

// Slot 0 stands for no graph. Without the first test it would match an idle HoverNameGraph of 0
// and EndHover would clear the hovered name.
bool EndHoverOnGraph(AppState& state, int g) {
    if (g == 0 || state.GraphWindow.HoverNameGraph != g) return false;
    return EndHover(state);
}

// ---------------------------------------------------------------- hover --

namespace {

// The whole part: the largest integer not above v.
double Whole(double v) { return std::floor(v); }
// A value rounded to two (one) decimals, as whole hundredths (tenths).
long long Hundredths(double v) { return std::llround(RoundedThroughText(v, 2) * 100); }
// Rounding again after the multiplication removes the binary residue: 0.29 * 100 comes out just
// below 29 and would be cut to 28 by a plain conversion.
long long Tenths(double v) { return std::llround(RoundedThroughText(v, 1) * 10); }

QString SampleText(const QString& name) { return QStringLiteral("Sample: ") + name; }

}  // namespace

// A ternary graph is tested whatever mostraSpecifiche says; an X-Y graph needs it. The loops do
// not stop at a hit, so among overlapping points the last one in the registry wins.
HoverResult HoverOnPicture1(const AppState& state, const PointRegistry& points, int g, double x, double y,
                            bool mostraSpecifiche) {
    HoverResult r;
    if (!IsGraphSlot(g) || state.graphs.GraphFromEarlierData[g]) return r;
    const GraphState& gs = state.graphs;
    if (gs.GraphIsSpider[g] == kTrue || gs.GraphIsREE[g] == kTrue) return r;
    const double xw = Whole(x), yw = Whole(y);
    const int n = std::min<int>(gs.GraphPointCount[g], PointRegistry::kPoints);
    if (gs.GraphIsTriangular[g] == kTrue) {
        // The same whole unit across, at most one up or down.
        for (int i = 1; i <= n; ++i) {
            if (points.PointScreenX(i, g) != xw || std::fabs(points.PointScreenY(i, g) - yw) > 1) continue;
            const QString& name = points.PointSampleName(i, g);
            // On a ternary graph the marker centre comes from the point's data values, and panels
            // 2 and 3 stay empty.
            r.hit = HoverHit{SampleText(name),        QString(), QString(), points.PointDataX(i, g),
                             points.PointDataY(i, g), name};
        }
        return r;
    }
    if (gs.GraphIsXY[g] != kTrue || !mostraSpecifiche) return r;
    for (int i = 1; i <= n; ++i) {
        // Only the mouse position is cut to whole units. With the mouse at x = 120.7 the test uses
        // 120, so a point at 118 is within reach and one at 117.5 is not.
        if (std::fabs(points.PointScreenX(i, g) - xw) > 2 || std::fabs(points.PointScreenY(i, g) - yw) > 2) continue;
        const QString& name = points.PointSampleName(i, g);
        r.hit = HoverHit{SampleText(name),
                         QStringLiteral("X = ") + Format0_00_6(points.PointDataX(i, g)),
                         QStringLiteral("Y = ") + Format0_00_6(points.PointDataY(i, g)),
                         points.PointScreenX(i, g),
                         points.PointScreenY(i, g),
                         name};
    }
    return r;
}

// The pattern and the point hit are found independently, and one move can return both. The pattern
// search comes before the test of mostraSpecifiche and so works with the flag off.
HoverResult HoverOnPicture2(const AppState& state, const PointRegistry& points, int g, double x, double y,
                            bool mostraSpecifiche) {
    HoverResult r;
    if (!IsGraphSlot(g) || state.graphs.GraphFromEarlierData[g]) return r;
    const GraphState& gs = state.graphs;
    if (gs.GraphIsTriangular[g] == kTrue) return r;
    if (gs.GraphIsREE[g] == kTrue || gs.GraphIsSpider[g] == kTrue) {
        // The element position: x to one decimal on a whole number, or one
        // tenth below it (then the element at that whole number is meant).
        const long long t = Tenths(x);
        // For example x = 5.02 gives t = 50 and x = 4.9 gives t = 49, both meaning element 5,
        // while x = 5.1 gives 51 and no element.
        std::optional<int> k;
        if (t % 10 == 0) k = static_cast<int>(t / 10);
        else if ((t + 1) % 10 == 0) k = static_cast<int>((t + 1) / 10);
        // The range check also drops position 0, which x = 0 or x = -0.1 would give.
        if (k && *k >= 1 && *k <= 50) {
            const long long yr = Tenths(y);
            const int patterns = std::min<int>(gs.GraphSpiderSampleCount[g], 50);
            for (int p = 1; p <= patterns; ++p) {
                const float v = gs.PatternLog[g][*k][p];
                // A stored 0 is passed over. Both sides are compared in whole tenths, so 1.18
                // matches a mouse at 1.23, and the first matching pattern wins.
                if (v != 0 && std::llround(double(v) * 10) == yr) {
                    r.pattern = p;
                    break;
                }
            }
        }
    }
    if (!mostraSpecifiche) return r;
    // The mode sets the tolerance for each axis: whole scale units on a linear axis, hundredths on
    // a logarithmic one. A mode other than the three below gives no hit.
    const QString& mode = gs.GraphAxisMode[g];
    const int n = std::min<int>(gs.GraphPointCount[g], PointRegistry::kPoints);
    for (int i = 1; i <= n; ++i) {
        const double sx = points.PointScreenX(i, g), sy = points.PointScreenY(i, g);
        const float dx = points.PointDataX(i, g), dy = points.PointDataY(i, g);
        bool hit = false;
        double mx = 0, my = 0;
        bool nineDecimals = false;
        if (mode == QLatin1String("normx-logy")) {
            // With sy = 1.50, a mouse at y = 1.523 rounds to 152 hundredths, 2 away from 150, and
            // still hits; 1.53 does not.
            hit = std::fabs(sx - Whole(x)) <= 1 && std::llabs(std::llround(sy * 100) - Hundredths(y)) <= 2;
            mx = dx;
            // The marker is placed in the picture's scale, so the data value of a logarithmic axis
            // is converted first; the panel text keeps the plain value.
            my = Log10Value(dy);
        } else if (mode == QLatin1String("logx-normy")) {
            hit = std::llround(sx * 100) == Hundredths(x) && std::fabs(sy - Whole(y)) <= 5;
            mx = Log10Value(dx);
            my = dy;
        } else if (mode == QLatin1String("logx-logy")) {
            hit = std::llabs(std::llround(sx * 100) - Hundredths(x)) <= 3 &&
                  std::llabs(std::llround(sy * 100) - Hundredths(y)) <= 3;
            mx = sx;
            my = sy;
            nineDecimals = true;
        }
        if (!hit) continue;
        const QString& name = points.PointSampleName(i, g);
        r.hit = HoverHit{SampleText(name),
                         QStringLiteral("X = ") + (nineDecimals ? Format0_00_7(dx) : Format0_00_6(dx)),
                         QStringLiteral("Y = ") + (nineDecimals ? Format0_00_7(dy) : Format0_00_6(dy)),
                         mx,
                         my,
                         name};
    }
    return r;
}

// ---------------------------------------------------------------- picks --

bool IsPickableName(const QString& name) { return !name.isEmpty() && !name.startsWith(QLatin1String("MODEL: ")); }

namespace {

// A request: its flag, where its picked name is kept, and what it picks.
struct PickRoute {
    // Pointers to members let one routine test, fill and clear whichever request it is given.
    int16_t PickRequests::*flag;
    QString PickRequests::*picked;
    PickRole role;
};

const PickRoute kC0{&PickRequests::PickC0, &PickRequests::PickedC0, PickRole::C0};
const PickRoute kCA{&PickRequests::PickCA, &PickRequests::PickedCA, PickRole::CA};
const PickRoute kC1{&PickRequests::PickC1, &PickRequests::PickedC1, PickRole::C1};
const PickRoute kC2{&PickRequests::PickC2, &PickRequests::PickedC2, PickRole::C2};
const PickRoute kCr{&PickRequests::PickCr, &PickRequests::PickedCr, PickRole::Cr};
const PickRoute kCw{&PickRequests::PickCw, &PickRequests::PickedCw, PickRole::Cw};
const PickRoute kCz{&PickRequests::PickCz, &PickRequests::PickedCz, PickRole::Cz};
// The isotopic requests keep their name in the same field as the plain C0 and CA; only the flag
// and the role tell them apart.
const PickRoute kIsoC0{&PickRequests::PickIsoC0, &PickRequests::PickedC0, PickRole::IsotopicC0};
const PickRoute kIsoCA{&PickRequests::PickIsoCA, &PickRequests::PickedCA, PickRole::IsotopicCA};

// An end member of the Mixing Window: its name, and its X and Y values in
// the columns of the axes of the window's own graph.
void MixingEndMember(AppState& state, const PickRoute& route, PickRole role, std::vector<ServedPick>& out) {
    PickRequests& p = state.GraphWindow.picks;
    const QString name = state.GraphWindow.HoverSampleName;
    p.*(route.picked) = name;
    // A new end member: the weights of a changed hyperbola no longer hold.
    state.models.ChangedMixWeights.reset();
    // The mixing graph decides the axes, even if the sample was picked on another graph; the
    // hovered graph is used only when MixingGraph is no valid slot.
    const int g = IsGraphSlot(p.MixingGraph) ? p.MixingGraph : state.graphs.HoverGraph;
    const int s = FindSampleFirst(state, name);
    int cx = 0, cy = 0;
    if (IsGraphSlot(g)) {
        const int xe = state.graphs.GraphXElement[g], ye = state.graphs.GraphYElement[g];
        // The axis holds an index into ElementNames, and the name found there is looked up again
        // to get the column in the data.
        if (xe >= 1 && xe <= kMaxColumns) cx = FindColumnFirst(state, state.ElementNames[static_cast<size_t>(xe)]);
        if (ye >= 1 && ye <= kMaxColumns) cy = FindColumnFirst(state, state.ElementNames[static_cast<size_t>(ye)]);
    }
    auto value = [&](int c) {
        // A sample that is not found, or an axis without a valid column (cx and cy start at 0),
        // gives the text "0" instead of reading outside the table.
        if (s < 1 || c < 1 || c > kMaxColumns) return QStringLiteral("0");
        return GeneralText(state.SampleValues(s, c));
    };
    out.push_back({role, name, value(cx), value(cy)});
    // Both flags are cleared, so PickForMixing must be set again before the next end member can be
    // picked this way.
    p.PickForMixing = 0;
    p.*(route.flag) = 0;
}

}  // namespace

QString PickMessage(const ServedPick& pick) { return pick.name + QStringLiteral(" Selected"); }

std::vector<ServedPick> ServePicks(AppState& state, int picture) {
    std::vector<ServedPick> out;
    PickRequests& p = state.GraphWindow.picks;
    const QString name = state.GraphWindow.HoverSampleName;
    // An empty name (a sample outside the axes) or a model point is no
    // sample, nor is a name on a graph of an earlier data set: nothing is
    // delivered and every pick stays armed.
    if (!IsPickableName(name)) return out;
    const int hovered = state.graphs.HoverGraph;
    if (IsGraphSlot(hovered) && state.graphs.GraphFromEarlierData[hovered]) return out;
    // Every armed request in the list is served by the same press, all with the same name, and the
    // order of the list is the order of the results.
    auto serve = [&](const PickRoute& r) {
        if (p.*(r.flag) != kTrue) return;
        p.*(r.picked) = name;
        out.push_back({r.role, name, QString(), QString()});
        p.*(r.flag) = 0;
    };
    if (picture == 1) {
        for (const PickRoute* r : {&kC0, &kCz, &kCw, &kCr, &kIsoC0, &kCA, &kIsoCA}) serve(*r);
        // One press serves at most one end member: with both armed, C1 goes out and C2 stays
        // armed. The return keeps the plain C1 and C2 routes below from serving them without their
        // values.
        if (p.PickForMixing == kTrue) {
            if (p.PickC1 == kTrue) MixingEndMember(state, kC1, PickRole::MixingC1, out);
            else if (p.PickC2 == kTrue) MixingEndMember(state, kC2, PickRole::MixingC2, out);
            return out;
        }
        serve(kC1);
        serve(kC2);
    } else {
        // Picture2 does not look at PickForMixing, so C1 and C2 go out here in their plain roles
        // with empty X and Y texts.
        for (const PickRoute* r : {&kC0, &kIsoC0, &kCA, &kIsoCA, &kC1, &kC2, &kCr, &kCz, &kCw}) serve(*r);
    }
    return out;
}

// --------------------------------------------------------- model points --

std::optional<int> ModelPointOnPanel(const AppState& state, int g, const QString& panel1) {
    // The whole text is compared, two spaces included, so "Sample: MODEL:  12" is not taken for
    // model 1 and is found only if the graph holds at least 12 models.
    if (!IsGraphSlot(g)) return std::nullopt;
    // Every model the graph holds, not only the first 15.
    for (int k = 1; k <= state.graphs.GraphModelCount[g]; ++k)
        if (panel1 == QStringLiteral("Sample: MODEL:  %1").arg(k)) return k;
    return std::nullopt;
}

bool ReadModelPointElements(AppState& state, int g, int k) {
    const std::optional<ModelDescription> d = ReadModelDescription(ModelExplainFileName(state.DataFolder(), g, k));
    if (!d) return false;
    ModelReplayState& rows = state.operations.models;
    // The description counts from 0 and the model rows from 1: with count = 3, names 0..2 go to
    // entries 1..3. Entries above that keep what they held before.
    const int n = std::min<int>(d->count, kMaxModelElementNames);
    for (int i = 1; i <= n; ++i) rows.ModelElementNames[static_cast<size_t>(i)] = d->names[static_cast<size_t>(i - 1)];
    // The coefficients have a limit of their own, since the file may hold fewer of them than
    // names.
    const int nd = std::min<int>(std::min<int>(d->count, static_cast<int>(d->dValues.size())), kMaxModelRows);
    for (int i = 1; i <= nd; ++i) state.models.ModelD[static_cast<size_t>(i)] = d->dValues[static_cast<size_t>(i - 1)];
    return true;
}

}  // namespace kalvora
