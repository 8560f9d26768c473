/*
 * Draws one model point on the current graph by turning its symbol code into an index and calling
 * the function at that index in the table for the graph's axis mode. The name prefix, drawing flag
 * and pen width are set up before that call, and the flag is cleared on the way out. Two further
 * functions paint a near-white square about a data position, one on a linear graph and one with a
 * logarithmic Y axis. All three work on the slot in CurrentGraph and answer false when it is no
 * graph slot.
 */
#include "symbols/model_points.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "canvas/plot_mapping.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "symbols/linear_symbols.h"
#include "symbols/log_symbols.h"
#include "symbols/symbol_family.h"

#include <array>

namespace kalvora {

namespace {

using LinearForm = bool (*)(AppState&, const QString&, double, double, int16_t, QRgb);
using LogLogForm = bool (*)(AppState&, const QString&, double, double, double, QRgb, Prompter&);
using OneLogForm = bool (*)(AppState&, const QString&, double, double, double, double, double, QRgb);

// The forms of the nine model symbol codes, by axis mode.
constexpr std::array<LinearForm, 9> kLinearForms = {Un_QuadPien,    Un_QuadVuot,  Un_CerPien, Un_CerVuot, Un_TriaVuotSu,
                                                    Un_TriaVuotGiu, Un_Asterisco, Un_Piu,     Un_RombVuot};
// Each table must keep the symbol order of kLinearForms, since one index serves all four: code 5
// gives index 4, a TriaVuotSu form in each.
constexpr std::array<OneLogForm, 9> kLogYForms = {LOGY_QuadPien,  LOGY_QuadVuot,   LOGY_CerPien,
                                                  LOGY_CerVuot,   LOGY_TriaVuotSu, LOGY_TriaVuotGiu,
                                                  LogY_Asterisco, LOGY_Piu,        LOGY_rombvuot};
constexpr std::array<OneLogForm, 9> kLogXForms = {LOGX_QuadPien,  LOGX_QuadVuot,   LOGX_CerPien,
                                                  LOGX_CerVuot,   LOGX_TriaVuotSu, LOGX_TriaVuotGiu,
                                                  LogX_Asterisco, LOGX_Piu,        LOGX_rombvuot};
constexpr std::array<LogLogForm, 9> kLogLogForms = {LOG_QuadPien,  LOG_QuadVuot,   LOG_CerPien,
                                                    LOG_CerVuot,   LOG_TriaVuotSu, LOG_TriaVuotGiu,
                                                    LOG_Asterisco, LOG_Piu,        LOG_rombvuot};

constexpr QRgb kNearWhite = 0xFFFCFCFCu;  // RGB(252, 252, 252)

// The model code as an index 0..8, or -1 for a code outside 1..9.
int ModelIndex(double tipo) {
    // The double is compared with whole numbers and not truncated, so a code of 2.5 gives -1 and
    // not the symbol of code 2.
    for (int c = 1; c <= 9; ++c)
        if (tipo == c) return c - 1;
    return -1;
}

// Sets DrawingModelPoint for the lifetime of one model point.
class ModelPointFlag {
public:
    // The earlier value is not saved, so two of these must not overlap: the inner one would clear
    // the flag while the outer still needs it.
    explicit ModelPointFlag(AppState& s) : s_(s) { s_.DrawingModelPoint = kTrue; }
    // Runs on every return from InsertPointMOD, including the early one for a bad slot.
    ~ModelPointFlag() { s_.DrawingModelPoint = kFalse; }
    // A copy would clear the flag when it died, while the first object was still in use.
    ModelPointFlag(const ModelPointFlag&) = delete;
    ModelPointFlag& operator=(const ModelPointFlag&) = delete;

private:
    AppState& s_;
};

}  // namespace

bool InsertPointMOD(AppState& state, QString& name, double xw, double yw, int16_t r1, QRgb col1, double tipo,
                    double ModelSymbWid1, Prompter& prompter) {
    // The prefix goes on before any check, so the name changes even when false is returned, and
    // passing the same string twice prefixes it twice.
    name = QStringLiteral("MODEL: ") + name;
    const ModelPointFlag flag(state);
    GraphState& gs = state.graphs;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g)) return false;
    GraphWindowModel& w = gs.GraphWindows(g);
    // The widths must be set before the symbol is drawn, and they are not put back afterwards.
    if (ModelSymbWid1 == 1 || ModelSymbWid1 == 2) {
        const int width = static_cast<int>(ModelSymbWid1);
        w.picture1.DrawWidth = width;
        w.Picture2.DrawWidth = width;
        KalplotObj(state).LineWidth = width;
    }
    const int k = ModelIndex(tipo);
    const QString& mode = gs.GraphAxisMode[g];
    bool drawn = false;
    // The mode texts exclude one another, so at most one form runs, and an unlisted mode leaves
    // drawn false. Testing k first keeps -1 from becoming a huge index in the cast to size_t.
    if (mode == QStringLiteral("normx-logy") && k >= 0) {
        const HalfSizes h = PictureHalfSizes(w.Picture2, r1, PropertyRead::Single);
        drawn = kLogYForms[static_cast<size_t>(k)](state, name, xw, yw, h.rx, h.ry, r1, col1);
    }
    if (mode == QStringLiteral("logx-normy") && k >= 0) {
        const HalfSizes h = PictureHalfSizes(w.Picture2, r1, PropertyRead::Single);
        drawn = kLogXForms[static_cast<size_t>(k)](state, name, xw, yw, h.rx, h.ry, r1, col1);
    }
    if (mode == QStringLiteral("logx-logy") && k >= 0)
        drawn = kLogLogForms[static_cast<size_t>(k)](state, name, xw, yw, r1, col1, prompter);
    if (mode == QStringLiteral("normx-normy") && k >= 0)
        drawn = kLinearForms[static_cast<size_t>(k)](state, name, xw, yw, r1, col1);
    return drawn;
}

