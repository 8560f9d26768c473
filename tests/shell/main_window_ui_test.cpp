/*
 * Drives the main window as a user would, through menu actions, toolbar buttons, mouse clicks and
 * closing, then checks the program state, the dialogs asked for and the windows on view. The tests
 * on the shared fixture start with a window already loaded on a fresh state; the icon, design text
 * and splash tests build their own objects instead. Answers to dialogs must be queued on the
 * prompter before the action that asks for them, and what was asked is read back from its records.
 * Those records pile up from one action to the next, so a test clears them before the step whose
 * dialogs it counts.
 */
#include "shell_ui_support.h"

#include "canvas/kalplot.h"
#include "platform/flex_grid_widget.h"
#include "shell/about_dialog.h"
#include "shell/form_shells_window.h"
#include "shell/splash_window.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace kalvora::test {
namespace {

using MainWindowUiTest = ShellUiTest;

// Every item of the menus: control name, caption, visible.
struct MenuItem {
    const char* name;
    const char* caption;
    bool visible;
};
// Menu bar entries and popup entries stand side by side here, and the diagrams are sampled:
// opzTASLeBas, for one, is absent. Doubled and trailing blanks in a caption are part of the
// compared text.
const MenuItem kMenuItems[] = {
    {"opz1ope", "Open", true},
    {"opzProject", "Project (.PRJ)", false},
    {"opzFileKalvora", "file data file (.KVD)", true},
    {"opzImport", "Import", true},
    {"opzopenxls", "file ANALYSIS (.XLS)", false},
    {"opzImportWSymbol", "file Excel (.XLS)", true},
    {"opzRoc", "file IgpetWin (.ROC)", true},
    {"opz1Sav", "Save", true},
    {"opzSaveproj", "Project (.PRJ)", false},
    {"opzSaveKalvora", "data file  (.KVD)", true},
    {"opzExit", "Exit", true},
    {"opz_binaryPlot", "Binary Plot", true},
    {"opzTriangularPlot", "Triangular Plot", true},
    {"opzREE", "REE", true},
    {"opzOtherSpi", "Other Spider", true},
    {"opzQFANOR", "[Q'(F')-ANOR] - volcanic -after Streckeisen & LeMaitre, 1979", true},
    {"opzAFM1971", "after Irvine & Baragar, 1971 ", true},
    {"opzTiZrSr", "[Ti-Zr-Sr] - afterPearce & Cann, 1973", true},
    {"opzGranTri", "Triangular", true},
    {"opz87Sr86SrVs143Nd144Nd", "87Sr/86Sr Vs 143Nd/144Nd", true},
    {"opz206Pb204PbVs87Sr86Sr", "206Pb/204Pb Vs 87Sr/86Sr", true},
    {"opz206Pb204PbVs208Pb204Pb", "206Pb/204Pb Vs 208Pb/204Pb", false},
    {"opz206Pb204PbVs207Pb204Pb", "206Pb/204Pb Vs 207Pb/204Pb", false},
    {"opzleg", "Legend", true},
    {"opzTable", "DataTable", true},
    {"opzElabInput", "Operation", true},
    {"opzCIPWTABLE", "CIPW Table", true},
    {"opzREETable", "REE Table", true},
    {"opzPartition", "Partition Coefficent DB", true},
    {"opzMassBalance", "Mass Balance", true},
    {"opzArrange", "Arrange Windows", true},
    {"opzAbout", "About...", true},
    {"opzcopiasel2", "Copy Selection", true},
    {"opzCercaCamp", "Search Sample in Data Table ", true},
    {"opzCopiaSelezione", "Copy Selection", true},
    {"opzCopyStromer", "copy", true},
    {"opzcopia", "Copy Graph ", false},
    {"opzSalvaGrafico", "Save Graph (.wmf)", false},
    {"opzCangeModel", "Change Model", false},
    {"opzSpidermodels", "Trace Elements Models", false},
    {"opzArrange1", "Arrange Windows", true},
};

TEST_F(MainWindowUiTest, MenuItemsHaveTheirCaptionsAndVisibilityAndNoAccessKeys) {
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Kalvora"));
    for (const MenuItem& m : kMenuItems) {
        // The lookup goes by control name alone, so an entry may move to another menu without
        // failing here; menu_order_ui_test.cpp guards the order.
        QAction* a = main->Action(QString::fromLatin1(m.name));
        ASSERT_NE(a, nullptr) << m.name;
        // Caption gives a plain '&', as in "Irvine & Baragar", while the action's own text has to
        // hold it doubled, which the access key check further down relies on.
        EXPECT_EQ(MDIForm1::Caption(a), QString::fromLatin1(m.caption)) << m.name;
        // An action's visibility is a flag of its own, so it can be read while the menu that holds
        // it is closed.
        EXPECT_EQ(a->isVisible(), m.visible) << m.name;
    }
    // Menu bar order and no access key anywhere: every '&' is doubled.
    QStringList top;
    for (QAction* a : main->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, QStringList({"File", "Plot", "Windows"}));
    for (QMenu* m : main->findChildren<QMenu*>()) {
        // findChildren searches the whole widget tree, so the rule is applied just to menus that
        // carry one of the two name prefixes. The comparison is case-sensitive, and mnupopup2
        // passes it as well as mnuPopup1.
        if (!m->objectName().startsWith(QStringLiteral("opz")) && !m->objectName().startsWith(QStringLiteral("mnu")))
            continue;
        for (QAction* a : m->actions()) {
            const QString t = a->text();
            // Doubled signs are taken out first, so what remains would be an access key. "A && B"
            // leaves no '&' and passes; "A & B" keeps one and fails.
            EXPECT_FALSE(QString(t).replace(QStringLiteral("&&"), QString()).contains(u'&')) << t.toStdString();
        }
    }
    // The Diagram menu has 26 diagram items, two of them hidden, besides the
    // granites' "Triangular", which has no sub-items.
    int items = 0, hidden = 0;
    // A std::function is used because the lambda has to call itself for submenus. The total is
    // made up of 8 + 2 general diagrams, 3 + 4 for basalts, 4 for granites and 5 mantle
    // end-members.
    std::function<void(QMenu*)> count = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) count(a->menu());
            else if (a->objectName() != QStringLiteral("opzGranTri")) {
                ++items;
                if (!a->isVisible()) ++hidden;
            }
        }
    };
    count(main->Menu(QStringLiteral("mnuDiagram")));
    EXPECT_EQ(items, 26);
    EXPECT_EQ(hidden, 2);
}

