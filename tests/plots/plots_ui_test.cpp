/*
 * Drives the plot dialogs through the main window as a user would, by menu actions, clicks, keys
 * and double clicks on graphs, then checks the outcome in the program state and the metafiles on
 * disk. A dialog is opened by its action or by a double click, looked up by its window name and
 * filled through its lists and boxes. Plotting stores the graph in a slot and opens a window for
 * it. The tests run as sequences: later steps rely on the graphs and dialogs that earlier ones
 * left behind.
 */
#include "shell/shell_ui_support.h"

#include "canvas/canvas_test_util.h"
#include "canvas/graph_window.h"
#include "operations/elab_dati.h"
#include "plots/binary_plot_dialog.h"
#include "plots/graph_options_dialog.h"
#include "plots/triangular_plot_dialog.h"
#include "state/number_format.h"

#include <QComboBox>
#include <QTest>

namespace kalvora::test {
namespace {

// Adds lookups for dialogs, their child widgets and graph windows to the shell test. They return
// null when nothing matches, so a test asserts the result before it goes on to use it.
class PlotsUiTest : public ShellUiTest {
protected:
    // The example opened, and the messages of the open forgotten.
    void OpenExample() {
        ShellUiTest::OpenExample();
        prompter.ClearRecords();
    }
    // A window of another class than W also gives null, because of the qobject_cast.
    template <typename W>
    W* Form(const char* name) {
        return qobject_cast<W*>(main->ExistingWindow(QString::fromLatin1(name)));
    }
    // Null counts as not shown. A dialog that was never made thus passes a check that it is not
    // open, and ASSERT_TRUE(Shown(...)) also protects the pointer uses after it. Visibility is
    // that of the MDI frame around the dialog.
    bool Shown(QWidget* w) {
        QMdiSubWindow* sub = w ? main->SubWindowOf(w) : nullptr;
        return sub && sub->isVisible();
    }
    template <typename T>
    T* Child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    // A closed graph window can still be among the children of the main window with its old slot
    // number, so the model is asked whether it is closed before the window is returned.
    FRMPICTURE* GraphWindow(int g) {
        for (QMdiSubWindow* sub : main->findChildren<QMdiSubWindow*>())
            if (auto* f = qobject_cast<FRMPICTURE*>(sub); f && f->Slot() == g && !f->Model().IsClosed()) return f;
        return nullptr;
    }
};

// Both actions give the same text, but the binary plot titles it Kalvora and the triangular plot
// Error. The messages are compared in the order in which the actions were triggered.
TEST_F(PlotsUiTest, WithoutDataTheDialogsDoNotOpen) {
    main->Action("opz_binaryPlot")->trigger();
    main->Action("opzTriangularPlot")->trigger();
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0],
              std::make_pair(QString("An Error Occurred: open an input file first"), QString("Kalvora")));
    EXPECT_EQ(Messages()[1], std::make_pair(QString("An Error Occurred: open an input file first"), QString("Error")));
    EXPECT_FALSE(Shown(Form<BinaryPlotDialog>("Form2")));
    EXPECT_FALSE(Shown(Form<TriangularPlotDialog>("Form3")));
}

