/*
 * Drives the diagram menu and its two dialogs through the shell's main window, from the menu
 * action to the finished graph. Running an item stores a diagram key in the shared state and shows
 * the dialog for it; that dialog's button or space bar then plots whichever key is stored, so an
 * item has to be chosen before each plot. Results are read back from the state's graph slots, from
 * the messages recorded by the prompter and from a recording of the drawing calls. Slots count
 * from 1 and fill in the order the graphs are drawn, which is why the tests can name them by
 * number.
 */
#include "shell/shell_ui_support.h"

#include "canvas/canvas_test_util.h"
#include "canvas/kalplot.h"
#include "diagrams/diagram_dialog.h"
#include "diagrams/diagram_registry.h"
#include "platform/recording_surface.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace kalvora::test {
namespace {

class DiagramsUiTest : public ShellUiTest {
protected:
    // Null until the dialog exists, because qobject_cast passes a null through. Callers that may
    // run before the first opening test for that.
    LinearDiagramDialog* Form14() { return qobject_cast<LinearDiagramDialog*>(main->ExistingWindow("Form14")); }
    LogTernaryDiagramDialog* Form1() { return qobject_cast<LogTernaryDiagramDialog*>(main->ExistingWindow("Form1")); }
    // Both the widget and the MDI window around it must be visible. A null widget counts as not
    // shown, so this can be asked about a dialog that was never opened.
    bool Shown(QWidget* w) {
        QMdiSubWindow* sub = w ? main->SubWindowOf(w) : nullptr;
        return sub && sub->isVisible() && w->isVisible();
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on to its next line.
    void Choose(const char* item) { ASSERT_TRUE(main->RunAction(QString::fromLatin1(item))); }
    // Matches the start of each recorded line and covers everything since the recorder was last
    // cleared, not just the latest plot.
    int Count(const QString& prefix) const {
        int n = 0;
        for (const QString& l : recorder.Lines()) n += l.startsWith(prefix) ? 1 : 0;
        return n;
    }
    // Collects lines only while it is attached with SetMetafileRecorder. The tests detach it right
    // after the drawing they want to measure.
    RecordingSurface recorder;
};

TEST_F(DiagramsUiTest, MenuItemsStoreTheirKeysAndOpenTheirDialogs) {
    // Menu item, the key it must store, and whether it opens Form14 (true) or Form1 (false).
    const std::vector<std::tuple<const char*, const char*, bool>> items = {
        {"opzPecceTaylor", "PecceTay", true},
        {"opzMiddle", "Middle", true},
        {"opzTASLeBas", "LeBas", true},
        {"opzAlkaliesSilicaCoxV", "coxV", true},
        {"opzAlkaliesSilicaCoxP", "coxP", true},
        {"opzAndesiteTypeaGill", "gill", true},
        {"opzSiO2FM", "Myas", true},
        {"opzAFM1968", "AFM-Kuno", false},
        {"opzAFM1971", "AFM-Irvine", false},
        {"opzTiZrBin", "TiZrPearce", true},
        {"opzTaYbThYb", "TaYbThYb", false},
        {"opzCrY", "CrY", false},
        {"opzTiZrY", "TiZrY", false},
        {"opzTiZrSr", "TiZrSr", false},
        {"opzNbZrY", "NbZrY", false},
        {"opzThHfTa", "ThHfTa", false},
        {"opzNbY", "NbY", false},
        {"opzTaYb", "TaYb", false},
        {"opzRbYNb", "Rb(YNb)", false},
        {"opzRbYbTa", "Rb(YbTa)", false},
        {"opz87Sr86SrVs143Nd144Nd", "87Sr86SrVs143Nd144Nd", true},
        {"opz206Pb204PbVs143Nd144Nd", "206Pb204PbVs143Nd144Nd", true},
        {"opz206Pb204PbVs87Sr86Sr", "206Pb204PbVs87Sr86Sr", true},
        {"opz206Pb204PbVs208Pb204Pb", "206Pb204PbVs208Pb204Pb", true},
        {"opz206Pb204PbVs207Pb204Pb", "206Pb204PbVs207Pb204Pb", true},
    };
    for (const auto& [item, key, linear] : items) {
        SCOPED_TRACE(item);
        // Spoils the size field first, so that finding 500 afterwards proves the item refilled it.
        // On the first pass there is no Form14 yet to spoil.
        if (Form14()) Form14()->Text1->setText("640");
        Choose(item);
        EXPECT_EQ(state.diagrams.DiagramKey, QString::fromLatin1(key));
        // Looked up after the choice, since choosing the item may be what creates the dialog.
        QWidget* dialog = linear ? static_cast<QWidget*>(Form14()) : static_cast<QWidget*>(Form1());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Shown(dialog));
        if (linear) {
            EXPECT_EQ(Form14()->Text1->text(), "500");
            EXPECT_EQ(Form14()->Text2->text(), "350");
        } else if (Form14()) {
            EXPECT_EQ(Form14()->Text1->text(), "640");  // a Form1 item leaves Form14 alone
        }
    }
    EXPECT_TRUE(prompter.records.empty());
    // These two items are hidden from the menu, yet the loop above ran them by name.
    EXPECT_FALSE(main->Action("opz206Pb204PbVs208Pb204Pb")->isVisible());
    EXPECT_FALSE(main->Action("opz206Pb204PbVs207Pb204Pb")->isVisible());
    EXPECT_TRUE(main->Action("opzGranTri")->isVisible());
}

// Takes its items from the table itself, so a new entry is covered without being listed here, and
// entries that are not plotted must open their dialog too. Many entries share a dialog, so the
// stored key is checked along with the window.
TEST_F(DiagramsUiTest, EveryEntryOfTheDiagramTableIsReachedFromItsMenuItem) {
    for (const DiagramEntry& e : Diagrams()) {
        SCOPED_TRACE(e.menuControl.toStdString());
        ASSERT_TRUE(main->RunAction(e.menuControl));
        EXPECT_EQ(state.diagrams.DiagramKey, e.key);
        EXPECT_TRUE(Shown(e.dialog == DiagramDialog::Linear ? static_cast<QWidget*>(Form14())
                                                            : static_cast<QWidget*>(Form1())));
    }
}

TEST_F(DiagramsUiTest, QfAnorRunsTheNormUntilItSucceeds) {
    // Without data the norm cannot be computed: it says so and stays undone.
    Choose("opzQFANOR");
    EXPECT_EQ(state.diagrams.DiagramKey, "Strelemaitre");
    EXPECT_EQ(state.CipwDone, kFalse);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Shown(Form14()));
    OpenExample();
    // Drops the message of the failed first run, so the check below speaks for the second choice
    // alone.
    prompter.ClearRecords();
    Choose("opzQFANOR");
    EXPECT_EQ(state.CipwDone, kTrue);
    EXPECT_TRUE(Messages().empty());
    Form14()->Command6->click();
    EXPECT_FALSE(Shown(Form14()));
    EXPECT_EQ(state.graphs.GraphWindows(1).Caption(),
              "Fig.1: Q'(F')-ANOR (Right mouse click for option - Double click to change)");
    EXPECT_EQ(state.graphs.GraphPointCount[1], 19);
}

