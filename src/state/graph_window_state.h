#pragma once
// What the graph windows keep between their mouse events: the hovered
// sample, the pick requests of the model windows, and the handlers of the
// double click, which each graph kind's subsystem installs.

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kalvora {

// What a double click on a graph opens, by graph kind.
enum class GraphDoubleClick {
    XYOptions,         // the graph options dialog, X-Y filling
    DiagramOptions,    // the graph options dialog, diagram filling
    TriangularReplot,  // the Triangular Plot dialog, to redraw in place
    PatternYRange,     // the Y-range dialog of REE and spider graphs
    ModifySpider,      // the REE or Spiders dialog, preset for the graph
};

// The requests of the model windows' select-on-graph buttons: -1 armed,
// 0 served or never asked.  The picked names stay for the windows to read.
struct PickRequests {
    int16_t PickC0 = 0, PickCA = 0, PickC1 = 0, PickC2 = 0, PickCr = 0, PickCw = 0, PickCz = 0;
    int16_t PickIsoC0 = 0, PickIsoCA = 0;
    int16_t PickForMixing = 0;  // -1 while the Mixing Window asked for the end members
    // The Mixing Window's own graph: a picked end member's X and Y are its
    // values in that graph's columns, whichever graph it was picked on
    // (0: the graph picked on).
    int16_t MixingGraph = 0;
    QString PickedC0, PickedCA, PickedC1, PickedC2, PickedCr, PickedCw, PickedCz;
};

struct GraphWindowState {
    // The name of the registered point last hit by a hover test (or
    // re-identified by a press); every pick delivers it.  Never cleared.
    QString HoverSampleName;
    PickRequests picks;
    // The handler of each double-click case; a case without one does
    // nothing.  The handler receives the graph's slot.
    std::map<GraphDoubleClick, std::function<void(int)>> doubleClick;
    // Installed by the REE and spider patterns: highlights pattern p of
    // graph g (the mouse is on it).
    std::function<void(int g, int p)> highlightPattern;
    // Installed by the model windows: hides the model-parameter panel (once
    // the popup menu has closed); every press and release on a graph runs it.
    std::function<void()> hideModelPanel;
};

}  // namespace kalvora
