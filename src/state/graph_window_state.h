#pragma once
// What the graph windows keep between their mouse events: the hovered
// sample and the pick requests of the model windows; and what a double click
// asks for and what a press picked, as the graph windows announce them
// (AppEvents::graphDoubleClicked, AppEvents::pickServed).

#include <QString>

#include <cstdint>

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

// Which request of PickRequests a press on a graph served.
enum class PickRole : int8_t {
    C0,          // the Models window's parent C0
    CA,          // its assimilant CA
    C1,          // its end member C1
    C2,          // its end member C2
    Cr,          // its recharge Cr
    Cw,          // its Cw
    Cz,          // its Cz
    IsotopicC0,  // the Isotopic AFC window's parent C0
    IsotopicCA,  // its assimilant CA
    MixingC1,    // the Mixing window's first end member, with its X and Y values
    MixingC2,    // its second end member, with its X and Y values
};

// A pick served: what was picked and the sample's name.
struct ServedPick {
    PickRole role = PickRole::C0;
    QString name;
    // A mixing end member's values in the X and Y columns of the Mixing
    // window's graph, as the window's boxes show them; empty for the others.
    QString x, y;
};

struct GraphWindowState {
    // The name of the registered point under the mouse: set by a hover
    // test that hits (or re-identified by a press), cleared by a move that
    // hits nothing and by a redraw of the graph that showed it.  Every pick
    // and the popup's sample commands act on it.
    QString HoverSampleName;
    // The slot whose point the hover named, and whose window shows its
    // marker and read-out (0: none).
    int16_t HoverNameGraph = 0;
    PickRequests picks;
};

}  // namespace kalvora
