/*
 * Simulated clicks, keys and menu actions drive the data window, and the tests then read the
 * shared state behind it: the grid model, the sample values, the palette and the graph slots. The
 * prompter stands in for the dialogs: answers must be queued before the action that asks, and what
 * was asked is read from its records afterwards. Most tests start by loading the small data set.
 * Closing the data window destroys it and the graph windows, so pointers to them must be fetched
 * again or held in a QPointer, and the event queue is run before checking what is gone.
 */
#include "shell_ui_support.h"

#include "platform/flex_grid_widget.h"
#include "dataset/kvd_file.h"
#include "shell/change_value_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace kalvora::test {
namespace {

using DataWindowUiTest = ShellUiTest;

const QString kCloseQuestion =
    QStringLiteral("If you close this window you will loose all data! Do you want to save data in a .KVD file?");

// Opens graph windows in the first free slots up to `slot` and returns the
// window of that slot.
QPointer<QMdiSubWindow> OpenGraphWindowsUpTo(MDIForm1& main, AppState& state, ScriptedPrompter& prompter, int slot) {
    // Slot numbers start at 1, so 0 works both as the starting value and as the sign that no slot
    // was given, in which case the caller gets a null pointer. With no slot in use and `slot` 4,
    // the loop takes 1, 2, 3 and 4 and returns window 4.
    int g = 0;
    while (g < slot) {
        g = TakeGraphSlot(state.graphs, prompter);
        if (g == 0) return nullptr;
        state.graphs.GraphWindows(g).Show();
    }
    // Lets Qt handle what showing the windows has queued before the main window is asked for the
    // subwindow.
    QApplication::processEvents();
    return main.GraphSubWindow(slot);
}

// The centre of grid cell (row, col) in the view's viewport.
QPoint CellCentre(FlexGridWidget* grid, int row, int col) {
    // The Qt model leaves out the header row and column, so its indexes are one lower than the
    // grid's: grid cell (2, 5) is index (1, 4). Row 0 or column 0 would give an invalid index. The
    // point is in viewport coordinates, so clicks must go to `grid->viewport()`, not to the grid
    // itself.
    return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
}

// Five rows are the header and four samples; seven columns are the name, the three code columns
// and three elements. A missing value shows as "-".
TEST_F(DataWindowUiTest, GridShowsTheDataSetWithItsHeaders) {
    OpenSmall();
    const FlexGridModel& g = state.DataGrid;
    ASSERT_EQ(g.Rows(), 5);
    ASSERT_EQ(g.Cols(), 7);
    const QStringList header = {"", "Symbol", "Color", "Plot (0-1)", "SiO2", "MgO", "Rb"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g.TextMatrix(0, c), header[c]) << c;
    const QStringList row2 = {"AND2", "3", "4", "1", "58.1", "3.5", "-"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g.TextMatrix(2, c), row2[c]) << c;
    EXPECT_EQ(g.TextMatrix(3, 3), QStringLiteral("0"));
    // The view: row 0 and column 0 are its headers, widths from twips.
    FlexGridWidget* grid = Data()->Grid();
    // Header sections count from 0 without the fixed row and column: horizontal section 3 is grid
    // column 4, and vertical section 3 is grid row 4.
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("SiO2"));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("RHY4"));
    EXPECT_EQ(grid->model()->index(1, 5).data().toString(), QStringLiteral("-"));
    // At 15 twips to the pixel, 1500 twips make 100 pixels, and the 3000 of the name column make
    // 200.
    EXPECT_EQ(grid->columnWidth(3), 1500 / 15);
    EXPECT_EQ(grid->verticalHeader()->width(), 3000 / 15);
    EXPECT_EQ(Data()->windowTitle(), QStringLiteral("Data"));
}

TEST_F(DataWindowUiTest, TypedSymbolGoesIntoTheSelectedBlockUnlessTheSelectionReachesTheValues) {
    OpenSmall();
    FlexGridModel& g = state.DataGrid;
    FlexGridWidget* grid = Data()->Grid();
    grid->setFocus();
    // A block in the symbol column of rows 1..3.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 1));
    // The plain click sets the anchor and the Shift click extends the block to row 3. The next two
    // checks make sure that the view has passed this selection on to the model, which the typing
    // relies on.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(grid, 3, 1));
    EXPECT_EQ(g.SelTop(), 1);
    EXPECT_EQ(g.SelBottom(), 3);
    QTest::keyClick(grid, '5');
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.TextMatrix(r, 1), QStringLiteral("5")) << r;
    // Row 4 lies just below the block and keeps its loaded code.
    EXPECT_EQ(g.TextMatrix(4, 1), QStringLiteral("7"));
    // A letter writes 0.
    QTest::keyClick(grid, 'x');
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("0"));
    // The whole row from the symbol to the values: typing changes nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 1));
    // Columns from 4 on hold values, so a block from column 1 to 5 mixes codes and values and the
    // key is refused for the whole of it. The 0 expected in the symbol cell is the one left by the
    // letter typed before.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(grid, 1, 5));
    QTest::keyClick(grid, '9');
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("0"));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("48.5"));
    // The plot-flag column takes 0 and 1 only.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 3));
    QTest::keyClick(grid, '2');
    // A refused digit leaves the flag as it was. This differs from the symbol column, where a
    // letter overwrites the code with 0.
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("1"));
    QTest::keyClick(grid, '0');
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("0"));
}

