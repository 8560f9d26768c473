#pragma once
// Drawing of whole REE and spider patterns: one broken line through a
// sample's normalised values with a glyph at each vertex that has a value of
// its own, on the graph window's Picture2 (data units: x the element
// position, y the base-10 logarithm) and into the open graph metafile (plot
// box x 100..500, y 10..10 + 400 H), recorded in the pattern store for the
// highlight.  Also the dispatch by symbol code, the model pattern, the
// highlight and the decade bounds of pattern graphs.

#include <QPoint>
#include <QRgb>
#include <QString>

#include "canvas/plot_mapping.h"
#include "state/log10.h"

#include <functional>
#include <optional>
#include <vector>

namespace kalvora {

struct AppState;
class Prompter;

enum class PatternKind { Ree, Spider };

// The glyphs, numbered by their symbol code (the hexagon has none).
enum class PatternGlyph {
    FilledSquare = 1,
    OpenSquare = 2,
    FilledCircle = 3,
    OpenCircle = 4,
    TriangleUp = 5,
    TriangleDown = 6,
    Asterisk = 7,
    Plus = 8,
    Rhombus = 9,
    Cross = 10,
    Minus = 11,
    SquareDiagonals = 12,
    Hexagon = 13
};
// The glyph of a symbol code 1..12; nullopt for any other code.
std::optional<PatternGlyph> GlyphOfSymbolCode(int code);

// ---- decade bounds and metafile transform (the drawing object's mappings) ----
using PatternDecades = DecadeBounds;
// lo = DecadeWholePart(GraphYMin) + 1, hi = DecadeWholePart(GraphYMax) + 1.
PatternDecades DecadesOfGraph(const AppState& s, int g);
// Metafile x of element i of n: ReeXm or SpiderXm.  Metafile y: PatternYm.
double PatternXm(PatternKind kind, int i, int n);

// The points of the metafile polyline of a polyline glyph (triangles,
// square diagonals, asterisk, cross, plus, minus, rhombus, hexagon) at the
// unrounded vertex (xm, ym), each coordinate rounded after its offset;
// empty for the others.
std::vector<QPoint> GlyphPolylinePoints(PatternGlyph glyph, double xm, double ym, double rm);

// ---- the pattern procedures ----
enum class PatternResult { Drawn, NotValid, StoreFull };
// One whole pattern of the sample (id; 0 for a model) whose values the last
// normalisation left, on graph CurrentGraph.  A pattern with any value <= 0
// or not finite is left out (NotValid); a 51st pattern of a graph is refused (StoreFull)
// and nothing is recorded or drawn.
PatternResult DrawPattern(AppState& s, PatternKind kind, PatternGlyph glyph, double id, double Rx, double Ry, double rm,
                          QRgb col1, QRgb colline);

// The pattern procedures by name: one per glyph and graph kind.
#define KALVORA_PATTERN_PROCEDURE(name, kind, glyph)                                                              \
    inline PatternResult name(AppState& s, double id, double Rx, double Ry, double rm, QRgb col1, QRgb colline) { \
        return DrawPattern(s, PatternKind::kind, PatternGlyph::glyph, id, Rx, Ry, rm, col1, colline);             \
    }
KALVORA_PATTERN_PROCEDURE(REE_QuadPien, Ree, FilledSquare)
KALVORA_PATTERN_PROCEDURE(SPIDER_QuadPien, Spider, FilledSquare)
KALVORA_PATTERN_PROCEDURE(REE_QuadVuot, Ree, OpenSquare)
KALVORA_PATTERN_PROCEDURE(SPIDER_QuadVuot, Spider, OpenSquare)
KALVORA_PATTERN_PROCEDURE(REE_CerPien, Ree, FilledCircle)
KALVORA_PATTERN_PROCEDURE(SPIDER_CerPien, Spider, FilledCircle)
KALVORA_PATTERN_PROCEDURE(REE_CerVuot, Ree, OpenCircle)
KALVORA_PATTERN_PROCEDURE(SPIDER_CerVuot, Spider, OpenCircle)
KALVORA_PATTERN_PROCEDURE(REE_TriaVuotSu, Ree, TriangleUp)
KALVORA_PATTERN_PROCEDURE(SPIDER_TriaVuotSu, Spider, TriangleUp)
KALVORA_PATTERN_PROCEDURE(REE_TriaVuotGiu, Ree, TriangleDown)
KALVORA_PATTERN_PROCEDURE(SPIDER_TriaVuotGiu, Spider, TriangleDown)
KALVORA_PATTERN_PROCEDURE(REE_Asterisco, Ree, Asterisk)
KALVORA_PATTERN_PROCEDURE(SPIDER_Asterisco, Spider, Asterisk)
KALVORA_PATTERN_PROCEDURE(REE_Piu, Ree, Plus)
KALVORA_PATTERN_PROCEDURE(SPIDER_Piu, Spider, Plus)
KALVORA_PATTERN_PROCEDURE(REE_rombvuot, Ree, Rhombus)
KALVORA_PATTERN_PROCEDURE(SPIDER_rombvuot, Spider, Rhombus)
KALVORA_PATTERN_PROCEDURE(REE_Croce, Ree, Cross)
KALVORA_PATTERN_PROCEDURE(SPIDER_Croce, Spider, Cross)
KALVORA_PATTERN_PROCEDURE(REE_Meno, Ree, Minus)
KALVORA_PATTERN_PROCEDURE(SPIDER_Meno, Spider, Minus)
KALVORA_PATTERN_PROCEDURE(REE_QuadVuotPer, Ree, SquareDiagonals)
KALVORA_PATTERN_PROCEDURE(SPIDER_QuadVuotPer, Spider, SquareDiagonals)
KALVORA_PATTERN_PROCEDURE(REE_EsagonoVuoto, Ree, Hexagon)
KALVORA_PATTERN_PROCEDURE(SPIDER_EsagonoVuoto, Spider, Hexagon)
#undef KALVORA_PATTERN_PROCEDURE

// The legend forms of the filled-circle pattern (no command calls them):
// every element is a vertex with both glyphs (the screen circle half the
// size, a dash through it), pattern number id is recorded in the pattern
// store for every element without being counted, and no value is tested.
// The dash is a log-Y line: one that has no place says "An Error Occurred"
// through `prompter`.
void REE_CerPienL(AppState& s, double id, double Rx, double Ry, double rm, QRgb col1, QRgb colline, Prompter& prompter);
void SPIDER_CerPienL(AppState& s, double id, double Rx, double Ry, double rm, QRgb col1, QRgb colline,
                     Prompter& prompter);

// ---- dispatch ----
// Draws sample id's pattern with symbol code tipo (1..12; any other code
// draws nothing) on REE graph CurrentGraph; sizes from rr pixels.  A full
// pattern store is reported through `prompter`.
PatternResult REE_InsertPoint(AppState& s, int id, int rr, QRgb col1, QRgb col2, int tipo, Prompter& prompter);
PatternResult Spider_InsertPoint(AppState& s, int id, int rr, QRgb col1, QRgb col2, int tipo, Prompter& prompter);
// The pattern of spider model `model` of graph CurrentGraph (its file
// data\SpiMod_<g>_<model>.txt), in the model's style; a model file that
// cannot be read, or a full pattern store, is reported through `prompter`.
PatternResult REE_InsertPointMOD(AppState& s, int model, Prompter& prompter);

// The name of point `id` of graph g in the point registry.
void RegisterPatternPointName(AppState& s, int g, int id, const QString& name);

// ---- highlight ----
// The pattern under the mouse at (x, y) in Picture2's data units of graph g:
// x and y rounded to one decimal; x a whole element position n or 0.1 below
// one; the first pattern k (1..GraphSpiderSampleCount) whose stored value at
// n is not 0 and equals the rounded y.
std::optional<int> PatternUnderMouse(const AppState& s, int g, double x, double y);
// Marks the vertices of pattern k of graph CurrentGraph with the red discs
// Shape3(1..n) of its Picture2, centred on the element positions at the
// stored logarithms (hidden where the sample has no value of its own), and
// names its sample through `status` ("Campione: " and the name).
void REE_Evidenzia(AppState& s, int k, const std::function<void(const QString&)>& status);
void SPIDER_Evidenzia(AppState& s, int k, const std::function<void(const QString&)>& status);

// The value stored in the pattern store for a vertex at y = log10 of the
// normalised value: y rounded to one decimal place.
float PatternLogOf(double y);

}  // namespace kalvora
