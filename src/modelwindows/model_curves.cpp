/*
 * Draws the model curves of a graph from their curve files. DrawModelCurves loads each file
 * through LoadCurve into the shared model tables, lets PlanModelCurve choose the points and cut
 * the segments to the axis box, and then draws what the plan holds. InModelBox and CutToBox decide
 * what lies inside and where a segment leaves. DrawLegacyCurves serves the two older entry points
 * with the linear box alone. The tables in operations.models are overwritten by each curve, so a
 * curve has to be finished before the next is loaded.
 */
#include "modelwindows/model_curves.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "canvas/plot_mapping.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/decimal_rounding.h"
#include "state/log10.h"
#include "state/models_state.h"
#include "symbols/model_points.h"
#include "symbols/point_registry.h"

#include <QString>

#include <algorithm>
#include <filesystem>

namespace kalvora {

namespace {

enum class Mode { Lin, LogX, LogY, LogLog };

// The mode texts must match exactly; any other text gives nullopt, and the callers then have no
// box and draw nothing.
std::optional<Mode> ModeOf(const QString& m) {
    if (m == QLatin1String("normx-normy")) return Mode::Lin;
    if (m == QLatin1String("logx-normy")) return Mode::LogX;
    if (m == QLatin1String("normx-logy")) return Mode::LogY;
    if (m == QLatin1String("logx-logy")) return Mode::LogLog;
    return std::nullopt;
}

bool LogXSide(Mode m) { return m == Mode::LogX || m == Mode::LogLog; }
bool LogYSide(Mode m) { return m == Mode::LogY || m == Mode::LogLog; }

// Both ends count as inside, and a NaN is outside because its comparisons are false.
bool InLinear(double v, double min, double max) { return min <= v && v <= max; }
bool InDecades(double v, const DecadeBounds& b) {
    // A value of 0 or less has no place on a logarithmic side (a parent
    // left at "select", a missing value).
    if (!(v > 0)) return false;
    // The test is made on the exponent. With bounds 0 and 2, a value of 50 (about 1.7) is inside
    // and 200 (about 2.3) is outside.
    const double l = Log10Value(v);
    return b.lo <= l && l <= b.hi;
}

// A colour number of a curve file (red in the lowest byte) as a colour; the
// reading has checked it is one (StyleNumbersProblem).
QRgb RgbOfColourNumber(double v) {
    // Red comes from the lowest byte while qRgb takes red first, so the bytes are handed over one
    // by one: 255 becomes pure red and 16711680 (255 x 65536) pure blue.
    const auto c = static_cast<long long>(v);
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void Report(Prompter& prompter, const QString& text) {
    prompter.Message(text, MsgButtons::Ok, QStringLiteral("Error"));
}

// The prompter of one curve's drawing: its first message is shown, any
// later one of the same drawing is not (a curve of 200 steps that cannot be
// drawn says so once, not at every point and segment).
class OneMessagePrompter : public Prompter {
public:
    explicit OneMessagePrompter(Prompter& to) : to_(to) {}
    MsgAnswer Message(const QString& text, MsgButtons buttons, const QString& title, MsgIcon icon) override {
        // A later message is answered Ok without being shown, so the drawing goes on as if the
        // user had confirmed it. Input, file and colour questions are still passed on each time.
        if (shown_) return MsgAnswer::Ok;
        shown_ = true;
        return to_.Message(text, buttons, title, icon);
    }
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& text) override {
        return to_.Input(prompt, title, text);
    }
    std::optional<QString> OpenFile(const FileDialogRequest& request) override { return to_.OpenFile(request); }
    std::optional<QString> SaveFile(const FileDialogRequest& request) override { return to_.SaveFile(request); }
    std::optional<QColor> ChooseColour(QColor initial) override { return to_.ChooseColour(initial); }

private:
    // Only a reference is kept, so the prompter behind it must outlive this object;
    // DrawModelCurves makes a fresh one for each curve, which lets every curve report once.
    Prompter& to_;
    bool shown_ = false;
};

// The curve file read, its names and steps copied into the model tables
// (only what they hold), or nullopt after one message naming the file.
std::optional<ModelCurve> LoadCurve(AppState& state, const std::filesystem::path& path, int firstStep,
                                    Prompter& prompter) {
    QString why;
    std::optional<ModelCurve> c = ReadModelCurve(path, &why);
    // The style numbers are cast to whole numbers for the drawing: one out
    // of their range makes the file unreadable.
    if (c) why = StyleNumbersProblem(c->style);
    // The text serves two cases: without a curve it holds the reader's reason, with one it holds
    // the result of the style check, where empty means no problem.
    if (!c || !why.isEmpty()) {
        Report(prompter, QStringLiteral("An Error Occurred: the model curve file %1 cannot be read (%2)")
                             .arg(QString::fromStdString(path.string()), why));
        return std::nullopt;
    }
    ModelReplayState& rows = state.operations.models;
    const int n = std::min<int>(c->rows, kMaxModelRows);
    // Starting at step 0 leaves room for one step more than starting at 1, because the last table
    // index is kMaxModelSteps in both cases.
    const int lastFit = std::min<int>(c->steps, kMaxModelSteps + 1 - firstStep);
    for (int i = 1; i <= n; ++i) rows.ModelElementNames[static_cast<size_t>(i)] = c->names[static_cast<size_t>(i - 1)];
    // The file's values lie step after step, c->rows to a step: with 5 rows, step 3 of row 2 is at
    // index 2 x 5 + 1 = 11. The stride stays c->rows even when n is smaller, or the steps after
    // the first would be read from the wrong place.
    for (int s = 1; s <= lastFit; ++s)
        for (int i = 1; i <= n; ++i)
            rows.ModelResults(s - 1 + firstStep, i) = c->values[static_cast<size_t>((s - 1) * c->rows + (i - 1))];
    // The curve leaves with the number of steps really copied, at least 0, so that callers looping
    // up to it stay within the table.
    c->steps = static_cast<int16_t>(std::max(0, lastFit));
    return c;
}

// The segment's pen: the surface's screen width and the drawing object's
// metafile width (1, or 15 for a width of 2).
void SetSegmentPen(AppState& state, PictureBox& surface, double lineSp) {
    surface.DrawWidth = static_cast<int>(lineSp);
    Kalplot& kp = KalplotObj(state);
    if (lineSp == 1) kp.LineWidth = 1;
    else if (lineSp == 2) kp.LineWidth = 15;
}

// The three logarithmic lines take the prompter because they may have to report a value with no
// place on the axis; the linear line has nothing to report.
void DrawSegment(Kalplot& kp, Mode mode, double x1, double y1, double x2, double y2, QRgb col, Prompter& prompter) {
    switch (mode) {
    case Mode::Lin: kp.Una_Linea(x1, y1, x2, y2, col); break;
    case Mode::LogX: kp.LOGX_Linea(x1, y1, x2, y2, col, prompter); break;
    case Mode::LogY: kp.LOGY_Linea(x1, y1, x2, y2, col, prompter); break;
    case Mode::LogLog: kp.LOG_Linea(x1, y1, x2, y2, col, prompter); break;
    }
}

// The older forms: the linear box and the linear line, rounded to `decimals`
// (0 for none); a segment whose first step lies outside ends the model.
void DrawLegacyCurves(AppState& state, bool fromStepZero, int decimals, Prompter& prompter) {
    GraphState& gs = state.graphs;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g)) return;
    ModelReplayState& rows = state.operations.models;
    Kalplot& kp = KalplotObj(state);
    // The box is taken straight from the axis limits, whatever the axis mode of the graph.
    const ModelBox box{gs.GraphXMin[g], gs.GraphXMax[g], gs.GraphYMin[g], gs.GraphYMax[g]};
    auto inBox = [&](double x, double y) { return InLinear(x, box.xl, box.xu) && InLinear(y, box.yl, box.yu); };
    auto round = [&](double v) { return decimals > 0 ? RoundDecimals(v, decimals) : v; };
    const int count = gs.GraphModelCount[g];
    for (int k = 1; k <= count; ++k) {
        const std::filesystem::path path = state.DataFolder() / ("modello" + std::to_string(k) + ".txt");
        const std::optional<ModelCurve> c = LoadCurve(state, path, fromStepZero ? 0 : 1, prompter);
        if (!c) continue;
        const int xr = gs.GraphModelXRow[g], yr = gs.GraphModelYRow[g];
        // Guards the table index; a graph whose rows lie outside the table gets no curve, and no
        // message either.
        if (xr < 0 || xr > kMaxModelRows || yr < 0 || yr > kMaxModelRows) continue;
        const auto& st = c->style;
        auto point = [&](int s) {
            QString name;
            InsertPointMOD(state, name, round(rows.ModelResults(s, xr)), round(rows.ModelResults(s, yr)),
                           static_cast<int16_t>(st[3]), RgbOfColourNumber(st[4]), st[2], st[5], prompter);
        };
        int last = c->steps;
        if (fromStepZero) {
            rows.ModelElementCount = c->rows;
            // Held to kMaxModelSteps so that the segment loop cannot run past the table.
            last = std::min<int>(rows.ModelStepCount, kMaxModelSteps);
            if (inBox(round(rows.ModelResults(0, xr)), round(rows.ModelResults(0, yr)))) point(0);
            else RegisterPlaceholder(state, g);
        } else {
            for (int s = 1; s <= c->steps; ++s)
                if (inBox(round(rows.ModelResults(s, xr)), round(rows.ModelResults(s, yr)))) point(s);
        }
        for (int s = 2; s <= last; ++s) {
            const double x1 = round(rows.ModelResults(s - 1, xr)), y1 = round(rows.ModelResults(s - 1, yr));
            // A start outside the box ends this model's lines for good, whereas a segment that
            // cannot be cut is merely skipped.
            if (!inBox(x1, y1)) break;
            if (fromStepZero) point(s - 1);
            const std::optional<CutEnd> e =
                CutToBox(x1, y1, round(rows.ModelResults(s, xr)), round(rows.ModelResults(s, yr)), box);
            if (!e) continue;
            SetSegmentPen(state, gs.GraphWindows(g).picture1, st[0]);
            kp.Una_Linea(x1, y1, e->x, e->y, RgbOfColourNumber(st[1]));
        }
    }
}

}  // namespace

