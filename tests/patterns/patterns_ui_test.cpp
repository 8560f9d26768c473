// The pattern windows driven through the main window: the REE spiders
// dialog's Plot on the example data, the highlight, the Y-range dialog,
// Modify Spider, the picker, the Spiders dialog and the REE table item.

#include "canvas/canvas_test_util.h"
#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "patterns/eu_anomaly_dialog.h"
#include "patterns/pattern_drawing.h"
#include "patterns/patterns_window.h"
#include "patterns/ree.h"
#include "patterns/ree_spiders_dialog.h"
#include "patterns/sample_picker_dialog.h"
#include "patterns/spiders_dialog.h"
#include "patterns/spider.h"
#include "patterns/y_range_dialog.h"
#include "canvas/graph_window.h"
#include "shell/shell_ui_support.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <fstream>
#include <vector>

namespace kalvora::test {
namespace {

class PatternsUiTest : public ShellUiTest {
protected:
    ReeSpidersDialog* Form8() { return dynamic_cast<ReeSpidersDialog*>(main->Window("Form8")); }
    SpidersDialog* Form16() { return dynamic_cast<SpidersDialog*>(main->Window("Form16")); }
    bool Shown(QWidget* w) { return w && w->isVisible(); }
    FRMPICTURE* Graph(int g) { return qobject_cast<FRMPICTURE*>(main->GraphSubWindow(g)); }
    // REE > the dialog with every offered sample in the list > Plot.
    void PlotAllRee() {
        main->RunAction("opzREE");
        ReeSpidersDialog* d = Form8();
        ASSERT_TRUE(Shown(d));
        for (const QString& n : d->Candidates()) {
            d->combo1->setEditText(n);
            d->addButton->click();
        }
        d->plotButton->click();
    }
    int Plotted() const {
        int n = 0;
        for (int s = 1; s <= state.SampleCount; ++s)
            n += state.SampleFilterPass[s] != 0 && state.DataGrid.TextMatrix(s, 3) == "1" &&
                 state.DataGrid.TextMatrix(s, 1).toInt() > 0;
        return n;
    }
};

// The windows that installed the pattern and drawing objects have gone: a
// failing call still tells the prompter it was given, and nothing reaches
// the prompter of the windows.
TEST_F(PatternsUiTest, MessagesReachTheCallersPrompterAfterTheWindowsHaveGone) {
    main.reset();
    state.graphs.CurrentGraph = 1;
    state.graphs.GraphSlotUsed[1] = 1;
    const std::filesystem::path gone = folder.path() / "gone.txt";
    struct Case {
        const char* name;
        std::function<bool(Prompter&)> call;  // false: refused
        QString text;                         // the start of its one message
    };
    const std::vector<Case> cases = {
        {"spider reference", [&](Prompter& p) { return SpiderObj(state).CaricaNormalizzazioneSpider(gone, p); },
         "An Error Occurred: Spider Diagram Failed"},
        {"REE table", [&](Prompter& p) { return ReeObj(state).CaricaNormalizzazione(gone, p); },
         "An Error Occurred: REE-spider failed"},
        {"REE spider model", [&](Prompter& p) { return ReeObj(state).DeterminaValoriREEmod(1, 9, p); },
         "An Error Occurred:dello REE-spider failed"},
        {"log-log window of no size type",
         [&](Prompter& p) {
             QString file = GraphMetafileBase(state, 1);
             KalplotObj(state).NewLogLogGraph(file, 9, p);
             return false;
         },
         "An Error Occurred"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter later;
        EXPECT_FALSE(c.call(later));
        const std::vector<QString> texts = later.MessageTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(texts[0].startsWith(c.text)) << texts[0].toStdString();
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PatternsUiTest, ReeDialogNeedsDataAndEu) {
    main->RunAction("opzREE");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "An Error Occurred: open an input file first");
    EXPECT_FALSE(Shown(Form8()));
    OpenSmall();  // no Eu column
    main->RunAction("opzREE");
    EXPECT_EQ(Messages().back().first, "An Error Occurred: Eu have to be present in data table");
    EXPECT_FALSE(Shown(Form8()));
    // The default table was read at start-up.
    EXPECT_EQ(Form8()->label33[0]->text(), "0.332");
    EXPECT_EQ(Form8()->label33[4]->text(), "/");
    EXPECT_EQ(state.patterns.ReeReference[5], 0);
}

// The REE spiders dialog is made at its first use; the start-up read the
// default table.  Made later, it shows that table as it was read and
// leaves the state's table alone, as the dialog made at start-up did.
TEST_F(PatternsUiTest, ReeDialogMadeAtItsFirstUseShowsTheTableReadAtStartUp) {
    EXPECT_EQ(main->ExistingWindow("Form8"), nullptr);
    EXPECT_EQ(state.patterns.ReeReference[1], 0.332);
    EXPECT_EQ(state.patterns.ReeReference[5], 0);
    std::ofstream(folder.data() / "normREE-NAA-Haskin1968.txt", std::ios::binary) << "9,9,9,9,9,9,9,9,9,9,9,9,9,9,9\n";
    state.patterns.ReeReference[1] = 7;  // as another table read since would
    ASSERT_NE(Form8(), nullptr);
    EXPECT_EQ(Form8()->label33[0]->text(), "0.332");
    EXPECT_EQ(Form8()->label33[4]->text(), "/");
    EXPECT_EQ(state.patterns.ReeReference[1], 7);
}

TEST_F(PatternsUiTest, ReePlotOfTheExampleDrawsOnePatternPerPlottedSample) {
    OpenExample();
    PlotAllRee();
    EXPECT_TRUE(Messages().empty()) << Messages()[0].first.toStdString();
    EXPECT_FALSE(Shown(Form8()));
    EXPECT_EQ(state.graphs.GraphSlotUsed[1], 1);
    EXPECT_EQ(state.graphs.GraphIsREE[1], kTrue);
    EXPECT_EQ(state.graphs.GraphSpiderSampleCount[1], 20);
    EXPECT_EQ(state.patterns.PatternCount, Plotted());
    EXPECT_EQ(Plotted(), 19);  // BAS-06 has plot flag 0
    // Every REE is present in the example: markers green.
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(state.patterns.ReeMarkerColour[k], k == 5 ? kMarkerAbsent : kMarkerPresent);
    EXPECT_EQ(state.graphs.GraphYMin[1], 0.1);
    EXPECT_EQ(state.graphs.GraphYMax[1], 1000);
    EXPECT_TRUE(state.graphs.GraphWindows(1).IsShown());
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
}

TEST_F(PatternsUiTest, HoverHighlightNamesTheSampleAndMarksItsVertices) {
    OpenExample();
    PlotAllRee();
    ASSERT_EQ(state.graphs.GraphSlotUsed[1], 1);
    const float laOfFirst = state.graphs.PatternLog[1][1][1];
    ASSERT_NE(laOfFirst, 0.0f);
    FRMPICTURE* w = Graph(1);
    ASSERT_NE(w, nullptr);
    w->PictureMouseMove(2, 0.95, laOfFirst + 0.02);
    EXPECT_EQ(main->PanelText(1), "Campione: BAS-01");
    const PictureBox& pic = state.graphs.GraphWindows(1).Picture2;
    auto marker = [&](int i) { return pic.ShapeAt(GraphWindowModel::kShape3First + i); };
    EXPECT_TRUE(marker(1).visible);
    EXPECT_FALSE(marker(5).visible);  // Pm: no value of its own
    EXPECT_EQ(marker(1).y, laOfFirst);
    // Off the vertices nothing changes; a click hides the markers.
    w->PictureMouseMove(2, 1.5, laOfFirst);
    EXPECT_TRUE(marker(1).visible);
    w->PictureClick(2);
    EXPECT_FALSE(marker(1).visible);
    EXPECT_EQ(main->PanelText(1), "");
}

TEST_F(PatternsUiTest, YRangeDialogRedrawsInPlace) {
    OpenExample();
    PlotAllRee();
    ASSERT_NE(Graph(1), nullptr);
    Graph(1)->PictureDoubleClick(1);
    auto* y = dynamic_cast<YRangeDialog*>(main->Window("Form11"));
    ASSERT_TRUE(Shown(y));
    EXPECT_EQ(y->text2->text(), "0");
    EXPECT_EQ(y->text1->text(), "3");
    // Equal exponents are refused before anything changes.
    y->text2->setText("3");
    y->okButton->click();
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().first, "An Error Occurred: the top exponent must be greater than the bottom one");
    EXPECT_EQ(state.graphs.GraphYMin[1], 0.1);
    EXPECT_TRUE(Shown(y));
    y->text2->setText("1");
    QTest::keyClick(y->text2, Qt::Key_Space);
    EXPECT_FALSE(Shown(y));
    EXPECT_EQ(state.graphs.GraphYMin[1], 10);
    EXPECT_EQ(state.graphs.GraphSlotUsed[2], 0);
    EXPECT_EQ(state.patterns.PatternCount, Plotted());
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
}

TEST_F(PatternsUiTest, ModifySpiderReopensTheGraphAndRedrawsItsSlot) {
    OpenExample();
    ReeSpidersDialog* d = Form8();
    main->RunAction("opzREE");
    d->combo2->setCurrentIndex(d->combo2->findText("COND-Boynton (1984)"));
    for (const char* n : {"RHY-04", "BAS-01", "AND-03"}) {
        d->combo1->setEditText(n);
        d->addButton->click();
    }
    d->plotButton->click();
    ASSERT_EQ(state.graphs.GraphSlotUsed[1], 1);
    d->combo2->setCurrentIndex(0);
    // A double click on the drawing reopens the dialog for its graph.
    ASSERT_NE(Graph(1), nullptr);
    Graph(1)->PictureDoubleClick(2);
    EXPECT_TRUE(Shown(d));
    EXPECT_EQ(d->combo2->currentText(), "COND-Boynton (1984)");
    EXPECT_EQ(d->List(), (QStringList{"RHY-04", "BAS-01", "AND-03"}));
    EXPECT_EQ(d->label36->text(), "3");
    EXPECT_EQ(state.graphs.SpiderReplot, kTrue);
    d->list1->takeItem(1);
    QTest::keyClick(d->list1, Qt::Key_Space);
    EXPECT_FALSE(Shown(d));
    EXPECT_EQ(state.graphs.SpiderReplot, 0);
    EXPECT_EQ(state.graphs.GraphSlotUsed[2], 0);
    EXPECT_EQ(state.graphs.GraphSpiderSampleList[1], "|RHY-04|AND-03");
    EXPECT_EQ(ReadFileBytes(folder.data() / "spiderREECamp1.txt"), "\"RHY-04\"\r\n\"AND-03\"\r\n");
}

TEST_F(PatternsUiTest, PickerBuildsTheList) {
    OpenExample();
    main->RunAction("opzREE");
    ReeSpidersDialog* d = Form8();
    d->pickerButton->click();
    auto* picker = dynamic_cast<SamplePickerDialog*>(main->Window("Form19"));
    ASSERT_TRUE(Shown(picker));
    EXPECT_EQ(state.patterns.SampleChooserMode, 1);
    EXPECT_EQ(picker->mfg1->count(), state.SampleCount);
    picker->mfg1->item(2)->setSelected(true);
    picker->mfg1->item(0)->setSelected(true);
    picker->addButton->click();
    picker->addButton->click();
    EXPECT_EQ(picker->Lists().Chosen(), (QStringList{"BAS-01", "BAS-03"}));
    picker->okButton->click();
    EXPECT_FALSE(Shown(picker));
    EXPECT_EQ(d->List(), (QStringList{"BAS-01", "BAS-03"}));
    EXPECT_EQ(d->label36->text(), "2");
}

TEST_F(PatternsUiTest, SpiderGraphOfTheExample) {
    OpenExample();
    main->RunAction("opzOtherSpi");
    SpidersDialog* d = Form16();
    ASSERT_TRUE(Shown(d));
    EXPECT_EQ(d->combo1->currentText(), "Seleziona");
    const int i = d->combo1->findText("Primordial mantle-McDonough et al. (1992)");
    d->combo1->setCurrentIndex(i);
    emit d->combo1->activated(i);
    EXPECT_EQ(state.patterns.SpiderElementCount, 22);
    EXPECT_TRUE(d->shape2[0]->isVisibleTo(d));
    EXPECT_EQ(d->label1[0]->text(), "Cs");
    EXPECT_EQ(state.patterns.SpiderMarkerColour[1], kMarkerAbsent);   // no Cs in the example
    EXPECT_EQ(state.patterns.SpiderMarkerColour[2], kMarkerPresent);  // Rb
    for (const char* n : {"BAS-01", "AND-01", "DAC-01", "RHY-01"}) {
        d->combo2->setEditText(n);
        d->addButton->click();
    }
    d->plotButton->click();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(state.graphs.GraphIsSpider[1], kTrue);
    EXPECT_EQ(state.patterns.PatternCount, 4);
    EXPECT_EQ(state.graphs.GraphXMax[1], 22);
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
    // Modify Spider on it reopens the Spiders dialog with its list.
    main->RunAction("opzModSpi");
    EXPECT_TRUE(Shown(d));
    EXPECT_EQ(d->List().size(), 4);
}

TEST_F(PatternsUiTest, SpiderReferenceThatCannotBeLoaded) {
    OpenExample();
    main->RunAction("opzOtherSpi");
    SpidersDialog* d = Form16();
    const int custom = d->combo1->findText("CUSTOM SPIDER");
    d->combo1->setCurrentIndex(custom);
    prompter.openAnswers.push_back(std::nullopt);
    emit d->combo1->activated(custom);
    EXPECT_EQ(state.patterns.SpiderElementCount, 0);
    EXPECT_TRUE(Messages().empty());
    std::string text = "31\n";
    for (int i = 1; i <= 31; ++i) text += "\"X" + std::to_string(i) + "\",1.5\n";
    const auto big = folder.path() / "big.txt";
    WriteFileBytes(big, text);
    prompter.openAnswers.push_back(QString::fromStdString(big.string()));
    emit d->combo1->activated(custom);
    EXPECT_EQ(state.patterns.SpiderElementCount, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.startsWith("An Error Occurred: Spider Diagram Failed"));
    // The Plot then draws nothing and takes no slot.
    d->combo2->setEditText("BAS-01");
    d->addButton->click();
    d->plotButton->click();
    EXPECT_EQ(state.graphs.GraphSlotUsed[1], 0);
}

TEST_F(PatternsUiTest, OperationWindowRatioButtons) {
    OpenExample();
    QWidget* ops = main->Window("Form6");
    ASSERT_NE(ops, nullptr);
    const int before = state.ElementCount, cols = state.DataGrid.Cols();
    ops->findChild<QPushButton*>("Command17")->click();  // (La/Yb)N
    ASSERT_EQ(state.ElementCount, before + 1);
    EXPECT_EQ(state.ElementNames[before + 1], "(La/Yb)N");
    EXPECT_EQ(state.DataGrid.Cols(), cols + 1);
    EXPECT_GT(state.SampleValues(1, before + 1), 1);
    // The total of the REE: every REE of the example but Pm has a value.
    ops->findChild<QPushButton*>("Command16")->click();
    ASSERT_EQ(state.ElementCount, before + 2);
    EXPECT_EQ(state.ElementNames[before + 2], "TotREE");
    double total = 0;
    for (int k = 1; k <= 15; ++k)
        if (k != 5) total += state.SampleValues(1, FindColumn(state, state.ReeNames[k]));
    EXPECT_NEAR(state.SampleValues(1, before + 2), total, 1e-9);
    // A table that cannot be read appends nothing and says so.
    std::filesystem::remove(folder.data() / "normREE-NAA-Haskin1968.txt");
    ops->findChild<QPushButton*>("Command25")->click();
    EXPECT_EQ(state.ElementCount, before + 2);
    ASSERT_FALSE(Messages().empty());
    EXPECT_TRUE(Messages().back().first.contains("no column was added"));
    // So does the total of the REE from it.
    const size_t shown = Messages().size();
    ops->findChild<QPushButton*>("Command16")->click();
    EXPECT_EQ(state.ElementCount, before + 2);
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_TRUE(Messages().back().first.startsWith("An Error Occurred"));
    EXPECT_TRUE(Messages().back().first.contains("cannot be read; no column was added"));
}

TEST_F(PatternsUiTest, ReeTableItemOpensNothingAndTheTableHoldsTheSamples) {
    OpenExample();
    prompter.ClearRecords();
    main->RunAction("opzREETable");
    QWidget* f9 = main->Window("Form9");
    EXPECT_FALSE(Shown(f9));
    // It says why it shows nothing.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.startsWith("The REE table has not been computed"));
    auto* grid = f9->findChild<QAbstractItemView*>("MSFG1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), state.SampleCount + 1);
}

TEST_F(PatternsUiTest, EuAnomalyDialogAppendsTheColumn) {
    OpenExample();
    const int before = state.ElementCount;
    // The Operation window's Eu/Eu* button, with Boynton (1984) chosen.
    QWidget* ops = main->Window("Form6");
    ASSERT_NE(ops, nullptr);
    auto* chondrite = ops->findChild<QComboBox*>("Combo3");
    ASSERT_NE(chondrite, nullptr);
    chondrite->setEditText("Boynton (1984)");
    ops->findChild<QPushButton*>("Command13")->click();
    auto* e = dynamic_cast<EuAnomalyDialog*>(main->Window("Form10"));
    ASSERT_TRUE(Shown(e));
    e->combo2->setEditText("geometrical");
    e->okButton->click();
    EXPECT_EQ(state.ElementCount, before);
    EXPECT_TRUE(Shown(e));
    e->combo2->setEditText("geometric");
    e->okButton->click();
    EXPECT_FALSE(Shown(e));
    ASSERT_EQ(state.ElementCount, before + 1);
    EXPECT_EQ(state.ElementNames[before + 1], "Eu/Eu*");
    EXPECT_EQ(state.DataGrid.TextMatrix(0, state.DataGrid.Cols() - 1), "Eu/Eu*");
    EXPECT_EQ(state.patterns.ReeReference[1], 0.31);  // Boynton's La
    // Rhyolites have a negative Eu anomaly.
    EXPECT_LT(state.SampleValues(20, before + 1), 1);
    EXPECT_GT(state.SampleValues(20, before + 1), 0);
}

}  // namespace
// A dialog opened from another window comes in front of it and is the
// active window (the Eu/Eu* dialog over the Operation window).
TEST_F(PatternsUiTest, EuAnomalyDialogOpensInFrontOfTheOperationWindow) {
    OpenExample();
    QWidget* ops = main->Window("Form6");
    ASSERT_NE(ops, nullptr);
    main->ShowChild(ops);
    ops->findChild<QComboBox*>("Combo3")->setEditText("Boynton (1984)");
    ops->findChild<QPushButton*>("Command13")->click();
    QWidget* e = main->Window("Form10");
    ASSERT_TRUE(Shown(e));
    QMdiSubWindow* dialog = main->SubWindowOf(e);
    QMdiSubWindow* operation = main->SubWindowOf(ops);
    EXPECT_EQ(main->MdiArea()->activeSubWindow(), dialog);
    const QList<QMdiSubWindow*> stack = main->MdiArea()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_GT(stack.indexOf(dialog), stack.indexOf(operation));
    // Its controls have the keyboard focus, not the Operation window's.
    QWidget* focus = e->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(e->isAncestorOf(focus));
    EXPECT_FALSE(QApplication::focusWidget() && ops->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace kalvora::test
