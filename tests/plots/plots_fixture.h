#pragma once
// The set-up of the plot tests: a program state in a temporary program
// folder with a data set of the test's own (or the example data set), the
// drawing object and the data operations reporting to one scripted
// prompter.

#include "canvas/canvas_test_util.h"
#include "support/small_table.h"
#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/kvd_file.h"
#include "platform/scripted_prompter.h"
#include "plots/binary_plot.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalvora::test {

class PlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        state.ProgramFolder = folder.path();
        state.ResetPalette();
    }
    void TearDown() override {
        if (kp.MetaOpen()) kp.Finegraph();
    }

    void LoadExample() {
        const QString path = QString::fromStdString((SourceDir() / "examples" / "basalt-to-rhyolite.KVD").string());
        ASSERT_TRUE(OpenDataSetFile(state, path).isEmpty());
    }

    // Samples S1, S2, ... with symbol 1, colour 1 and plot flag 1.
    void Load(const std::vector<const char*>& names, const std::vector<std::vector<double>>& rows) {
        LoadSmallTable(state, names, rows);
        // the colour code of every sample
        for (int s = 1; s <= state.SampleCount; ++s) state.DataGrid.SetTextMatrix(s, 2, QStringLiteral("1"));
        state.DataLoaded = kTrue;
    }

    BinaryPlotTexts Binary(const QString& x, const QString& y, const QString& xs = "LIN", const QString& ys = "LIN") {
        return BinaryPlotTexts{x, y, xs, ys, "500", "300", "Med", "2"};
    }

    int SlotsInUse() const {
        int n = 0;
        for (int g = 1; g <= kGraphSlots; ++g) n += state.graphs.GraphSlotUsed[g] == 1 ? 1 : 0;
        return n;
    }
    std::vector<std::pair<QString, QString>> Messages() const {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& r : prompter.records)
            if (r.kind == ScriptedPrompter::Record::Message) out.emplace_back(r.text, r.title);
        return out;
    }

    TempProgramFolder folder;
    AppState state;
    Kalplot& kp = KalplotObj(state);
    ScriptedPrompter prompter;
};

}  // namespace kalvora::test