// Gives the axis limits in plain values, so that CutToBox can compare them with the steps
// directly. A logarithmic side is widened to its decades: exponents 0 and 3 become 1 and 1000,
// which may reach beyond the limits the graph itself holds.
std::optional<ModelBox> ModelCurveBox(const GraphState& gs, int g) {
    if (!IsGraphSlot(g)) return std::nullopt;
    const std::optional<Mode> mode = ModeOf(gs.GraphAxisMode[g]);
    if (!mode) return std::nullopt;
    ModelBox b{gs.GraphXMin[g], gs.GraphXMax[g], gs.GraphYMin[g], gs.GraphYMax[g]};
    if (LogXSide(*mode)) {
        const DecadeBounds d = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
        b.xl = Pow10(d.lo);
        b.xu = Pow10(d.hi);
    }
    if (LogYSide(*mode)) {
        const DecadeBounds d = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
        b.yl = Pow10(d.lo);
        b.yu = Pow10(d.hi);
    }
    return b;
}

bool InModelBox(const GraphState& gs, int g, double x, double y) {
    if (!IsGraphSlot(g)) return false;
    const std::optional<Mode> mode = ModeOf(gs.GraphAxisMode[g]);
    if (!mode) return false;
    // Each axis is tested by its own rule, so in a mixed mode one coordinate is compared as an
    // exponent and the other as it stands.
    const bool xIn = LogXSide(*mode) ? InDecades(x, AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]))
                                     : InLinear(x, gs.GraphXMin[g], gs.GraphXMax[g]);
    const bool yIn = LogYSide(*mode) ? InDecades(y, AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]))
                                     : InLinear(y, gs.GraphYMin[g], gs.GraphYMax[g]);
    return xIn && yIn;
}