TEST_F(PlotsUiTest, OpenPlotBinaryAndTernaryThenChangeTheGraph) {
    OpenExample();
    // Plot > Binary Plot, two columns, Plot.
    main->Action("opz_binaryPlot")->trigger();
    // The dialog pointers are kept for the rest of the test, as the same dialogs are used again
    // after they have been closed.
    auto* form2 = Form<BinaryPlotDialog>("Form2");
    ASSERT_NE(form2, nullptr);
    ASSERT_TRUE(Shown(form2));
    ASSERT_EQ(form2->XList()->count(), state.ElementCount);
    // The text is typed into the list and not selected, so the plot has to find the column by
    // name.
    form2->XList()->setEditText("SiO2");
    form2->YList()->setEditText("K2O");
    Child<QPushButton>(form2, "Command6")->click();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(Shown(form2));
    EXPECT_EQ(state.graphs.GraphSlotUsed[1], 1);
    EXPECT_EQ(state.graphs.GraphPointCount[1], state.SampleCount - 1);  // BAS-06 is not plotted
    EXPECT_EQ(state.points.PointSampleName(1, 1), "BAS-01");
    FRMPICTURE* w1 = GraphWindow(1);
    ASSERT_NE(w1, nullptr);
    EXPECT_TRUE(w1->isVisible());
    // The metafile name follows the slot: g101.wmf for graph 1 and g102.wmf for graph 2.
    const auto wmf1 = folder.path() / "data" / "g101.wmf";
    EXPECT_TRUE(std::filesystem::exists(wmf1));

    // Plot > Triangular Plot, three columns, the space bar on T_Plot.
    main->Action("opzTriangularPlot")->trigger();
    auto* form3 = Form<TriangularPlotDialog>("Form3");
    ASSERT_TRUE(Shown(form3));
    form3->List(0)->setEditText("FeO");
    form3->List(1)->setEditText("Na2O");
    form3->List(2)->setEditText("MgO");
    QTest::keyClick(Child<QPushButton>(form3, "Command6"), Qt::Key_Space);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(state.graphs.GraphSlotUsed[2], 1);
    EXPECT_EQ(state.graphs.GraphIsTriangular[2], kTrue);
    EXPECT_EQ(state.graphs.GraphPointCount[2], state.SampleCount - 1);
    const auto wmf2 = folder.path() / "data" / "g102.wmf";
    EXPECT_TRUE(std::filesystem::exists(wmf2));

    // A double click on the binary graph opens its options; OK redraws it.
    ASSERT_NE(w1, nullptr);
    // The double click binds the dialog to slot 1 and fills its boxes from that graph; the binding
    // is what later keeps the settings off graph 2.
    w1->PictureDoubleClick(1);
    auto* form4 = Form<GraphOptionsDialog>("Form4");
    ASSERT_TRUE(Shown(form4));
    EXPECT_EQ(form4->BoundGraph(), 1);
    EXPECT_EQ(form4->Box(1)->text(), GeneralText(state.graphs.GraphXMax[1]));
    EXPECT_EQ(form4->XList()->currentText(), "SiO2");
    // Another graph clicked meanwhile does not take the settings.
    state.graphs.ClickedGraph = 2;
    form4->Box(1)->setText("80");
    // The space bar in a box acts as OK: the 80 is stored and the dialog closes, with no space
    // added to the number.
    QTest::keyClick(form4->Box(1), Qt::Key_Space);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(state.graphs.GraphXMax[1], 80);
    EXPECT_FALSE(Shown(form4));

    // The scale toggle proposes whole decades for the new scale.
    w1->PictureDoubleClick(1);
    QTest::mouseClick(form4->YToggle(), Qt::LeftButton);
    EXPECT_EQ(form4->YToggle()->text(), "LOG");
    // Box 10 belongs to the logarithmic Y scale and box 4 to the linear one, so switching to LOG
    // exchanges them.
    EXPECT_TRUE(form4->Box(10)->isVisibleTo(form4));
    EXPECT_FALSE(form4->Box(4)->isVisibleTo(form4));
    Child<QPushButton>(form4, "Command1")->click();
    EXPECT_EQ(state.graphs.GraphAxisMode[1], "normx-logy");

    // A double click on the ternary graph, then Plot: redrawn in place.
    FRMPICTURE* w2 = GraphWindow(2);
    ASSERT_NE(w2, nullptr);
    // The triangular dialog comes back with the columns of graph 2 and is now set to redraw that
    // slot. The mouse is then placed over graph 1 to show that it has no say; slot 3 staying free
    // proves that no new graph was opened.
    w2->PictureDoubleClick(1);
    ASSERT_TRUE(Shown(form3));
    EXPECT_EQ(form3->List(0)->currentText(), "FeO");
    form3->List(0)->setEditText("K2O");
    state.graphs.HoverGraph = 1;
    Child<QPushButton>(form3, "Command6")->click();
    EXPECT_EQ(state.graphs.GraphSlotUsed[3], 0);
    EXPECT_EQ(state.graphs.GraphApexTop[2].toInt(), 10);  // K2O
    // Checked at the end, so that the files converted are those written by the redraws.
    KALVORA_EXPECT_CONVERTS(wmf1);
    KALVORA_EXPECT_CONVERTS(wmf2);
}

