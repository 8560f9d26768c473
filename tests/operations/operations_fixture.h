#pragma once
// A small data set in a fresh program state for the tests of the derived
// columns, the axis files, the records and the filters.

#include "operations/elab_dati.h"
#include "support/small_table.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kalvora::test {

class OperationsFixture : public ::testing::Test {
protected:
    void SetUp() override { state.ProgramFolder = folder.path(); }

    // Installs a data set as a loader would: names, then one row of values
    // per sample (named S1, S2, ...), every sample with symbol 1 and plot
    // flag 1 in the grid.
    void Load(const std::vector<const char*>& names, const std::vector<std::vector<double>>& rows) {
        LoadSmallTable(state, names, rows);
        // every value column shown in the grid
        state.GridColumnElement.assign(static_cast<size_t>(state.ElementCount + 4), 0);
        for (int c = 1; c <= state.ElementCount; ++c)
            state.GridColumnElement[static_cast<size_t>(c + 3)] = static_cast<int16_t>(c);
    }

    ElabDati& ops() { return ElabDatiObj(state); }
    double Value(int s, int e) const { return state.SampleValues(s, e); }
    double Last(int s) const { return state.SampleValues(s, state.ElementCount); }
    QString LastName() const { return state.ElementNames[state.ElementCount]; }

    TempProgramFolder folder;
    AppState state;
    ScriptedPrompter prompter;
};

}  // namespace kalvora::test