std::optional<CutEnd> CutToBox(double x1, double y1, double x2, double y2, const ModelBox& box) {
    // Each rule puts one coordinate on its bound, so four passes settle it.
    for (int pass = 0; pass < 8; ++pass) {
        // The other coordinate has to be worked out before x2 is overwritten, because the slope
        // needs the old end. From (2, 2) to (12, 7) with an upper bound of 10, y2 becomes 2 + 5 x
        // 8 / 10 = 6 and the end is (10, 6).
        if (x2 > box.xu) {
            // Equal x values beyond the bound mean that the start lies outside too; there is no
            // crossing to find, and the division would be by 0.
            if (x2 == x1) return std::nullopt;
            y2 = y1 + (y2 - y1) * (box.xu - x1) / (x2 - x1);
            x2 = box.xu;
        } else if (x2 < box.xl) {
            if (x2 == x1) return std::nullopt;
            // Here the run x2 - x1 is negative and the minus sign makes up for it: from (2, 2) to
            // (-2, 6) with a lower bound of 0, y2 = 2 - 4 x 2 / -4 = 4.
            y2 = y1 - (y2 - y1) * (x1 - box.xl) / (x2 - x1);
            x2 = box.xl;
        } else if (y2 > box.yu) {
            // The y rules are reached once x2 is within its bounds. A cut on y moves x2 as well,
            // which is why the next pass tests x again.
            if (y2 == y1) return std::nullopt;
            x2 = x1 + (x2 - x1) * (box.yu - y1) / (y2 - y1);
            y2 = box.yu;
        } else if (y2 < box.yl) {
            if (y2 == y1) return std::nullopt;
            x2 = x1 - (x2 - x1) * (y1 - box.yl) / (y2 - y1);
            y2 = box.yl;
        } else {
            return CutEnd{x2, y2};
        }
    }
    return CutEnd{x2, y2};
}

