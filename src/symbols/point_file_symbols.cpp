/*
 * Draws every record of a point file as one shape on the current graph, first on the screen and
 * then in the metafile. The public functions only choose the shape and whether points are
 * registered; DrawPointFile does the work. It loads the file, turns each x and y into fractions of
 * the axis ranges, and feeds both passes from that one list. Slot, file and axis range are all
 * checked before the first outline, so a refused call leaves the graph untouched.
 */
#include "symbols/point_file_symbols.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "canvas/plot_mapping.h"
#include "state/app_state.h"
#include "symbols/point_file.h"
#include "symbols/point_registry.h"
#include "symbols/shape_catalogue.h"
#include "symbols/symbol_family.h"

#include <cmath>

namespace kalvora {

namespace {

// Metafile centre in tenths of a unit from the fractions of the axes:
// 1000 + 4000 t and (4000 H + 100) - 4000 H u.  A tenth of each is the
// plot-box centre, XmFromFraction(t) and YmFromFraction(u, H).
double TenfoldXmFromFraction(double t) { return 1000.0 + 4000.0 * t; }
// Y runs downwards: with H 1, a fraction of 0 gives 4100 and a fraction of 1 gives 100.
double TenfoldYmFromFraction(double u, double H) { return (4000.0 * H + 100) - 4000.0 * H * u; }

// The shapes listed here get both position and size multiplied by ten in the metafile pass, so
// adding one changes its scale there.
bool IsTenfold(Shape s) {
    return s == Shape::OpenCircle || s == Shape::FilledCircle || s == Shape::OpenSquare || s == Shape::FilledSquare;
}

bool DrawPointFile(AppState& state, Shape shape, const QString& Source, int32_t R, QRgb col, bool registers,
                   Prompter& prompter) {
    GraphState& gs = state.graphs;
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    // registers is passed as the named argument too, so a name is read from the file just when the
    // points will be registered with it.
    const std::optional<PointFile> file = LoadPointFile(Source, 2, registers, prompter);
    if (!file) return false;
    // Must come before the fractions are worked out, since they are taken relative to the axis
    // ranges.
    if (FlatAxes(gs, g)) return false;

    struct Fractions {
        double t, u;
    };
    // Kept in record order, so at[i] belongs to file->records[i], which the registration below
    // relies on.
    std::vector<Fractions> at;
    at.reserve(file->records.size());
    for (const PointRecord& r : file->records)
        at.push_back({AxisFraction(r.value[0], gs.GraphXMin[g], gs.GraphXMax[g]),
                      AxisFraction(r.value[1], gs.GraphYMin[g], gs.GraphYMax[g])});

    PictureBox& pic = gs.GraphWindows(g).picture1;
    const bool filled = shape == Shape::FilledSquare || shape == Shape::FilledCircle;
    for (size_t i = 0; i < at.size(); ++i) {
        const ScreenPlace p = LinearScreenPlace(gs, at[i].t, at[i].u, R);
        // Set again for every point according to the shape; the fill colour is left alone for open
        // shapes.
        pic.FillStyle = filled ? 0 : 1;
        if (filled) pic.FillColor = col;
        DrawScreenOutline(pic, shape, p, col);
        if (registers) {
            const PointRecord& r = file->records[i];
            // The screen place is rounded down to whole numbers. The data values fit a float
            // because the reader has refused any beyond single range.
            RegisterPoint(state, g,
                          {FloorValue(p.x), FloorValue(p.y), static_cast<float>(r.value[0]),
                           static_cast<float>(r.value[1]), r.name});
        }
    }

    Kalplot& kp = KalplotObj(state);
    MetaStyle style;  // the thinnest pen throughout
    style.flatRhombus = true;
    const double H = gs.PlotAspect;
    for (const Fractions& f : at) {
        // For t 0.5 and R 4, the tenfold shapes are centred at x 3000 with size 40, the others at
        // 300 with size 4.
        if (IsTenfold(shape))
            DrawMetaOutline(kp, shape, TenfoldXmFromFraction(f.t), TenfoldYmFromFraction(f.u, H), 10.0 * R, col, style);
        else DrawMetaOutline(kp, shape, XmFromFraction(f.t), YmFromFraction(f.u, H), R, col, style);
    }
    return true;
}

}  // namespace

// Its files carry a name after x and y, so they do not suit the other shapes, which would read
// that name as the next record's x.
bool CerVuot(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::OpenCircle, f, R, c, true, p);
}
bool CerPien(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::FilledCircle, f, R, c, false, p);
}
bool QuadVuot(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::OpenSquare, f, R, c, false, p);
}
bool QuadPien(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::FilledSquare, f, R, c, false, p);
}
bool TriaVuotSu(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::TriangleUp, f, R, c, false, p);
}
bool TriaVuotGiu(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::TriangleDown, f, R, c, false, p);
}
bool Piu(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::Plus, f, R, c, false, p);
}
bool Asterisco(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::Asterisk, f, R, c, false, p);
}
bool RombVuot(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::Rhombus, f, R, c, false, p);
}
bool EsagonoVuoto(AppState& s, const QString& f, int32_t R, QRgb c, Prompter& p) {
    return DrawPointFile(s, Shape::Hexagon, f, R, c, false, p);
}

}  // namespace kalvora