TEST_F(DiagramsUiTest, TasThroughTheLinearDialog) {
    OpenExample();
    Choose("opzTASLeBas");
    ASSERT_TRUE(Shown(Form14()));
    KalplotObj(state).SetMetafileRecorder(&recorder);
    QTest::keyClick(Form14()->Combo4->lineEdit(), Qt::Key_Space);  // the space bar plots
    KalplotObj(state).SetMetafileRecorder(nullptr);
    EXPECT_FALSE(Shown(Form14()));
    ASSERT_EQ(state.graphs.GraphSlotUsed[1], 1);
    EXPECT_TRUE(state.graphs.GraphWindows(1).IsShown());
    ASSERT_NE(main->GraphSubWindow(1), nullptr);
    EXPECT_TRUE(main->GraphSubWindow(1)->isVisible());
    EXPECT_EQ(state.graphs.GraphDiagramName[1], "LeBas");
    // Columns count from 1, so the index ElementCount is the last one: the sum was appended behind
    // the loaded data.
    EXPECT_EQ(state.ElementNames[state.ElementCount], "(Na2O+K2O)");
    EXPECT_EQ(state.graphs.GraphPointCount[1], 19);
    // 28 boundaries and 23 names over the axes, then the samples.
    EXPECT_GE(Count("Polyline"), 28);
    // The recording holds 43 text lines in all: 43 - 2 - 9 - 9 leaves the 23 field names.
    EXPECT_EQ(Count("TextOut") - 2 /* titles */ - 9 /* X labels */ - 9 /* Y labels */, 23);
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
    // The Y title names the alkalies with the letter O, in the first drawing
    // and in the redraw alike.
    auto yTitles = [this] {
        int alkalies = 0;
        for (const QString& l : recorder.Lines()) {
            EXPECT_FALSE(l.contains("Na20")) << l.toStdString();
            if (l.startsWith("TextOut") && l.contains("\"(Na2O+K2O)\"")) ++alkalies;
        }
        return alkalies;
    };
    EXPECT_EQ(yTitles(), 1);
    // Without this the title of the first drawing would be counted again and the redraw would give
    // 2.
    recorder.Clear();
    KalplotObj(state).SetMetafileRecorder(&recorder);
    main->RunAction("opzAggiorna");
    KalplotObj(state).SetMetafileRecorder(nullptr);
    EXPECT_EQ(yTitles(), 1);

    // Plot again: a second graph, the same columns.
    const int columns = state.ElementCount;
    // This diagram uses the alkali sum as well. An unchanged column count shows that the existing
    // column was reused, not appended a second time.
    Choose("opzAlkaliesSilicaCoxP");
    Form14()->Command6->click();
    EXPECT_EQ(state.graphs.GraphSlotUsed[2], 1);
    EXPECT_EQ(state.ElementCount, columns);
}