void DrawModelCurves(AppState& state, int g, Prompter& to) {
    GraphState& gs = state.graphs;
    if (!IsGraphSlot(g)) return;
    // Limited to the number of models a graph may hold, so that k stays a valid index for the row
    // tables below even if the stored count is too high.
    const int count = std::min<int>(gs.GraphModelCount[g], kMaxModelsPerGraph);
    const std::optional<Mode> mode = ModeOf(gs.GraphAxisMode[g]);
    const std::optional<ModelBox> box = ModelCurveBox(gs, g);
    const ModelReplayState& rows = state.operations.models;
    Kalplot& kp = KalplotObj(state);
    for (int k = 1; k <= count; ++k) {
        OneMessagePrompter prompter(to);
        const std::filesystem::path path = ModelCurveFileName(state.DataFolder(), g, k);
        const std::optional<ModelCurve> c = LoadCurve(state, path, 1, prompter);
        // The file is loaded before this test, so an unreadable one is reported even when the axis
        // mode is unknown.
        if (!c || !mode || !box) continue;
        int xr = gs.ModelXRow[static_cast<size_t>(k)][g], yr = gs.ModelYRow[static_cast<size_t>(k)][g];
        // A 0 means that no row was stored for this model. Both rows are then taken from the
        // graph, never one from each source, so that X and Y belong to the same pair of axes.
        if (xr == 0 || yr == 0) {
            xr = gs.GraphModelXRow[g];
            yr = gs.GraphModelYRow[g];
        }
        // A row the file does not have would plot whatever an earlier curve left in the shared
        // table. The message names the X row if that one is wrong, otherwise the Y row.
        if (xr < 1 || xr > c->rows || yr < 1 || yr > c->rows) {
            Report(prompter, QStringLiteral("An Error Occurred: the model curve file %1 has no row %2 for the graph's "
                                            "axes")
                                 .arg(QString::fromStdString(path.string()))
                                 .arg(xr < 1 || xr > c->rows ? xr : yr));
            continue;
        }
        const auto& st = c->style;
        const QRgb symbolColour = RgbOfColourNumber(st[4]), lineColour = RgbOfColourNumber(st[1]);
        std::vector<std::pair<double, double>> steps;
        // The count cannot be negative here, as LoadCurve has raised it to at least 0; cast to
        // size_t, a negative one would ask for an enormous block.
        steps.reserve(static_cast<size_t>(c->steps));
        for (int s = 1; s <= c->steps; ++s)
            steps.emplace_back(RoundDecimals(rows.ModelResults(s, xr), 9), RoundDecimals(rows.ModelResults(s, yr), 9));
        const CurvePlan plan = PlanModelCurve(gs, g, steps);
        // The plan counts steps from 1 and the vector from 0, hence s - 1. Each point is named
        // after its model, for example " 3" for a point of model 3.
        for (int s : plan.points) {
            QString name = QStringLiteral(" %1").arg(k);
            const auto& [x, y] = steps[static_cast<size_t>(s - 1)];
            InsertPointMOD(state, name, x, y, static_cast<int16_t>(st[3]), symbolColour, st[2], st[5], prompter);
        }
        GraphWindowModel& w = gs.GraphWindows(g);
        // Linear graphs are drawn on the first picture and those with a logarithmic side on the
        // second, so the pen width has to be set on the surface that matches the mode.
        PictureBox& surface = *mode == Mode::Lin ? w.picture1 : w.Picture2;
        // Such a segment has no place on the log axes: the log lines' message.
        for (int i = 0; i < plan.zeroDivisions; ++i) Report(prompter, QStringLiteral("An Error Occurred"));
        for (const CurveSegment& seg : plan.segments) {
            SetSegmentPen(state, surface, st[0]);
            DrawSegment(kp, *mode, seg.x1, seg.y1, seg.x2, seg.y2, lineColour, prompter);
        }
    }
}

