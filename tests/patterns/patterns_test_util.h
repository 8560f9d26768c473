#pragma once
// A small data set for the REE and spider tests: a program state in a
// temporary program folder with a copy of data/, columns by name, samples
// with values, and the data grid's symbol, colour and plot-flag cells.

#include "dataset/data_set.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace kalvora::test {

class PatternsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.ProgramFolder = folder.path();
        static const char* ree[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
                                    "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
        for (int i = 1; i <= 15; ++i) state.ReeNames[i] = ree[i - 1];
    }
    // Appends a column of that name (values missing) and answers its number.
    int Column(const QString& name) {
        const int c = ++state.ElementCount;
        state.ElementNames[c] = name;
        state.ElementCountLoaded = state.ElementCountLoaded2 = state.ElementCount;
        for (int s = 0; s <= kMaxSamples; ++s) state.SampleValues(s, c) = kMissingValue;
        return c;
    }
    // Appends a sample with these values by column name (columns created on
    // first use), symbol 3, colour 2 and plot flag 1.
    int Sample(const QString& name, const std::map<QString, double>& values, int symbol = 3, int colour = 2,
               int plot = 1) {
        const int s = ++state.SampleCount;
        state.SampleNames[s] = name;
        state.SampleFilterPass[s] = 1;
        for (const auto& [col, v] : values) {
            int c = FindColumn(state, col);
            if (c == kColumnNotFound) c = Column(col);
            state.SampleValues(s, c) = v;
        }
        FlexGridModel& g = state.DataGrid;
        if (g.Rows() < s + 1) g.SetRows(s + 1);
        if (g.Cols() < 4) g.SetCols(4);
        g.SetTextMatrix(s, 0, name);
        g.SetTextMatrix(s, 1, QString::number(symbol));
        g.SetTextMatrix(s, 2, QString::number(colour));
        g.SetTextMatrix(s, 3, QString::number(plot));
        return s;
    }
    // A table file in the data folder; answers its path.
    std::filesystem::path TableFile(const std::string& name, const std::string& text) {
        const std::filesystem::path p = folder.data() / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    void SetReference(double v) {
        for (int k = 1; k <= 15; ++k) state.patterns.ReeReference[k] = v;
    }

    TempProgramFolder folder;
    AppState state;
    ScriptedPrompter prompter;
};

}  // namespace kalvora::test