TEST_F(MainWindowUiTest, ToolbarHasTwentySixButtonsWithTheirTooltips) {
    // Button numbers count from 1 and include the separators, which is why the real buttons have
    // the even numbers.
    const std::pair<int, const char*> tips[] = {
        {2, "Open (.KVD;.KVR) "}, {4, "Import Data"},          {6, "Save (.KVD;.KVR)"},
        {8, "New Binary Plot"},   {10, "New Triangular Plot"}, {12, "New Spider Plot"},
        {14, "New Diagram"},      {16, "Mass Balance"},        {18, "Legend"},
        {20, "Data Table"},       {22, "Operation Window"},    {24, "Arrange Windows"},
        {26, "About Kalvora"}};
    // The odd numbers 1 to 25 give 13 separators, which with the 13 tooltips above account for all
    // 26 entries.
    for (int n = 1; n <= 26; n += 2) {
        ASSERT_NE(main->ToolbarButton(n), nullptr) << n;
        EXPECT_TRUE(main->ToolbarButton(n)->isSeparator()) << n;
    }
    for (const auto& [n, tip] : tips) {
        ASSERT_NE(main->ToolbarButton(n), nullptr) << n;
        EXPECT_FALSE(main->ToolbarButton(n)->isSeparator()) << n;
        EXPECT_EQ(main->ToolbarButton(n)->toolTip(), QString::fromLatin1(tip)) << n;
    }
    // The size check catches an entry added past number 26, which neither loop would look at.
    EXPECT_EQ(main->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions().size(), 26);
    // Button 2 drops the File > Open submenu down, the same menu with the
    // same hidden items.
    main->ToolbarButton(2)->trigger();
    QMenu* open = main->Menu(QStringLiteral("opz1ope"));
    EXPECT_TRUE(open->isVisible());
    // A dropped-down menu stays open until something closes it, so the test does that itself.
    open->hide();
}