bool InsertSfondoNonBianco(AppState& state, double xw, double yw, int16_t r1) {
    GraphState& gs = state.graphs;
    const int g = gs.CurrentGraph;
    // An empty axis range is turned away here, before the position is mapped with it.
    if (!IsGraphSlot(g) || FlatAxes(gs, g)) return false;
    const double sx = ScreenLinear(xw, gs.GraphXMin[g], gs.GraphXMax[g], gs.PlotWidth);
    const double sy = ScreenLinear(yw, gs.GraphYMin[g], gs.GraphYMax[g], gs.PlotHeight);
    PictureBox& pic = gs.GraphWindows(g).picture1;
    pic.FillStyle = 0;
    pic.FillColor = kNearWhite;
    // The centre is already in pixels, so r1 applies directly: sx 200 with r1 4 spans 196 to 204.
    pic.Line(sx - r1, sy - r1, sx + r1, sy + r1, kNearWhite, PictureBox::LineKind::Box);
    return true;
}

bool LogY_InsertSfondoNonBianco(AppState& state, double xx, double yy, int16_t r1) {
    GraphState& gs = state.graphs;
    const int g = gs.CurrentGraph;
    // Written as a negated comparison so that NaN is refused along with 0 and negative values,
    // before the logarithm is taken.
    if (!IsGraphSlot(g) || !(yy > 0)) return false;
    PictureBox& pic = gs.GraphWindows(g).Picture2;
    const double ly = Log10Value(yy);
    const HalfSizes h = PictureHalfSizes(pic, r1, PropertyRead::Single);
    pic.DrawWidth = gs.GraphSymbolLineWidth[g];
    pic.FillStyle = 0;
    pic.FillColor = kNearWhite;
    // Only Y is in logarithms, so xx is used as it stands, while a yy of 100 centres the box at 2.
    pic.Line(xx - h.rx, ly - h.ry, xx + h.rx, ly + h.ry, kNearWhite, PictureBox::LineKind::Box);
    return true;
}

}  // namespace kalvora
