#pragma once
// A small data set and a prepared graph for the model tests: columns
// La, Yb, Sr, 87Sr/86Sr and Rb; the parent P, assimilant A, recharge RC,
// and the end members E1 and E2; graph 1 plots Yb (X) against La (Y), both
// plain columns, with Yb and La as model rows 1 and 2.  Derived axes are
// replayed by the derived-column object itself.

#include "models/model_files.h"
#include "models/modelli.h"
#include "operations/elab_dati.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvora::test {

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.ProgramFolder = folder.path();
        mod = &ModelliObj(state);
        for (const char* name : {"La", "Yb", "Sr", "87Sr/86Sr", "Rb"}) AddColumn(name);
        AddSample("P", {100, 100, 400, 0.704, 50});
        AddSample("A", {50, 50, 200, 0.72, 10});
        AddSample("RC", {200, 200, 100, 0.703, 5});
        AddSample("E1", {10, 5, 300, 0.705, 1});
        AddSample("E2", {20, 15, 100, 0.710, 2});
        state.graphs.CurrentGraph = 1;
        state.graphs.ClickedGraph = 1;
        PlainAxes(2, 1);
        style.ModelLineSp = 1;
        style.ModelLineCol = 255;
        style.ModelSymb = 3;
        style.ModelSymbSp = 4;
        style.ModelSymbCol = 65280;
        style.ModelSymbWid = 2;
    }

    int AddColumn(const QString& name) {
        ++state.ElementCount;
        state.ElementCountLoaded = state.ElementCount;
        state.ElementNames[static_cast<size_t>(state.ElementCount)] = name;
        return state.ElementCount;
    }
    int AddSample(const QString& name, const std::vector<double>& values) {
        const int s = ++state.SampleCount;
        state.SampleNames[static_cast<size_t>(s)] = name;
        for (size_t e = 0; e < values.size(); ++e) state.SampleValues(s, static_cast<int>(e + 1)) = values[e];
        state.DataLoaded = -1;
        return s;
    }

    // Graph 1 plots column x against column y; the model rows are the two
    // columns (y first when it differs, as the recipes list them X first).
    void PlainAxes(int x, int y) {
        ModelReplayState& rows = state.operations.models;
        state.graphs.GraphXElement[1] = static_cast<int16_t>(x);
        state.graphs.GraphYElement[1] = static_cast<int16_t>(y);
        rows.ModelElementCount = 0;
        for (int c : {x, y}) {
            bool seen = false;
            for (int i = 1; i <= rows.ModelElementCount; ++i)
                seen = seen ||
                       rows.ModelElementNames[static_cast<size_t>(i)] == state.ElementNames[static_cast<size_t>(c)];
            if (!seen)
                rows.ModelElementNames[static_cast<size_t>(++rows.ModelElementCount)] =
                    state.ElementNames[static_cast<size_t>(c)];
        }
        rows.XRecipe[1] = QString();
        rows.XRecipe[2] = QString();
        rows.XRecipe[3] = QString::number(x);
        rows.XRecipeLength = 3;
        rows.YRecipe[1] = QString();
        rows.YRecipe[2] = QString();
        rows.YRecipe[3] = QString::number(y);
        rows.YRecipeLength = 3;
    }

    // Row i of the rows named name.
    int Row(const QString& name) const {
        for (int i = 1; i <= state.operations.models.ModelElementCount; ++i)
            if (state.operations.models.ModelElementNames[static_cast<size_t>(i)] == name) return i;
        return 0;
    }
    double At(int s, int i) const { return state.operations.models.ModelResults(s, i); }

    std::filesystem::path Explain(int g, int k) const { return ModelExplainFileName(state.DataFolder(), g, k); }
    std::filesystem::path Curve(int g, int k) const { return ModelCurveFileName(state.DataFolder(), g, k); }

    TempProgramFolder folder;
    AppState state;
    ScriptedPrompter prompter;
    Modelli* mod = nullptr;
    ModelStyle style;
};

}  // namespace kalvora::test