TEST_F(MainWindowUiTest, LoadEmptiesTheStatusBarCreatesTheDataWindowAndFillsTheReeNames) {
    // The fixture has already called MakeVisible, and with that the design texts of the panels
    // have given way to empty ones.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(main->Panel(i)->text(), QString()) << i;
    EXPECT_TRUE(main->isMaximized());
    EXPECT_EQ(state.DataLoaded, kFalse);
    // No form but the REE spiders dialog (whose load reads the default
    // table) is made before its first reference; then each (a shell or a
    // subsystem's own) is made hidden.
    for (int n = 1; n <= 34; ++n)
        if (n != 8) {
            // ExistingWindow just looks a form up, so it can be asked without causing the creation
            // that Window would.
            EXPECT_EQ(main->ExistingWindow(QStringLiteral("Form%1").arg(n)), nullptr) << n;
        }
    auto form = [&](int n) { return main->Window(QStringLiteral("Form%1").arg(n)); };
    // Form15 is left out on purpose: the check after the loop wants it still absent once all these
    // have been made.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18}) {
        ASSERT_NE(form(n), nullptr) << n;
        EXPECT_FALSE(form(n)->isVisible()) << n;
    }
    EXPECT_EQ(main->ExistingWindow(QStringLiteral("Form15")), nullptr);
    EXPECT_EQ(form(2)->windowTitle(), QStringLiteral("Binary Plot"));
    EXPECT_EQ(form(12)->windowTitle(), QStringLiteral("Models"));
    ASSERT_NE(Data(), nullptr);
    EXPECT_FALSE(DataShown());
    // These are the dimensions of the empty grid before a file is opened.
    EXPECT_EQ(state.DataGrid.Rows(), 30);
    EXPECT_EQ(state.DataGrid.Cols(), 10);
    // The names are counted from index 1, so 15 entries end with Lu at 15, and the next one has to
    // be empty.
    EXPECT_EQ(state.ReeNames[1], QStringLiteral("La"));
    EXPECT_EQ(state.ReeNames[15], QStringLiteral("Lu"));
    EXPECT_EQ(state.ReeNames[16], QString());
}

// The program icon is painted when asked for: a size asked alone gives the
// pixels of the icon painted at all its sizes, at each size and mode.
TEST(ProgramIconPainting, ASizeAskedAloneIsTheIconOfAllSizes) {
    const QIcon whole = ProgramIcon();
    static_cast<void>(whole.pixmap(20, 20));  // not one of its sizes: all of them painted
    // The first seven agree with the number of available sizes checked below. Of the rest, 20 and
    // 40 fall between two of those and 300 lies beyond the largest, so scaled results are compared
    // too.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 20, 40, 300})
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            // A new icon for each pass keeps pixmaps made for an earlier size or mode from hiding
            // a difference.
            const QIcon alone = ProgramIcon();
            // The comparison is made on QImage because its equality operator compares the pixels.
            EXPECT_EQ(alone.pixmap(QSize(size, size), mode).toImage(), whole.pixmap(QSize(size, size), mode).toImage())
                << size << " " << mode;
        }
    EXPECT_FALSE(ProgramIcon().isNull());
    EXPECT_EQ(ProgramIcon().availableSizes().size(), 7);
}

TEST(MainWindowDesign, StatusBarShowsItsDesignTextsBeforeLoad) {
    AppState state;
    ScriptedPrompter prompter;
    // The window is constructed but not made visible, so the load that empties the panels has not
    // run yet.
    MDIForm1 w(state, prompter);
    EXPECT_EQ(w.Panel(1)->text(), QStringLiteral("Campione:"));
    EXPECT_EQ(w.Panel(2)->text(), QStringLiteral("X="));
    EXPECT_EQ(w.Panel(3)->text(), QStringLiteral("Y="));
}