TEST_F(DataWindowUiTest, GlyphAndSwatchClicksWriteTheirCodesIntoTheirOwnColumn) {
    OpenSmall();
    FlexGridModel& g = state.DataGrid;
    // The current cell is one corner of the block and the selection end is the opposite one, so
    // the current cell is set first. Here the block is column 1 of rows 1 to 4.
    g.SetCurrentCell(1, 1);
    g.SetSelectionEnd(4, 1);
    QTest::mouseClick(Data()->GlyphBox(7), Qt::LeftButton);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(g.TextMatrix(r, 1), QStringLiteral("7")) << r;
    QTest::mouseClick(Data()->GlyphBox(11), Qt::LeftButton);
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("11"));
    // A swatch does nothing in the symbol column.
    QTest::mouseClick(Data()->SwatchBox(5), Qt::LeftButton);
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("11"));
    // The colour next to the selected symbol is still the loaded 6, so the swatch click did not
    // slip into the neighbouring column either.
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("6"));
    g.SetCurrentCell(2, 2);
    g.SetSelectionEnd(3, 2);
    QTest::mouseClick(Data()->SwatchBox(12), Qt::LeftButton);
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("12"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("12"));
    // Row 1 is outside the block of rows 2 and 3 and keeps its colour.
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("2"));
}

TEST_F(DataWindowUiTest, SwatchDoubleClickRecoloursAndCancelKeepsTheColour) {
    OpenSmall();
    // A copy of the starting colour, compared after the cancelled dialog and again after the
    // window has been made anew.
    const QRgb olive = state.Palette[6];
    // Cancel: the swatch keeps its colour.
    QTest::mouseDClick(Data()->SwatchBox(6), Qt::LeftButton);
    // With no colour answer queued, the dialog counts as cancelled. The record shows that it was
    // really opened, so the unchanged colour is not just the result of a double click that did
    // nothing.
    ASSERT_FALSE(prompter.records.empty());
    ASSERT_EQ(prompter.records.back().kind, ScriptedPrompter::Record::Colour);
    EXPECT_EQ(state.Palette[6], olive);
    prompter.colourAnswers.push_back(QColor(10, 20, 30));
    QTest::mouseDClick(Data()->SwatchBox(6), Qt::LeftButton);
    EXPECT_EQ(state.Palette[6], qRgb(10, 20, 30));
    // Swatch 1 cannot be changed: no dialog.
    prompter.ClearRecords();
    QTest::mouseDClick(Data()->SwatchBox(1), Qt::LeftButton);
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_EQ(state.Palette[1], qRgb(1, 1, 1));
    // A data window created again starts from the first palette.
    prompter.messageAnswers.push_back(MsgAnswer::No);
    DataFrame()->close();
    QApplication::processEvents();
    OpenSmall();
    // The palette is in the state, which outlives the window, yet the recoloured entry is back at
    // its first colour once the new window exists.
    EXPECT_EQ(state.Palette[6], olive);
}

