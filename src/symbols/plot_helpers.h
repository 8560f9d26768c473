#pragma once
// What the binary and ternary plots, the classification diagrams and the
// REE and spider patterns share when they draw samples into a graph slot:
// the sample test, the colour check before anything is drawn, the
// out-of-area warning, the texts of the symbol-size, width and graph-size
// lists, the four kind flags of a slot, and the Q'(F')-ANOR place of a
// sample from its CIPW norm.

#include "state/app_state.h"
#include "state/graph_state.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kalvora {

class Prompter;

// Symbol code and plot flag not 0 (grid columns 1 and 3), and the sample
// passes the filters.
bool PassesSampleTest(const AppState& state, int s);

// The first sample among those that `drawn` accepts whose colour code names
// no palette colour: "An Error Occurred: the colour of sample ..." and
// false.  True when every such sample has a colour.
template <typename Drawn>
bool ColoursUsable(const AppState& state, Prompter& prompter, Drawn drawn);
bool ReportUnusableColour(const AppState& state, Prompter& prompter, int s);
bool SampleHasColour(const AppState& state, int s);

template <typename Drawn>
bool ColoursUsable(const AppState& state, Prompter& prompter, Drawn drawn) {
    for (int s = 1; s <= state.SampleCount; ++s)
        if (drawn(s) && !SampleHasColour(state, s)) return ReportUnusableColour(state, prompter, s);
    return true;
}

// "Attention! Some samples are positioned out of graph area", shown when
// count is above 0.
void OutOfAreaWarning(Prompter& prompter, int count, const QString& title);

// The symbol size of a size list's text ("Min" 2, "Med" 4, "Max" 6) and the
// width of a width list's text ("1", "2"); nullopt for any other text.
std::optional<int16_t> SymbolSizeOfText(const QString& text);
std::optional<int16_t> WidthOfText(const QString& text);

// The size type of a square-size text: 1, 2, 3 for "300x300", "500x500",
// "700x700", 0 for any other text.
int16_t SquareSizeType(const QString& text);

// The four kinds of graph; SetGraphKind sets the slot's own flag to -1
// (true) and the other three to 0.
enum class GraphKind { XY, Triangular, REE, Spider };
void SetGraphKind(GraphState& graphs, int g, GraphKind kind);

// The Q'(F')-ANOR place of sample s from its norm (CipwResults): ANOR =
// 100 An / (Or + An) across, Q' up or -F' down (0 when they are equal), in
// single precision; nullopt when Or + An is not above 0.
struct QfAnorPlace {
    float anor = 0, y = 0;
};
std::optional<QfAnorPlace> QfAnorPlaceOf(const AppState& state, int s);

// True when the place lies outside graph g's limits (a limit itself is inside).
bool QfAnorOutside(const GraphState& graphs, int g, const QfAnorPlace& place);

// Draws every sample that passes the sample test and has a place into graph
// g (being drawn), within its limits; one outside takes a point without a
// name in the registry.  Returns how many lay outside.  The colours must
// have been checked.
int DrawQfAnorSamples(AppState& state, int g);

}  // namespace kalvora