TEST_F(MainWindowUiTest, OpenShowsTheDataWindowAndFillsTheSampleListsOnce) {
    // A count other than zero is planted first, or the reset by a successful open could not be
    // seen.
    state.graphs.GraphModelCount[3] = 4;
    OpenSmall();
    // Exactly one record means that the file dialog came up and no message followed it.
    ASSERT_EQ(prompter.records.size(), 1u);
    const auto& r = prompter.records[0];
    EXPECT_EQ(r.kind, ScriptedPrompter::Record::OpenFile);
    EXPECT_EQ(r.title, QStringLiteral("Open Data(.KVD) ..."));
    EXPECT_EQ(r.filter, QStringLiteral("*.KVD"));
    // With nothing opened before, the dialog starts from the pattern in place of a file name.
    EXPECT_EQ(r.text, QStringLiteral("*.KVD"));
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.graphs.GraphModelCount[3], 0);
    EXPECT_TRUE(DataShown());
    // Window creates a form that is not there yet, so from here on at the latest Form12 exists.
    // The direct findChild on ExistingWindow further down depends on that, and the second load
    // meets a form whose lists can already be filled.
    EXPECT_FALSE(main->Window(QStringLiteral("Form12"))->isVisible());
    EXPECT_FALSE(main->Window(QStringLiteral("Form7"))->isVisible());
    // A second load lists the samples once, not twice.
    OpenSmall();
    std::vector<QComboBox*> lists;
    for (const char* name : {"Combo1", "Combo5", "Combo7", "Combo8"})
        lists.push_back(
            main->ExistingWindow(QStringLiteral("Form12"))->findChild<QComboBox*>(QString::fromLatin1(name)));
    // The REE spiders dialog and the REE table are their subsystem's own
    // forms; the dialog, made at its first use, lists the last load's names.
    EXPECT_EQ(main->ExistingWindow(QStringLiteral("Form8")), nullptr);
    // This call creates Form8, after both loads are over, so its list has to be filled from the
    // state and not by the open command.
    lists.push_back(main->Window(QStringLiteral("Form8"))->findChild<QComboBox*>(QStringLiteral("Combo1")));
    for (QComboBox* list : lists) {
        ASSERT_NE(list, nullptr);
        // The small file has four samples; a list that was added to without being emptied would
        // show 8 after the second load.
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->itemText(0), QStringLiteral("BAS1"));
        EXPECT_EQ(list->itemText(3), QStringLiteral("RHY4"));
    }
    // Form9 is looked up and not created here, so it must have come into being during the load.
    auto* reeView = qobject_cast<FlexGridWidget*>(
        main->ExistingWindow(QStringLiteral("Form9"))->findChild<QTableView*>(QStringLiteral("MSFG1")));
    ASSERT_NE(reeView, nullptr);
    FlexGridModel* ree = &reeView->Grid();
    // One heading row, four samples and the row of means give 6, with the means last at row 5.
    EXPECT_EQ(ree->Rows(), 6);
    EXPECT_EQ(ree->TextMatrix(5, 0), QStringLiteral("mean"));
    EXPECT_EQ(ree->TextMatrix(2, 0), QStringLiteral("AND2"));
    FlexGridModel* cipw = &state.norms.CipwTable;
    // This table has no row of means: the heading and four samples make 5, so row 4 is the last
    // sample.
    EXPECT_EQ(cipw->Rows(), 5);
    EXPECT_EQ(cipw->Cols(), 33);
    EXPECT_EQ(cipw->TextMatrix(4, 0), QStringLiteral("RHY4"));
}

TEST_F(MainWindowUiTest, CancelledOpenChangesNothingNotEvenTheModelCounts) {
    OpenSmall();
    // The count is set after the first open because a successful open puts the counts back to
    // zero.
    state.graphs.GraphModelCount[1] = 2;
    main->Action(QStringLiteral("opzFileKalvora"))->trigger();  // no answer queued: Cancel
    EXPECT_EQ(state.graphs.GraphModelCount[1], 2);
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.SampleCount, 4);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowUiTest, OpenOverAnEditedDataSetAsksTheClosingQuestionFirst) {
    const QString small = OpenSmall();
    prompter.ClearRecords();
    OpenThroughMenu(small);  // nothing edited: no question
    EXPECT_TRUE(Messages().empty());
    state.DataEdited = true;
    // The name is changed directly in the state, as a mark that shows later whether the data set
    // was kept or read again.
    state.SampleNames[1] = QStringLiteral("edited");
    prompter.messageAnswers.push_back(MsgAnswer::Cancel);
    OpenThroughMenu(small);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].second, QStringLiteral("Attenzione!"));
    EXPECT_EQ(state.SampleNames[1], QStringLiteral("edited")) << "Cancel keeps everything";
    // OpenThroughMenu queues the path before it triggers the command, so a path still in the queue
    // shows that the file dialog was never reached.
    EXPECT_EQ(prompter.openAnswers.size(), 1u) << "no file dialog after Cancel";
    // The path left over from the cancelled open has to go, or the next open would find two of
    // them queued.
    prompter.openAnswers.clear();
    prompter.ClearRecords();
    prompter.messageAnswers.push_back(MsgAnswer::No);
    OpenThroughMenu(small);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_NE(state.SampleNames[1], QStringLiteral("edited")) << "No discards the edits";
    // Reading the file again also resets the edited flag, so a further open would not ask.
    EXPECT_FALSE(state.DataEdited);
}

