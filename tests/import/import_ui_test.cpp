/*
 * Drives the import menu items through the real main window and checks what the user would then
 * see: the data window, the progress window, the column picker and the operand lists. Each test
 * queues a file choice in the scripted prompter, runs an action, and reads the outcome from the
 * shared state and from the windows. The order matters, because the command takes its answer from
 * the prompter while the action runs.
 */
#include "import/import_commands.h"
#include "import/import_window.h"
#include "operations/column_picker_window.h"
#include "operations/operation_window.h"

#include "shell/shell_ui_support.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

namespace kalvora::test {
namespace {

class ImportUiTest : public ShellUiTest {
protected:
    // The answer is queued before trigger(), which runs the connected command before it returns,
    // so callers can check the results on the next line.
    void Import(const char* item, const std::string& fixture) {
        prompter.openAnswers.push_back(CopyFixture(fixture));
        main->Action(QString::fromLatin1(item))->trigger();
    }
    QStringList Items(QComboBox* c) {
        QStringList v;
        for (int i = 0; i < c->count(); ++i) v.append(c->itemText(i));
        return v;
    }
    Form15* Progress() { return qobject_cast<Form15*>(main->ExistingWindow(QStringLiteral("Form15"))); }
    // A window placed in the main window sits inside a sub-window frame, and the frame's
    // visibility is what counts; without a frame the widget itself is asked.
    bool Shown(QWidget* w) {
        QWidget* frame = main->SubWindowOf(w) ? static_cast<QWidget*>(main->SubWindowOf(w)) : w;
        return w && frame->isVisible();
    }
};

TEST_F(ImportUiTest, TheImportItems) {
    const struct {
        const char* name;
        const char* caption;
        bool visible;
    } kItems[] = {
        {"opzImportWSymbol", "file Excel (.XLS)", true},
        {"opzRoc", "file IgpetWin (.ROC)", true},
        {"opzopenxls", "file ANALYSIS (.XLS)", false},
    };
    for (const auto& i : kItems) {
        QAction* a = main->Action(QString::fromLatin1(i.name));
        // Asserted, not expected, because the next lines dereference the action.
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(MDIForm1::Caption(a), QString::fromLatin1(i.caption));
        EXPECT_EQ(a->isVisible(), i.visible) << i.name;
    }
}

TEST_F(ImportUiTest, SpreadsheetImportFillsTheDataWindowAndShowsItsProgress) {
    Import("opzImportWSymbol", "import_new.xls");
    ASSERT_TRUE(Messages().empty()) << Messages().front().first.toStdString();
    EXPECT_TRUE(DataShown());
    // Row 0 holds the headings, so 6 rows mean 5 samples; the element names start at column 4,
    // after the sample name and three plot columns.
    EXPECT_EQ(state.DataGrid.Rows(), 6);
    EXPECT_EQ(state.DataGrid.Cols(), 7);
    EXPECT_EQ(state.DataGrid.TextMatrix(0, 4), "SiO2");
    // The progress window was shown with its label and bar, and is hidden
    // at the end.
    Form15* p = Progress();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(Shown(p));
    EXPECT_EQ(p->Label1()->text(), "Importing file .XLS");
    EXPECT_EQ(p->ProgressBar1()->minimum(), 0);
    EXPECT_EQ(p->ProgressBar1()->maximum(), 7);
    EXPECT_EQ(p->ProgressBar1()->value(), 7);
    EXPECT_TRUE(main->SubWindowOf(p)->windowTitle().isEmpty());
    // The picker offers every column, the derived one too.
    auto* picker = qobject_cast<ColumnPickerWindow*>(main->Window(QStringLiteral("Form13")));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Button(3)->text(), "Ti");
    EXPECT_FALSE(picker->Button(4)->isEnabled());

    // The append through the same item.
    Import("opzImportWSymbol", "append_other_order.xls");
    ASSERT_TRUE(Messages().empty());
    // The 5 samples loaded first plus 3 appended give 8, and sample s stands in grid row s, so row
    // 8 is the last one added.
    EXPECT_EQ(state.SampleCount, 8);
    EXPECT_EQ(state.DataGrid.TextMatrix(8, 0), "A3");
    EXPECT_TRUE(DataShown());
    EXPECT_EQ(picker->Button(3)->text(), "Ti");
    EXPECT_FALSE(picker->Button(4)->isEnabled()) << "the Ti column is reused, not added again";
}

TEST_F(ImportUiTest, RocImportRefillsTheOperationWindowsLists) {
    Import("opzImportWSymbol", "import_new.xls");
    // The Operation window is opened before the second import, so its lists already exist and have
    // to be refilled, not merely filled on creation.
    main->Action(QStringLiteral("opzElabInput"))->trigger();
    auto* op = qobject_cast<OperationWindow*>(main->ExistingWindow(QStringLiteral("Form6")));
    ASSERT_NE(op, nullptr);
    Import("opzRoc", "dummy_keys.ROC");
    ASSERT_TRUE(Messages().empty()) << Messages().front().first.toStdString();
    EXPECT_TRUE(DataShown());
    EXPECT_EQ(state.SampleCount, 3);
    const auto lists = op->findChildren<QComboBox*>();
    int filled = 0;
    // The columns read and the derived ones the import appended after them.
    QStringList columns;
    // Element names count from 1. Here they are SiO2, TiO2 and FeO as read, then FeOtot, Ti and
    // Fe.
    for (int e = 1; e <= state.ElementCount; ++e) columns << state.ElementNames[e];
    ASSERT_EQ(columns.mid(0, 3), QStringList({"SiO2", "TiO2", "FeO"}));
    for (QComboBox* c : lists)
        if (Items(c) == columns) ++filled;
    EXPECT_EQ(filled, 2) << "both operand lists hold the .ROC columns";

    // Read as a sheet: the progress window shows its own label.
    Import("opzRoc", "sheet_only.ROC");
    // The earlier .XLS import left its own label here and the text reading shows no progress, so
    // this label can only come from the sheet reading.
    EXPECT_EQ(Progress()->Label1()->text(), "Importing file IGPET file .ROC");
    EXPECT_FALSE(Shown(Progress()));
}

TEST_F(ImportUiTest, HiddenAnalysisItemRunsThroughItsAction) {
    prompter.openAnswers.push_back(CopyFixture("analysis.xls"));
    // Runs the item by name instead of through Import, which triggers the action directly.
    EXPECT_TRUE(main->RunAction(QStringLiteral("opzopenxls")));
    EXPECT_FALSE(main->Action(QStringLiteral("opzopenxls"))->isVisible()) << "it stays hidden";
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.SampleCount, 3);
    EXPECT_TRUE(DataShown());
    EXPECT_EQ(state.DataGrid.TextMatrix(1, 1), "3");
}

TEST_F(ImportUiTest, AFailedImportSaysWhyAndLeavesTheDataWindow) {
    OpenSmall();
    // Taken before the import, so the comparison below shows that the refused file left the grid's
    // size alone.
    const int rows = state.DataGrid.Rows();
    Import("opzRoc", "unreadable.ROC");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].second, "Attenzione!");
    EXPECT_TRUE(DataShown());
    EXPECT_EQ(state.DataGrid.Rows(), rows);
    EXPECT_EQ(state.DataLoaded, kTrue);
}

}  // namespace
}  // namespace kalvora::test
