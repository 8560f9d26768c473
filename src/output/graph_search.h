#pragma once
// The search of a sample on a graph: the registered points of graph g whose
// names hold a text (exact, upper and lower case distinct) are found one
// after another; each find is named in the status bar, marked by a blinking
// marker of the graph window, and followed by the question whether to go on.
//
// Points scanned: 1 .. GraphPointCount(g), in point order (model points
// included, under "MODEL:  <k>").  REE and spider graphs register their
// samples by sample number and keep no point count: there the listed
// samples GraphSpiderSample(g, 1 .. GraphSpiderSampleCount(g)) are scanned,
// and a sample is marked at the graph's own pattern that shows it.

#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kalvora {

struct AppState;

// The markers' fill colours.
inline constexpr QRgb kMarkLightRed = 0xFFFF0000u;
inline constexpr QRgb kMarkLightMagenta = 0xFFFF00FFu;
inline constexpr QRgb kMarkLightYellow = 0xFFFFFF00u;

inline const QString kFoundQuestionTail = QStringLiteral(" Found.  Continue Search?");

// One point that the search scans: its number and its name.
struct SearchPoint {
    int n = 0;
    QString name;
};
// The points of graph g the list and the search go through (names empty
// included; the list leaves those out).
std::vector<SearchPoint> SearchPoints(const AppState& state, int g);
// The names the window's list shows: the non-empty names of SearchPoints,
// duplicates included.
QStringList SearchListNames(const AppState& state, int g);

// What the search needs of the windows around it.
struct SearchHooks {
    std::function<void(const QString&)> status;   // panel 1 of the status bar
    std::function<bool(const QString&)> askMore;  // the question after a find: true for Yes
    std::function<void()> repaint;                // one forced repaint of the graph window
};

enum class SearchEnd {
    NotSearched,  // no graph of a known kind, or the graph is closed
    AllCompared,  // every point compared
    Stopped,      // the user answered No
    Silent,       // a pattern sample with a normalised value of 0 or less
};

// Runs the search of text t on graph g.  The graph's window must exist
// (the search does nothing on a slot not in use).
[[nodiscard]] SearchEnd RunGraphSearch(AppState& state, int g, const QString& t, const SearchHooks& hooks);

// The repaints of one find: a single marker blinks 50 cycles of 100
// repaints in each of two colours; the element markers of an REE graph 200
// cycles, of a spider graph 100, of two passes over the markers.
inline constexpr int kSingleMarkerCycles = 50;
inline constexpr int kSingleMarkerRepaints = 100;
inline constexpr int kReeMarkerCycles = 200;
inline constexpr int kSpiderMarkerCycles = 100;

}  // namespace kalvora