TEST_F(MainWindowUiTest, UnreadableFileShowsTheErrorAndKeepsTheLoadedData) {
    OpenSmall();
    const auto bad = folder.path() / "bad.KVD";
    // The third line has abc in the MgO column, where a number is required, and it is this line
    // number that the message has to give. The file is otherwise laid out as heading counts,
    // column names and one sample.
    WriteFileBytes(bad, "2,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\"MgO\",\r\n\"S1\",1,2,1,abc,");
    const auto missing = folder.path() / "nothere.KVD";
    // A value that a successful open would clear shows whether a failed one stops before it
    // touches the graphs.
    state.graphs.GraphModelCount[5] = 3;
    // The message says what was wrong: the line of the bad field, or the
    // file that is not there.
    const std::pair<std::filesystem::path, QString> cases[] = {
        {bad, QStringLiteral("An Error Occurred: the data file cannot be read (line 3: a field is not a number).")},
        {missing, QStringLiteral("An Error Occurred: cannot open %1: no such file.")
                      .arg(QString::fromStdString(missing.string()))}};
    for (const auto& [p, message] : cases) {
        prompter.ClearRecords();
        OpenThroughMenu(QString::fromStdString(p.string()));
        const auto msgs = Messages();
        ASSERT_EQ(msgs.size(), 1u) << p;
        EXPECT_EQ(msgs[0].first, message);
        EXPECT_EQ(msgs[0].second, QStringLiteral("Error"));
        EXPECT_EQ(state.DataLoaded, kTrue);
        EXPECT_EQ(state.SampleCount, 4);
        // Row 4 holds the last of the four samples, so finding it here shows that the grid was not
        // emptied or partly overwritten.
        EXPECT_EQ(state.DataGrid.TextMatrix(4, 0), QStringLiteral("RHY4"));
        EXPECT_TRUE(DataShown());
        EXPECT_EQ(state.graphs.GraphModelCount[5], 3);
    }
}

TEST_F(MainWindowUiTest, SaveProposesTheOpenedNameAndAppendsTheSuffix) {
    // The full path is kept because the save dialog has to propose it as its starting text.
    const QString opened = OpenSmall();
    prompter.ClearRecords();
    const auto chosen = folder.path() / "rocks.kvd";
    prompter.saveAnswers.push_back(QString::fromStdString(chosen.string()));
    main->Action(QStringLiteral("opzSaveKalvora"))->trigger();
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].kind, ScriptedPrompter::Record::SaveFile);
    EXPECT_EQ(prompter.records[0].title, QStringLiteral("Save Data(.KVD) ..."));
    EXPECT_EQ(prompter.records[0].filter, QStringLiteral("*.KVD"));
    EXPECT_EQ(prompter.records[0].text, opened);
    // The suffix is added although the chosen name already ends in its lower-case form: rocks.kvd
    // is written as rocks.kvd.KVD, and nothing appears under the shorter name.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "rocks.kvd.KVD"));
    EXPECT_FALSE(std::filesystem::exists(chosen));
}

TEST_F(MainWindowUiTest, DataTableCommandShowsTheWindowOnlyWithData) {
    main->Action(QStringLiteral("opzTable"))->trigger();
    EXPECT_FALSE(DataShown());
    OpenSmall();
    // Hiding the window does not unload the data set, which is why the command can bring it back
    // afterwards.
    Data()->HideButton()->click();
    EXPECT_FALSE(DataShown());
    EXPECT_EQ(state.DataLoaded, kTrue);
    main->ToolbarButton(20)->trigger();
    EXPECT_TRUE(DataShown());
}

