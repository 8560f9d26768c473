/*
 * Drives the Operation window, the column picker and the filter windows through the main window's
 * menu actions and button clicks. The checks then read the shared AppState, the data grid and the
 * scripted prompter's messages. A test normally opens a data set, opens the Operation window,
 * types operands into its editable lists and presses a button. A new column has to show up in step
 * in the element names, the lists, the picker and the grid. Names and samples in the state count
 * from 1, while picker buttons, list items and filter rows count from 0, so column 4 is button 3.
 */
#include "operations/column_picker_window.h"
#include "operations/elab_dati.h"
#include "operations/filters_window.h"
#include "operations/operation_window.h"

#include "shell/shell_ui_support.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace kalvora::test {
namespace {

class OperationsUiTest : public ShellUiTest {
protected:
    // Window() yields the picker while it is still hidden, even before a data set is open, whereas
    // the ExistingWindow() lookups in these tests can return null.
    ColumnPickerWindow* Picker() { return qobject_cast<ColumnPickerWindow*>(main->Window(QStringLiteral("Form13"))); }
    // Each call triggers the menu action again, so it also brings back a window that was closed.
    // Call it after a data set is open, because without one the window is not shown.
    OperationWindow* Operation() {
        main->Action(QStringLiteral("opzElabInput"))->trigger();
        return qobject_cast<OperationWindow*>(main->ExistingWindow(QStringLiteral("Form6")));
    }
    // A window may sit inside a sub-window frame, and then the frame's visibility is what counts.
    // A window without a frame is judged by itself.
    bool Shown(QWidget* w) {
        QWidget* frame = main->SubWindowOf(w) ? static_cast<QWidget*>(main->SubWindowOf(w)) : w;
        return w && frame->isVisible();
    }
    QStringList Items(QComboBox* c) {
        QStringList v;
        for (int i = 0; i < c->count(); ++i) v.append(c->itemText(i));
        return v;
    }
    // click() runs the connected slots before it returns, so a test can check the state on the
    // next line. A scripted answer must therefore be queued before the press.
    void Press(OperationWindow* w, const char* button) { w->Button(QString::fromLatin1(button))->click(); }
};

TEST_F(OperationsUiTest, OpenFillsThePickerAndTheMenuNeedsData) {
    ColumnPickerWindow* picker = Picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(Shown(picker));
    EXPECT_EQ(picker->Button(0)->text(), "...");
    EXPECT_TRUE(picker->Button(0)->isEnabled()) << "design state before any data set";
    main->Action(QStringLiteral("opzElabInput"))->trigger();
    QWidget* form6 = main->ExistingWindow(QStringLiteral("Form6"));
    EXPECT_TRUE(form6 == nullptr || !Shown(form6)) << "no data set: the Operation window stays hidden";

    // The picker pointer taken before the load stays in use, so this also proves that opening a
    // data set relabels the picker that already exists. Its three columns take buttons 0 to 2, and
    // the buttons checked beyond them become disabled.
    OpenSmall();
    const QStringList names = {"SiO2", "MgO", "Rb"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(picker->Button(i)->text(), names[i]);
        EXPECT_TRUE(picker->Button(i)->isEnabled());
    }
    EXPECT_EQ(picker->Button(3)->text(), "...");
    EXPECT_FALSE(picker->Button(3)->isEnabled());
    EXPECT_FALSE(picker->Button(99)->isEnabled());
}

TEST_F(OperationsUiTest, DerivedColumnReachesTheListsThePickerAndTheGrid) {
    OpenSmall();
    OperationWindow* w = Operation();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(w));
    EXPECT_EQ(Items(w->ListA()), (QStringList{"SiO2", "MgO", "Rb"}));
    // The prompt word is only edit text, not an item, so it does not appear in the item list
    // compared above.
    EXPECT_EQ(w->ListA()->currentText(), "Seleziona");
    // Stand-ins for the plot dialogs' five lists.
    QStringList plotLists;
    // As the connection's context object it ends the connection when it is destroyed. It is
    // declared after plotLists, so it goes first and the lambda cannot outlive the list it writes
    // to.
    QObject plotDialog;
    QObject::connect(&state.events, &AppEvents::columnAdded, &plotDialog,
                     [&](const QString& n) { plotLists.append(n); });
    // Taken before any operation. Grid columns count from 0, so this old count is also the index
    // of the first column added.
    const int gridCols = state.DataGrid.Cols();

