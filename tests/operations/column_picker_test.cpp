/*
 * Checks the column picker from two sides: the arithmetic that places it in the main window, and
 * the captions, enabled flags and signals that ElabDati produces for it through the shared state.
 * Plain QObjects connected to state.events take the place of the windows, so a test sees what a
 * listener would hear. Captions are indexed from 0 while columns count from 1, so column 4 is
 * found at PickerCaption[3].
 */
#include "operations/elab_dati.h"

#include "operations_fixture.h"

namespace kalvora::test {
namespace {

using ColumnPicker = OperationsFixture;

TEST(PickerPlace, MovesLeftThenUpInStepsOfTwenty) {
    struct Case {
        int left, top, mainWidth, mainHeight, wantLeft, wantTop;
    } cases[] = {
        {9000, 100, 12000, 9000, 1420, 100},    // 379 steps left
        {0, 5000, 12000, 9000, 0, 1260},        // up until the bottom fits
        {3000, 3000, 12000, 9000, 1420, 1260},  // left first, then up
        {0, 0, 10000, 9000, -580, 0},           // a picker wider than the window ends left of it
    };
    for (const Case& c : cases) {
        int left = c.left, top = c.top;
        // The picker is 10575 by 7725. In a window 12000 wide its left edge may be at most 1425,
        // so from 3000 it takes 79 steps of 20 and stops at 1420, not at 1425.
        PlacePicker(left, top, 10575, 7725, c.mainWidth, c.mainHeight);
        EXPECT_EQ(left, c.wantLeft) << c.left << "," << c.top;
        EXPECT_EQ(top, c.wantTop) << c.left << "," << c.top;
    }
}

TEST_F(ColumnPicker, CaptionsFollowTheDataSet) {
    Load({"SiO2", "MgO", "Rb"}, {{1, 2, 3}});
    int refreshed = 0;
    QObject picker;
    // The lambda refers to a local counter; with picker as its context the connection ends when
    // picker is destroyed, before the counter goes.
    QObject::connect(&state.events, &AppEvents::pickerChanged, &picker, [&] { ++refreshed; });
    ops().ResettaForm13();
    ops().InserisciInForm13Start();
    EXPECT_EQ(state.operations.PickerCaption[2], "Rb");
    EXPECT_TRUE(state.operations.PickerEnabled[2]);
    EXPECT_EQ(state.operations.PickerCaption[3], "...");
    EXPECT_FALSE(state.operations.PickerEnabled[3]);
    ops().AxA(prompter, "MgO");
    EXPECT_FALSE(state.operations.PickerEnabled[3]) << "the operation itself captions nothing";
    ops().InserisciInForm13(4);
    EXPECT_EQ(state.operations.PickerCaption[3], "(MgO^2)");
    EXPECT_TRUE(state.operations.PickerEnabled[3]);
    ops().InserisciInForm13(101);  // no button: nothing
    EXPECT_EQ(refreshed, 3);
}

TEST_F(ColumnPicker, CaptioningHidesTheOtherPlotDialog) {
    Load({"SiO2"}, {{1}});
    std::vector<QString> hidden;
    QObject host;
    QObject::connect(&state.events, &AppEvents::hideForm, &host, [&](const QString& f) { hidden.push_back(f); });
    for (int16_t caller : {int16_t(0), int16_t(2), int16_t(3)}) {
        state.operations.OperationCaller = caller;
        ops().InserisciInForm13(1);
    }
    // The comparison covers order and number: three calls may give these two signals and no third.
    EXPECT_EQ(hidden, (std::vector<QString>{"Form3", "Form2"}));
}

TEST_F(ColumnPicker, PickGoesToItsTargetOnly) {
    Load({"SiO2", "MgO"}, {{1, 2}});
    std::vector<QString> got, hidden;
    QObject listener;
    // The receiver of "BinaryPlot2", as the Binary Plot dialog's Y list takes it.
    QObject::connect(&state.events, &AppEvents::columnPicked, &listener, [&](const QString& target, const QString& n) {
        if (target == QLatin1String("BinaryPlot2")) got.push_back(n);
    });
    QObject::connect(&state.events, &AppEvents::hideForm, &listener, [&](const QString& f) { hidden.push_back(f); });
    // The pick index counts from 0, so 1 is MgO. The second target differs from the first only in
    // case and must not reach the listener.
    for (const char* target : {"BinaryPlot2", "binaryplot2", "", "BinaryPlot1"}) {
        state.operations.ElementPickerTarget = target;
        ops().form13_Selezione(1);
    }
    EXPECT_EQ(got, std::vector<QString>{"MgO"});
    EXPECT_EQ(hidden.size(), 4u) << "every pick hides the picker";
}

}  // namespace
}  // namespace kalvora::test