TEST_F(MainWindowUiTest, ArrangeCascadesTheGraphWindowsInUse) {
    // The array is indexed by graph slot number, and slots without a window stay null.
    std::array<QMdiSubWindow*, 16> subs{};
    for (int g : {2, 5, 7, 9}) {
        // The MDI area takes the new widget over inside its subwindow, so the test does not delete
        // either.
        subs[g] = main->MdiArea()->addSubWindow(new QWidget);
        subs[g]->resize(200, 150);
        // All start at a point that the cascade does not use, so a window that was moved can be
        // told from one left alone.
        subs[g]->move(300, 300);
        subs[g]->show();
        // The arrange command needs both things: the window registered for its slot, and the slot
        // marked as used in the state.
        main->SetGraphSubWindow(g, subs[g]);
        state.graphs.GraphSlotUsed[g] = 1;
    }
    subs[7]->showMinimized();           // cannot be moved: skipped
    state.graphs.GraphSlotUsed[9] = 0;  // not in use: left alone
    main->ToolbarButton(24)->trigger();
    EXPECT_EQ(subs[2]->pos(), QPoint(0, 0));
    // Integer division gives a step of (6, 20) pixels. Slot 5 is the second window to be placed,
    // so it is one step from the corner; the empty slots 3 and 4 add nothing.
    EXPECT_EQ(subs[5]->pos(), QPoint(100 / 15, 300 / 15));
    EXPECT_EQ(subs[9]->pos(), QPoint(300, 300));
    EXPECT_EQ(subs[2]->size(), QSize(200, 150));
}

TEST_F(MainWindowUiTest, ExitEndsAtOnceWithoutTheQuestion) {
    OpenSmall();
    prompter.ClearRecords();
    main->Action(QStringLiteral("opzExit"))->trigger();
    // The fixture's exit handler merely counts, so the test program goes on running after Exit.
    EXPECT_EQ(exitCalls, 1);
    EXPECT_TRUE(prompter.records.empty());
}

// Exit with a data set edited since its load asks the closing question:
// Yes saves and ends, No ends without saving, Cancel (or a save that does not
// happen) keeps the program and the data set.
TEST_F(MainWindowUiTest, ExitAfterAnEditAsksTheClosingQuestion) {
    // Each case pairs an answer to the closing question with what has to follow: whether the exit
    // handler runs, and whether the file is written.
    struct Case {
        const char* name;
        MsgAnswer answer;
        bool saveChosen;  // Yes: a file is chosen in the save dialog
        bool exits;
        bool written;
    } cases[] = {
        {"no", MsgAnswer::No, false, true, false},
        {"cancel", MsgAnswer::Cancel, false, false, false},
        {"yes", MsgAnswer::Yes, true, true, true},
        {"yes, save cancelled", MsgAnswer::Yes, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.DataEdited = false;  // the open below replaces the data set without a question
        OpenSmall();
        ASSERT_FALSE(state.DataEdited);
        state.DataGrid.SetCurrentCell(1, 1);
        // The key goes through the data window, so the edited flag is set by the real editing path
        // and not by the test.
        Data()->GridKeyPress(u'5');
        ASSERT_TRUE(state.DataEdited);
        prompter.ClearRecords();
        exitCalls = 0;
        const auto saved = folder.path() / "saved.KVD";
        // A file written by an earlier case would pass for one written by this case. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(saved);
        prompter.messageAnswers.push_back(c.answer);
        // Just the answer Yes leads on to the save dialog, and an empty optional there stands for
        // Cancel.
        if (c.answer == MsgAnswer::Yes)
            prompter.saveAnswers.push_back(c.saveChosen ? std::optional<QString>(QString::fromStdString(saved.string()))
                                                        : std::nullopt);
        main->Action(QStringLiteral("opzExit"))->trigger();
        const auto msgs = Messages();
        ASSERT_GE(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].first, QStringLiteral("If you close this window you will loose all data! Do you want to "
                                                "save data in a .KVD file?"));
        EXPECT_EQ(msgs[0].second, QStringLiteral("Attenzione!"));
        EXPECT_EQ(exitCalls, c.exits ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(saved), c.written);
        // The data set stays loaded even in the cases that exit, because the counting handler ends
        // nothing.
        EXPECT_EQ(state.DataLoaded, kTrue);
        if (!c.exits) {
            EXPECT_EQ(state.DataGrid.TextMatrix(1, 1), QStringLiteral("5"));
        }
        // Answers that a case did not use must not reach the dialogs of the next one.
        prompter.messageAnswers.clear();
        prompter.saveAnswers.clear();
    }
    // Once saved, Exit ends at once again.
    prompter.ClearRecords();
    exitCalls = 0;
    // The last case cancelled its save, so the flag is cleared by hand to stand for a data set
    // without unsaved edits.
    state.DataEdited = false;
    main->Action(QStringLiteral("opzExit"))->trigger();
    EXPECT_EQ(exitCalls, 1);
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(MainWindowUiTest, ClosingTheMainWindowAsksAndCanBeCancelled) {
    // Nothing is edited in this test. Closing the window asks even so, whereas the Exit command
    // asks just when there are edits.
    OpenSmall();
    prompter.ClearRecords();
    prompter.messageAnswers.push_back(MsgAnswer::Cancel);
    // QWidget::close returns false when the close event was refused, which is how Cancel shows
    // here.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(DataShown());
    EXPECT_EQ(state.DataLoaded, kTrue);
    const auto msgs = Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].second, QStringLiteral("Attenzione!"));

    // A hidden data window asks all the same.
    Data()->HideButton()->click();
    prompter.messageAnswers.push_back(MsgAnswer::No);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(state.DataLoaded, kFalse);
    // The records were not cleared in between, so the two messages are one for each attempt to
    // close.
    EXPECT_EQ(Messages().size(), 2u);
}

