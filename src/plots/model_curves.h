#pragma once
// The model curves of a binary graph, drawn by every binary-graph driver
// before the axes.

namespace kalvora {

struct AppState;
class Prompter;

// Clears both drawing surfaces of graph CurrentGraph's window, marks the
// slot a binary graph (GraphIsXY set, the other three kinds cleared) and
// draws its GraphModelCount model curves through
// AppEvents::drawModelCurves, whose messages go to `prompter`; until the
// model overlays listen to it no curve is drawn.
void disegnaMOD(AppState& state, Prompter& prompter);

}  // namespace kalvora
