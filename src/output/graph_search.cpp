#include "output/graph_search.h"

#include "canvas/graph_window_model.h"
#include "patterns/ree.h"
#include "patterns/spider.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/rounding.h"

#include <algorithm>
#include <optional>

namespace kalvora {

namespace {

constexpr int kShape1 = GraphWindowModel::kShape1;
constexpr int kShape2 = GraphWindowModel::kShape2;
int Shape3(int i) { return GraphWindowModel::kShape3First + i; }

bool IsPatternGraph(const AppState& s, int g) {
    return s.graphs.GraphIsTriangular[g] != -1 && s.graphs.GraphIsXY[g] != -1 &&
           (s.graphs.GraphIsREE[g] == -1 || s.graphs.GraphIsSpider[g] == -1);
}

void Repaint(const SearchHooks& h) {
    if (h.repaint) h.repaint();
}

// One marker: 50 cycles of magenta and yellow, each colour repainted 100
// times; light red at the end, left visible.
void BlinkOne(PictureBox& pic, int shape, const SearchHooks& h) {
    for (int c = 0; c < kSingleMarkerCycles; ++c) {
        pic.SetShapeFill(shape, kMarkLightMagenta);
        for (int r = 0; r < kSingleMarkerRepaints; ++r) Repaint(h);
        pic.SetShapeFill(shape, kMarkLightYellow);
        for (int r = 0; r < kSingleMarkerRepaints; ++r) Repaint(h);
    }
    pic.SetShapeFill(shape, kMarkLightRed);
}

// The element markers 1..n of pattern k: each cycle two passes, magenta
// then yellow; each marker placed, hidden, coloured, repainted and shown
// again unless its element is missing.
void BlinkPattern(AppState& s, int g, int k, int n, int cycles, const int16_t* missing, const SearchHooks& h) {
    PictureBox& pic = s.graphs.GraphWindows(g).Picture2;
    n = std::min(n, kMaxSpiderElements);
    for (int c = 0; c < cycles; ++c) {
        for (const QRgb colour : {kMarkLightMagenta, kMarkLightYellow}) {
            for (int i = 1; i <= n; ++i) {
                const float y =
                    s.graphs.PatternLog[static_cast<size_t>(g)][static_cast<size_t>(i)][static_cast<size_t>(k)];
                pic.ShowShapeAt(Shape3(i), i, y);
                pic.HideShape(Shape3(i));
                pic.SetShapeFill(Shape3(i), colour);
                Repaint(h);
                if (missing[i] != kTrue) pic.ShowShapeAt(Shape3(i), i, y);
            }
        }
    }
}

// The graph's own pattern that shows sample n, if any.
std::optional<int> PatternOfSample(const AppState& s, int g, int n) {
    const int count = std::clamp<int>(s.graphs.GraphPatternCount[static_cast<size_t>(g)], 0, kMaxPatternsPerGraph);
    for (int k = 1; k <= count; ++k)
        if (RoundHalfEven(s.patterns.PatternSample[static_cast<size_t>(g)][static_cast<size_t>(k)]) == n) return k;
    return std::nullopt;
}

enum class Shown { Marked, EndSilently };

void Status(const SearchHooks& h, const QString& name) {
    if (h.status) h.status(QStringLiteral("Sample: ") + name);
}

Shown ShowTriangular(AppState& s, int g, const SearchPoint& p, const SearchHooks& h) {
    Status(h, p.name);
    GraphWindowModel& w = s.graphs.GraphWindows(g);
    w.picture1.ShowShapeAt(kShape1, s.points.PointDataX(p.n, g), s.points.PointDataY(p.n, g));
    w.Picture2.HideShape(kShape2);
    BlinkOne(w.picture1, kShape1, h);
    return Shown::Marked;
}

Shown ShowXY(AppState& s, int g, const SearchPoint& p, const SearchHooks& h) {
    GraphWindowModel& w = s.graphs.GraphWindows(g);
    const QString& mode = s.graphs.GraphAxisMode[static_cast<size_t>(g)];
    const double dx = s.points.PointDataX(p.n, g), dy = s.points.PointDataY(p.n, g);
    auto log = [](double v) { return Log10Value(static_cast<long double>(v)); };
    if (mode == QStringLiteral("normx-normy")) {
        w.picture1.ShowShapeAt(kShape1, s.points.PointScreenX(p.n, g), s.points.PointScreenY(p.n, g));
        w.Picture2.HideShape(kShape2);
        BlinkOne(w.picture1, kShape1, h);
    } else if (mode == QStringLiteral("logx-normy") || mode == QStringLiteral("normx-logy") ||
               mode == QStringLiteral("logx-logy")) {
        const double x = mode.startsWith(QStringLiteral("logx")) ? log(dx) : dx;
        const double y = mode.endsWith(QStringLiteral("logy")) ? log(dy) : dy;
        w.Picture2.ShowShapeAt(kShape2, x, y);
        w.picture1.HideShape(kShape1);
        BlinkOne(w.Picture2, kShape2, h);
    }
    Status(h, p.name);
    return Shown::Marked;
}

Shown ShowPattern(AppState& s, int g, const SearchPoint& p, bool ree, const SearchHooks& h) {
    const PatternsState& ps = s.patterns;
    int n = kReeCount;
    const int16_t* missing = nullptr;
    if (ree) {
        ReeObj(s).DeterminaValoriREE(p.n);
        for (int i = 1; i <= kReeCount; ++i)
            if (ps.ReeNormalized[static_cast<size_t>(i)] <= 0) return Shown::EndSilently;
        missing = ps.ReeMissing.data();
    } else {
        // The graph's own reference composition, as its highlight uses.
        SPIDER& sp = SpiderObj(s);
        if (!sp.LoadReference(s.graphs.GraphSpiderNormFile[static_cast<size_t>(g)].toStdString(), nullptr))
            return Shown::EndSilently;
        sp.DeterminaValoriSpider(p.n);
        n = ps.SpiderElementCount;
        for (int i = 1; i <= n; ++i)
            if (ps.SpiderNormalized[static_cast<size_t>(i)] <= 0) return Shown::EndSilently;
        missing = ps.SpiderMissing.data();
    }
    // A sample the graph holds no pattern of is named, not marked.
    if (const std::optional<int> k = PatternOfSample(s, g, p.n))
        BlinkPattern(s, g, *k, n, ree ? kReeMarkerCycles : kSpiderMarkerCycles, missing, h);
    Status(h, p.name);
    return Shown::Marked;
}

}  // namespace

std::vector<SearchPoint> SearchPoints(const AppState& state, int g) {
    std::vector<SearchPoint> out;
    // A graph drawn from an earlier data set names none of this one's samples.
    if (!IsGraphSlot(g) || state.graphs.GraphFromEarlierData[static_cast<size_t>(g)]) return out;
    const GraphState& gs = state.graphs;
    if (IsPatternGraph(state, g)) {
        const int count = std::clamp<int>(gs.GraphSpiderSampleCount[static_cast<size_t>(g)], 0, 50);
        for (int i = 1; i <= count; ++i) {
            const int n = gs.GraphSpiderSample[static_cast<size_t>(g)][static_cast<size_t>(i)];
            if (n < 1 || n > state.SampleCount) continue;
            out.push_back({n, state.points.PointSampleName(n, g)});
        }
        return out;
    }
    const int count = std::clamp<int>(gs.GraphPointCount[static_cast<size_t>(g)], 0, kMaxRegisteredPoints);
    out.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) out.push_back({n, state.points.PointSampleName(n, g)});
    return out;
}

