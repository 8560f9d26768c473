#pragma once
// The set-up the symbol tests share: the graph fixture of the canvas tests
// (a state in a temporary program folder, a scripted prompter, a recorder in
// front of the metafile), graphs of each kind made in one call, and a second
// recorder in front of the picture that the graph's symbols draw on
// (picture1 of linear and triangular graphs, Picture2 of logarithmic ones).

#include "canvas/canvas_graph_fixture.h"
#include "canvas/graph_window_model.h"
#include "platform/recording_surface.h"
#include "state/app_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace kalvora::test {

inline constexpr QRgb kRed = 0xFFFF0000u;  // metafile colour 0000ff

// The drawing calls of a recording (no object creation, selection or
// deletion): polylines, polygons, rectangles, ellipses, texts.
inline QStringList DrawingLines(const RecordingSurface& r) {
    QStringList out;
    for (const QString& l : r.Lines())
        if (!l.startsWith("Create") && !l.startsWith("Select") && !l.startsWith("Delete")) out << l;
    return out;
}

class SymbolTest : public CanvasGraphTest {
public:
    // The graph builders are public: a table of cases builds its graph
    // through a SymbolTest&.
    //
    // Graph slot g with these limits and a symbol width of 1, built by
    // `open`; the recorders start empty.
    void Graph(int g, double xmin, double xmax, double ymin, double ymax, const std::function<void(QString&)>& open,
               bool upperPicture) {
        Detach();
        Slot(g, xmin, xmax, ymin, ymax);
        state.graphs.GraphSymbolLineWidth[g] = 1;
        QString file = File(g);
        open(file);
        picture_ = upperPicture ? &state.graphs.GraphWindows(g).Picture2 : &state.graphs.GraphWindows(g).picture1;
        picture_->AttachRecorder(&screen);
        meta.Clear();
        screen.Clear();
    }
    void Linear(int g, double xmin, double xmax, double ymin, double ymax, int w = 500, int h = 300) {
        Graph(
            g, xmin, xmax, ymin, ymax, [&](QString& f) { kp.NewRectGraph(f, int16_t(w), int16_t(h)); }, false);
    }
    void LogLog(int g, double xmin, double xmax, double ymin, double ymax) {
        Graph(
            g, xmin, xmax, ymin, ymax, [&](QString& f) { kp.NewLogLogGraph(f, 1, prompter); }, true);
    }
    void LogY(int g, double xmin, double xmax, double ymin, double ymax, int w, int h) {
        Graph(
            g, xmin, xmax, ymin, ymax, [&](QString& f) { kp.NewXnormLogYGraph(f, int16_t(w), int16_t(h)); }, true);
    }
    void LogX(int g, double xmin, double xmax, double ymin, double ymax, int w, int h) {
        Graph(
            g, xmin, xmax, ymin, ymax, [&](QString& f) { kp.NewLogXNormYGraph(f, int16_t(w), int16_t(h)); }, true);
    }
    void Triangular(int g) {
        Graph(
            g, 0, 100, 0, 100, [&](QString& f) { kp.NewTriplot(f, 2, prompter); }, false);
    }

    int Count(int g) const { return state.graphs.GraphPointCount[g]; }

protected:
    void TearDown() override {
        Detach();
        CanvasGraphTest::TearDown();
    }

    RecordingSurface screen;

private:
    void Detach() {
        if (picture_) picture_->AttachRecorder(nullptr);
        picture_ = nullptr;
    }
    PictureBox* picture_ = nullptr;
};

}  // namespace kalvora::test