    w->ListA()->setEditText("SiO2");
    w->ListB()->setEditText("MgO");
    Press(w, "Command3");  // AxB
    // A hard stop, because the checks below index column 4 and would mean nothing without it.
    ASSERT_EQ(state.ElementCount, 4);
    EXPECT_EQ(state.ElementNames[4], "(SiO2*MgO)");
    EXPECT_EQ(Items(w->ListA()).last(), "(SiO2*MgO)");
    EXPECT_EQ(Items(w->ListB()).last(), "(SiO2*MgO)");
    EXPECT_EQ(plotLists, QStringList{"(SiO2*MgO)"});
    EXPECT_EQ(Picker()->Button(3)->text(), "(SiO2*MgO)");
    EXPECT_TRUE(Picker()->Button(3)->isEnabled());
    ASSERT_EQ(state.DataGrid.Cols(), gridCols + 1) << "exactly one grid column";
    EXPECT_EQ(state.DataGrid.TextMatrix(0, gridCols), "(SiO2*MgO)");
    EXPECT_EQ(state.DataGrid.TextMatrix(1, gridCols), "349.2");  // 48.5 x 7.2
    // Where no widget of the application has the focus, as may happen when its windows are not
    // active, focusWidget() is null and the focus check is waived.
    EXPECT_TRUE(w->OkButton()->hasFocus() || !QApplication::focusWidget());

    // A missing B: the operation's message, nothing anywhere.
    prompter.ClearRecords();
    // List A still holds SiO2, so the unknown K2O in list B is the only reason for refusal.
    w->ListB()->setEditText("K2O");
    Press(w, "Command1");
    EXPECT_EQ(state.ElementCount, 4);
    EXPECT_EQ(Items(w->ListA()).size(), 4);
    EXPECT_EQ(state.DataGrid.Cols(), gridCols + 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "An Error Occurred: I'm not able to identify the necessary species");

    // A conversion: picker and grid, not the lists.
    w->ListA()->setEditText("SiO2");
    Press(w, "Command26");
    ASSERT_EQ(state.ElementCount, 5);
    EXPECT_EQ(state.ElementNames[5], "Si");
    EXPECT_EQ(Items(w->ListA()).size(), 4);
    // The list grows with each columnAdded signal, so staying at one entry shows that a conversion
    // does not emit it. The picker and the grid are updated all the same.
    EXPECT_EQ(plotLists.size(), 1);
    EXPECT_EQ(Picker()->Button(4)->text(), "Si");
    EXPECT_EQ(state.DataGrid.Cols(), gridCols + 2);
}

// A diagram derives FeOtot without a grid column; the Operation window's
// FeOtot then computes that column again and shows it, and never adds a
// second column of the same name (both would be saved).
TEST_F(OperationsUiTest, FeOtotReusesTheDerivedColumnOfThatName) {
    // Sample B has -12345.67 as Fe2O3, and its total is expected to be its FeO alone. Were that
    // value counted, the result would be 6 + 0.9 x -12345.67, about -11105.1.
    const auto path = folder.path() / "iron.KVD";
    WriteFileBytes(path,
                   "3,2,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"FeO\",\"Fe2O3\",\"MgO\",\r\n"
                   "\"A\",1,1,1,8,2,5,\r\n\"B\",1,1,1,6,-12345.67,4,\r\n");
    OpenThroughMenu(QString::fromStdString(path.string()));
    ASSERT_EQ(state.ElementCount, 3);
    const int gridCols = state.DataGrid.Cols();
    ASSERT_TRUE(ElabDatiObj(state).Feototale(prompter));  // what a diagram's FeOtot does: no grid column
    ASSERT_EQ(state.ElementCount, 4);
    ASSERT_EQ(state.DataGrid.Cols(), gridCols);

    OperationWindow* w = Operation();
    ASSERT_NE(w, nullptr);
    // The diagram's call left 8 + 0.9 x 2 = 9.8 for sample A. With FeO at 9 the total must become
    // 10.8, so a column that was merely shown and not computed again would fail.
    state.SampleValues(1, 1) = 9;  // FeO edited since the diagram
    Press(w, "Command5");
    EXPECT_EQ(state.ElementCount, 4);
    EXPECT_EQ(state.ElementNames[4], "FeOtot");
    // Column 5 must still be blank: the count alone would not reveal a name written past the end.
    EXPECT_EQ(state.ElementNames[5], "");
    EXPECT_DOUBLE_EQ(state.SampleValues(1, 4), 9 + 0.9 * 2);
    EXPECT_DOUBLE_EQ(state.SampleValues(2, 4), 6);
    ASSERT_EQ(state.DataGrid.Cols(), gridCols + 1) << "the column now shows in the table";
    EXPECT_EQ(state.DataGrid.TextMatrix(0, gridCols), "FeOtot");
    EXPECT_EQ(state.DataGrid.TextMatrix(1, gridCols), "10.8");

    // Once more: the same column, the same grid column, the values again.
    state.SampleValues(2, 1) = 7;
    Press(w, "Command5");
    EXPECT_EQ(state.ElementCount, 4);
    EXPECT_EQ(state.DataGrid.Cols(), gridCols + 1);
    EXPECT_EQ(state.DataGrid.TextMatrix(2, gridCols), "7");
    // Each comparison adds 0 or 1, so the sum is the number of columns called FeOtot.
    int named = 0;
    for (int e = 1; e <= state.ElementCount; ++e) named += state.ElementNames[e] == "FeOtot";
    EXPECT_EQ(named, 1);
}

