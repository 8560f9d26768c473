#pragma once
// What every coordinate family of sample symbols shares: one symbol drawn
// on its picture, registered, and drawn into the metafile, in the family's
// order and with the family's picture settings.  Each family only places
// the point (its transform) and names its rules.

#include "symbols/point_registry.h"
#include "symbols/shape_catalogue.h"

#include <QRgb>

#include <optional>

namespace kalvora {

struct AppState;
struct GraphState;
class PictureBox;
class Prompter;

// The current graph when it is one of the graph slots, else 0.
int SymbolSlot(const AppState& state);

// Graph g's symbol width (GraphSymbolLineWidth) when it is 1 or 2 becomes
// the draw width of `picture` (none: no picture) and LineWidth; any other
// value changes neither.
void SetSymbolWidth(AppState& state, int g, PictureBox* picture);

// Whether either axis of graph g spans nothing (its minimum is its maximum):
// a linear graph then places no point.
bool FlatAxes(const GraphState& gs, int g);

// A linear graph's screen place from the fractions t and u of its axes, of
// half size `half` both ways.
ScreenPlace LinearScreenPlace(const GraphState& gs, double t, double u, double half);

struct FamilyRules {
    enum class Fill {
        // Transparent for every outline, solid in the colour for the filled
        // square and circle; the fill colour set only for those two
        // (linear and triangular graphs, point files).
        Outline,
        // The fill colour set for every shape but the hexagon; solid for
        // the filled shapes and the segment shapes (the logarithmic graphs).
        Log,
    } fill = Fill::Outline;
    // The form sets the picture's draw width to the graph's symbol width
    // (log-log and log X).
    bool setsDrawWidth = false;
    // Code 12: where its one registration falls, whether the metafile
    // square comes before the screen diagonals, and whether a model point
    // is registered.
    bool crossedSquareRegistersAfterBox = false;
    bool crossedSquareMetaSquareFirst = true;
    bool crossedSquareSkipsModelPoint = true;
    // Pen of the filled circle: the thinnest (0) or LineWidth.
    bool filledCircleLineWidth = false;
    // The open circle drawn with a fill-colour brush selected.
    bool openCircleFillBrush = false;
};

// One point as a family has placed it.
struct Placement {
    PictureBox* picture = nullptr;
    ScreenPlace screen;
    double xm = 0, ym = 0;  // metafile centre, before rounding
    double rm = 0;          // metafile half size
    RegistryEntry entry;
};

// Draws `shape` at `p` in colour `col` on graph g (the current graph) and
// registers it, in the family's order: screen outline, registration,
// metafile outline (code 12 as the rules say).
void DrawFamilySymbol(AppState& state, Shape shape, const FamilyRules& rules, const Placement& p, QRgb col);

// A symbol size r of pixels in the picture's scale units: r x (ScaleWidth /
// Width) across and r x (ScaleHeight / Height) up and down (negative when
// the picture's y grows upwards), each quotient first.  `read` turns each of
// the four properties into the number the quotient is taken of.
enum class PropertyRead {
    Double,  // as they are
    Single,  // single precision
    Text,    // decimal text of seven significant digits, read back
};
struct HalfSizes {
    double rx = 0, ry = 0;
};
HalfSizes PictureHalfSizes(const PictureBox& pic, double r, PropertyRead read);

// The message boxes of the symbol drawing.  ShowSymbolError shows "An Error
// Occurred" with the title "Error".
void ShowSymbolMessage(Prompter& prompter, const QString& text, const QString& title);
void ShowSymbolError(Prompter& prompter);

}  // namespace kalvora