TEST(Splash, StartupShowsTheMainWindowAndAClickHidesTheSplash) {
    TempProgramFolder folder;
    AppState state;
    state.ProgramFolder = folder.path();
    ScriptedPrompter prompter;
    MDIForm1 main(state, prompter);
    SplashWindow splash;
    main.SetSplash(&splash);
    // The clock gains half a second per reading, so it gives 86398, 86398.5, 86399 and 86399.5 and
    // then falls back to 0. A pause waiting for a time past 86400 would never end unless it allows
    // for that.
    FastClock clock(86398.0);  // the pauses cross midnight
    splash.RunStartup(clock, [&] { main.MakeVisible(); });
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.IsLoaded());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), splash.Picture().size());
    EXPECT_EQ(splash.VersionLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QTest::mouseClick(&splash, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
    // A click on the empty client area hides it as well.
    splash.show();
    // The area is a scroll area, whose mouse events arrive at its viewport, so the click has to be
    // sent there.
    QTest::mouseClick(main.MdiArea()->viewport(), Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(MainWindowUiTest, AboutBoxLinksAndOk) {
    main->ToolbarButton(26)->trigger();
    AboutDialog* about = main->About();
    ASSERT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    // It names the program and its version, and shows no placeholder.
    QStringList texts;
    for (const QLabel* l : about->findChildren<QLabel*>()) texts << l->text();
    // Labels are listed in the order findChildren meets them, so the label with the program name
    // has to be the first.
    EXPECT_EQ(texts.first(), QStringLiteral("Kalvora"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Version 0.1 - December 2026"))) << texts.join('|').toStdString();
    for (const QString& t : texts) {
        EXPECT_FALSE(t.contains(QStringLiteral("placeholder"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_FALSE(t.contains(u'@')) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Example Street"))) << t.toStdString();
    }
    auto colour = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
    // This is the colour before any mouse movement. Once the pointer has moved over the dialog the
    // link turns black and does not return to this green, as the last colour check shows.
    EXPECT_EQ(colour(about->WebLink()), QColor(0, 64, 0));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take the event over, so an event on the stack will
    // do and no real pointer is needed.
    QApplication::sendEvent(about->AuthorLink(), &move);
    EXPECT_EQ(colour(about->AuthorLink()), QColor(255, 0, 0));
    QMouseEvent moveBack(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // This movement goes to the dialog itself, outside the links, and that is what takes the
    // highlight away.
    QApplication::sendEvent(about, &moveBack);
    EXPECT_EQ(colour(about->AuthorLink()), QColor(0, 0, 0));
    EXPECT_EQ(colour(about->WebLink()), QColor(0, 0, 0));
    QTest::mouseClick(about->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
}

}  // namespace
}  // namespace kalvora::test

namespace kalvora::test {
namespace {

// The drawing object reports through the main window's prompter.
TEST_F(MainWindowUiTest, DrawingMessagesGoThroughThePrompter) {
    // A graph slot is taken first because the base name of the metafile is worked out from the
    // slot number.
    state.graphs.CurrentGraph = TakeGraphSlot(state.graphs, prompter);
    QString file = GraphMetafileBase(state, state.graphs.CurrentGraph);
    KalplotObj(state).NewLogLogGraph(file, 9, main->Prompt());  // no such size type
    const auto msgs = Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].first, QStringLiteral("An Error Occurred"));
    EXPECT_EQ(msgs[0].second, QStringLiteral("Error"));
}

}  // namespace
}  // namespace kalvora::test
