#pragma once
// The set-up the graph-window tests share: a program state in a temporary
// program folder, the drawing object reporting to a scripted prompter, and
// a recorder in front of its metafile.

#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"
#include "canvas/canvas_test_util.h"
#include "platform/recording_surface.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace kalvora::test {

// The recorded lines that start with `prefix`.
inline QStringList LinesStartingWith(const RecordingSurface& recording, const QString& prefix) {
    QStringList out;
    for (const QString& l : recording.Lines())
        if (l.startsWith(prefix)) out << l;
    return out;
}

class CanvasGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        state.ProgramFolder = folder.path();
        kp.SetMetafileRecorder(&meta);
        state.ElementNames[1] = "SiO2";
        state.ElementNames[2] = "MgO";
        state.ElementNames[3] = "Al2O3";
    }
    // A pass left open is finished; the recorder goes before the drawing
    // object does.
    void TearDown() override {
        if (kp.MetaOpen()) kp.Finegraph();
        kp.SetMetafileRecorder(nullptr);
    }
    // Takes slot g as a plain plot of x SiO2 and y MgO with these limits.
    void Slot(int g, double xmin, double xmax, double ymin, double ymax) {
        GraphState& gs = state.graphs;
        gs.CurrentGraph = static_cast<int16_t>(g);
        gs.GraphSlotUsed[g] = 1;
        gs.GraphXMin[g] = xmin;
        gs.GraphXMax[g] = xmax;
        gs.GraphYMin[g] = ymin;
        gs.GraphYMax[g] = ymax;
        gs.GraphXElement[g] = 1;
        gs.GraphYElement[g] = 2;
        gs.GraphDiagramName[g] = "none";
    }
    QString File(int g) const { return GraphMetafileBase(state, g); }
    QStringList MetaLines(const QString& prefix) const { return LinesStartingWith(meta, prefix); }
    // One segment on both surfaces: in the metafile its own pen created,
    // selected, the two-point polyline, the stock pen back and the pen
    // deleted; on `screen` one polyline drawn with one pen.
    void ExpectOneSegment(const RecordingSurface& screen, const QString& metaPen, const QString& metaLine,
                          const QString& screenPen, const QString& screenLine) const {
        EXPECT_EQ(meta.Lines(),
                  (QStringList{metaPen, "Select 1 (was stock-pen)", metaLine, "Select stock-pen (was 1)", "Delete 1"}));
        EXPECT_EQ(LinesStartingWith(screen, "Polyline"), QStringList{screenLine});
        const QStringList pens = LinesStartingWith(screen, "CreatePen");
        ASSERT_EQ(pens.size(), 1);
        EXPECT_TRUE(pens[0].startsWith(screenPen)) << pens[0].toStdString();
    }

    TempProgramFolder folder;
    AppState state;
    Kalplot& kp = KalplotObj(state);
    ScriptedPrompter prompter;
    RecordingSurface meta;
};

}  // namespace kalvora::test
