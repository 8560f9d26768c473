#pragma once
// The set-up of the diagram plot tests: a program state in a temporary
// program folder with the example data set (or a small one of the test's
// own), the drawing object and the data operations reporting to one
// scripted prompter, and a recorder in front of the graph metafile.

#include "canvas/canvas_test_util.h"
#include "support/small_table.h"
#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"
#include "dataset/kvd_file.h"
#include "diagrams/diagram_plots.h"
#include "platform/recording_surface.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalvora::test {

class DiagramPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        state.ProgramFolder = folder.path();
        state.ResetPalette();
        kp.SetMetafileRecorder(&meta);
    }
    void TearDown() override {
        if (kp.MetaOpen()) kp.Finegraph();
        kp.SetMetafileRecorder(nullptr);
    }

    // The example data set of the repository (20 samples, basalt to rhyolite).
    void LoadExample() {
        const QString path = QString::fromStdString((SourceDir() / "examples" / "basalt-to-rhyolite.KVD").string());
        ASSERT_TRUE(OpenDataSetFile(state, path).isEmpty());
    }

    // A data set of the test's own: samples S1, S2, ... with symbol 1,
    // colour 1 and plot flag 1.
    void Load(const std::vector<const char*>& names, const std::vector<std::vector<double>>& rows) {
        LoadSmallTable(state, names, rows);
        // the colour code of every sample
        for (int s = 1; s <= state.SampleCount; ++s) state.DataGrid.SetTextMatrix(s, 2, QStringLiteral("1"));
        state.DataLoaded = kTrue;
    }

    DiagramPlotOutcome Linear(const QString& key, const QString& width = "500", const QString& height = "350") {
        texts.width = width;
        texts.height = height;
        return PlotLinearDiagram(state, prompter, key, texts);
    }
    DiagramPlotOutcome LogTernary(const QString& key) { return PlotLogTernaryDiagram(state, prompter, key, texts); }

    int SlotsInUse() const {
        int n = 0;
        for (int g = 1; g <= kGraphSlots; ++g) n += state.graphs.GraphSlotUsed[g] == 1 ? 1 : 0;
        return n;
    }
    int PointCount(int g = 1) const { return state.graphs.GraphPointCount[g]; }
    QStringList MetaLines(const QString& prefix) const {
        QStringList out;
        for (const QString& l : meta.Lines())
            if (l.startsWith(prefix)) out << l;
        return out;
    }

    TempProgramFolder folder;
    AppState state;
    Kalplot& kp = KalplotObj(state);
    ScriptedPrompter prompter;
    RecordingSurface meta;
    DiagramDialogTexts texts{"500", "350", "500x500", "Med", "2", "1"};
};

}  // namespace kalvora::test
