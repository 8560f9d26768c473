#include "output/graph_search.h"

#include "canvas/graph_window_model.h"
#include "patterns/ree.h"
#include "patterns/spider.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/rounding.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace kalvora {

namespace {

constexpr int kShape1 = GraphWindowModel::kShape1;
constexpr int kShape2 = GraphWindowModel::kShape2;
int Shape3(int i) { return GraphWindowModel::kShape3First + i; }

bool IsPatternGraph(const AppState& s, int g) {
    return s.graphs.GraphIsTriangular[g] != -1 && s.graphs.GraphIsXY[g] != -1 &&
           (s.graphs.GraphIsREE[g] == -1 || s.graphs.GraphIsSpider[g] == -1);
}

// The graph's own pattern that shows sample n, if any.
std::optional<int> PatternOfSample(const AppState& s, int g, int n) {
    const int count = std::clamp<int>(s.graphs.GraphPatternCount[static_cast<size_t>(g)], 0, kMaxPatternsPerGraph);
    for (int k = 1; k <= count; ++k)
        if (RoundHalfEven(s.patterns.PatternSample[static_cast<size_t>(g)][static_cast<size_t>(k)]) == n) return k;
    return std::nullopt;
}

enum Kind { kTriangular, kXY, kRee, kSpider };

// The normalised REE values of sample n against graph g's own table (the
// table loaded when the graph's cannot be read), the loaded table kept.
void ReeValuesOfGraph(AppState& s, int g, int n) {
    PatternsState& ps = s.patterns;
    std::array<double, 16> table{};
    int read = 0;
    const bool own = ReadReeTableFile(ProgramRelativePath(s, s.graphs.GraphSpiderNormFile[static_cast<size_t>(g)]),
                                      table, read, nullptr);
    const std::array<double, kReeCount + 1> loaded = ps.ReeReference;
    if (own)
        for (int i = 1; i <= kReeCount; ++i) {
            const double v = table[static_cast<size_t>(i)];
            ps.ReeReference[static_cast<size_t>(i)] = v == 1.0 ? 0.0 : v;  // 1 marks no value
        }
    ReeObj(s).DeterminaValoriREE(n);
    ps.ReeReference = loaded;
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

// ------------------------------------------------------------- search --

struct GraphSearch::Blink {
    PictureBox* pic = nullptr;
    bool pattern = false;
    int shape = 0;  // a single marker
    int n = 0;      // a pattern's markers 1..n
    std::array<double, kMaxSpiderElements + 1> y{};
    std::array<bool, kMaxSpiderElements + 1> missing{};
    int steps = 0, done = 0;
};

GraphSearch::GraphSearch(AppState& state, int g, const QString& t, SearchHooks hooks)
    : state_(state), g_(g), text_(t), hooks_(std::move(hooks)) {
    const GraphState& gs = state.graphs;
    if (!IsGraphSlot(g) || gs.GraphSlotUsed[static_cast<size_t>(g)] != 1 || !state.graphs.HasGraphWindow(g)) {
        end_ = SearchEnd::NotSearched;
        return;
    }
    if (gs.GraphIsTriangular[g] == -1) kind_ = kTriangular;
    else if (gs.GraphIsXY[g] == -1) kind_ = kXY;
    else if (gs.GraphIsREE[g] == -1) kind_ = kRee;
    else if (gs.GraphIsSpider[g] == -1) kind_ = kSpider;
    else {
        end_ = SearchEnd::NotSearched;
        return;
    }
    window_ = &state.graphs.GraphWindows(g);
    points_ = SearchPoints(state, g);
}

GraphSearch::~GraphSearch() = default;

bool GraphSearch::Alive() const {
    const GraphState& gs = state_.graphs;
    // A load since the search started leaves the graph naming samples of
    // the earlier set (a graph that did so from the start lists no point).
    const bool earlier = gs.GraphFromEarlierData[static_cast<size_t>(g_)] && !points_.empty();
    return gs.GraphSlotUsed[static_cast<size_t>(g_)] == 1 && gs.HasGraphWindow(g_) && !window_.isNull() &&
           &state_.graphs.GraphWindows(g_) == window_.data() && !earlier;
}

int GraphSearch::StepMs() const { return blink_ && blink_->pattern ? kPatternMarkerStepMs : kSingleMarkerStepMs; }

bool GraphSearch::Finish(SearchEnd e) {
    end_ = e;
    blink_.reset();
    return false;
}

void GraphSearch::Stop() {
    if (end_) return;
    if (blink_ && Alive()) FinishBlink();
    Finish(SearchEnd::Stopped);
}

void GraphSearch::BlinkStep() {
    Blink& b = *blink_;
    const QRgb colour = b.done % 2 == 0 ? kMarkLightMagenta : kMarkLightYellow;
    ++b.done;
    if (!b.pattern) {
        b.pic->SetShapeFill(b.shape, colour);
    } else {
        for (int i = 1; i <= b.n; ++i) {
            const int shape = GraphWindowModel::kShape3First + i;
            b.pic->SetShapeFill(shape, colour);
            if (b.missing[static_cast<size_t>(i)]) b.pic->HideShape(shape);
            else b.pic->ShowShapeAt(shape, i, b.y[static_cast<size_t>(i)]);
        }
    }
    if (hooks_.blink) hooks_.blink();
}

void GraphSearch::FinishBlink() {
    // A single marker ends light red and stays; a pattern's markers keep
    // their last colour until the search ends.
    if (blink_ && !blink_->pattern) blink_->pic->SetShapeFill(blink_->shape, kMarkLightRed);
    blink_.reset();
}

// Marks the find p: places its marker and plans its blink.  False when the
// search ends silently (a pattern sample with a value of 0 or less).
bool GraphSearch::MarkFind(const SearchPoint& p) {
    AppState& s = state_;
    GraphWindowModel& w = s.graphs.GraphWindows(g_);
    auto single = [&](PictureBox& pic, int shape) {
        blink_ = std::make_unique<Blink>();
        blink_->pic = &pic;
        blink_->shape = shape;
        blink_->steps = 2 * kSingleMarkerCycles;
    };
    statusAfterBlink_ = true;
    if (kind_ == kTriangular) {
        statusAfterBlink_ = false;
        if (hooks_.status) hooks_.status(QStringLiteral("Sample: ") + p.name);
        w.picture1.ShowShapeAt(kShape1, s.points.PointDataX(p.n, g_), s.points.PointDataY(p.n, g_));
        w.Picture2.HideShape(kShape2);
        single(w.picture1, kShape1);
        return true;
    }
    if (kind_ == kXY) {
        const QString& mode = s.graphs.GraphAxisMode[static_cast<size_t>(g_)];
        const double dx = s.points.PointDataX(p.n, g_), dy = s.points.PointDataY(p.n, g_);
        auto log = [](double v) { return Log10Value(static_cast<long double>(v)); };
        if (mode == QStringLiteral("normx-normy")) {
            w.picture1.ShowShapeAt(kShape1, s.points.PointScreenX(p.n, g_), s.points.PointScreenY(p.n, g_));
            w.Picture2.HideShape(kShape2);
            single(w.picture1, kShape1);
        } else if (mode == QStringLiteral("logx-normy") || mode == QStringLiteral("normx-logy") ||
                   mode == QStringLiteral("logx-logy")) {
            const double x = mode.startsWith(QStringLiteral("logx")) ? log(dx) : dx;
            const double y = mode.endsWith(QStringLiteral("logy")) ? log(dy) : dy;
            w.Picture2.ShowShapeAt(kShape2, x, y);
            w.picture1.HideShape(kShape1);
            single(w.Picture2, kShape2);
        }
        return true;
    }
    // A pattern sample: its values as the graph draws them.
    const PatternsState& ps = s.patterns;
    const bool ree = kind_ == kRee;
    int n = kReeCount;
    const int16_t* missing = nullptr;
    auto value = [&](int i) {
        return ree ? ps.ReeNormalized[static_cast<size_t>(i)] : double(ps.SpiderNormalized[static_cast<size_t>(i)]);
    };
    if (ree) {
        ReeValuesOfGraph(s, g_, p.n);
        missing = ps.ReeMissing.data();
    } else {
        // The graph's own reference composition, as its highlight uses.
        SPIDER& sp = SpiderObj(s);
        if (!sp.LoadReference(s.graphs.GraphSpiderNormFile[static_cast<size_t>(g_)].toStdString(), nullptr))
            return false;
        sp.DeterminaValoriSpider(p.n);
        n = std::min<int>(ps.SpiderElementCount, kMaxSpiderElements);
        missing = ps.SpiderMissing.data();
    }
    for (int i = 1; i <= n; ++i)
        if (value(i) <= 0) return false;
    // A sample the graph holds no pattern of is named, not marked.
    if (!PatternOfSample(s, g_, p.n)) return true;
    blink_ = std::make_unique<Blink>();
    Blink& b = *blink_;
    b.pic = &w.Picture2;
    b.pattern = true;
    b.n = n;
    b.steps = 2 * (ree ? kReeMarkerCycles : kSpiderMarkerCycles);
    for (int i = 1; i <= n; ++i) {
        // Centred on the vertex: the logarithm of the value the pattern is
        // drawn at (the pattern store keeps it rounded, for the hover).
        b.y[static_cast<size_t>(i)] = Log10Value(static_cast<long double>(value(i)));
        b.missing[static_cast<size_t>(i)] = missing[i] == kTrue;
    }
    return true;
}

// Moves on to the next point name that holds the text; false when every
// point has been compared.
bool GraphSearch::NextFind() {
    const qsizetype L = text_.size();
    for (; point_ < points_.size(); ++point_, from_ = 0) {
        const QString& name = points_[point_].name;
        for (qsizetype j = from_; j < name.size(); ++j) {
            if (name.mid(j, L) != text_) continue;
            from_ = j + 1;
            return true;
        }
    }
    return false;
}

bool GraphSearch::Step() {
    if (end_) return false;
    if (!Alive()) return Finish(SearchEnd::NotSearched);
    if (blink_) {
        if (blink_->done < blink_->steps) {
            BlinkStep();
            return true;
        }
        FinishBlink();
        if (statusAfterBlink_ && hooks_.status) hooks_.status(QStringLiteral("Sample: ") + found_);
        if (!hooks_.askMore || !hooks_.askMore(found_)) return Finish(SearchEnd::Stopped);
        if (!Alive()) return Finish(SearchEnd::NotSearched);  // closed while the question was up
    }
    while (NextFind()) {
        const SearchPoint& p = points_[point_];
        found_ = p.name;
        if (!MarkFind(p)) return Finish(SearchEnd::Silent);
        if (blink_ && blink_->steps > 0) {
            BlinkStep();
            return true;
        }
        // Nothing to blink: named and asked at once.
        blink_.reset();
        if (statusAfterBlink_ && hooks_.status) hooks_.status(QStringLiteral("Sample: ") + found_);
        if (!hooks_.askMore || !hooks_.askMore(found_)) return Finish(SearchEnd::Stopped);
        if (!Alive()) return Finish(SearchEnd::NotSearched);
    }
    if (kind_ == kRee || kind_ == kSpider) {
        PictureBox& pic = state_.graphs.GraphWindows(g_).Picture2;
        const int n = kind_ == kRee ? kReeCount : std::min<int>(state_.patterns.SpiderElementCount, kMaxSpiderElements);
        for (int i = 1; i <= n; ++i) pic.SetShapeFill(Shape3(i), kMarkLightRed);
    }
    return Finish(SearchEnd::AllCompared);
}

SearchEnd RunGraphSearch(AppState& state, int g, const QString& t, const SearchHooks& hooks) {
    GraphSearch search(state, g, t, hooks);
    while (search.Step()) {}
    return search.End();
}

}  // namespace kalvora
