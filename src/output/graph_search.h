#pragma once
// The search of a sample on a graph: the registered points of graph g whose
// names hold a text (exact, upper and lower case distinct) are found one
// after another; each find is named in the status bar, marked by a blinking
// marker of the graph window, and followed by the question whether to go on.
// A sample of an REE or spider graph is marked at the vertices of its
// pattern, at the values the graph draws.
//
// Points scanned: 1 .. GraphPointCount(g), in point order (model points
// included, under "MODEL:  <k>").  REE and spider graphs register their
// samples by sample number and keep no point count: there the listed
// samples GraphSpiderSample(g, 1 .. GraphSpiderSampleCount(g)) are scanned,
// and a sample is marked at the graph's own pattern that shows it.

#include <QPointer>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kalvora {

struct AppState;
class GraphWindowModel;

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
    std::function<void()> blink;                  // after each colour change of a blink
};

enum class SearchEnd {
    NotSearched,  // no graph of a known kind, or the graph is closed (or drawn from another data set) meanwhile
    AllCompared,  // every point compared
    Stopped,      // the user answered No, or the search was stopped
    Silent,       // a pattern sample with a normalised value of 0 or less
};

// The blink of one find: a single marker changes between magenta and
// yellow 50 times each, then turns light red; the element markers of an
// REE graph 200 times each, of a spider graph 100, every marker of the
// pattern at once (its missing elements' markers stay hidden).
inline constexpr int kSingleMarkerCycles = 50;
inline constexpr int kReeMarkerCycles = 200;
inline constexpr int kSpiderMarkerCycles = 100;
// The pause between two colours, in milliseconds (a blink of about four
// seconds).
inline constexpr int kSingleMarkerStepMs = 40;
inline constexpr int kPatternMarkerStepMs = 10;

// The search of text t on graph g, one step at a time, so that a timer
// can drive the blink while the program answers.  Each step shows the
// next colour of a blink; the step after a blink's last colour ends it,
// names the sample (on a triangular graph the find was named when it was
// marked), asks whether to go on and, on Yes, marks the next find with the
// first colour of its blink.  The graph's window must exist (the search
// does nothing on a slot not in use) and stay: a search whose window is
// closed, replaced or drawn from a new data set meanwhile ends.
class GraphSearch {
public:
    GraphSearch(AppState& state, int g, const QString& t, SearchHooks hooks);
    ~GraphSearch();
    GraphSearch(const GraphSearch&) = delete;
    GraphSearch& operator=(const GraphSearch&) = delete;

    // One step; false once the search has ended (End() says how).
    bool Step();
    bool Ended() const { return end_.has_value(); }
    SearchEnd End() const { return end_.value_or(SearchEnd::NotSearched); }
    // The pause the blink wants before the next step.
    int StepMs() const;
    // Ends the search now: a single marker takes its final colour.
    void Stop();

private:
    struct Blink;
    bool Alive() const;
    bool NextFind();
    bool MarkFind(const SearchPoint& p);
    void BlinkStep();
    void FinishBlink();
    bool Finish(SearchEnd e);

    AppState& state_;
    int g_;
    QString text_;
    SearchHooks hooks_;
    int kind_ = -1;
    QPointer<GraphWindowModel> window_;  // the graph window the search started on
    std::vector<SearchPoint> points_;
    size_t point_ = 0;
    qsizetype from_ = 0;  // where in the point's name the next comparison starts
    std::unique_ptr<Blink> blink_;
    QString found_;
    bool statusAfterBlink_ = false;
    std::optional<SearchEnd> end_;
};

// Runs the whole search of text t on graph g at once (no pauses).
[[nodiscard]] SearchEnd RunGraphSearch(AppState& state, int g, const QString& t, const SearchHooks& hooks);

}  // namespace kalvora