TEST_F(DataWindowUiTest, DoubleClickOnAValueOpensTheChangeValueWindow) {
    OpenSmall();
    FlexGridWidget* grid = Data()->Grid();
    // Grid cell (2, 5) is sample 2 and element 2, since three code columns come before the
    // elements: 5 - 3 = 2. The same value is therefore `SampleValues(2, 2)` below.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 5));
    ChangeValueWindow* cv = main->ChangeValue();
    ASSERT_TRUE(cv->isVisible());
    EXPECT_EQ(cv->windowTitle(), QStringLiteral("Cange Value"));
    EXPECT_EQ(cv->SampleLabel()->text(), QStringLiteral("AND2"));
    EXPECT_EQ(cv->ElementLabel()->text(), QStringLiteral("MgO"));
    EXPECT_EQ(cv->OldValueLabel()->text(), QStringLiteral("3.5"));
    EXPECT_EQ(cv->NewValueBox()->text(), QStringLiteral("3.5"));
    EXPECT_EQ(cv->OkButton()->text(), QStringLiteral("OK (SpaceBar)"));
    EXPECT_EQ(cv->CancelButton()->text(), QStringLiteral("CANCEL"));

    // Zero and negative numbers can be read but are refused with the general message; text that is
    // no number is named in its message. "48,5" belongs to the second kind because a comma is not
    // taken as the decimal sign.
    for (const auto& [bad, message] :
         std::vector<std::pair<const char*, const char*>>{{"0", "An error occurred!"},
                                                          {"-1", "An error occurred!"},
                                                          {"abc", "An Error Occurred: abc is not a number"},
                                                          {"48,5", "An Error Occurred: 48,5 is not a number"}}) {
        // Clears the message of the previous round, so that the count of one holds for this input
        // alone.
        prompter.ClearRecords();
        cv->NewValueBox()->setText(QString::fromLatin1(bad));
        cv->OkButton()->click();
        const auto msgs = Messages();
        ASSERT_EQ(msgs.size(), 1u) << bad;
        EXPECT_EQ(msgs[0].first, QString::fromLatin1(message));
        EXPECT_EQ(msgs[0].second, QStringLiteral("Kalvora"));
        // A refused value leaves the window open and the stored number untouched, which lets the
        // next round use the same window.
        EXPECT_TRUE(cv->isVisible());
        EXPECT_EQ(state.SampleValues(2, 2), 3.5);
    }
    // The space bar in the box presses OK.
    cv->NewValueBox()->setText(QStringLiteral("4.25"));
    QTest::keyClick(cv->NewValueBox(), Qt::Key_Space);
    EXPECT_FALSE(cv->isVisible());
    // An accepted value must reach both places, the number used for calculation and the text in
    // the grid, or the two would disagree.
    EXPECT_EQ(state.SampleValues(2, 2), 4.25);
    EXPECT_EQ(state.DataGrid.TextMatrix(2, 5), QStringLiteral("4.25"));
    EXPECT_EQ(state.DataGrid.Row(), 2);
    EXPECT_EQ(state.DataGrid.Col(), 5);
    // The codes' columns open nothing.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 2));
    EXPECT_FALSE(cv->isVisible());
}

TEST_F(DataWindowUiTest, RightButtonOpensTheGridPopupMenu) {
    OpenSmall();
    FlexGridWidget* grid = Data()->Grid();
    state.DataGrid.SetCurrentCell(1, 1);
    state.DataGrid.SetSelectionEnd(3, 2);
    // The click lands on cell (4, 4), outside the selected block of rows 1 to 3 and columns 1 to
    // 2, where a left click would have moved the selection.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, CellCentre(grid, 4, 4));
    EXPECT_EQ(state.PopupTable, QStringLiteral("DATI"));
    QMenu* popup = main->Menu(QStringLiteral("mnupopup2"));
    EXPECT_TRUE(popup->isVisible());
    // The menu is still open when the click returns, so the test has to close it.
    popup->hide();
    // The selection the menu acts on is kept.
    EXPECT_EQ(state.DataGrid.SelBottom(), 3);
    EXPECT_EQ(state.DataGrid.SelRight(), 2);
}

// Closing the data window with each answer to its question.
struct CloseCase {
    // Becomes the last part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    MsgAnswer answer;
    bool saveChosen;  // the save dialog gets a name (only after Yes)
    // The expected result of `close()`. It is true after No and after Yes with a saved file;
    // Cancel and a cancelled save dialog both keep the window.
    bool closes;
    bool fileWritten;
};

class DataWindowCloseTest : public ShellUiTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DataWindowCloseTest, AnswersToTheClosingQuestion) {
    const CloseCase& c = GetParam();
    OpenSmall();
    // A graph window frees its slot when it closes.
    QPointer<QMdiSubWindow> graph = OpenGraphWindowsUpTo(*main, state, prompter, 4);
    ASSERT_FALSE(graph.isNull());
    ASSERT_EQ(state.graphs.HighestGraphSlot, 4);
    // Set by hand so that the reset can be seen when the window closes, and the absence of a reset
    // when it stays.
    state.CipwDone = kTrue;
    prompter.ClearRecords();
    prompter.messageAnswers.push_back(c.answer);
    const auto saved = folder.path() / "closing.KVD";
    // Without a queued name the save dialog counts as cancelled, which is what the
    // YesSaveCancelled case needs.
    if (c.saveChosen) prompter.saveAnswers.push_back(QString::fromStdString(saved.string()));