TEST_F(OperationsUiTest, ConstantAnswersAndTheSpaceBar) {
    OpenSmall();
    OperationWindow* w = Operation();
    w->ListA()->setEditText("SiO2");
    // Zero is refused as a divisor but accepted further down as a factor, where it gives a column
    // of zeros.
    prompter.inputAnswers.push_back(QStringLiteral("0"));
    Press(w, "Command21");  // A/Cost answered 0
    EXPECT_EQ(state.ElementCount, 3);
    // An empty optional plays the part of a cancelled input box, which must leave the columns as
    // they were.
    prompter.inputAnswers.push_back(std::nullopt);
    Press(w, "Command7");  // A*Cost cancelled
    EXPECT_EQ(state.ElementCount, 3);
    prompter.inputAnswers.push_back(QStringLiteral("0"));
    Press(w, "Command7");  // A*Cost answered 0
    ASSERT_EQ(state.ElementCount, 4);
    EXPECT_EQ(state.ElementNames[4], "(0*SiO2)");
    EXPECT_EQ(state.SampleValues(1, 4), 0);
    // The quotient's name puts the constant last, while the product's name puts it first, as in
    // (0*SiO2).
    prompter.inputAnswers.push_back(QStringLiteral("100"));
    Press(w, "Command21");
    EXPECT_EQ(state.ElementNames[5], "(SiO2/100)");
    ASSERT_FALSE(prompter.records.empty());
    EXPECT_EQ(prompter.records.back().text, "Inserire il valore della costante C");
    // A constant that is not wholly a number is refused by name.
    for (const char* button : {"Command7", "Command21"}) {
        // The leading 4 must not be taken as the constant. The count stays at 5, the three loaded
        // columns and the two made above.
        prompter.inputAnswers.push_back(QStringLiteral("4x.5"));
        Press(w, button);
        EXPECT_EQ(state.ElementCount, 5) << button;
        EXPECT_EQ(Messages().back().first, "An Error Occurred: 4x.5 is not a number") << button;
    }

    // A blank typed into a list hides the window.
    w->ListA()->lineEdit()->setFocus();
    QTest::keyClick(w->ListA()->lineEdit(), Qt::Key_Space);
    EXPECT_FALSE(Shown(w));
}

// The constant C is kept in single precision: one beyond it is refused by
// its value, and no column is made.
TEST_F(OperationsUiTest, AConstantBeyondTheSingleRangeIsRefused) {
    OpenSmall();
    OperationWindow* w = Operation();
    w->ListA()->setEditText("SiO2");
    for (const char* button : {"Command7", "Command21"}) {
        prompter.ClearRecords();
        // 1e39 fits a double but exceeds the largest float, about 3.4e38. It therefore reads as a
        // number and must be stopped by the range check, not by the "is not a number" message.
        prompter.inputAnswers.push_back(QStringLiteral("1e39"));
        Press(w, button);
        EXPECT_EQ(state.ElementCount, 3) << button;
        ASSERT_EQ(Messages().size(), 1u) << button;
        EXPECT_EQ(Messages()[0].first.toStdString(),
                  "An Error Occurred: the constant C cannot be used: the value 1E+39 lies beyond the "
                  "single-precision range (+-3.4E+38).")
            << button;
    }
}