// Works out what to draw without drawing or changing anything. In a linear box from 0 to 10, the
// steps (2, 2), (12, 7), (8, 8) give points 1 and 3 and one segment from (2, 2) to (10, 6); the
// second segment starts outside and is left out.
CurvePlan PlanModelCurve(const GraphState& gs, int g, const std::vector<std::pair<double, double>>& steps) {
    CurvePlan plan;
    const std::optional<Mode> mode = IsGraphSlot(g) ? ModeOf(gs.GraphAxisMode[g]) : std::nullopt;
    const std::optional<ModelBox> box = ModelCurveBox(gs, g);
    if (!mode || !box) return plan;
    for (size_t s = 0; s < steps.size(); ++s)
        if (InModelBox(gs, g, steps[s].first, steps[s].second)) plan.points.push_back(static_cast<int>(s + 1));
    // Each segment joins a step to the one before it, so a curve of no step or a single step has
    // none.
    for (size_t s = 1; s < steps.size(); ++s) {
        const auto [x1, y1] = steps[s - 1];
        if (!InModelBox(gs, g, x1, y1)) {
            // A linear curve that leaves the box may come back into it and goes on with the next
            // start inside; with a logarithmic side the first start outside ends the segments. The
            // points are not affected, as they were chosen above.
            if (*mode == Mode::Lin) continue;
            break;
        }
        const std::optional<CutEnd> e = CutToBox(x1, y1, steps[s].first, steps[s].second, *box);
        // An end that cannot be cut is counted and not reported here, which leaves the messages to
        // DrawModelCurves.
        if (!e) {
            ++plan.zeroDivisions;
            continue;
        }
        plan.segments.push_back({x1, y1, e->x, e->y});
    }
    return plan;
}

// Links the drawing to the application's signal for as long as context lives. The state is held by
// reference and must outlive the connection. Each call adds a further connection, so calling it
// twice would draw the curves twice.
void InstallModelCurves(AppState& state, QObject& context) {
    QObject::connect(&state.events, &AppEvents::drawModelCurves, &context,
                     [&state](int g, Prompter& prompter) { DrawModelCurves(state, g, prompter); });
}

void disegnaMOD1(AppState& state, Prompter& prompter) {
    GraphState& gs = state.graphs;
    // DrawLegacyCurves works on the current graph, so the clicked one is made current before it is
    // called.
    gs.CurrentGraph = gs.ClickedGraph;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g)) return;
    gs.GraphWindows(g).picture1.Cls();
    // Starts at step 1 and rounds to 5 decimals, so 0.1234567 is tested and drawn as 0.12346.
    DrawLegacyCurves(state, false, 5, prompter);
    KalplotObj(state).Finegraph();
}

// Draws the current graph's models from step 0 with unrounded values. Unlike disegnaMOD1 it
// neither takes over the clicked graph nor clears the picture, so the curves are added to what is
// already there.
void RidisegnaMod(AppState& state, Prompter& prompter) { DrawLegacyCurves(state, true, 0, prompter); }

}  // namespace kalvora