QStringList SearchListNames(const AppState& state, int g) {
    QStringList names;
    for (const SearchPoint& p : SearchPoints(state, g))
        if (!p.name.isEmpty()) names.append(p.name);
    return names;
}

SearchEnd RunGraphSearch(AppState& state, int g, const QString& t, const SearchHooks& hooks) {
    if (!IsGraphSlot(g) || state.graphs.GraphSlotUsed[static_cast<size_t>(g)] != 1 || !state.graphs.HasGraphWindow(g))
        return SearchEnd::NotSearched;
    const GraphState& gs = state.graphs;
    enum class Kind { Triangular, XY, Ree, Spider } kind;
    if (gs.GraphIsTriangular[g] == -1) kind = Kind::Triangular;
    else if (gs.GraphIsXY[g] == -1) kind = Kind::XY;
    else if (gs.GraphIsREE[g] == -1) kind = Kind::Ree;
    else if (gs.GraphIsSpider[g] == -1) kind = Kind::Spider;
    else return SearchEnd::NotSearched;

    const qsizetype L = t.size();
    for (const SearchPoint& p : SearchPoints(state, g)) {
        for (qsizetype j = 0; j < p.name.size(); ++j) {
            if (p.name.mid(j, L) != t) continue;
            Shown shown = Shown::Marked;
            switch (kind) {
            case Kind::Triangular: shown = ShowTriangular(state, g, p, hooks); break;
            case Kind::XY: shown = ShowXY(state, g, p, hooks); break;
            case Kind::Ree: shown = ShowPattern(state, g, p, true, hooks); break;
            case Kind::Spider: shown = ShowPattern(state, g, p, false, hooks); break;
            }
            if (shown == Shown::EndSilently) return SearchEnd::Silent;
            if (!hooks.askMore || !hooks.askMore(p.name)) return SearchEnd::Stopped;
        }
    }
    if (kind == Kind::Ree || kind == Kind::Spider) {
        PictureBox& pic = state.graphs.GraphWindows(g).Picture2;
        const int n =
            kind == Kind::Ree ? kReeCount : std::min<int>(state.patterns.SpiderElementCount, kMaxSpiderElements);
        for (int i = 1; i <= n; ++i) pic.SetShapeFill(Shape3(i), kMarkLightRed);
    }
    return SearchEnd::AllCompared;
}

}  // namespace kalvora