TEST_F(OperationsUiTest, PickerWritesTheOperandAndHides) {
    OpenSmall();
    OperationWindow* w = Operation();
    // This button records which operand the picker has to fill. The picker reads that target from
    // the shared state when one of its buttons is clicked.
    w->Button("Command19")->click();
    ColumnPickerWindow* picker = Picker();
    EXPECT_TRUE(Shown(picker));
    EXPECT_EQ(state.operations.ElementPickerTarget, "Elabora2");
    // A marker text, so that the empty panel checked below proves the picker cleared it.
    main->SetPanelText(1, "x");
    picker->Button(1)->click();
    EXPECT_EQ(w->ListB()->currentText(), "MgO");
    EXPECT_EQ(w->ListA()->currentText(), "Seleziona");
    EXPECT_FALSE(Shown(picker));
    EXPECT_EQ(main->PanelText(1), "");
    // Any other target routes nothing.
    state.operations.ElementPickerTarget.clear();
    // Button 0 is SiO2, so a pick that was still routed to list B would replace MgO there.
    picker->Button(0)->click();
    EXPECT_EQ(w->ListB()->currentText(), "MgO");
}

TEST_F(OperationsUiTest, FilterAddedThroughTheWindowsIsApplied) {
    OpenSmall();
    OperationWindow* w = Operation();
    // The filter window and the window for adding a condition take turns: opening the second hides
    // the first, and an accepted condition brings the first back with a new row.
    Press(w, "Command27");
    auto* filters = qobject_cast<FiltersWindow*>(main->ExistingWindow("Form29"));
    ASSERT_NE(filters, nullptr);
    EXPECT_TRUE(Shown(filters));
    filters->AddButton()->click();
    auto* edit = qobject_cast<AddFilterWindow*>(main->ExistingWindow("Form34"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(Shown(edit));
    EXPECT_FALSE(Shown(filters));
    EXPECT_EQ(Items(edit->ElementList()), (QStringList{"SiO2", "MgO", "Rb"}));
    EXPECT_EQ(edit->ValueBox()->text(), "nd");

    // A column that was not loaded: nothing, the window stays.
    edit->ElementList()->setEditText("K2O");
    edit->OkButton()->click();
    EXPECT_EQ(state.operations.FilterCount, 0);
    EXPECT_TRUE(Shown(edit));

    // A value that is not wholly a number: refused by name, nothing added.
    edit->ElementList()->setEditText("SiO2");
    edit->ValueBox()->setText("48,5");
    prompter.ClearRecords();
    edit->OkButton()->click();
    EXPECT_EQ(state.operations.FilterCount, 0);
    EXPECT_TRUE(Shown(edit));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "An Error Occurred: 48,5 is not a number");

    // Option 0 stands for ">", as the operation label confirms below.
    edit->Option(0)->setChecked(true);
    edit->ValueBox()->setText("50");
    edit->OkButton()->click();
    ASSERT_EQ(state.operations.FilterCount, 1);
    EXPECT_FALSE(Shown(edit));
    EXPECT_TRUE(Shown(filters));
    EXPECT_EQ(filters->ElementLabel(0)->text(), "SiO2");
    EXPECT_EQ(filters->OperationLabel(0)->text(), ">");
    EXPECT_EQ(filters->ValueLabel(0)->text(), "50");
    // isVisibleTo() asks whether the label would show if the filter window did, so the answer does
    // not depend on the window being on screen.
    EXPECT_FALSE(filters->ElementLabel(1)->isVisibleTo(filters));

    filters->ApplyButton()->click();
    EXPECT_FALSE(Shown(filters));
    // SiO2 48.5, 58.1, 49.9, 72.3.
    EXPECT_EQ(state.SampleFilterPass[1], 0);
    EXPECT_EQ(state.SampleFilterPass[2], 1);
    EXPECT_EQ(state.SampleFilterPass[3], 0);
    EXPECT_EQ(state.SampleFilterPass[4], 1);

    // Select the row by its VALUE label and remove it.
    Press(w, "Command27");
    // Row 0 on screen is condition 1 in the state, where 0 means that none is selected.
    QTest::mouseClick(filters->ValueLabel(0), Qt::LeftButton);
    EXPECT_EQ(state.operations.SelectedFilter, 1);
    filters->RemoveButton()->click();
    EXPECT_EQ(state.operations.FilterCount, 0);
    EXPECT_FALSE(filters->ElementLabel(0)->isVisibleTo(filters));
    // Removing a condition also has to drop the selection, or a second click could act on a stale
    // number.
    filters->RemoveButton()->click();
    EXPECT_EQ(state.operations.FilterCount, 0) << "nothing selected any more";
}

TEST_F(OperationsUiTest, ButtonsOfOtherSubsystemsWaitForTheirHooks) {
    OpenSmall();
    OperationWindow* w = Operation();
    // Without the hooks (the pattern subsystem installs the REE ones).
    QObject::disconnect(&state.events, &AppEvents::openEuAnomaly, nullptr, nullptr);
    QObject::disconnect(&state.events, &AppEvents::appendReeRatio, nullptr, nullptr);
    state.operations.reeSampleValues = nullptr;
    // With nothing behind them, these buttons must do nothing at all: no column, no message and no
    // CIPW flag.
    for (const char* b : {"Command13", "Command25", "Command17", "Command24", "Command16"}) Press(w, b);
    EXPECT_EQ(state.ElementCount, 3);
    EXPECT_EQ(state.CipwDone, kFalse);
    EXPECT_TRUE(Messages().empty());
    // Installed, a ratio hook's column is listed, captioned and shown.
    QString asked;
    QObject patterns;
    QObject::connect(&state.events, &AppEvents::appendReeRatio, &patterns,
                     [&](const QString& file, const QString& ratio) {
                         // The hook gets the table file and the ratio that the window derived from
                         // the chosen list text and the button.
                         asked = file + "|" + ratio;
                         // The count goes from 3 to 4 before the name is stored in slot 4. The
                         // hook touches nothing else, so the list, picker and grid entries checked
                         // below are the window's own work.
                         state.ElementNames[++state.ElementCount] = "(La/Yb)N";
                     });
    w->ChondriteList()->setEditText("Boynton (1984)");
    const int gridCols = state.DataGrid.Cols();
    Press(w, "Command17");
    EXPECT_TRUE(asked.endsWith("normREE-IDMS-Boynton1984.txt|LaYb")) << asked.toStdString();
    EXPECT_EQ(Items(w->ListA()).last(), "(La/Yb)N");
    EXPECT_EQ(Picker()->Button(3)->text(), "(La/Yb)N");
    EXPECT_EQ(state.DataGrid.Cols(), gridCols + 1);
}

TEST_F(OperationsUiTest, ClosedOperationWindowLoadsAfreshWithEveryColumn) {
    OpenSmall();
    OperationWindow* w = Operation();
    w->ListA()->setEditText("SiO2");
    main->SubWindowOf(w)->close();
    // Deferred deletions wait for the event loop, which does not run here, so they are delivered
    // by hand. From this point until it is assigned again, w must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->ExistingWindow(QStringLiteral("Form6")), nullptr);
    // Columns appended while the window is away (FeOtot refused: small.KVD has no iron).
    EXPECT_FALSE(ElabDatiObj(state).Feototale(prompter));
    ASSERT_EQ(state.ElementCount, 3) << "small.KVD has no iron";
    // This column is made while no Operation window exists to hear of it, so the new window must
    // build its lists from the state.
    ASSERT_TRUE(ElabDatiObj(state).AxA(prompter, "MgO"));
    w = Operation();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Items(w->ListB()), (QStringList{"SiO2", "MgO", "Rb", "(MgO^2)"}));
    EXPECT_EQ(w->ListA()->currentText(), "Seleziona");
}

TEST_F(OperationsUiTest, OpeningADataSetRemovesOldRecords) {
    OpenSmall();
    OperationWindow* w = Operation();
    w->ListA()->setEditText("SiO2");
    Press(w, "Command9");  // A^2
    ASSERT_TRUE(std::filesystem::exists(OperationRecordPath(state, 4)));
    // Opening the same file again starts over with three columns. A record left behind for column
    // 4 could later be taken for that of a different column.
    OpenSmall();
    EXPECT_FALSE(std::filesystem::exists(OperationRecordPath(state, 4)));
    EXPECT_EQ(Picker()->Button(3)->text(), "...");
    EXPECT_FALSE(Picker()->Button(3)->isEnabled());
}

}  // namespace
}  // namespace kalvora::test