    const bool closed = DataFrame()->close();
    QApplication::processEvents();

    const auto msgs = Messages();
    // The question must come first, but other messages may follow it. The assertion also protects
    // the indexing below.
    ASSERT_GE(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].first, kCloseQuestion);
    EXPECT_EQ(msgs[0].second, QStringLiteral("Attenzione!"));
    EXPECT_EQ(prompter.records[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(std::filesystem::exists(saved), c.fileWritten);
    if (c.closes) {
        EXPECT_EQ(Data(), nullptr);
        EXPECT_EQ(state.DataLoaded, kFalse);
        EXPECT_EQ(state.CipwDone, kFalse);
        EXPECT_EQ(state.graphs.GraphSlotUsed[4], 0);
        EXPECT_EQ(state.graphs.HighestGraphSlot, 0);
        // A QPointer turns null when its object is destroyed, so this proves that the graph window
        // was deleted and not merely hidden.
        EXPECT_TRUE(graph.isNull());
        // (A form not made yet shows nothing either.)
        for (int f : {2, 7, 12}) {
            QWidget* w = main->ExistingWindow(QStringLiteral("Form%1").arg(f));
            EXPECT_TRUE(!w || !main->SubWindowOf(w)->isVisible()) << f;
        }
        // Windows > DataTable now does nothing; a new load creates the window.
        main->Action(QStringLiteral("opzTable"))->trigger();
        EXPECT_EQ(Data(), nullptr);
        OpenSmall();
        ASSERT_NE(Data(), nullptr);
        EXPECT_TRUE(DataShown());
        // The recreated window shows the data set just loaded, with the
        // light-yellow first cell of a new window.
        EXPECT_EQ(state.DataGrid.TextMatrix(1, 0), QStringLiteral("BAS1"));
        EXPECT_EQ(state.DataGrid.TextMatrix(0, 1), QStringLiteral("Symbol"));
        EXPECT_EQ(state.DataGrid.Rows(), state.SampleCount + 1);
        // Index (0, 0) of the view's model is grid cell (1, 1). Its neighbour (1, 2) has no colour
        // of its own, which the grid reports as an invalid QColor.
        EXPECT_EQ(Data()->Grid()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
        EXPECT_EQ(state.DataGrid.CellBackColor(1, 2), QColor());
    } else {
        // A refused close must leave everything in place: the window, the data, the flag and the
        // graph with its slot.
        ASSERT_NE(Data(), nullptr);
        EXPECT_TRUE(DataShown());
        EXPECT_EQ(state.DataLoaded, kTrue);
        EXPECT_EQ(state.CipwDone, kTrue);
        EXPECT_EQ(state.graphs.GraphSlotUsed[4], 1);
        ASSERT_FALSE(graph.isNull());
        EXPECT_TRUE(graph->isVisible());
        EXPECT_EQ(state.DataGrid.TextMatrix(1, 0), QStringLiteral("BAS1"));
    }
}

// The label completes the test name, as in
// Answers/DataWindowCloseTest.AnswersToTheClosingQuestion/No.
INSTANTIATE_TEST_SUITE_P(Answers, DataWindowCloseTest,
                         ::testing::Values(CloseCase{"No", MsgAnswer::No, false, true, false},
                                           CloseCase{"Cancel", MsgAnswer::Cancel, false, false, false},
                                           CloseCase{"YesSaved", MsgAnswer::Yes, true, true, true},
                                           CloseCase{"YesSaveCancelled", MsgAnswer::Yes, false, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// The data window exists here without a data set. There is nothing to save, so the question is
// left out, but the graph windows still go with it.
TEST_F(DataWindowUiTest, ClosingWithoutDataAsksNothingAndClosesTheGraphs) {
    QPointer<QMdiSubWindow> graph = OpenGraphWindowsUpTo(*main, state, prompter, 1);
    ASSERT_FALSE(graph.isNull());
    prompter.ClearRecords();
    main->ShowChild(Data());
    EXPECT_TRUE(DataFrame()->close());
    QApplication::processEvents();
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_TRUE(graph.isNull());
    EXPECT_EQ(state.graphs.GraphSlotUsed[1], 0);
}

TEST_F(DataWindowUiTest, FailedSaveAfterYesKeepsTheData) {
    OpenSmall();
    prompter.ClearRecords();
    prompter.messageAnswers.push_back(MsgAnswer::Yes);
    // A folder that does not exist cannot take the file.
    prompter.saveAnswers.push_back(QString::fromStdString((folder.path() / "no" / "such" / "x.KVD").string()));
    // A failed write counts as not saved: the close is refused, and the error follows the question
    // as a second message.
    EXPECT_FALSE(DataFrame()->close());
    const auto msgs = Messages();
    ASSERT_EQ(msgs.size(), 2u);
    // The message keeps its first words and says why.
    EXPECT_TRUE(msgs[1].first.startsWith(QStringLiteral("An Error Occurred: "))) << msgs[1].first.toStdString();
    EXPECT_TRUE(msgs[1].first.contains(QStringLiteral("No such file or directory"))) << msgs[1].first.toStdString();
    EXPECT_EQ(msgs[1].second, QStringLiteral("Error"));
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_TRUE(DataShown());
}

}  // namespace
}  // namespace kalvora::test

namespace kalvora::test {
namespace {

// The graph windows of the drawing code, in the main window's client area.
TEST_F(DataWindowUiTest, GraphWindowsAreArrangedAndClosedWithTheDataWindow) {
    OpenSmall();
    for (int i = 0; i < 3; ++i) {
        const int g = TakeGraphSlot(state.graphs, prompter);
        // Slots are handed out from 1 upwards, so the loop index and the slot number differ by
        // one.
        ASSERT_EQ(g, i + 1);
        state.graphs.GraphWindows(g).Show();
    }
    QApplication::processEvents();
    // Four entries so that the slot number can be the index; entry 0 stays unused.
    std::array<QPointer<QMdiSubWindow>, 4> windows{};
    for (int g = 1; g <= 3; ++g) {
        windows[g] = main->GraphSubWindow(g);
        ASSERT_FALSE(windows[g].isNull()) << g;
        EXPECT_TRUE(windows[g]->isVisible()) << g;
    }
    main->Action(QStringLiteral("opzArrange"))->trigger();
    EXPECT_EQ(windows[1]->pos(), QPoint(0, 0));
    // Integer division drops the fraction: 200 twips become 13 pixels and 600 become 40.
    EXPECT_EQ(windows[3]->pos(), QPoint(200 / 15, 600 / 15));

    // Puts a text in the panel, so that the empty panel at the end shows that closing cleared it.
    main->SetPanelText(1, QStringLiteral("Campione: BAS1"));
    prompter.messageAnswers.push_back(MsgAnswer::No);
    ASSERT_TRUE(DataFrame()->close());
    QApplication::processEvents();
    for (int g = 1; g <= 3; ++g) {
        EXPECT_TRUE(windows[g].isNull()) << g;
        EXPECT_FALSE(state.graphs.HasGraphWindow(g)) << g;
        EXPECT_EQ(state.graphs.GraphSlotUsed[g], 0) << g;
    }
    EXPECT_EQ(state.graphs.HighestGraphSlot, 0);
    EXPECT_EQ(main->Panel(1)->text(), QString());
}

}  // namespace
}  // namespace kalvora::test

namespace kalvora::test {
namespace {

// A loader that installs a data set before the data window exists again
// (as the imports do) must not see the new window wipe the codes.
TEST_F(DataWindowUiTest, WindowCreatedAfterAnInstallKeepsTheInstalledGrid) {
    QString error;
    OpenSmall();
    prompter.messageAnswers.push_back(MsgAnswer::No);
    ASSERT_TRUE(DataFrame()->close());
    QApplication::processEvents();
    ASSERT_EQ(Data(), nullptr);
    // Fills the state directly while no data window exists. The window is made on the next line,
    // so its setup runs over a grid that already holds the data set.
    ASSERT_TRUE(OpenDataSetFile(state, CopyFixture("small.KVD"), &error)) << error.toStdString();
    main->ShowChild(main->DataWindow());
    EXPECT_EQ(state.DataGrid.TextMatrix(1, 0), QStringLiteral("BAS1"));
    // The setup of a new window must add its look without touching the codes: the symbol of the
    // first sample is still the loaded 1.
    EXPECT_EQ(state.DataGrid.TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(state.DataGrid.Rows(), state.SampleCount + 1);
    // The new window's look: light yellow behind cell (1, 1), a wide
    // column 0, every column left-aligned.
    EXPECT_EQ(state.DataGrid.CellBackColor(1, 1), QColor(255, 255, 192));
    EXPECT_EQ(state.DataGrid.ColWidth(0), 3000);
    for (int c = 0; c < state.DataGrid.Cols(); ++c)
        EXPECT_EQ(state.DataGrid.ColAlignment(c), Qt::AlignLeft | Qt::AlignVCenter) << c;
}

}  // namespace
}  // namespace kalvora::test