// Width and height apply as long as one axis is linear; the square size replaces them when both
// are logarithmic. The first click alone must therefore leave the boxes in place.
TEST_F(PlotsUiTest, ScaleLabelsSwapTheSizeBoxesForTheSquareSizeList) {
    OpenExample();
    main->Action("opz_binaryPlot")->trigger();
    auto* form2 = Form<BinaryPlotDialog>("Form2");
    QLineEdit* width = Child<QLineEdit>(form2, "Text1");
    QComboBox* square = Child<QComboBox>(form2, "Combo6");
    QTest::mouseClick(form2->XScale(), Qt::LeftButton);
    // isVisibleTo asks about the box relative to its dialog, so the answer is still useful after
    // plotting has hidden the dialog itself.
    EXPECT_TRUE(width->isVisibleTo(form2));
    QTest::mouseClick(form2->YScale(), Qt::LeftButton);
    EXPECT_FALSE(width->isVisibleTo(form2));
    EXPECT_TRUE(square->isVisibleTo(form2));
    square->setCurrentText("300x300");
    form2->XList()->setEditText("Rb");
    form2->YList()->setEditText("Sr");
    QTest::keyClick(form2->XList()->lineEdit(), Qt::Key_Space);
    EXPECT_EQ(state.graphs.GraphAxisMode[1], "logx-logy");
    // 300 - 130 = 170, the plot area left of the 300x300 square.
    EXPECT_EQ(state.graphs.PlotWidth, 170);
    // Going back to one linear axis brings the boxes back with their former text, untouched by the
    // square size used in between.
    QTest::mouseClick(form2->XScale(), Qt::LeftButton);
    EXPECT_TRUE(width->isVisibleTo(form2));
    EXPECT_EQ(width->text(), "500");
}

TEST_F(PlotsUiTest, PickedColumnsAndNewColumnsReachTheDialogs) {
    OpenExample();
    main->Action("opz_binaryPlot")->trigger();
    auto* form2 = Form<BinaryPlotDialog>("Form2");
    // The target decides which list receives the pick and must be set before the selection is
    // made. The pick counts from 0 and ElementNames from 1, so 2 leads to ElementNames[3].
    state.operations.ElementPickerTarget = "BinaryPlot2";
    ElabDatiObj(state).form13_Selezione(2);  // the third column
    EXPECT_EQ(form2->YList()->currentText(), state.ElementNames[3]);
    // The count before the operation is also the index at which the new column will appear, since
    // it is added at the end.
    const int before = form2->XList()->count();
    // A + B in the Operation window, opened from the dialog.
    Child<QPushButton>(form2, "Command4")->click();
    QWidget* form6 = main->ExistingWindow("Form6");
    ASSERT_TRUE(Shown(form6));
    // The caller code 2 records that the Operation window was opened from the binary plot dialog.
    EXPECT_EQ(state.operations.OperationCaller, 2);
    Child<QComboBox>(form6, "Combo1")->setEditText("Na2O");
    Child<QComboBox>(form6, "Combo2")->setEditText("K2O");
    Child<QPushButton>(form6, "Command1")->click();
    EXPECT_EQ(form2->XList()->count(), before + 1);
    EXPECT_EQ(form2->XList()->itemText(before), "(Na2O+K2O)");
    // The triangular dialog, made now or at start-up, lists it too.
    auto* form3 = qobject_cast<TriangularPlotDialog*>(main->Window("Form3"));
    ASSERT_NE(form3, nullptr);
    EXPECT_EQ(form3->List(2)->itemText(before), "(Na2O+K2O)");
}

}  // namespace
}  // namespace kalvora::test