TEST_F(DiagramsUiTest, LogLogAndTernaryThroughTheSecondDialog) {
    OpenExample();
    Choose("opzNbY");
    ASSERT_TRUE(Shown(Form1()));
    Form1()->Combo4->setEditText("300x300");
    KalplotObj(state).SetMetafileRecorder(&recorder);
    QTest::keyClick(Form1()->Command3, Qt::Key_Space);  // the space bar on Cancel plots
    KalplotObj(state).SetMetafileRecorder(nullptr);
    EXPECT_FALSE(Shown(Form1()));
    EXPECT_EQ(state.graphs.GraphDiagramSize[1], 1);
    EXPECT_EQ(state.graphs.GraphPointCount[1], 18);  // one sample has no Nb
    EXPECT_GE(Count("Polyline"), 4);
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));

    // A refusal keeps the dialog open for another try.
    Choose("opzThHfTa");
    prompter.ClearRecords();
    Form1()->Command6->click();
    EXPECT_EQ(Messages(),
              (std::vector<std::pair<QString, QString>>{{"An Error Occurred: I'm not able to identify Hf", "Error"}}));
    EXPECT_TRUE(Shown(Form1()));
    // The refused plot took no slot, so the AFM diagram below lands in slot 2, right after Nb-Y in
    // slot 1.
    EXPECT_EQ(state.graphs.GraphSlotUsed[2], 0);
    // Clicking this button closes the dialog without plotting, unlike the space bar pressed on it
    // above.
    Form1()->Command3->click();
    EXPECT_FALSE(Shown(Form1()));

    Choose("opzAFM1968");
    Form1()->Command6->click();
    EXPECT_EQ(state.graphs.GraphIsTriangular[2], kTrue);
    EXPECT_EQ(state.graphs.GraphPointCount[2], 19);
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 2));
}

// A double click on any of the six log-log diagrams fills the options
// dialog with decade exponents, not linear limits.
TEST_F(DiagramsUiTest, DoubleClickFillsEveryLogLogDiagramAlike) {
    OpenExample();
    // The name goes in one past the last column before the count is raised to include it. The
    // values follow for samples 1 to SampleCount, all positive because a logarithmic axis cannot
    // place zero or less.
    state.ElementNames[state.ElementCount + 1] = "Cr";  // a Cr column for the Cr-Y diagram
    state.ElementCount = static_cast<int16_t>(state.ElementCount + 1);
    for (int s = 1; s <= state.SampleCount; ++s) state.SampleValues(s, state.ElementCount) = 300;
    for (const char* item : {"opzCrY", "opzNbY"}) {
        SCOPED_TRACE(item);
        Choose(item);
        Form1()->Command6->click();
        const int g = state.graphs.CurrentGraph;
        ASSERT_EQ(state.graphs.GraphAxisMode[g], "logx-logy");
        // Emitting a signal with no listener does nothing, so this stops the test before it looks
        // for a dialog nobody would open.
        ASSERT_TRUE(state.events.HasListener(&AppEvents::graphDoubleClicked));
        emit state.events.graphDoubleClicked(GraphDoubleClick::DiagramOptions, g);
        QWidget* f = main->ExistingWindow("Form4");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->findChild<QLabel*>("Label8")->text(), "LOG");
        EXPECT_EQ(f->findChild<QLabel*>("Label7")->text(), "LOG");
        // isHidden reads the field's own flag, so the answer does not depend on whether the parent
        // dialog is on screen.
        EXPECT_TRUE(f->findChild<QLineEdit*>("Text1")->isHidden());
        EXPECT_FALSE(f->findChild<QLineEdit*>("Text8")->isHidden());
        // Relies on the loop order: Cr-Y is in slot 1 and expects "2", Nb-Y is in slot 2 and
        // expects "3".
        EXPECT_EQ(f->findChild<QLineEdit*>("Text8")->text(), QString::number(2 + (g == 2 ? 1 : 0)));  // 10^2, 10^3
    }
}

}  // namespace
}  // namespace kalvora::test
